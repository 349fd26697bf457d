// The bar state of a frame: the block the profile keeps and the archive form of
// saved work.
#include "fuzz_support.h"
#include "platform/ui/control_bar.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CDockState state;
    state.m_bars = {{AFX_IDW_TOOLBAR, TRUE, CBRS_ALIGN_TOP}, {AFX_IDW_STATUS_BAR, FALSE, CBRS_ALIGN_BOTTOM}};
    WriteSeed("dock_state", [&](CArchive& ar) { state.Serialize(ar); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CDockState decoded;
    if (decoded.Decode(data, static_cast<UINT>(size))) {
        // What decodes encodes to a block that decodes to the same state.
        CDockState again;
        const std::vector<BYTE> block = decoded.Encode();
        if (!again.Decode(block.data(), static_cast<UINT>(block.size())) || !(again.m_bars == decoded.m_bars))
            std::abort();
    }
    CDockState read;
    ReadArchive(data, size, [&](CArchive& ar) { read.Serialize(ar); });
    return 0;
}
