#pragma once
// The host view of the duplex and hairpin windows: the check box that lets stems of
// two base pairs in, along the top, and the drawing pane below it.
#include "app/viewers/tarnu_scroll_view.h"
#include "app/viewers/tarnu_view.h"
#include "platform/ui/button.h"

// Control ids of the pane and the check box.
inline constexpr UINT kStemPaneId = 100;
inline constexpr UINT kStemBoxId = 101;

class CStemBoxHostView : public CTarnuView {
    DECLARE_DYNAMIC(CStemBoxHostView)
public:
    void OnInitialUpdate() override;
    CTarnuScrollView* GetPane() const { return m_pPane; }
    CButton& GetStemBox() { return m_stemBox; }

protected:
    // The pane of the window's kind and the viewer's minimum and its change.
    virtual CTarnuScrollView* MakePane() = 0;
    virtual CSize PaneExtent() = 0;
    virtual int GetMinStem() const = 0;
    virtual void SetMinStem(int n) = 0;

    int OnCreate() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnDraw(CDC* pDC) override;
    BOOL OnCommand(UINT nID) override;
    void OnViewerNotify(UINT code, void* record) override;
    // BN_CLICKED of the box: it toggles, and the minimum follows (2 checked, 3 not).
    void OnStemBox();

private:
    CTarnuScrollView* m_pPane = nullptr;
    CButton m_stemBox;
};
