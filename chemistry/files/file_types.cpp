/*
 * Types a file by first opening it for reading, then cutting its path down to the bare name and
 * comparing the extension with texts from the string table.
 */
#include "chemistry/files/file_types.h"

#include <algorithm>

#include "platform/core/file.h"
#include "platform/core/string_table.h"

namespace {

constexpr UINT kFirstExtensionId = 512;  // ".seq", then the types 2 to 6 in order

}  // namespace

bool FileExists(const char* path, CFileException* error) {
    CFile file;
    if (!file.Open(path, CFile::modeRead, error))
        return false;
    file.Close();
    return true;
}

int FileTypeOf(const char* path) {
    if (!FileExists(path))
        return FILE_TYPE_NONE;
    CString name;
    FileTitle(path, name, false);
    const int dot = name.Find('.');
    if (dot < 0)
        return FILE_TYPE_NUCLEIC;
    const CString extension = name.Mid(dot);
    // The string ids run parallel to the types, so type 3 is compared with string 514; a null text
    // matches nothing.
    for (int type = FILE_TYPE_NUCLEIC; type <= FILE_TYPE_ENZYMES; ++type) {
        const char* known = LookupString(kFirstExtensionId + UINT(type - FILE_TYPE_NUCLEIC));
        if (known && extension == known)
            return type;
    }
    return FILE_TYPE_NUCLEIC;
}

void FileTitle(const char* path, CString& title, bool dropExtension) {
    const CString full(path);
    int start = std::max(full.ReverseFind('\\'), full.ReverseFind('/'));
    if (start < 0)
        start = full.ReverseFind(':');
    // Without any separator start is -1 and Mid(0) keeps the whole path; "C:gene.seq" has start 1
    // and gives "gene.seq".
    title = full.Mid(start + 1);
    if (dropExtension) {
        const int dot = title.Find('.');
        if (dot >= 0)
            title = title.Left(dot);
    }
}
