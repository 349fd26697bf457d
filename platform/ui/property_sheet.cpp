/*
 * Builds a tabbed dialog sized from its pages and controls when their data is checked, applied or
 * dropped. The template is computed from the page list, OnInitDialog makes an empty tab for each
 * page, and ShowPage creates a page's window when it is first needed. Tab clicks and SetActivePage
 * on an open sheet both go through ShowPage, so the page being left can refuse. Sheet and pages
 * point at each other without ownership, and whichever is destroyed first unhooks itself from the
 * other.
 */
#include "platform/ui/property_sheet.h"

#include <QFont>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>

#include "platform/core/message_box.h"
#include "platform/core/string_table.h"
#include "platform/ui/button.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/wnd_widget.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CDialog)

namespace {

// Dialog units of the sheet around its pages: margins, the tab bar, the button row.
constexpr int kMargin = 7;
constexpr int kTabBar = 16;
constexpr int kTabFrame = 4;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 6;

}  // namespace

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate), m_nIDCaption(nIDCaption) {}

CPropertyPage::~CPropertyPage() {
    // Removes each entry of this page, so a page added twice leaves no dangling pointer behind.
    if (m_pSheet)
        std::erase(m_pSheet->m_pages, this);
}

void CPropertyPage::SetModified(BOOL bChanged) {
    m_bModified = bChanged != FALSE;
    if (m_pSheet)
        m_pSheet->UpdateApplyButton();
}

CString CPropertyPage::GetCaption() const {
    // An id whose string is not found also falls through to the template's caption; with no
    // template either, the caption is empty.
    if (m_nIDCaption)
        if (const char* text = LookupString(m_nIDCaption))
            return text;
    const DialogTemplate* pageTemplate = FindDialogTemplate(GetTemplateId());
    return pageTemplate ? pageTemplate->caption : CString();
}

BOOL CPropertyPage::OnSetActive() {
    if (m_bFirstSetActive)
        m_bFirstSetActive = false;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive() {
    return UpdateData(TRUE);
}

// Does not validate here: the controls were read by OnKillActive, either when the page was left or
// at the start of ApplyPages.
BOOL CPropertyPage::OnApply() {
    OnOK();
    m_bModified = false;
    return TRUE;
}

void CPropertyPage::OnReset() {
    OnCancel();
}

// Returns without calling CDialog's version, so the page, though a dialog itself, does not act on
// keys by itself.
BOOL CPropertyPage::PreTranslateMessage(MSG*) {
    return FALSE;
}

// Empty instead of calling the base, because ending the dialog is left to the sheet, which does it
// after all pages have agreed.
void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::OnCommand(UINT nID) {
    if ((nID == static_cast<UINT>(IDOK) || nID == static_cast<UINT>(IDCANCEL)) && m_pSheet) {
        m_pSheet->SendMessage(WM_COMMAND, nID);
        return TRUE;
    }
    // Goes to CWnd directly, passing over CDialog's command handling.
    return CWnd::OnCommand(nID);
}

// Template id 0 stands for no resource; GetDialogTemplate supplies a generated one. The caption
// stays empty when the string is not found.
CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage) : CDialog(0, pParentWnd) {
    if (const char* text = LookupString(nIDCaption))
        m_caption = text;
    Construct(iSelectPage);
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CDialog(0, pParentWnd), m_caption(pszCaption ? pszCaption : "") {
    Construct(iSelectPage);
}

CPropertySheet::~CPropertySheet() {
    // Pages may outlive the sheet; with the pointer cleared, a later SetModified or page
    // destructor does not touch it.
    for (CPropertyPage* page : m_pages)
        page->m_pSheet = nullptr;
}

void CPropertySheet::Construct(UINT iSelectPage) {
    m_nFirstPage = iSelectPage;
}

// Pages belong in the list before the sheet opens, since OnInitDialog makes the tabs from it once.
void CPropertySheet::AddPage(CPropertyPage* pPage) {
    if (!pPage)
        return;
    pPage->m_pSheet = this;
    m_pages.push_back(pPage);
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const {
    // An index of -1, which m_nActive holds while no page is shown, gives null, so GetActivePage
    // needs no test of its own.
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<std::size_t>(nPage)] : nullptr;
}

CPropertyPage* CPropertySheet::GetActivePage() const {
    return GetPage(m_nActive);
}

UINT CPropertySheet::OnHelpHitTest() const {
    const CPropertyPage* page = GetActivePage();
    return page ? page->OnHelpHitTest() : 0;
}

int CPropertySheet::TabRowWidth() const {
    // A tab row as the sheet makes it, in the dialog font, measured in dialog units.
    QTabBar tabs;
    tabs.setFont(DialogFont());
    for (const CPropertyPage* page : m_pages)
        tabs.addTab(QString::fromUtf8(page->GetCaption().c_str()));
    const int pixels = tabs.sizeHint().width();
    // At least 1, as it is the divisor below.
    const int base = std::max<int>(1, DialogBaseUnitsOf(tabs.font()).cx);
    // A horizontal dialog unit is a quarter of the base width. Rounding up keeps the row from
    // coming out too narrow: 300 pixels at base 7 are 171.4 units and become 172.
    return (pixels * 4 + base - 1) / base;
}

const DialogTemplate* CPropertySheet::GetDialogTemplate() const {
    // Room for the largest page, the tabs and the button row.
    int width = 0;
    int height = 0;
    for (const CPropertyPage* page : m_pages)
        if (const DialogTemplate* pageTemplate = FindDialogTemplate(page->GetTemplateId())) {
            width = std::max(width, pageTemplate->size.cx);
            height = std::max(height, pageTemplate->size.cy);
        }
    // The template is rebuilt in place on each call, so the returned pointer lasts as long as the
    // sheet but its content is replaced by the next call. Starting from an empty template keeps
    // the buttons from piling up.
    auto& generated = const_cast<DialogTemplate&>(m_template);
    generated = DialogTemplate();
    generated.caption = m_caption;
    generated.style = DS_MODALFRAME | WS_CAPTION | WS_SYSMENU;
    // The tabs all show in one row at the sheet's own size, with no scroll arrows.
    const int sheetWidth = std::max({width + 2 * kMargin + kTabFrame, 4 * kButtonWidth + 3 * kButtonGap + 2 * kMargin,
                                     TabRowWidth() + 2 * kMargin});
    // For pages 100 units high this is 7 + 16 + 100 + 4 + 7 = 134, and the sheet's height becomes
    // 134 + 14 + 7 = 155.
    const int buttonsTop = kMargin + kTabBar + height + kTabFrame + kMargin;
    generated.size = CSize(sheetWidth, buttonsTop + kButtonHeight + kMargin);
    struct Button {
        UINT id;
        const char* text;
        DWORD style;
    };
    const Button buttons[] = {{static_cast<UINT>(IDOK), "OK", BS_DEFPUSHBUTTON},
                              {static_cast<UINT>(IDCANCEL), "Cancel", BS_PUSHBUTTON},
                              {ID_APPLY_NOW, "&Apply", BS_PUSHBUTTON | WS_DISABLED},
                              {IDHELP, "Help", BS_PUSHBUTTON}};
    // Aligns the row to the right. The four buttons, gaps and margins need 232 units, the least
    // width a sheet gets, and x is then 7; in a sheet 300 wide it is 75.
    int x = sheetWidth - kMargin - 4 * kButtonWidth - 3 * kButtonGap;
    for (const Button& button : buttons) {
        DialogControl control;
        control.kind = DialogControlKind::Button;
        control.id = button.id;
        control.text = button.text;
        control.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | button.style;
        control.rect = CRect(x, buttonsTop, x + kButtonWidth, buttonsTop + kButtonHeight);
        generated.controls.push_back(control);
        x += kButtonWidth + kButtonGap;
    }
    return &m_template;
}

BOOL CPropertySheet::OnInitDialog() {
    QWidget* own = GetWidget();
    m_pTabs = new QTabWidget(own);
    // Must agree with the sums in GetDialogTemplate: at a height of 155 the bottom is 127, leaving
    // 120 units for the tab bar, a page of 100 and the frame, and one margin above the buttons.
    CRect area(kMargin, kMargin, m_template.size.cx - kMargin, m_template.size.cy - 2 * kMargin - kButtonHeight);
    MapDialogRect(&area);
    m_pTabs->setGeometry(area.left, area.top, area.Width(), area.Height());
    for (CPropertyPage* page : m_pages) {
        // An empty holder gives the page its tab now; ShowPage puts the page's window into it
        // later.
        auto* holder = new QWidget;
        m_pTabs->addTab(holder, QString::fromUtf8(page->GetCaption().c_str()));
    }
    m_pTabs->show();
    // Connected after the tabs are added, because adding the first one already changes the current
    // index.
    QObject::connect(m_pTabs, &QTabWidget::currentChanged, m_pTabs, [this](int index) {
        // Changes made by the sheet's own code are skipped, or ShowPage would run a second time
        // for them.
        if (m_bSwitching || index == m_nActive)
            return;
        const int previous = m_nActive;
        if (!ShowPage(index)) {
            // The tab bar has already moved when the page refuses, so it is set back without being
            // taken for another switch.
            m_bSwitching = true;
            m_pTabs->setCurrentIndex(previous);
            m_bSwitching = false;
        }
    });
    // A start index past the end selects the last page: 9 with three pages gives 2. Without pages
    // it is -1 and nothing is shown.
    const int first = std::min<int>(static_cast<int>(m_nFirstPage), GetPageCount() - 1);
    if (first >= 0) {
        m_bSwitching = true;
        m_pTabs->setCurrentIndex(first);
        m_bSwitching = false;
        // Called directly, because setCurrentIndex sends no signal when the tab is already
        // current.
        ShowPage(first);
    }
    CDialog::OnInitDialog();
    return TRUE;
}

// The old page is asked first and the new one created next; m_nActive changes after both succeed,
// so a failure leaves the old page active. Showing the active page again skips OnKillActive and
// just runs OnSetActive.
BOOL CPropertySheet::ShowPage(int nPage) {
    CPropertyPage* next = GetPage(nPage);
    if (!next || !m_pTabs)
        return FALSE;
    if (CPropertyPage* current = GetActivePage(); current && current != next) {
        if (!current->OnKillActive())
            return FALSE;
    }
    if (!next->GetWidget()) {
        QWidget* holder = m_pTabs->widget(nPage);
        // Set again here because a page can be created anew when the sheet is reopened, and
        // OnSetActive must then skip its refresh once more.
        next->m_bFirstSetActive = true;
        if (!next->Create(next->GetTemplateId(), this))
            return FALSE;
        if (QWidget* pageWidget = next->GetWidget()) {
            // Created as a child of the sheet, then moved into the tab. Changing the parent hides
            // a Qt widget, hence the show() that follows.
            pageWidget->setParent(holder);
            pageWidget->move(0, 0);
            pageWidget->show();
        }
    }
    m_nActive = nPage;
    if (m_pTabs->currentIndex() != nPage) {
        m_bSwitching = true;
        m_pTabs->setCurrentIndex(nPage);
        m_bSwitching = false;
    }
    next->OnSetActive();
    return TRUE;
}

BOOL CPropertySheet::SetActivePage(int nPage) {
    // Before the sheet has a window the index is just remembered, and OnInitDialog starts on that
    // page.
    if (!GetWidget()) {
        if (nPage < 0 || nPage >= GetPageCount())
            return FALSE;
        m_nFirstPage = static_cast<UINT>(nPage);
        return TRUE;
    }
    return ShowPage(nPage);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) {
    const auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    return it == m_pages.end() ? FALSE : SetActivePage(static_cast<int>(it - m_pages.begin()));
}

void CPropertySheet::UpdateApplyButton() {
    CWnd* apply = GetDlgItem(ID_APPLY_NOW);
    if (!apply)
        return;
    // Pages not yet created do not count, since ApplyPages skips them and would not clear their
    // flag.
    const bool modified = std::any_of(m_pages.begin(), m_pages.end(), [](const CPropertyPage* page) {
        return page->GetWidget() && page->IsModified();
    });
    apply->EnableWindow(modified);
}

// Checks the active page, then applies the created pages in tab order up to the first refusal. If
// the second of three refuses, the first stays applied and the third is not asked.
BOOL CPropertySheet::ApplyPages() {
    if (CPropertyPage* current = GetActivePage(); current && !current->OnKillActive())
        return FALSE;
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* page = GetPage(i);
        if (page->GetWidget() && !page->OnApply()) {
            // ShowPage asks the active page through OnKillActive once more before it switches.
            ShowPage(i);
            return FALSE;
        }
    }
    UpdateApplyButton();
    return TRUE;
}

BOOL CPropertySheet::OnCommand(UINT nID) {
    if (nID == ID_APPLY_NOW) {
        ApplyPages();
        return TRUE;
    }
    return CDialog::OnCommand(nID);
}

void CPropertySheet::OnOK() {
    if (ApplyPages())
        EndDialog(IDOK);
}

void CPropertySheet::OnCancel() {
    for (CPropertyPage* page : m_pages)
        if (page->GetWidget())
            page->OnReset();
    EndDialog(IDCANCEL);
}

void CPropertySheet::OnDestroy() {
    // Page windows are destroyed while the sheet's own still exists. Clearing the tab pointer and
    // the active index afterwards lets the same sheet object be opened again with fresh tabs and
    // pages.
    for (CPropertyPage* page : m_pages)
        if (page->GetWidget())
            page->DestroyWindow();
    m_pTabs = nullptr;
    m_nActive = -1;
    CDialog::OnDestroy();
}
