#pragma once

#include "widgets/layouts/AlignLayout.h"

#include <QPixmap>
#include <QStyle>
#include <QWidget>

class QLabel;

// A row of the settings list: an optional text, the label of its controls, and the controls
// placed by alignment (typically one docked to the right), on its style-sheet background.
//
// The label stands left of the docked controls wherever its whole text fits there, in the row's
// designed height. Where it does not (a narrow list, a larger font) it takes a line of its own
// above the controls, wrapped onto more lines if need be, and the row grows by that much: the
// text is never cut short or hidden, and never drawn under a control. The row is as high as
// its design says, or higher where its label or a control needs more; it tells its list
// through heightForWidth(), as its label's place depends on its width.
//
// The background is drawn once per look (size, pixel ratio, state, style) and copied on later
// paints: the new-game glow pulsing over the first row repaints part of it 24 times a second,
// and a style-sheet drawing of its rounded border cost 270k instructions each time.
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

    // The row's height where nothing needs more.
    void SetDesignHeight(int height);
    int DesignHeight() const { return designHeight_; }
    // Whether the label stands on a line of its own above the controls at `width`.
    bool LabelAbove(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    class RowLayout;

    // The width the controls docked at `side` take, with their margins.
    int dockedWidth(AlignLayout::Align side) const;
    // The height the controls need, at least the designed height.
    int controlsHeight() const;
    // The height of the label's own line(s) above the controls at `width`; 0 when it stands
    // beside them.
    int labelStrip(int width) const;
    void placeLabel(const QRect& row, int strip);

    AlignLayout* layout_;
    QLabel* label_;
    int designHeight_ = 0;
    QPixmap background_;
    QStyle::State backgroundState_;
};
