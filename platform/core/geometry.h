/*
 * Adds arithmetic and tests to plain point, size and rectangle structs, and packs colours into one
 * integer. The classes add no data to their base structs, so values pass freely between the two
 * forms. Most changes to a CRect go through SetRect, which stores edges as given without sorting
 * them. A rectangle with swapped edges therefore counts as empty in the tests, in intersections
 * and in unions until NormalizeRect is called.
 */
#pragma once
// Points, sizes, rectangles and colours in device pixels. A rectangle holds its
// left and top edges and excludes its right and bottom ones.
#include <algorithm>

#include "platform/core/types.h"

// A local POINT without an initializer has unset fields, whereas CPoint() starts at zero; SIZE and
// RECT differ from their classes in the same way.
struct POINT {
    LONG x;
    LONG y;
};

struct SIZE {
    LONG cx;
    LONG cy;
};

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

using LPPOINT = POINT*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

class CSize : public SIZE {
public:
    CSize() : SIZE{0, 0} {}
    CSize(int cx, int cy) : SIZE{cx, cy} {}
    CSize(SIZE size) : SIZE(size) {}

    bool operator==(const SIZE& other) const { return cx == other.cx && cy == other.cy; }
    bool operator!=(const SIZE& other) const { return !(*this == other); }
    CSize operator+(SIZE other) const { return CSize(cx + other.cx, cy + other.cy); }
    CSize operator-(SIZE other) const { return CSize(cx - other.cx, cy - other.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
};

class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int x, int y) : POINT{x, y} {}
    CPoint(POINT point) : POINT(point) {}

    void Offset(int dx, int dy) {
        x += dx;
        y += dy;
    }
    bool operator==(const POINT& other) const { return x == other.x && y == other.y; }
    bool operator!=(const POINT& other) const { return !(*this == other); }
    CPoint& operator+=(SIZE size) {
        Offset(size.cx, size.cy);
        return *this;
    }
    CPoint& operator-=(SIZE size) {
        Offset(-size.cx, -size.cy);
        return *this;
    }
    CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
    CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
    // The difference of two points is a size: (10,7) minus (4,5) gives (6,2). Adding that size to
    // the second point leads back to the first.
    CSize operator-(POINT other) const { return CSize(x - other.x, y - other.y); }
    CPoint operator-() const { return CPoint(-x, -y); }
};

class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& rect) : RECT(rect) {}
    // The sum gives the excluded edges directly: corner (2,3) with size 10 by 5 has right 12 and
    // bottom 8.
    CRect(POINT topLeft, SIZE size) : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
    CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    // No + 1 is needed because the right edge is excluded: 2 to 12 covers the ten columns 2 to 11.
    // The result is negative while the edges are swapped.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Division rounds toward zero: edges 0 and 5 give 2, and edges -5 and 0 give -2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    // Empty: no width or no height.
    BOOL IsRectEmpty() const { return right <= left || bottom <= top; }
    // Stricter than IsRectEmpty: (5,5,5,5) is empty but not null.
    BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    BOOL PtInRect(POINT point) const {
        // With left 0 and right 10, x = 0 is inside and x = 10 is not, so rectangles sharing an
        // edge do not both claim a point on it.
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }

    void SetRect(int l, int t, int r, int b) { *this = CRect(l, t, r, b); }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    // Both sides move, so the width grows by twice dx: 10 wide with dx 3 becomes 16.
    void InflateRect(int dx, int dy) { SetRect(left - dx, top - dy, right + dx, bottom + dy); }
    void InflateRect(int l, int t, int r, int b) { SetRect(left - l, top - t, right + r, bottom + b); }
    // Nothing stops at zero: a width of 4 deflated by 3 becomes -2, which IsRectEmpty reports as
    // empty.
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    void OffsetRect(int dx, int dy) { SetRect(left + dx, top + dy, right + dx, bottom + dy); }
    void OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
    void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
    void NormalizeRect() {
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
    }
    // The common part; an empty result is set to all zeros. Nonzero when not empty.
    BOOL IntersectRect(const RECT& a, const RECT& b) {
        // Takes the inner edges: 0 to 10 and 6 to 20 share 6 to 10. The new edges are all computed
        // before they are stored, so a or b may be this rectangle, as in operator&=.
        SetRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom));
        // Rectangles that only touch end here: 0 to 5 and 5 to 9 give left 5 and right 5.
        if (IsRectEmpty()) {
            SetRectEmpty();
            return FALSE;
        }
        return TRUE;
    }
    // The smallest rectangle holding both; an empty one takes no part.
    BOOL UnionRect(const RECT& a, const RECT& b) {
        // The copies allow the emptiness test on plain RECTs and stay unchanged when *this, which
        // may be a or b, is assigned.
        const CRect ra(a);
        const CRect rb(b);
        if (ra.IsRectEmpty())
            *this = rb;
        else if (rb.IsRectEmpty())
            *this = ra;
        else
            SetRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                    std::max(a.bottom, b.bottom));
        // Reached only when both inputs are empty, since one non-empty input makes the result
        // non-empty.
        if (IsRectEmpty()) {
            SetRectEmpty();
            return FALSE;
        }
        return TRUE;
    }
    BOOL EqualRect(const RECT& other) const { return *this == other; }

    // Compares edges, not areas, so two empty rectangles at different places are unequal.
    bool operator==(const RECT& other) const {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
    bool operator!=(const RECT& other) const { return !(*this == other); }
    CRect& operator&=(const RECT& other) {
        IntersectRect(*this, other);
        return *this;
    }
    CRect& operator|=(const RECT& other) {
        UnionRect(*this, other);
        return *this;
    }
    CRect operator&(const RECT& other) const {
        CRect result;
        result.IntersectRect(*this, other);
        return result;
    }
    CRect operator|(const RECT& other) const {
        CRect result;
        result.UnionRect(*this, other);
        return result;
    }
    CRect& operator+=(POINT point) {
        OffsetRect(point);
        return *this;
    }
    CRect& operator-=(POINT point) {
        OffsetRect(-point.x, -point.y);
        return *this;
    }
    CRect operator+(POINT point) const {
        CRect result(*this);
        result.OffsetRect(point);
        return result;
    }

    // The pointer refers to this object, so a function that receives it can change the edges in
    // place.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
};

// Colours are 0x00BBGGRR.
constexpr COLORREF RGB(int r, int g, int b) {
    // Each channel is masked to 8 bits so that it cannot spill into the next: 256 becomes 0.
    // RGB(1, 2, 3) gives 0x00030201.
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr BYTE GetRValue(COLORREF color) {
    return static_cast<BYTE>(color & 0xFF);
}
constexpr BYTE GetGValue(COLORREF color) {
    // For 0x00030201 the shift gives 0x0302 and the mask leaves 2.
    return static_cast<BYTE>((color >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF color) {
    return static_cast<BYTE>((color >> 16) & 0xFF);
}
