/*
 * Turns error numbers into causes and causes into readable text, and holds the functions that
 * throw the exceptions. An errno value becomes a cause in OsErrorToException, travels in the
 * exception together with the file name, and is worded when a catcher calls GetErrorMessage. That
 * call picks the text for the cause, puts the file name in front and copies the result into the
 * caller's buffer.
 */
#include "platform/core/exceptions.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
// snprintf cuts the text to size - 1 bytes and adds the NUL: with size 6, "the file was not found"
// becomes "the f". A cut text still returns true; false means there was no room to write at all.
bool CopyMessage(const std::string& text, char* buffer, UINT size) {
    if (!buffer || size == 0)
        return false;
    std::snprintf(buffer, size, "%s", text.c_str());
    return true;
}

// Returns literals, so the pointers stay valid for the whole run. The causes none and generic end
// in the default text.
const char* FileCauseText(int cause) {
    switch (cause) {
        case CFileException::fileNotFound: return "the file was not found";
        case CFileException::badPath: return "the path is invalid";
        case CFileException::tooManyOpenFiles: return "too many files are open";
        case CFileException::accessDenied: return "access was denied";
        case CFileException::invalidFile: return "the file handle is invalid";
        case CFileException::removeCurrentDir: return "the current folder cannot be removed";
        case CFileException::directoryFull: return "the folder is full";
        case CFileException::badSeek: return "the file position could not be set";
        case CFileException::hardIO: return "a hardware I/O error occurred";
        case CFileException::sharingViolation: return "the file is in use";
        case CFileException::lockViolation: return "the file is locked";
        case CFileException::diskFull: return "the disk is full";
        case CFileException::endOfFile: return "the end of the file was reached";
        default: return "an unexpected error occurred";
    }
}

// Cause numbers belong to their own class: 3 is endOfFile here but badPath for CFileException, so
// the two tables cannot be exchanged.
const char* ArchiveCauseText(int cause) {
    switch (cause) {
        case CArchiveException::readOnly: return "the archive is open for reading";
        case CArchiveException::endOfFile: return "the file ends unexpectedly";
        case CArchiveException::writeOnly: return "the archive is open for writing";
        case CArchiveException::badIndex: return "the file holds an invalid object reference";
        case CArchiveException::badClass: return "the file holds an object of an unexpected class";
        case CArchiveException::badSchema: return "the file holds an object of an unsupported version";
        default: return "the file has an unexpected format";
    }
}

// With "a.txt" and fileNotFound the result is "a.txt: the file was not found"; without a name the
// cause stands alone.
std::string WithFileName(const char* what, const CString& fileName) {
    std::string text = what;
    if (!fileName.IsEmpty())
        text = fileName.str() + ": " + text;
    return text;
}
}  // namespace

// Clears the buffer so that a caller who shows it despite the false result shows nothing. Classes
// without an override, such as CMemoryException, answer this way.
bool CException::GetErrorMessage(char* buffer, UINT size) const {
    if (buffer && size)
        *buffer = '\0';
    return false;
}

bool CFileException::GetErrorMessage(char* buffer, UINT size) const {
    return CopyMessage(WithFileName(FileCauseText(m_cause), m_strFileName), buffer, size);
}

bool CArchiveException::GetErrorMessage(char* buffer, UINT size) const {
    return CopyMessage(WithFileName(ArchiveCauseText(m_cause), m_strFileName), buffer, size);
}

// Several errno values share one cause, so the mapping cannot be reversed; throwers pass the errno
// along as well to keep the detail.
int CFileException::OsErrorToException(int osError) {
    switch (osError) {
        case 0: return none;
        case ENOENT: return fileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
        case EINVAL: return badPath;
        case EMFILE:
        case ENFILE: return tooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case EEXIST: return accessDenied;
        case EBADF: return invalidFile;
        case EBUSY:
        case ETXTBSY: return sharingViolation;
        case ESPIPE:
        case EOVERFLOW: return badSeek;
        case EIO: return hardIO;
        case ENOSPC:
        case EDQUOT:
        // A used-up quota and a file size limit are reported as a full disk too.
        case EFBIG: return diskFull;
        default: return generic;
    }
}

void AfxThrowFileException(int cause, LONG osError, const char* fileName) {
    throw CFileException(cause, osError, fileName);
}

void AfxThrowArchiveException(int cause, const char* fileName) {
    throw CArchiveException(cause, fileName);
}

void AfxThrowMemoryException() {
    throw CMemoryException();
}

void AfxThrowUserException() {
    throw CUserException();
}
