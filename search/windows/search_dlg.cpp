/*
 * Runs the dialog that picks the type of search, its strands and its options, keeping the screen,
 * the dialog's fields and the record behind m_pRecord in step. Opening copies the record to the
 * fields and then to the screen; a change of type or complex substrate, or a press of defaults,
 * alters the record first and redraws the boxes from it. Other ticks wait for WriteBack, which OK
 * and the parameters button call. The consensus and other-files boxes also need a file list with
 * entries. Handlers call UpdateData(TRUE) before they use the fields, and some change the record
 * before OK is pressed.
 */
#include "search/windows/search_dlg.h"

#include <memory>

#include "app/documents/search_expert.h"
#include "app/documents/sequence_doc.h"
#include "chemistry/files/file_list.h"
#include "platform/core/message_box.h"
#include "platform/core/string_table.h"
#include "platform/ui/data_exchange.h"
#include "search/engine/search_expert.h"
#include "search/windows/select_files_dlg.h"

namespace {

constexpr WORD kConsensusPrimers = 0x0008;
constexpr WORD kConsensusProbes = 0x0010;
constexpr WORD kOtherFiles = 0x0040;
constexpr WORD kEndStability = 0x0002;
constexpr WORD kFrequent = 0x0400;
// Holds the bits of eight of the nine boxes below, leaving out other files (0x0040); both
// consensus bits are absent too, so turning these defaults on never asks for a file list.
constexpr WORD kTypeDefaults = 0x07A7;

constexpr BYTE kProbes = 4;

// The nine boxes besides consensus, in field order, with their bits.
constexpr UINT kCheckIds[9] = {IDC_SD_DUPLEX_FREE,   IDC_SD_END_STABILITY, IDC_SD_GC_CLAMP,
                               IDC_SD_FALSE_PRIMING, IDC_SD_OTHER_FILES,   IDC_SD_WITHIN_LIMITS,
                               IDC_SD_HAIRPIN_FREE,  IDC_SD_REPEATS,       IDC_SD_FREQUENT};
// Paired by index with kCheckIds and m_checks, so the three must be reordered together. The gap at
// 0x0008 and 0x0010 is the two consensus bits, which share one box and are handled apart.
constexpr WORD kCheckBits[9] = {0x0001, 0x0002, 0x0004, 0x0020, 0x0040, 0x0080, 0x0100, 0x0200, 0x0400};
// Index of the other-files box in both tables; it has to follow if an entry moves.
constexpr int kOtherFilesCheck = 4;

constexpr UINT IDS_CONSENSUS_PRIMERS = 483;
constexpr UINT IDS_CONSENSUS_PROBES = 484;
constexpr UINT IDS_FALSE_PRIMING = 485;
constexpr UINT IDS_HOMOLOGOUS_PROBES = 486;

// One consensus box stands for two bits, and the search type decides which: type 4 gives 0x0010,
// the others 0x0008.
WORD ConsensusBit(BYTE type) {
    return type == kProbes ? kConsensusProbes : kConsensusPrimers;
}

}  // namespace

IMPLEMENT_DYNAMIC(CSearchDlg, CDialog)

CSearchDlg::CSearchDlg(CWnd* pParent) : CDialog(IDD_SEARCH, pParent) {}

CSearchDlg::~CSearchDlg() = default;

// The two masks differ in bit 0x0008 alone, which is set for probes.
WORD CSearchDlg::DefaultLockMask(BYTE type) {
    return type == kProbes ? 0x5FFE : 0x5FF6;
}

// A null list counts as empty, so callers can pass a list that was never given.
bool CSearchDlg::HasEntries(const CFileList* list) {
    return list && list->GetCount() > 0;
}

CWnd* CSearchDlg::GetControlObject(const DialogControl& control) {
    if (control.id == IDC_SD_CONSENSUS_FILES)
        return &m_consensusFilesButton;
    if (control.id == IDC_SD_OTHER_FILES_BUTTON)
        return &m_otherFilesButton;
    return CDialog::GetControlObject(control);
}

void CSearchDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_SD_PAIRS, m_type);
    DDX_Radio(pDX, IDC_SD_MARK, m_markRadio);
    DDX_Check(pDX, IDC_SD_PLUS, m_plus);
    DDX_Check(pDX, IDC_SD_MINUS, m_minus);
    DDX_Check(pDX, IDC_SD_CONSENSUS, m_consensus);
    DDX_Check(pDX, IDC_SD_COMPLEX, m_complex);
    for (int i = 0; i < 9; ++i)
        DDX_Check(pDX, static_cast<int>(kCheckIds[i]), m_checks[i]);
}

BOOL CSearchDlg::OnInitDialog() {
    // The fields are filled before the base call so that its data exchange finds the record's
    // values; without a record they keep what they had.
    if (m_pRecord) {
        const SearchConditionRecord& record = m_pRecord->conditions;
        m_type = record.m_searchType;
        m_markRadio = m_pRecord->mark ? 0 : 1;
        m_plus = m_pRecord->plusStrand ? 1 : 0;
        m_minus = m_pRecord->minusStrand ? 1 : 0;
        m_complex = m_pRecord->complexSubstrate ? 1 : 0;
        m_consensus = (record.m_searchList & (kConsensusPrimers | kConsensusProbes)) ? 1 : 0;
        for (int i = 0; i < 9; ++i)
            m_checks[i] = (record.m_searchList & kCheckBits[i]) ? 1 : 0;
    }
    const BOOL result = CDialog::OnInitDialog();
    m_consensusFilesButton.AutoLoad();
    m_otherFilesButton.AutoLoad();
    // The current lists begin as the caller's own. SelectFiles compares the two pointers later to
    // tell a borrowed list from one made here.
    m_pCurrentConsensus = m_pConsensusFiles;
    m_pCurrentOther = m_pOtherFiles;
    // Clears the tick on the dialog, not the bit in the record, which stays until WriteBack.
    if (!HasEntries(m_pCurrentConsensus))
        m_consensus = 0;
    if (!HasEntries(m_pCurrentOther))
        m_checks[kOtherFilesCheck] = 0;
    // Must come before RefreshFromRecord, which reads the mark radios and the complex box back
    // from the screen and would otherwise pick up old states.
    UpdateData(FALSE);
    if (m_type == 3 || m_type == kProbes)
        EnableDlgItem(IDC_SD_COMPLEX, FALSE);
    RefreshFromRecord();
    return result;
}

// Rebuilds the boxes, button states and two captions from the record, so ticks not yet written
// back are replaced by the record's bits.
void CSearchDlg::RefreshFromRecord() {
    if (!m_pRecord)
        return;
    const WORD mask = m_pRecord->conditions.m_searchList;
    const BYTE type = m_pRecord->conditions.m_searchType;
    m_plus = m_pRecord->plusStrand ? 1 : 0;
    m_minus = m_pRecord->minusStrand ? 1 : 0;
    for (int i = 0; i < 9; ++i)
        m_checks[i] = (mask & kCheckBits[i]) ? 1 : 0;
    // Either consensus bit ticks the box, provided the list has entries; a set bit with an empty
    // list shows unticked and leaves the file button disabled.
    m_consensus = (mask & (kConsensusPrimers | kConsensusProbes)) && HasEntries(m_pCurrentConsensus) ? 1 : 0;
    m_checks[kOtherFilesCheck] = (mask & kOtherFiles) && HasEntries(m_pCurrentOther) ? 1 : 0;
    EnableDlgItem(IDC_SD_CONSENSUS_FILES, m_consensus != 0);
    EnableDlgItem(IDC_SD_OTHER_FILES_BUTTON, m_checks[kOtherFilesCheck] != 0);
    // Types 1 and 2 fix the strand themselves, so the user can't change it.
    const BOOL strands = type != 1 && type != 2;
    EnableDlgItem(IDC_SD_PLUS, strands);
    EnableDlgItem(IDC_SD_MINUS, strands);
    const bool probes = type == kProbes;
    SetDlgItemText(IDC_SD_CONSENSUS, LookupString(probes ? IDS_CONSENSUS_PROBES : IDS_CONSENSUS_PRIMERS));
    SetDlgItemText(IDC_SD_FALSE_PRIMING, LookupString(probes ? IDS_HOMOLOGOUS_PROBES : IDS_FALSE_PRIMING));
    // The mark radios and the complex-substrate box keep what is on screen.
    CDataExchange read(this, TRUE);
    DDX_Radio(&read, IDC_SD_MARK, m_markRadio);
    DDX_Check(&read, IDC_SD_COMPLEX, m_complex);
    UpdateData(FALSE);
}

void CSearchDlg::EnableDlgItem(UINT id, BOOL enable) {
    if (CWnd* control = GetDlgItem(static_cast<int>(id)))
        control->EnableWindow(enable);
}

// Works on the record's type, so the caller stores a new type first. The defaults are added with
// OR, so consensus and other-files bits already set survive unless the type's case removes them.
void CSearchDlg::ApplyDefaultsForType() {
    if (!m_pRecord)
        return;
    WORD& mask = m_pRecord->conditions.m_searchList;
    m_pRecord->plusStrand = m_pRecord->minusStrand = 1;
    mask |= kTypeDefaults;
    switch (m_pRecord->conditions.m_searchType) {
        case 0: mask &= static_cast<WORD>(~kConsensusProbes); break;
        case 1:
            mask &= static_cast<WORD>(~kConsensusProbes);
            m_pRecord->plusStrand = 0;
            break;
        case 2:
            mask &= static_cast<WORD>(~kConsensusProbes);
            m_pRecord->minusStrand = 0;
            break;
        case 3: mask &= static_cast<WORD>(~(kConsensusPrimers | kFrequent)); break;
        // For probes, 0x07A7 loses 0x0001, 0x0002 and 0x0400 and becomes 0x03A4; a probe consensus
        // bit is kept.
        default: mask &= static_cast<WORD>(~(0x0001 | kEndStability | kConsensusPrimers | kOtherFiles | kFrequent));
    }
    // Without a complex substrate, type 0 goes from 0x07A7 to 0x03A5.
    if (!m_pRecord->complexSubstrate)
        mask &= static_cast<WORD>(~(kEndStability | kFrequent));
    RefreshFromRecord();
}

void CSearchDlg::EnableTypeControls() {
    const BOOL strands = m_type != 1 && m_type != 2;
    EnableDlgItem(IDC_SD_PLUS, strands);
    EnableDlgItem(IDC_SD_MINUS, strands);
    EnableDlgItem(IDC_SD_COMPLEX, m_type <= 2);
}

void CSearchDlg::OnTypeClicked() {
    UpdateData(TRUE);
    // A click on the type already stored changes nothing in the record, so the user's choices
    // aren't reset.
    if (m_pRecord && m_type >= 0 && m_type != m_pRecord->conditions.m_searchType) {
        SearchConditionRecord& record = m_pRecord->conditions;
        record.m_searchType = static_cast<BYTE>(m_type);
        // The levels stand; their values follow the new type.
        if (auto* engine = m_pDocument ? dynamic_cast<CSearchExpert*>(m_pDocument->GetSearchExpert()) : nullptr)
            engine->ApplyStringency(record);
        record.m_searchLock = DefaultLockMask(record.m_searchType);
        ApplyDefaultsForType();
    }
    EnableTypeControls();
}

void CSearchDlg::OnComplexClicked() {
    UpdateData(TRUE);
    if (!m_pRecord)
        return;
    m_pRecord->complexSubstrate = m_complex ? 1 : 0;
    // Resets the whole set of defaults and the strands, not just the two bits that depend on the
    // substrate. Types 3 and 4 keep theirs.
    if (m_pRecord->conditions.m_searchType <= 2)
        ApplyDefaultsForType();
}

void CSearchDlg::OnDefaults() {
    UpdateData(TRUE);
    if (!m_pRecord)
        return;
    SearchConditionRecord& record = m_pRecord->conditions;
    // Cleared first because ApplyDefaultsForType would let these bits through.
    record.m_searchList &= static_cast<WORD>(~(kConsensusPrimers | kConsensusProbes | kOtherFiles));
    record.m_searchLock = DefaultLockMask(record.m_searchType);
    ApplyDefaultsForType();
}

void CSearchDlg::SelectFiles(bool consensus) {
    // A reference to the pointer field, so the assignment at the end replaces the dialog's current
    // list.
    CFileList*& current = consensus ? m_pCurrentConsensus : m_pCurrentOther;
    CFileList* given = consensus ? m_pConsensusFiles : m_pOtherFiles;
    CSelectFilesDlg dialog(this);
    dialog.m_pGiven = current;
    dialog.m_setsKeyId = consensus ? IDS_FILE_SETS_CONSENSUS : IDS_FILE_SETS_OTHER;
    if (dialog.DoModal() != IDOK)
        return;
    std::unique_ptr<CFileList> made = dialog.TakeResult();
    if (!made)
        return;
    // Frees a list chosen earlier in this dialog, but never the caller's. Choosing twice deletes
    // the first choice and keeps the second.
    if (current != given)
        delete current;
    current = made.release();
}

// Brings box and button into line with the list after a selection: a cancelled choice with no
// earlier entries unticks the box again.
void CSearchDlg::FollowList(bool consensus) {
    const UINT button = consensus ? IDC_SD_CONSENSUS_FILES : IDC_SD_OTHER_FILES_BUTTON;
    if (HasEntries(consensus ? m_pCurrentConsensus : m_pCurrentOther)) {
        EnableDlgItem(button, TRUE);
        return;
    }
    (consensus ? m_consensus : m_checks[kOtherFilesCheck]) = 0;
    EnableDlgItem(button, FALSE);
    UpdateData(FALSE);
}

void CSearchDlg::OnMultiFileClicked(bool consensus) {
    UpdateData(TRUE);
    const bool on = (consensus ? m_consensus : m_checks[kOtherFilesCheck]) != 0;
    if (!on) {
        EnableDlgItem(consensus ? IDC_SD_CONSENSUS_FILES : IDC_SD_OTHER_FILES_BUTTON, FALSE);
        return;
    }
    // Ticking the box asks for files just when there are none yet; an existing list is reused.
    if (!HasEntries(consensus ? m_pCurrentConsensus : m_pCurrentOther))
        SelectFiles(consensus);
    FollowList(consensus);
}

void CSearchDlg::OnFilesButton(bool consensus) {
    UpdateData(TRUE);
    SelectFiles(consensus);
    FollowList(consensus);
}

// The type is stored first because the consensus bit is chosen from it. With probes, a ticked box
// sets 0x0010 and leaves 0x0008 as it was.
void CSearchDlg::WriteBack() {
    if (!m_pRecord)
        return;
    SearchConditionRecord& record = m_pRecord->conditions;
    if (m_type >= 0)
        record.m_searchType = static_cast<BYTE>(m_type);
    m_pRecord->mark = m_markRadio == 0 ? 1 : 0;
    m_pRecord->plusStrand = m_plus ? 1 : 0;
    m_pRecord->minusStrand = m_minus ? 1 : 0;
    m_pRecord->complexSubstrate = m_complex ? 1 : 0;
    const WORD consensus = ConsensusBit(record.m_searchType);
    if (m_consensus)
        record.m_searchList |= consensus;
    else
        record.m_searchList &= static_cast<WORD>(~consensus);
    for (int i = 0; i < 9; ++i) {
        if (m_checks[i])
            record.m_searchList |= kCheckBits[i];
        else
            record.m_searchList &= static_cast<WORD>(~kCheckBits[i]);
    }
}

void CSearchDlg::OnParameters() {
    UpdateData(TRUE);
    // Written first so that the document receives the conditions as they now stand on screen.
    WriteBack();
    if (m_pDocument && m_pRecord)
        m_pDocument->OnSearchParameters(&m_pRecord->conditions);
}

void CSearchDlg::OnRanges() {
    if (m_pDocument)
        m_pDocument->OnSearchRanges();
}

void CSearchDlg::OnOK() {
    // A failed exchange leaves the dialog open and the record untouched.
    if (!UpdateData(TRUE))
        return;
    WriteBack();
    EndDialog(IDOK);
}

BOOL CSearchDlg::OnCommand(UINT nID) {
    switch (nID) {
        case IDC_SD_PAIRS:
        case IDC_SD_WITH_UPPER:
        case IDC_SD_WITH_LOWER:
        case IDC_SD_SEQUENCING:
        case IDC_SD_PROBES: OnTypeClicked(); return TRUE;
        case IDC_SD_COMPLEX: OnComplexClicked(); return TRUE;
        case IDC_SD_DEFAULTS: OnDefaults(); return TRUE;
        case IDC_SD_CONSENSUS: OnMultiFileClicked(true); return TRUE;
        case IDC_SD_OTHER_FILES: OnMultiFileClicked(false); return TRUE;
        case IDC_SD_CONSENSUS_FILES: OnFilesButton(true); return TRUE;
        case IDC_SD_OTHER_FILES_BUTTON: OnFilesButton(false); return TRUE;
        case IDC_SD_PARAMETERS: OnParameters(); return TRUE;
        case IDC_SD_RANGES: OnRanges(); return TRUE;
        default: return CDialog::OnCommand(nID);
    }
}
