// The reports of the Multiplexing and Primer Pairs windows, byte for byte, on their
// own and as the document's Print/Save choice writes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/dialogs/ps_options_dlg.h"
#include "app/reports/document_report.h"
#include "chemistry/common/number_format.h"
#include "chemistry/sequence/position_numbering.h"
#include "chemistry/strands/strand_letters.h"
#include "chemistry/strands/strand_properties.h"
#include "chemistry/strands/thermodynamics.h"
#include "tests/search/multiplex/mplx_window_fixture.h"

namespace {

// The degree sign in UTF-8 is one character but two bytes, so widths counted in bytes come out one
// larger where it appears.
constexpr const char* kDegrees = "\xC2\xB0";

std::string Format(const char* format, double value) {
    CString text;
    text.Format(format, value);
    return std::string(text);
}

class MplxReportsTest : public MplxWindowFixture {
protected:
    void SetUp() override {
        MplxWindowFixture::SetUp();
        // The tests overwrite the shared Print/Save choices, so a copy is kept for TearDown to put
        // back. This line runs even after a failed assertion in the base SetUp, which returns only
        // from that function, so TearDown never restores an unfilled copy.
        m_choices = m_global.m_psOptions;
    }
    void TearDown() override {
        m_global.m_psOptions = m_choices;
        MplxWindowFixture::TearDown();
    }
    // The writer's own title block, as every report starts.
    std::string TitleBlock(const char* title) {
        const std::string path = m_folder.File("title.txt");
        {
            // The writer is closed and destroyed inside this block, before the file is opened for
            // reading, so the length taken below covers the whole title block.
            CReportWriter writer(path.c_str(), TRUE);
            writer.WriteTitleBlock(title);
            writer.Close();
        }
        CFile file;
        EXPECT_TRUE(file.Open(path.c_str(), CFile::modeRead));
        std::string text(static_cast<std::size_t>(file.GetLength()), '\0');
        file.Read(text.data(), static_cast<UINT>(text.size()));
        return text;
    }
    // The position is the left end of the primer for both strands, and position + length must lie
    // within the sequence. An upper primer is copied as it stands; a lower one is then reversed
    // onto its own strand, so both read 5' to 3'.
    std::string Letters(LONG position, char strand, int length) {
        std::string p(Pool().GetSequence() + position, static_cast<std::size_t>(length));
        if (strand == 'L')
            ReverseInPlace(p.data(), length, TRUE, Pool().GetRna());
        return p;
    }
    // Builds the expected text of one pick from the chemistry functions and the document's
    // parameters, so a difference points to layout or inputs rather than to the chemistry. The
    // block ends without a line break; callers add the empty line between blocks.
    std::string PickBlock(LONG position, char strand) {
        const ParameterValues& s = *m_doc->GetParameters();
        const std::string p = Letters(position, strand, Length());
        const WORD n = static_cast<WORD>(Length());
        const BOOL rna = Pool().GetRna();
        CString name;
        name.Format("%s:%ld%c%d\r\n", Pool().m_name.c_str(),
                    static_cast<long>(PositionNumber(position, Pool().m_firstNumber)), strand, static_cast<int>(n));
        std::string out(name);
        out += "5' ";
        // A blank goes before letters 4, 7, 10 and so on: 20 letters give six groups of three and
        // one of two, with six blanks.
        for (std::size_t i = 0; i < p.size(); ++i)
            out += (i > 0 && i % 3 == 0 ? " " : "") + std::string(1, p[i]);
        out += " 3'\r\n";
        const float tm =
            NNMeltingTemp(p.c_str(), 0, n, RLnConcentration(s.m_conc), SaltCorrection(s.m_effMnvConc), rna);
        out += "Tm:           " + Format("%8.1f", tm) + " " + kDegrees + "C (salt " + Format("%.1f", s.m_effMnvConc) +
               " mM; tarnu " + Format("%.1f", s.m_conc) + " pM)\r\n";
        // The free energy is counted in tenths with the opposite sign, so 352 prints as -35.2. The
        // temperature goes in as kelvin: 25 degrees becomes 298.15.
        CString label;
        label.Format("deltaG (%d %sC):", static_cast<int>(s.m_degrC), kDegrees);
        // Fifteen characters: longer than the labels' fourteen columns, so no padding.
        out += std::string(label) +
               Format("%8.1f", -0.1 * StretchFreeEnergy(p.c_str(), 0, n, rna, s.m_degrC + 273.15f)) + " kcal/mol\r\n";
        const float e = ExtinctionCoefficientNN(p.c_str(), 0, n, rna);
        // With an extinction coefficient of 200 and a mass of 6100, this line shows 5.00 and the
        // next one 30.5.
        out += "1/E:          " + Format("%8.2f", 1000.0 / e) + " nmol/A260\r\n";
        out += std::string(14, ' ') + Format("%8.1f", MrOfStretch(p.c_str(), 0, n, rna) / e) + " \xC2\xB5g/A260";
        return out;
    }
    // Records by hand: the report reads the array, whatever filled it.
    void FillPairs(const std::vector<PrimerPairRecord>& records) {
        CPrimerPairArray& pairs = m_doc->GetMultiplexedPairs();
        pairs.RemoveAll();
        for (const PrimerPairRecord& r : records)
            pairs.Add(r);
        // Both concentrations are in picomolar: 200000 is 200 nM and 1500000 is 1.5 uM. They
        // differ, so a swap of upper and lower would show in the report.
        m_doc->GetMultiplexedPairSnapshot() = {55, 200000.0f, 1500000.0f, 50.0f, 1.5f};
    }
    CPrimerPairsViewer* PairsReportViewer() {
        return dynamic_cast<CPrimerPairsViewer*>(CDocViewer::CreateAndOpen(VT_PAIRS_MULTIPLEXING, 2, m_doc));
    }

    std::array<BYTE, kPrintSaveOptionsSize> m_choices{};
};

TEST_F(MplxReportsTest, WithoutPicksTheReportSaysSoAndNamesNoPairs) {
    OpenWindow();
    EXPECT_EQ(ReportOf(m_viewer), TitleBlock("Multiplexing") + "No primers selected.\r\n\r\nNo primer pairs.");
}

TEST_F(MplxReportsTest, EachPickHasItsBlockOnItsOwnFiveToThreeLetters) {
    OpenWindow();
    // Two upper picks form no pair.
    const LONG u1 = PickFrom('U', 0);
    const LONG u2 = PickFrom('U', u1 + Length());
    ASSERT_TRUE(m_doc->GetMultiplexedPairs().IsEmpty());
    EXPECT_EQ(ReportOf(m_viewer), TitleBlock("Multiplexing") + PickBlock(u1, 'U') + "\r\n\r\n" + PickBlock(u2, 'U') +
                                      "\r\n\r\nNo primer pairs.");
    // A lower pick downstream pairs with both: the closing note goes.
    const LONG l = PickFrom('L', u2 + 2 * Length());
    ASSERT_FALSE(m_doc->GetMultiplexedPairs().IsEmpty());
    // Blocks follow the order of the picks, and nothing comes after the last one, not even a line
    // break.
    EXPECT_EQ(ReportOf(m_viewer), TitleBlock("Multiplexing") + PickBlock(u1, 'U') + "\r\n\r\n" + PickBlock(u2, 'U') +
                                      "\r\n\r\n" + PickBlock(l, 'L'));
}

TEST_F(MplxReportsTest, TheListFormHasOneRightAlignedLinePerPair) {
    m_global.m_psOptions[PS_PAIRS_LIST_ONLY] = 1;
    const LONG n = Pool().GetSequenceLength();
    // The second pair's upper primer lies after its lower one: the product goes round.
    FillPairs({{10, 300, 20, 20, 553, 505}, {n - 100, 40, 20, 20, 1055, 498}});
    CPrimerPairsViewer* viewer = PairsReportViewer();
    ASSERT_NE(viewer, nullptr);
    CString first, second;
    // The product runs from the upper primer's start to the lower primer's end: 300 + 20 - 10 =
    // 310. Temperature and %GC are stored in tenths, so 553 prints as 55.3 and 505 as 50.5.
    first.Format("%4d%7ld%7ld%7d%7.1f%7.1f\r\n", 1, static_cast<long>(PositionNumber(10, Pool().m_firstNumber)),
                 static_cast<long>(PositionNumber(300, Pool().m_firstNumber)), 310, 55.3, 50.5);
    // Round the end of the sequence, the product is the 100 positions from the upper primer's
    // start plus the 60 up to the lower primer's end: 160.
    second.Format("%4d%7ld%7ld%7ld%7.1f%7.1f\r\n", 2, static_cast<long>(PositionNumber(n - 100, Pool().m_firstNumber)),
                  static_cast<long>(PositionNumber(40, Pool().m_firstNumber)), static_cast<long>(160), 105.5, 49.8);
    // The rule is as long as a line: one column of 4 and five of 7 make 39.
    const std::string rule(39, '-');
    EXPECT_EQ(ReportOf(viewer), TitleBlock("Primer Pairs - Multiplexing") + rule + "\r\n" +
                                    "   #     Positions  Prod.   Opt.    %GC\r\n" +
                                    "        of Primers   Len.    Ta\r\n" + rule + "\r\n" + std::string(first) +
                                    std::string(second) + rule);
    delete viewer;
}

TEST_F(MplxReportsTest, TheFullAnalysisStartsWithTheConditionsOfThePairSnapshot) {
    m_global.m_psOptions[PS_PAIRS_LIST_ONLY] = 0;
    FillPairs({{10, 300, 20, 20, 553, 505}});
    CPrimerPairsViewer* viewer = PairsReportViewer();
    ASSERT_NE(viewer, nullptr);
    const std::string report = ReportOf(viewer);
    // Deleted before the assertions below, so an ASSERT that leaves the test early cannot leave
    // the viewer behind.
    delete viewer;
    // 200 nM and 1.5 uM: the upper primer in nanomolar, the lower one in micromolar.
    CString tu, tl, tm, tg;
    WORD upperUnit = 1, lowerUnit = 1;
    FormatQuantity(tu, 200.0f, upperUnit);
    FormatQuantity(tl, 1500.0f, lowerUnit);
    // The factor tells the unit: 1 leaves 200 in nM, 1000 turns 1500 nM into 1.5 uM. The rows
    // below have these units written in, so other factors must stop the test here.
    ASSERT_EQ(upperUnit, 1);
    ASSERT_EQ(lowerUnit, 1000);
    FormatFloatAuto(tm, 50.0f, 0, 1);
    FormatFloatAuto(tg, 1.5f, 0, 1);
    constexpr int w = 3 + 13;  // "Concentration" is the longest text
    const auto row = [](const char* label, const std::string& value, const char* unit) {
        std::string line(label);
        line.resize(18, ' ');
        // The label fills 18 columns and the value ends in column 31; a blank and a two-letter
        // unit then reach 34, the rule's length. A value may have at most 13 characters, as the
        // subtraction is unsigned.
        return line + std::string(static_cast<std::size_t>(w - 3) - value.size(), ' ') + value + " " + unit + "\r\n";
    };
    const std::string rule(static_cast<std::size_t>(w + 18), '-');
    CString salt;
    salt.Format(" %.1f", static_cast<double>(EffectiveMonovalentSalt(50.0f, 1.5f)));
    const std::string conditions =
        rule + "\r\n" + std::string(18 + 3, ' ') + "Concentration\r\n" + rule + "\r\n" +
        row("Upper Primer", std::string(tu), "nM") + row("Lower Primer", std::string(tl), "\xC2\xB5M") +
        row("Monovalent Cation", std::string(tm), "mM") + row("Free Mg[2+]", std::string(tg), "mM") + rule + "\r\n" +
        "Total Na[+] Equivalent:" + std::string(salt) + "\r\n\r\n";
    const std::string pair = std::string(80, '-') + "\r\nPair #1\r\n" + "Product Length:                 310\r\n" +
                             "Optimal Annealing Temperature:  55.3 " + kDegrees + "C\r\n" +
                             "%GC:                            50.5\r\n\r\n";
    const std::string head = TitleBlock("Primer Pairs - Multiplexing") + conditions + pair;
    EXPECT_EQ(report.substr(0, head.size()), head);
    // The lower primer is named and written on its own strand's letters.
    CString lowerName;
    std::string grouped;
    const std::string lower = Letters(300, 'L', 20);
    for (std::size_t i = 0; i < lower.size(); ++i)
        grouped += (i > 0 && i % 3 == 0 ? " " : "") + std::string(1, lower[i]);
    lowerName.Format("%s:%ldL20\r\n5' %s 3'\r\n", Pool().m_name.c_str(),
                     static_cast<long>(PositionNumber(300, Pool().m_firstNumber)), grouped.c_str());
    EXPECT_NE(report.find(std::string(lowerName)), std::string::npos);
    // The last 82 bytes are a line break and 80 dashes, so nothing follows the closing rule.
    EXPECT_EQ(report.substr(report.size() - 82), "\r\n" + std::string(80, '-'));
}

TEST_F(MplxReportsTest, TheMultiplexChoiceWritesBothReportsInOrder) {
    // All choices are cleared first, so that the document report holds just what the two set below
    // ask for.
    m_global.m_psOptions.fill(0);
    m_global.m_psOptions[21] = 1;
    m_global.m_psOptions[PS_PAIRS_LIST_ONLY] = 1;
    OpenWindow();
    const LONG u = PickFrom('U', 0);
    PickFrom('L', u + 2 * Length());
    const std::string mplx = ReportOf(m_viewer);
    FrameCommand(ID_MPLX_PAIRS);
    CDocViewer* pairs = m_doc->FindViewer(VT_PAIRS_MULTIPLEXING);
    ASSERT_NE(pairs, nullptr);
    const std::string list = ReportOf(pairs);
    const std::string path = m_folder.File("document.txt");
    {
        CReportWriter writer(path.c_str(), TRUE);
        WriteDocumentReport(*m_doc, writer, FALSE);
        writer.Close();
    }
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    std::string text(static_cast<std::size_t>(file.GetLength()), '\0');
    file.Read(text.data(), static_cast<UINT>(text.size()));
    // The two reports join with nothing between them, the picks first and the pair list second.
    EXPECT_EQ(text, mplx + list);
}

}  // namespace
