#pragma once
// The exception classes that file, archive and program code throw and catch.
#include <exception>

#include "platform/core/cstring.h"

class CException : public std::exception {
public:
    ~CException() override = default;
    const char* what() const noexcept override { return "CException"; }
    // Writes a readable description; false when there is none.
    virtual bool GetErrorMessage(char* buffer, UINT size) const;
    // Not deleted by catchers as on Windows; kept for source compatibility.
    void Delete() {}
};

class CFileException : public CException {
public:
    enum {
        none = 0,
        generic,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };
    CFileException(int cause = none, LONG osError = -1, const char* fileName = nullptr)
        : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}
    const char* what() const noexcept override { return "CFileException"; }
    bool GetErrorMessage(char* buffer, UINT size) const override;
    // Maps an errno value to a cause.
    static int OsErrorToException(int osError);

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

class CArchiveException : public CException {
public:
    enum {
        none = 0,
        generic,
        readOnly,
        endOfFile,
        writeOnly,
        badIndex,
        badClass,
        badSchema,
    };
    explicit CArchiveException(int cause = none, const char* fileName = nullptr)
        : m_cause(cause), m_strFileName(fileName) {}
    const char* what() const noexcept override { return "CArchiveException"; }
    bool GetErrorMessage(char* buffer, UINT size) const override;

    int m_cause;
    CString m_strFileName;
};

class CMemoryException : public CException {
public:
    const char* what() const noexcept override { return "CMemoryException"; }
};

// Thrown after the user has already been told of a failure; catchers stay silent.
class CUserException : public CException {
public:
    const char* what() const noexcept override { return "CUserException"; }
};

[[noreturn]] void AfxThrowFileException(int cause, LONG osError = -1, const char* fileName = nullptr);
[[noreturn]] void AfxThrowArchiveException(int cause, const char* fileName = nullptr);
[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowUserException();
