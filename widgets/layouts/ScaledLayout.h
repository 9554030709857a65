#pragma once

#include "widgets/layouts/DesignPlaced.h"

#include <QWidget>

// A board area with a coordinate space of its own: its children that are DesignPlaced (the
// tiles) are placed in design units, and the whole space is stretched to the widget's contents
// rectangle, by its width / OriginalWidth across and its height / OriginalHeight down, each axis on
// its own. The tiles are not in a QLayout, so an animated place is never put back by a relayout.
//
// Tiles may stick out of the reference size (the bottom row of the board reaches 399 design
// units of 398): Qt clips children to their parent, so to show them whole the widget reaches
// past its contents rectangle by its contents margins, e.g. into its layout's margin.
class ScaledLayout : public QWidget, public DesignSpace {
    Q_OBJECT
public:
    explicit ScaledLayout(QWidget* parent = nullptr);

    float OriginalWidth() const { return originalWidth_; }
    float OriginalHeight() const { return originalHeight_; }
    void SetOriginalSize(float width, float height);

    // The rectangle, in the parent's coordinates, that the reference size is stretched to.
    QRect DesignGeometry() const;

    // Horizontal and vertical scale from design units to pixels.
    qreal ScaleX() const;
    qreal ScaleY() const;

    // A child's place changed. Placing waits for the event loop, so that the tens of thousands
    // of moves of a scramble cost one placement of each tile.
    void DesignRectChanged() override;
    // Places every DesignPlaced child now.
    void placeChildren();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    float originalWidth_ = 400.0f;
    float originalHeight_ = 398.0f;
    bool placementPending_ = false;
};
