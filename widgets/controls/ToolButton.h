#pragma once

#include <QToolButton>

// A toolbar button that draws its own glyph (a left or right arrow, or the three bars of a
// drawer), so the glyph shows with any style. A disabled button is drawn at 0.6 opacity rather
// than in the style's greyed colours. The glyph kind is also exposed as the `styleLookup`
// property, which a style sheet can select on. Its focus shows only to a player who moves
// around by keys (FocusRing).
class ToolButton : public QToolButton {
    Q_OBJECT
public:
    enum class Glyph { None, ArrowLeft, ArrowRight, Drawer };

    explicit ToolButton(Glyph glyph, QWidget* parent = nullptr);

    Glyph GetGlyph() const { return glyph_; }

protected:
    void initStyleOption(QStyleOptionToolButton* option) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    Glyph glyph_;
};
