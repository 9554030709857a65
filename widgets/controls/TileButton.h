#pragma once

#include "widgets/controls/FaceCachedButton.h"
#include "widgets/layouts/DesignPlaced.h"

// A tile of the board: a push button that keeps its place in the design units of the widget it
// sits in (a ScaledLayout, through DesignPlaced), a cell number (`Tag`) and an opacity of its own.
// It is drawn at its design size of 99 x 99 and scaled, each axis on its own, to the rectangle the
// layout gives it, so its face number stretches with the board. While its own enabled flag is off
// it is drawn at 0.6 of its opacity. Enter and Return click a focused tile, as Space does: a push
// button outside a dialog otherwise leaves them to its parents.
class TileButton : public FaceCachedButton, public DesignPlaced {
    Q_OBJECT
    Q_PROPERTY(float PositionX READ PositionX WRITE SetPositionX)
    Q_PROPERTY(float PositionY READ PositionY WRITE SetPositionY)
    Q_PROPERTY(float Opacity READ Opacity WRITE SetOpacity)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
public:
    static constexpr float DisabledOpacity = 0.6f;

    explicit TileButton(QWidget* parent = nullptr);

    float PositionX() const { return x_; }
    void SetPositionX(float x);
    float PositionY() const { return y_; }
    void SetPositionY(float y);
    float DesignWidth() const { return width_; }
    float DesignHeight() const { return height_; }
    void SetDesignSize(float width, float height);
    // Its far edges are summed in single precision, as everything geometric of a tile is.
    QRectF DesignRect() const override {
        return QRectF(QPointF(x_, y_), QPointF(x_ + width_, y_ + height_));
    }

    float Opacity() const { return opacity_; }
    void SetOpacity(float opacity);
    // The opacity the tile is drawn at: its own, less while its own enabled flag is off.
    float DrawnOpacity() const;

    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    // The widget's own flags, whatever its parents' state: what the board rules mean by a
    // tile's visibility and enabled state.
    bool OwnVisible() const {
        return !(testAttribute(Qt::WA_WState_ExplicitShowHide) &&
                 testAttribute(Qt::WA_WState_Hidden));
    }
    bool OwnEnabled() const { return !testAttribute(Qt::WA_ForceDisabled); }

    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void prepareFace(QStyleOptionButton& option) const override;
    float faceOpacity() const override { return DrawnOpacity(); }
    QTransform faceTransform() const override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void placementChanged();

    // The parent that places the tile, if it does; kept, as a tile's place changes tens of
    // thousands of times in a scramble.
    DesignSpace* space_ = nullptr;

    float x_ = 0.0f;
    float y_ = 0.0f;
    float width_ = 99.0f;
    float height_ = 99.0f;
    float opacity_ = 1.0f;
    int tag_ = 0;
};
