#pragma once

#include <QPixmap>
#include <QPushButton>
#include <QStyleOptionButton>

// A push button that draws its face through the style once per look and copies it on every
// later paint. Buttons repainted often with the same look (a sliding tile) then cost a copy
// instead of a style-sheet drawing each time. Its focus shows only to a player who moves around
// by keys (FocusRing).
class FaceCachedButton : public QPushButton {
    Q_OBJECT
public:
    explicit FaceCachedButton(QWidget* parent = nullptr);
    explicit FaceCachedButton(const QString& text, QWidget* parent = nullptr);

protected:
    // Lets a subclass adjust what the style is asked to draw.
    virtual void prepareFace(QStyleOptionButton& option) const;
    // The opacity the face is drawn at.
    virtual float faceOpacity() const { return 1.0f; }
    // Maps the option's rectangle onto the widget.
    virtual QTransform faceTransform() const { return {}; }
    // Drops the face so the next paint draws it anew.
    void dropFace() { face_ = QPixmap(); }

    void initStyleOption(QStyleOptionButton* option) const override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Everything the drawn face depends on besides the style, whose changes drop the face.
    struct FaceLook {
        QSize size;
        qreal pixelRatio = 0;
        QStyle::State state;
        QStyleOptionButton::ButtonFeatures features;
        QString text;
        qint64 icon = 0;
        float opacity = 0;
        QTransform transform;
        bool operator==(const FaceLook&) const = default;
    };
    QPixmap face_;
    FaceLook faceLook_;
};
