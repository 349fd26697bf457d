/*
 * Produces the heading of an analysis, the picture of a hairpin stem and the note for a missing
 * stem, each as screen drawing, as a measured size and as report text. The wording comes from one
 * function per item, so the three forms agree. Hairpins go through LayoutHairpin, which turns a
 * stem record into letter counts and indents that the drawing, measuring and text code share. The
 * report writer overloads run the string forms first and then pass the finished text on line by
 * line.
 */
#include "app/viewers/analysis_header.h"

#include "app/drawing/colors.h"
#include "app/drawing/dc_state.h"
#include "app/drawing/font_selector.h"
#include "app/reports/report_writer.h"
#include "chemistry/sequence/position_numbering.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"

#include <algorithm>

namespace {

constexpr int kLetterFont = 0;
constexpr int kSansFont = 2;
constexpr int kNormalWeight = 400;

constexpr const char* k5Label = "5'";
constexpr const char* k3Label = "3'";

// Appends name, numbered position, slot letter and length without spaces: name abc, position
// number 120, slot U and length 20 give "abc:120U20". The slot must exist, as its record is read
// without a check.
void AppendPrimer(CString& text, const CSequenceDataPool& pool, char slot) {
    const TarnuRecord& record = pool.GetSlot(slot)->GetCurrent();
    CString part;
    part.Format("%s:%ld%c%d", static_cast<const char*>(pool.m_name),
                static_cast<long>(PositionNumber(record.m_position, pool.m_firstNumber)), slot,
                static_cast<int>(record.m_length));
    text += part;
}

struct LetterMetrics {
    int m_cell = 0;  // width of "A"
    int m_ascent = 0;
    int m_leading = 0;  // internal leading
};

// Measures whatever font is selected at the moment, so the caller has to select the letter font
// first.
LetterMetrics MetricsOfCurrentFont(CDC* pDC) {
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    return {static_cast<int>(pDC->GetTextExtent("A", 1).cx), static_cast<int>(tm.tmAscent),
            static_cast<int>(tm.tmInternalLeading)};
}

int AscentOfCurrentFont(CDC* pDC) {
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    return static_cast<int>(tm.tmAscent);
}

}  // namespace

// An unknown key gives an empty string. The drawing form then paints nothing and the measuring
// form returns a zero size, but the text form still adds its line break.
CString AnalysisHeaderText(char key, const CSequenceDataPool& pool) {
    CString text;
    switch (key) {
        case 'U':
            text = "Upper Primer ";
            AppendPrimer(text, pool, CSequenceDataPool::kUpper);
            break;
        case 'L':
            text = "Lower Primer ";
            AppendPrimer(text, pool, CSequenceDataPool::kLower);
            break;
        case 'C':
            text.Format("Current Tarnu %d-mer [%ld]", static_cast<int>(pool.GetTarnuLength()),
                        static_cast<long>(PositionNumber(pool.m_currentPosition, pool.m_firstNumber)));
            break;
        case 'B':
            text = "Primers:  ";
            AppendPrimer(text, pool, CSequenceDataPool::kUpper);
            text += "     ";
            AppendPrimer(text, pool, CSequenceDataPool::kLower);
            break;
        case 'P':
            // The length is the total of the product composition held in the pool, so it is only
            // as current as that composition.
            text.Format("Amplified Product [%ld bp]",
                        static_cast<long>(pool.m_productComposition.m_count[CompositionCounts::kTotal]));
            break;
        case 'S': text.Format("Entire Sequence [%ld nt]", static_cast<long>(pool.GetSequenceLength())); break;
        default: break;
    }
    return text;
}

void DrawAnalysisHeader(CDC* pDC, char key, const CSequenceDataPool& pool, int x, int y) {
    const CString text = AnalysisHeaderText(key, pool);
    if (text.IsEmpty())
        return;
    CDCState state(pDC);
    CFontSelector fonts(pDC);
    fonts.Select(kSansFont, kNormalWeight);
    pDC->SetTextColor(ColorByIndex(1));
    pDC->SetBkMode(TRANSPARENT);
    pDC->TextOut(x, y, text);
}

void WriteAnalysisHeader(CString& out, char key, const CSequenceDataPool& pool) {
    out += AnalysisHeaderText(key, pool);
    out += '\n';
}

CSize MeasureAnalysisHeader(CDC* pDC, char key, const CSequenceDataPool& pool) {
    const CString text = AnalysisHeaderText(key, pool);
    if (text.IsEmpty())
        return CSize(0, 0);
    CFontSelector fonts(pDC);
    // The same font and weight as in DrawAnalysisHeader; a change to one has to be made in both or
    // the size no longer fits the drawing.
    fonts.Select(kSansFont, kNormalWeight);
    return pDC->GetTextExtent(text);
}

// The order of the two positions tells which ends of the arms they mark. With first 5 and second
// 10 they are the pair next to the loop, leaving 10 - 5 - 1 = 4 letters. With first 12, second 2
// and length 3 they are the outermost pair: the arms are 2-4 and 10-12, and 12 - 6 - 2 + 1 = 5
// letters lie between.
LONG HairpinLoopLength(const HairpinStemRecord& stem) {
    if (stem.m_first < stem.m_second)
        return stem.m_second - stem.m_first - 1;
    return stem.m_first - 2 * static_cast<LONG>(stem.m_length) - stem.m_second + 1;
}

// Folds the strand into two rows with paired letters in the same column. For length 20, first 5,
// second 10 and 3 pairs, the arms are 3-5 and 10-12 and the loop has 4 letters, so the top row
// takes 8 letters and the bottom row 12. An odd loop leaves its middle letter, at index m_top, to
// neither row.
HairpinLayout LayoutHairpin(const HairpinStemRecord& stem, short length) {
    HairpinLayout layout;
    const bool inner = stem.m_first < stem.m_second;
    const LONG n = length;
    const LONG pairs = stem.m_length;
    const LONG sum = stem.m_first + stem.m_second;
    layout.m_loop = HairpinLoopLength(stem);
    layout.m_first5 = inner ? stem.m_first - pairs + 1 : stem.m_second;
    layout.m_last5 = layout.m_first5 + pairs - 1;
    layout.m_first3 = inner ? stem.m_second : stem.m_first - pairs + 1;
    layout.m_top = layout.m_last5 + 1 + layout.m_loop / 2;
    layout.m_bottom = n - layout.m_first3 + layout.m_loop / 2;
    // Only the row with the shorter tail is shifted. In the example above the indent is 20 - 1 -
    // 15 = 4, which puts letter 5 in column 9, where letter 10 stands in the bottom row. The
    // indents are not negative as long as the sum is at most n - 1 for an inner pair and at least
    // n - 1 for an outer one.
    layout.m_topIndent = inner ? n - 1 - sum : 0;
    layout.m_bottomIndent = inner ? 0 : sum + 1 - n;
    return layout;
}

// Writes three lines: the 5' row, the bonds with the loop's end, and the 3' row read backwards
// from the strand's last letter. No line break follows the last one, so the caller adds it.
void WriteDuplex(CString& out, HairpinStemRecord stem, const char* strand, short length) {
    const HairpinLayout h = LayoutHairpin(stem, length);
    AppendRepeated(out, static_cast<int>(h.m_topIndent), ' ');
    out += "5' ";
    for (LONG k = 0; k < h.m_top; ++k)
        out += strand[k];
    out += '\n';
    // The 3 is the width of the "5' " label, which the bond line has to skip to stay under the
    // letters.
    AppendRepeated(out, static_cast<int>(h.m_topIndent + 3 + h.m_first5), ' ');
    AppendRepeated(out, stem.m_length, '|');
    AppendRepeated(out, static_cast<int>(h.m_loop / 2), ' ');
    // The bars and the half loop end exactly one column past the top row, so the unpaired middle
    // letter or the bracket closes both rows.
    out += h.OddLoop() ? strand[h.m_top] : ')';
    out += '\n';
    AppendRepeated(out, static_cast<int>(h.m_bottomIndent), ' ');
    out += "3' ";
    for (LONG m = 0; m < h.m_bottom; ++m)
        out += strand[length - 1 - m];
}

// Draws the layout of WriteDuplex in pixels. Each letter gets a cell as wide as "A", which keeps
// pairs aligned even in a proportional font. The labels stand to the left of x when a row has no
// indent, so the caller has to leave room for them there.
void DrawDuplex(CDC* pDC, HairpinStemRecord stem, const char* strand, short length, int x, int y, int letterFont,
                int labelFont) {
    const HairpinLayout h = LayoutHairpin(stem, length);
    CDCState state(pDC);
    CFontSelector fonts(pDC);
    pDC->SetTextColor(ColorByIndex(1));
    pDC->SetBkColor(ColorByIndex(7));
    pDC->SetBkMode(TRANSPARENT);

    // Metrics belong to the selected font, so the label is measured before the letter font
    // replaces it.
    fonts.Select(labelFont, kNormalWeight);
    const int labelAscent = AscentOfCurrentFont(pDC);
    const int width5 = pDC->GetTextExtent(k5Label, 2).cx;
    const int width3 = pDC->GetTextExtent(k3Label, 2).cx;
    fonts.Select(letterFont, kNormalWeight);
    const LetterMetrics m = MetricsOfCurrentFont(pDC);
    const int c = m.m_cell;
    const int a = m.m_ascent;
    const int bottomY = y + a + 7;

    // Labels raised to the letters' baseline, ending where the line's indent ends.
    fonts.Select(labelFont, kNormalWeight);
    pDC->SetTextColor(ColorByIndex(3));
    pDC->TextOut(x + c * static_cast<int>(h.m_topIndent) - width5, y + a - labelAscent, k5Label, 2);
    pDC->TextOut(x + c * static_cast<int>(h.m_bottomIndent) - width3, bottomY + a - labelAscent, k3Label, 2);

    fonts.Select(letterFont, kNormalWeight);
    for (LONG k = 0; k < h.m_top; ++k) {
        const bool arm = k >= h.m_first5 && k <= h.m_last5;
        pDC->SetTextColor(ColorByIndex(arm ? 6 : 1));
        pDC->TextOut(x + 3 + c * static_cast<int>(h.m_topIndent + k), y, &strand[k], 1);
    }
    // The 3' arm is tested by strand index, not by column, because the bottom row runs backwards.
    const LONG last3 = h.m_first3 + stem.m_length - 1;
    for (LONG i = 0; i < h.m_bottom; ++i) {
        const LONG index = length - 1 - i;
        const bool arm = index >= h.m_first3 && index <= last3;
        pDC->SetTextColor(ColorByIndex(arm ? 6 : 1));
        pDC->TextOut(x + 3 + c * static_cast<int>(h.m_bottomIndent + i), bottomY, &strand[index], 1);
    }

    const int w = letterFont == kLetterFont ? 2 : 1;
    {
        // The old pen goes back before bondPen is destroyed at the end of the block, since a GDI
        // pen must not be deleted while it is selected.
        CPen bondPen(PS_SOLID, w, ColorByIndex(2));
        CPen* old = pDC->SelectObject(&bondPen);
        for (LONG k = h.m_first5; k <= h.m_last5; ++k) {
            const int cx = x + 3 + c * static_cast<int>(h.m_topIndent + k) + c / 2;
            pDC->MoveTo(cx, y + a + w);
            pDC->LineTo(cx, y + a + 10);
        }
        pDC->SelectObject(old);
    }

    // Both rows end in the same column, indent plus letter count, so one x position serves the
    // upper and the lower end of the loop. In the example of LayoutHairpin that is 4 + 8 = 0 + 12.
    const int xe = x + 3 + c * static_cast<int>(h.m_topIndent + h.m_top);
    const int left = xe + 1;
    const int right = xe + 3 + c / 2;
    const int top = y + a / 2 + m.m_leading + w - 2;
    // The distance a + 7 equals the one between the two letter rows, so each end of the curve
    // meets its row at the same height.
    const int bottom = top + a + 7;
    CPen loopPen(PS_SOLID, 1, ColorByIndex(0));
    CPen* old = pDC->SelectObject(&loopPen);
    pDC->MoveTo(left, top);
    pDC->LineTo(right - 2, top);
    pDC->LineTo(right, top + 2);
    pDC->LineTo(right, top + 5);
    // An even loop is closed by a straight line; an odd one leaves a gap there for its middle
    // letter, set about halfway between the rows.
    if (!h.OddLoop()) {
        pDC->LineTo(right, bottom - 4);
    } else {
        pDC->SetTextColor(ColorByIndex(1));
        pDC->TextOut(xe + 3, y + (a + 7) - (a + 7) / 2, &strand[h.m_top], 1);
    }
    pDC->MoveTo(left, bottom);
    pDC->LineTo(right - 2, bottom);
    pDC->LineTo(right, bottom - 2);
    pDC->LineTo(right, bottom - 5);
    pDC->SelectObject(old);
}

// Gives the width only; the height is 0. The indents can be left out because the row without an
// indent is at least as wide as the shifted one and its indent together, so the maximum covers
// both.
CSize MeasureDuplex(CDC* pDC, const HairpinStemRecord& stem, const char* /*strand*/, short length, int letterFont,
                    int labelFont) {
    const HairpinLayout h = LayoutHairpin(stem, length);
    CFontSelector fonts(pDC);
    fonts.Select(labelFont, kNormalWeight);
    const int width5 = pDC->GetTextExtent(k5Label, 2).cx;
    const int width3 = pDC->GetTextExtent(k3Label, 2).cx;
    fonts.Select(letterFont, kNormalWeight);
    const int c = pDC->GetTextExtent("A", 1).cx;
    int width = std::max(c * static_cast<int>(h.m_top) + width5 + 3, c * static_cast<int>(h.m_bottom) + width3 + 3);
    if (h.OddLoop())
        width += c;
    return CSize(width + 4, 0);
}

// The limit named is one below the minimum: a minimum of 4 gives "No stems longer than 3 bp." At 2
// or less the plain wording is used.
CString NoStemsNoteText(short minimumStem) {
    CString text;
    if (minimumStem <= 2)
        text = "No stems found.";
    else
        text.Format("No stems longer than %d bp.", minimumStem - 1);
    return text;
}

// Sets no colours or background mode, so the note takes those the caller left in the device
// context.
void DrawNoStemsNote(CDC* pDC, short minimumStem, int x, int y) {
    CFontSelector fonts(pDC);
    fonts.Select(kSansFont, kNormalWeight);
    pDC->TextOut(x, y, NoStemsNoteText(minimumStem));
}

void DrawNoStemsNoteInRect(CDC* pDC, short minimumStem, CRect rect) {
    CFontSelector fonts(pDC);
    fonts.Select(kSansFont, kNormalWeight);
    // DT_VCENTER works only together with DT_SINGLELINE.
    pDC->DrawText(NoStemsNoteText(minimumStem), &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void WriteNoStemsNote(CString& out, short minimumStem) {
    out += NoStemsNoteText(minimumStem);
}

CSize MeasureNoStemsNote(CDC* pDC, short minimumStem) {
    CFontSelector fonts(pDC);
    fonts.Select(kSansFont, kNormalWeight);
    return pDC->GetTextExtent(NoStemsNoteText(minimumStem));
}

void WriteStrandLine(CString& out, const char* strand, short length) {
    out += "5' ";
    for (short i = 0; i < length; ++i) {
        // Groups of three are counted from the 5' end, and the test for i > 0 avoids a second
        // space after the label. Seven letters ABCDEFG give "5' ABC DEF G 3'".
        if (i > 0 && i % 3 == 0)
            out += ' ';
        out += strand[i];
    }
    out += " 3'";
}

// A zero or negative count appends nothing.
void AppendRepeated(CString& out, int count, char ch) {
    for (int i = 0; i < count; ++i)
        out += ch;
}

// The stored value is in tenths with the sign reversed: 85 becomes -8.5 and -12 becomes 1.2.
float StabilityToKcal(short stability) {
    // -0.1 * 0 is a negative zero, which printf shows as "-0.0".
    return stability == 0 ? 0.0f : -0.1f * static_cast<float>(stability);
}

void WriteReportText(CReportWriter& writer, const CString& text) {
    const std::string& bytes = text.str();
    std::size_t start = 0;
    // Runs one step past the last byte so that the text after the final line break is written too;
    // the size test comes first and keeps that step from reading a byte. "ab\ncd" becomes text,
    // break, text, and an empty string still causes one empty WriteText.
    for (std::size_t i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && bytes[i] != '\n')
            continue;
        writer.WriteText(bytes.substr(start, i - start).c_str());
        if (i < bytes.size())
            writer.WriteChar('\n');
        start = i + 1;
    }
}

namespace {

// Runs a text form into a string, then writes it.
template <class Form>
void ToWriter(CReportWriter& writer, Form form) {
    CString text;
    form(text);
    WriteReportText(writer, text);
}

}  // namespace

void WriteAnalysisHeader(CReportWriter& writer, char key, const CSequenceDataPool& pool) {
    ToWriter(writer, [&](CString& out) { WriteAnalysisHeader(out, key, pool); });
}

void WriteDuplex(CReportWriter& writer, HairpinStemRecord stem, const char* strand, short length) {
    ToWriter(writer, [&](CString& out) { WriteDuplex(out, stem, strand, length); });
}

void WriteNoStemsNote(CReportWriter& writer, short minimumStem) {
    ToWriter(writer, [&](CString& out) { WriteNoStemsNote(out, minimumStem); });
}

void WriteStrandLine(CReportWriter& writer, const char* strand, short length) {
    ToWriter(writer, [&](CString& out) { WriteStrandLine(out, strand, length); });
}
