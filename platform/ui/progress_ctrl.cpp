/*
 * Presents a QProgressBar as a window control. The methods reach the bar through BarOf, which
 * gives null before Create has attached one; setters then leave the position alone and getters
 * report 0. New positions are clamped first, because QProgressBar ignores a value outside its
 * range.
 */
#include "platform/ui/progress_ctrl.h"

#include <QProgressBar>
#include <algorithm>

#include "platform/ui/wnd_widget.h"

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

namespace {

QProgressBar* BarOf(const CWnd* wnd) {
    return qobject_cast<QProgressBar*>(wnd->GetWidget());
}

}  // namespace

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    QWidget* parent = pParentWnd ? pParentWnd->GetWidget() : nullptr;
    if (GetWidget() || !parent)
        return FALSE;
    auto* widget = new CWndWidget<QProgressBar>(this, parent);
    widget->m_nID = nID;
    widget->m_dwStyle = dwStyle;
    widget->setRange(0, 100);
    widget->setValue(0);
    widget->setTextVisible(false);
    widget->setOrientation((dwStyle & PBS_VERTICAL) ? Qt::Vertical : Qt::Horizontal);
    const CRect place(rect);
    widget->setGeometry(place.left, place.top, std::max(0, place.Width()), std::max(0, place.Height()));
    if (!AttachWidget(widget))
        return FALSE;
    widget->setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

void CProgressCtrl::SetRange32(int nLower, int nUpper) {
    if (QProgressBar* bar = BarOf(this)) {
        bar->setRange(nLower, std::max(nLower, nUpper));
        // setRange resets a bar whose value falls outside the new range to just below the minimum,
        // and the clamp lifts it to the lower end: 80 in a new range of 0 to 50 becomes 0, not 50.
        bar->setValue(std::clamp(bar->value(), bar->minimum(), bar->maximum()));
    }
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const {
    const QProgressBar* bar = BarOf(this);
    nLower = bar ? bar->minimum() : 0;
    nUpper = bar ? bar->maximum() : 0;
}

int CProgressCtrl::SetPos(int nPos) {
    QProgressBar* bar = BarOf(this);
    if (!bar)
        return 0;
    // A reset bar holds a value below its minimum; callers are given the minimum instead.
    const int previous = bar->value() < bar->minimum() ? bar->minimum() : bar->value();
    bar->setValue(std::clamp(nPos, bar->minimum(), bar->maximum()));
    return previous;
}

int CProgressCtrl::GetPos() const {
    const QProgressBar* bar = BarOf(this);
    return bar ? std::max(bar->value(), bar->minimum()) : 0;
}

int CProgressCtrl::OffsetPos(int nPos) {
    return SetPos(GetPos() + nPos);
}

int CProgressCtrl::SetStep(int nStep) {
    const int previous = m_nStep;
    m_nStep = nStep;
    return previous;
}

int CProgressCtrl::StepIt() {
    QProgressBar* bar = BarOf(this);
    if (!bar)
        return 0;
    // The excess carries over at either end. In 0 to 100, 95 plus 10 gives 105 and wraps to 5; 5
    // minus 10 wraps to 95. Landing exactly on an end does not wrap.
    int next = GetPos() + m_nStep;
    if (next > bar->maximum())
        next = bar->minimum() + (next - bar->maximum());
    else if (next < bar->minimum())
        next = bar->maximum() - (bar->minimum() - next);
    const int previous = GetPos();
    // Needed when the step is longer than the range: in 0 to 10, a step of 25 from 0 wraps to 15
    // and is held at 10.
    bar->setValue(std::clamp(next, bar->minimum(), bar->maximum()));
    return previous;
}
