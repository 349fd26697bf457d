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

// The most pixels one surface holds (two 8K screens' worth): a larger window or
// bitmap gets a null image and draws nothing, rather than gigabytes of memory.
constexpr qint64 kMaxSurfacePixels = qint64(1) << 26;

// A surface image of the size (at least 1 x 1) filled with the colour; null when the
// size is above kMaxSurfacePixels.
inline QImage MakeSurfaceImage(int width, int height, Qt::GlobalColor fill) {
    width = width < 1 ? 1 : width;
    height = height < 1 ? 1 : height;
    if (qint64(width) * height > kMaxSurfacePixels)
        return QImage();
    QImage image(width, height, kSurfaceFormat);
    image.fill(fill);
    return image;
}
