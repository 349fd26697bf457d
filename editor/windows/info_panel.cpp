/*
 * Lays out and paints the information panel of the sequence editor: two boxes of labelled values,
 * a column with the codons of the residue at the caret, and the hairpin picture. Measure has to
 * run first, because the rectangles are computed from the font sizes it stores; Layout then places
 * the picture. Draw paints labels and units once and passes each row to DrawRow, which can also
 * refresh a single row. Values are not kept here but fetched on each call from the view's viewer
 * and engine.
 */
#include "editor/windows/info_panel.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "app/drawing/colors.h"
#include "app/drawing/drawing_utilities.h"
#include "app/drawing/font_selector.h"
#include "app/viewers/analysis_header.h"
#include "chemistry/strands/genetic_code.h"
#include "editor/editor_ids.h"
#include "editor/engine/edit_engine.h"
#include "editor/windows/edit_viewer.h"
#include "editor/windows/seq_edit_view.h"
#include "platform/core/string_table.h"
#include "platform/ui/dc.h"

namespace {

constexpr int kPanelFont = 2;
constexpr int kRowsPerBox = 4;

// A string absent from the table becomes an empty one, so callers can measure, draw or format the
// result without a null check.
const char* Text(UINT id) {
    const char* text = LookupString(id);
    return text ? text : "";
}

// The rows of each box, top to bottom; the codons have a box of their own.
constexpr CEditInfoPanel::Row kBoxRows[2][kRowsPerBox] = {
    {CEditInfoPanel::kLength, CEditInfoPanel::kFrame, CEditInfoPanel::kDegeneracy, CEditInfoPanel::kMethod},
    {CEditInfoPanel::kTm, CEditInfoPanel::kDG, CEditInfoPanel::kLoopTm, CEditInfoPanel::kLoopDG},
};

// Searches the table for the row and leaves its place in box and line: kMethod gives 0 and 3. For
// kCodons and kPicture it returns false, and both outputs are then past the table and must not be
// used.
bool BoxPlace(CEditInfoPanel::Row row, int& box, int& line) {
    for (box = 0; box < 2; ++box)
        for (line = 0; line < kRowsPerBox; ++line)
            if (kBoxRows[box][line] == row)
                return true;
    return false;
}

}  // namespace

CEditInfoPanel::CEditInfoPanel(CSeqEditView* view) : m_view(view) {}

// All labels share the width of the length label and all units that of the kcal unit, so a longer
// text in another row would run into its neighbour. A value cell holds eight digits.
void CEditInfoPanel::Measure(CDC* pDC) {
    CFontSelector fonts(pDC);
    fonts.Select(kPanelFont, 400);
    TEXTMETRIC metrics{};
    pDC->GetTextMetrics(&metrics);
    m_fontHeight = std::max<int>(1, metrics.tmHeight);
    m_labelWidth = pDC->GetTextExtent(Text(IDS_PANEL_LENGTH), -1).cx + 8;
    m_valueWidth = 8 * pDC->GetTextExtent("0", 1).cx + 4;
    m_unitWidth = pDC->GetTextExtent(Text(IDS_UNIT_KCAL), -1).cx + 8;
    m_codonCell = pDC->GetTextExtent("00.0", 4).cx + 4;
}

void CEditInfoPanel::Layout(int width, int pictureTop) {
    m_picture = CRect(0, pictureTop, std::max(0, width), pictureTop + GetPictureHeight());
}

// Four rows and two further text heights, with a margin of 8 above and below. With a font height
// of 16 this is 8 + 72 + 32 + 8 = 120.
int CEditInfoPanel::GetBoxesBottom() const {
    return 8 + kRowsPerBox * (m_fontHeight + 2) + 2 * m_fontHeight + 8;
}

CRect CEditInfoPanel::LabelRect(Row row) const {
    int box = 0;
    int line = 0;
    // The codons form a third column, to the right of both boxes, with the label on top and not at
    // the left.
    if (row == kCodons) {
        const int left = 8 + 2 * (m_labelWidth + m_valueWidth + m_unitWidth);
        return CRect(left, 8, left + m_labelWidth, 8 + m_fontHeight + 2);
    }
    if (!BoxPlace(row, box, line))
        return CRect(0, 0, 0, 0);
    const int left = 8 + box * (m_labelWidth + m_valueWidth + m_unitWidth);
    const int top = 8 + line * (m_fontHeight + 2);
    return CRect(left, top, left + m_labelWidth, top + m_fontHeight + 2);
}

CRect CEditInfoPanel::GetValueRect(Row row) const {
    if (row == kPicture)
        return m_picture;
    const CRect label = LabelRect(row);
    // Ten cells are more than the six codons that a residue of the standard code has at most.
    if (row == kCodons)
        return CRect(label.left, label.bottom, label.left + 10 * m_codonCell, GetBoxesBottom());
    // The method's name is longer than a number: it takes the unit's cell too.
    const int right = label.right + m_valueWidth + (row == kMethod ? m_unitWidth : 0);
    return CRect(label.right, label.top, right, label.bottom);
}

CString CEditInfoPanel::LabelText(Row row) const {
    // Indexed by the Row value, so the order must follow the enumeration; 0 marks the row without
    // a label.
    static constexpr UINT kLabels[kRows] = {
        IDS_PANEL_METHOD, IDS_PANEL_CODONS, IDS_PANEL_LENGTH,  IDS_PANEL_FRAME,   IDS_PANEL_DEGENERACY,
        IDS_PANEL_TM,     IDS_PANEL_DG,     IDS_PANEL_LOOP_TM, IDS_PANEL_LOOP_DG, 0};
    return kLabels[row] ? CString(Text(kLabels[row])) : CString();
}

CString CEditInfoPanel::UnitText(Row row) const {
    switch (row) {
        case kLength: return Text(IDS_UNIT_NT);
        case kTm:
        case kLoopTm: return Text(IDS_UNIT_DEGREES);
        case kDG:
        case kLoopDG: return Text(IDS_UNIT_KCAL);
        default: return CString();
    }
}

// The length is the engine's current one, whereas the other numbers come from the viewer's last
// computation. Without a viewer the text is empty; a value that cannot be given for the analysed
// text reads as not applicable.
CString CEditInfoPanel::ValueText(Row row) const {
    CEditViewer* viewer = m_view->GetViewer();
    CEditEngine* engine = m_view->GetEngine();
    CString text;
    if (!viewer)
        return text;
    const int analysed = viewer->GetAnalysedLength();
    const CString none = Text(IDS_NOT_APPLICABLE);
    const BOOL stem = viewer->GetHairpin().m_length >= 1;
    switch (row) {
        case kLength: text.Format("%ld", static_cast<long>(engine ? engine->GetLength() : 0)); break;
        case kFrame: text.Format("%d", viewer->GetReadingFrame() + 1); break;
        case kDegeneracy:
            if (analysed < 1)
                return none;
            // Large counts switch to an exponent to fit the cell: 4096 stays "4096", while 16384
            // becomes "2E+04".
            text.Format(viewer->GetDegeneracy() > 10000.0 ? "%.0E" : "%.0f", viewer->GetDegeneracy());
            break;
        case kTm:
            if (analysed <= 1)
                return none;
            // A degeneracy above 1 means the letters stand for several sequences, so two
            // temperatures are shown as a range.
            if (viewer->GetDegeneracy() > 1.0)
                text.Format("%.1f %s %.1f", static_cast<double>(viewer->GetTm()), Text(IDS_TO),
                            static_cast<double>(viewer->GetResolvedTm()));
            else
                text.Format("%.1f", static_cast<double>(viewer->GetTm()));
            break;
        case kDG:
            if (analysed <= 1)
                return none;
            text.Format("%.1f", static_cast<double>(viewer->GetDG()));
            break;
        case kLoopTm:
            if (analysed <= 1 || !stem || viewer->GetLoopTm() < 0.0f)
                return none;
            text.Format("%.1f", static_cast<double>(viewer->GetLoopTm()));
            break;
        case kLoopDG:
            if (analysed <= 1 || !stem)
                return none;
            text.Format("%.1f", static_cast<double>(viewer->GetLoopDG()));
            break;
        case kMethod:
            switch (viewer->GetMethod()) {
                case 0: text = Text(IDS_METHOD_LATHE); break;
                // The resource string is itself the format and must keep its one string
                // placeholder for the table name.
                case 1: text.Format(Text(IDS_METHOD_CODON_TABLE), viewer->GetCodonTableName().c_str()); break;
                case 2: text = Text(IDS_METHOD_INOSINE); break;
                default: text = Text(IDS_METHOD_DEGENERATE); break;
            }
            break;
        default: break;
    }
    return text;
}

CString CEditInfoPanel::ResidueName() const {
    CEditEngine* engine = m_view->GetEngine();
    CString name;
    const char residue = engine ? engine->ResidueAt(m_view->GetCaretIndex()) : 0;
    if (residue)
        ThreeLetterName(name, residue);
    return name;
}

std::vector<CEditInfoPanel::Codon> CEditInfoPanel::Codons() const {
    std::vector<Codon> codons;
    CEditEngine* engine = m_view->GetEngine();
    CEditViewer* viewer = m_view->GetViewer();
    const char residue = engine ? engine->ResidueAt(m_view->GetCaretIndex()) : 0;
    if (!residue || !viewer)
        return codons;
    CString list;
    CodonsOf(list, residue, viewer->GetRna() != 0);
    std::istringstream words{std::string(list.c_str())};
    // Only methods 0 and 1, Lathe and the codon table, show frequencies; for the others the
    // strings stay empty and DrawRow skips them.
    const BOOL frequencies = viewer->GetMethod() <= 1;
    for (std::string word; words >> word;) {
        if (word.size() != 3)
            continue;
        char aminoAcid = 0;
        WORD index = 0;
        // The index found here selects both the rank behind the colour and the count, so the two
        // always belong to the same codon. A count of 125 is shown as "12.5".
        TranslateCodon(word.c_str(), aminoAcid, index);
        Codon codon;
        codon.m_letters = word.c_str();
        codon.m_color = CodonColor(viewer->GetCodonRanks().data(), index);
        if (frequencies && index < viewer->GetCodonCounts().size())
            codon.m_frequency.Format("%.1f", viewer->GetCodonCounts()[index] * 0.1);
        codons.push_back(codon);
    }
    return codons;
}

// DrawRow relies on this test before it passes the analysed text and the first stem to the duplex
// drawing.
BOOL CEditInfoPanel::ShowsHairpin() const {
    CEditViewer* viewer = m_view->GetViewer();
    return viewer && viewer->GetAnalysedText() && viewer->GetAnalysedLength() >= 2 &&
           viewer->GetHairpin().m_length >= 1;
}

// Erases the row's value cell before painting, so it can be called alone after a change; labels
// and units lie outside that cell and stay.
void CEditInfoPanel::DrawRow(CDC* pDC, Row row) {
    CFontSelector fonts(pDC);
    fonts.Select(kPanelFont, 400);
    pDC->SetBkMode(TRANSPARENT);
    const COLORREF background = ColorByIndex(7);
    CRect cell = GetValueRect(row);
    pDC->FillSolidRect(&cell, background);
    pDC->SetTextColor(ColorByIndex(1));
    if (row == kPicture) {
        CEditViewer* viewer = m_view->GetViewer();
        if (ShowsHairpin()) {
            const short length = viewer->GetAnalysedLength();
            const CSize size = MeasureDuplex(pDC, viewer->GetHairpin(), viewer->GetAnalysedText(), length, 1, 3);
            // Centres the picture; one wider than the cell starts at the left edge, and its right
            // end is clipped.
            const int x = cell.left + std::max(0, (cell.Width() - static_cast<int>(size.cx)) / 2);
            // Nothing past the picture's edges, however narrow the window.
            pDC->SaveDC();
            pDC->IntersectClipRect(&cell);
            DrawDuplex(pDC, viewer->GetHairpin(), viewer->GetAnalysedText(), length, x, cell.top + 8, 1, 3);
            pDC->RestoreDC(-1);
        } else {
            DrawNoStemsNoteInRect(pDC, 2, cell);
        }
        return;
    }
    if (row == kCodons) {
        const CString name = ResidueName();
        // With no residue at the caret the erased cell stays blank.
        if (name.IsEmpty())
            return;
        pDC->TextOut(cell.left, cell.top, name);
        int x = cell.left;
        const int top = cell.top + m_fontHeight + 2;
        for (const Codon& codon : Codons()) {
            CRect box(x, top, x + m_codonCell - 2, top + m_fontHeight + 2);
            pDC->FillSolidRect(&box, codon.m_color);
            pDC->DrawText(codon.m_letters, &box, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
            if (!codon.m_frequency.IsEmpty()) {
                CRect under(box.left, box.bottom, box.right, box.bottom + m_fontHeight + 2);
                pDC->DrawText(codon.m_frequency, &under, DT_CENTER | DT_SINGLELINE);
            }
            x += m_codonCell;
        }
        return;
    }
    CRect value = cell;
    value.right -= 4;
    pDC->DrawText(ValueText(row), &value, DT_RIGHT | DT_SINGLELINE);
}

void CEditInfoPanel::Draw(CDC* pDC) {
    {
        CFontSelector fonts(pDC);
        fonts.Select(kPanelFont, 400);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(ColorByIndex(1));
        // The picture row has neither label nor unit, so the loop stops before it.
        for (int row = 0; row < kPicture; ++row) {
            const CRect label = LabelRect(static_cast<Row>(row));
            pDC->TextOut(label.left, label.top, LabelText(static_cast<Row>(row)));
            const CString unit = UnitText(static_cast<Row>(row));
            if (!unit.IsEmpty())
                pDC->TextOut(GetValueRect(static_cast<Row>(row)).right + 4, label.top, unit);
        }
    }
    for (int row = 0; row < kRows; ++row)
        DrawRow(pDC, static_cast<Row>(row));
}
