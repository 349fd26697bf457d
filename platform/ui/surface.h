#pragma once
// The pixels a device context draws into: a bitmap's, or a window's retained
// surface, which the window's widget copies to the screen when it paints.
#include <QImage>
#include <QPointer>
#include <QWidget>

struct CBitmapImage {
    QImage image;
    // The widget showing a window's surface; null for bitmaps.
    QPointer<QWidget> widget;
    // Nonzero while the window paints: the paint shows the result itself.
    int paintDepth = 0;

    // Drawing changed the pixels; the widget shows them on its next paint.
    void Changed() {
        if (widget && paintDepth == 0)
            widget->update();
    }
};

// The format of every surface: the alpha byte stays opaque under copy drawing and
// takes part in XOR like the colour bytes, so drawing twice restores every bit.
constexpr QImage::Format kSurfaceFormat = QImage::Format_RGB32;
