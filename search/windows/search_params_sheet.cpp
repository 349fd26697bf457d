/*
 * Edits one search record through three tabbed pages and the sheet that holds them. The sheet
 * passes its record and document pointers to the pages before the first one is built; a page
 * copies the record into its fields, data exchange moves the fields to and from the controls, and
 * leaving the page writes them back. Check boxes, lock buttons, the stringency list and the tarnu
 * length write to the record at once. Where one choice changes other values, the document's search
 * engine works on the record first and the pages reload from it afterwards.
 */
#include "search/windows/search_params_sheet.h"

#include <algorithm>
#include <utility>

#include "app/dialogs/numeric_entry.h"
#include "app/documents/search_expert.h"
#include "app/documents/sequence_doc.h"
#include "app/shell/app_ids.h"
#include "chemistry/files/file_types.h"
#include "chemistry/sequence/score_table.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "platform/core/exceptions.h"
#include "platform/core/message_box.h"
#include "platform/core/string_table.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/edit.h"
#include "search/engine/search_expert.h"

namespace {

constexpr UINT IDS_SEARCH_METHOD = 410;
constexpr UINT IDS_SEARCH_RANGES_BUTTON = 411;
constexpr UINT IDS_DEFAULTS_BUTTON = 412;
// The record's type 0-4 is added to this, so the five names take 433 to 437.
constexpr UINT IDS_FIRST_TYPE_NAME = 433;
constexpr UINT IDS_MAIN_RANGE = 438;
constexpr UINT IDS_UNKNOWN_FILE = 181;
constexpr UINT IDI_UNKNOWN_FILE = 262;
// "Very High" to "Very Low", then "Customized".
constexpr UINT IDS_FIRST_STRINGENCY = 9200;

constexpr UINT IDB_MARKER = 165;
constexpr UINT IDB_DELTA = 180;
// The locked images: up, down, focused, disabled.
constexpr UINT kLockedPictures[4] = {181, 187, 182, 185};

// Both the list index of the last stringency string (9200 + 6 = 9206) and the value kept in the
// record. It has no preset behind it, so choosing it changes no other value and turns Defaults
// off.
constexpr int kCustomized = 6;
// Must stay within the 100 to 100000 that page 1 accepts, because Defaults puts it into the record
// without a check.
constexpr LONG kDefaultPairLimit = 3000;

// A row ties one bit of the record's m_searchLock to its button; true in the last column keeps the
// button disabled even under automatic adjustment. The two tables share one mask, page 2 using
// 0x0001 to 0x0080 and page 3 0x0100 to 0x4000, so a new row needs a bit free in both.
constexpr LockRow kPage2Locks[] = {
    {0x0001, 1232, true},  {0x0002, 1233, false}, {0x0004, 1099, false}, {0x0008, 1100, false},
    {0x0010, 1101, false}, {0x0020, 1102, false}, {0x0040, 1103, false}, {0x0080, 1121, false},
};
constexpr LockRow kPage3Locks[] = {
    {0x0100, 1122, false}, {0x0200, 1123, false}, {0x0400, 1128, false}, {0x0800, 1124, false},
    {0x1000, 1125, false}, {0x2000, 1126, true},  {0x4000, 1127, false},
};
// OnInitDialog addresses the markers of both pages by index, so the order here matters.
constexpr UINT kPage2Markers[] = {1234, 1235, 1236, 1237, 1238, 1239, 1240, 1241};
constexpr UINT kPage3Markers[] = {1242, 1243, 1251, 1244, 1245, 1246, 1247, 1248};
constexpr UINT kPage2Deltas[] = {1429, 1430, IDC_SP_MAIN_DELTA};
// The float edits of page 2 in field order.
constexpr UINT kFloatIds[7] = {IDC_SP_DIM_LIM, IDC_SP_STAB_WEAK,  IDC_SP_STAB_STRONG, IDC_SP_GC_CLAMP,
                               IDC_SP_LOOP,    IDC_SP_MAIN_LOWER, IDC_SP_MAIN_UPPER};

// A static control takes a single ampersand as the mark of an underlined letter. A title "A&B" is
// passed on as "A&&B" and appears as "A&B".
CString DoubleAmpersands(const CString& text) {
    CString doubled(text);
    doubled.Replace("&", "&&");
    return doubled;
}

// The two overloads let ShowLocks fill one array of pictures from numbered or from named
// resources.
void LoadPicture(CBitmap& bitmap, UINT id) {
    bitmap.LoadBitmap(id);
}

void LoadPicture(CBitmap& bitmap, const char* name) {
    bitmap.LoadBitmap(name);
}

// Does nothing beyond loading the picture when the control is missing or is not a static one.
void ShowPicture(CWnd* page, UINT id, UINT picture) {
    CBitmap bitmap;
    bitmap.LoadBitmap(picture);
    if (auto* control = dynamic_cast<CStatic*>(page->GetDlgItem(static_cast<int>(id))))
        control->SetBitmap(&bitmap);
}

}  // namespace

// ---------------------------------------------------------------------------------
// Pages with locks

IMPLEMENT_DYNAMIC(CLockPage, CPropertyPage)

CLockPage::CLockPage(UINT nIDTemplate, const LockRow* rows, int count)
    : CPropertyPage(nIDTemplate), m_rows(rows), m_rowCount(count) {}

// Null without a document, and also when the document's expert is of another class, so callers
// must test the result.
CSearchExpert* CLockPage::Engine() const {
    return m_pDocument ? dynamic_cast<CSearchExpert*>(m_pDocument->GetSearchExpert()) : nullptr;
}

// Gives the dialog the page's own bitmap button for an id in the lock table. ShowLocks relies on
// this: it draws through m_locks, not through the control ids.
CWnd* CLockPage::GetControlObject(const DialogControl& control) {
    for (int i = 0; i < m_rowCount; ++i)
        if (m_rows[i].button == control.id)
            return &m_locks[i];
    return CPropertyPage::GetControlObject(control);
}

// Redraws the locks from the record, so it has to be called after a change to autoAdjust or
// m_searchLock. Before the page's window exists there is nothing to draw on and it returns.
void CLockPage::ShowLocks() {
    if (!m_pRecord || !IsCreated())
        return;
    const bool automatic = m_pRecord->autoAdjust != 0;
    for (int i = 0; i < m_rowCount; ++i) {
        // An open lock needs both automatic adjustment and its own bit. With mask 0x0006 and
        // adjustment on, the rows 0x0002 and 0x0004 look open; with adjustment off they look
        // locked, but the mask keeps its bits for when it is turned on again.
        const bool unlocked = automatic && (m_pRecord->conditions.m_searchLock & m_rows[i].bit);
        CBitmap pictures[4];
        for (int k = 0; k < 4; ++k) {
            // The letters of "UDFX" follow the same order as kLockedPictures: k = 0 loads
            // "UNLOCKEDU" for up and k = 3 loads "UNLOCKEDX" for disabled.
            if (unlocked)
                LoadPicture(pictures[k], (CString("UNLOCKED") + "UDFX"[k]).c_str());
            else
                LoadPicture(pictures[k], kLockedPictures[k]);
        }
        m_locks[i].SetBitmaps(&pictures[0], &pictures[1], &pictures[2], &pictures[3]);
        m_locks[i].EnableWindow(automatic && !m_rows[i].alwaysDisabled);
    }
}

// A click on a lock flips its bit in the record directly, without waiting for the page to be left.
// Mask 0x0013 becomes 0x0003 after a click on the row 0x0010, and a second click restores it.
BOOL CLockPage::OnCommand(UINT nID) {
    for (int i = 0; i < m_rowCount; ++i)
        if (m_rows[i].button == nID) {
            if (m_pRecord)
                m_pRecord->conditions.m_searchLock ^= m_rows[i].bit;
            ShowLocks();
            return TRUE;
        }
    return CPropertyPage::OnCommand(nID);
}

void CLockPage::ShowMarker(UINT id, bool shown) {
    if (CWnd* marker = GetDlgItem(static_cast<int>(id)))
        marker->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

// Asked by the focus handlers of page 2, which skip their checks when the user is on the way to
// Cancel or Defaults: the typed value is about to be dropped or replaced, and an error message
// would get in the way.
bool CLockPage::FocusLeftForCancelOrDefaults() const {
    const CWnd* next = CWnd::GetFocus();
    // The two buttons are children of the sheet, not of the page, so the parent is compared before
    // the id. No focus window at all counts as neither button.
    if (!next || next->GetParent() != GetSheet())
        return false;
    const int id = next->GetDlgCtrlID();
    return id == IDCANCEL || id == static_cast<int>(IDC_SP_DEFAULTS);
}

// ---------------------------------------------------------------------------------
// Page 1: General Settings

IMPLEMENT_DYNAMIC(CSearchParamsPage1, CPropertyPage)

CSearchParamsPage1::CSearchParamsPage1() : CPropertyPage(IDD_SEARCH_PARAMS_GENERAL) {}

// Flags are reduced to 0 or 1 because the fields are check box states.
void CSearchParamsPage1::FromRecord() {
    if (!m_pRecord)
        return;
    m_stringency = m_pRecord->conditions.m_stringency;
    m_autoAdjust = m_pRecord->autoAdjust ? 1 : 0;
    m_inverse = m_pRecord->inverse ? 1 : 0;
    m_matchTm = m_pRecord->adjustLenTm ? 1 : 0;
    m_matchPE = m_pRecord->adjustLenPE ? 1 : 0;
    m_pairLimit = m_pRecord->conditions.m_maxPair;
}

void CSearchParamsPage1::ToRecord() {
    if (!m_pRecord)
        return;
    // An empty selection is -1 and is stored as 0; cast straight to a byte it would become 255.
    m_pRecord->conditions.m_stringency = static_cast<BYTE>(std::max(m_stringency, 0));
    m_pRecord->autoAdjust = m_autoAdjust ? 1 : 0;
    m_pRecord->inverse = m_inverse ? 1 : 0;
    m_pRecord->adjustLenTm = m_matchTm ? 1 : 0;
    m_pRecord->adjustLenPE = m_matchPE ? 1 : 0;
    m_pRecord->conditions.m_maxPair = m_pairLimit;
}

void CSearchParamsPage1::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_SP_STRINGENCY, m_stringency);
    DDX_Check(pDX, IDC_SP_AUTO_ADJUST, m_autoAdjust);
    DDX_Check(pDX, IDC_SP_INVERSE, m_inverse);
    DDX_Check(pDX, IDC_SP_MATCH_TM, m_matchTm);
    DDX_Check(pDX, IDC_SP_MATCH_PE, m_matchPE);
    DDX_Text(pDX, IDC_SP_PAIR_LIMIT, m_pairLimit);
    // Has to come directly after the exchange of the pair limit, since a failed check returns the
    // focus to the control exchanged last.
    DDV_MinMaxLong(pDX, m_pairLimit, 100, 100000);
}

// The list is filled before the base class runs, because that moves the fields into the controls
// and the stored index can be selected only once its string is there.
BOOL CSearchParamsPage1::OnInitDialog() {
    FromRecord();
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SP_STRINGENCY)))
        for (UINT id = IDS_FIRST_STRINGENCY; id <= IDS_FIRST_STRINGENCY + kCustomized; ++id)
            combo->AddString(LookupString(id));
    const BOOL result = CPropertyPage::OnInitDialog();
    // The sheet creates its Defaults button before the first page, so the call finds it. A
    // customized search has no preset to go back to.
    if (auto* sheet = dynamic_cast<CSearchParametersDlg*>(GetSheet()))
        sheet->EnableDefaults(m_stringency != kCustomized);
    return result;
}

// The fields are reloaded even if the page has no window yet; the controls are touched only when
// they exist.
void CSearchParamsPage1::Refresh() {
    FromRecord();
    if (IsCreated())
        UpdateData(FALSE);
}

// Checks the length on each activation, because page 2 can have changed it in the meantime.
BOOL CSearchParamsPage1::OnSetActive() {
    const BOOL result = CPropertyPage::OnSetActive();
    if (!m_pRecord)
        return result;
    const std::int16_t length = m_pRecord->conditions.m_tarnuLength;
    // Long tarnus cannot be matched by Tm (above 50) or priming efficiency (above 30).
    for (const auto& [limit, id, field, byte] :
         {std::tuple{51, IDC_SP_MATCH_TM, &m_matchTm, &m_pRecord->adjustLenTm},
          std::tuple{31, IDC_SP_MATCH_PE, &m_matchPE, &m_pRecord->adjustLenPE}}) {
        // The limits are the first lengths that are too long. At length 40 matching by Tm stays
        // available (40 < 51), while matching by priming efficiency is cleared and disabled (40 >=
        // 31).
        const bool tooLong = length >= limit;
        // Field, record and box are cleared together. If the field kept its 1, ToRecord would put
        // it back into the record when the page is left.
        if (tooLong) {
            *field = 0;
            *byte = 0;
            CheckDlgButton(static_cast<int>(id), 0);
        }
        if (CWnd* box = GetDlgItem(static_cast<int>(id)))
            box->EnableWindow(!tooLong);
    }
    return result;
}

// The base class reads and checks the controls. If that fails the page stays in front and the
// record is left as it was.
BOOL CSearchParamsPage1::OnKillActive() {
    if (!CPropertyPage::OnKillActive())
        return FALSE;
    ToRecord();
    return TRUE;
}

// The pair limit is the one field here without a handler of its own; the others reach the record
// as soon as they are changed.
void CSearchParamsPage1::OnOK() {
    if (m_pRecord)
        m_pRecord->conditions.m_maxPair = m_pairLimit;
}

// Puts a newly chosen level into the record and lets the engine fill in that level's values. The
// order matters: the engine works on the record, and the later pages then reload from it.
void CSearchParamsPage1::OnStringency() {
    auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SP_STRINGENCY));
    if (!combo || !m_pRecord)
        return;
    m_stringency = combo->GetCurSel();
    // With nothing selected the record keeps its level.
    if (m_stringency < 0)
        return;
    SearchConditionRecord& record = m_pRecord->conditions;
    record.m_stringency = static_cast<BYTE>(m_stringency);
    auto* sheet = dynamic_cast<CSearchParametersDlg*>(GetSheet());
    // Customized keeps the values as they stand, so neither the engine nor the other pages are
    // called.
    if (m_stringency == kCustomized) {
        if (sheet)
            sheet->EnableDefaults(FALSE);
        return;
    }
    if (auto* engine = m_pDocument ? dynamic_cast<CSearchExpert*>(m_pDocument->GetSearchExpert()) : nullptr)
        engine->SetAllStringencyLevels(static_cast<BYTE>(m_stringency), record);
    // Pages 2 and 3 write their fields to the record on OK, so stale fields there would overwrite
    // the values just set.
    if (sheet) {
        sheet->RefreshLaterPages();
        sheet->EnableDefaults(TRUE);
    }
}

// Handles both matching boxes, tm telling which was clicked. If efficiency is on and Tm gets
// checked, adjustLenTm becomes 1, adjustLenPE 0, and the efficiency box is cleared. Fields and
// record change in step, so leaving the page does not undo this.
void CSearchParamsPage1::OnMatch(bool tm) {
    if (!m_pRecord)
        return;
    const int on = IsDlgButtonChecked(static_cast<int>(tm ? IDC_SP_MATCH_TM : IDC_SP_MATCH_PE));
    (tm ? m_pRecord->adjustLenTm : m_pRecord->adjustLenPE) = on ? 1 : 0;
    (tm ? m_matchTm : m_matchPE) = on;
    // Clearing a box does not turn the other one on; both may be off.
    if (!on)
        return;
    // Lengths are matched by one of the two only.
    (tm ? m_pRecord->adjustLenPE : m_pRecord->adjustLenTm) = 0;
    (tm ? m_matchPE : m_matchTm) = 0;
    CheckDlgButton(static_cast<int>(tm ? IDC_SP_MATCH_PE : IDC_SP_MATCH_TM), 0);
}

BOOL CSearchParamsPage1::OnCommand(UINT nID) {
    switch (nID) {
        case IDC_SP_MATCH_TM: OnMatch(true); return TRUE;
        case IDC_SP_MATCH_PE: OnMatch(false); return TRUE;
        // Flips the record's flag and then copies it to the field, so that ToRecord later writes
        // the same value. The lock pages redraw their locks from the flag when they next become
        // active.
        case IDC_SP_AUTO_ADJUST:
            if (m_pRecord)
                m_pRecord->autoAdjust = m_pRecord->autoAdjust ? 0 : 1;
            m_autoAdjust = m_pRecord && m_pRecord->autoAdjust;
            return TRUE;
        case IDC_SP_INVERSE:
            if (m_pRecord)
                m_pRecord->inverse = m_pRecord->inverse ? 0 : 1;
            m_inverse = m_pRecord && m_pRecord->inverse;
            return TRUE;
        default: return CPropertyPage::OnCommand(nID);
    }
}

// A new choice in the list comes as a notification with a code, not as a plain command, so
// OnCommand does not handle it.
BOOL CSearchParamsPage1::OnControlNotify(UINT nID, UINT nCode, CWnd* pCtrl) {
    if (nID == IDC_SP_STRINGENCY && nCode == CBN_SELCHANGE) {
        OnStringency();
        return TRUE;
    }
    return CPropertyPage::OnControlNotify(nID, nCode, pCtrl);
}

// ---------------------------------------------------------------------------------
// Page 2: Parameters

IMPLEMENT_DYNAMIC(CSearchParamsPage2, CLockPage)

CSearchParamsPage2::CSearchParamsPage2()
    : CLockPage(IDD_SEARCH_PARAMS_PARAMETERS, kPage2Locks, static_cast<int>(std::size(kPage2Locks))) {}

// Decides the name, the unit and the direction of the two main limits. Without a record the answer
// is false, which selects the rules for graphs counting up from 0.
bool CSearchParamsPage2::MainIsStability() const {
    return m_pRecord && m_pRecord->conditions.m_graphType == CScoreTable::stability;
}

void CSearchParamsPage2::FromRecord() {
    if (!m_pRecord)
        return;
    const SearchConditionRecord& r = m_pRecord->conditions;
    m_tarnuLength = r.m_tarnuLength;
    m_maxOK = r.m_maxOK;
    // The page shows how many positions are checked, while the record holds m_from5, the part of
    // the length left out. Length 20 with m_from5 12 shows 8, and ToRecord turns 8 back into 12.
    m_checked = static_cast<std::int16_t>(r.m_tarnuLength - static_cast<std::int16_t>(r.m_from5));
    m_dimLim = r.m_dimLim;
    m_stabWeak = r.m_stabThresholds[THR_LOWER];
    m_stabStrong = r.m_stabThresholds[THR_UPPER];
    m_gcClamp = r.m_gcClamp;
    m_loop = r.m_limit;
    m_mainLower = r.m_mainThresholds[THR_LOWER];
    m_mainUpper = r.m_mainThresholds[THR_UPPER];
}

// The three whole numbers are written in either mode. With onlyChangedFloats a float is written
// only if it differs from its value at the page's opening, so the rest of the record's floats stay
// untouched.
void CSearchParamsPage2::ToRecord(bool onlyChangedFloats) {
    if (!m_pRecord)
        return;
    SearchConditionRecord& r = m_pRecord->conditions;
    r.m_tarnuLength = m_tarnuLength;
    r.m_maxOK = m_maxOK;
    // The floor of 0 keeps the unsigned field from wrapping: 20 - 25 would otherwise be stored as
    // 65531.
    r.m_from5 = static_cast<WORD>(std::max(0, m_tarnuLength - m_checked));
    // This order must match Floats(), m_opened and kFloatIds. Other code relies on it too, taking
    // 5 and 6 as the lower and upper main limit.
    float* targets[7] = {&r.m_dimLim, &r.m_stabThresholds[THR_LOWER], &r.m_stabThresholds[THR_UPPER], &r.m_gcClamp,
                         &r.m_limit,  &r.m_mainThresholds[THR_LOWER], &r.m_mainThresholds[THR_UPPER]};
    for (int i = 0; i < 7; ++i)
        if (!onlyChangedFloats || Floats()[i] != m_opened[i])
            *targets[i] = Floats()[i];
}

// The order of the exchanges is part of the checking: a value that serves as a limit for another
// must be read first. The length comes before the two counts it bounds, and each lower limit
// before its upper one.
void CSearchParamsPage2::DoDataExchange(CDataExchange* pDX) {
    CLockPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SP_TARNU_LENGTH, m_tarnuLength);
    DDV_MinMaxShort(pDX, m_tarnuLength, 2, 200);
    DDX_FloatFixed(pDX, IDC_SP_DIM_LIM, m_dimLim, 1);
    DDV_MaxFloat(pDX, m_dimLim, 0);
    DDX_Text(pDX, IDC_SP_MAX_OK, m_maxOK);
    DDV_MinMaxShort(pDX, m_maxOK, 0, m_tarnuLength);
    DDX_Text(pDX, IDC_SP_CHECKED, m_checked);
    DDV_MinMaxShort(pDX, m_checked, 0, m_tarnuLength);
    DDX_FloatFixed(pDX, IDC_SP_STAB_WEAK, m_stabWeak, 1);
    DDV_MaxFloat(pDX, m_stabWeak, 0);
    DDX_FloatFixed(pDX, IDC_SP_STAB_STRONG, m_stabStrong, 1);
    // The strong limit may not lie above the weak one, nor above 0. With a weak limit of -3.0,
    // -5.0 is accepted and -1.0 refused.
    DDV_MaxFloat(pDX, m_stabStrong, std::min(0.0f, m_stabWeak));
    DDX_FloatFixed(pDX, IDC_SP_GC_CLAMP, m_gcClamp, 1);
    DDV_MaxFloat(pDX, m_gcClamp, 0);
    DDX_FloatFixed(pDX, IDC_SP_LOOP, m_loop, 1);
    DDV_MaxFloat(pDX, m_loop, 0);
    // Stability counts down from 0; every other graph up from it.
    const BOOL maximum = MainIsStability();
    DDX_FloatFixed(pDX, IDC_SP_MAIN_LOWER, m_mainLower, 1);
    DDV_FloatLimit(pDX, m_mainLower, 0, !maximum);
    DDX_FloatFixed(pDX, IDC_SP_MAIN_UPPER, m_mainUpper, 1);
    // The upper limit must lie further from 0 than the lower one or equal it. For stability a
    // lower limit of -2.0 allows at most -2.0 here; for the other graphs a lower limit of 55.0
    // demands at least 55.0.
    DDV_FloatLimit(pDX, m_mainUpper, maximum ? std::min(0.0f, m_mainLower) : std::max(0.0f, m_mainLower), !maximum);
}

// Takes the range from the record, not from the page's fields, so it must be called again after
// mainMinimum or mainMaximum changes.
void CSearchParamsPage2::ShowRangeLabel() {
    if (!m_pRecord)
        return;
    CString range;
    range.Format(LookupString(IDS_MAIN_RANGE), static_cast<double>(m_pRecord->mainMinimum),
                 static_cast<double>(m_pRecord->mainMaximum));
    SetDlgItemText(IDC_SP_MAIN_RANGE, range.c_str());
}

BOOL CSearchParamsPage2::OnInitDialog() {
    // Must precede the base class, which moves the fields into the controls.
    FromRecord();
    const BOOL result = CLockPage::OnInitDialog();
    for (const UINT id : kPage2Markers)
        ShowPicture(this, id, IDB_MARKER);
    for (const UINT id : kPage2Deltas)
        ShowPicture(this, id, IDB_DELTA);
    if (m_pRecord) {
        // Markers show which parameters the chosen search uses: bits of the search list select
        // them, with the type as a second condition for the dimer rows. Type 3 with list 0x0002
        // hides markers 1 to 3 and shows marker 4.
        const WORD list = m_pRecord->conditions.m_searchList;
        const BYTE type = m_pRecord->conditions.m_searchType;
        // Pairs use the dimer rows in their own search too.
        const bool dimers = (list & 0x0001) || type <= 2;
        for (int row = 1; row <= 3; ++row)
            ShowMarker(kPage2Markers[row], dimers);
        ShowMarker(kPage2Markers[4], (list & 0x0002) != 0);
        ShowMarker(kPage2Markers[5], (list & 0x0004) != 0);
        ShowMarker(kPage2Markers[6], (list & 0x0100) != 0);
        ShowMarker(kPage2Markers[7], (list & 0x0080) != 0);
        const bool stability = MainIsStability();
        SetDlgItemText(IDC_SP_MAIN_NAME, stability ? "G" : "Tm");
        SetDlgItemText(IDC_SP_MAIN_UNIT, stability ? "kcal/mol"
                                                   : "\xC2\xB0"
                                                     "C");
        ShowMarker(IDC_SP_MAIN_DELTA, stability);
        ShowRangeLabel();
    }
    // Kept as the state at opening; OnOK compares against it to find the limits that have changed.
    std::copy(Floats(), Floats() + 7, m_opened);
    ShowLocks();
    return result;
}

// Leaves m_opened alone, so main limits that a preset or Defaults has replaced on an open page
// count as changed in OnOK.
void CSearchParamsPage2::Refresh() {
    FromRecord();
    if (!IsCreated())
        return;
    UpdateData(FALSE);
    ShowRangeLabel();
    ShowLocks();
}

// The record may have changed while another page was in front, so fields, controls and locks are
// all brought up to date.
BOOL CSearchParamsPage2::OnSetActive() {
    FromRecord();
    const BOOL result = CLockPage::OnSetActive();
    UpdateData(FALSE);
    ShowLocks();
    return result;
}

// A failed check shows a message and moves the focus, which sends focus notifications to this
// page. m_validating makes those handlers return at once instead of checking again inside the
// check.
BOOL CSearchParamsPage2::OnKillActive() {
    m_validating = true;
    const BOOL valid = CLockPage::OnKillActive();
    m_validating = false;
    if (!valid)
        return FALSE;
    ToRecord(false);
    return TRUE;
}

// The engine is handed the record, so the fields have to be written there first.
void CSearchParamsPage2::OnOK() {
    if (!m_pRecord)
        return;
    ToRecord(true);
    // The main table's relative limits follow limits typed since the page opened.
    const bool mainChanged = m_mainLower != m_opened[5] || m_mainUpper != m_opened[6];
    CSearchExpert* engine = Engine();
    if (mainChanged && engine && m_pDocument)
        engine->SetScoreTableLimits(m_pDocument->GetPool()->GetMainTable(), m_pRecord->conditions, false);
}

// Applies a new length as soon as its edit is left, since the main table, the record's limits and
// the document's windows all depend on it. It reads that one edit with its own exchange, so
// unfinished input elsewhere on the page is not checked.
void CSearchParamsPage2::OnTarnuLengthLeft() {
    if (m_validating || !m_pRecord || FocusLeftForCancelOrDefaults() || GetSheet()->HasEnded())
        return;
    // Read into a local, so a refused entry leaves the field and the record unchanged.
    std::int16_t length = m_tarnuLength;
    m_validating = true;
    try {
        CDataExchange exchange(this, TRUE);
        DDX_Text(&exchange, IDC_SP_TARNU_LENGTH, length);
        DDV_MinMaxShort(&exchange, length, 2, 200);
    } catch (const CUserException&) {
        m_validating = false;
        return;
    }
    m_validating = false;
    SearchConditionRecord& r = m_pRecord->conditions;
    // Passing through the edit without a change must not recompute anything, as that would replace
    // the limits and counts the user has set.
    if (length == r.m_tarnuLength)
        return;
    r.m_tarnuLength = length;
    m_tarnuLength = length;
    // The same bounds as on page 1: 51 ends matching by Tm, 31 matching by efficiency. Page 1
    // updates its boxes when it next becomes active.
    if (length > 50)
        m_pRecord->adjustLenTm = 0;
    if (length > 30)
        m_pRecord->adjustLenPE = 0;
    CSearchExpert* engine = Engine();
    CSequenceDataPool* pool = m_pDocument ? m_pDocument->GetPool() : nullptr;
    // Without an engine or a pool the new length stays in the record, and the values depending on
    // it are left as they were.
    if (!engine || !pool)
        return;
    engine->SetScoreTableLimits(pool->GetMainTable(), r, true);
    // The document follows the new length at once, with every window.
    m_pDocument->SetTarnuLength(length, TRUE);
    // The values that follow from the length are fetched only after the table and the document
    // have been given it.
    r.m_from5 = engine->m_from5;
    r.m_maxOK = engine->m_maxOK;
    if (const CScoreTable* main = pool->GetMainTable()) {
        m_pRecord->mainMinimum = main->GetMinimum();
        m_pRecord->mainMaximum = main->GetMaximum();
        // The upper threshold comes before the lower one in this call, the reverse of the order
        // used for the fields below.
        main->GetAllThresholds(r.m_mainThresholds[THR_UPPER], r.m_mainThresholds[THR_LOWER],
                               r.m_mainThresholds[THR_RELATIVE_UPPER], r.m_mainThresholds[THR_RELATIVE_LOWER]);
    }
    m_maxOK = r.m_maxOK;
    m_checked = static_cast<std::int16_t>(length - static_cast<std::int16_t>(r.m_from5));
    m_mainLower = r.m_mainThresholds[THR_LOWER];
    m_mainUpper = r.m_mainThresholds[THR_UPPER];
    // The new limits were computed, not typed, so they become the values OnOK compares with and do
    // not count as changes.
    m_opened[5] = m_mainLower;
    m_opened[6] = m_mainUpper;
    // Only the controls that depend on the length are rewritten. A full update from the fields
    // would wipe out text typed in another edit but not yet read.
    CString text;
    for (const auto& [id, value] : {std::pair{IDC_SP_MAX_OK, static_cast<long>(m_maxOK)},
                                    std::pair{IDC_SP_CHECKED, static_cast<long>(m_checked)}}) {
        text.Format("%ld", value);
        SetDlgItemText(static_cast<int>(id), text.c_str());
    }
    CDataExchange show(this, FALSE);
    DDX_FloatFixed(&show, IDC_SP_MAIN_LOWER, m_mainLower, 1);
    DDX_FloatFixed(&show, IDC_SP_MAIN_UPPER, m_mainUpper, 1);
    ShowRangeLabel();
}

// Checks a float when its edit is left, with the same limits as DoDataExchange; a rule changed in
// one place must be changed in the other.
void CSearchParamsPage2::OnFloatLeft(UINT nID) {
    if (m_validating || FocusLeftForCancelOrDefaults() || GetSheet()->HasEnded())
        return;
    // The id must be one of kFloatIds, which OnControlNotify has tested; another id would give
    // index 7, past the last field.
    const int index = static_cast<int>(std::find(std::begin(kFloatIds), std::end(kFloatIds), nID) - kFloatIds);
    // A reference into the page's fields: the exchange stores the entry there before the limit is
    // tested, which is why the old value is kept for the failure path.
    float& value = Floats()[index];
    const float before = value;
    m_validating = true;
    const bool stability = MainIsStability();
    try {
        CDataExchange exchange(this, TRUE);
        DDX_FloatFixed(&exchange, static_cast<int>(nID), value, 1);
        if (nID == IDC_SP_STAB_STRONG)
            DDV_MaxFloat(&exchange, value, std::min(0.0f, m_stabWeak));
        else if (nID == IDC_SP_MAIN_LOWER)
            DDV_FloatLimit(&exchange, value, 0, !stability);
        else if (nID == IDC_SP_MAIN_UPPER)
            DDV_FloatLimit(&exchange, value, stability ? std::min(0.0f, m_mainLower) : std::max(0.0f, m_mainLower),
                           !stability);
        else
            DDV_MaxFloat(&exchange, value, 0);
    } catch (const CUserException&) {
        value = before;
        m_validating = false;
        return;
    }
    m_validating = false;
    // Writes the accepted number back, so the edit shows it in the same format as a loaded value.
    CDataExchange show(this, FALSE);
    DDX_FloatFixed(&show, static_cast<int>(nID), value, 1);
}

// The two counts have no handler for losing the focus; they are checked when the page is left.
BOOL CSearchParamsPage2::OnControlNotify(UINT nID, UINT nCode, CWnd* pCtrl) {
    if (nCode == EN_KILLFOCUS) {
        if (nID == IDC_SP_TARNU_LENGTH) {
            OnTarnuLengthLeft();
            return TRUE;
        }
        if (std::find(std::begin(kFloatIds), std::end(kFloatIds), nID) != std::end(kFloatIds)) {
            OnFloatLeft(nID);
            return TRUE;
        }
    }
    return CLockPage::OnControlNotify(nID, nCode, pCtrl);
}

// ---------------------------------------------------------------------------------
// Page 3: More Parameters

IMPLEMENT_DYNAMIC(CSearchParamsPage3, CLockPage)

CSearchParamsPage3::CSearchParamsPage3()
    : CLockPage(IDD_SEARCH_PARAMS_MORE, kPage3Locks, static_cast<int>(std::size(kPage3Locks))) {}

// The record holds most of these values unsigned, while the edits work with signed ones, hence the
// casts here and back in ToRecord.
void CSearchParamsPage3::FromRecord() {
    if (!m_pRecord)
        return;
    const SearchConditionRecord& r = m_pRecord->conditions;
    m_fpEff = static_cast<std::int16_t>(r.m_fpEff);
    m_consensusEff = static_cast<std::int16_t>(r.m_consensusEff);
    m_homology = static_cast<std::int16_t>(r.m_homology);
    m_consensusHomology = static_cast<std::int16_t>(r.m_consensusHomology);
    m_maxDegeneracy = static_cast<LONG>(r.m_maxDegeneracy);
    m_frqThreshold = static_cast<LONG>(r.m_frqThreshold);
    m_repeats = r.m_seqRepeats;
    m_path = m_pRecord->frequencyFile;
}

// Leaves out the frequency file, which the callers store themselves because OnOK also has to find
// out whether it changed.
void CSearchParamsPage3::ToRecord() {
    if (!m_pRecord)
        return;
    SearchConditionRecord& r = m_pRecord->conditions;
    r.m_fpEff = static_cast<WORD>(m_fpEff);
    r.m_consensusEff = static_cast<WORD>(m_consensusEff);
    r.m_homology = static_cast<WORD>(m_homology);
    r.m_consensusHomology = static_cast<WORD>(m_consensusHomology);
    r.m_maxDegeneracy = static_cast<DWORD>(m_maxDegeneracy);
    r.m_frqThreshold = static_cast<DWORD>(m_frqThreshold);
    r.m_seqRepeats = m_repeats;
}

void CSearchParamsPage3::DoDataExchange(CDataExchange* pDX) {
    CLockPage::DoDataExchange(pDX);
    // Keeps each exchange next to its own check, so an error goes to the right edit. Efficiencies
    // run from 0 to 1000, homologies from 0 to 100.
    for (const auto& [id, field, maximum] :
         {std::tuple{IDC_SP_FP_EFF, &m_fpEff, 1000}, std::tuple{IDC_SP_CONSENSUS_EFF, &m_consensusEff, 1000},
          std::tuple{IDC_SP_HOMOLOGY, &m_homology, 100},
          std::tuple{IDC_SP_CONSENSUS_HOMOLOGY, &m_consensusHomology, 100}}) {
        DDX_Text(pDX, static_cast<int>(id), *field);
        DDV_MinMaxShort(pDX, *field, 0, static_cast<short>(maximum));
    }
    DDX_Text(pDX, IDC_SP_REPEATS, m_repeats);
    DDV_MinLong(pDX, m_repeats, 2);
    DDX_Text(pDX, IDC_SP_MAX_DEGENERACY, m_maxDegeneracy);
    DDV_MinMaxLong(pDX, m_maxDegeneracy, 1, 100000);
    DDX_Text(pDX, IDC_SP_FRQ_THRESHOLD, m_frqThreshold);
    DDV_MinLong(pDX, m_frqThreshold, 0);
}

// An empty path or a missing file shows the unknown icon and name. A file that exists but whose
// icon cannot be set gets the unknown icon and still keeps its own title.
void CSearchParamsPage3::ShowFile() {
    auto* icon = dynamic_cast<CStatic*>(GetDlgItem(IDC_SP_FRQ_ICON));
    const bool exists = !m_path.IsEmpty() && FileExists(m_path.c_str());
    if (icon && !(exists && icon->SetFileIcon(m_path.c_str())))
        icon->SetIconResource(IDI_UNKNOWN_FILE);
    CString title;
    FileTitle(m_path.c_str(), title, false);
    SetDlgItemText(IDC_SP_FRQ_NAME, exists ? DoubleAmpersands(title).c_str() : LookupString(IDS_UNKNOWN_FILE));
}

BOOL CSearchParamsPage3::OnInitDialog() {
    FromRecord();
    // OnOK needs the path from the opening, because the record's copy is overwritten when the page
    // is left.
    m_openedPath = m_path;
    const BOOL result = CLockPage::OnInitDialog();
    for (const UINT id : kPage3Markers)
        ShowPicture(this, id, IDB_MARKER);
    if (m_pRecord) {
        const WORD list = m_pRecord->conditions.m_searchList;
        const bool probes = m_pRecord->conditions.m_searchType == 4;
        // Either of two bits turns on the false priming marker, and the type picks which one: list
        // 0x0020 shows marker 2 for probes (type 4) and marker 0 for the other types.
        const bool falsePriming = (list & 0x0020) || (list & 0x0040);
        ShowMarker(kPage3Markers[0], falsePriming && !probes);
        ShowMarker(kPage3Markers[1], (list & 0x0008) != 0);
        ShowMarker(kPage3Markers[2], falsePriming && probes);
        ShowMarker(kPage3Markers[3], (list & 0x0010) != 0);
        ShowMarker(kPage3Markers[4], (list & 0x0200) != 0);
        ShowMarker(kPage3Markers[6], (list & 0x0400) != 0);
        ShowMarker(kPage3Markers[7], (list & 0x0400) != 0);
    }
    ShowFile();
    ShowLocks();
    return result;
}

void CSearchParamsPage3::Refresh() {
    FromRecord();
    if (!IsCreated())
        return;
    UpdateData(FALSE);
    ShowLocks();
}

BOOL CSearchParamsPage3::OnSetActive() {
    FromRecord();
    const BOOL result = CLockPage::OnSetActive();
    UpdateData(FALSE);
    ShowFile();
    ShowLocks();
    return result;
}

// Stores the path but not the change flag, which is set in OnOK, so leaving the page alone does
// not report a new file.
BOOL CSearchParamsPage3::OnKillActive() {
    if (!CLockPage::OnKillActive())
        return FALSE;
    ToRecord();
    if (m_pRecord)
        m_pRecord->frequencyFile = m_path;
    return TRUE;
}

void CSearchParamsPage3::OnOK() {
    ToRecord();
    // Against the file the page opened on: leaving the page has put the path into the
    // record already, and a file chosen then must still count as changed.
    if (m_pRecord && m_path != m_openedPath) {
        m_pRecord->frequencyFile = m_path;
        m_pRecord->frequencyFileChanged = 1;
    }
}

// Works on a copy, so a cancelled choice leaves the current path in place. The record receives a
// new path when the page is left or on OK.
void CSearchParamsPage3::OnChange() {
    CString path = m_path;
    if (!ChooseFrequencyFile(path))
        return;
    m_path = path;
    ShowFile();
}

BOOL CSearchParamsPage3::OnCommand(UINT nID) {
    if (nID == IDC_SP_FRQ_CHANGE) {
        OnChange();
        return TRUE;
    }
    return CLockPage::OnCommand(nID);
}

// ---------------------------------------------------------------------------------
// The sheet

IMPLEMENT_DYNAMIC(CSearchParametersDlg, CPropertySheet)

CSearchParametersDlg::CSearchParametersDlg(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage) {
    // The order of these calls gives the pages their index, which is what iSelectPage refers to.
    // The pages are members of the sheet and get their record later, in OnInitDialog, since it is
    // set after construction.
    AddPage(&m_page1);
    AddPage(&m_page2);
    AddPage(&m_page3);
}

// The pointers go to the pages first, because the base class builds the first page and that page
// reads the record while it is being set up.
BOOL CSearchParametersDlg::OnInitDialog() {
    m_page1.m_pRecord = m_pRecord;
    m_page2.m_pRecord = m_pRecord;
    m_page3.m_pRecord = m_pRecord;
    m_page1.m_pDocument = m_pDocument;
    m_page2.m_pDocument = m_pDocument;
    m_page3.m_pDocument = m_pDocument;
    // The extra controls are made before the first page, which sets Defaults.
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    // A temporary place and size; the buttons are moved once the standard ones can be measured.
    CRect button(0, 0, 90, 24);
    m_ranges.Create(LookupString(IDS_SEARCH_RANGES_BUTTON), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, button,
                    this, IDC_SP_RANGES);
    m_defaults.Create(LookupString(IDS_DEFAULTS_BUTTON), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, button,
                      this, IDC_SP_DEFAULTS);
    CString method;
    // Larger types are cut to 4, as 433 + 5 would already be the text of the main range. Type 2
    // gives string 435, and a missing record counts as type 0.
    const BYTE type = m_pRecord ? std::min<BYTE>(m_pRecord->conditions.m_searchType, 4) : 0;
    method.Format(LookupString(IDS_SEARCH_METHOD), LookupString(IDS_FIRST_TYPE_NAME + type));
    m_method.Create(method.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(0, 0, 300, 16), this, IDC_SP_METHOD);
    const BOOL result = CPropertySheet::OnInitDialog();
    CWnd* apply = GetDlgItem(ID_APPLY_NOW);
    CWnd* help = GetDlgItem(IDHELP);
    // The row is rearranged only if all four standard buttons exist. Their places are measured
    // before the first move and converted to the sheet's coordinates, which MoveWindow expects for
    // child windows.
    if (ok && cancel && apply && help) {
        CRect okRect, cancelRect, applyRect, helpRect;
        for (const auto& [wnd, rect] : {std::pair{ok, &okRect}, std::pair{cancel, &cancelRect},
                                        std::pair{apply, &applyRect}, std::pair{help, &helpRect}}) {
            wnd->GetWindowRect(rect);
            ScreenToClient(rect);
        }
        // Apply and Help are hidden and disabled, and their places go to OK and Cancel.
        apply->ShowWindow(SW_HIDE);
        help->ShowWindow(SW_HIDE);
        apply->EnableWindow(FALSE);
        help->EnableWindow(FALSE);
        // Search Ranges and Defaults at the left of the row, OK and Cancel at its right.
        ok->MoveWindow(&applyRect);
        cancel->MoveWindow(&helpRect);
        // For an OK button 75 wide this is 95: Search Ranges runs from 190 to 101 left of the old
        // OK position and Defaults from 95 to 6, so both are 89 wide with a gap of 6.
        const int width = okRect.Width() + 20;
        m_ranges.MoveWindow(CRect(okRect.left - 2 * width, okRect.top, okRect.left - width - 6, okRect.bottom));
        m_defaults.MoveWindow(CRect(okRect.left - width, okRect.top, okRect.left - 6, okRect.bottom));
        m_method.MoveWindow(CRect(6, okRect.top - 22, okRect.right, okRect.top - 4));
    }
    // The Search Ranges dialog can open this sheet in turn.
    if (m_pDocument && m_pDocument->m_rangesDialogOpen)
        m_ranges.EnableWindow(FALSE);
    return result;
}

// Does nothing while the button has not been created.
void CSearchParametersDlg::EnableDefaults(BOOL enable) {
    if (m_defaults.GetWidget())
        m_defaults.EnableWindow(enable);
}

void CSearchParametersDlg::RefreshLaterPages() {
    m_page2.Refresh();
    m_page3.Refresh();
}

// Restores the preset values in the record and then reloads the three pages, in that order, so
// that they show the result. The pair limit is set separately from the engine's call.
void CSearchParametersDlg::OnDefaults() {
    if (!m_pRecord || !m_pDocument)
        return;
    if (auto* engine = dynamic_cast<CSearchExpert*>(m_pDocument->GetSearchExpert()))
        engine->ApplyStringency(m_pRecord->conditions);
    m_pRecord->conditions.m_maxPair = kDefaultPairLimit;
    m_page1.Refresh();
    RefreshLaterPages();
}

// Search Ranges is opened through the document, which also tells OnInitDialog whether that dialog
// is already open.
BOOL CSearchParametersDlg::OnCommand(UINT nID) {
    switch (nID) {
        case IDC_SP_RANGES:
            if (m_pDocument)
                m_pDocument->OnSearchRanges();
            return TRUE;
        case IDC_SP_DEFAULTS: OnDefaults(); return TRUE;
        default: return CPropertySheet::OnCommand(nID);
    }
}
