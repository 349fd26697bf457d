#pragma once
// What the fuzz targets share: the fuzzer's bytes as a file, an archive or a scanner
// over it, the reader run on them, and only the errors a reader of outside bytes may
// raise caught (a file, archive or user exception is the reader saying no; anything
// else, a crash or a sanitizer report is a fault).
//
// With TARNU_FUZZ_SEED_DIR set (tools/run-fuzz sets it to the target's corpus), a
// target writes its valid seed forms there before the run starts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "chemistry/files/text_scanner.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"

template <class Read>
void ReadArchive(const std::uint8_t* data, std::size_t size, Read&& read) {
    CMemFile file(std::vector<BYTE>(data, data + size));
    CArchive ar(&file, CArchive::load);
    try {
        read(ar);
    } catch (const CArchiveException&) {
    } catch (const CFileException&) {
    } catch (const CUserException&) {
    }
}

// A scanner over the bytes as the readers of text files get it.
template <class Read>
void ScanText(const std::uint8_t* data, std::size_t size, Read&& read) {
    ReadArchive(data, size, [&](CArchive& ar) {
        CTextScanner scanner(ar);
        read(scanner);
    });
}

template <class Store>
void WriteSeed(const char* name, Store&& store) {
    const char* folder = std::getenv("TARNU_FUZZ_SEED_DIR");
    if (!folder)
        return;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        store(ar);
        ar.Close();
    }
    const std::vector<BYTE> bytes = file.Data();
    std::ofstream(std::string(folder) + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
