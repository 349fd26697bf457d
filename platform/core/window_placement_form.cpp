/*
 * Turns a window placement into a byte array and back, one 32-bit word at a time. Both directions
 * walk a cursor through the same eleven fields, so a change to the field order in one must be made
 * in the other.
 */
#include "platform/core/window_placement_form.h"

#include <cstdint>

namespace {

// Writes the low byte first, so 44 becomes 2C 00 00 00, and moves the caller's pointer on by four
// bytes.
void PutWord(BYTE*& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        *out++ = static_cast<BYTE>(value >> (8 * i));
}

std::uint32_t GetWord(const BYTE*& in) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(*in++) << (8 * i);
    return value;
}

// Brings back negative coordinates: FF FF FF FF reads as -1.
LONG GetLong(const BYTE*& in) {
    return static_cast<LONG>(GetWord(in));
}

}  // namespace

WindowPlacementBytes EncodeWindowPlacement(const WINDOWPLACEMENT& placement) {
    WindowPlacementBytes bytes{};
    BYTE* out = bytes.data();
    PutWord(out, placement.length);
    PutWord(out, placement.flags);
    PutWord(out, placement.showCmd);
    for (LONG value : {placement.ptMinPosition.x, placement.ptMinPosition.y, placement.ptMaxPosition.x,
                       placement.ptMaxPosition.y, placement.rcNormalPosition.left, placement.rcNormalPosition.top,
                       placement.rcNormalPosition.right, placement.rcNormalPosition.bottom})
        PutWord(out, static_cast<std::uint32_t>(value));
    return bytes;
}

BOOL DecodeWindowPlacement(const BYTE* data, UINT size, WINDOWPLACEMENT& placement) {
    // Bytes past the 44 are ignored, and the stored length field is not compared with anything.
    if (!data || size < kWindowPlacementBytes)
        return FALSE;
    const BYTE* in = data;
    WINDOWPLACEMENT read;
    read.length = GetWord(in);
    read.flags = GetWord(in);
    read.showCmd = GetWord(in);
    read.ptMinPosition.x = GetLong(in);
    read.ptMinPosition.y = GetLong(in);
    read.ptMaxPosition.x = GetLong(in);
    read.ptMaxPosition.y = GetLong(in);
    read.rcNormalPosition.left = GetLong(in);
    read.rcNormalPosition.top = GetLong(in);
    read.rcNormalPosition.right = GetLong(in);
    read.rcNormalPosition.bottom = GetLong(in);
    placement = read;
    return TRUE;
}
