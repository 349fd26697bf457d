/*
 * Runs the PCR window: a viewer keeps one PCRAnalysis in step with the document, and a form shows
 * its figures, paints a schematic and a table, and takes four concentrations back. Document
 * notifications reach CPCRViewer::OnNotify, which refills the analysis (Prepare before Compute)
 * and notifies the form; CPCRView::WindowProc then rewrites the controls and invalidates the
 * painted areas. An entry goes the other way: ApplyEdit validates it, writes it straight into the
 * viewer's analysis and has the viewer store and announce it. The form keeps rounded copies for
 * display, while the analysis holds the working values in pM and mM.
 */
#include "analyses/pcr_lcr/pcr_viewer.h"

#include <algorithm>

#include "analyses/analysis_view_support.h"
#include "app/dialogs/numeric_entry.h"
#include "app/documents/sequence_doc.h"
#include "app/drawing/colors.h"
#include "app/drawing/drawing_utilities.h"
#include "app/drawing/font_selector.h"
#include "chemistry/common/error_code.h"
#include "chemistry/common/number_format.h"
#include "chemistry/sequence/position_numbering.h"
#include "chemistry/sequence/primer_slot.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "platform/core/c_number.h"
#include "platform/core/exceptions.h"
#include "platform/core/string_table.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/edit.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/system.h"
#include "platform/ui/window_placement.h"

IMPLEMENT_DYNAMIC(CPCRViewer, CDocViewer)
IMPLEMENT_DYNCREATE(CPCRView, CFormView)

namespace {

// An unknown id gives an empty string instead of null, because the result goes straight into "%s"
// formats and CString constructors.
const char* Text(UINT id) {
    const char* text = LookupString(id);
    return text ? text : "";
}

CString Joined(const char* label, const CString& value) {
    CString text;
    text.Format("%s %s", label, value.c_str());
    return text;
}

CString OneDecimal(float value) {
    CString text;
    text.Format("%.1f", static_cast<double>(value));
    return text;
}

// The number a formatted quantity shows, as the edit reads it back.
float ShownValue(const CString& text) {
    // Parsing the formatted text back rounds the number to what is displayed, so the member behind
    // an edit agrees with the text the user sees.
    return static_cast<float>(AtofC(text.c_str()));
}

}  // namespace

CPCRViewer::CPCRViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc) : CDocViewer(type, flags, pDoc) {}

// The pool found here may still be null; Prepare looks for it again, and the other methods test it
// before use.
void CPCRViewer::InitFromDoc() {
    m_analysis.m_upperUnit = 1;
    m_analysis.m_lowerUnit = 1;
    m_pool = DocumentPool(GetDocument());
}

void CPCRViewer::Prepare() {
    if (!m_pool)
        m_pool = DocumentPool(GetDocument());
    if (m_pool)
        m_analysis.Prepare(*m_pool);
}

// Without a pool the earlier figures stay as they are. Prepare has to run first whenever primers
// or sequence have changed, since it supplies the lengths and positions.
void CPCRViewer::Compute() {
    if (m_pool)
        m_analysis.Compute(*m_pool);
}

void CPCRViewer::UpdateTitle() {
    SetTitleId(392);
}

void CPCRViewer::Report(CReportWriter& writer) {
    CString body;
    WriteReportBody(body);
    WriteViewerReport(writer, 392, body);
}

// The values go into the document's settings before ApplyPCRParameters announces them, so whoever
// reads the settings on that announcement finds the new ones. Nothing is computed here; without a
// sequence document or its settings the call does nothing.
void CPCRViewer::ApplyConcentrations() {
    auto* doc = dynamic_cast<CSequenceDoc*>(GetDocument());
    if (!doc || !doc->GetParameters())
        return;
    m_analysis.StoreSettings(*doc->GetParameters());
    doc->ApplyPCRParameters();
}

void CPCRViewer::OnNotify(UINT code, void* record) {
    // The record may be null, so the cases below that look at m_second test the pointer first.
    const auto* note = static_cast<const NotifyRecord*>(record);
    switch (code) {
        case NOTIFY_PRIMER_CHANGED:
            // The window judges a pair, so it closes as soon as one primer is empty or the pool is
            // gone.
            if (!m_pool || m_pool->GetUpper()->IsEmpty(TRUE) || m_pool->GetLower()->IsEmpty(TRUE)) {
                // The viewer deletes itself, which requires that it was allocated with new. No
                // member may be touched afterwards, hence the immediate return.
                delete this;
                return;
            }
            Prepare();
            Compute();
            Notify(NOTIFY_RESULTS_CHANGED, nullptr);
            return;
        case NOTIFY_SEQUENCE_REPLACED:
        case NOTIFY_DNA_RNA:
            Prepare();
            Compute();
            Notify(NOTIFY_RESULTS_CHANGED, nullptr);
            return;
        // The first number matters to the printed positions and not to the computed figures, so it
        // is copied alone and the form redrawn without Compute.
        case NOTIFY_NUMBERING_CHANGED:
            if (m_pool)
                m_analysis.m_firstNumber = m_pool->m_firstNumber;
            Notify(NOTIFY_RESULTS_CHANGED, nullptr);
            return;
        case NOTIFY_SCORE_TABLES:
            // Only a change of salt or strand concentration concerns the window.
            if (note && (note->m_second == 1 || note->m_second == 2)) {
                Compute();
                Notify(NOTIFY_RESULTS_CHANGED, nullptr);
            }
            return;
        case NOTIFY_PCR_PARAMS:
            if (note && note->m_second == 1) {
                // Another document's values were taken over.
                Prepare();
                // Compute follows Prepare here because the setting copies in m_analysis are out of
                // date until Prepare has reread them from the document.
                Compute();
                // The code and record are passed on unchanged; the form treats this code like
                // NOTIFY_RESULTS_CHANGED.
                Notify(NOTIFY_PCR_PARAMS, record);
            } else {
                // No Prepare on this path: after an entry in this window, m_analysis already holds
                // the values that were stored in the document.
                Compute();
                Notify(NOTIFY_RESULTS_CHANGED, nullptr);
            }
            return;
        default: CDocViewer::OnNotify(code, record); return;
    }
}

// ---------------------------------------------------------------------------------

CPCRView::CPCRView() : CFormView(kTemplateId) {}

// May return null, so callers check the result before using it.
CPCRViewer* CPCRView::Viewer() const {
    return FindViewerOf<CPCRViewer>(this);
}

void CPCRView::OnInitialUpdate() {
    // Before the base measures the form's size from its controls.
    FitTable();
    CFormView::OnInitialUpdate();
    // Until this call the members behind the controls still hold their initial values.
    UpdateDisplay();
}

// Copies the figures into the form's members first and moves them to the controls in one go at the
// end. Strand concentrations are kept in pM, so the factor 0.001 turns them into nM for
// FormatQuantity: 50000 pM becomes 50 nM.
void CPCRView::UpdateDisplay() {
    CPCRViewer* viewer = Viewer();
    if (!viewer)
        return;
    PCRAnalysis& values = viewer->GetAnalysis();
    CString text;
    FormatQuantity(text, values.m_upperConc * 0.001f, values.m_upperUnit);
    m_upper = ShownValue(text);
    FormatQuantity(text, values.m_lowerConc * 0.001f, values.m_lowerUnit);
    m_lower = ShownValue(text);
    FormatFloatAuto(text, values.m_monovalent, 0, 1);
    m_monovalent = ShownValue(text);
    FormatFloatAuto(text, values.m_mg, 0, 1);
    m_mg = ShownValue(text);
    // The labels are picked after the FormatQuantity calls that were handed the same unit
    // variables, so number and label refer to one unit. Keep this order. Unit 1 selects text 4237,
    // any other value 4238.
    m_upperUnit = Text(values.m_upperUnit == 1 ? 4237 : 4238);
    m_lowerUnit = Text(values.m_lowerUnit == 1 ? 4237 : 4238);
    m_annealing = Joined(Text(4231), values.AnnealingText());
    // Without a product the difference has no meaning: a fixed text takes the number's place and
    // the line is disabled below.
    m_productPrimer = Joined(values.ProductPrimerLabel(),
                             values.m_noProduct ? CString(Text(4253)) : OneDecimal(values.m_productPrimerDifference));
    if (CWnd* line = GetDlgItem(kProductPrimer))
        line->EnableWindow(!values.m_noProduct);
    m_primers = Joined(Text(4234), OneDecimal(values.m_primersTmDifference));
    m_naEquivalent = Joined(Text(4235), OneDecimal(values.m_naEquivalent));
    // FALSE moves members to controls. The comments box is not part of DoDataExchange, so
    // ShowComments has to fill it separately.
    UpdateData(FALSE);
    ShowComments();
}

void CPCRView::ShowComments() {
    auto* box = dynamic_cast<CEdit*>(GetDlgItem(kComments));
    const CPCRViewer* viewer = Viewer();
    if (!box || !viewer)
        return;
    // Selecting everything and replacing it with nothing empties the box and leaves the caret at
    // the start. Each later ReplaceSel inserts at the caret and moves it behind the new text, so
    // the comments come out in order.
    box->SetSel(0, -1);
    box->SendMessage(EM_SCROLLCARET);
    box->ReplaceSel("");
    bool first = true;
    for (const CString& comment : viewer->GetAnalysis().Comments()) {
        // The separator goes in front of each comment but the first, so the text neither starts
        // nor ends with a blank line. An edit control needs "\r\n" for a line break.
        if (!first)
            box->ReplaceSel("\r\n\r\n");
        box->ReplaceSel(comment.c_str());
        first = false;
    }
}

// Serves both directions of UpdateData. The four numbers pass through DDX_Text, then the range
// checks, then DDX_FloatFixed, whose form with one decimal comes last and is what stays in the
// edits.
void CPCRView::DoDataExchange(CDataExchange* pDX) {
    CFormView::DoDataExchange(pDX);
    DDX_Text(pDX, kLowerUnit, m_lowerUnit);
    DDX_Text(pDX, kUpperUnit, m_upperUnit);
    DDX_Text(pDX, kAnnealing, m_annealing);
    DDX_Text(pDX, kProductPrimer, m_productPrimer);
    DDX_Text(pDX, kPrimers, m_primers);
    DDX_Text(pDX, kNaEquivalent, m_naEquivalent);
    DDX_Text(pDX, kUpperEdit, m_upper);
    DDX_Text(pDX, kLowerEdit, m_lower);
    DDX_Text(pDX, kMonovalentEdit, m_monovalent);
    DDX_Text(pDX, kMgEdit, m_mg);
    // Strand concentrations must be greater than zero, while the two salts may be zero. ApplyEdit
    // repeats these limits for a single edit, so change both places together.
    DDV_AboveFloat(pDX, m_upper, 0.0f);
    DDV_AboveFloat(pDX, m_lower, 0.0f);
    DDV_MinFloat(pDX, m_monovalent, 0.0f);
    DDV_MinFloat(pDX, m_mg, 0.0f);
    DDX_FloatFixed(pDX, kUpperEdit, m_upper, 1);
    DDX_FloatFixed(pDX, kLowerEdit, m_lower, 1);
    DDX_FloatFixed(pDX, kMonovalentEdit, m_monovalent, 1);
    DDX_FloatFixed(pDX, kMgEdit, m_mg, 1);
}

// Reads, checks and stores the one edit named by nID. The new value goes into the analysis first
// and is then announced through ApplyConcentrations; a refused entry leaves the analysis
// untouched, because the checks throw before the assignment.
void CPCRView::ApplyEdit(UINT nID) {
    // A validation message on screen: its own edit's kill-focus starts nothing.
    if (GetErrorCode() != 0 || m_applying)
        return;
    CPCRViewer* viewer = Viewer();
    if (!viewer)
        return;
    // Stays set until Restore has finished as well, so focus changes caused by the handling itself
    // cannot start a second pass.
    m_applying = true;
    PCRAnalysis& values = viewer->GetAnalysis();
    // A private exchange in the reading direction handles just this edit. UpdateData(TRUE) would
    // check all four and could complain about one the user has not touched.
    CDataExchange dx(this, TRUE);
    try {
        float value = 0;
        auto primer = [&](float& concentration, WORD& unit, float& shown) {
            DDX_Text(&dx, static_cast<int>(nID), value);
            DDV_AboveFloat(&dx, value, 0.0f);
            // The unit is 1 for nM or 1000 for uM, and the factor 1000 leads from nM to pM. An
            // entry of 0.5 in uM gives 1000 * 0.5 * 1000 = 500000 pM; 50 in nM gives 50000 pM.
            const float picomolar = static_cast<float>(unit) * value * 1000.0f;
            // An entry equal to the stored concentration ends here, so nothing is stored or
            // announced and no other window recalculates.
            if (picomolar == concentration)
                return;
            concentration = picomolar;
            CString text;
            // Makes the same conversion from pM to nM as UpdateDisplay, so the form's member
            // matches the display before the announcement goes out.
            FormatQuantity(text, picomolar * 0.001f, unit);
            shown = ShownValue(text);
            viewer->ApplyConcentrations();
        };
        // Salts are entered and kept in mM, so the number is compared and stored without
        // conversion, and zero is accepted.
        auto salt = [&](float& concentration) {
            DDX_Text(&dx, static_cast<int>(nID), value);
            DDV_MinFloat(&dx, value, 0.0f);
            if (value == concentration)
                return;
            concentration = value;
            viewer->ApplyConcentrations();
        };
        switch (nID) {
            case kUpperEdit: primer(values.m_upperConc, values.m_upperUnit, m_upper); break;
            case kLowerEdit: primer(values.m_lowerConc, values.m_lowerUnit, m_lower); break;
            case kMonovalentEdit: salt(values.m_monovalent); break;
            case kMgEdit: salt(values.m_mg); break;
            // PreTranslateMessage passes the id of whichever child had the focus when Enter was
            // pressed, so ids of other controls arrive here and are ignored.
            default: break;
        }
    } catch (const CUserException&) {
        // The exchange and check routines refuse an entry by throwing. Catching the exception here
        // lets the old value come back and m_applying be cleared.
        Restore(nID);
    }
    // The early returns above leave just their lambda, so an unchanged entry also reaches this
    // reset.
    m_applying = false;
}

// The display is rewritten first because new text in the edit would undo a selection made before
// it.
void CPCRView::Restore(UINT nID) {
    UpdateDisplay();
    if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(static_cast<int>(nID)))) {
        edit->SetFocus();
        edit->SetSel(0, -1);
        edit->SendMessage(EM_SCROLLCARET);
    }
}

BOOL CPCRView::PreTranslateMessage(MSG* pMsg) {
    const bool enter = pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN;
    // PreTranslateInput may move the focus, so the control that had it is remembered beforehand;
    // Enter applies to that one, while Tab below concerns the control that has the focus
    // afterwards.
    CWnd* focusBefore = CWnd::GetFocus();
    if (!PreTranslateInput(pMsg))
        return CFormView::PreTranslateMessage(pMsg);
    CWnd* focus = CWnd::GetFocus();
    if (enter && focusBefore && focusBefore->GetParent() == this)
        ApplyEdit(static_cast<UINT>(focusBefore->GetDlgCtrlID()));
    else if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB && focus && focus->GetParent() == this) {
        // After Tab the text of the newly reached edit is selected, so typing replaces it.
        // Controls that are not edits are left alone.
        if (auto* edit = dynamic_cast<CEdit*>(focus)) {
            edit->SetSel(0, -1);
            edit->SendMessage(EM_SCROLLCARET);
        }
    }
    return TRUE;
}

// The range test relies on the four edit ids being consecutive, 1206 to 1209. The base class
// receives the notification whether or not an entry was applied.
BOOL CPCRView::OnControlNotify(UINT nID, UINT nCode, CWnd* pCtrl) {
    if (nCode == EN_KILLFOCUS && nID >= kUpperEdit && nID <= kMgEdit)
        ApplyEdit(nID);
    return CFormView::OnControlNotify(nID, nCode, pCtrl);
}

LRESULT CPCRView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_VIEWER_NOTIFY)
        return CFormView::WindowProc(message, wParam, lParam);
    const auto code = static_cast<UINT>(wParam);
    auto* note = reinterpret_cast<NotifyRecord*>(lParam);
    // Either code means new figures. The controls get theirs through UpdateDisplay, but schematic
    // and table are painted by OnDraw, so their areas have to be invalidated explicitly.
    if (code == NOTIFY_PCR_PARAMS || code == NOTIFY_RESULTS_CHANGED) {
        UpdateDisplay();
        CRect rect = ControlRect(kSchematic);
        InvalidateRect(&rect, TRUE);
        rect = ControlRect(kTable);
        InvalidateRect(&rect, TRUE);
    } else {
        HandleFormState(*this, code, note);
    }
    return 0;
}

// Template controls serve as rulers for the painted areas. A missing control leaves the rectangle
// at its default, which is why the drawing methods test for an empty area.
CRect CPCRView::ControlRect(UINT nID) const {
    CRect rect;
    if (CWnd* control = GetDlgItem(static_cast<int>(nID))) {
        control->GetWindowRect(&rect);
        ScreenToClient(&rect);
    }
    return rect;
}

void CPCRView::OnDraw(CDC* pDC) {
    DrawSchematic(pDC);
    DrawTable(pDC);
}

void CPCRView::DrawSchematic(CDC* pDC) {
    const CPCRViewer* viewer = Viewer();
    const CRect area = ControlRect(kSchematic);
    if (!viewer || area.IsRectEmpty())
        return;
    const PCRAnalysis& values = viewer->GetAnalysis();
    pDC->FillSolidRect(&area, ColorByIndex(7));
    Draw3DFrame(pDC, area, TRUE);
    // Three strips of equal height share the area, 11 pixels below its top. With a height of 110,
    // h is 30: the upper bar covers 11 to 41, the product band 41 to 71 and the lower bar 71 to
    // 101, leaving 9 below.
    const int h = (area.Height() - 20) / 3;
    CRect upperBar(area.left + 16, area.top + 11, area.right - 16, area.top + 11 + h);
    CRect lowerBar = upperBar;
    lowerBar.OffsetRect(0, 2 * h);
    pDC->FillSolidRect(&upperBar, ColorByIndex(6));
    pDC->FillSolidRect(&lowerBar, ColorByIndex(2));
    CRect band = lowerBar;
    band.OffsetRect(0, -h);
    band.DeflateRect(1, 1);
    // Without a product the two bars are all that is drawn. The test also keeps the scale below
    // from dividing by a zero length, and it returns before a brush is selected, so there is
    // nothing to restore.
    if (values.m_noProduct || values.m_sequenceLength <= 0 || band.Width() <= 0)
        return;

    // The previous brush goes back into the context at the end; a return added in between would
    // have to restore it too.
    CGdiObject* oldBrush = pDC->SelectStockObject(GRAY_BRUSH);
    // Pixels per base: a band 300 wide for 3000 bases gives 0.1, so position 500 lies 50 pixels
    // from the left. The clamp in x keeps primers that overhang the sequence inside the band.
    const float scale = static_cast<float>(band.Width()) / static_cast<float>(values.m_sequenceLength);
    auto x = [&](LONG p) {
        const LONG at = band.left + static_cast<LONG>(static_cast<float>(p) * scale);
        return std::clamp<LONG>(at, band.left, band.right);
    };
    auto product = [&](LONG from, LONG to) {
        CRect rect(std::clamp<LONG>(from, band.left, band.right), band.top, std::clamp<LONG>(to, band.left, band.right),
                   band.bottom);
        // A product too short for the scale would vanish, so it gets at least one pixel.
        if (rect.Width() <= 0)
            rect.right = rect.left + 1;
        DrawFrame(pDC, rect, TRUE);
    };
    // One past the primer's last base, as positions count from zero at its first base.
    const LONG lowerEnd = values.m_lowerPosition + values.m_lowerLength;
    // An upper primer left of the lower one gives a single frame. Otherwise two pieces are drawn:
    // with 5000 bases, the upper primer at 4000 and a 20-base lower one at 200, they run from 0 to
    // 220 and from 4000 to 5000.
    if (values.m_upperPosition < values.m_lowerPosition) {
        product(x(values.m_upperPosition), x(lowerEnd));
    } else {
        // The product runs over the end of the sequence.
        product(band.left, x(lowerEnd));
        product(x(values.m_upperPosition), band.right);
    }

    // The primers' arrows, pointing the way each primer extends.
    const LONG ux = x(values.m_upperPosition);
    const LONG uy = upperBar.top - h - 6;
    // The shaft rises from the band at the upper primer's start, turns right for 11 pixels and
    // ends in a two-stroke head.
    pDC->MoveTo(ux, band.top);
    pDC->LineTo(ux, uy);
    pDC->LineTo(ux + 11, uy);
    pDC->MoveTo(ux + 11 - 4, uy - 3);
    pDC->LineTo(ux + 11, uy);
    // LineTo leaves out its end point, so +4 paints as far down as the -3 start lies up, and the
    // head is symmetrical.
    pDC->LineTo(ux + 11 - 4, uy + 4);
    // lowerEnd is exclusive, so one pixel is taken off to stay within the frame. The lower
    // primer's arrow mirrors the upper one: downwards, then left.
    const LONG lx = std::clamp<LONG>(x(lowerEnd) - 1, band.left, band.right);
    const LONG ly = lowerBar.bottom + h + 6;
    pDC->MoveTo(lx, band.bottom);
    pDC->LineTo(lx, ly);
    pDC->LineTo(lx - 11, ly);
    pDC->MoveTo(lx - 11 + 4, ly - 3);
    pDC->LineTo(lx - 11, ly);
    pDC->LineTo(lx - 11 + 4, ly + 4);

    // Zigzags where a primer runs beyond the known sequence.
    auto zigzag = [&](LONG at) {
        const LONG top = upperBar.top - 2;
        // Six equal strokes run from 2 pixels above the upper bar to about 2 below the lower one.
        // Integer division may end the line up to 5 pixels short: a span of 94 gives steps of 15
        // and ends at 90.
        const LONG step = (lowerBar.bottom + 2 - top) / 6;
        pDC->MoveTo(at, top);
        for (int i = 1; i <= 6; ++i)
            pDC->LineTo(at + (i % 2 ? -3 : 3), top + i * step);
    };
    // A negative position means a primer starts before the first base and marks the left edge; an
    // end beyond the sequence length marks the right edge.
    if (values.m_upperPosition < 0 || values.m_lowerPosition < 0)
        zigzag(upperBar.left);
    if (values.m_upperPosition + values.m_upperLength > values.m_sequenceLength || lowerEnd > values.m_sequenceLength)
        zigzag(upperBar.right);
    pDC->SelectObject(oldBrush);
}

// Rows begin one pixel below the heading line so that they do not cover it. With headingBottom 50
// and row 16, row 2 spans 83 to 99.
CRect CPCRView::TableLayout::Row(int index) const {
    const LONG top = headingBottom + 1 + index * row;
    return CRect(table.left, top, table.right, top + row);
}

// Column edges come from the right sides of five marker controls with consecutive ids, and heights
// from the font's metrics. The font chosen here must be the one DrawTable writes with. A text
// height of 14 gives rows of 16 and a heading of 34.
CPCRView::TableLayout CPCRView::LayoutTable(CDC* pDC) const {
    TableLayout layout;
    layout.table = ControlRect(kTable);
    for (int i = 0; i < 5; ++i)
        layout.edges[i] = ControlRect(kFirstMarker + static_cast<UINT>(i)).right;
    CFontSelector font(pDC);
    font.Select(2, 400);
    TEXTMETRIC metrics{};
    pDC->GetTextMetrics(&metrics);
    layout.row = metrics.tmHeight + 2;
    layout.headingBottom = layout.table.top + 2 * layout.row + 2;
    return layout;
}

void CPCRView::FitTable() {
    CWnd* area = GetDlgItem(kTable);
    if (!area)
        return;
    CClientDC dc(this);
    const TableLayout layout = LayoutTable(&dc);
    // The layout is measured before anything moves, so its old bottom edge can decide below which
    // controls lie under the table. Once the table has grown, a second call finds nothing to add.
    const LONG grow = layout.NeededBottom() - layout.table.bottom;
    if (grow <= 0)
        return;
    for (CWnd* child : GetChildWindows()) {
        CRect rect;
        child->GetWindowRect(&rect);
        ScreenToClient(&rect);
        if (child == area)
            rect.bottom += grow;
        else if (rect.top >= layout.table.bottom)
            rect.OffsetRect(0, grow);
        else
            continue;
        child->MoveWindow(&rect, FALSE);
    }
}

void CPCRView::DrawTable(CDC* pDC) {
    const CPCRViewer* viewer = Viewer();
    const TableLayout layout = LayoutTable(pDC);
    const CRect& table = layout.table;
    if (!viewer || table.IsRectEmpty())
        return;
    const PCRAnalysis& values = viewer->GetAnalysis();
    const LONG* edges = layout.edges;
    // The markers only supply column edges; the first four are painted over in the table's
    // background colour.
    for (int i = 0; i < 4; ++i) {
        const CRect marker = ControlRect(kFirstMarker + static_cast<UINT>(i));
        pDC->FillSolidRect(&marker, ColorByIndex(7));
    }
    pDC->FillSolidRect(&table, ColorByIndex(7));
    Draw3DFrame(pDC, table, TRUE);

    CFontSelector font(pDC);
    font.Select(2, 400);
    const LONG row = layout.row;
    const LONG headingBottom = layout.headingBottom;
    if (HasColorDepthAbove(pDC, 4)) {
        CRect heading(table.left, table.top, table.right, headingBottom);
        // Drawn in by one pixel so that the tint leaves the frame visible.
        heading.DeflateRect(1, 1);
        pDC->FillSolidRect(&heading, ColorByIndex(19));
    }
    pDC->MoveTo(table.left, headingBottom);
    pDC->LineTo(table.right, headingBottom);
    for (int i = 0; i < 5; ++i) {
        // Position and length share one heading: their boundary starts below it.
        pDC->MoveTo(edges[i], i == 1 ? headingBottom : table.top);
        pDC->LineTo(edges[i], table.bottom);
    }
    // Transparent text keeps the heading's tint behind the letters; the old mode is put back at
    // the end.
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    auto centred = [&](const CString& text, LONG left, LONG right, LONG top) {
        CRect cell(left, top, right, top + row);
        pDC->DrawText(text, &cell, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    };
    // Only the right edge matters for right-aligned text, so the cell may start at the table's
    // left; 8 pixels keep the digits off the column line.
    auto rightAligned = [&](const CString& text, LONG right, LONG top) {
        CRect cell(table.left, top, right - 8, top + row);
        pDC->DrawText(text, &cell, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
    };
    // Columns: label | position | length | Tm | GC | P.E.
    centred(Text(4226), edges[0], edges[2], table.top + 1);
    centred(Text(4227), edges[0], edges[2], table.top + 1 + row);
    // One-line headings sit half a row down, centred against the two-line heading beside them.
    const LONG half = table.top + 1 + row / 2;
    centred(Text(4228), edges[2], edges[3], half);
    centred(Text(4229), edges[3], edges[4], half);
    centred(Text(4230), edges[4], table.right, half);

    const UINT labels[3] = {4219, 4220, 4221};
    for (int i = 0; i < 3; ++i) {
        CRect cell = layout.Row(i);
        cell.left += 8;
        cell.right = edges[0];
        pDC->DrawText(CString(Text(labels[i])), &cell, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    }
    const CString dashes = "-----";
    const LONG top = layout.Row(0).top;
    if (values.m_noProduct) {
        // The product has no position of its own, so its length is centred across the position and
        // length columns together, and the dashes likewise.
        centred(dashes, edges[0], edges[2], top);
        centred(dashes, edges[2], edges[3], top);
        centred(dashes, edges[3], edges[4], top);
    } else {
        CString length;
        length.Format("%ld", static_cast<long>(values.m_productLength));
        centred(length, edges[0], edges[2], top);
        centred(OneDecimal(values.m_productTm), edges[2], edges[3], top);
        centred(OneDecimal(values.m_productGC), edges[3], edges[4], top);
    }
    // Priming efficiency belongs to primers, so the product's cell shows dashes in either case.
    centred(dashes, edges[4], table.right, top);
    auto primerRow = [&](LONG rowTop, LONG position, int length, float tm, float gc, int pe, int sitePE) {
        CString field;
        // The position is stored from zero; PositionNumber turns it into the document's numbering
        // using the first number, which is why a numbering change needs just a redraw.
        field.Format("%ld", static_cast<long>(PositionNumber(position, values.m_firstNumber)));
        rightAligned(field, edges[1], rowTop);
        field.Format("%d", length);
        rightAligned(field, edges[2], rowTop);
        centred(OneDecimal(tm), edges[2], edges[3], rowTop);
        centred(OneDecimal(gc), edges[3], edges[4], rowTop);
        field.Format("%d/%d", pe, sitePE);
        centred(field, edges[4], table.right, rowTop);
    };
    primerRow(layout.Row(1).top, values.m_upperPosition, values.m_upperLength, values.m_upperTm, values.m_upperGC,
              values.m_upperPE, values.m_upperSitePE);
    primerRow(layout.Row(2).top, values.m_lowerPosition, values.m_lowerLength, values.m_lowerTm, values.m_lowerGC,
              values.m_lowerPE, values.m_lowerSitePE);
    pDC->SetBkMode(oldMode);
}
