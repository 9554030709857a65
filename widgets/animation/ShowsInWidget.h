#pragma once

class QWidget;

// An object that is not a widget but whose look shows in one (a glow, in its halo). An
// animation of such an object is seen, and so paced (AnimationPacer), only while that widget is.
class ShowsInWidget {
public:
    // The widget the object's look shows in; nullptr while it shows nowhere.
    virtual QWidget* ShownIn() const = 0;

protected:
    ShowsInWidget() = default;
    ShowsInWidget(const ShowsInWidget&) = default;
    ShowsInWidget& operator=(const ShowsInWidget&) = default;
    ~ShowsInWidget() = default;
};
