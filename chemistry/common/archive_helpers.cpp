/*
 * Writes text to an archive as bare bytes or behind a 32-bit length, and reads the counted form
 * back: "ACG" takes 3 bytes bare and 7 counted.
 */
#include "chemistry/common/archive_helpers.h"

#include <cstring>
#include <memory>

void WriteCStringBytes(CArchive& ar, const CString& text) {
    ar.Write(text.c_str(), static_cast<UINT>(text.GetLength()));
}

void WriteTextBytes(CArchive& ar, const char* text) {
    ar.Write(text, static_cast<UINT>(std::strlen(text)));
}

void WriteLineFeed(CArchive& ar) {
    ar << BYTE(0x0A);
}

void WriteCountedString(CArchive& ar, const char* text) {
    const DWORD length = text ? static_cast<DWORD>(std::strlen(text)) : 0;
    ar << length;
    if (length)
        ar.Write(text, length);
}

void ReadCountedString(CArchive& ar, char*& text) {
    DWORD length = 0;
    ar >> length;
    // The length comes from the file: check it before allocating for it.
    if (length > ar.Remaining())
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    // The bytes go into a buffer of their own, so a throwing read frees it and leaves the caller's
    // text untouched; the old text is deleted only after that.
    std::unique_ptr<char[]> buffer;
    if (length) {
        buffer = std::make_unique<char[]>(std::size_t(length) + 1);
        ar.ReadExact(buffer.get(), length);
        buffer[length] = '\0';
    }
    delete[] text;
    text = buffer.release();
}
