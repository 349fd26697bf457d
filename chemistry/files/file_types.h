#pragma once
// File existence, the program's file types by extension, and file titles.
#include "platform/core/cstring.h"
#include "platform/core/exceptions.h"

// File types by extension.
constexpr int FILE_TYPE_NONE = 0;      // cannot be opened for reading
constexpr int FILE_TYPE_NUCLEIC = 1;   // ".seq", no extension or any other
constexpr int FILE_TYPE_PROTEIN = 2;   // ".ami"
constexpr int FILE_TYPE_TABLE = 3;     // ".tab" memory table
constexpr int FILE_TYPE_DATABASE = 4;  // ".tdb" strand database
constexpr int FILE_TYPE_WORK = 5;      // ".wrk" saved work
constexpr int FILE_TYPE_ENZYMES = 6;   // ".cut" restriction enzyme list

// True when the file can be opened for reading; otherwise the cause goes to *error
// when given.
bool FileExists(const char* path, CFileException* error = nullptr);
// 0 when the file cannot be opened for reading, else the type of its extension (the
// name from its first '.', compared case-sensitively).
int FileTypeOf(const char* path);
// The name after the folders ('/' or '\\'; with neither, after a drive's ':'); with
// dropExtension, without the part from its first '.'.
void FileTitle(const char* path, CString& title, bool dropExtension);
