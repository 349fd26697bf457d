/*
 * Records what a CWnd's handlers receive, so that a test can drive a window and compare the calls
 * with a list of strings. Most handlers turn their arguments into text and pass it to Note, which
 * keeps them in order in one log; sizes and paints go to fields instead. Functions set by a test
 * take over painting, timer ticks and the program's own messages. Creation itself adds to the log,
 * so a test that compares the whole log clears it first. The free functions make a shown probe,
 * reach its image, draw on a context and count pixels.
 */
#pragma once
// A window that records its handlers, and access to a window's surface.
#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/dc.h"
#include "platform/ui/wnd.h"
#include "platform/ui/wnd_widget.h"

class ProbeWnd : public CWnd {
public:
    std::vector<std::string> m_log;
    std::function<void(CPaintDC&)> m_paint;
    // When set, it takes the messages from WM_USER up and its result becomes the result of the
    // send; lower numbers still go to CWnd.
    std::function<LRESULT(UINT, WPARAM, LPARAM)> m_message;
    std::function<void(UINT_PTR)> m_timer;
    bool m_declineErase = false;
    bool m_takeWheel = false;
    int m_paints = 0;
    CRect m_lastPaintRect;
    BOOL m_lastErase = FALSE;
    // Starts at -1,-1, which no real size can equal, so a window that was never sized can be told
    // apart.
    CSize m_lastSize{-1, -1};

    // Records one handler call.
    void Note(const std::string& entry) { m_log.push_back(entry); }

    using CWnd::Default;

protected:
    int OnCreate() override {
        Note("create");
        return CWnd::OnCreate();
    }
    void OnSize(UINT, int cx, int cy) override { m_lastSize = CSize(cx, cy); }
    void OnPaint() override {
        // The paint context comes first because the update rectangle and the erase flag are read
        // from it. The test's function runs last, when the count and the fields already describe
        // this paint.
        CPaintDC dc(this);
        ++m_paints;
        m_lastPaintRect = dc.m_ps.rcPaint;
        m_lastErase = dc.m_ps.fErase;
        if (m_paint)
            m_paint(dc);
    }
    // Declining returns FALSE without filling anything; m_lastErase then keeps what the paint
    // context says about the background.
    BOOL OnEraseBkgnd(CDC* pDC) override { return m_declineErase ? FALSE : CWnd::OnEraseBkgnd(pDC); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (m_message && message >= WM_USER)
            return m_message(message, wParam, lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    void OnTimer(UINT_PTR nIDEvent) override {
        if (m_timer)
            m_timer(nIDEvent);
    }
    void OnDestroy() override { Note("destroy"); }

    void OnMouseMove(UINT nFlags, CPoint point) override { Mouse("move", nFlags, point); }
    void OnLButtonDown(UINT nFlags, CPoint point) override { Mouse("ldown", nFlags, point); }
    void OnLButtonUp(UINT nFlags, CPoint point) override { Mouse("lup", nFlags, point); }
    void OnLButtonDblClk(UINT nFlags, CPoint point) override { Mouse("ldbl", nFlags, point); }
    void OnRButtonDown(UINT nFlags, CPoint point) override { Mouse("rdown", nFlags, point); }
    void OnRButtonUp(UINT nFlags, CPoint point) override { Mouse("rup", nFlags, point); }
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override {
        Note("wheel " + std::to_string(zDelta) + " at " + std::to_string(pt.x) + "," + std::to_string(pt.y) +
             " flags " + std::to_string(nFlags));
        // The wheel is noted in both cases; m_takeWheel decides whether it stops here or goes on
        // to the base handling.
        return m_takeWheel ? TRUE : CWnd::OnMouseWheel(nFlags, zDelta, pt);
    }
    void OnKeyDown(UINT nChar, UINT, UINT nFlags) override { Key("keydown", nChar, nFlags); }
    void OnKeyUp(UINT nChar, UINT, UINT nFlags) override { Key("keyup", nChar, nFlags); }
    void OnChar(UINT nChar, UINT, UINT nFlags) override { Key("char", nChar, nFlags); }
    void OnSetFocus(CWnd* pOldWnd) override { Note("setfocus from " + NameOf(pOldWnd)); }
    void OnKillFocus(CWnd* pNewWnd) override { Note("killfocus to " + NameOf(pNewWnd)); }
    void OnShowWindow(BOOL bShow, UINT) override { Note(bShow ? "show" : "hide"); }
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) override {
        Note("hscroll " + std::to_string(nSBCode) + " " + std::to_string(nPos));
    }
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) override {
        Note("vscroll " + std::to_string(nSBCode) + " " + std::to_string(nPos));
    }

private:
    void Mouse(const char* what, UINT nFlags, CPoint point) {
        Note(std::string(what) + " " + std::to_string(point.x) + "," + std::to_string(point.y) + " flags " +
             std::to_string(nFlags));
    }
    void Key(const char* what, UINT nChar, UINT nFlags) {
        Note(std::string(what) + " " + std::to_string(nChar) + ((nFlags & KF_REPEAT) ? " repeat" : ""));
    }
    // A window without a title gives an empty name, which stays different from the "none" of a
    // null pointer.
    static std::string NameOf(CWnd* wnd) { return wnd ? std::string(wnd->GetWindowText().c_str()) : "none"; }
};

// The window's retained surface.
inline const QImage& SurfaceOf(const CWnd& wnd) {
    // The window must have been created and its widget must be a CWndLink with a surface, since
    // neither pointer is checked. The reference points into that surface and must not be kept
    // longer than it.
    return dynamic_cast<CWndLink*>(wnd.GetWidget())->Surface()->image;
}

// A shown top-level probe window with a surface of the size given.
inline bool CreateProbe(ProbeWnd& wnd, int width, int height, DWORD style = WS_VISIBLE) {
    // The right and bottom edges lie just outside the window, so adding the size to 40 gives
    // exactly that width and height.
    return wnd.Create(nullptr, "probe", style, CRect(40, 40, 40 + width, 40 + height), nullptr, 0) != FALSE;
}

// A grey cross-hair drawn by XOR: a vertical line at x and a horizontal one at y,
// over the rectangle; the context's pen and mode are put back.
inline void DrawXorCross(CDC& dc, int x, int y, const CRect& over) {
    CPen pen(PS_SOLID, 1, RGB(128, 128, 128));
    CPen* old = dc.SelectObject(&pen);
    // With XOR, drawing the same cross again brings the old pixels back. Where the two lines meet,
    // the pixel is changed twice by one cross and so keeps its colour.
    const int mode = dc.SetROP2(R2_XORPEN);
    dc.MoveTo(x, over.top);
    dc.LineTo(x, over.bottom);
    dc.MoveTo(over.left, y);
    dc.LineTo(over.right, y);
    dc.SetROP2(mode);
    // The old pen must go back before this function returns, because the local pen is destroyed
    // then.
    dc.SelectObject(old);
}

// Pixels in the rectangle that differ from the colour.
inline int CountOtherThan(const QImage& image, const QRect& rect, QRgb color) {
    int count = 0;
    // QRect's bottom and right are the last row and column inside it, hence the <= in both loops.
    // The rectangle must lie within the image. The mask leaves alpha out of the comparison.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != (color & 0xFFFFFF))
                ++count;
    return count;
}
