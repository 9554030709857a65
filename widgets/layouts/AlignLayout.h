#pragma once

#include <QLayout>
#include <QMargins>
#include <QPointF>
#include <QSizeF>
#include <vector>

// Places each child widget by an alignment rule instead of by stretch factors: docked strips
// along the edges first (MostTop before Top, then Bottom, Left and Right), then the area left
// over is filled (Client), covered whatever the strips took (Contents), or shared by a child
// that keeps its size centred (Center), fills the width at its own height (VertCenter) or
// grows or shrinks, centred inside its margins, to the largest size that keeps its proportions
// (Fit). A child with no alignment stays at its designed place and size. A child docked at the
// left or the right keeps its width while the room allows, its margins giving way first.
//
// A child may also reach past its rectangle into its margins, on the edges it is given, to draw
// what sticks out of it: its widget then covers those margins too, and its contents rectangle
// (QWidget::contentsRect) is the rectangle that the rules gave it.
class AlignLayout : public QLayout {
    Q_OBJECT
public:
    enum class Align {
        None,
        MostTop,
        Top,
        Bottom,
        Left,
        Right,
        Client,
        Contents,
        Center,
        VertCenter,
        Fit
    };

    explicit AlignLayout(QWidget* parent = nullptr);
    ~AlignLayout() override;

    // `size` and `place` are the designed values in the parent's units; an empty size takes
    // the widget's current one.
    void addAligned(QWidget* w, Align align, QMargins margins = {}, QSizeF size = {},
                    QPointF place = {});

    void setAlign(QWidget* w, Align align);
    Align align(const QWidget* w) const;
    void setChildMargins(QWidget* w, QMargins margins);
    QMargins childMargins(const QWidget* w) const;
    // The child's size as the rules keep it: its designed size, as updated by every
    // alignment that sizes it.
    void setChildSize(QWidget* w, QSizeF size);
    QSizeF childSize(const QWidget* w) const;
    void setChildPlace(QWidget* w, QPointF place);
    void setChildOverhang(QWidget* w, Qt::Edges edges);

    // Lays the children out now rather than at the next event-loop pass.
    void applyNow();

    // QLayout
    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Entry {
        QLayoutItem* item = nullptr;
        Align align = Align::None;
        QMargins margins;
        QSizeF size;
        QPointF place;
        Qt::Edges overhang;
    };
    Entry* find(const QWidget* w);
    const Entry* find(const QWidget* w) const;

    std::vector<Entry> entries_;
};
