// The shared stored-form rules (tests/support/stored_form_suite.h) for the window
// layer's stored forms.
#include "platform/ui/control_bar.h"
#include "tests/support/stored_form_suite.h"

namespace {

struct DockStateForm {
    using Object = CDockState;
    static constexpr const char* kName = "CDockState";
    static std::unique_ptr<Object> MakeStored() {
        auto state = std::make_unique<CDockState>();
        state->m_bars = {{AFX_IDW_TOOLBAR, TRUE, CBRS_ALIGN_LEFT}, {AFX_IDW_STATUS_BAR, FALSE, CBRS_ALIGN_BOTTOM}};
        return state;
    }
    static std::unique_ptr<Object> MakeEmpty() { return std::make_unique<CDockState>(); }
    // The target starts with one bar whose flag and side differ from the stored first bar, so a
    // load that keeps or appends to old contents gives a different list.
    static std::unique_ptr<Object> MakeTarget() {
        auto state = std::make_unique<CDockState>();
        state->m_bars = {{AFX_IDW_TOOLBAR, FALSE, CBRS_ALIGN_TOP}};
        return state;
    }
    static void Store(Object& state, CArchive& ar) { state.Serialize(ar); }
    static void Load(Object& state, CArchive& ar) { state.Serialize(ar); }
    // u16 count, then per bar u32 id, u8 shown, u32 side.
    static std::vector<CorruptField> CorruptFields() {
        // Entries give a byte offset, the bad value and its width. The count at 0 becomes 3 while
        // MakeStored holds two bars; 2 + 4 skips the count and the first id, so that bar's shown
        // byte becomes 2.
        return {{"more bars than stored", 0, 3, 2}, {"a shown flag other than 0 or 1", 2 + 4, 2, 1}};
    }
};

using WindowLayerForms = ::testing::Types<DockStateForm>;
INSTANTIATE_TYPED_TEST_SUITE_P(WindowLayer, StoredFormTest, WindowLayerForms);

}  // namespace
