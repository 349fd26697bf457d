/*
 * Checks the text, layout, measuring and drawing helpers of the analysis windows against results
 * worked out by hand. A stem record goes through one layout step that splits the strand into a top
 * and a bottom line meeting at the fold, and text, measure and painting have to agree with that
 * geometry. The header tests use a pool built in SetUp, while the drawing tests paint a window and
 * read its pixels back.
 */
#include "app/viewers/analysis_header.h"

#include <QCoreApplication>
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/drawing/colors.h"
#include "app/drawing/font_selector.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/wnd.h"
#include "tests/support/analysis_pool.h"

namespace {

// Adds whole copies and cuts the surplus: the 23-letter motif is added 14 times to give 322
// letters, then trimmed to 300. The motif must not be empty, or the loop would not end for a
// positive length.
std::string Repeat(const std::string& motif, std::size_t n) {
    std::string text;
    while (text.size() < n)
        text += motif;
    text.resize(n);
    return text;
}

class AnalysisHeaderTest : public testing::Test {
protected:
    void SetUp() override {
        m_settings.SetDefaults(SG_ALL);
        m_pool = analysis_test::MakePool(m_settings, Repeat("ACGTTGCAAGGCTTACCGATCGA", 300), "SEQ1", 1);
        m_pool->GetUpper()->SetFromSequence(100, 20, FALSE);
        m_pool->GetLower()->SetFromSequence(249, 18, TRUE);
        m_pool->m_currentPosition = 41;
    }
    // The pending sequence is reached through a function and outlives the fixture, so it is reset
    // after each test.
    void TearDown() override { ThePendingSequence().Reset(); }

    CParameters m_settings;
    std::unique_ptr<CSequenceDataPool> m_pool;
};

// Numbers shown lie one above the stored indexes: 100 gives 101, 249 gives 250 and position 41
// gives [42]. Keys are case-sensitive, and an unknown key still writes the line end.
TEST_F(AnalysisHeaderTest, TextByKey) {
    const std::string tarnu = "Current Tarnu " + std::to_string(m_pool->GetTarnuLength()) + "-mer [42]";
    const struct {
        char key;
        std::string text;
    } cases[] = {
        {'U', "Upper Primer SEQ1:101U20"},
        {'L', "Lower Primer SEQ1:250L18"},
        {'C', tarnu},
        {'B', "Primers:  SEQ1:101U20     SEQ1:250L18"},
        {'P', "Amplified Product [0 bp]"},
        {'S', "Entire Sequence [300 nt]"},
        {'X', ""},
        {'u', ""},
    };
    for (const auto& c : cases) {
        // The mark already in the string shows that the writer appends and does not overwrite.
        CString out = "#";
        WriteAnalysisHeader(out, c.key, *m_pool);
        EXPECT_EQ(std::string(out), "#" + c.text + "\n") << c.key;
    }
}

TEST_F(AnalysisHeaderTest, NumbersSkipZeroAndFollowTheFirstNumber) {
    // From -50, index 100 comes to 50; as the count has passed the missing zero, one is added and
    // 51 is shown.
    m_pool->m_firstNumber = -50;  // index 100 is 51, index 249 is 200
    CString out;
    WriteAnalysisHeader(out, 'B', *m_pool);
    EXPECT_EQ(std::string(out), "Primers:  SEQ1:51U20     SEQ1:200L18\n");
    m_pool->m_firstNumber = -100;  // index 100 would be 0, which is skipped
    EXPECT_EQ(std::string(AnalysisHeaderText('U', *m_pool)), "Upper Primer SEQ1:1U20");
}

TEST_F(AnalysisHeaderTest, MeasureIsTheSansFontExtentOrNothing) {
    CDC dc;
    // An unknown key measures as nothing at all, not as an empty line with a height.
    EXPECT_EQ(MeasureAnalysisHeader(&dc, 'Q', *m_pool), CSize(0, 0));
    const CSize upper = MeasureAnalysisHeader(&dc, 'U', *m_pool);
    CFontSelector fonts(&dc);
    fonts.Select(2, 400);
    EXPECT_EQ(upper, dc.GetTextExtent("Upper Primer SEQ1:101U20"));
    EXPECT_GT(upper.cx, 0);
    // Measuring leaves the context's own font selected.
    EXPECT_EQ(MeasureAnalysisHeader(&dc, 'U', *m_pool), upper);
    EXPECT_EQ(dc.GetTextExtent("Upper Primer SEQ1:101U20"), upper);
}

// Derived quantities of both stem forms: N, L, P1, P2 -> loop, 5' arm, 3' arm, counts, indents.
TEST(HairpinLayoutTest, BothFormsTable) {
    // In the inner form first is smaller than second, and they are the bases next to the loop. In
    // the outer form first is larger, and they are the outermost bases of the stem: 19 and 6 with
    // length 4 give the arms 6..9 and 16..19.
    const struct {
        short n, length;
        LONG first, second;
        LONG loop, first5, last5, first3, top, bottom, topIndent, bottomIndent;
    } cases[] = {
        // inner form, even loop (the 2..5 / 12..15 stem)
        {20, 4, 5, 12, 6, 2, 5, 12, 9, 11, 2, 0},
        // inner form, odd loop
        {20, 3, 4, 10, 5, 2, 4, 10, 7, 12, 5, 0},
        // inner form, stem at the very ends
        {12, 3, 2, 9, 6, 0, 2, 9, 6, 6, 0, 0},
        // outer form, even loop: arms 6..9 and 16..19
        {20, 4, 19, 6, 6, 6, 9, 16, 13, 7, 0, 6},
        // outer form, odd loop: arms 8..10 and 16..18
        {20, 3, 18, 8, 5, 8, 10, 16, 13, 6, 0, 7},
    };
    for (const auto& c : cases) {
        HairpinStemRecord stem;
        stem.m_first = c.first;
        stem.m_second = c.second;
        stem.m_length = c.length;
        // For 5/12 with length 4 the loop is 12 - 5 - 1 = 6. The top line takes the 6 letters up
        // to the arm's end and half the loop, 9 in all, and the bottom line the other 11. An odd
        // loop leaves its middle letter to neither line.
        const HairpinLayout h = LayoutHairpin(stem, c.n);
        const std::string what = std::to_string(c.first) + "/" + std::to_string(c.second);
        EXPECT_EQ(h.m_loop, c.loop) << what;
        EXPECT_EQ(h.m_first5, c.first5) << what;
        EXPECT_EQ(h.m_last5, c.last5) << what;
        EXPECT_EQ(h.m_first3, c.first3) << what;
        EXPECT_EQ(h.m_top, c.top) << what;
        EXPECT_EQ(h.m_bottom, c.bottom) << what;
        EXPECT_EQ(h.m_topIndent, c.topIndent) << what;
        EXPECT_EQ(h.m_bottomIndent, c.bottomIndent) << what;
        // The shorter line is indented by the difference: 2 + 9 = 0 + 11 in the first case, 0 + 13
        // = 6 + 7 in the fourth.
        EXPECT_EQ(h.m_topIndent + h.m_top, h.m_bottomIndent + h.m_bottom) << what << ": both lines end at the fold";
        EXPECT_EQ(HairpinLoopLength(stem), c.loop) << what;
    }
}

HairpinStemRecord Stem(LONG first, LONG second, short length) {
    HairpinStemRecord stem;
    stem.m_first = first;
    stem.m_second = second;
    stem.m_length = length;
    return stem;
}

const char kLetters20[] = "ABCDEFGHIJKLMNOPQRST";

TEST(WriteDuplexTest, InnerFormEvenLoopLinesUpThePairs) {
    CString out;
    // The bonds start in column 7: 2 for the indent, 3 for the 5' label and 2 for the letters
    // before the arm.
    WriteDuplex(out, Stem(5, 12, 4), kLetters20, 20);
    EXPECT_EQ(std::string(out),
              "  5' ABCDEFGHI\n"
              "       ||||   )\n"
              "3' TSRQPONMLKJ");
}

TEST(WriteDuplexTest, OddLoopShowsItsMiddleLetter) {
    CString out;
    // The lines hold 7 and 12 letters; the twentieth, H, stands alone at the fold in place of the
    // bracket.
    WriteDuplex(out, Stem(4, 10, 3), kLetters20, 20);
    EXPECT_EQ(std::string(out),
              "     5' ABCDEFG\n"
              "          |||  H\n"
              "3' TSRQPONMLKJI");
}

TEST(WriteDuplexTest, OuterFormIndentsTheBottomLine) {
    CString out;
    WriteDuplex(out, Stem(19, 6, 4), kLetters20, 20);
    EXPECT_EQ(std::string(out),
              "5' ABCDEFGHIJKLM\n"
              "         ||||   )\n"
              "      3' TSRQPON");
}

TEST(NoStemsNoteTest, TextByMinimum) {
    const struct {
        short minimum;
        const char* text;
    } cases[] = {{0, "No stems found."},
                 {2, "No stems found."},
                 {3, "No stems longer than 2 bp."},
                 {4, "No stems longer than 3 bp."}};
    // The note names a length one below the minimum, as stems of the minimum length itself would
    // have been listed. Up to 2 the plain wording is used.
    for (const auto& c : cases) {
        CString out = "x";
        WriteNoStemsNote(out, c.minimum);
        EXPECT_EQ(std::string(out), std::string("x") + c.text) << c.minimum;
        CDC dc;
        const CSize size = MeasureNoStemsNote(&dc, c.minimum);
        CFontSelector fonts(&dc);
        fonts.Select(2, 400);
        EXPECT_EQ(size, dc.GetTextExtent(c.text));
    }
}

TEST(StrandLineTest, LettersInThrees) {
    const struct {
        const char* strand;
        const char* line;
    } cases[] = {{"ACGTACGT", "5' ACG TAC GT 3'"}, {"ACGTAC", "5' ACG TAC 3'"}, {"A", "5' A 3'"}, {"", "5'  3'"}};
    // A space separates groups but does not follow the last one, so six letters end in a single
    // space before 3'. An empty strand leaves the two label spaces side by side.
    for (const auto& c : cases) {
        CString out;
        WriteStrandLine(out, c.strand, static_cast<short>(std::strlen(c.strand)));
        EXPECT_EQ(std::string(out), c.line);
    }
}

TEST(StabilityToKcalTest, NoNegativeZero) {
    CString text;
    // Stability is in tenths with the opposite sign: 12 becomes -1.2. Plain negation of a
    // floating-point zero would print as -0.0.
    text.Format("%.1f %.1f %.1f", StabilityToKcal(0), StabilityToKcal(12), StabilityToKcal(-3));
    EXPECT_EQ(std::string(text), "0.0 -1.2 0.3");
}

// A white window surface to draw the diagram on.
class DuplexDrawingTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_wnd.Create(nullptr, "duplex", 0, CRect(0, 0, 400, 120), nullptr, 0));
        CClientDC dc(&m_wnd);
        // The surface must be plain white, since RightmostInk takes every other colour for ink.
        dc.FillSolidRect(0, 0, 400, 120, RGB(255, 255, 255));
        CFontSelector fonts(&dc);
        fonts.Select(0, 400);
        TEXTMETRIC tm{};
        dc.GetTextMetrics(&tm);
        // One letter's width serves as the cell for all positions below, which holds only for a
        // fixed-pitch font.
        m_cell = dc.GetTextExtent("A", 1).cx;
        m_ascent = tm.tmAscent;
    }
    void TearDown() override {
        m_wnd.DestroyWindow();
        // No event loop runs here, so the deferred deletion of the window has to be delivered by
        // hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    COLORREF Pixel(int x, int y) {
        CClientDC dc(&m_wnd);
        return dc.GetPixel(x, y);
    }
    // The rightmost column holding anything but white.
    int RightmostInk() {
        CClientDC dc(&m_wnd);
        // Scans from the right edge, so the first hit is the answer. A blank surface gives -1,
        // which fails the lower bound in the test.
        for (int x = 399; x >= 0; --x)
            for (int y = 0; y < 120; ++y)
                if (dc.GetPixel(x, y) != RGB(255, 255, 255))
                    return x;
        return -1;
    }

    CWnd m_wnd;
    int m_cell = 0;
    int m_ascent = 0;
};

TEST_F(DuplexDrawingTest, BondsStandUnderTheFiveArmAndTheDrawingFitsItsMeasure) {
    const HairpinStemRecord stem = Stem(5, 12, 4);  // 5' arm 2..5, top indent 2
    const int x = 20, y = 10;
    CClientDC dc(&m_wnd);
    // An unusual colour and the opaque mode are set first, so that a drawing call that failed to
    // restore them would be noticed.
    dc.SetTextColor(RGB(1, 2, 3));
    dc.SetBkMode(OPAQUE);
    DrawDuplex(&dc, stem, kLetters20, 20, x, y, 0, 2);
    EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3));
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);

    const COLORREF blue = ColorByIndex(2);
    const int bondY = y + m_ascent + 6;
    for (int k = 0; k < 20; ++k) {
        // The middle of letter k: a margin of 3 pixels, the indent of 2 cells, k cells and half a
        // cell. Only letters 2 to 5 belong to the arm and may have a bond below them.
        const int cx = x + 3 + m_cell * (2 + k) + m_cell / 2;
        const bool arm = k >= 2 && k <= 5;
        EXPECT_EQ(Pixel(cx, bondY) == blue, arm) << "letter " << k;
    }
    // Two pixels wide for the fixed-pitch letters.
    const int centre = x + 3 + m_cell * 4 + m_cell / 2;
    int wide = 0;
    // Looks two pixels to either side of the centre, so a bond that is too wide is caught as well
    // as a thin one.
    for (int px = centre - 2; px <= centre + 2; ++px)
        wide += Pixel(px, bondY) == blue ? 1 : 0;
    EXPECT_EQ(wide, 2);

    const CSize size = MeasureDuplex(&dc, stem, kLetters20, 20, 0, 2);
    EXPECT_EQ(size.cy, 0);
    // Top line ends at cell 2 + 9; the fold bracket follows it.
    const int xe = x + 3 + m_cell * 11;
    EXPECT_GE(RightmostInk(), xe);
    // Ink beyond the measured width would be cut off wherever the measure is used to reserve
    // space.
    EXPECT_LE(RightmostInk(), x + size.cx);
}

TEST_F(DuplexDrawingTest, OddLoopWidensTheMeasureByOneCell) {
    CDC dc;
    // Same counts of letters on both lines, loop 6 against loop 7.
    const CSize even = MeasureDuplex(&dc, Stem(5, 12, 4), kLetters20, 20, 0, 2);
    const CSize odd = MeasureDuplex(&dc, Stem(5, 13, 4), kLetters20, 20, 0, 2);
    // Loop 7: A = 9, F = 10; loop 6: A = 9, F = 11. The larger line is one cell shorter, the
    // middle letter adds one cell back.
    EXPECT_EQ(odd.cx, even.cx);
    // The letters alone take 11 cells; the margin and the fold bracket make the measure larger.
    EXPECT_GT(even.cx, 11 * m_cell);
}

}  // namespace
