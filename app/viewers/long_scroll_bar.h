#pragma once
// 32-bit scroll positions over the 16-bit values that a bar's thumb carries: a range
// up to 32767 maps one to one, a longer one is scaled onto 0..32767.
#include "platform/core/types.h"
#include "platform/ui/scroll_bar.h"

// The bar's maximum for a range.
LONG LongBarMaximum(LONG range);
// The bar value of a position.
int LongToBarPos(LONG value, LONG range);
// The position of a bar value; the end of the bar gives the range exactly.
LONG LongFromBarPos(int barValue, LONG range);

// The position one direction of a scroll view moves to for a scroll code, before
// the limit [0, extent - client + 1] that scrolling applies.
LONG LongScrollTarget(UINT nSBCode, LONG position, LONG extent, LONG client, LONG step, int thumb);

class CLongScrollBar : public CScrollBar {
    DECLARE_DYNAMIC(CLongScrollBar)
public:
    // The bar runs from 0 to min(range, 32767), with the page as given; the thumb
    // follows the position.
    void SetRange(LONG range, LONG page);
    // Clamped to [0, range].
    void SetPos(LONG position);
    LONG GetRange() const { return m_range; }
    LONG GetPos() const { return m_position; }
    LONG GetPage() const { return m_page; }

    LONG FromBarPos(int barValue) const { return LongFromBarPos(barValue, m_range); }
    int ToBarPos(LONG value) const { return LongToBarPos(value, m_range); }

private:
    LONG m_range = 0;
    LONG m_position = 0;
    LONG m_page = 0;
};
