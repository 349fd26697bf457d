/*
 * Converts between 32-bit positions and the values a scroll bar can hold. The free functions do
 * the arithmetic and also serve the scroll views; the class keeps the exact position itself and
 * gives the bar a scaled copy, so rounding does not build up in m_position.
 */
#include "app/viewers/long_scroll_bar.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CLongScrollBar, CScrollBar)

namespace {

constexpr LONG kBarLimit = 32767;
// 1/32767 as the bar arithmetic has always used it, in single precision.
constexpr float kBarScale = 3.051851e-5f;

}  // namespace

LONG LongBarMaximum(LONG range) {
    return std::min(range, kBarLimit);
}

int LongToBarPos(LONG value, LONG range) {
    if (range <= kBarLimit)
        return static_cast<int>(value);
    // For range 100000, position 50000 gives 16383.5, cut to 16383. LongFromBarPos turns that into
    // 49998, so a long range does not survive the round trip exactly.
    return static_cast<int>(std::trunc(32767.0 / range * value));
}

LONG LongFromBarPos(int barValue, LONG range) {
    if (range <= kBarLimit)
        return barValue;
    if (barValue == kBarLimit)
        return range;
    const float scaled = static_cast<float>(range) * static_cast<float>(barValue) * kBarScale;
    // Single precision may round a little past the range; the range is the end.
    return std::clamp(static_cast<LONG>(std::min(scaled, static_cast<float>(range))), LONG{0}, range);
}

LONG LongScrollTarget(UINT nSBCode, LONG position, LONG extent, LONG client, LONG step, int thumb) {
    // Extent 1000 and client 200 give 801. With a client larger than the content this goes
    // negative, and the caller has to limit it.
    const LONG end = extent - client + 1;
    switch (nSBCode) {
        case SB_LINEUP: return position >= 1 ? std::max<LONG>(0, position - step) : position;
        case SB_LINEDOWN: return position < extent ? std::min(position + step, end) : position;
        case SB_PAGEUP: return position >= 1 ? std::max<LONG>(0, position - client) : position;
        case SB_PAGEDOWN: return position < extent ? std::min(position + client, end) : position;
        case SB_THUMBPOSITION:
        // The thumb value was scaled by the extent, so it is converted back with the same range.
        case SB_THUMBTRACK: return LongFromBarPos(thumb, extent);
        case SB_TOP: return 0;
        case SB_BOTTOM: return end;
        default: return position;
    }
}

void CLongScrollBar::SetRange(LONG range, LONG page) {
    m_range = std::max<LONG>(0, range);
    m_page = page;
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    info.nMax = LongBarMaximum(m_range);
    info.nPage = static_cast<UINT>(std::max<LONG>(0, page));
    SetScrollInfo(&info);
    // Fits the old position into the new range and rescales the thumb, so m_range must be set by
    // now.
    SetPos(m_position);
}

void CLongScrollBar::SetPos(LONG position) {
    m_position = std::clamp<LONG>(position, 0, m_range);
    SetScrollPos(ToBarPos(m_position));
}
