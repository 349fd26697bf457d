/*
 * Checks the functions that turn a path into a type number, an answer on whether the file exists,
 * or a bare title. The first two run against real files, which the fixture creates in a temporary
 * folder, while titles are worked out from plain strings. The type lookup gives 0 for a file that
 * cannot be opened, so a test about extensions has to create the file before it asks for the type.
 */
#include "chemistry/files/file_types.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

// Small files in a fresh folder whose own name holds a '.', so that only the file
// name's extension can decide.
class FileTypesTest : public testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directory(m_folder.Path() / "my.dir"); }

    std::string MakeFile(const std::string& name) const {
        const std::string path = Path(name);
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before its path is returned.
        std::ofstream(path) << "ACGT";
        return path;
    }
    std::string Path(const std::string& name) const { return m_folder.File("my.dir/" + name); }

    TempFolder m_folder;
};

}  // namespace

TEST_F(FileTypesTest, TypeGoesByTheExactFirstExtensionOfTheName) {
    struct Case {
        const char* name;
        int type;
    };
    // The extension runs from the first '.' to the end and its case counts, so "a.b.tdb" is judged
    // by ".b.tdb" and gets 1, as any unlisted or missing extension here does.
    const Case cases[] = {
        {"x.seq", 1},   {"x.ami", 2}, {"x.tab", 3}, {"x.tdb", 4},  {"x.wrk", 5}, {"x.cut", 6}, {"X.TDB", 1},
        {"a.b.tdb", 1}, {"noext", 1}, {"x.txt", 1}, {"x.tdbx", 1}, {"x.", 1},    {".tdb", 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileTypeOf(MakeFile(c.name).c_str()), c.type) << c.name;
}

TEST_F(FileTypesTest, AFileThatCannotBeOpenedHasNoType) {
    EXPECT_EQ(FileTypeOf(Path("gone.tdb").c_str()), 0);
    EXPECT_EQ(FileTypeOf(Path("gone").c_str()), 0);
}

TEST_F(FileTypesTest, FileExistsReportsTheCauseWhenAsked) {
    EXPECT_TRUE(FileExists(MakeFile("here.seq").c_str()));
    CFileException error;
    EXPECT_TRUE(FileExists(MakeFile("there.seq").c_str(), &error));

    EXPECT_FALSE(FileExists(Path("gone.seq").c_str()));
    EXPECT_FALSE(FileExists(Path("gone.seq").c_str(), &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
}

TEST(FileTitle, NameAfterTheFoldersOrTheDrive) {
    struct Case {
        const char* path;
        bool dropExtension;
        const char* title;
    };
    const Case cases[] = {
        {"C:\\dir\\name.ext.seq", true, "name"},
        {"C:\\dir\\name.ext.seq", false, "name.ext.seq"},
        {"C:name.seq", false, "name.seq"},
        {"C:name.seq", true, "name"},
        {"/home/u/my.dir/x.seq", false, "x.seq"},
        {"/home/u/my.dir/x.seq", true, "x"},
        {"/home/u/my.dir/noext", true, "noext"},
        {"dir\\sub/file.txt", false, "file.txt"},
        {"dir/sub\\file.txt", false, "file.txt"},
        {"/srv/a:b/c.seq", false, "c.seq"},  // a ':' inside a folder name is no drive
        {"x:y.seq", false, "y.seq"},
        {"Saved Work.wrk", true, "Saved Work"},
        {"/dir/", false, ""},
        {"", true, ""},
    };
    for (const auto& c : cases) {
        // The old text proves that the title is overwritten even when the result is empty, as for
        // "/dir/".
        CString title("stale");
        FileTitle(c.path, title, c.dropExtension);
        EXPECT_EQ(title, c.title) << c.path << (c.dropExtension ? " without extension" : "");
    }
}
