#pragma once
// Storing to and loading from in-memory archives, for the archive form tests.
#include <cstring>
#include <vector>

#include "platform/core/archive.h"
#include "platform/core/file.h"

template <typename Fn>
std::vector<BYTE> StoreBytes(Fn&& store) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        store(ar);
        ar.Close();
    }
    return file.Data();
}

template <typename Fn>
void LoadBytes(const std::vector<BYTE>& bytes, Fn&& load) {
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    load(ar);
}

// Little-endian byte builders for expected archive contents.
inline void PutU16(std::vector<BYTE>& out, unsigned v) {
    out.push_back(static_cast<BYTE>(v));
    out.push_back(static_cast<BYTE>(v >> 8));
}
inline void PutU32(std::vector<BYTE>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<BYTE>(v >> (8 * i)));
}
inline void PutF32(std::vector<BYTE>& out, float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    PutU32(out, bits);
}
// Overwrites size bytes at `at` with v, little-endian (a field of a stored form).
inline void PatchLittle(std::vector<BYTE>& out, std::size_t at, std::uint32_t v, int size) {
    for (int i = 0; i < size; ++i)
        out.at(at + static_cast<std::size_t>(i)) = static_cast<BYTE>(v >> (8 * i));
}
