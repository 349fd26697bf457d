/*
 * Maps system colour and scroll bar indices to Qt's palette and style, and counts beeps.
 * MessageBeep raises the counter that GetBeepCount reads, so a caller can compare the count before
 * and after an action.
 */
#include "platform/ui/system_metrics.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>

namespace {

int g_beeps = 0;

// Red goes in the low byte and blue in the third, the COLORREF order: red 255, green 128, blue 0
// gives 0x0080FF.
COLORREF FromQColor(const QColor& color) {
    return static_cast<COLORREF>(color.red() | (color.green() << 8) | (color.blue() << 16));
}

}  // namespace

COLORREF GetSysColor(int nIndex) {
    const QPalette palette = QApplication::palette();
    switch (nIndex) {
        case COLOR_WINDOW: return FromQColor(palette.color(QPalette::Base));
        case COLOR_WINDOWTEXT: return FromQColor(palette.color(QPalette::Text));
        case COLOR_HIGHLIGHT: return FromQColor(palette.color(QPalette::Highlight));
        case COLOR_HIGHLIGHTTEXT: return FromQColor(palette.color(QPalette::HighlightedText));
        case COLOR_BTNFACE: return FromQColor(palette.color(QPalette::Button));
        case COLOR_BTNSHADOW: return FromQColor(palette.color(QPalette::Mid));
        case COLOR_BTNTEXT: return FromQColor(palette.color(QPalette::ButtonText));
        case COLOR_BTNHIGHLIGHT: return FromQColor(palette.color(QPalette::Light));
        default: return 0;
    }
}

int GetSystemMetrics(int nIndex) {
    if (nIndex != SM_CXVSCROLL && nIndex != SM_CYHSCROLL)
        return 0;
    const QStyle* style = QApplication::style();
    // Both scroll bar directions share one extent; 16 stands in when there is no style.
    return style ? style->pixelMetric(QStyle::PM_ScrollBarExtent) : 16;
}

int GetBeepCount() {
    return g_beeps;
}

BOOL MessageBeep(UINT) {
    ++g_beeps;
    QApplication::beep();
    return TRUE;
}
