/*
 * Exercises CSettingsStore, which keeps typed values under section and name, through its text form
 * and through real files. Round-trip tests fill a store, save it, load it into a fresh one and
 * compare single values or the complete ToText result. The reading tests feed damaged or truncated
 * text to the parser and check what survives. The interrupted-save tests run Save in a forked
 * child under a file-size limit, then inspect from the parent the folder both processes share.
 */
#include "platform/core/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

// The unnamed stream is destroyed at the end of the statement, which flushes and closes it, so a
// caller can load the file at once.
void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Directory iteration has no defined order, so the names are sorted before tests compare them. A
// name that is a prefix of another comes first: "Tarnu.conf" before "Tarnu.conf.tmp.".
std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Passes a store through settings.conf in the given folder, replacing the file of an earlier call.
// ASSERT macros cannot be used in a function that returns a value, so a failed save or load is
// recorded and the test goes on with whatever was loaded.
CSettingsStore Reloaded(const CSettingsStore& store, const TempFolder& folder) {
    const std::string path = folder.File("settings.conf");
    EXPECT_TRUE(store.Save(path));
    CSettingsStore loaded;
    EXPECT_TRUE(loaded.Load(path));
    return loaded;
}

// Names the program uses and names made of every character the file form must escape.
const std::vector<std::string> kAwkwardNames = {
    "Print/Save Parameters",
    "[SavePrefs]",
    "Software\\Korvanta\\Tarnu",
    "Search for Restriction Sites Parameters",
    "TABLES\\NICE6&UP.ENZ",
    "a=b=c",
    "=",
    "x]y",
    "[",
    "]",
    "line\nbreak",
    "tab\there",
    "cr\rhere",
    "ends in a backslash\\",
    "\\x41 is not A",
    "Größe µ 温度",
    " leading and trailing blanks ",
    "",
    "#not a comment",
    "int x=1",
    std::string("nul\0inside", 10),
    "\x01\x1f\x7f",
    "\xff\xfe not UTF-8 \xc3",
};

}  // namespace

// Uses the 23 names both as sections and as value names, which gives 529 values. Each text is
// built from its own section and name, so a value that lands under the wrong key shows up as a
// wrong text.
TEST(SettingsStore, AwkwardNamesAndTextsRoundTripThroughTheFile) {
    TempFolder folder;
    CSettingsStore store;
    for (const std::string& section : kAwkwardNames) {
        for (const std::string& name : kAwkwardNames)
            store.SetText(section, name, section + "|" + name);
    }
    const CSettingsStore loaded = Reloaded(store, folder);
    for (const std::string& section : kAwkwardNames) {
        for (const std::string& name : kAwkwardNames) {
            EXPECT_EQ(loaded.GetText(section, name), section + "|" + name) << section << " / " << name;
        }
    }
    // The lookups above would not notice an extra section or value; comparing the full text does.
    EXPECT_EQ(loaded.ToText(), store.ToText());
}

// Pins the written form itself, which round trips cannot do: a writer and reader that changed
// together would still agree. The searched strings start and end with a line feed, so they match
// complete lines.
TEST(SettingsStore, FileIsReadableUtf8WithOneLinePerItem) {
    CSettingsStore store;
    store.SetText("Print/Save Parameters", "[SavePrefs]", "T");
    store.SetText("General Defaults", "[SavedWork]", "line\nbreak");
    store.SetText("General Defaults", "a=b", "c=d");
    store.SetText("General Defaults", "bad", "\xff");
    store.SetInteger("General Defaults", "[PVer]", 660);
    const std::string text = store.ToText();
    EXPECT_NE(text.find("\n[Print/Save Parameters]\nstr [SavePrefs]=T\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nint [PVer]=660\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nstr [SavedWork]=line\\nbreak\n"), std::string::npos) << text;
    // An equals sign in a name is written as \x3d, so the first bare one on the line ends the
    // name. The one in the value needs no escape.
    EXPECT_NE(text.find("\nstr a\\x3db=c=d\n"), std::string::npos) << text;
    // A byte that is not valid UTF-8 is written as an escape, which keeps the file itself valid
    // UTF-8.
    EXPECT_NE(text.find("\nstr bad=\\xff\n"), std::string::npos) << text;
}

TEST(SettingsStore, IntegersAndBlobsKeepEveryValue) {
    TempFolder folder;
    CSettingsStore store;
    // These lie at the edges of the signed and unsigned 32-bit ranges. The cast turns -5 into
    // 4294967291, and it must come back as that unsigned number.
    const std::vector<DWORD> integers = {0, 1, 660, 0x7FFFFFFF, 0x80000000, static_cast<DWORD>(-5), 0xFFFFFFFF};
    for (std::size_t i = 0; i < integers.size(); ++i)
        store.SetInteger("Ints", std::string("v").append(std::to_string(i)), integers[i]);

    std::vector<BYTE> everyByte(256);
    for (int i = 0; i < 256; ++i)
        everyByte[i] = static_cast<BYTE>(i);
    // Covers an empty blob, zero bytes at the start, middle and end, and each byte value once.
    const std::vector<std::vector<BYTE>> blobs = {{}, {0}, {0, 0, 1, 0, 0xFF, 0}, everyByte};
    for (std::size_t i = 0; i < blobs.size(); ++i)
        store.SetBinary("Blobs", std::string("b").append(std::to_string(i)), blobs[i]);

    const CSettingsStore loaded = Reloaded(store, folder);
    for (std::size_t i = 0; i < integers.size(); ++i) {
        EXPECT_EQ(loaded.GetInteger("Ints", std::string("v").append(std::to_string(i))), integers[i]);
    }
    for (std::size_t i = 0; i < blobs.size(); ++i) {
        const auto blob = loaded.GetBinary("Blobs", std::string("b").append(std::to_string(i)));
        // An empty blob must come back as a present value of length zero, not as a missing one.
        // The check also has to stop the test before blob is dereferenced.
        ASSERT_TRUE(blob.has_value()) << i;
        EXPECT_EQ(*blob, blobs[i]);
    }
}

// The three values could all be read as 12: the text "12", the number 12 and the bytes of '1' and
// '2'. Only the stored type tells them apart, and a getter of another type must answer nullopt
// instead of converting.
TEST(SettingsStore, ValuesKeepTheirTypes) {
    TempFolder folder;
    CSettingsStore store;
    store.SetText("S", "text", "12");
    store.SetInteger("S", "int", 12);
    store.SetBinary("S", "bin", {'1', '2'});
    const CSettingsStore loaded = Reloaded(store, folder);
    EXPECT_EQ(loaded.GetInteger("S", "text"), std::nullopt);
    EXPECT_EQ(loaded.GetBinary("S", "text"), std::nullopt);
    EXPECT_EQ(loaded.GetText("S", "int"), std::nullopt);
    EXPECT_EQ(loaded.GetBinary("S", "int"), std::nullopt);
    EXPECT_EQ(loaded.GetText("S", "bin"), std::nullopt);
    EXPECT_EQ(loaded.GetInteger("S", "bin"), std::nullopt);
    EXPECT_EQ(loaded.GetText("S", "text"), "12");

    // Writing another type replaces the value.
    store.SetInteger("S", "text", 7);
    EXPECT_EQ(store.GetText("S", "text"), std::nullopt);
    EXPECT_EQ(store.GetInteger("S", "text"), 7u);
}

// Brackets, letter case and trailing blanks are all part of a name. The last lookup shows that the
// value is there, so the misses before it come from the spelling.
TEST(SettingsStore, NamesAreExact) {
    CSettingsStore store;
    store.SetInteger("Section", "[Name]", 1);
    EXPECT_EQ(store.GetInteger("Section", "Name"), std::nullopt);
    EXPECT_EQ(store.GetInteger("Section", "[name]"), std::nullopt);
    EXPECT_EQ(store.GetInteger("Section ", "[Name]"), std::nullopt);
    EXPECT_EQ(store.GetInteger("Section", "[Name]"), 1u);
}

// A section counts as below another only when the parent's name is followed by a backslash. "File
// Sets [1]A" starts with the deleted name but has no backslash there, so a plain prefix comparison
// would wrongly delete it.
TEST(SettingsStore, DeletingASectionDeletesTheKeysBelowItOnly) {
    TempFolder folder;
    CSettingsStore store;
    for (const char* section : {"File Sets [1]", "File Sets [1]\\Set A", "File Sets [1]\\Set A\\deeper",
                                "File Sets [1]A", "File Sets [10]", "File Sets [2]\\B"}) {
        store.SetText(section, "File1", "/data/x.seq");
    }
    EXPECT_TRUE(store.DeleteSection("File Sets [1]"));
    // The second call finds nothing left to delete and reports that with false.
    EXPECT_FALSE(store.DeleteSection("File Sets [1]"));
    EXPECT_TRUE(store.DeleteValue("File Sets [2]\\B", "File1"));
    EXPECT_FALSE(store.DeleteValue("File Sets [2]\\B", "File1"));

    // The checks run on the reloaded store, so they also show that deletions and the emptied
    // section are carried by the file.
    const CSettingsStore loaded = Reloaded(store, folder);
    EXPECT_FALSE(loaded.HasSection("File Sets [1]"));
    EXPECT_FALSE(loaded.HasSection("File Sets [1]\\Set A"));
    EXPECT_FALSE(loaded.HasSection("File Sets [1]\\Set A\\deeper"));
    EXPECT_EQ(loaded.GetText("File Sets [1]A", "File1"), "/data/x.seq");
    EXPECT_EQ(loaded.GetText("File Sets [10]", "File1"), "/data/x.seq");
    // A section whose values were all deleted still exists, as an empty key does.
    EXPECT_TRUE(loaded.HasSection("File Sets [2]\\B"));
    EXPECT_EQ(loaded.GetText("File Sets [2]\\B", "File1"), std::nullopt);
}

// Only the part up to the next backslash is listed, once and in sorted order. "Alpha" and
// "Alpha\deep" both give "Alpha", and "File Sets [20]\Other" does not belong to "File Sets [2]".
TEST(SettingsStore, SubsectionNamesListTheKeysDirectlyBelow) {
    CSettingsStore store;
    for (const char* section :
         {"File Sets [2]\\Beta", "File Sets [2]\\Alpha\\deep", "File Sets [2]\\Alpha", "File Sets [2]\\Alpha beta",
          "File Sets [2]", "File Sets [20]\\Other", "File Sets [1]\\One"}) {
        store.SetInteger(section, "Mode1", 2);
    }
    EXPECT_EQ(store.SubsectionNames("File Sets [2]"), (std::vector<std::string>{"Alpha", "Alpha beta", "Beta"}));
    EXPECT_EQ(store.SubsectionNames("File Sets [1]"), (std::vector<std::string>{"One"}));
    EXPECT_TRUE(store.SubsectionNames("File Sets [3]").empty());
}

// A failed load also empties the store, so the value set beforehand must be gone.
TEST(SettingsStore, MissingFileLoadsEmpty) {
    TempFolder folder;
    CSettingsStore store;
    store.SetInteger("S", "v", 1);
    EXPECT_FALSE(store.Load(folder.File("none.conf")));
    EXPECT_TRUE(store.IsEmpty());
}

TEST(SettingsStore, SaveCreatesMissingFoldersAndLeavesNoTemporaryFile) {
    TempFolder folder;
    CSettingsStore store;
    store.SetInteger("S", "v", 1);
    const std::string path = folder.File("Korvanta/Tarnu.conf");
    ASSERT_TRUE(store.Save(path));
    // The second save goes over an existing file, unlike the first, which has to create the folder
    // too.
    store.SetInteger("S", "v", 2);
    ASSERT_TRUE(store.Save(path));
    EXPECT_EQ(FolderEntries(folder.Path() / "Korvanta"), std::vector<std::string>{"Tarnu.conf"});
    CSettingsStore loaded;
    ASSERT_TRUE(loaded.Load(path));
    EXPECT_EQ(loaded.GetInteger("S", "v"), 2u);
}

// A regular file already has the name the folder would need, so the path cannot be created and
// Save must return false.
TEST(SettingsStore, SaveFailsWhenTheFolderCannotBeMade) {
    TempFolder folder;
    WriteFileBytes(folder.File("plain"), "a file, not a folder");
    CSettingsStore store;
    store.SetInteger("S", "v", 1);
    EXPECT_FALSE(store.Save(folder.File("plain/Tarnu.conf")));
}

// Puts a small old file on disk and prepares a large new store whose save is then broken off in a
// child process. The parent afterwards checks that the old file is unchanged. Limits and signal
// settings made in the child do not reach the parent.
class SettingsStoreInterruptedSave : public ::testing::Test {
protected:
    void SetUp() override {
        // The child must share this folder: fork it as it stands, do not re-run the test.
        GTEST_FLAG_SET(death_test_style, "fast");
        m_old.SetText("General Defaults", "[SavedWork]", "Saved Work");
        m_old.SetInteger("General Defaults", "[PVer]", 660);
        // A fatal failure here keeps the test body from running, so no test compares against a
        // file that was not written.
        ASSERT_TRUE(m_old.Save(m_path));
        m_oldBytes = ReadFileBytes(m_path);
        // A new image far larger than the file-size limit set in the child.
        for (int i = 0; i < 2000; ++i)
            m_new.SetText("Big", std::string("v").append(std::to_string(i)), std::string(40, 'x'));
    }

    // In a child process: lets files grow to a few bytes only, then saves.
    static void LimitFileSize() {
        // The default action of SIGXFSZ also dumps core. A core limit of zero prevents that.
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        // The 2000 texts of 40 characters in m_new come to 80000 bytes before names are added, so
        // a limit of 512 is sure to interrupt the write.
        const rlimit small{512, 512};
        setrlimit(RLIMIT_FSIZE, &small);
    }

    // Compares the raw bytes first and then loads the file, to show that it is still usable and
    // holds nothing of the new store. A failed ASSERT leaves only this helper, not the test that
    // called it.
    void ExpectOldFileIntact() {
        EXPECT_EQ(ReadFileBytes(m_path), m_oldBytes);
        CSettingsStore loaded;
        ASSERT_TRUE(loaded.Load(m_path));
        EXPECT_EQ(loaded.GetText("General Defaults", "[SavedWork]"), "Saved Work");
        EXPECT_EQ(loaded.GetInteger("General Defaults", "[PVer]"), 660u);
        EXPECT_FALSE(loaded.HasSection("Big"));
    }

    TempFolder m_folder;
    // Initialised from m_folder, which therefore has to be declared before it.
    std::string m_path = m_folder.File("Tarnu.conf");
    CSettingsStore m_old;
    CSettingsStore m_new;
    std::string m_oldBytes;
};

// With the signal ignored, Save lives to see the write error and can clean up. The child turns the
// result round: exit code 0 means that Save returned false, so a save that claims success fails
// the test.
TEST_F(SettingsStoreInterruptedSave, FailedWriteKeepsTheOldFileAndRemovesTheTemporary) {
    EXPECT_EXIT(
        {
            LimitFileSize();
            signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
            _exit(m_new.Save(m_path) ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
    ExpectOldFileIntact();
    EXPECT_EQ(FolderEntries(m_folder.Path()), std::vector<std::string>{"Tarnu.conf"});
}

// Here the signal keeps its default action, so the process dies inside Save and no cleanup can
// run. Reaching _exit(0) would mean the limit did not bite, and the expected signal would be
// missing.
TEST_F(SettingsStoreInterruptedSave, ProcessKilledMidWriteLeavesTheOldFile) {
    EXPECT_EXIT(
        {
            LimitFileSize();
            m_new.Save(m_path);  // the kernel kills the process at the limit
            _exit(0);
        },
        ::testing::KilledBySignal(SIGXFSZ), "");
    ExpectOldFileIntact();

    // The truncated temporary file stays beside the old one and does not disturb the next save.
    const std::vector<std::string> entries = FolderEntries(m_folder.Path());
    // Must stop the test on a wrong count, because both entries are indexed below.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], "Tarnu.conf");
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest of the temporary name open.
    EXPECT_EQ(entries[1].rfind("Tarnu.conf.tmp.", 0), 0u);
    // A write that crosses the limit is cut off at it, and the signal comes with the next attempt,
    // so the file ends at exactly 512 bytes.
    EXPECT_EQ(std::filesystem::file_size(m_folder.Path() / entries[1]), 512u);

    // The parent has no size limit, so the same store that failed in the child can now be saved in
    // full.
    ASSERT_TRUE(m_new.Save(m_path));
    CSettingsStore loaded;
    ASSERT_TRUE(loaded.Load(m_path));
    EXPECT_EQ(loaded.ToText(), m_new.ToText());
}

TEST(SettingsStoreReading, BadLinesAreSkippedAndGoodOnesKept) {
    // Numbers take digits only, with no sign: 4294967295 is kept, 4294967296 overflows, and eleven
    // digits are refused even where the value is 1. Binary data needs pairs of hex digits in
    // either case, so "abc" and "zz" fail. Unknown or cut escapes drop their line. A carriage
    // return before the line feed is ignored.
    const std::string text =
        "int before=1\n"  // no section yet
        "[Good]\r\n"
        "int a=1\r\n"
        "int minus=-1\n"
        "int plus=+1\n"
        "int big=4294967296\n"
        "int long=00000000001\n"
        "int junk=12x\n"
        "int empty=\n"
        "str e=bad escape \\q\n"
        "str f=fine = too\n"
        "str g=cut \\x4\n"
        "bin h=abc\n"
        "bin i=zz\n"
        "bin j=00FFa0\n"
        "xyz k=1\n"
        "intl=1\n"
        "int no equals\n"
        "int \\x4=1\n"
        "int max=4294967295\n"
        "[Bad\\x]\n"
        "int lost=1\n"
        "[Unclosed\n"
        "int lost2=1\n"
        "[Also good]\n"
        "str m=\\\\yes\\n\n"
        "str n=truncated \\";
    CSettingsStore store;
    store.FromText(text);
    // Built through the setters, so the comparison catches bad lines that were kept as well as
    // good ones that were lost. "lost" and "lost2" must be absent: after a broken header, values
    // belong to no section rather than to the previous one.
    CSettingsStore expected;
    expected.SetInteger("Good", "a", 1);
    expected.SetText("Good", "f", "fine = too");
    expected.SetBinary("Good", "j", {0x00, 0xFF, 0xA0});
    expected.SetInteger("Good", "max", 0xFFFFFFFF);
    expected.SetText("Also good", "m", "\\yes\n");
    EXPECT_EQ(store.ToText(), expected.ToText());
}

// Cuts the text at each length from 0 to its full size. The unfinished last line is not judged:
// "int [PVer]=660" cut to "int [PVer]=66" is itself a well-formed line.
TEST(SettingsStoreReading, TruncatedFileKeepsEveryCompleteLine) {
    CSettingsStore full;
    full.SetText("General Defaults", "[SavedWork]", "Saved\nWork");
    full.SetInteger("General Defaults", "[PVer]", 660);
    full.SetBinary("Print/Save Parameters", "[PSOptions]", {1, 0, 2, 0});
    full.SetText("Print/Save Parameters", "[Title]", "µ");
    const std::string text = full.ToText();
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        CSettingsStore store;
        store.FromText(text.substr(0, cut));
        // The complete lines alone give a store that every cut must contain.
        const std::size_t lastBreak = cut == 0 ? std::string::npos : text.rfind('\n', cut - 1);
        // With "ab\ncd" cut at 4, the search runs back from index 3, finds the break at 2 and
        // keeps the first three characters. A cut of 0 is handled apart because cut - 1 would wrap
        // round.
        CSettingsStore kept;
        if (lastBreak != std::string::npos)
            kept.FromText(text.substr(0, lastBreak + 1));
        for (const char* section : {"General Defaults", "Print/Save Parameters"}) {
            for (const char* name : {"[SavedWork]", "[PVer]", "[PSOptions]", "[Title]"}) {
                // The values in kept decide what is compared. Without a complete line kept is
                // empty, and nothing is checked for that cut.
                if (kept.GetText(section, name)) {
                    EXPECT_EQ(store.GetText(section, name), full.GetText(section, name));
                }
                if (kept.GetInteger(section, name)) {
                    EXPECT_EQ(store.GetInteger(section, name), full.GetInteger(section, name));
                }
                if (kept.GetBinary(section, name)) {
                    EXPECT_EQ(store.GetBinary(section, name), full.GetBinary(section, name));
                }
            }
        }
    }
    // Cut just before the final line feed: every value is there.
    CSettingsStore almost;
    almost.FromText(text.substr(0, text.size() - 1));
    EXPECT_EQ(almost.ToText(), text);
}

// Whatever the bytes, Load has to accept a readable file, and writing out what it understood must
// give text that reads back to the same store.
TEST(SettingsStoreReading, DamagedFilesLoadWithoutHarmAndWhatLoadsRoundTrips) {
    TempFolder folder;
    CSettingsStore valid;
    for (const std::string& name : kAwkwardNames) {
        valid.SetText(name, name, name);
        valid.SetInteger(name, "int", 0xFFFFFFFF);
        valid.SetBinary(name, "bin", {0, 1, 2});
    }
    const std::string validText = valid.ToText();
    const std::string alphabet = "[]=\\\n\r\t #xnrt0aF9intstrbin \xc3\xa9\xff";
    // The fixed seed and the direct use of the generator, without a distribution, repeat the same
    // inputs on each run, so a reported round number can be reproduced.
    std::mt19937 random(20261219);
    const auto randomByte = [&] { return static_cast<char>(random() & 0xFF); };
    int damagedFilesWithValues = 0;
    for (int round = 0; round < 600; ++round) {
        std::string bytes;
        switch (round % 3) {
            case 0:  // random bytes
                bytes.resize(random() % 3000);
                for (char& c : bytes)
                    c = randomByte();
                break;
            case 1:  // random characters the parser looks at
                bytes.resize(random() % 3000);
                for (char& c : bytes)
                    c = alphabet[random() % alphabet.size()];
                break;
            default:  // a good file with bytes changed, dropped and inserted
                bytes = validText;
                // At most 20 edits of up to 8 bytes remove 160 bytes. The 23 integers in the text
                // have 230 digits alone, so bytes stays non-empty and the remainder below never
                // divides by zero.
                for (int edit = 1 + random() % 20; edit > 0; --edit) {
                    const std::size_t at = random() % bytes.size();
                    switch (random() % 3) {
                        case 0: bytes[at] = randomByte(); break;
                        // Near the end fewer bytes may be left than asked for; erase then stops at
                        // the end.
                        case 1: bytes.erase(at, 1 + random() % 8); break;
                        default: bytes.insert(at, 1, randomByte()); break;
                    }
                }
                break;
        }
        const std::string path = folder.File("damaged.conf");
        WriteFileBytes(path, bytes);
        CSettingsStore store;
        ASSERT_TRUE(store.Load(path));
        // Counts only the damaged copies of a good file. They make up a third of the 600 rounds,
        // hence the 200 expected at the end.
        if (round % 3 == 2 && !store.IsEmpty())
            ++damagedFilesWithValues;
        CSettingsStore again;
        again.FromText(store.ToText());
        ASSERT_EQ(again.ToText(), store.ToText()) << "round " << round;
    }
    // A few damaged lines never cost a whole file.
    EXPECT_EQ(damagedFilesWithValues, 200);
}
