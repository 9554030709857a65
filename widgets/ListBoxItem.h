#pragma once

#include <QPixmap>
#include <QStyle>
#include <QWidget>

class AlignLayout;
class QLabel;

// A row of the settings list: an optional text on the left and controls placed by alignment
// (typically one docked to the right). Its style-sheet background is drawn once per look and
// copied on every later paint.
class ListBoxItem : public QWidget {
    Q_OBJECT
public:
    explicit ListBoxItem(QWidget* parent = nullptr);

    void SetText(const QString& text);
    QString Text() const;
    // The row's text is the label of `control` for screen readers (and the target of a
    // mnemonic in the text, if it has one).
    void SetBuddy(QWidget* control);
    AlignLayout* Layout() const { return layout_; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Everything the drawn background depends on besides the style, whose changes drop it.
    struct BackgroundLook {
        QSize size;
        qreal pixelRatio = 0;
        QStyle::State state;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        bool operator==(const BackgroundLook&) const = default;
    };

    AlignLayout* layout_;
    QLabel* label_;
    QPixmap background_;
    BackgroundLook backgroundLook_;
};
