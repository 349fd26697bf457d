#pragma once
// The clipboard block of database records ("TARNU_DATABASE_FORMAT"): u32 record count,
// then per record the date (month u8, day u8, year u16), u32 number, u8 display
// lines, three reserved bytes and the ID, sequence, reference and comments, each a
// NUL-terminated text (an absent text as an empty one). Little-endian.
#include <string>
#include <vector>

#include "chemistry/files/db_record.h"
#include "platform/core/types.h"

// One record as the block carries it.
struct ClipboardRecord {
    BYTE m_month = 0;
    BYTE m_day = 0;
    WORD m_year = 0;
    DWORD m_number = 0;
    BYTE m_displayLines = 0;
    std::string m_id;
    std::string m_sequence;
    std::string m_reference;
    std::string m_comments;
};

// The block of the records; the reserved bytes are zero.
std::vector<BYTE> EncodeDatabaseBlock(const std::vector<const DBRecord*>& records);
// FALSE, with out untouched, when the count does not fit the bytes, a record is cut
// short or a text has no terminator; bytes after the last record are ignored.
BOOL DecodeDatabaseBlock(const std::vector<BYTE>& bytes, std::vector<ClipboardRecord>& out);
