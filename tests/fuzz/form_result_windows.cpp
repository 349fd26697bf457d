// The result windows' small parts of saved work: the Memory Tables window's scroll
// state and the Selected Tarnus viewer's table and side.
#include "fuzz_support.h"
#include "search/windows/memory_tables_viewer.h"
#include "search/windows/selected_tarnus_viewer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MemTablesViewState state;
    state.panes[0] = {0, 160, 10};
    state.detailTable = 1;
    CSelectedTarnusViewer viewer(VT_SELECTED_TARNUS, 0, nullptr);
    viewer.SetTable(1);
    WriteSeed("form_result_windows", [&](CArchive& ar) {
        state.Write(ar);
        viewer.Serialize(ar);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ReadArchive(data, size, [](CArchive& ar) {
        MemTablesViewState state;
        state.Read(ar);
        CSelectedTarnusViewer viewer(VT_SELECTED_TARNUS, 0, nullptr);
        viewer.Serialize(ar);
        // What was taken is what the viewer holds.
        if (viewer.GetTable() > 2 || viewer.GetStrandSide() > 1)
            std::abort();
    });
    return 0;
}
