/*
 * Shows the marked positions of one search table as a sortable list that follows the document's
 * current position. The viewer holds the rows, the table and strand choice, the sort keys and the
 * selected row. The bar view turns clicks into SetTable, SetStrandSide and SetSortKeys, and the
 * list view draws the rows and reports a clicked one through SelectRow. Prepare has to run before
 * Compute, which builds the rows, finds the current position among them and sorts. Document
 * notifications arrive in the viewer's OnNotify, and TellViews sends the outcome on, after which
 * the views read the viewer's state again.
 */
#include "search/windows/selected_tarnus_viewer.h"

#include <algorithm>

#include "app/documents/search_expert.h"
#include "app/documents/sequence_doc.h"
#include "app/drawing/colors.h"
#include "app/drawing/drawing_utilities.h"
#include "app/drawing/font_selector.h"
#include "app/reports/report_writer.h"
#include "app/shell/notify_codes.h"
#include "chemistry/sequence/position_numbering.h"
#include "chemistry/sequence/position_set.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/system.h"
#include "platform/ui/window_placement.h"
#include "search/windows/result_window_support.h"

IMPLEMENT_DYNAMIC(CSelectedTarnusViewer, CDocViewer)
IMPLEMENT_DYNCREATE(CSelectedTarnusBarView, CSortHeaderView)
IMPLEMENT_DYNCREATE(CSelectedTarnusListView, CGridScrollView)
IMPLEMENT_DYNCREATE(CSelectedTarnusView, CTarnuView)

using result_windows::DeltaTextWidth;
using result_windows::DrawDeltaText;
using result_windows::LoadText;
using result_windows::ViewerOfWindow;

namespace {

constexpr UINT kTitle = 400;
// In table order: the combo box is filled from this array, and its selection index is used
// directly as the table number.
constexpr UINT kTableNames[] = {4274, 4275, 4276};
constexpr UINT kUpperCaption = 4277;
constexpr UINT kLowerCaption = 4278;
constexpr UINT kBarId = 100;
constexpr UINT kListId = 101;
constexpr short kHeaderTop = 26;
// The sort buttons' row; the labels go under it.
constexpr int kButtonRow = 20;
// Height of the strip that holds the two strand buttons, which are placed at 3 to 19 within it.
constexpr int kButtonStrip = 20;
// The two label lines of each column; the third column's first line while the rows
// show degeneracy.
constexpr UINT kHeaderLabels[2][SelectedTarnuRows::kColumns] = {{9302, 9303, 9305, 9306, 9309},
                                                                {0, 9304, 0, 9307, 9310}};
constexpr UINT kDegeneracyLabel = 9308;

}  // namespace

CSelectedTarnusViewer::CSelectedTarnusViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc)
    : CDocViewer(type, flags, pDoc) {}

// Null when the viewer has no document or one that is not a CSequenceDoc, so callers test the
// result.
CSequenceDataPool* CSelectedTarnusViewer::Pool() const {
    auto* doc = dynamic_cast<CSequenceDoc*>(GetDocument());
    return doc ? doc->GetPool() : nullptr;
}

void CSelectedTarnusViewer::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_table << m_side;
        return;
    }
    // Both bytes go into locals and are checked first, so a bad archive throws before it can
    // change the viewer. The reading order must match the writing order above.
    BYTE table = 0;
    BYTE side = 0;
    ar >> table >> side;
    if (table >= CSearchExpertBase::kTableCount || side > 1)
        AfxThrowArchiveException(CArchiveException::badIndex);
    m_table = table;
    m_side = side;
}

void CSelectedTarnusViewer::InitFromDoc() {
    auto* doc = dynamic_cast<CSequenceDoc*>(GetDocument());
    const CSearchExpertBase* expert = doc ? doc->GetSearchExpert() : nullptr;
    // The first table with a marked position is shown; when all are empty, or there is no search
    // expert, table 0 stays chosen.
    m_table = 0;
    for (BYTE t = 0; expert && t < CSearchExpertBase::kTableCount; ++t)
        if (expert->GetTable(t).GetCount() > 0) {
            m_table = t;
            break;
        }
    // Without global parameters the sort keys keep the values they had.
    if (const CParameters* global = GetGlobalParameters())
        for (int c = 0; c < SelectedTarnuRows::kColumns; ++c)
            m_sortKeys[static_cast<std::size_t>(c)] =
                static_cast<signed char>(global->m_sortTarnus[static_cast<std::size_t>(c)]);
}

// Sets what Compute and the drawing rely on. The side follows from the table, lower for table 1
// and upper for the others, so a call replaces a strand chosen by hand.
void CSelectedTarnusViewer::Prepare() {
    m_side = m_table == 1 ? 0 : 1;
    const CSequenceDataPool* pool = Pool();
    m_firstNumber = pool ? pool->m_firstNumber : 1;
    m_sequenceLength = pool ? pool->GetSequenceLength() : 0;
}

void CSelectedTarnusViewer::Compute() {
    auto* doc = dynamic_cast<CSequenceDoc*>(GetDocument());
    CSearchExpertBase* expert = doc ? doc->GetSearchExpert() : nullptr;
    const CSequenceDataPool* pool = Pool();
    if (!expert || !pool) {
        // Without a search expert or a pool there is nothing to list, so rows left from an earlier
        // run are dropped.
        m_rows = SelectedTarnuRows();
        return;
    }
    m_rows.Build(*pool, expert->GetTable(m_table), m_side != 0);
    // The selection is looked up before sorting because Sort carries it along by its position.
    m_selectedRow = FindRow(pool->m_currentPosition);
    Sort();
}

// Row numbers change in a sort but positions do not, so the selection is remembered as a position.
// If row 3 with position 120 is selected and sorting moves it to the top, FindRow returns 0. With
// fewer than two rows it returns at once and the views are not told.
void CSelectedTarnusViewer::Sort() {
    if (m_rows.Rows().size() < 2)
        return;
    const LONG position = m_selectedRow >= 0 ? m_rows.Rows()[static_cast<std::size_t>(m_selectedRow)].m_position : -1;
    m_rows.Sort(m_sortKeys);
    m_selectedRow = position >= 0 ? FindRow(position) : -1;
    TellViews(NOTIFY_RESULTS_CHANGED, m_selectedRow);
}

void CSelectedTarnusViewer::UpdateTitle() {
    SetTitleId(kTitle);
}

void CSelectedTarnusViewer::WriteReportBody(CString& out) const {
    m_rows.WriteReport(out, m_firstNumber);
}

void CSelectedTarnusViewer::Report(CReportWriter& writer) {
    CString title;
    // Tables are counted from 0 inside but from 1 in the title, so table 0 is printed as R1.
    title.Format(m_side ? "%s [R%d - Upper Primers]" : "%s [R%d - Lower Primers]", LoadText(kTitle).c_str(),
                 m_table + 1);
    writer.WriteTitleBlock(title.c_str());
    CString body;
    WriteReportBody(body);
    // The body goes to the writer one character at a time, line breaks included.
    for (int i = 0; i < static_cast<int>(body.GetLength()); ++i)
        writer.WriteChar(body.c_str()[i]);
}

// Calls the relay's version by name, because the viewer's own OnNotify would treat the code as
// news from the document. The record lives on the stack, so receivers must read it during the call
// and not keep its address.
void CSelectedTarnusViewer::TellViews(UINT code, LONG second) {
    NotifyRecord record;
    record.m_first = this;
    record.m_second = second;
    CNotifyRelay::OnNotify(code, &record);
}

void CSelectedTarnusViewer::SetTable(BYTE table) {
    // Choosing the table already shown does nothing, so it neither resets the strand nor rebuilds
    // the rows.
    if (table == m_table || table >= CSearchExpertBase::kTableCount)
        return;
    m_table = table;
    // Prepare comes first because Build, called from Compute, needs the side that belongs to the
    // new table.
    Prepare();
    Compute();
    TellViews(NOTIFY_CURRENT_TABLE, table);
}

void CSelectedTarnusViewer::SetStrandSide(BYTE side) {
    if (side == m_side)
        return;
    m_side = side;
    if (const CSequenceDataPool* pool = Pool())
        m_rows.SetSide(*pool, side != 0);
    // The third value may be a sort key and has just changed, so the old order may no longer hold.
    Sort();
    // Sort tells the views nothing when there are fewer than two rows; this call makes sure that a
    // single row is redrawn with its new value.
    TellViews(NOTIFY_RESULTS_CHANGED, m_selectedRow);
}

void CSelectedTarnusViewer::SetSortKeys(const SelectedTarnuRows::SortKeys& keys) {
    m_sortKeys = keys;
    if (CParameters* global = GetGlobalParameters()) {
        // The settings hold bytes, so the key -1 is stored as 255. InitFromDoc turns it back into
        // -1 through signed char.
        for (int c = 0; c < SelectedTarnuRows::kColumns; ++c)
            global->m_sortTarnus[static_cast<std::size_t>(c)] = static_cast<BYTE>(keys[static_cast<std::size_t>(c)]);
        MarkGroupModified(SG_SELECTED_TARNUS);
    }
    Sort();
}

void CSelectedTarnusViewer::SelectRow(LONG row) {
    if (row < 0 || row >= static_cast<LONG>(m_rows.Rows().size()))
        return;
    m_selectedRow = row;
    // The viewer passes itself along as the sender, and OnNotify ignores a position change whose
    // record names this viewer.
    if (auto* doc = dynamic_cast<CSequenceDoc*>(GetDocument()))
        doc->SetCurrentPosition(m_rows.Rows()[static_cast<std::size_t>(row)].m_position, this);
}

void CSelectedTarnusViewer::OnNotify(UINT code, void* record) {
    const auto* note = static_cast<const NotifyRecord*>(record);
    switch (code) {
        case NOTIFY_POSITION_CHANGED: {
            if (note && note->m_first == this)
                return;
            const CSequenceDataPool* pool = Pool();
            // The new position need not be in the list; FindRow then gives -1 and no row is
            // selected.
            m_selectedRow = pool ? FindRow(pool->m_currentPosition) : -1;
            TellViews(code, m_selectedRow);
            return;
        }
        // The object is gone after this, so nothing may touch a member on the way out.
        case NOTIFY_SEQUENCE_REPLACED: delete this; return;
        case NOTIFY_DNA_RNA:
        case NOTIFY_SCORE_TABLES:
            if (CSequenceDataPool* pool = Pool()) {
                m_firstNumber = pool->m_firstNumber;
                // Figures are refreshed without a new sort, so rows keep their places and
                // m_selectedRow still points to the same position.
                m_rows.Recompute(*pool);
            }
            TellViews(NOTIFY_RESULTS_CHANGED, m_selectedRow);
            return;
        case NOTIFY_NUMBERING_CHANGED:
            if (const CSequenceDataPool* pool = Pool())
                m_firstNumber = pool->m_firstNumber;
            TellViews(NOTIFY_RESULTS_CHANGED, m_selectedRow);
            return;
        // A new length changes which positions fit, so the rows are built again instead of
        // recomputed. Prepare also puts the side back to the one that goes with the table.
        case NOTIFY_TARNU_LENGTH:
            Prepare();
            Compute();
            TellViews(NOTIFY_TABLE_CHANGED, m_table);
            TellViews(NOTIFY_RESULTS_CHANGED, m_selectedRow);
            return;
        // This viewer keeps its own choice of table, so a change of the current table elsewhere
        // does not affect it.
        case NOTIFY_CURRENT_TABLE: return;
        case NOTIFY_TABLE_CHANGED:
            // A change in another table leaves these rows valid. For this one the original record
            // is passed on after the rows are rebuilt, so the views find the new ones.
            if (note && note->m_second == m_table) {
                Prepare();
                Compute();
                CNotifyRelay::OnNotify(code, record);
            }
            return;
        default: CDocViewer::OnNotify(code, record); return;
    }
}

CSelectedTarnusViewer* CSelectedTarnusBarView::Viewer() const {
    return ViewerOfWindow<CSelectedTarnusViewer>(this);
}

void CSelectedTarnusBarView::SetupColumns() {
    m_nColumns = SelectedTarnuRows::kColumns;
    m_nTop = kHeaderTop;
}

void CSelectedTarnusBarView::FillColumns() {
    CClientDC dc(this);
    CFontSelector fonts(&dc);
    fonts.Select(2, FW_NORMAL);
    // Room for seven digits and a margin of 8: with a digit 7 pixels wide, a column gets 57.
    const short width = static_cast<short>(7 * dc.GetTextExtent("0", 1).cx + 8);
    // Overwrites the widths in place without changing how many there are.
    std::fill(m_widths.begin(), m_widths.end(), width);
    const CSelectedTarnusViewer* viewer = Viewer();
    for (int c = 0; c < SelectedTarnuRows::kColumns; ++c)
        m_keys[static_cast<std::size_t>(c)] = viewer ? viewer->GetSortKeys()[static_cast<std::size_t>(c)] : 0;
    // The row number column can never be a key, whatever the settings hold. This must follow the
    // loop, which writes all five columns.
    m_keys[0] = -1;
}

CString CSelectedTarnusBarView::HeaderLabel(int column, int line) const {
    if (column < 0 || column >= SelectedTarnuRows::kColumns || line < 0 || line > 1)
        return {};
    const CSelectedTarnusViewer* viewer = Viewer();
    // While the rows show degeneracy this column has a single label line, so the second line is
    // empty instead of showing the 3' stability text.
    if (column == 3 && viewer && viewer->GetRows().ShowsDegeneracy())
        return line == 0 ? LoadText(kDegeneracyLabel) : CString();
    const UINT id = kHeaderLabels[line][column];
    return id ? LoadText(id) : CString();
}

// The label area of a column, below its sort button. With columns of 57, column 2 runs from 114 to
// 171, and its top is 26 + 20 = 46. A column beyond the known widths gets width 0.
CRect CSelectedTarnusBarView::HeaderCellRect(int column) const {
    CRect client;
    GetClientRect(&client);
    int left = 0;
    for (int c = 0; c < column && c < static_cast<int>(m_widths.size()); ++c)
        left += m_widths[static_cast<std::size_t>(c)];
    const int width = column < static_cast<int>(m_widths.size()) ? m_widths[static_cast<std::size_t>(column)] : 0;
    return CRect(left, m_nTop + kButtonRow, left + width, client.bottom);
}

void CSelectedTarnusBarView::OnDraw(CDC* pDC) {
    CSortHeaderView::OnDraw(pDC);
    CRect client;
    GetClientRect(&client);
    // Painted after the base class has drawn, so this strip and the label cells below cover what
    // it left there.
    pDC->FillSolidRect(0, 0, client.Width(), kButtonStrip, GetSysColor(COLOR_BTNFACE));
    CFontSelector fonts(pDC);
    fonts.Select(2, FW_NORMAL);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SelectStockObject(BLACK_PEN);
    TEXTMETRIC metrics{};
    pDC->GetTextMetrics(&metrics);
    const int lineHeight = static_cast<int>(metrics.tmHeight);
    const bool colour = HasColorDepthAbove(pDC, 8);
    for (int c = 0; c < SelectedTarnuRows::kColumns && c < static_cast<int>(m_widths.size()); ++c) {
        const CRect cell = HeaderCellRect(c);
        // The palette colour is used only above 8 bits of colour depth; other displays get the
        // stock light gray brush.
        if (colour)
            pDC->FillSolidRect(&cell, ColorByIndex(19));
        else
            pDC->FillRect(&cell, static_cast<CBrush*>(GetStockObject(LTGRAY_BRUSH)));
        pDC->MoveTo(cell.left, cell.top);
        pDC->LineTo(cell.right, cell.top);
        pDC->MoveTo(cell.left, cell.bottom - 1);
        pDC->LineTo(cell.right, cell.bottom - 1);
        // A cell draws the line on its left side, so the first column, at the window's edge, needs
        // none.
        if (c > 0) {
            pDC->MoveTo(cell.left, cell.top);
            pDC->LineTo(cell.left, cell.bottom);
        }
        for (int line = 0; line < 2; ++line) {
            const CString label = HeaderLabel(c, line);
            const int y = cell.top + 4 + line * lineHeight;
            // This label goes through the delta text helpers, so its width must be measured by
            // them as well, or it would not be centred.
            if (line == 1 && c == 3) {
                const int width = DeltaTextWidth(pDC, label);
                DrawDeltaText(pDC, cell.left + (cell.Width() - width) / 2, y, label);
                continue;
            }
            const int width = static_cast<int>(pDC->GetTextExtent(label).cx);
            pDC->TextOut(cell.left + (cell.Width() - width) / 2, y, label);
        }
    }
}

// The three controls are allocated with new in OnCreate and belong to this view, so they are freed
// here.
CSelectedTarnusBarView::~CSelectedTarnusBarView() {
    delete m_combo;
    delete m_upper;
    delete m_lower;
}

int CSelectedTarnusBarView::OnCreate() {
    if (CSortHeaderView::OnCreate() == -1)
        return -1;
    auto* font = static_cast<CFont*>(GetStockObject(DEFAULT_GUI_FONT));
    m_combo = new CComboBox;
    // The style has no CBS_SORT, so the names stay in the order they are added and the selection
    // index equals the table number.
    if (!m_combo->Create(CBS_DROPDOWNLIST | WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(), this, kTableCombo))
        return -1;
    for (UINT id : kTableNames)
        m_combo->AddString(LoadText(id).c_str());
    m_upper = new CButton;
    m_lower = new CButton;
    // BS_RADIOBUTTON does not change its own check mark on a click, unlike the automatic style.
    // ShowViewerChoice sets both marks from the viewer's state.
    if (!m_upper->Create(LoadText(kUpperCaption).c_str(), WS_CHILD | WS_VISIBLE | BS_RADIOBUTTON, CRect(), this,
                         kUpper) ||
        !m_lower->Create(LoadText(kLowerCaption).c_str(), WS_CHILD | WS_VISIBLE | BS_RADIOBUTTON, CRect(), this,
                         kLower))
        return -1;
    m_upper->SetFont(font, FALSE);
    m_lower->SetFont(font, FALSE);
    return 0;
}

void CSelectedTarnusBarView::OnInitialUpdate() {
    CSortHeaderView::OnInitialUpdate();
    m_upper->MoveWindow(4, 3, 70, 16);
    m_lower->MoveWindow(74, 3, 70, 16);
    const int first = m_widths.empty() ? 60 : m_widths[0];
    // The combo box fits the first column with 2 pixels free on each side: a width of 57 gives 53.
    // For a drop-down box the height of 80 includes the opened list.
    m_combo->MoveWindow(2, 25, std::max(0, first - 4), 80);
    ShowViewerChoice();
}

// Copies the viewer's table and side into the controls. The viewer is the authority, so this is
// called after each attempt to change either of them, whether or not it was accepted.
void CSelectedTarnusBarView::ShowViewerChoice() {
    const CSelectedTarnusViewer* viewer = Viewer();
    if (!viewer || !m_combo)
        return;
    m_combo->SetCurSel(viewer->GetTable());
    m_upper->SetCheck(viewer->GetStrandSide() ? BST_CHECKED : BST_UNCHECKED);
    m_lower->SetCheck(viewer->GetStrandSide() ? BST_UNCHECKED : BST_CHECKED);
}

void CSelectedTarnusBarView::SetKeys(const SelectedTarnuRows::SortKeys& keys) {
    for (std::size_t c = 0; c < m_keys.size() && c < keys.size(); ++c)
        m_keys[c] = keys[c];
    UpdateLabels();
}

BOOL CSelectedTarnusBarView::OnCommand(UINT nID) {
    CSelectedTarnusViewer* viewer = Viewer();
    if (nID == kUpper || nID == kLower) {
        if (viewer)
            viewer->SetStrandSide(nID == kUpper ? 1 : 0);
        // Runs even when the side did not change, so that the marks agree with the viewer after
        // any click.
        ShowViewerChoice();
        return TRUE;
    }
    if (nID >= ID_SORT_HEADER_FIRST && nID < ID_SORT_HEADER_FIRST + SelectedTarnuRows::kColumns) {
        // The viewer gets the keys only when ClickSortHeader reports success. It stores them and
        // sorts, and the views are told from there.
        if (ClickSortHeader(static_cast<int>(nID - ID_SORT_HEADER_FIRST), nullptr) && viewer) {
            SelectedTarnuRows::SortKeys keys{};
            // Copies five keys, so m_keys must hold at least that many columns.
            std::copy_n(m_keys.begin(), keys.size(), keys.begin());
            viewer->SetSortKeys(keys);
        }
        return TRUE;
    }
    return CSortHeaderView::OnCommand(nID);
}

BOOL CSelectedTarnusBarView::OnControlNotify(UINT nID, UINT nCode, CWnd* pCtrl) {
    if (nID == kTableCombo && nCode == CBN_SELCHANGE) {
        // A negative selection is skipped, since the cast to BYTE would turn -1 into 255.
        if (CSelectedTarnusViewer* viewer = Viewer(); viewer && m_combo->GetCurSel() >= 0)
            viewer->SetTable(static_cast<BYTE>(m_combo->GetCurSel()));
        // SetTable also resets the strand, so the radio buttons have to be brought up to date
        // along with the combo box.
        ShowViewerChoice();
        return TRUE;
    }
    return CSortHeaderView::OnControlNotify(nID, nCode, pCtrl);
}

CSelectedTarnusViewer* CSelectedTarnusListView::Viewer() const {
    return ViewerOfWindow<CSelectedTarnusViewer>(this);
}

// Takes the row count and selection from the viewer again, and must run whenever its rows were
// rebuilt or sorted. Without a viewer the list is empty and nothing is selected.
void CSelectedTarnusListView::Refresh() {
    const CSelectedTarnusViewer* viewer = Viewer();
    m_rowCount = viewer ? static_cast<LONG>(viewer->GetRows().Rows().size()) : 0;
    m_selectedRow = viewer ? viewer->GetSelectedRow() : -1;
    UpdateExtent();
    // Refresh can be called before the window exists; the counts are then set and the redraw is
    // left out.
    if (GetWidget())
        Invalidate();
}

void CSelectedTarnusListView::DrawRow(CDC* pDC, LONG row, int x, int y) {
    const CSelectedTarnusViewer* viewer = Viewer();
    // The row comes from the grid's own count, which can lag behind the viewer's rows until
    // Refresh runs, so it is checked against the rows themselves.
    if (!viewer || !m_widths || row < 0 || row >= static_cast<LONG>(viewer->GetRows().Rows().size()))
        return;
    const SelectedTarnuRow& record = viewer->GetRows().Rows()[static_cast<std::size_t>(row)];
    CFontSelector fonts(pDC);
    fonts.Select(2, FW_NORMAL);
    pDC->SetBkMode(TRANSPARENT);
    const auto width = [pDC](const CString& text) {
        return pDC->GetTextExtent(text.c_str(), static_cast<int>(text.GetLength())).cx;
    };
    // Right-aligned in a field as wide as the sample, the field centred in the column.
    const auto cell = [&](int column, int left, const CString& text, const CString& sample) {
        const int field = std::max(width(sample), width(text));
        // For a column 57 wide at 114 with a field of 28, the right edge is 114 + 85 / 2 = 156,
        // and a text 21 wide starts at 135. A text wider than the sample widens the field and is
        // simply centred.
        const int right = left + (m_widths[column] + field) / 2;
        pDC->TextOut(right - width(text), y + 2, text);
    };
    CString texts[SelectedTarnuRows::kColumns];
    texts[0].Format("%ld", static_cast<long>(row + 1));
    texts[1].Format("%ld", static_cast<long>(PositionNumber(record.m_position, viewer->GetFirstNumber())));
    texts[2].Format("%.1f", record.m_tm * 0.1);
    // Field width 0 means no padding with blanks; the alignment is done in pixels by cell.
    texts[3] = viewer->GetRows().ThirdText(record.m_third, 0);
    texts[4].Format("%.1f", -(record.m_gcClamp * 0.1));
    CString widest;
    // The number at the sequence length serves as the sample for the position column, so shorter
    // positions line up on the same right edge.
    widest.Format("%ld", static_cast<long>(PositionNumber(viewer->GetSequenceLength(), viewer->GetFirstNumber())));
    int left = x;
    for (int c = 0; c < SelectedTarnuRows::kColumns; ++c) {
        if (c == 0)
            pDC->TextOut(left + (m_widths[0] - width(texts[0])) / 2, y + 2, texts[0]);
        else
            cell(c, left, texts[c], c == 1 ? widest : CString("00.0"));
        left += m_widths[c];
    }
}

void CSelectedTarnusListView::OnLButtonDown(UINT nFlags, CPoint point) {
    // The base class handles the click first, because m_selectedRow is read right after it and
    // passed to the viewer.
    CGridScrollView::OnLButtonDown(nFlags, point);
    if (CSelectedTarnusViewer* viewer = Viewer(); viewer && m_selectedRow >= 0)
        viewer->SelectRow(m_selectedRow);
}

// Comes to 88 pixels. The label cells start at 46, so 42 remain for the two label lines.
int CSelectedTarnusView::BarHeight() const {
    return 26 + 2 * 16 + 30;
}

int CSelectedTarnusView::OnCreate() {
    if (CTarnuView::OnCreate() == -1)
        return -1;
    // The bar has to be created before the list, whose SetGrid call below is given the bar's
    // column widths.
    m_bar = new CSelectedTarnusBarView;
    if (!m_bar->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), this, kBarId))
        return -1;
    m_list = new CSelectedTarnusListView;
    const auto* viewer = ViewerOfWindow<CSelectedTarnusViewer>(this);
    m_list->SetGrid(viewer ? static_cast<LONG>(viewer->GetRows().Rows().size()) : 0, SelectedTarnuRows::kColumns,
                    m_bar->GetWidths().data());
    if (!m_list->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(), this, kListId))
        return -1;
    return 0;
}

void CSelectedTarnusView::OnInitialUpdate() {
    CTarnuView::OnInitialUpdate();
    if (m_bar)
        m_bar->OnInitialUpdate();
    if (m_list)
        m_list->Refresh();
}

void CSelectedTarnusView::OnSize(UINT nType, int cx, int cy) {
    CTarnuView::OnSize(nType, cx, cy);
    // Sizes can arrive before OnCreate has made both children, and a minimized window has no room
    // to divide.
    if (nType == SIZE_MINIMIZED || !m_bar || !m_list)
        return;
    m_bar->MoveWindow(0, 0, cx, BarHeight());
    // The list gets what the bar leaves: a height of 300 gives 212, and below 88 the list height
    // is held at 0 instead of going negative.
    m_list->MoveWindow(0, BarHeight(), cx, std::max(0, cy - BarHeight()));
}

void CSelectedTarnusView::OnViewerNotify(UINT code, void* record) {
    const auto* note = static_cast<const NotifyRecord*>(record);
    switch (code) {
        case NOTIFY_POSITION_CHANGED:
            if (m_list)
                m_list->SelectRow(note ? note->m_second : -1);
            return;
        case NOTIFY_CURRENT_TABLE:
        case NOTIFY_TABLE_CHANGED:
        case NOTIFY_RESULTS_CHANGED:
            if (m_list)
                m_list->Refresh();
            // The third column's label follows the main graph.
            if (m_bar && m_bar->GetWidget())
                m_bar->Invalidate();
            return;
        case NOTIFY_MIN_SIZE: {
            // The frame is sized to show all columns: five of 57 make 285, and with frame borders
            // of 4 pixels the width is 285 + 8 + 4 = 297.
            LONG total = 0;
            for (short w : m_bar->GetWidths())
                total += w;
            result_windows::FixFrameWidth(record, total + 2 * GetSystemMetrics(SM_CXFRAME) + 4);
            return;
        }
        case NOTIFY_LOAD_STATE:
        case NOTIFY_SAVE_STATE:
            // For these two codes m_first holds the archive and not a sender, so the cast is right
            // only in this case.
            if (auto* ar = note ? static_cast<CArchive*>(note->m_first) : nullptr)
                result_windows::ExchangeHeaderAndGrid(code, *ar, *m_bar, *m_list);
            return;
        default: CTarnuView::OnViewerNotify(code, record); return;
    }
}
