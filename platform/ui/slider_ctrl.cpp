/*
 * Wraps a Qt slider so that it acts as a trackbar reporting to its parent window. Create routes
 * the slider's actionTriggered signal to OnAction, which turns a Qt action into a TB_ code and
 * sends it through Report, then Notify. The mouse handlers bracket these actions: m_bMouseDown
 * holds back the end-of-track message until the button is released, and m_bDragged records whether
 * the thumb moved meanwhile. Range, position and step sizes are held by the Qt widget alone, so
 * setting them takes effect only after Create.
 */
#include "platform/ui/slider_ctrl.h"

#include <QSlider>
#include <algorithm>

#include "platform/ui/wnd_widget.h"

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

namespace {

// Gives null when there is no widget yet or it is not a QSlider, so callers test the result before
// using it.
QSlider* SliderOf(const CWnd* wnd) {
    return qobject_cast<QSlider*>(wnd->GetWidget());
}

}  // namespace

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    QWidget* parent = pParentWnd ? pParentWnd->GetWidget() : nullptr;
    if (GetWidget() || !parent)
        return FALSE;
    auto* widget = new CWndWidget<QSlider>(this, parent);
    widget->m_nID = nID;
    widget->m_dwStyle = dwStyle;
    const bool vertical = (dwStyle & TBS_VERT) != 0;
    widget->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
    // A vertical trackbar has its minimum at the top, and the up key lowers it.
    widget->setInvertedAppearance(vertical);
    widget->setInvertedControls(vertical);
    widget->setRange(0, 100);
    widget->setValue(0);
    widget->setSingleStep(1);
    // A fifth of the starting range, the same value SetRange would work out: (100 - 0) / 5 = 20.
    widget->setPageStep(20);
    widget->setTickInterval(1);
    // TBS_NOTICKS wins over TBS_AUTOTICKS, and TBS_BOTH over TBS_TOP.
    if (!(dwStyle & TBS_AUTOTICKS) || (dwStyle & TBS_NOTICKS))
        widget->setTickPosition(QSlider::NoTicks);
    else if (dwStyle & TBS_BOTH)
        widget->setTickPosition(QSlider::TicksBothSides);
    else if (dwStyle & TBS_TOP)
        widget->setTickPosition(QSlider::TicksAbove);
    else
        widget->setTickPosition(QSlider::TicksBelow);
    widget->setFocusPolicy((dwStyle & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    // actionTriggered comes from user actions and not from setValue or setRange, which is what
    // keeps the setters silent. With the widget as context, the connection ends when the widget
    // goes.
    QObject::connect(widget, &QAbstractSlider::actionTriggered, widget, [this](int action) { OnAction(action); });
    const CRect place(rect);
    widget->setGeometry(place.left, place.top, std::max(0, place.Width()), std::max(0, place.Height()));
    if (!AttachWidget(widget))
        return FALSE;
    widget->setEnabled(!(dwStyle & WS_DISABLED));
    widget->setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

void CSliderCtrl::SetRange(int nMin, int nMax, BOOL) {
    QSlider* slider = SliderOf(this);
    if (!slider)
        return;
    slider->setRange(nMin, std::max(nMin, nMax));
    // The division can give 0, as for the range 0 to 3, so the page is raised to 1.
    if (!m_bPageSet)
        slider->setPageStep(std::max(1, (slider->maximum() - slider->minimum()) / 5));
}

void CSliderCtrl::SetRangeMin(int nMin, BOOL bRedraw) {
    // A new minimum above the maximum takes the maximum along: 0 to 100 with nMin 150 becomes 150
    // to 150.
    SetRange(nMin, std::max(nMin, GetRangeMax()), bRedraw);
}

void CSliderCtrl::SetRangeMax(int nMax, BOOL bRedraw) {
    // The mirror case: 50 to 100 with nMax 20 becomes 20 to 20.
    SetRange(std::min(GetRangeMin(), nMax), nMax, bRedraw);
}

void CSliderCtrl::GetRange(int& nMin, int& nMax) const {
    nMin = GetRangeMin();
    nMax = GetRangeMax();
}

int CSliderCtrl::GetRangeMin() const {
    const QSlider* slider = SliderOf(this);
    return slider ? slider->minimum() : 0;
}

int CSliderCtrl::GetRangeMax() const {
    const QSlider* slider = SliderOf(this);
    return slider ? slider->maximum() : 0;
}

int CSliderCtrl::GetPos() const {
    // While the thumb is dragged this is where it is, as the parent sees it.
    const QSlider* slider = SliderOf(this);
    return slider ? slider->sliderPosition() : 0;
}

void CSliderCtrl::SetPos(int nPos) {
    if (QSlider* slider = SliderOf(this))
        slider->setValue(std::clamp(nPos, slider->minimum(), slider->maximum()));
}

int CSliderCtrl::SetPageSize(int nSize) {
    QSlider* slider = SliderOf(this);
    if (!slider)
        return 0;
    const int before = slider->pageStep();
    slider->setPageStep(std::max(1, nSize));
    // From here on SetRange leaves the page size alone instead of deriving it from the range.
    m_bPageSet = true;
    return before;
}

int CSliderCtrl::GetPageSize() const {
    const QSlider* slider = SliderOf(this);
    return slider ? slider->pageStep() : 0;
}

int CSliderCtrl::SetLineSize(int nSize) {
    QSlider* slider = SliderOf(this);
    if (!slider)
        return 0;
    const int before = slider->singleStep();
    slider->setSingleStep(std::max(1, nSize));
    return before;
}

int CSliderCtrl::GetLineSize() const {
    const QSlider* slider = SliderOf(this);
    return slider ? slider->singleStep() : 0;
}

void CSliderCtrl::SetTicFreq(int nFreq) {
    m_nTicFreq = std::max(1, nFreq);
    if (QSlider* slider = SliderOf(this))
        slider->setTickInterval(m_nTicFreq);
}

void CSliderCtrl::OnAction(int action) {
    UINT code = TB_THUMBTRACK;
    switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: code = TB_LINEDOWN; break;
        case QAbstractSlider::SliderSingleStepSub: code = TB_LINEUP; break;
        case QAbstractSlider::SliderPageStepAdd: code = TB_PAGEDOWN; break;
        case QAbstractSlider::SliderPageStepSub: code = TB_PAGEUP; break;
        case QAbstractSlider::SliderToMinimum: code = TB_TOP; break;
        case QAbstractSlider::SliderToMaximum: code = TB_BOTTOM; break;
        case QAbstractSlider::SliderMove: code = TB_THUMBTRACK; break;
        default: return;
    }
    QSlider* slider = SliderOf(this);
    if (!slider)
        return;
    // Qt has moved the thumb already and puts the value there once this returns; the
    // parent reads the new position either way.
    const int pos = slider->sliderPosition();
    // Remembered for OnLButtonUp, which sends TB_THUMBPOSITION only after a press that moved the
    // thumb this way.
    if (code == TB_THUMBTRACK && m_bMouseDown)
        m_bDragged = true;
    // The parent's handler may destroy this control during a send, so self is checked before the
    // members are used again.
    const CTargetRef<CSliderCtrl> self(this);
    Report(code, code == TB_THUMBTRACK ? pos : 0);
    if (LiveWindow(self))
        Notify(TRBN_THUMBPOSCHANGING);
    // Keys and the wheel end their action at once; the mouse when it lets go.
    if (LiveWindow(self) && !m_bMouseDown)
        Report(TB_ENDTRACK, 0);
}

void CSliderCtrl::OnLButtonDown(UINT, CPoint) {
    // Both flags are set before Default, because the press itself can trigger a page step, and
    // OnAction must then know that the mouse is down or it would send TB_ENDTRACK too early.
    m_bMouseDown = true;
    m_bDragged = false;
    Default();
}

void CSliderCtrl::OnLButtonUp(UINT, CPoint) {
    const CTargetRef<CSliderCtrl> self(this);
    // Runs while m_bMouseDown is still set, so an action triggered by the release does not end the
    // track a second time.
    Default();
    if (!LiveWindow(self) || !m_bMouseDown)
        return;
    m_bMouseDown = false;
    if (m_bDragged)
        Report(TB_THUMBPOSITION, GetPos());
    if (LiveWindow(self))
        Report(TB_ENDTRACK, 0);
    if (LiveWindow(self))
        Notify(NM_RELEASEDCAPTURE);
}

// The code goes in the low word and the position in the high word. Only 16 bits of the position
// fit, so -1 arrives as 0xFFFF; GetPos gives the full value.
void CSliderCtrl::Report(UINT nCode, int nPos) {
    if (CWnd* parent = GetParent())
        parent->SendMessage((GetStyle() & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL,
                            MAKEWPARAM(static_cast<WORD>(nCode), static_cast<WORD>(nPos)),
                            reinterpret_cast<LPARAM>(static_cast<CWnd*>(this)));
}

void CSliderCtrl::Notify(UINT nCode) {
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), static_cast<WORD>(nCode)),
                            reinterpret_cast<LPARAM>(static_cast<CWnd*>(this)));
}
