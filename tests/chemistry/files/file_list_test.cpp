/*
 * Checks an ordered list of file paths with a mode each: merging, editing by index, dropping files
 * that no longer exist, and its two saved forms. One form is a section of the application's
 * profile with numbered keys, the other a binary object in an archive. The profile tests swap in a
 * profile of their own over a temporary file and restore the former one afterwards. The helpers
 * flatten a list into vectors of paths and modes, so that content and order are compared in one
 * step.
 */
#include "chemistry/files/file_list.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/profile.h"
#include "tests/support/temp_folder.h"

namespace {

std::vector<std::string> Paths(const CFileList& list) {
    std::vector<std::string> paths;
    for (int i = 0; i < list.GetCount(); ++i)
        paths.push_back(list.GetAt(i)->m_path.str());
    return paths;
}

std::vector<WORD> Modes(const CFileList& list) {
    std::vector<WORD> modes;
    for (int i = 0; i < list.GetCount(); ++i)
        modes.push_back(list.GetAt(i)->m_mode);
    return modes;
}

// Inserts at the current count, which appends, so the list has the order of the argument.
CFileList ListOf(const std::vector<std::string>& paths, WORD mode = 0) {
    CFileList list;
    for (const std::string& path : paths)
        list.InsertAt(list.GetCount(), path.c_str(), mode);
    return list;
}

// A profile over a settings file of a temporary folder, installed as the application's.
class ProfileFixture : public ::testing::Test {
protected:
    ProfileFixture() {
        m_profile.SetProfileFile(m_folder.File("tarnu.conf").c_str());
        // The former profile has to be fetched before the new one is installed, or it could not be
        // restored.
        m_previous = AfxGetProfile();
        AfxSetProfile(&m_profile);
    }
    // Runs before the members are destroyed, so the application does not keep a pointer to a
    // profile that is gone.
    ~ProfileFixture() override { AfxSetProfile(m_previous); }

    // A second profile that reads what the first one wrote to its file.
    void Reopen() {
        // The second profile reads from disk, so the first must have written its changes out by
        // then.
        ASSERT_TRUE(m_profile.FlushProfile());
        m_reopened = std::make_unique<CProfile>();
        m_reopened->SetProfileFile(m_folder.File("tarnu.conf").c_str());
        AfxSetProfile(m_reopened.get());
    }
    // Gives m_profile until Reopen is called and the reopened profile after that.
    CProfile& Current() { return *AfxGetProfile(); }

    // Declared first and so destroyed last, after the profiles whose file lies in it.
    TempFolder m_folder;
    CProfile m_profile;
    std::unique_ptr<CProfile> m_reopened;
    CProfile* m_previous = nullptr;
};

using FileListRegistry = ProfileFixture;

std::vector<BYTE> Store(const CObject& object) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(&object);
        ar.Close();
    }
    return file.Data();
}

// The caller owns the list returned; errors in the data come out as exceptions.
CFileList* Load(const std::vector<BYTE>& bytes) {
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    return ReadObjectAs<CFileList>(ar);
}

}  // namespace

// As the calls in this test and the next show, the three flags of CopyFrom mean, in order: empty
// the list first, insert in sorted order, and skip paths already present.
TEST(FileList, SortedMergeSkipsDuplicates) {
    CFileList list = ListOf({"b"});
    list.CopyFrom(ListOf({"c", "a"}), FALSE, TRUE, TRUE);
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"a", "b", "c"}));
    list.CopyFrom(ListOf({"b"}), FALSE, TRUE, TRUE);
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"a", "b", "c"}));
    // Case matters, in comparing and in sorting ('B' < 'a').
    list.CopyFrom(ListOf({"B", "A"}), FALSE, TRUE, TRUE);
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"A", "B", "a", "b", "c"}));
}

TEST(FileList, CopiesKeepOrderAndDuplicatesUnlessAsked) {
    CFileList list = ListOf({"x", "a"});
    list.CopyFrom(ListOf({"m", "a", "m"}, 3), FALSE, FALSE, FALSE);
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"x", "a", "m", "a", "m"}));
    EXPECT_EQ(Modes(list), (std::vector<WORD>{0, 0, 3, 3, 3}));
    // Equal paths keep their arrival order in a sorted insert.
    CFileList sorted;
    sorted.CopyFrom(ListOf({"b", "a"}, 1), FALSE, TRUE, FALSE);
    // The second "a" lands behind the first, which the modes 1, 2, 1 prove where the paths alone
    // could not.
    sorted.CopyFrom(ListOf({"a"}, 2), FALSE, TRUE, FALSE);
    EXPECT_EQ(Paths(sorted), (std::vector<std::string>{"a", "a", "b"}));
    EXPECT_EQ(Modes(sorted), (std::vector<WORD>{1, 2, 1}));
    sorted.CopyFrom(ListOf({"z"}), TRUE, TRUE, TRUE);
    EXPECT_EQ(Paths(sorted), (std::vector<std::string>{"z"}));
}

TEST(FileList, CopyConstructorCopiesSectionAndEntries) {
    CFileList source = ListOf({"q", "p"}, 4);
    source.SetSection("File Sets [1]\\Mine");
    CFileList copy(source);
    // Changes the source after the copy, so that shared entries or a shared array would show up in
    // the checks below.
    source.RemoveAt(0);
    EXPECT_EQ(copy.GetSection(), "File Sets [1]\\Mine");
    EXPECT_EQ(Paths(copy), (std::vector<std::string>{"q", "p"}));
    EXPECT_EQ(Modes(copy), (std::vector<WORD>{4, 4}));
    // After the removal, index 0 of the source is "p", the same path as index 1 of the copy.
    // Different addresses mean that the entry itself was copied.
    EXPECT_NE(copy.GetAt(1), source.GetAt(0));
}

TEST(FileList, InsertAndRemoveByIndex) {
    CFileList list;
    list.InsertAt(0, "first", 0);
    list.InsertAt(1, "last", 0);
    list.InsertAt(0, "head", 0);
    list.InsertAt(2, "middle", 7);
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"head", "first", "middle", "last"}));
    EXPECT_EQ(list.GetAt(2)->m_mode, 7);
    // Reading past the end gives null, while removing past the end throws.
    EXPECT_EQ(list.GetAt(4), nullptr);
    list.RemoveAt(1);
    // The first removal moved the later entries up, so index 2 is now "last".
    list.RemoveAt(2);
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"head", "middle"}));
    EXPECT_THROW(list.RemoveAt(2), std::out_of_range);
    EXPECT_EQ(list.GetCount(), 2);
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(FileList, RemovesMissingFiles) {
    TempFolder folder;
    const std::string kept = folder.File("kept.seq");
    std::ofstream(kept) << "ACGT";
    // The missing files stand on both sides of the kept one, so removing the first must not make
    // the scan skip an entry.
    CFileList list = ListOf({folder.File("gone.seq"), kept, folder.File("also gone.seq")});
    EXPECT_TRUE(list.RemoveMissingFiles());
    EXPECT_EQ(Paths(list), (std::vector<std::string>{kept}));
    // The result tells whether anything was removed, so a second call returns false.
    EXPECT_FALSE(list.RemoveMissingFiles());
    EXPECT_EQ(list.GetCount(), 1);
}

TEST_F(FileListRegistry, SavesAndReadsBack) {
    CFileList list;
    list.SetSection("Consensus File List");
    list.InsertAt(0, "/data/one.seq", 0);
    list.InsertAt(1, "/data/two.seq", 2);
    // Null means the list's own section.
    list.SaveToRegistry(nullptr);
    Reopen();
    EXPECT_EQ(Current().GetProfileString("Consensus File List", "File1"), "/data/one.seq");
    EXPECT_EQ(Current().GetProfileString("Consensus File List", "File2"), "/data/two.seq");
    // Mode 0 is not written, so the default comes back, and it is compared as UINT because that is
    // what the profile returns. On loading, a missing mode counts as 0.
    EXPECT_EQ(Current().GetProfileInt("Consensus File List", "Mode1", -1), UINT(-1));
    EXPECT_EQ(Current().GetProfileInt("Consensus File List", "Mode2", -1), 2u);
    CFileList read;
    read.LoadFromRegistry("Consensus File List");
    EXPECT_EQ(Paths(read), Paths(list));
    EXPECT_EQ(Modes(read), (std::vector<WORD>{0, 2}));
}

TEST_F(FileListRegistry, SavingRewritesTheWholeSection) {
    m_profile.WriteProfileString("FPS File List", "File3", "/old/three.seq");
    m_profile.WriteProfileString("FPS File List", "Other", "stale");
    CFileList list;
    list.SetSection("FPS File List");
    // The list is empty, yet saving it removes both old keys, even the one that is not a file
    // entry. Otherwise File3 could come back in a later, longer list.
    list.SaveToRegistry(nullptr);
    Reopen();
    EXPECT_EQ(Current().GetProfileString("FPS File List", "File3", "none"), "none");
    EXPECT_EQ(Current().GetProfileString("FPS File List", "Other", "none"), "none");
    // Holds an entry beforehand to show that loading replaces the contents.
    CFileList read = ListOf({"something"});
    read.LoadFromRegistry("FPS File List");
    EXPECT_EQ(read.GetCount(), 0);
}

TEST_F(FileListRegistry, AGapEndsTheList) {
    m_profile.WriteProfileString("File Sets [1]\\Set", "File1", "/a.seq");
    m_profile.WriteProfileString("File Sets [1]\\Set", "File3", "/c.seq");
    CFileList list;
    list.LoadFromRegistry("File Sets [1]\\Set");
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"/a.seq"}));
    // An empty path ends it as well.
    m_profile.WriteProfileString("File Sets [1]\\Set", "File2", "");
    // The list already held one path, so a count of 1 also shows that the second load did not
    // append.
    list.LoadFromRegistry("File Sets [1]\\Set");
    EXPECT_EQ(list.GetCount(), 1);
    // Another section can be saved without touching the list's own.
    list.SetSection("File Sets [1]\\Set");
    list.SaveToRegistry("File Sets [1]\\Copy");
    EXPECT_EQ(m_profile.GetProfileString("File Sets [1]\\Set", "File3"), "/c.seq");
    EXPECT_EQ(m_profile.GetProfileString("File Sets [1]\\Copy", "File1"), "/a.seq");
}

TEST_F(FileListRegistry, ConstructedFromASectionId) {
    m_profile.WriteProfileString("Consensus File List", "File1", "/x.seq");
    m_profile.WriteProfileInt("Consensus File List", "Mode1", 5);
    // This constructor turns the string ID into the section name and loads that section at once.
    CFileList list(IDS_CONSENSUS_FILE_LIST);
    EXPECT_EQ(list.GetSection(), "Consensus File List");
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"/x.seq"}));
    EXPECT_EQ(Modes(list), (std::vector<WORD>{5}));
    CFileList other(IDS_FPS_FILE_LIST);
    EXPECT_EQ(other.GetSection(), "FPS File List");
    EXPECT_EQ(other.GetCount(), 0);
}

TEST(FileListArchive, RoundTripInTheObjectForm) {
    CFileList list = ListOf({"/d/a.seq", "/d/b.seq"}, 0);
    list.GetAt(1)->m_mode = 0x1234;
    list.SetSection("FPS File List");
    const std::vector<BYTE> bytes = Store(list);

    // Object tag and class of the list, section, count, then the first entry with its
    // class, and a class reference for the second.
    std::vector<BYTE> expected = {0xFF, 0xFF, 0x00, 0x00, 0x09, 0x00};
    const std::string listClass = "CFileList";
    expected.insert(expected.end(), listClass.begin(), listClass.end());
    expected.push_back(13);
    const std::string section = "FPS File List";
    expected.insert(expected.end(), section.begin(), section.end());
    expected.insert(expected.end(), {0x02, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x09, 0x00});
    const std::string specClass = "CFileSpec";
    expected.insert(expected.end(), specClass.begin(), specClass.end());
    expected.push_back(8);
    expected.insert(expected.end(), {'/', 'd', '/', 'a', '.', 's', 'e', 'q', 0x00, 0x00});
    // The tag 03 80 is 0x8003, a reference to class number 3. Numbers are given in order of
    // appearance: list class 1, list 2, entry class 3, first entry 4. The mode 0x1234 follows the
    // path with its low byte first.
    expected.insert(expected.end(), {0x03, 0x80, 8, '/', 'd', '/', 'b', '.', 's', 'e', 'q', 0x34, 0x12});
    EXPECT_EQ(bytes, expected);

    std::unique_ptr<CFileList> read(Load(bytes));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetSection(), "FPS File List");
    EXPECT_EQ(Paths(*read), Paths(list));
    EXPECT_EQ(Modes(*read), (std::vector<WORD>{0, 0x1234}));

    std::unique_ptr<CFileList> empty(Load(Store(CFileList())));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetCount(), 0);
    EXPECT_TRUE(empty->GetSection().IsEmpty());
}

TEST(FileListArchive, BadDataLeavesTheListAsItWas) {
    CFileList list = ListOf({"/d/a.seq", "/d/b.seq"});
    list.SetSection("S");
    const std::vector<BYTE> good = Store(list);

    std::vector<std::vector<BYTE>> bad;
    // Cut anywhere.
    for (std::size_t size = 0; size < good.size(); ++size)
        bad.emplace_back(good.begin(), good.begin() + size);
    // A count far beyond the data.
    std::vector<BYTE> count = good;
    // The tag takes 6 bytes, the class name 9, and the section "S" with its length 2, so the count
    // begins at 17. Its low byte then claims 254 entries where there are two.
    const std::size_t countAt = 6 + 9 + 2;
    count[countAt] = 0xFE;
    bad.push_back(count);
    // The second entry a reference to the first entry (object 2 when the list is read
    // on its own, 4 after the list's class and object), or a null.
    for (const BYTE index : {2, 4}) {
        // The second entry takes 13 bytes: a 2-byte class tag, the length, 8 characters of path
        // and a 2-byte mode. Dropping them leaves the place where its tag is expected.
        std::vector<BYTE> repeated(good.begin(), good.begin() + static_cast<long>(good.size()) - 13);
        repeated.insert(repeated.end(), {index, 0x00});
        bad.push_back(repeated);
    }
    std::vector<BYTE> null(good.begin(), good.begin() + static_cast<long>(good.size()) - 13);
    null.insert(null.end(), {0x00, 0x00});
    bad.push_back(null);
    // An entry of another class.
    std::vector<BYTE> other = good;
    // Behind the count come 2 bytes for itself and 6 for the new class header, then the name,
    // whose character 5 is the 'S'.
    const std::size_t specNameAt = countAt + 2 + 6;
    other[specNameAt + 5] = 'L';  // "CFileLpec"
    bad.push_back(other);

    for (const std::vector<BYTE>& bytes : bad) {
        CFileList target = ListOf({"/keep.seq"}, 9);
        target.SetSection("Keep");
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        // Skip the list's own tag and class, as ReadObject would, to read into target.
        if (bytes.size() < 15)
            continue;
        BYTE head[15];
        // Read as plain bytes, the head is not numbered by the archive, so the entry class gets
        // number 1 and the first entry 2.
        ar.ReadExact(head, sizeof head);
        // The kinds of damage may raise different exceptions, so the common base class is
        // expected.
        EXPECT_THROW(target.Serialize(ar), CException) << bytes.size();
        EXPECT_EQ(target.GetSection(), "Keep");
        EXPECT_EQ(Paths(target), (std::vector<std::string>{"/keep.seq"}));
        EXPECT_EQ(Modes(target), (std::vector<WORD>{9}));
    }
    // And through the object form, nothing leaks or is deleted twice.
    for (const std::vector<BYTE>& bytes : bad)
        EXPECT_THROW(delete Load(bytes), CException) << bytes.size();
}
