// The duplex and hairpin viewers on a document, as report viewers (no window).
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "analyses/strands/dimer_viewer.h"
#include "analyses/strands/hairpin_viewer.h"
#include "app/reports/report_writer.h"
#include "app/viewers/viewer_factory.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "tests/analyses/analysis_window_fixture.h"

namespace {

constexpr WORD kReportViewer = 2;

class DuplexViewersTest : public AnalysisWindowFixture {
protected:
    // The base SetUp runs first because SetPrimer and m_doc come from the fixture. Both viewer
    // classes are registered here so that Make can create them through CDocViewer::CreateAndOpen.
    // The tests start from an Upper Primer of 20 letters at index 1200 and a Lower Primer of 22 at
    // index 2400.
    void SetUp() override {
        AnalysisWindowFixture::SetUp();
        RegisterViewerClass("CDimerViewer", MakeViewer<CDimerViewer>);
        RegisterViewerClass("CHairpinViewer", MakeViewer<CHairpinViewer>);
        SetPrimer(CSequenceDataPool::kUpper, 1200, 20);
        SetPrimer(CSequenceDataPool::kLower, 2400, 22);
    }
    void TearDown() override {
        // The viewers were opened on the fixture's document, so they are destroyed before the base
        // class takes its own state down.
        m_viewers.clear();
        AnalysisWindowFixture::TearDown();
    }
    template <class Viewer>
    Viewer* Make(ViewerType type) {
        // The cast gives null when nothing was created or the viewer is of another class, so
        // callers assert on the result before they use it.
        auto* viewer = dynamic_cast<Viewer*>(CDocViewer::CreateAndOpen(type, kReportViewer, m_doc));
        // m_viewers owns the viewer from here on. The pointer handed back stays valid until
        // TearDown and must not be deleted by a test.
        if (viewer)
            m_viewers.emplace_back(viewer);
        return viewer;
    }
    std::vector<std::unique_ptr<CDocViewer>> m_viewers;
};

TEST_F(DuplexViewersTest, DimerViewerFollowsThePrimerAndTheTemperature) {
    auto* viewer = Make<CDimerViewer>(VT_DUPLEX_UPPER);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(Body(viewer), DimerReport(VT_DUPLEX_UPPER));
    const std::string at25 = Body(viewer);

    SetPrimer(CSequenceDataPool::kUpper, 3000, 24);
    EXPECT_EQ(Body(viewer), DimerReport(VT_DUPLEX_UPPER));
    // Labels count from 1 where SetPrimer takes an index from 0, so index 3000 with 24 letters
    // reads 3001U24.
    EXPECT_NE(Body(viewer).find(":3001U24"), std::string::npos);

    // The first primer is put back so that the last comparison with at25 differs in temperature
    // alone.
    SetPrimer(CSequenceDataPool::kUpper, 1200, 20);
    m_doc->GetParameters()->m_degrC = 60;
    m_doc->RebuildScoreTables(FALSE, TRUE);
    EXPECT_EQ(Body(viewer), DimerReport(VT_DUPLEX_UPPER));
    EXPECT_NE(Body(viewer), at25) << "free energies at 60 degC differ";
}

TEST_F(DuplexViewersTest, CurrentTarnuDimersFollowThePositionNotThePrimers) {
    auto* viewer = Make<CDimerViewer>(VT_DUPLEX_CURRENT);
    ASSERT_NE(viewer, nullptr);
    const std::string before = Body(viewer);
    m_doc->SetCurrentPosition(777, nullptr);
    EXPECT_EQ(Body(viewer), DimerReport(VT_DUPLEX_CURRENT));
    EXPECT_NE(Body(viewer), before);
    // The report after the move is the reference: changing the Upper Primer must leave this text
    // exactly as it is.
    const std::string moved = Body(viewer);
    SetPrimer(CSequenceDataPool::kUpper, 10, 20);
    EXPECT_EQ(Body(viewer), moved);
}

TEST_F(DuplexViewersTest, MinimumStemOfTheCheckBox) {
    auto* dimers = Make<CDimerViewer>(VT_DUPLEX_LOWER);
    auto* hairpins = Make<CHairpinViewer>(VT_HAIRPIN_LOWER);
    ASSERT_TRUE(dimers && hairpins);
    EXPECT_EQ(dimers->GetMinStem(), 3);
    EXPECT_EQ(hairpins->GetMinStem(), 3);
    dimers->SetMinStem(2);
    hairpins->SetMinStem(2);
    EXPECT_EQ(Body(dimers), DimerReport(VT_DUPLEX_LOWER, 2));
    EXPECT_EQ(Body(hairpins), HairpinReport(VT_HAIRPIN_LOWER, 2));
    EXPECT_NE(Body(hairpins), HairpinReport(VT_HAIRPIN_LOWER, 3)) << "two-pair stems join the listing";
}

TEST_F(DuplexViewersTest, HairpinViewerFollowsTheTemperatureNotTheSalt) {
    auto* viewer = Make<CHairpinViewer>(VT_HAIRPIN_CURRENT);
    ASSERT_NE(viewer, nullptr);
    m_doc->SetTarnuLength(80, TRUE);
    EXPECT_EQ(Body(viewer), HairpinReport(VT_HAIRPIN_CURRENT));
    const std::string at25 = Body(viewer);
    ASSERT_NE(at25.find("1. Duplex length"), std::string::npos) << "the tarnu should have stems";
    m_doc->GetParameters()->m_degrC = 60;
    m_doc->RebuildScoreTables(FALSE, TRUE);
    EXPECT_EQ(Body(viewer), HairpinReport(VT_HAIRPIN_CURRENT));
    EXPECT_NE(Body(viewer), at25);
    // A salt change alone (kind 1) leaves the free energies.
    const std::string at60 = Body(viewer);
    // The new temperature is stored without RebuildScoreTables, and only the notice of kind 1 is
    // sent. A viewer that recomputed on this notice could pick up the 25 and no longer match at60.
    m_doc->GetParameters()->m_degrC = 25;
    Tell(NOTIFY_SCORE_TABLES, 1);
    EXPECT_EQ(Body(viewer), at60);
}

// The viewer's part of saved work, written and read back, and forged values.
template <class Viewer>
WORD SerializeRoundTrip(Viewer& from, Viewer& to, const std::vector<BYTE>* forged = nullptr) {
    // With forged bytes the file is filled directly and the first viewer is not used at all.
    // Otherwise its own Serialize writes the content. Both ways end in the same load into the
    // second viewer.
    CMemFile file;
    if (forged) {
        file.Write(forged->data(), static_cast<UINT>(forged->size()));
    } else {
        // The storing archive lives only in this block, so it is closed and its buffered bytes are
        // in the file before the rewind and the load.
        CArchive store(&file, CArchive::store);
        from.Serialize(store);
    }
    file.SeekToBegin();
    CArchive load(&file, CArchive::load);
    to.Serialize(load);
    return static_cast<WORD>(to.GetMinStem());
}

TEST_F(DuplexViewersTest, SavedMinimumStemIsHeldToTwoOrThree) {
    auto* dimers = Make<CDimerViewer>(VT_DUPLEX_UPPER);
    auto* copy = Make<CDimerViewer>(VT_DUPLEX_LOWER);
    auto* hairpins = Make<CHairpinViewer>(VT_HAIRPIN_UPPER);
    auto* hairpinCopy = Make<CHairpinViewer>(VT_HAIRPIN_LOWER);
    ASSERT_TRUE(dimers && copy && hairpins && hairpinCopy);
    dimers->SetMinStem(2);
    hairpins->SetMinStem(2);
    EXPECT_EQ(SerializeRoundTrip(*dimers, *copy), 2);
    EXPECT_EQ(SerializeRoundTrip(*hairpins, *hairpinCopy), 2);
    // The pairs are 16-bit values with the low byte first: {9, 0} is 9 and is lowered to 3, {1, 0}
    // is 1 and is raised to 2. {0xFF, 0xFF} must come out as 3, so it counts as a large value and
    // not as -1, which would give 2.
    const struct {
        std::vector<BYTE> bytes;
        WORD held;
    } cases[] = {{{3, 0}, 3}, {{0, 0}, 2}, {{9, 0}, 3}, {{0xFF, 0xFF}, 3}, {{1, 0}, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(SerializeRoundTrip(*dimers, *copy, &c.bytes), c.held);
        EXPECT_EQ(SerializeRoundTrip(*hairpins, *hairpinCopy, &c.bytes), c.held);
    }
}

// The bytes of the file.
std::string FileBytes(const std::string& path) {
    // Binary mode keeps each carriage return, which text mode would drop on Windows, and the
    // comparison below depends on them.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Line feeds as the report writer writes them.
std::string WithCrLf(const std::string& text) {
    // Expects bare line feeds: a text that already held CR LF pairs would get a second carriage
    // return.
    std::string out;
    for (char ch : text) {
        if (ch == '\n')
            out += '\r';
        out += ch;
    }
    return out;
}

TEST_F(DuplexViewersTest, ReportsStartWithTheirTitleBlock) {
    auto* dimers = Make<CDimerViewer>(VT_DUPLEX_UPPER_LOWER);
    auto* hairpins = Make<CHairpinViewer>(VT_HAIRPIN_UPPER);
    ASSERT_TRUE(dimers && hairpins);
    const std::string path = m_folder.File("report.txt");
    {
        // The writer's scope ends before the file is read back, so that its output is complete by
        // then.
        CReportWriter writer(path.c_str(), TRUE);
        dimers->Report(writer);
        hairpins->Report(writer);
    }
    const std::string rule(80, '-');
    // Builds the expected title block, with the title centred in 80 columns by leading spaces
    // only. "Upper-Lower Duplexes" has 20 letters and gets (80 - 20) / 2 = 30 spaces; an odd
    // remainder rounds down.
    auto block = [&](const std::string& title) {
        return "\r\n\r\n" + rule + "\r\n" + std::string((80 - title.size()) / 2, ' ') + title + "\r\n" + rule +
               "\r\n\r\n";
    };
    EXPECT_EQ(FileBytes(path), block("Upper-Lower Duplexes") + WithCrLf(DimerReport(VT_DUPLEX_UPPER_LOWER)) +
                                   block("Upper Primer Hairpin Stems") + WithCrLf(HairpinReport(VT_HAIRPIN_UPPER)));
}

}  // namespace
