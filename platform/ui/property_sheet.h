#pragma once
// Property sheets: tabbed pages under one OK, Cancel, Apply and Help row. A page is a
// dialog on a child template (WS_CHILD); it is made when it is first shown, so a
// page never shown keeps its members as they were. Turning away from a page asks it
// (OnKillActive, whose base validates with UpdateData(TRUE)) and stays when it says
// FALSE; turning to a page runs OnSetActive (its base refreshes the controls from the
// members, except on the first showing, which OnInitDialog did). OK validates the
// active page and then applies every page made (OnApply, whose base calls OnOK),
// then ends with IDOK; Apply does the same and stays open; Cancel resets every page
// made (OnReset, base OnCancel) and ends with IDCANCEL. Keys on a page go to the
// sheet: Enter is the sheet's OK, Escape its Cancel.
#include <vector>

#include "platform/ui/dialog.h"

class QTabWidget;
class CPropertySheet;

// The sheet's Apply and Help buttons.
constexpr UINT ID_APPLY_NOW = 0x3021;
constexpr UINT IDHELP = 9;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    // The tab shows the string of nIDCaption, else the template's caption.
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    // A page that goes first (a member of its sheet's derived class) leaves its sheet.
    ~CPropertyPage() override;

    // Enables the sheet's Apply button (or clears this page's part in it).
    void SetModified(BOOL bChanged = TRUE);
    BOOL IsModified() const { return m_bModified; }
    CPropertySheet* GetSheet() const { return m_pSheet; }
    CString GetCaption() const;

    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    // Applies the page: OnOK, then the page counts as unmodified. FALSE keeps the
    // sheet open on this page.
    virtual BOOL OnApply();
    virtual void OnReset();
    // Keys go on to the sheet.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    // The sheet's OK and Cancel reach the page here; the bases do nothing.
    void OnOK() override;
    void OnCancel() override;
    // IDOK and IDCANCEL from the page's own controls are the sheet's.
    BOOL OnCommand(UINT nID) override;

private:
    friend class CPropertySheet;
    CPropertySheet* m_pSheet = nullptr;
    UINT m_nIDCaption = 0;
    bool m_bModified = false;
    bool m_bFirstSetActive = true;
};

class CPropertySheet : public CDialog {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    // Pages in tab order; the sheet does not own them.
    void AddPage(CPropertyPage* pPage);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int nPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const { return m_nActive; }
    // FALSE when the page cannot be left or the index is bad.
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    // Apply is enabled while a page made is modified.
    void UpdateApplyButton();
    // The sheet has no template of its own: its buttons and tabs take the help of
    // the page shown.
    UINT OnHelpHitTest() const override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT nID) override;
    void OnOK() override;
    void OnCancel() override;
    const DialogTemplate* GetDialogTemplate() const override;
    void OnDestroy() override;

private:
    friend class CPropertyPage;
    // Applies every page made; FALSE (and that page shown) when one refuses.
    BOOL ApplyPages();
    BOOL ShowPage(int nPage);
    void Construct(UINT iSelectPage);
    // The width of the row of the pages' tabs, in dialog units.
    int TabRowWidth() const;

    std::vector<CPropertyPage*> m_pages;
    CString m_caption;
    DialogTemplate m_template;
    QTabWidget* m_pTabs = nullptr;
    int m_nActive = -1;
    UINT m_nFirstPage = 0;
    bool m_bSwitching = false;
};
