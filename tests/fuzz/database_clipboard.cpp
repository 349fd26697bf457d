// The clipboard block of strand database records.
#include "database/database_clipboard.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    DBRecord record;
    record.m_number = 1;
    record.m_id = CopyDBText("seed:1U2");
    record.m_sequence = CopyDBText("ACGT");
    const std::vector<BYTE> block = EncodeDatabaseBlock({&record});
    FreeDBRecordStrings(record);
    WriteSeed("database_clipboard", [&](CArchive& ar) { ar.Write(block.data(), static_cast<UINT>(block.size())); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<ClipboardRecord> records;
    DecodeDatabaseBlock(std::vector<BYTE>(data, data + size), records);
    return 0;
}
