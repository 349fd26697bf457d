#pragma once
// Binary files. Paths are UTF-8 with '/' separators.
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/exceptions.h"

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,      // create, truncating an existing file
        modeNoTruncate = 0x2000,  // with modeCreate: keep an existing file's contents
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFile() = default;
    // Throws CFileException when the file cannot be opened.
    CFile(const char* path, UINT openFlags);
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // False (and the cause in *error when given) when the file cannot be opened.
    virtual bool Open(const char* path, UINT openFlags, CFileException* error = nullptr);
    virtual void Close();
    // Closes without throwing.
    virtual void Abort();
    virtual bool IsOpen() const;

    // Returns the bytes read (fewer at the end of the file); throws on an I/O error.
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    virtual void Flush();
    virtual std::int64_t Seek(std::int64_t offset, UINT from);
    void SeekToBegin() { Seek(0, begin); }
    std::int64_t SeekToEnd() { return Seek(0, end); }
    virtual std::int64_t GetPosition() const;
    virtual std::int64_t GetLength() const;
    virtual void SetLength(std::int64_t length);

    CString GetFilePath() const { return m_strFileName; }
    // The name after the last '/' (or '\\').
    CString GetFileName() const;

    static void Remove(const char* path);
    static void Rename(const char* oldPath, const char* newPath);

protected:
    // Takes over an open stream.
    void Attach(std::FILE* file, const char* path);
    // Closes the stream, first syncing it to the disk when asked; throws on failure.
    void CloseStream(bool sync);
    void CloseQuietly();

    CString m_strFileName;

private:
    // A read/write stream needs a seek between reading and writing.
    enum class LastOp { none, read, write };
    void Switch(LastOp op);
    [[noreturn]] void ThrowErrno(int cause = -1) const;

    std::FILE* m_file = nullptr;
    LastOp m_lastOp = LastOp::none;
};

// An in-memory file (the clipboard and tests use it).
class CMemFile : public CFile {
public:
    CMemFile() = default;
    explicit CMemFile(std::vector<BYTE> contents) : m_data(std::move(contents)) {}
    bool Open(const char*, UINT, CFileException* = nullptr) override { return true; }
    bool IsOpen() const override { return true; }
    void Close() override {}
    void Abort() override {}
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    void Flush() override {}
    std::int64_t Seek(std::int64_t offset, UINT from) override;
    std::int64_t GetPosition() const override { return static_cast<std::int64_t>(m_position); }
    std::int64_t GetLength() const override { return static_cast<std::int64_t>(m_data.size()); }
    void SetLength(std::int64_t length) override;
    const std::vector<BYTE>& Data() const { return m_data; }

private:
    std::vector<BYTE> m_data;
    std::size_t m_position = 0;
};

// Replaces a file atomically: everything is written to a file beside the target,
// which Commit renames over it. Destroyed without Commit, the target is untouched.
class CAtomicFile : public CFile {
public:
    CAtomicFile() = default;
    ~CAtomicFile() override;
    // Opens the temporary file beside path for writing (the flags are not used).
    bool Open(const char* path, UINT openFlags = modeCreate | modeWrite, CFileException* error = nullptr) override;
    // Flushes and syncs the temporary file; Commit still has to rename it.
    void Close() override;
    // Flushes, syncs and renames over the target; throws CFileException on failure.
    void Commit();
    // Closes and removes the temporary file.
    void Abort() override;
    CString GetFilePath() const { return m_target; }

private:
    CString m_target;
    bool m_committed = false;
};

// Makes a new empty file in the system's temporary folder ($TMPDIR, else /tmp) under
// a random name, created exclusively and readable by this user only; the path, or
// an empty one when it cannot be made.
CString CreateUniqueTempFile(const char* prefix);
