/*
 * Answers Win32-style questions about colours, sizes, the mouse and the beep from Qt's application
 * state. Colours and sizes are read afresh on each call, so they follow a change of palette or
 * style. The one piece of state kept here is the beep sink, which SetMessageBeepSink sets and
 * MessageBeep consults.
 */
#include "platform/ui/system.h"

#include <QApplication>
#include <QCursor>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <utility>

#include "platform/core/geometry.h"

COLORREF GetSysColor(int nIndex) {
    // The Active group is named in each lookup, so colours do not depend on the palette's current
    // group.
    const QPalette palette = QApplication::palette();
    QColor color;
    switch (nIndex) {
        case COLOR_WINDOW: color = palette.color(QPalette::Active, QPalette::Base); break;
        case COLOR_WINDOWTEXT: color = palette.color(QPalette::Active, QPalette::Text); break;
        case COLOR_HIGHLIGHT: color = palette.color(QPalette::Active, QPalette::Highlight); break;
        case COLOR_HIGHLIGHTTEXT: color = palette.color(QPalette::Active, QPalette::HighlightedText); break;
        case COLOR_BTNFACE: color = palette.color(QPalette::Active, QPalette::Button); break;
        case COLOR_BTNTEXT: color = palette.color(QPalette::Active, QPalette::ButtonText); break;
        default: return RGB(0, 0, 0);
    }
    return RGB(color.red(), color.green(), color.blue());
}

int GetSystemMetrics(int nIndex) {
    const QStyle* style = QApplication::style();
    switch (nIndex) {
        case SM_CXSCREEN:
        case SM_CYSCREEN: {
            const QScreen* screen = QGuiApplication::primaryScreen();
            // Without a screen both sizes are 0, so callers should not divide by them unchecked.
            if (!screen)
                return 0;
            return nIndex == SM_CXSCREEN ? screen->size().width() : screen->size().height();
        }
        case SM_CXVSCROLL:
        case SM_CYHSCROLL: return style ? style->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
        case SM_CYCAPTION: return style ? style->pixelMetric(QStyle::PM_TitleBarHeight) : 0;
        case SM_CXFRAME:
        case SM_CYFRAME: return style ? style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth) : 0;
        default: return 0;
    }
}

namespace {

// Null means that beeps go to the desktop.
MessageBeepSink g_beepSink = nullptr;

}  // namespace

BOOL GetCursorPos(LPPOINT lpPoint) {
    if (!lpPoint)
        return FALSE;
    const QPoint point = QCursor::pos();
    lpPoint->x = point.x();
    lpPoint->y = point.y();
    return TRUE;
}

BOOL MessageBeep(UINT uType) {
    if (g_beepSink)
        g_beepSink(uType);
    else
        QApplication::beep();
    return TRUE;
}

MessageBeepSink SetMessageBeepSink(MessageBeepSink sink) {
    // The exchange hands back the old sink, so a caller can install its own for a while and then
    // restore the previous one.
    return std::exchange(g_beepSink, sink);
}
