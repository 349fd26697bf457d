#pragma once
// The pixels a device context draws into: a bitmap's, or a window's retained
// surface, which the window's widget copies to the screen when it paints.
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <memory>

struct CBitmapImage : std::enable_shared_from_this<CBitmapImage> {
    QImage image;
    // A bitmap resource drawn again at twice the size (device pixel ratio 2), which
    // buttons and pictures show so that they stay sharp on high-density screens;
    // null for drawn bitmaps.
    QImage sharp;
    // The widget showing a window's surface; null for bitmaps.
    QPointer<QWidget> widget;
    // Nonzero while the window paints: the paint shows the result itself.
    int paintDepth = 0;

    // Drawing changed the pixels of the rectangle; the widget shows them on its next
    // paint.
    void Changed(const QRect& rect) {
        if (widget && paintDepth == 0 && !rect.isEmpty())
            widget->update(rect);
    }

    // The painter of the context that drew here with one last, kept open so that the
    // context's next drawing needs no new one. A painter of another context is ended
    // first: an image takes one painter at a time.
    QPainter& PainterFor(const void* context) {
        if (!m_painter || m_painterContext != context) {
            EndPainter();
            m_painter = std::make_unique<QPainter>(&image);
            m_painterContext = context;
        }
        return *m_painter;
    }
    // Before the image is replaced, or drawn on by anything but a context.
    void EndPainter() {
        m_painter.reset();
        m_painterContext = nullptr;
    }
    // When the context goes.
    void EndPainterOf(const void* context) {
        if (m_painterContext == context)
            EndPainter();
    }

private:
    // Declared after the image, so that it ends before the image goes.
    std::unique_ptr<QPainter> m_painter;
    const void* m_painterContext = nullptr;
};

// The format of every surface: the alpha byte stays opaque under copy drawing and is
// left as it is by XOR, NOT-XOR and NOT, so drawing twice restores every bit.
constexpr QImage::Format kSurfaceFormat = QImage::Format_RGB32;
