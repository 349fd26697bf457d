// The result windows' parts of saved work in the shared stored-form suite.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "search/windows/memory_tables_viewer.h"
#include "search/windows/selected_tarnus_viewer.h"
#include "tests/support/stored_form_suite.h"

namespace {

struct SelectedTarnusViewerForm {
    using Object = CSelectedTarnusViewer;
    static constexpr const char* kName = "CSelectedTarnusViewer";
    static std::unique_ptr<Object> MakeStored() {
        auto viewer = std::make_unique<CSelectedTarnusViewer>(VT_SELECTED_TARNUS, 0, nullptr);
        viewer->SetTable(1);
        viewer->SetStrandSide(1);
        return viewer;
    }
    static std::unique_ptr<Object> MakeEmpty() {
        return std::make_unique<CSelectedTarnusViewer>(VT_SELECTED_TARNUS, 0, nullptr);
    }
    static std::unique_ptr<Object> MakeTarget() {
        auto viewer = MakeEmpty();
        viewer->SetTable(2);
        return viewer;
    }
    static void Store(Object& v, CArchive& ar) { v.Serialize(ar); }
    static void Load(Object& v, CArchive& ar) { v.Serialize(ar); }
    static std::vector<CorruptField> CorruptFields() {
        return {{"table beyond R3", 0, 3, 1}, {"side neither 0 nor 1", 1, 2, 1}};
    }
};

using WindowForms = ::testing::Types<SelectedTarnusViewerForm>;
INSTANTIATE_TYPED_TEST_SUITE_P(SearchWindows, StoredFormTest, WindowForms);

// The Memory Tables window takes every value (a position is held to the extent, a row
// or table that does not exist means none), so only a short form is refused; it is
// read whole before any of it is taken.
TEST(MemTablesViewState, RoundTripAndEveryTruncationRefused) {
    MemTablesViewState stored;
    stored.panes[0] = {0, 160, 10};
    stored.panes[1] = {0, 32, 2};
    stored.panes[2] = {0, 0, 0xFFFFFFFF};
    stored.detailX = 4;
    stored.detailY = 48;
    stored.detailTable = 1;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        stored.Write(ar);
    }
    const std::vector<BYTE> bytes = file.Data();
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(MemTablesViewState::kSize));
    {
        MemTablesViewState read;
        CMemFile reading(bytes);
        CArchive ar(&reading, CArchive::load);
        read.Read(ar);
        EXPECT_EQ(read.panes[2].row, 0xFFFFFFFFu);
        EXPECT_EQ(read.panes[0].y, 160u);
        EXPECT_EQ(read.detailY, 48u);
        EXPECT_EQ(read.detailTable, 1);
    }
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        MemTablesViewState target;
        target.panes[1] = {7, 8, 9};
        CMemFile reading(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)));
        CArchive ar(&reading, CArchive::load);
        EXPECT_THROW(target.Read(ar), CArchiveException) << cut;
        EXPECT_EQ(target.panes[0].y, 0u) << cut;
        EXPECT_EQ(target.panes[1].row, 9u) << cut;
        EXPECT_EQ(target.detailTable, 255) << cut;
    }
}

}  // namespace
