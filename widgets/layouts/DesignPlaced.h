#pragma once

#include <QRectF>

// A widget that keeps its place and size in the design units of the widget it sits in, which
// scales them to pixels (ScaledLayout). Neither knows the other's class: the child tells its
// parent through DesignSpace whenever its design rectangle changes, and the parent reads it
// back through DesignPlaced when it places its children.
class DesignPlaced {
public:
    // The widget's rectangle in the parent's design units.
    virtual QRectF DesignRect() const = 0;

protected:
    ~DesignPlaced() = default;
};

class DesignSpace {
public:
    // A child's design rectangle changed. Called for every change: cheap, and free to put the
    // placing off until later.
    virtual void DesignRectChanged() = 0;

protected:
    ~DesignSpace() = default;
};
