/*
 * Implements files on stdio streams, in memory, and as a temporary file that replaces its target
 * on Commit. CFile::Open hands the stream to Attach; Read and Write then pass through Switch,
 * which refuses a closed file and repositions when the direction changes. Open reports failure by
 * its result, while the other stream operations throw CFileException built from errno. For
 * CAtomicFile the order is Open, Write, Commit: m_strFileName holds the temporary path and
 * m_target the final one, and the temporary file is deleted if Commit is not reached or fails.
 */
#include "platform/core/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {
// fopen mode for the flags; "r+b" with create-no-truncate is retried as "w+b" when the file is missing.
const char* StdioMode(UINT flags) {
    // The low two bits hold the access; the share, inherit and text flags have no effect here. For
    // example modeCreate | modeWrite is 0x1001 and gives "wb".
    const UINT access = flags & 0x3;
    if (flags & CFile::modeCreate) {
        if (flags & CFile::modeNoTruncate)
            return "r+b";
        return access == CFile::modeWrite ? "wb" : "w+b";
    }
    // "r+b" needs an existing file and keeps its contents, where "wb" would empty it.
    return access == CFile::modeRead ? "rb" : "r+b";
}

// "a/b.txt" gives "a", "/b.txt" gives "/" and "b.txt" gives ".", so the result can be opened as a
// folder in each case.
CString DirectoryOf(const CString& path) {
    const int slash = path.ReverseFind('/');
    if (slash < 0)
        return ".";
    if (slash == 0)
        return "/";
    return path.Left(slash);
}
}  // namespace

CFile::CFile(const char* path, UINT openFlags) {
    CFileException error;
    // During construction the virtual call reaches CFile::Open even when a derived object is being
    // built.
    if (!Open(path, openFlags, &error))
        throw error;
}

// Ignores a failure to write the last buffered bytes; call Close first to learn of one.
CFile::~CFile() {
    CloseQuietly();
}

bool CFile::Open(const char* path, UINT openFlags, CFileException* error) {
    CloseQuietly();
    const char* mode = StdioMode(openFlags);
    std::FILE* file = std::fopen(path, mode);
    // "w+b" empties an existing file, so the second attempt is made only when the first one found
    // no file.
    if (!file && errno == ENOENT && (openFlags & modeCreate) && (openFlags & modeNoTruncate))
        file = std::fopen(path, "w+b");
    if (!file) {
        // Saved at once, because later calls may change errno.
        const int err = errno;
        if (error)
            *error = CFileException(CFileException::OsErrorToException(err), err, path);
        return false;
    }
    // A folder opens for reading on Linux; it is never a file the program can use.
    struct stat info {};
    // No call has failed at this point, so EISDIR is supplied by hand instead of being read from
    // errno.
    if (::fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
        std::fclose(file);
        if (error)
            *error = CFileException(CFileException::accessDenied, EISDIR, path);
        return false;
    }
    Attach(file, path);
    return true;
}

void CFile::Attach(std::FILE* file, const char* path) {
    m_file = file;
    m_lastOp = LastOp::none;
    m_strFileName = path;
}

void CFile::CloseStream(bool sync) {
    if (!m_file)
        return;
    std::FILE* file = m_file;
    // Cleared before anything can throw, so the object counts as closed and the stream is not
    // closed a second time.
    m_file = nullptr;
    int err = 0;
    // fflush has to come first: fsync covers only bytes that have already left the stream's
    // buffer. The first error is the one kept, and fclose runs in either case to free the
    // descriptor.
    if (std::fflush(file) != 0 || (sync && ::fsync(fileno(file)) != 0))
        err = errno;
    if (std::fclose(file) != 0 && !err)
        err = errno;
    if (err)
        AfxThrowFileException(CFileException::OsErrorToException(err), err, m_strFileName);
}

void CFile::CloseQuietly() {
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
}

void CFile::Close() {
    CloseStream(false);
}

void CFile::Abort() {
    CloseQuietly();
}

bool CFile::IsOpen() const {
    return m_file != nullptr;
}

// A negative cause means derive it from errno; a given cause replaces the mapping, but the errno
// value is still stored.
void CFile::ThrowErrno(int cause) const {
    const int err = errno;
    AfxThrowFileException(cause >= 0 ? cause : CFileException::OsErrorToException(err), err, m_strFileName);
}

void CFile::Switch(LastOp op) {
    if (!m_file)
        AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
    // C requires a positioning call between reading and writing on one stream. Moving by 0 meets
    // that and keeps the position: read, read, write seeks once, before the write.
    if (m_lastOp != LastOp::none && m_lastOp != op && std::fseek(m_file, 0, SEEK_CUR) != 0)
        ThrowErrno();
    m_lastOp = op;
}

UINT CFile::Read(void* buffer, UINT count) {
    Switch(LastOp::read);
    const std::size_t got = std::fread(buffer, 1, count, m_file);
    // A short count without a stream error is the end of the file: asking for 16 bytes with 10
    // left returns 10.
    if (got < count && std::ferror(m_file))
        ThrowErrno(CFileException::hardIO);
    return static_cast<UINT>(got);
}

void CFile::Write(const void* buffer, UINT count) {
    Switch(LastOp::write);
    if (std::fwrite(buffer, 1, count, m_file) != count)
        ThrowErrno();
}

void CFile::Flush() {
    if (m_file && std::fflush(m_file) != 0)
        ThrowErrno();
}

std::int64_t CFile::Seek(std::int64_t offset, UINT from) {
    if (!m_file)
        AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
    const int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
    if (::fseeko(m_file, static_cast<off_t>(offset), whence) != 0)
        ThrowErrno(CFileException::badSeek);
    // The seek already allows either direction next, so Switch need not add its own.
    m_lastOp = LastOp::none;
    return GetPosition();
}

std::int64_t CFile::GetPosition() const {
    if (!m_file)
        AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
    const off_t pos = ::ftello(m_file);
    if (pos < 0)
        ThrowErrno(CFileException::badSeek);
    return pos;
}

std::int64_t CFile::GetLength() const {
    if (!m_file)
        AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
    // Written data may still sit in the stream's buffer.
    if (m_lastOp == LastOp::write && std::fflush(m_file) != 0)
        ThrowErrno();
    struct stat st {};
    if (::fstat(fileno(m_file), &st) != 0)
        ThrowErrno();
    return st.st_size;
}

void CFile::SetLength(std::int64_t length) {
    // Buffered bytes must go out before the cut, or a later flush could lengthen the file again.
    // Flush does nothing on a closed file, hence the check after it.
    Flush();
    if (!m_file)
        AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
    if (::ftruncate(fileno(m_file), static_cast<off_t>(length)) != 0)
        ThrowErrno();
}

CString CFile::GetFileName() const {
    // Without a separator both searches give -1, so Mid(0) returns the whole name.
    const int slash = std::max(m_strFileName.ReverseFind('/'), m_strFileName.ReverseFind('\\'));
    return m_strFileName.Mid(slash + 1);
}

void CFile::Remove(const char* path) {
    if (::unlink(path) != 0) {
        const int err = errno;
        AfxThrowFileException(CFileException::OsErrorToException(err), err, path);
    }
}

void CFile::Rename(const char* oldPath, const char* newPath) {
    if (std::rename(oldPath, newPath) != 0) {
        const int err = errno;
        AfxThrowFileException(CFileException::OsErrorToException(err), err, oldPath);
    }
}

// ---- CMemFile

UINT CMemFile::Read(void* buffer, UINT count) {
    // Seek may leave the position beyond the end; this test also keeps the subtraction below from
    // wrapping around.
    if (m_position >= m_data.size())
        return 0;
    const std::size_t n = std::min<std::size_t>(count, m_data.size() - m_position);
    std::memcpy(buffer, m_data.data() + m_position, n);
    m_position += n;
    return static_cast<UINT>(n);
}

void CMemFile::Write(const void* buffer, UINT count) {
    if (count == 0)
        return;
    // A gap left by seeking past the end is filled with zeros: size 4, position 6 and a 2-byte
    // write give size 8 with bytes 4 and 5 zero.
    if (m_data.size() < m_position + count)
        m_data.resize(m_position + count);
    std::memcpy(m_data.data() + m_position, buffer, count);
    m_position += count;
}

std::int64_t CMemFile::Seek(std::int64_t offset, UINT from) {
    const std::int64_t base = from == current ? GetPosition() : from == end ? GetLength() : 0;
    // With 10 bytes, offset -3 from the end gives 7. A target past the end is accepted and the
    // data grows only at the next Write.
    const std::int64_t target = base + offset;
    if (target < 0)
        AfxThrowFileException(CFileException::badSeek, -1, m_strFileName);
    m_position = static_cast<std::size_t>(target);
    return target;
}

void CMemFile::SetLength(std::int64_t length) {
    if (length < 0)
        AfxThrowFileException(CFileException::badSeek, -1, m_strFileName);
    m_data.resize(static_cast<std::size_t>(length));
    m_position = std::min(m_position, m_data.size());
}

// ---- CAtomicFile

CAtomicFile::~CAtomicFile() {
    if (!m_committed)
        Abort();
}

bool CAtomicFile::Open(const char* path, UINT, CFileException* error) {
    // Removes the temporary file of an earlier uncommitted Open while its name is still known.
    Abort();
    m_target = path;
    m_committed = false;
    static std::atomic<unsigned> serial{0};
    // The temporary file has to be in the target's folder so the rename stays on one file system;
    // its name keeps a short part of the target's so it stays within the name limit.
    const CString folder = DirectoryOf(m_target);
    int fd = -1;
    CString temp;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // For target "/data/a.doc", process 42 and serial 0 the name is "/data/.a.doc.42.0.tmp".
        // The process number separates programs, and the atomic counter separates threads and
        // attempts.
        temp.Format("%s/.%s.%d.%u.tmp", folder.c_str(), m_target.Mid(m_target.ReverseFind('/') + 1).Left(64).c_str(),
                    static_cast<int>(::getpid()), serial.fetch_add(1));
        // O_EXCL makes the call fail if the name exists, so another file is not overwritten; only
        // that failure leads to a new attempt.
        fd = ::open(temp, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    std::FILE* file = fd >= 0 ? ::fdopen(fd, "w+b") : nullptr;
    if (!file) {
        // Taken before close and unlink, which may change errno.
        const int err = errno;
        if (fd >= 0) {
            ::close(fd);
            ::unlink(temp);
        }
        if (error)
            *error = CFileException(CFileException::OsErrorToException(err), err, path);
        return false;
    }
    // A replaced file keeps its permissions.
    struct stat st {};
    if (::stat(path, &st) == 0)
        ::fchmod(fd, st.st_mode & 07777);
    Attach(file, temp);
    return true;
}

void CAtomicFile::Close() {
    CloseStream(true);
}

void CAtomicFile::Commit() {
    if (m_committed)
        return;
    // An empty name means Open has not succeeded or Abort has already run, so there is nothing to
    // rename.
    if (m_strFileName.IsEmpty())
        AfxThrowFileException(CFileException::invalidFile, -1, m_target);
    try {
        // The data must be on the disk before the rename; otherwise a crash could leave the
        // target's name on an incomplete file. Having called Close earlier does no harm, as a
        // closed stream is skipped.
        Close();
        Rename(m_strFileName, m_target);
    } catch (...) {
        Abort();
        throw;
    }
    m_committed = true;
    m_strFileName.Empty();
    // The rename itself is durable only once the folder is synced.
    const int dir = ::open(DirectoryOf(m_target), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// Can be called repeatedly: the emptied name stops a second unlink, and after a successful Commit
// the name is empty too.
void CAtomicFile::Abort() {
    CloseQuietly();
    if (!m_committed && !m_strFileName.IsEmpty())
        ::unlink(m_strFileName);
    m_strFileName.Empty();
}

CString CreateUniqueTempFile(const char* prefix) {
    std::error_code failed;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(failed);
    if (failed)
        return {};
    std::string pattern = (folder / ((prefix ? std::string(prefix) : std::string()) + "XXXXXX")).string();
    // mkstemp writes the chosen name over the six X characters, so it needs a writable copy ending
    // in NUL. The file stays on disk after the close, and removing it is up to the caller.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkstemp opens with O_EXCL and mode 0600.
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return {};
    ::close(fd);
    return CString(std::string(name.data()));
}
