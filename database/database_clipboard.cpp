/*
 * Turns database records into one flat run of bytes and back. Encoding appends fields to a growing
 * vector through two small put helpers; decoding walks the bytes with a cursor that checks the
 * remaining size before it reads. The block carries no field tags, so both directions must keep
 * the same field order and widths.
 */
#include "database/database_clipboard.h"

#include <cstring>

namespace {

// Date, number, display lines, reserved bytes, and four terminators.
constexpr std::size_t kMinRecordSize = 12 + 4;

// Lowest byte first: 0x1234 in 2 bytes goes out as 34 12. At most 4 bytes may be asked for, since
// a DWORD cannot be shifted further.
void PutWord(std::vector<BYTE>& out, DWORD value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<BYTE>(value >> (8 * i)));
}

void PutText(std::vector<BYTE>& out, const char* text) {
    if (text)
        out.insert(out.end(), text, text + std::strlen(text));
    out.push_back(0);
}

class Reader {
public:
    explicit Reader(const std::vector<BYTE>& bytes) : m_bytes(bytes) {}
    std::size_t Remaining() const { return m_bytes.size() - m_at; }
    // On failure neither the value nor the position changes.
    bool Get(DWORD& value, int bytes) {
        if (Remaining() < static_cast<std::size_t>(bytes))
            return false;
        value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= static_cast<DWORD>(m_bytes[m_at++]) << (8 * i);
        return true;
    }
    bool GetText(std::string& text) {
        const BYTE* start = m_bytes.data() + m_at;
        // The search stops at the end of the block, so a text without a terminator fails instead
        // of running past the bytes.
        const void* end = std::memchr(start, 0, Remaining());
        if (!end)
            return false;
        const std::size_t length = static_cast<const BYTE*>(end) - start;
        text.assign(reinterpret_cast<const char*>(start), length);
        m_at += length + 1;
        return true;
    }

private:
    const std::vector<BYTE>& m_bytes;
    std::size_t m_at = 0;
};

}  // namespace

std::vector<BYTE> EncodeDatabaseBlock(const std::vector<const DBRecord*>& records) {
    std::vector<BYTE> out;
    PutWord(out, static_cast<DWORD>(records.size()), 4);
    for (const DBRecord* r : records) {
        out.push_back(r->m_month);
        out.push_back(r->m_day);
        PutWord(out, r->m_year, 2);
        PutWord(out, static_cast<DWORD>(r->m_number), 4);
        out.push_back(r->m_displayLines);
        PutWord(out, 0, 3);
        for (const char* text : {r->m_id, r->m_sequence, r->m_reference, r->m_comments})
            PutText(out, text);
    }
    return out;
}

BOOL DecodeDatabaseBlock(const std::vector<BYTE>& bytes, std::vector<ClipboardRecord>& out) {
    Reader reader(bytes);
    DWORD count = 0;
    // Bounds the count before the vector is sized by it. With 40 bytes left, 40 / 16 admits 2
    // records, and a count of 3 is refused before anything is allocated.
    if (!reader.Get(count, 4) || count > reader.Remaining() / kMinRecordSize)
        return FALSE;
    // Filled locally and moved out at the end, so a failure in a later record loses nothing the
    // caller had.
    std::vector<ClipboardRecord> records(count);
    for (ClipboardRecord& r : records) {
        DWORD month = 0, day = 0, year = 0, lines = 0, reserved = 0;
        if (!reader.Get(month, 1) || !reader.Get(day, 1) || !reader.Get(year, 2) || !reader.Get(r.m_number, 4) ||
            !reader.Get(lines, 1) || !reader.Get(reserved, 3))
            return FALSE;
        r.m_month = static_cast<BYTE>(month);
        r.m_day = static_cast<BYTE>(day);
        r.m_year = static_cast<WORD>(year);
        r.m_displayLines = static_cast<BYTE>(lines);
        for (std::string* text : {&r.m_id, &r.m_sequence, &r.m_reference, &r.m_comments})
            if (!reader.GetText(*text))
                return FALSE;
    }
    out = std::move(records);
    return TRUE;
}
