#pragma once
// Raw writes into archives and the counted string (u32 length, then the bytes).
#include "platform/core/archive.h"

// The characters alone, with no length and no terminator.
void WriteCStringBytes(CArchive& ar, const CString& text);
void WriteTextBytes(CArchive& ar, const char* text);
// The single byte 0x0A.
void WriteLineFeed(CArchive& ar);
// u32 length (0 for null), then the bytes without a terminator.
void WriteCountedString(CArchive& ar, const char* text);
// Replaces text (a new[] buffer or null) by a counted string read from the archive;
// a length of 0 gives null. A length beyond the end of the archive throws
// CArchiveException(endOfFile) and leaves text as it was.
void ReadCountedString(CArchive& ar, char*& text);
