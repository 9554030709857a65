#pragma once

#include <QPixmap>
#include <QStyle>
#include <QWidget>

class AlignLayout;
class ElidedLabel;

// A row of the settings list: an optional text on the left and controls placed by alignment
// (typically one docked to the right), on its style-sheet background. The text is drawn only in
// the room the docked controls leave, ending in "…" when it does not fit there, never under a
// control. The background is drawn once per look (size, pixel ratio, state, style) and copied on
// later paints: the new-game glow pulsing over the first row repaints part of it 24 times a
// second, and a style-sheet drawing of its rounded border cost 270k instructions each time.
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
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    AlignLayout* layout_;
    ElidedLabel* label_;
    QPixmap background_;
    QStyle::State backgroundState_;
};
