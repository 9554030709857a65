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

// How many pixels of two images of one size differ; -1 when their sizes differ.
inline int differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return -1;
    // Qt compares whole lines; the loop below, run on every frame of the frame test, was 6 % of
    // its time.
    if (a == b)
        return 0;
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* left = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* right = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            count += left[x] != right[x] ? 1 : 0;
    }
    return count;
}
