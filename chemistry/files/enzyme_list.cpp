/*
 * Keeps the recognition sites of enzymes and prepares them for searching. Entries come from Add,
 * from another list or from an archive, and loading appends to what is there. GetSite reduces a
 * site's text to its letters in one buffer shared by the whole list, which GetPattern then
 * exposes, so GetSite must run first and its result lasts until the next call.
 */
#include "chemistry/files/enzyme_list.h"

#include <cstdint>
#include <iterator>
#include <utility>

#include "platform/core/archive.h"
#include "platform/core/exceptions.h"

IMPLEMENT_SERIAL(CSites, CObject, 0)

namespace {

// Each stored entry holds at least its two u32 lengths.
constexpr std::uint64_t kMinStoredEntrySize = 8;

void StoreText(CArchive& ar, const std::string& text) {
    ar << static_cast<DWORD>(text.size());
    ar.Write(text.data(), static_cast<UINT>(text.size()));
}

std::string LoadText(CArchive& ar) {
    DWORD length = 0;
    ar >> length;
    // The length comes from the file: check it before allocating for it.
    if (length > ar.Remaining())
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    // Sized up front so the bytes can be read straight into it; an empty text skips the read.
    std::string text(length, '\0');
    if (length)
        ar.ReadExact(text.data(), length);
    return text;
}

}  // namespace

void CSites::Add(std::string name, std::string site, BYTE ordinal) {
    m_entries.push_back({std::move(name), std::move(site), ordinal});
}

void CSites::Append(const CSites& other) {
    m_entries.insert(m_entries.end(), other.m_entries.begin(), other.m_entries.end());
}

int CSites::GetSite(int i) {
    int count = 0;
    for (const char c : m_entries.at(i).site) {
        // Cut marks, digits and lower-case letters are passed over: "G^AATTC" gives GAATTC and 6.
        if (c < 'A' || c > 'Z')
            continue;
        // Reached at the 256th letter. Resetting the count makes the buffer an empty text, and the
        // limit keeps room for the closing NUL.
        if (count == kMaxPatternLength) {
            count = 0;
            break;
        }
        m_pattern[count++] = c;
    }
    m_pattern[count] = '\0';
    return count;
}

void CSites::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(m_entries.size());
        for (const Entry& entry : m_entries) {
            StoreText(ar, entry.name);
            StoreText(ar, entry.site);
        }
        return;
    }
    DWORD count = 0;
    ar >> count;
    // Bounds the reserve below by what the archive can hold: 80 bytes left allow at most 10
    // entries.
    if (count > ar.Remaining() / kMinStoredEntrySize)
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    // Read into a list of its own, so that a failure leaves this one untouched.
    std::vector<Entry> loaded;
    loaded.reserve(count);
    for (DWORD i = 0; i < count; ++i) {
        std::string name = LoadText(ar);
        std::string site = LoadText(ar);
        loaded.push_back({std::move(name), std::move(site), 0});
    }
    m_entries.insert(m_entries.end(), std::make_move_iterator(loaded.begin()), std::make_move_iterator(loaded.end()));
}
