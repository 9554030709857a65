#pragma once

#include <QBackingStore>
#include <QImage>
#include <QWidget>

// What the screen shows: the window's backing store, as the last frame left it.
inline QImage onScreen(QWidget& window) {
    QPaintDevice* device = window.backingStore()->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image)
        return QImage();
    // A copy of its own: the conversion may share the backing store's pixels.
    return static_cast<QImage*>(device)->convertToFormat(QImage::Format_RGB32).copy();
}

// The same window painted whole from every widget's own state.
inline QImage repainted(QWidget& window) {
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}
