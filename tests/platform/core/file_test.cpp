/*
 * Exercises file access on real files in a folder made for each test, plus a file held in memory
 * and an archive on top of a file. The tests write through the file classes and then read the
 * result back through the standard streams, so an error shared by reading and writing in the
 * classes cannot hide itself. Failures are checked both ways they are reported: as a false result
 * with a filled exception object, and as a thrown exception. The replace-on-commit file is checked
 * by looking at the target and at the number of folder entries at each stage.
 */
#include "platform/core/file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/archive.h"

namespace fs = std::filesystem;

namespace {
class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        m_dir = fs::temp_directory_path() / ("tarnu_file_test_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier process with the same id may have stopped before TearDown and left its files
        // here, which would upset the entry counts.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Path(const char* name) const { return (m_dir / name).string(); }
    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    // Counts everything directly in the test folder, so a temporary file left beside the target is
    // noticed.
    std::size_t EntriesInDir() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(m_dir), {}));
    }

    fs::path m_dir;
};

void WriteText(CFile& file, const std::string& text) {
    file.Write(text.data(), static_cast<UINT>(text.size()));
}

std::string ReadText(CFile& file, UINT count) {
    std::string text(count, '\0');
    // Read returns the number of bytes it got, which is less than count near the end; without the
    // resize the text would keep trailing zero bytes.
    text.resize(file.Read(text.data(), count));
    return text;
}
}  // namespace

TEST_F(FileTest, WriteSeekAndRead) {
    const std::string path = Path("data.bin");
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
        WriteText(file, "hello world");
        EXPECT_EQ(file.GetLength(), 11);
        EXPECT_EQ(file.Seek(6, CFile::begin), 6);
        EXPECT_EQ(ReadText(file, 3), "wor");
        // Writing right after reading, in the middle of the file.
        WriteText(file, "LD");
        // The file is still 11 bytes long because LD replaced two bytes, so five before the end is
        // 6.
        EXPECT_EQ(file.Seek(-5, CFile::end), 6);
        EXPECT_EQ(ReadText(file, 100), "worLD");
        // The read before this asked for 100 bytes and stopped at the end, 11, so four back is 7.
        EXPECT_EQ(file.Seek(-4, CFile::current), 7);
        EXPECT_EQ(file.GetPosition(), 7);
        EXPECT_EQ(file.GetFileName(), "data.bin");
        file.Close();
        EXPECT_FALSE(file.IsOpen());
    }
    EXPECT_EQ(Contents(path), "hello worLD");

    CFile reader(path.c_str(), CFile::modeRead);
    EXPECT_EQ(ReadText(reader, 5), "hello");
    // The file was opened for reading only, so the write throws.
    EXPECT_THROW(WriteText(reader, "x"), CFileException);
}

TEST_F(FileTest, CreateTruncatesAndNoTruncateAppends) {
    const std::string path = Path("log.txt");
    Put(path, "old contents");
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        WriteText(file, "new");
    }
    EXPECT_EQ(Contents(path), "new");
    // Each round opens the file anew. Without truncation the old text stays, and the seek to the
    // end puts the new text behind it.
    for (const char* more : {"+one", "+two"}) {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        file.SeekToEnd();
        WriteText(file, more);
    }
    EXPECT_EQ(Contents(path), "new+one+two");

    // Create-no-truncate makes a missing file.
    const std::string fresh = Path("fresh.txt");
    {
        CFile file(fresh.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        EXPECT_EQ(file.SeekToEnd(), 0);
        WriteText(file, "x");
    }
    EXPECT_EQ(Contents(fresh), "x");
}

TEST_F(FileTest, MissingFilesReportTheCauseAndPath) {
    const std::string missing = Path("missing.seq");
    CFile file;
    CFileException error;
    // Given an exception object, Open fills it in and returns false; the constructor used further
    // down has no result to return and throws.
    EXPECT_FALSE(file.Open(missing.c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(error.m_strFileName, missing.c_str());

    try {
        CFile thrown(missing.c_str(), CFile::modeRead);
        FAIL() << "opened a missing file";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
        char text[200];
        EXPECT_TRUE(e.GetErrorMessage(text, sizeof text));
        EXPECT_NE(std::string(text).find("missing.seq"), std::string::npos);
    }

    // The same file object can be used for another attempt after a failed Open. A missing parent
    // folder gives the same cause as a missing file, even when creating.
    EXPECT_FALSE(file.Open(Path("no/such/dir/x").c_str(), CFile::modeCreate | CFile::modeWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);

    // A folder is not a file, although stdio opens it for reading.
    EXPECT_FALSE(file.Open(m_dir.c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::accessDenied);
    EXPECT_FALSE(file.IsOpen());

    try {
        CFile::Remove(missing.c_str());
        FAIL() << "removed a missing file";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    }
}

TEST_F(FileTest, RemoveAndRename) {
    const std::string a = Path("a"), b = Path("b");
    Put(a, "payload");
    CFile::Rename(a.c_str(), b.c_str());
    EXPECT_FALSE(fs::exists(a));
    EXPECT_EQ(Contents(b), "payload");
    CFile::Remove(b.c_str());
    EXPECT_FALSE(fs::exists(b));
    // The source was already moved away and then removed, so there is nothing left to rename.
    EXPECT_THROW(CFile::Rename(a.c_str(), b.c_str()), CFileException);
}

TEST_F(FileTest, AtomicFileLeavesTheOldFileUntilCommit) {
    const std::string path = Path("doc.tar");
    Put(path, "old");
    {
        CAtomicFile file;
        ASSERT_TRUE(file.Open(path.c_str()));
        EXPECT_EQ(file.GetFilePath(), path.c_str());
        WriteText(file, "new, longer contents");
        // Even after the flush the target reads as before, so the new bytes are not going into it.
        file.Flush();
        EXPECT_EQ(Contents(path), "old");
        // Destroyed without Commit: as if the program stopped mid-write.
    }
    EXPECT_EQ(Contents(path), "old");
    // Dropping the object uncommitted must also clear up whatever it wrote to; a leftover would
    // make this two.
    EXPECT_EQ(EntriesInDir(), 1u);

    {
        CAtomicFile file;
        ASSERT_TRUE(file.Open(path.c_str()));
        WriteText(file, "new");
        EXPECT_EQ(Contents(path), "old");
        file.Commit();
        // Checked while the object still exists: Commit itself replaces the target, not the
        // destructor.
        EXPECT_EQ(Contents(path), "new");
    }
    EXPECT_EQ(Contents(path), "new");
    EXPECT_EQ(EntriesInDir(), 1u);

    // A file that did not exist yet; Close before Commit is allowed.
    const std::string fresh = Path("fresh.tar");
    {
        CAtomicFile file;
        ASSERT_TRUE(file.Open(fresh.c_str()));
        WriteText(file, "first");
        file.Close();
        // Close ends the writing but does not publish the file; the target appears only with
        // Commit.
        EXPECT_FALSE(fs::exists(fresh));
        file.Commit();
    }
    EXPECT_EQ(Contents(fresh), "first");
    // The two entries are doc.tar and fresh.tar, with no temporary file among them.
    EXPECT_EQ(EntriesInDir(), 2u);

    CAtomicFile nowhere;
    CFileException error;
    EXPECT_FALSE(nowhere.Open(Path("no/such/dir/x").c_str(), CFile::modeCreate | CFile::modeWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
}

TEST_F(FileTest, MemFileGrowsAndReadsShortAtTheEnd) {
    CMemFile file;
    WriteText(file, "abcdef");
    // Seeking beyond the six bytes is allowed. The write at 8 then fills bytes 6 and 7 with zeros
    // and makes the length 9.
    file.Seek(8, CFile::begin);
    WriteText(file, "Z");
    EXPECT_EQ(file.GetLength(), 9);
    // The explicit count of 9 is needed because the literal holds zero bytes, at which a plain C
    // string would end.
    EXPECT_EQ(std::string(file.Data().begin(), file.Data().end()), std::string("abcdef\0\0Z", 9));
    file.Seek(-3, CFile::end);
    EXPECT_EQ(ReadText(file, 10), std::string("\0\0Z", 3));
    EXPECT_EQ(ReadText(file, 10), "");
    EXPECT_THROW(file.Seek(-1, CFile::begin), CFileException);
    // The position was 9 after the last read; cutting the file to 2 bytes pulls it back to the new
    // end.
    file.SetLength(2);
    EXPECT_EQ(file.GetPosition(), 2);
    EXPECT_EQ(ReadText(file, 10), "");
}

TEST_F(FileTest, ArchiveOverAFileKnowsWhatRemains) {
    const std::string path = Path("archive.bin");
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        ar << CString("name") << static_cast<DWORD>(7) << 2.5;
        // Closing the archive before the file is destroyed makes sure all of its data has reached
        // the file.
        ar.Close();
    }
    CFile file(path.c_str(), CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    // The string takes 5 bytes, one for its length and four for its characters, the DWORD 4 and
    // the double 8, which makes 17. After the name is read, 12 remain.
    EXPECT_EQ(ar.Remaining(), 17u);
    CString name;
    DWORD n = 0;
    double d = 0;
    ar >> name;
    EXPECT_EQ(ar.Remaining(), 12u);
    ar >> n >> d;
    EXPECT_EQ(ar.Remaining(), 0u);
    EXPECT_EQ(name, "name");
    EXPECT_EQ(n, 7u);
    EXPECT_EQ(d, 2.5);
    // With no bytes left, a further read throws instead of leaving n as it was.
    EXPECT_THROW(ar >> n, CArchiveException);
}
