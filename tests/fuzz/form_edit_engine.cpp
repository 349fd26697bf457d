// The saved-work form of the sequence editor's text with its undo state. A form that
// loads must also survive undo and redo, and its length must stay the sum of its chunks.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "editor/engine/edit_engine.h"
#include "fuzz_support.h"

namespace {

std::size_t Letters(const CEditEngine& engine) {
    std::size_t sum = 0;
    for (const CEditChunk* chunk = engine.GetFirstChunk(); chunk; chunk = chunk->m_pNext)
        sum += static_cast<std::size_t>(chunk->m_count);
    return sum;
}

void ExpectWhole(CEditEngine& engine) {
    if (Letters(engine) != static_cast<std::size_t>(engine.GetLength()))
        std::abort();
    std::vector<char> text(static_cast<std::size_t>(engine.GetLength()) + 1);
    engine.GetText(text.data());
    if (std::strlen(text.data()) > static_cast<std::size_t>(engine.GetLength()))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CEditEngine engine(std::string(300, 'A').c_str());
    engine.BeginAction(13);
    EditPosition position;
    engine.PositionAt(position, 130, 0);
    engine.SaveChunk(position.m_pChunk, 0);
    engine.MakeRoom(position, 4, 1);
    engine.WriteText("GATC", 4, position, nullptr, 0);
    WriteSeed("form_edit_engine", [&](CArchive& ar) { engine.Serialize(ar); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CEditEngine engine("ACGT");
    ReadArchive(data, size, [&](CArchive& ar) { engine.Serialize(ar); });
    ExpectWhole(engine);
    const std::int16_t kind = engine.GetUndoKind();
    // The view undoes by exchange only for these kinds.
    if (kind == 1 || kind == 2 || kind >= 9) {
        engine.UndoRedo();
        ExpectWhole(engine);
        engine.UndoRedo();
        ExpectWhole(engine);
    }
    return 0;
}
