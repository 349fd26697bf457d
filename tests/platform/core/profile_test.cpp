/*
 * Checks a store of settings grouped in sections and kept in a text file. Writes change values in
 * memory, and a flush or the destructor carries them to disk, so most tests write through one
 * profile, flush it, and read through a second one that can only know what the file holds. Values
 * carry a type, and reading one as another type gives the default or a failure. Other tests cover
 * the choice of the file's place, damaged or unwritable files, and the profile registered for the
 * whole application.
 */
#include "platform/core/profile.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        // The old value is copied before the variable is changed, since the pointer from getenv
        // may not stay valid after setenv.
        if (const char* old = getenv(name))
            m_old = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            // A null value means the variable is to be absent, which is a different case from
            // being set but empty.
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // An empty optional means the variable did not exist before, so it is removed again and
        // not set to an empty string.
        if (m_old) {
            setenv(m_name.c_str(), m_old->c_str(), 1);
        } else {
            unsetenv(m_name.c_str());
        }
    }

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

class ProfileTest : public ::testing::Test {
protected:
    TempFolder m_folder;
    // Built from m_folder, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    std::string m_path = m_folder.File("Tarnu.conf");
};

}  // namespace

TEST_F(ProfileTest, RegistryKeyChoosesAFileInTheConfigurationFolder) {
    const std::string home = m_folder.File("home");
    const std::string xdg = m_folder.File("xdg");
    {
        // Both variables are replaced for the block, so the test neither depends on nor touches
        // the real settings of the user who runs it.
        ScopedEnv x("XDG_CONFIG_HOME", xdg.c_str());
        ScopedEnv h("HOME", home.c_str());
        CProfile profile;
        profile.SetRegistryKey("Korvanta");
        // With an absolute XDG_CONFIG_HOME, HOME plays no part. The key names the folder, and the
        // file is called Tarnu.conf unless a profile name is set.
        EXPECT_EQ(profile.GetProfileFile(), (xdg + "/Korvanta/Tarnu.conf").c_str());
        EXPECT_STREQ(profile.m_pszRegistryKey, "Korvanta");
        EXPECT_TRUE(profile.WriteProfileInt("General Defaults", "[PVer]", 660));
        EXPECT_TRUE(profile.FlushProfile());
        EXPECT_TRUE(std::filesystem::exists(xdg + "/Korvanta/Tarnu.conf"));
    }
    // Unset, empty and relative values all count as no setting, so the path falls back to .config
    // below HOME.
    for (const char* value : {static_cast<const char*>(nullptr), "", "relative/xdg"}) {
        ScopedEnv x("XDG_CONFIG_HOME", value);
        ScopedEnv h("HOME", home.c_str());
        CProfile profile;
        // The name has to be set before the key, because SetRegistryKey is the call that works out
        // the file's path.
        profile.m_pszProfileName = "Other";
        profile.SetRegistryKey("Korvanta");
        EXPECT_EQ(profile.GetProfileFile(), (home + "/.config/Korvanta/Other.conf").c_str());
    }
}

TEST_F(ProfileTest, ChangesAreWrittenAtFlushAndAtDestruction) {
    {
        CProfile profile;
        profile.SetProfileFile(m_path.c_str());
        profile.WriteProfileInt("General Defaults", "[PVer]", 660);
        // The write has only changed memory so far.
        EXPECT_FALSE(std::filesystem::exists(m_path));
        EXPECT_TRUE(profile.FlushProfile());
        // A separate object proves that the value went through the file; asking the writer would
        // only show its own memory.
        CProfile reader;
        reader.SetProfileFile(m_path.c_str());
        EXPECT_EQ(reader.GetProfileInt("General Defaults", "[PVer]", 0), 660u);

        // Not followed by a flush: the destructor at the end of the block has to save it.
        profile.WriteProfileString("General Defaults", "[SavedWork]", "Saved Work");
    }
    CProfile reader;
    reader.SetProfileFile(m_path.c_str());
    EXPECT_EQ(reader.GetProfileInt("General Defaults", "[PVer]", 0), 660u);
    EXPECT_EQ(reader.GetProfileString("General Defaults", "[SavedWork]"), "Saved Work");
}

TEST_F(ProfileTest, ReadingAloneNeverRewritesTheFile) {
    // The comment line and the double space would be lost or changed if the profile wrote the file
    // out again, so comparing bytes shows a rewrite.
    const std::string handWritten = "# kept as it is\n[S]\nint  odd spacing=1\nstr v=x\n";
    std::ofstream(m_path, std::ios::binary) << handWritten;
    {
        CProfile profile;
        profile.SetProfileFile(m_path.c_str());
        EXPECT_EQ(profile.GetProfileString("S", "v"), "x");
        EXPECT_TRUE(profile.FlushProfile());
        // Deleting what is not there changes nothing either.
        EXPECT_TRUE(profile.DeleteProfileSection("Missing"));
        EXPECT_TRUE(profile.WriteProfileString("S", "missing", nullptr));
    }
    // Compared after the block so that the destructor's chance to write is covered as well.
    EXPECT_EQ(ReadFileBytes(m_path), handWritten);
}

TEST_F(ProfileTest, IntegersReadAsTheStoredDword) {
    CProfile profile;
    profile.SetProfileFile(m_path.c_str());
    profile.WriteProfileInt("S", "minus one", -1);
    profile.WriteProfileInt("S", "min", INT32_MIN);
    profile.WriteProfileInt("S", "zero", 0);
    profile.WriteProfileString("S", "text", "12");
    const BYTE four[] = {1, 0, 0, 0};
    // Four bytes are as many as a DWORD has, but the value is stored as binary and must not be
    // read as an integer.
    profile.WriteProfileBinary("S", "bin", four, 4);
    ASSERT_TRUE(profile.FlushProfile());

    CProfile reader;
    reader.SetProfileFile(m_path.c_str());
    // The number comes back as the unsigned 32-bit pattern: -1 is 0xFFFFFFFF, and a cast to int
    // makes it -1 again.
    EXPECT_EQ(reader.GetProfileInt("S", "minus one", 5), 0xFFFFFFFFu);
    EXPECT_EQ(static_cast<int>(reader.GetProfileInt("S", "minus one", 5)), -1);
    EXPECT_EQ(reader.GetProfileInt("S", "min", 5), 0x80000000u);
    // A stored zero is a real value and must win over the default of 5.
    EXPECT_EQ(reader.GetProfileInt("S", "zero", 5), 0u);
    // Missing, or stored with another type: the default, as an unsigned number.
    EXPECT_EQ(reader.GetProfileInt("S", "missing", -3), static_cast<UINT>(-3));
    EXPECT_EQ(reader.GetProfileInt("Missing", "zero", 7), 7u);
    EXPECT_EQ(reader.GetProfileInt("S", "text", 7), 7u);
    EXPECT_EQ(reader.GetProfileInt("S", "bin", 7), 7u);
}

TEST_F(ProfileTest, StringsDefaultsAndDeletion) {
    CProfile profile;
    profile.SetProfileFile(m_path.c_str());
    profile.WriteProfileString("Print/Save Parameters", "[Title]", "");
    profile.WriteProfileString("Print/Save Parameters", "[Other]", "x");
    profile.WriteProfileString("General Defaults", "[SavedWork]", "Saved Work");
    profile.WriteProfileString("General Defaults", "[Gone]", "x");
    profile.WriteProfileInt("General Defaults", "[PVer]", 660);

    // An empty string that was stored is returned as it is; the default is only for keys that are
    // absent or of another type, such as the integer below.
    EXPECT_EQ(profile.GetProfileString("Print/Save Parameters", "[Title]", "default"), "");
    EXPECT_EQ(profile.GetProfileString("Print/Save Parameters", "missing", "default"), "default");
    EXPECT_EQ(profile.GetProfileString("Print/Save Parameters", "missing"), "");
    EXPECT_EQ(profile.GetProfileString("General Defaults", "[PVer]", "default"), "default");

    // A null value deletes the one key; a null key, as in the next call, deletes the whole
    // section.
    EXPECT_TRUE(profile.WriteProfileString("General Defaults", "[Gone]", nullptr));
    EXPECT_TRUE(profile.WriteProfileString("Print/Save Parameters", nullptr, nullptr));
    ASSERT_TRUE(profile.FlushProfile());

    CProfile reader;
    reader.SetProfileFile(m_path.c_str());
    EXPECT_EQ(reader.GetProfileString("General Defaults", "[Gone]", "absent"), "absent");
    EXPECT_EQ(reader.GetProfileString("General Defaults", "[SavedWork]"), "Saved Work");
    // Gone with its section, although only the section was named in the deletion.
    EXPECT_EQ(reader.GetProfileString("Print/Save Parameters", "[Other]", "absent"), "absent");
    EXPECT_EQ(reader.GetProfileInt("General Defaults", "[PVer]", 0), 660u);
}

TEST_F(ProfileTest, BinaryValues) {
    CProfile profile;
    profile.SetProfileFile(m_path.c_str());
    const BYTE placement[] = {44, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0};
    EXPECT_TRUE(profile.WriteProfileBinary("Window Bounds", "[Main_Window_Placement]", placement, sizeof placement));
    EXPECT_TRUE(profile.WriteProfileBinary("Window Bounds", "empty", nullptr, 0));
    // A null pointer is accepted only with a length of zero. This call is refused and stores
    // nothing, so reading the key later fails.
    EXPECT_FALSE(profile.WriteProfileBinary("Window Bounds", "null", nullptr, 4));
    profile.WriteProfileString("Window Bounds", "text", "abc");
    ASSERT_TRUE(profile.FlushProfile());

    CProfile reader;
    reader.SetProfileFile(m_path.c_str());
    // Starts with a stray byte to show that the read replaces the contents and does not append to
    // them.
    std::vector<BYTE> data = {9};
    ASSERT_TRUE(reader.GetProfileBinary("Window Bounds", "[Main_Window_Placement]", data));
    EXPECT_EQ(data, std::vector<BYTE>(placement, placement + sizeof placement));
    // An empty binary value counts as found: the call succeeds and hands back no bytes.
    ASSERT_TRUE(reader.GetProfileBinary("Window Bounds", "empty", data));
    EXPECT_TRUE(data.empty());
    data = {9};
    EXPECT_FALSE(reader.GetProfileBinary("Window Bounds", "text", data));
    // A failed read clears the vector, so a caller cannot mistake old bytes for the stored value.
    EXPECT_TRUE(data.empty());
    EXPECT_FALSE(reader.GetProfileBinary("Window Bounds", "null", data));
    EXPECT_FALSE(reader.GetProfileBinary("Window Bounds", "missing", data));
}

TEST_F(ProfileTest, DeletingAKeyDeletesTheSetsBelowIt) {
    CProfile profile;
    profile.SetProfileFile(m_path.c_str());
    // A backslash in a section name separates levels, so Set A and Set B lie below File Sets [1].
    profile.WriteProfileString("File Sets [1]\\Set A", "File1", "/data/a.seq");
    profile.WriteProfileString("File Sets [1]\\Set B", "File1", "/data/b.seq");
    profile.WriteProfileInt("File Sets [1]\\Set B", "Mode1", 2);
    profile.WriteProfileString("File Sets [2]\\Set C", "File1", "/data/c.seq");
    // Set B has two values but is listed once, and the names come without the parent's part.
    const auto names = profile.GetProfileSubsectionNames("File Sets [1]");
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "Set A");
    EXPECT_EQ(names[1], "Set B");

    EXPECT_TRUE(profile.DeleteProfileSection("File Sets [1]\\Set A"));
    EXPECT_EQ(profile.GetProfileSubsectionNames("File Sets [1]").size(), 1u);
    // The parent was never given values of its own, yet deleting it takes Set B along and leaves
    // File Sets [2] alone.
    EXPECT_TRUE(profile.DeleteProfileSection("File Sets [1]"));
    ASSERT_TRUE(profile.FlushProfile());

    CProfile reader;
    reader.SetProfileFile(m_path.c_str());
    EXPECT_TRUE(reader.GetProfileSubsectionNames("File Sets [1]").empty());
    EXPECT_EQ(reader.GetProfileInt("File Sets [1]\\Set B", "Mode1", 0), 0u);
    EXPECT_EQ(reader.GetProfileString("File Sets [2]\\Set C", "File1"), "/data/c.seq");
}

TEST_F(ProfileTest, CorruptedFileGivesDefaultsAndIsReplacedWhole) {
    // A damaged header line takes the values under it along; the later section survives.
    static const char damaged[] =
        "\x00\xff[General Defaults\nint [PVer]=660\n\x01\n[Search Parameters]\nint [TarnuLength]=24\nint [MaxOK]=x\n";
    // The length is given because the data begins with a zero byte, where a C string would end;
    // the 1 taken off is the terminating zero.
    std::ofstream(m_path, std::ios::binary) << std::string(damaged, sizeof damaged - 1);
    CProfile profile;
    profile.SetProfileFile(m_path.c_str());
    // The value line itself is well formed, but with its header unreadable it belongs to no
    // section, so the default comes back.
    EXPECT_EQ(profile.GetProfileInt("General Defaults", "[PVer]", 0), 0u);
    EXPECT_EQ(profile.GetProfileInt("Search Parameters", "[TarnuLength]", 21), 24u);
    // The value x is not a number, so only this entry is dropped; its neighbour above still reads
    // as 24.
    EXPECT_EQ(profile.GetProfileInt("Search Parameters", "[MaxOK]", 4), 4u);
    profile.WriteProfileInt("General Defaults", "[PVer]", 660);
    ASSERT_TRUE(profile.FlushProfile());

    CProfile reader;
    reader.SetProfileFile(m_path.c_str());
    EXPECT_EQ(reader.GetProfileInt("General Defaults", "[PVer]", 0), 660u);
    // The flush writes the whole file anew from memory, so what could be read of the old one is
    // carried over and the damaged bytes disappear.
    EXPECT_EQ(reader.GetProfileInt("Search Parameters", "[TarnuLength]", 21), 24u);
    EXPECT_EQ(ReadFileBytes(m_path).find('\x01'), std::string::npos);
}

TEST_F(ProfileTest, FlushReportsAFileThatCannotBeWritten) {
    // A plain file stands where the profile's path needs a folder, so the file below it cannot be
    // created.
    std::ofstream(m_folder.File("plain")) << "a file, not a folder";
    CProfile profile;
    profile.SetProfileFile(m_folder.File("plain/Tarnu.conf").c_str());
    profile.WriteProfileInt("S", "v", 1);
    EXPECT_FALSE(profile.FlushProfile());
    // The change is kept and can still be read.
    EXPECT_EQ(profile.GetProfileInt("S", "v", 0), 1u);

    // Without a file the profile still works in memory, but a flush has nowhere to write and
    // reports failure.
    CProfile noFile;
    noFile.WriteProfileInt("S", "v", 1);
    EXPECT_EQ(noFile.GetProfileInt("S", "v", 0), 1u);
    EXPECT_FALSE(noFile.FlushProfile());
}

TEST_F(ProfileTest, ApplicationProfile) {
    // Relies on no other code in this test program having left a profile registered.
    EXPECT_EQ(AfxGetProfile(), nullptr);
    {
        CProfile profile;
        // Registers the address only; the profile still belongs to this block and is destroyed at
        // its end.
        AfxSetProfile(&profile);
        EXPECT_EQ(AfxGetProfile(), &profile);
    }
    // A destroyed profile is no longer handed out.
    EXPECT_EQ(AfxGetProfile(), nullptr);
}
