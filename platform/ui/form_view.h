#pragma once
// A view laid out like a dialog: when a dialog template has the view's id, its
// controls are made with the view (before the derived view's OnCreate), else the
// derived view makes them in OnCreate under the ids of its layout. The content size
// is the area they take; UpdateData (CWnd) moves values between the view and its
// controls through DoDataExchange. Keys pass PreTranslateMessage first, whose base
// gives Tab and Enter their dialog meaning (PreTranslateInput).
#include <memory>
#include <vector>

#include "platform/ui/scroll_view.h"

struct DialogControl;

class CFormView : public CScrollView {
    DECLARE_DYNAMIC(CFormView)
public:
    explicit CFormView(UINT nIDTemplate);

    UINT GetTemplateId() const { return m_nIDTemplate; }
    // The content size becomes the area of the controls plus a margin; then the
    // base update.
    void OnInitialUpdate() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Scrolls the least that shows the control whole (as far as the view holds it),
    // as a form does when the focus goes to a field outside the part shown.
    void ScrollToControl(CWnd* pCtrl);

protected:
    // Makes the template's controls (when there is a template), then the base's.
    int OnCreate() override;
    // As CDialog's: the object for a template control the view keeps itself.
    virtual CWnd* GetControlObject(const DialogControl& control);
    // The controls move with the drawing.
    void ScrollContent(CSize delta, const CRect& view) override;

private:
    UINT m_nIDTemplate;
    std::vector<std::unique_ptr<CWnd>> m_controls;
};
