#pragma once
// The header pane of the restriction map and table windows: it hosts the scrolling
// body as child 100 over its client area below the header.
#include "app/viewers/tarnu_scroll_view.h"
#include "app/viewers/tarnu_view.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CRestrictionResultViewer;

class CRestrPaneHost : public CTarnuView {
    DECLARE_DYNAMIC(CRestrPaneHost)
public:
    static constexpr UINT kBodyId = 100;
    CRestrictionResultViewer* Viewer() const;

    int m_headerHeight = 0;
    BYTE m_initialized = 0;

protected:
    // The body of the pane's kind, made in OnCreate.
    virtual CTarnuScrollView* MakeHostedBody() = 0;
    int OnCreate() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void PlaceBody();

    CTarnuScrollView* m_pHostedBody = nullptr;
};

// "%ld" of the number.
CString NumberText(LONG value);
