#pragma once
// A view laid out like a dialog: its controls are made when the view is (OnCreate of
// the derived view, under the ids of its dialog layout), its content size is the
// area they take, and UpdateData moves values between the view and its controls.
#include "platform/ui/scroll_view.h"

class CFormView : public CScrollView {
    DECLARE_DYNAMIC(CFormView)
public:
    explicit CFormView(UINT nIDTemplate);

    UINT GetTemplateId() const { return m_nIDTemplate; }
    // FALSE (values to the controls) or TRUE (controls to the values); the result is
    // what DoDataExchange gives.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    // The content size becomes the area of the controls plus a margin; then the
    // base update.
    void OnInitialUpdate() override;

protected:
    // The base exchanges nothing and succeeds.
    virtual BOOL DoDataExchange(BOOL bSaveAndValidate);

private:
    UINT m_nIDTemplate;
};
