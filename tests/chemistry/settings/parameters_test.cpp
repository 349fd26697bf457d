/*
 * Checks the settings object against the settings file, the saved-work archive, the window
 * settings and the codon usage files. One table of rows gives a default and another value for each
 * stored setting; the tests build whole expected files from it and compare them as text with what
 * loading and saving produce. The fixture puts a fresh profile over a file in a temporary folder
 * and clears the process-wide state (attached profile, global settings object, modified flags,
 * window list) before every test, because the settings code reads and changes it. The archive
 * tests spell out the byte layout field by field, so a moved, added or dropped field fails them.
 */
#include "chemistry/settings/parameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "chemistry/files/file_list.h"
#include "chemistry/files/file_types.h"
#include "chemistry/sequence/frequency_table.h"
#include "chemistry/settings/settings_access.h"
#include "chemistry/settings/window_settings.h"
#include "chemistry/strands/thermodynamics.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/core/profile.h"
#include "platform/core/program_folder.h"
#include "platform/core/select_file.h"
#include "platform/core/settings_store.h"
#include "tests/chemistry/archive_bytes.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/temp_folder.h"

namespace {

using Bytes = std::vector<BYTE>;
using Stored = std::variant<DWORD, std::string, Bytes>;

// Defaults that are paths are expected below this folder, which SetUp installs as the program
// folder. The tests compare such paths as text, and some rely on no codon usage file being there.
constexpr const char* kFolder = "/opt/tarnu";

// A stored value as the settings file holds it; "@/" stands for the program folder.
struct Row {
    // The group id counts from 1 and is the number that LoadFromRegistry and SaveToRegistry take.
    // A group is not the same as a section: groups 1 and 2 both keep their values under "Search
    // Parameters".
    int group;
    const char* section;
    const char* name;
    Stored defaults;
    // The version row repeats 660 here, since any other version would make the load reset
    // everything instead of reading the altered values.
    Stored altered;  // another value the row can hold, read back as it is
};

// Builds a zero-filled block with single bytes set by offset: Block(9, {{0, 0xFF}, {1, 0x01}})
// gives FF 01 followed by seven zeros. The offsets are not checked, so each must be below the
// size.
Bytes Block(std::size_t size, std::map<std::size_t, BYTE> set) {
    Bytes b(size, 0);
    for (auto [at, v] : set)
        b[at] = v;
    return b;
}

// Gives the unsigned form in which a negative number is stored: -7 becomes 0xFFFFFFF9, which
// narrows back to -7 when it is read into a short.
DWORD Neg(int v) {
    return static_cast<DWORD>(v);
}

const char* const S1 = "Search Parameters";

// The table is built on the first call and shared after that. Floats are written with six decimals
// because the tests compare whole files as text, so a row must match the saved form character for
// character; the altered floats also have to survive the trip through a float without changing a
// digit. A new stored setting needs a row here, or the file comparisons fail.
const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {1, S1, "[SearchList]", DWORD(1959), DWORD(0xFFFF)},
        {1, S1, "[SearchLock]", DWORD(24566), DWORD(0x8001)},
        {1, S1, "[OldLock]", DWORD(24566), DWORD(3)},
        {1, S1, "[From5]", DWORD(9), Neg(-7)},
        {1, S1, "[FPEff]", DWORD(170), DWORD(111)},
        {1, S1, "[ConsensusEff]", DWORD(340), DWORD(222)},
        {1, S1, "[Homology]", DWORD(50), DWORD(80)},
        {1, S1, "[ConsensusHomology]", DWORD(95), DWORD(60)},
        {1, S1, "[MaxOK]", DWORD(4), DWORD(5)},
        {1, S1, "[MaxDegeneracy]", DWORD(1), DWORD(100000)},
        {1, S1, "[FrqThreshold]", DWORD(1000), Neg(-2)},
        {1, S1, "[MaxPair]", DWORD(3000), DWORD(12)},
        {1, S1, "[Limit]", std::string("0.000000"), std::string("1.500000")},
        {1, S1, "[DimLim]", std::string("-3.500000"), std::string("-4.250000")},
        {1, S1, "[GCClamp]", std::string("-10.000000"), std::string("-8.000000")},
        {1, S1, "[StabLThr]", std::string("-5.500000"), std::string("-6.500000")},
        {1, S1, "[StabUThr]", std::string("-9.800000"), std::string("-9.000000")},
        {1, S1, "[ValLThrFactor]", std::string("0.250000"), std::string("0.125000")},
        {1, S1, "[ValUThrFactor]", std::string("0.200000"), std::string("0.375000")},
        {1, S1, "[FrqDB]", std::string("@/FREQUENCIES/GBPRI.FR6"), std::string("/data/k/mouse.fr7")},
        {1, S1, "[SearchMethod]", DWORD(0), DWORD(4)},
        {1, S1, "[SearchStringency]", DWORD(1), DWORD(5)},
        {1, S1, "[SeqRepeats]", DWORD(3), DWORD(200)},
        {1, S1, "[SeqRepeats_]", DWORD(1), DWORD(0)},
        {1, S1, "[From5_]", DWORD(1), DWORD(0)},
        {1, S1, "[MaxOK_]", DWORD(1), DWORD(0)},
        {1, S1, "[FPEff_]", DWORD(1), DWORD(0)},
        {1, S1, "[ConsensusEff_]", DWORD(1), DWORD(0)},
        {1, S1, "[Homology_]", DWORD(1), DWORD(0)},
        {1, S1, "[ConsensusHomology_]", DWORD(1), DWORD(0)},
        {1, S1, "[FrqThreshold_]", DWORD(1), DWORD(0)},
        {1, S1, "[Limit_]", DWORD(1), DWORD(0)},
        {1, S1, "[DimLim_]", DWORD(1), DWORD(0)},
        {1, S1, "[GCClamp_]", DWORD(1), DWORD(0)},
        {1, S1, "[StabLThr_]", DWORD(1), DWORD(0)},
        {1, S1, "[StabUThr_]", DWORD(1), DWORD(0)},
        {1, S1, "[ValLThr_]", DWORD(1), DWORD(0)},
        {1, S1, "[ValUThr_]", DWORD(1), DWORD(2)},
        {1, S1, "[SearchUpper]", std::string("T"), std::string("F")},
        {1, S1, "[SearchLower]", std::string("T"), std::string("F")},
        {1, S1, "[ComplexSubstrate]", std::string("T"), std::string("F")},
        {1, S1, "[Mark]", std::string("T"), std::string("F")},
        {1, S1, "[AutoAdjust]", std::string("T"), std::string("F")},
        {1, S1, "[AdjustLen_Tm]", std::string("F"), std::string("T")},
        {1, S1, "[AdjustLen_PE]", std::string("T"), std::string("F")},
        {1, S1, "[Inverse]", std::string("F"), std::string("T")},
        {2, S1, "[TarnuLength]", DWORD(21), DWORD(35)},
        {3, "Non-Search Parameters", "[DegrC]", DWORD(25), DWORD(37)},
        {3, "Non-Search Parameters", "[MnvConc]", std::string("1000.000000"), std::string("50.000000")},
        {3, "Non-Search Parameters", "[MgConc]", std::string("0.000000"), std::string("1.500000")},
        {3, "Non-Search Parameters", "[Conc]", std::string("100.000000"), std::string("250.000000")},
        {4, "General Defaults", "[PVer]", DWORD(660), DWORD(660)},
        {4, "General Defaults", "[ApplyToCurrent]", std::string("T"), std::string("F")},
        {4, "General Defaults", "[SavePrefs]", std::string("T"), std::string("F")},
        {4, "General Defaults", "[SaveSizeAndPosition]", std::string("T"), std::string("F")},
        {4, "General Defaults", "[SaveProgramState]", std::string("T"), std::string("F")},
        {4, "General Defaults", "[LoadProgramState]", std::string("T"), std::string("F")},
        {4, "General Defaults", "[SavedWork]", std::string("Saved Work"), std::string("Lab Work")},
        {5, "Search for Restriction Sites Parameters", "[RestrEnzDB]", std::string("@/TABLES/NICE6&UP.ENZ"),
         std::string("/data/e/all.enz")},
        {6, "PCR Parameters", "[PMnvConc]", std::string("50.000000"), std::string("60.000000")},
        {6, "PCR Parameters", "[PMgConc]", std::string("0.700000"), std::string("2.500000")},
        {6, "PCR Parameters", "[UPConc]", std::string("200000.000000"), std::string("100000.000000")},
        {6, "PCR Parameters", "[LPConc]", std::string("200000.000000"), std::string("300000.000000")},
        {7, "LCR Parameters", "[TailLen]", DWORD(4), DWORD(6)},
        {7, "LCR Parameters", "[LCRPrimerTm]", std::string("65.000000"), std::string("70.500000")},
        {8, "Hybridization Parameters", "[HybrFragmentLen]", DWORD(21), DWORD(40)},
        {8, "Hybridization Parameters", "[HybrConc]", std::string("200000.000000"), std::string("5000.000000")},
        {9, "Concentrations Parameters", "[Solution]", std::string("10000.000000"), std::string("20.000000")},
        {9, "Concentrations Parameters", "[OD]", std::string("1.000000"), std::string("0.500000")},
        {9, "Concentrations Parameters", "[ConcSeq]", DWORD(0), DWORD(2)},
        {9, "Concentrations Parameters", "[ConstVol]", std::string("F"), std::string("T")},
        {10, "Reverse Translation Parameters", "[RTMethod]", DWORD(0), DWORD(3)},
        {10, "Reverse Translation Parameters", "[CodonFileSpec]", std::string("@/TABLES/Codon Usage Tables"),
         std::string("/data/c/codons")},
        {10, "Reverse Translation Parameters", "[CodonTable]", std::string("Human"), std::string("Mouse")},
        {11, "Main Graph Parameters", "[Graph]", DWORD(1), DWORD(3)},
        {11, "Main Graph Parameters", "[ZoomM]", DWORD(0), DWORD(2)},
        {11, "Main Graph Parameters", "[StyleM]", DWORD(0), DWORD(1)},
        {11, "Main Graph Parameters", "[ShowTranslation]", std::string("T"), std::string("F")},
        {11, "Main Graph Parameters", "[ShowMeanM]", std::string("T"), std::string("F")},
        {11, "Main Graph Parameters", "[ShowThresholds]", std::string("T"), std::string("F")},
        {12, "Stability Graph Parameters (Current)", "[ZoomIS]", DWORD(0), DWORD(1)},
        {12, "Stability Graph Parameters (Current)", "[StyleISC]", DWORD(0), DWORD(1)},
        {12, "Stability Graph Parameters (Current)", "[ShowMemTables]", std::string("T"), std::string("F")},
        {12, "Stability Graph Parameters (Current)", "[ShowMeanIS]", std::string("T"), std::string("F")},
        {12, "Stability Graph Parameters (Current)", "[ShowThresholdsIS]", std::string("T"), std::string("F")},
        {13, "Stability Graph Parameters (Upper)", "[StyleISU]", DWORD(0), DWORD(1)},
        {14, "Stability Graph Parameters (Lower)", "[StyleISL]", DWORD(0), DWORD(1)},
        {15, "Frequency Graph Parameters", "[ZoomFrq]", DWORD(0), DWORD(2)},
        {15, "Frequency Graph Parameters", "[StyleFrq]", DWORD(0), DWORD(1)},
        {15, "Frequency Graph Parameters", "[ShowThresholdsFrq]", std::string("T"), std::string("F")},
        {16, "Multiplexing Parameters", "[ZoomMplx]", DWORD(2), DWORD(0)},
        {17, "Database Parameters", "[Sort_Database]", Block(9, {{0, 0xFF}, {1, 0x01}}),
         Block(9, {{0, 3}, {4, 0xFE}, {8, 7}})},
        {18, "Primer Pairs Parameters", "[Sort_Pairs]", Block(6, {{0, 0xFF}, {1, 0x01}, {2, 0x02}}),
         Block(6, {{0, 5}, {5, 1}})},
        {19, "Selected Tarnus Parameters", "[Sort_Tarnus]", Block(5, {{0, 0xFF}, {1, 0x01}}),
         Block(5, {{0, 2}, {4, 9}})},
        {20, "Print/Save Parameters", "[PSOptions]", Block(44, {{36, 1}, {37, 1}, {41, 1}, {42, 1}}),
         Block(44, {{0, 1}, {43, 1}})},
        {21, "Quillbox Parameters", "[Quillbox]", std::string("@/QUILLBOX/Quillbox"), std::string("/usr/bin/quill")},
    };
    return rows;
}

// Turns a row's "@/" form into the path expected on disk. Only the "@" is dropped, so
// "@/TABLES/NICE6&UP.ENZ" becomes "/opt/tarnu" + "/TABLES/NICE6&UP.ENZ". Numbers, blocks and other
// texts pass through unchanged.
Stored Resolve(const Stored& value) {
    if (const auto* text = std::get_if<std::string>(&value); text && text->rfind("@/", 0) == 0) {
        return std::string(kFolder) + text->substr(1);
    }
    return value;
}

// Writes a value in the form its variant holds, so the C++ type used in a row decides whether the
// store gets a number, a text or a binary block. A plain string literal in a row would not say
// which is meant, hence the explicit DWORD and std::string.
void Put(CSettingsStore& store, const char* section, const char* name, const Stored& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The visitor is compiled once for each type the variant can hold. With if constexpr
            // the setters that do not fit the type are left out; an ordinary if would try to
            // compile all three calls for all three types.
            if constexpr (std::is_same_v<T, DWORD>)
                store.SetInteger(section, name, v);
            else if constexpr (std::is_same_v<T, std::string>)
                store.SetText(section, name, v);
            else
                store.SetBinary(section, name, v);
        },
        value);
}

// The settings file's contents that the rows give (all groups, or one).
CSettingsStore Expected(bool altered, int onlyGroup = 0) {
    CSettingsStore store;
    for (const Row& row : Rows()) {
        // Group ids start at 1, so 0 is free to mean that no filter is wanted.
        if (onlyGroup && row.group != onlyGroup)
            continue;
        Put(store, row.section, row.name, Resolve(altered ? row.altered : row.defaults));
    }
    return store;
}

// Group 1 sits at index 0. The checked access makes a group outside the flag array throw rather
// than read a neighbouring byte; group 0 would wrap to a huge index and throw too.
bool Modified(int group) {
    return ModifiedGroupFlags().at(static_cast<std::size_t>(group - 1)) != 0;
}

// The default startup window list in its stored form: twelve bytes, the three codes first and
// zeros for the unused places. It matches StartupWindowList({0x46, 0xC8, 0xCA}), which the tests
// use for the list in memory.
const Bytes kDefaultWindowList = Block(12, {{0, 0x46}, {1, 0xC8}, {2, 0xCA}});

// Gives each test its own settings file and profile and a known global state. The profile and the
// global settings object are registered by plain pointer, so whatever a test registers must be
// detached before it is destroyed.
class ParametersTest : public ::testing::Test {
protected:
    // The order matters at the end: the profile has to be open before the placement table is
    // loaded from it. Everything reset here lives outside the fixture and would otherwise carry
    // over from the test that ran before.
    void SetUp() override {
        AfxSetProgramFolder(kFolder);
        SetResetAtStart(FALSE);
        SetGlobalParameters(nullptr);
        ModifiedGroupFlags().fill(0);
        ResetWindowList();
        OpenProfile();
        LoadWindowBounds();  // an empty profile empties the placement table
    }
    // Runs before the fixture's members are destroyed, so the profile is detached while it still
    // exists. The reset-at-start switch has to go back to FALSE, as it makes every later load fall
    // back to the defaults.
    void TearDown() override {
        AfxSetProfile(nullptr);
        AfxSetProgramFolder(nullptr);
        SetResetAtStart(FALSE);
        SetGlobalParameters(nullptr);
        ModifiedGroupFlags().fill(0);
    }

    std::string Path() const { return m_temp.File("Tarnu.conf"); }

    // A fresh profile over the settings file as it is on the disk.
    void OpenProfile() {
        // Detached first because the assignment on the next line destroys the old profile, and the
        // registered pointer would then point at a dead object.
        AfxSetProfile(nullptr);
        m_profile = std::make_unique<CProfile>();
        m_profile->SetProfileFile(Path().c_str());
        AfxSetProfile(m_profile.get());
    }
    // Replaces the settings file by the store and reopens the profile over it.
    void WriteFile(const CSettingsStore& store) {
        // The old profile is gone before the file is replaced, so nothing it still holds can be
        // written over the new contents. If the save fails, the assertion returns from this helper
        // alone: the test goes on with a recorded failure and no profile attached.
        AfxSetProfile(nullptr);
        m_profile.reset();
        ASSERT_TRUE(store.Save(Path()));
        OpenProfile();
    }
    // The settings file's text after the profile wrote what it holds.
    std::string FileText() {
        // Flushes, then reads the file back into a separate store, so the text shows what reached
        // the disk and not what the profile has in memory. The result of the load is not checked;
        // a test that saved nothing simply compares with the text of an empty store.
        m_profile->FlushProfile();
        CSettingsStore store;
        store.Load(Path());
        return store.ToText();
    }

    // Declared before the profile, so it is destroyed after it: members go in reverse order, and
    // the folder has to outlast the object that keeps its file there.
    TempFolder m_temp;
    std::unique_ptr<CProfile> m_profile;
    MessageBoxRecorder m_boxes;
};

// Takes the store by value, so the caller's store stays as it was and calls can be nested. The
// window list is added separately because it belongs to no row: a full reset writes it, while
// saving the groups does not.
CSettingsStore WithWindowList(CSettingsStore store, const Bytes& list = kDefaultWindowList) {
    store.SetBinary("Window List", "[WindowList]", list);
    return store;
}

// The whole archive form of the settings.
Bytes ArchiveOf(CParameters& p) {
    // Serialize runs in both directions, chosen by the archive, and so needs a settings object
    // that is not const even though storing is all that happens here.
    return StoreBytes([&p](CArchive& ar) { p.Serialize(ar); });
}

// The file does not exist yet, so no version can be read and the constructor resets and writes
// everything, window list included. The flags must stay clear: the groups are on their way to the
// file already, and a set flag would write them a second time.
TEST_F(ParametersTest, FirstStartWritesEveryGroupWithItsDefaults) {
    CParameters p(TRUE);
    EXPECT_EQ(FileText(), WithWindowList(Expected(false)).ToText());
    for (int group = 1; group <= kModifiedFlagCount; ++group)
        EXPECT_FALSE(Modified(group)) << group;
}

TEST_F(ParametersTest, DefaultsInMemory) {
    CParameters p;
    p.SetDefaults(SG_ALL);
    EXPECT_EQ(p.m_pVer, 660);
    // 0x7A7 is 1959, the number the row of "[SearchList]" holds: 7 * 256 + 167.
    EXPECT_EQ(p.m_searchList, 0x7A7);
    EXPECT_EQ(p.m_tarnuLength, 21);
    EXPECT_FLOAT_EQ(p.m_stabUThr, -9.8f);
    EXPECT_FLOAT_EQ(p.m_valUThrFactor, 0.2f);
    EXPECT_EQ(p.m_frqDB, "/opt/tarnu/FREQUENCIES/GBPRI.FR6");
    EXPECT_EQ(p.m_savedWork, "Saved Work");
    EXPECT_EQ(p.m_codonTable, "Human");
    EXPECT_EQ(p.m_searchUpper, TRUE);
    EXPECT_EQ(p.m_adjustLenTm, FALSE);
    for (BYTE level : p.m_levels)
        EXPECT_EQ(level, 1);
    // Derived from 1000 mM monovalent salt, no Mg2+ and 100 pM strands.
    EXPECT_FLOAT_EQ(p.m_effMnvConc, EffectiveMonovalentSalt(1000.0f, 0.0f));
    EXPECT_FLOAT_EQ(p.m_rlnConc, RLnConcentration(100.0f));
    EXPECT_FLOAT_EQ(p.m_saltCorrection, SaltCorrection(p.m_effMnvConc));
    // Neither a codon usage file nor a chosen one: the built-in table.
    EXPECT_EQ(p.m_codonCounts, DefaultCodonCounts());
    // An object made without TRUE has no file lists at all, while CParameters(TRUE) creates them
    // empty. Tests that insert files therefore use the second form.
    EXPECT_EQ(p.m_consensusFiles, nullptr);
    EXPECT_EQ(p.m_frqTable, nullptr);
}

// Both fields are changed but only the PCR group is reset, so the tail length, which belongs to
// the LCR group, has to keep its 9.
TEST_F(ParametersTest, DefaultsOfOneGroupLeaveTheOthers) {
    CParameters p;
    p.SetDefaults(SG_ALL);
    p.m_tailLen = 9;
    p.m_upConc = 1.0f;
    p.SetDefaults(SG_PCR);
    EXPECT_FLOAT_EQ(p.m_upConc, 200000.0f);
    EXPECT_EQ(p.m_tailLen, 9);
}

// Reads a file in which every row but the version differs from its default, then saves the object
// into an empty file and compares the two texts. A setting that is not read, not written or filed
// under another name shows up as a differing line.
TEST_F(ParametersTest, EveryValueReadsAndWritesBack) {
    CSettingsStore altered = Expected(true);
    WriteFile(altered);
    CParameters p;
    p.SetDefaults(SG_ALL);
    p.LoadFromRegistry(SG_ALL);
    EXPECT_EQ(p.m_from5, -7);  // sign-extended on the way out, narrowed on the way in
    EXPECT_EQ(p.m_frqThreshold, -2);
    EXPECT_EQ(p.m_codonTable, "Mouse");
    EXPECT_FLOAT_EQ(p.m_effMnvConc, EffectiveMonovalentSalt(50.0f, 1.5f));
    EXPECT_FLOAT_EQ(p.m_rlnConc, RLnConcentration(250.0f));

    // Starting from an empty file matters: had the altered file stayed in place, a value that the
    // save forgets would still be there and the comparison would pass.
    WriteFile(CSettingsStore());
    p.SaveToRegistry(SG_ALL);
    EXPECT_EQ(FileText(), altered.ToText());
}

// Runs the round trip for one group at a time. The first comparison shows that a group's save
// writes its own rows and nothing else; the second saves all groups and shows that loading the
// group left the others at their defaults.
TEST_F(ParametersTest, EachGroupLoadsAndSavesAlone) {
    for (int group = 1; group <= kStoredGroupCount; ++group) {
        SCOPED_TRACE(group);
        WriteFile(Expected(true));
        CParameters p;
        p.SetDefaults(SG_ALL);
        p.LoadFromRegistry(group);
        WriteFile(CSettingsStore());
        p.SaveToRegistry(group);
        CSettingsStore expected = Expected(true, group);
        if (group == SG_GENERAL)
            expected.SetInteger("General Defaults", "[PVer]", 660);
        EXPECT_EQ(FileText(), expected.ToText());
        // The other groups kept their defaults.
        p.SaveToRegistry(SG_ALL);
        // Expected file for the second comparison: all rows at their defaults, with the rows of
        // the loaded group replaced by their altered values.
        CSettingsStore all = Expected(false);
        for (const Row& row : Rows()) {
            if (row.group == group)
                Put(all, row.section, row.name, Resolve(row.altered));
        }
        EXPECT_EQ(FileText(), all.ToText());
    }
}

// This group has a modified flag, the last of the twenty-two, but no section in the file. Saving
// it must be harmless, because the flag can be set like any other.
TEST_F(ParametersTest, GroupTwentyTwoWritesNothing) {
    CParameters p;
    p.SetDefaults(SG_ALL);
    p.SaveToRegistry(SG_NO_SECTION);
    EXPECT_EQ(FileText(), CSettingsStore().ToText());
}

// The version in memory is ignored on saving: 12 goes in and 660 comes out. The fallback 0 in the
// read makes a missing value fail as well.
TEST_F(ParametersTest, GeneralGroupAlwaysWritesTheCurrentVersion) {
    CParameters p;
    p.SetDefaults(SG_ALL);
    p.m_pVer = 12;
    p.SaveToRegistry(SG_GENERAL);
    m_profile->FlushProfile();
    EXPECT_EQ(m_profile->GetProfileInt("General Defaults", "[PVer]", 0), 660u);
}

// A version just below, just above and missing in effect (0) all count as foreign, so the check is
// for equality and a newer file is reset too. The altered values must vanish from memory and from
// the file.
TEST_F(ParametersTest, AnotherVersionResetsEverythingAndRewritesIt) {
    for (DWORD version : {659u, 661u, 0u}) {
        SCOPED_TRACE(version);
        // The file gets its own window list, starting with 0x41, to show that the reset covers the
        // list as well as the groups.
        CSettingsStore old = WithWindowList(Expected(true), Block(12, {{0, 0x41}}));
        old.SetInteger("General Defaults", "[PVer]", version);
        // A value the settings code does not know. It must survive, so the reset may rewrite its
        // own values but not clear the whole file.
        old.SetText("Other", "[Kept]", "x");
        WriteFile(old);
        ModifiedGroupFlags().fill(0);
        CParameters p(TRUE);
        EXPECT_EQ(p.m_savedWork, "Saved Work");
        EXPECT_EQ(p.m_tarnuLength, 21);
        EXPECT_EQ(GetStartupWindowList(), StartupWindowList({0x46, 0xC8, 0xCA}));
        CSettingsStore expected = WithWindowList(Expected(false));
        expected.SetText("Other", "[Kept]", "x");
        EXPECT_EQ(FileText(), expected.ToText());
    }
}

// Loading just the general group is enough to trigger the full reset. The tail length tells the
// cases apart: 8 would mean untouched, 6 would mean read from the file, and 4 is the default that
// the reset puts there.
TEST_F(ParametersTest, VersionCheckOfTheGeneralGroupAlone) {
    CSettingsStore old = Expected(true);
    old.SetInteger("General Defaults", "[PVer]", 1);
    WriteFile(old);
    CParameters p;
    p.SetDefaults(SG_ALL);
    p.m_tailLen = 8;
    p.LoadFromRegistry(SG_GENERAL);
    EXPECT_EQ(p.m_tailLen, 4);
    EXPECT_EQ(FileText(), WithWindowList(Expected(false)).ToText());
}

// With the reset switch on, a file of the right version is reset as well. The one thing carried
// over is the stored work name, kept apart from the settings and returned by
// GetResetSavedWorkName, while m_savedWork itself goes back to its default.
TEST_F(ParametersTest, ShiftAtStartKeepsOnlyTheSavedWorkName) {
    CSettingsStore old = Expected(true);
    // The folder is cut at the last backslash and the name at its first dot: "Lab Work.v2.wrk"
    // gives "Lab Work". Cutting at the last dot would leave "Lab Work.v2".
    old.SetText("General Defaults", "[SavedWork]", "C:\\Work\\Lab Work.v2.wrk");
    WriteFile(old);
    SetResetAtStart(TRUE);
    CParameters p(TRUE);
    EXPECT_EQ(GetResetSavedWorkName(), "Lab Work");
    EXPECT_EQ(p.m_savedWork, "Saved Work");
    EXPECT_EQ(p.m_codonTable, "Human");
    EXPECT_EQ(FileText(), WithWindowList(Expected(false)).ToText());
    // Every later load resets as well.
    p.m_tailLen = 1;
    // The switch is still on, so loading one group puts the default 4 in place of the 1 set above.
    p.LoadFromRegistry(SG_LCR);
    EXPECT_EQ(p.m_tailLen, 4);
}

// Either kind of slash ends the folder part, and a name with neither folder nor extension is kept
// as it is.
TEST_F(ParametersTest, SavedWorkIsKeptAsItsBaseName) {
    const char* const stored[] = {"/home/lab/Documents/Lab Work.wrk", "D:\\Lab Work.wrk", "Lab Work"};
    for (const char* name : stored) {
        CSettingsStore s = Expected(false);
        s.SetText("General Defaults", "[SavedWork]", name);
        WriteFile(s);
        CParameters p(TRUE);
        EXPECT_EQ(p.m_savedWork, "Lab Work") << name;
    }
}

TEST_F(ParametersTest, OnlyPathsOfTheOriginalFormTakeSlashes) {
    struct Case {
        const char* stored;
        const char* read;
    };
    // Backslashes become slashes in two cases: the text starts with a letter and a colon, or it
    // holds no '/' at all. "1:\odd/x.fr6" meets neither condition, since 1 is not a letter and a
    // '/' is present, so it is left alone.
    const Case cases[] = {
        {"Z:\\data\\k\\GBPRI.FR6", "Z:/data/k/GBPRI.FR6"},  // a drive letter
        {"z:\\GBPRI.FR6", "z:/GBPRI.FR6"},
        {"FREQUENCIES\\GBPRI.FR6", "FREQUENCIES/GBPRI.FR6"},     // no '/' at all
        {"/home/lab/odd\\name.fr6", "/home/lab/odd\\name.fr6"},  // a file name may hold one
        {"/data/k/GBPRI.FR6", "/data/k/GBPRI.FR6"},
        {"1:\\odd/x.fr6", "1:\\odd/x.fr6"},
    };
    for (const Case& c : cases) {
        CSettingsStore s = Expected(false);
        s.SetText("Search Parameters", "[FrqDB]", c.stored);
        WriteFile(s);
        CParameters p(TRUE);
        EXPECT_EQ(p.m_frqDB, c.read) << c.stored;
    }
}

// A number its dialog would not take reads as its default, as a value of the wrong form does.
TEST_F(ParametersTest, NumbersOutsideTheirDialogsRangeTakeTheirDefault) {
    struct Case {
        const char* section;
        const char* name;
        Stored stored;
        bool kept;  // false: the default is read instead
    };
    const char* const S3 = "Non-Search Parameters";
    const char* const S6 = "PCR Parameters";
    const char* const S8 = "Hybridization Parameters";
    const char* const S9 = "Concentrations Parameters";
    // The cases sit on the edges of each range. Some concentrations accept 0 and others need more
    // than 0; lengths run from 2 to 5000, and the fragment length starts at 12. Not-a-number and
    // infinite values are refused everywhere, including settings that accept negative numbers: -3
    // is a valid primer temperature, but -1e39 does not fit a float and falls back to the default.
    const Case cases[] = {
        {S3, "[MnvConc]", std::string("0"), true},
        {S3, "[MnvConc]", std::string("-0.5"), false},
        {S3, "[MnvConc]", std::string("nan"), false},
        {S3, "[MnvConc]", std::string("inf"), false},
        {S3, "[MgConc]", std::string("-1"), false},
        {S3, "[MgConc]", std::string("0.5"), true},
        {S3, "[Conc]", std::string("-100"), false},
        {S3, "[Conc]", std::string("0"), true},
        {S3, "[DegrC]", DWORD(0), true},
        {S3, "[DegrC]", Neg(-1), false},
        {S6, "[UPConc]", std::string("0"), false},
        {S6, "[UPConc]", std::string("0.001"), true},
        {S6, "[LPConc]", std::string("0"), false},
        {S6, "[LPConc]", std::string("-5"), false},
        {S6, "[PMnvConc]", std::string("-1"), false},
        {S6, "[PMnvConc]", std::string("0"), true},
        {S6, "[PMgConc]", std::string("-0.1"), false},
        {S6, "[PMgConc]", std::string("0"), true},
        {S8, "[HybrConc]", std::string("0"), false},
        {S8, "[HybrFragmentLen]", DWORD(11), false},
        {S8, "[HybrFragmentLen]", DWORD(12), true},
        {S9, "[Solution]", std::string("0"), false},
        {S9, "[OD]", std::string("-1"), false},
        {S9, "[OD]", std::string("0.1"), true},
        {S9, "[ConcSeq]", DWORD(5), true},
        {S9, "[ConcSeq]", DWORD(6), false},
        {S1, "[TarnuLength]", DWORD(1), false},
        {S1, "[TarnuLength]", DWORD(2), true},
        {S1, "[TarnuLength]", DWORD(5000), true},
        {S1, "[TarnuLength]", DWORD(5001), false},
        {S1, "[DimLim]", std::string("-inf"), false},
        {S1, "[Limit]", std::string("nan"), false},
        {"LCR Parameters", "[LCRPrimerTm]", std::string("-1e39"), false},
        {"LCR Parameters", "[LCRPrimerTm]", std::string("-3"), true},
        {"Reverse Translation Parameters", "[RTMethod]", DWORD(3), true},
        {"Reverse Translation Parameters", "[RTMethod]", DWORD(4), false},
        {"Main Graph Parameters", "[Graph]", DWORD(3), true},
        {"Main Graph Parameters", "[Graph]", DWORD(4), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " +
                     (std::holds_alternative<DWORD>(c.stored) ? std::to_string(std::get<DWORD>(c.stored))
                                                              : std::get<std::string>(c.stored)));
        CSettingsStore s = Expected(false);
        Put(s, c.section, c.name, c.stored);
        WriteFile(s);
        CParameters p(TRUE);
        // Written back, the value shows what was taken.
        WriteFile(CSettingsStore());
        // Saving into the empty file turns the value that was taken back into text, so one check
        // serves numbers and floats alike without naming the member behind each case.
        p.SaveToRegistry(SG_ALL);
        // Returns the line of the case's setting, or an empty text if it is absent. The opening
        // bracket belongs to the name, so a search for "[Conc]=" cannot stop inside "[HybrConc]=".
        const auto line = [&](const std::string& text) {
            const std::string key = std::string(c.name) + "=";
            const std::size_t at = text.find(key);
            return at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at) - at);
        };
        const std::string written = line(FileText());
        ASSERT_FALSE(written.empty());
        const std::string defaults = line(Expected(false).ToText());
        // A kept value is recognised only by differing from the default line, so a new case marked
        // true must store something other than that setting's default.
        if (c.kept) {
            EXPECT_NE(written, defaults);
        } else {
            EXPECT_EQ(written, defaults);
        }
    }
}

// Values stored in a form other than their own, or with text that is not a value.
TEST_F(ParametersTest, MalformedValuesTakeTheirDefaultOrWhatTheFormGives) {
    // Starts from the altered values, so for most settings a fallback to the default can be told
    // from the file having been read. For "[Homology]", 80 would be the altered value and 50 is
    // the default.
    CSettingsStore s = Expected(true);
    s.SetText(S1, "[SearchUpper]", "true");     // only a first 'T' or 'F' counts
    s.SetText(S1, "[SearchLower]", "False");    // read as FALSE
    s.SetText(S1, "[Mark]", "");                // empty: default T
    s.SetInteger(S1, "[Inverse]", 1);           // not text: default F
    s.SetText(S1, "[AdjustLen_PE]", "t");       // case-sensitive: default T
    s.SetText(S1, "[FPEff]", "12");             // text for a number: default
    // 0x12345 loses its top digit and reads as 0x2345. The search method below keeps its low eight
    // bits: 300 - 256 = 44. Neither has a range check that would bring the default back.
    s.SetInteger(S1, "[SearchList]", 0x12345);  // narrowed to 16 bits
    s.SetInteger(S1, "[SearchMethod]", 300);    // narrowed to 8 bits
    s.SetText(S1, "[Limit]", "abc");            // no digits: 0
    s.SetText(S1, "[DimLim]", "  -2.5kcal");    // as atof reads it
    s.SetText(S1, "[GCClamp]", "");             // empty: default
    s.SetInteger(S1, "[StabLThr]", 7);          // not text: default
    s.SetText(S1, "[ValLThrFactor]", "1e-1");
    s.SetText(S1, "[StabUThr]", "-1e39");    // beyond a float: not finite, default
    s.SetText(S1, "[AutoAdjust]", "false");  // lower case: default T, not F
    s.SetText(S1, "[ValUThrFactor]", "+0.5");
    s.SetText(S1, "[Limit_]", "1");                            // text for a number: default 1
    s.SetText("Non-Search Parameters", "[MgConc]", "1e-999");  // below a float: 0
    s.SetBinary(S1, "[FrqDB]", {1, 2});                        // not text: default
    s.DeleteValue(S1, "[Homology]");                           // missing: the reset's value
    s.DeleteValue(S1, "[ConsensusHomology]");
    // A block counts only if it is binary and has exactly the right length. One byte too many, one
    // too few and a text of hex digits all give the default block, not a padded or shortened one.
    s.SetBinary("Database Parameters", "[Sort_Database]", Bytes(10, 5));
    s.SetBinary("Primer Pairs Parameters", "[Sort_Pairs]", Bytes(5, 5));
    s.SetText("Selected Tarnus Parameters", "[Sort_Tarnus]", "FF01000000");
    s.SetBinary("Print/Save Parameters", "[PSOptions]", Bytes(43, 1));
    s.SetInteger("Reverse Translation Parameters", "[CodonTable]", 3);
    WriteFile(s);
    CParameters p(TRUE);
    EXPECT_EQ(p.m_searchUpper, TRUE);
    EXPECT_EQ(p.m_searchLower, FALSE);
    EXPECT_EQ(p.m_mark, TRUE);
    EXPECT_EQ(p.m_inverse, FALSE);
    EXPECT_EQ(p.m_adjustLenPE, TRUE);
    EXPECT_EQ(p.m_fpEff, 170);
    EXPECT_EQ(p.m_searchList, 0x2345);
    EXPECT_EQ(p.m_searchMethod, 44);
    EXPECT_FLOAT_EQ(p.m_limit, 0.0f);
    EXPECT_FLOAT_EQ(p.m_dimLim, -2.5f);
    EXPECT_FLOAT_EQ(p.m_gcClamp, -10.0f);
    EXPECT_FLOAT_EQ(p.m_stabLThr, -5.5f);
    EXPECT_FLOAT_EQ(p.m_valLThrFactor, 0.1f);
    EXPECT_FLOAT_EQ(p.m_stabUThr, -9.8f);
    EXPECT_EQ(p.m_autoAdjust, TRUE);
    EXPECT_FLOAT_EQ(p.m_valUThrFactor, 0.5f);
    EXPECT_EQ(p.m_levels[LEVEL_LIMIT], 1);
    EXPECT_FLOAT_EQ(p.m_mgConc, 0.0f);
    EXPECT_EQ(p.m_frqDB, "/opt/tarnu/FREQUENCIES/GBPRI.FR6");
    EXPECT_EQ(p.m_homology, 50);
    EXPECT_EQ(p.m_consensusHomology, 95);
    // The bytes not listed are zero, so this is the default block in full.
    EXPECT_EQ(p.m_sortDatabase, (std::array<BYTE, 9>{0xFF, 0x01}));
    EXPECT_EQ(p.m_sortPairs, (std::array<BYTE, 6>{0xFF, 0x01, 0x02}));
    EXPECT_EQ(p.m_sortTarnus, (std::array<BYTE, 5>{0xFF, 0x01}));
    // The refused block was all ones, so this byte would be 1 either way. The next check decides
    // it: byte 0 is 0 in the default block and would be 1 had the stored block been used.
    EXPECT_EQ(p.m_psOptions[36], 1);
    EXPECT_EQ(p.m_psOptions[0], 0);
    EXPECT_EQ(p.m_codonTable, "Human");
    // The rest of the file was read.
    EXPECT_EQ(p.m_tarnuLength, 35);
    EXPECT_EQ(p.m_tailLen, 6);
}

TEST_F(ParametersTest, UnreadableSettingsFileGivesTheDefaults) {
    {
        std::ofstream out(Path(), std::ios::binary);
        const char junk[] = "\xff\xfe\0[General Defaults\nint [PVer]=660x\n\x80\x81=\n[";
        // The length comes from the array and not from the text, so the bytes after the embedded
        // zero are written too, along with the final zero.
        out.write(junk, sizeof junk);
    }
    OpenProfile();
    CParameters p(TRUE);
    EXPECT_EQ(p.m_pVer, 660);
    EXPECT_EQ(p.m_searchList, 1959);
    // A settings file that is a folder: nothing read, nothing written, no crash.
    std::filesystem::create_directory(m_temp.File("folder"));
    // A second profile just for the folder case. The fixture's own profile stays alive and is
    // attached again below.
    CProfile folderProfile;
    folderProfile.SetProfileFile(m_temp.File("folder").c_str());
    AfxSetProfile(&folderProfile);
    CParameters q(TRUE);
    EXPECT_EQ(q.m_tarnuLength, 21);
    // This must come before the end of the test, where folderProfile is destroyed; otherwise the
    // registered pointer would outlive the object.
    AfxSetProfile(m_profile.get());
}

// Loading and saving must both cope with no profile at all: the constructor ends with the defaults
// and the save has nowhere to write.
TEST_F(ParametersTest, WithoutAProfileEverythingIsADefault) {
    AfxSetProfile(nullptr);
    CParameters p(TRUE);
    EXPECT_EQ(p.m_pVer, 660);
    EXPECT_EQ(p.m_zoomMplx, 2);
    p.SaveToRegistry(SG_ALL);
    AfxSetProfile(m_profile.get());
}

// Two settings change but only one group is marked. The new length 30 belongs to group 2, which is
// not marked, so it must not appear in the file.
TEST_F(ParametersTest, ModifiedGroupsAreWrittenOnceAndFlushed) {
    CParameters p;
    p.SetDefaults(SG_ALL);
    p.m_tailLen = 7;
    p.m_tarnuLength = 30;
    // The marks that follow try the edges: group 22 has a flag but no section, while 0 and 23 lie
    // outside the flags and must be ignored, not written beside the array.
    MarkGroupModified(SG_LCR);
    MarkGroupModified(SG_NO_SECTION);
    MarkGroupModified(0);
    MarkGroupModified(23);
    SaveModifiedGroups(p);
    for (int group = 1; group <= kModifiedFlagCount; ++group)
        EXPECT_FALSE(Modified(group));
    // On the disk already, and only the LCR group.
    CSettingsStore onDisk;
    // Loads the file directly, with no flush by the test first. It passes only if
    // SaveModifiedGroups flushes the profile itself.
    ASSERT_TRUE(onDisk.Load(Path()));
    CSettingsStore expected;
    expected.SetInteger("LCR Parameters", "[TailLen]", 7);
    expected.SetText("LCR Parameters", "[LCRPrimerTm]", "65.000000");
    EXPECT_EQ(onDisk.ToText(), expected.ToText());
}

// Deleting the registered global object is what saves its marked groups, and it also clears the
// registration. Only the PCR group is marked, so that group alone is brought up to date.
TEST_F(ParametersTest, TheGlobalObjectWritesItsModifiedGroupsWhenDeleted) {
    auto* global = new CParameters(TRUE);
    SetGlobalParameters(global);
    global->m_upConc = 1234.5f;
    MarkGroupModified(SG_PCR);
    // A copy made for a document is not the registered object. Its changed concentration must not
    // reach the file even though the PCR group is marked, so the old 200000 is expected below.
    CParameters document(*global);
    document.m_lpConc = 99.0f;
    delete global;
    EXPECT_EQ(GetGlobalParameters(), nullptr);
    OpenProfile();
    EXPECT_EQ(m_profile->GetProfileString("PCR Parameters", "[UPConc]"), "1234.500000");
    EXPECT_EQ(m_profile->GetProfileString("PCR Parameters", "[LPConc]"), "200000.000000");
}

// Covers the ownership rules of a copy. The frequency table is shared and counts its owners, the
// file lists are duplicated, and plain assignment transfers neither.
TEST_F(ParametersTest, ADocumentCopySharesTheTableAndCopiesTheLists) {
    CParameters global(TRUE);
    global.m_consensusFiles->InsertAt(0, "/seq/a.seq", 1);
    global.m_fpsFiles->InsertAt(0, "/seq/b.seq", 0);
    // The settings object handed to the constructor is the table's first owner, so the count
    // starts at 1 and rises to 2 with each copy that is alive here.
    global.m_frqTable = new CFrqTable(&global, std::vector<WORD>(256, 3), 4);
    global.m_hybrConc = 42.0f;
    global.m_codonCounts[5] = 77;

    {
        CParameters document(global);
        EXPECT_EQ(ArchiveOf(document), ArchiveOf(global));
        EXPECT_EQ(document.m_frqTable, global.m_frqTable);
        EXPECT_EQ(global.m_frqTable->GetOwnerCount(), 2);
        ASSERT_NE(document.m_consensusFiles, global.m_consensusFiles);
        ASSERT_EQ(document.m_consensusFiles->GetCount(), 1);
        EXPECT_EQ(document.m_consensusFiles->GetAt(0)->m_path, "/seq/a.seq");
        EXPECT_EQ(document.m_fpsFiles->GetSection(), "FPS File List");
        // Emptying the copy's list and then finding the original's file still there proves that
        // the lists are separate, not just different pointers to shared entries.
        document.m_consensusFiles->RemoveAll();
        EXPECT_EQ(global.m_consensusFiles->GetCount(), 1);
    }
    EXPECT_EQ(global.m_frqTable->GetOwnerCount(), 1);
    // Owners delete their copies through the shared base.
    CDeletable* owned = new CParameters(global);
    EXPECT_EQ(global.m_frqTable->GetOwnerCount(), 2);
    delete owned;
    EXPECT_EQ(global.m_frqTable->GetOwnerCount(), 1);

    // Assignment takes the values only.
    CParameters other;
    // Assigning into an object without lists leaves it without lists and without a table, so the
    // owner count is not affected. Only stored values, such as the hybridization concentration and
    // the codon counts, come across.
    other = global;
    EXPECT_EQ(other.m_consensusFiles, nullptr);
    EXPECT_EQ(other.m_frqTable, nullptr);
    EXPECT_FLOAT_EQ(other.m_hybrConc, 42.0f);
    EXPECT_EQ(other.m_codonCounts[5], 77);

    global.ClearFileLists();
    EXPECT_EQ(global.m_consensusFiles->GetCount(), 0);
    EXPECT_EQ(global.m_fpsFiles->GetCount(), 0);
    other.ClearFileLists();  // no lists: nothing to do
}

// The counted-text form, for texts shorter than 0xFFFF.
void PutText(Bytes& out, const std::string& text) {
    // Lengths up to 254 take one byte. 255 is the mark for a longer text, so 255 itself already
    // needs the long form. A text of 300 characters is written as 0xFF, then 300 in two bytes,
    // then the characters.
    if (text.size() < 0xFF) {
        out.push_back(static_cast<BYTE>(text.size()));
    } else {
        out.push_back(0xFF);
        PutU16(out, static_cast<unsigned>(text.size()));
    }
    out.insert(out.end(), text.begin(), text.end());
}

// Spells out the archive form by hand, in order: twelve 16-bit numbers, five 32-bit numbers,
// twenty-one floats, six texts, single bytes, the two file lists, the codon counts and the sort
// and print blocks. Saved work depends on this layout, so a failure here means that existing files
// would be read differently.
TEST_F(ParametersTest, ArchiveFormOfTheDefaults) {
    CParameters p;
    p.SetDefaults(SG_ALL);
    Bytes expected;
    for (unsigned v : {1959u, 24566u, 24566u, 21u, 25u, 9u, 170u, 340u, 50u, 95u, 4u, 4u})
        PutU16(expected, v);
    for (std::uint32_t v : {660u, 21u, 1u, 1000u, 3000u})
        PutU32(expected, v);
    // The derived values are computed with the same functions the settings use, so the test fixes
    // their place in the archive and not their formulas.
    const float eff = EffectiveMonovalentSalt(1000.0f, 0.0f);
    for (float v : {65.0f,
                    1000.0f,
                    50.0f,
                    0.0f,
                    0.7f,
                    100.0f,
                    200000.0f,
                    200000.0f,
                    200000.0f,
                    eff,
                    10000.0f,
                    1.0f,
                    0.0f,
                    -3.5f,
                    -10.0f,
                    -5.5f,
                    -9.8f,
                    0.25f,
                    0.2f,
                    RLnConcentration(100.0f),
                    SaltCorrection(eff)}) {
        PutF32(expected, v);
    }
    for (const char* text : {"Human", "/opt/tarnu/TABLES/Codon Usage Tables", "/opt/tarnu/TABLES/NICE6&UP.ENZ",
                             "/opt/tarnu/FREQUENCIES/GBPRI.FR6", "/opt/tarnu/QUILLBOX/Quillbox", "Saved Work"}) {
        PutText(expected, text);
    }
    // Reserved, graph, search method, stringency, repeats, reverse translation,
    // concentration strand, four zooms, five styles.
    for (BYTE b : {0, 1, 0, 1, 3, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0})
        expected.push_back(b);
    // One byte for each of the fifteen levels, the settings whose names end in an underscore in
    // the settings file. They are all 1 by default.
    for (int i = 0; i < 15; ++i)
        expected.push_back(1);
    // The five general flags, [ConstVol], seven display flags, then the search flags.
    for (BYTE b : {1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0})
        expected.push_back(b);
    PutU16(expected, 0);  // no consensus file list
    PutU16(expected, 0);  // no false-priming file list
    for (WORD count : DefaultCodonCounts())
        PutU16(expected, count);
    // Three sort blocks without any lengths between them: six bytes for the pairs, five for the
    // selected ones, nine for the database, twenty in all. This order differs from that of the
    // groups, where the database comes first.
    for (BYTE b : {0xFF, 0x01, 0x02, 0, 0, 0, 0xFF, 0x01, 0, 0, 0, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0})
        expected.push_back(b);
    const Bytes ps = Block(44, {{36, 1}, {37, 1}, {41, 1}, {42, 1}});
    expected.insert(expected.end(), ps.begin(), ps.end());

    EXPECT_EQ(ArchiveOf(p), expected);
}

// A settings object whose every stored value differs from the defaults and from every
// other value of its size, so that two fields trading places change the archive form.
void Alter(CParameters& p) {
    // Sets every other field first, so that whatever is not changed below still has a known value,
    // such as the version 660.
    p.SetDefaults(SG_ALL);
    short* const smalls[] = {&p.m_tarnuLength,  &p.m_degrC,    &p.m_tailLen,           &p.m_from5, &p.m_fpEff,
                             &p.m_consensusEff, &p.m_homology, &p.m_consensusHomology, &p.m_maxOK};
    // The nine shorts get 101 to 109 in the order listed and the three words go on with 110 to
    // 112. AlteredArchiveForm repeats these numbers, so changing the order here means changing
    // them there as well.
    short next = 101;
    for (short* v : smalls)
        *v = next++;
    for (WORD* v : {&p.m_searchList, &p.m_searchLock, &p.m_oldLock})
        *v = static_cast<WORD>(next++);
    p.m_hybrFragmentLen = 1201;
    p.m_maxDegeneracy = 1202;
    p.m_frqThreshold = 1203;
    p.m_maxPair = 1204;
    float* const floats[] = {&p.m_lcrPrimerTm, &p.m_mnvConc,       &p.m_pMnvConc,     &p.m_mgConc,  &p.m_pMgConc,
                             &p.m_conc,        &p.m_hybrConc,      &p.m_upConc,       &p.m_lpConc,  &p.m_solution,
                             &p.m_od,          &p.m_limit,         &p.m_dimLim,       &p.m_gcClamp, &p.m_stabLThr,
                             &p.m_stabUThr,    &p.m_valLThrFactor, &p.m_valUThrFactor};
    // The step is added before the value is stored, so the floats run from 2.75 to 24. All are
    // multiples of 0.25, which a float holds exactly, so the bytes can be compared without
    // rounding.
    float f = 1.5f;
    for (float* v : floats)
        *v = (f += 1.25f);
    // Has to follow the floats. Loading computes the derived values again, so stale ones stored
    // here would come back different and the round trip would not match.
    p.UpdateDerivedValues();
    p.m_codonTable = "Mouse";
    p.m_codonFileSpec = "/c/codons";
    p.m_restrEnzDB = "/e/all.enz";
    p.m_frqDB = "/k/mouse.fr7";
    p.m_quillbox = std::string(300, 'q');  // past the one-byte length
    p.m_savedWork = "Lab Work";
    // The small numbers held to a range come first, then every other byte.
    p.m_graph = 2;
    p.m_rtMethod = 3;
    p.m_concSeq = 5;
    // The counter starts above the three ranged numbers and runs through the rest without a gap:
    // twelve bytes take 6 to 17, the levels 18 to 32, the flags 33 to 53 and the four blocks 54 to
    // 117. The flags thus hold numbers other than 0 and 1, and the archive must keep them as they
    // are.
    BYTE b = 6;
    BYTE* const bytes[] = {&p.m_searchMethod, &p.m_searchStringency, &p.m_seqRepeats, &p.m_zoomM,
                           &p.m_zoomIS,       &p.m_zoomFrq,          &p.m_zoomMplx,   &p.m_styleM,
                           &p.m_styleISC,     &p.m_styleISU,         &p.m_styleISL,   &p.m_styleFrq};
    for (BYTE* v : bytes)
        *v = b++;
    for (BYTE& v : p.m_levels)
        v = b++;
    BYTE* const flags[] = {&p.m_applyToCurrent,
                           &p.m_savePrefs,
                           &p.m_saveSizeAndPosition,
                           &p.m_saveProgramState,
                           &p.m_loadProgramState,
                           &p.m_constVol,
                           &p.m_showTranslation,
                           &p.m_showMemTables,
                           &p.m_showMeanM,
                           &p.m_showThresholds,
                           &p.m_showMeanIS,
                           &p.m_showThresholdsIS,
                           &p.m_showThresholdsFrq,
                           &p.m_searchUpper,
                           &p.m_searchLower,
                           &p.m_complexSubstrate,
                           &p.m_mark,
                           &p.m_autoAdjust,
                           &p.m_adjustLenTm,
                           &p.m_adjustLenPE,
                           &p.m_inverse};
    for (BYTE* v : flags)
        *v = b++;
    for (std::size_t i = 0; i < p.m_codonCounts.size(); ++i)
        p.m_codonCounts[i] = static_cast<WORD>(2000 + i);
    // This order, pairs before the selected ones before the database, follows the archive, so the
    // expected form can write all 64 bytes as one run.
    for (std::span<BYTE> block : {std::span<BYTE>(p.m_sortPairs), std::span<BYTE>(p.m_sortTarnus),
                                  std::span<BYTE>(p.m_sortDatabase), std::span<BYTE>(p.m_psOptions)})
        for (BYTE& v : block)
            v = b++;
}

// The archive form of Alter's object, field by field.
Bytes AlteredArchiveForm(const CParameters& p) {
    Bytes out;
    // The numbers given by Alter, now in archive order: the three words first, then the shorts.
    // 103, the tail length, moves to the end.
    for (unsigned v : {110u, 111u, 112u, 101u, 102u, 104u, 105u, 106u, 107u, 108u, 109u, 103u})
        PutU16(out, v);
    for (std::uint32_t v : {660u, 1201u, 1202u, 1203u, 1204u})
        PutU32(out, v);
    // Repeats Alter's sequence, so given[0] is 2.75 and given[17] is 24. The derived values are
    // placed between them below and are taken from the object itself.
    float f = 1.5f;
    std::vector<float> given;
    for (int i = 0; i < 18; ++i)
        given.push_back(f += 1.25f);
    // [LCRPrimerTm], the salts and concentrations, the derived salt, [Solution], [OD],
    // the search floats, then the two other derived values.
    for (float v : {given[0],  given[1],  given[2],       given[3],  given[4],  given[5],    given[6],
                    given[7],  given[8],  p.m_effMnvConc, given[9],  given[10], given[11],   given[12],
                    given[13], given[14], given[15],      given[16], given[17], p.m_rlnConc, p.m_saltCorrection})
        PutF32(out, v);
    for (const char* text : {"Mouse", "/c/codons", "/e/all.enz", "/k/mouse.fr7"})
        PutText(out, text);
    // The one text that needs the long length form, so the two-byte length is covered too.
    PutText(out, std::string(300, 'q').c_str());
    PutText(out, "Lab Work");
    // Reserved, graph, search method, stringency, repeats, reverse translation,
    // concentration strand, zooms, styles, unlocks, flags.
    for (BYTE v : {0, 2, 6, 7, 8, 3, 5})
        out.push_back(v);
    // Goes on at 9 because 6, 7 and 8 were written above for the search method, stringency and
    // repeats. The run 9 to 53 covers the zooms, styles, levels and flags, which stand in the
    // archive in the order in which Alter numbers them.
    for (BYTE v = 9; v < 6 + 12 + 15 + 21; ++v)
        out.push_back(v);
    PutU16(out, 0);  // no consensus file list
    PutU16(out, 0);  // no false-priming file list
    for (unsigned i = 0; i < 64; ++i)
        PutU16(out, 2000 + i);
    // The four blocks in one run, 54 to 117: 6 + 5 + 9 + 44 = 64 bytes.
    for (BYTE v = 6 + 12 + 15 + 21; v < 6 + 12 + 15 + 21 + 6 + 5 + 9 + 44; ++v)
        out.push_back(v);
    return out;
}

TEST_F(ParametersTest, ArchiveFormKeepsEveryFieldInItsPlace) {
    CParameters p;
    Alter(p);
    // Every value differs from every other of its kind, so the form pins each place.
    EXPECT_EQ(ArchiveOf(p), AlteredArchiveForm(p));
    CParameters loaded;
    loaded.SetDefaults(SG_ALL);
    // Loads the form built by hand, not one made by Serialize. Storing and loading with the same
    // mistake would agree with each other, but not with this.
    LoadBytes(AlteredArchiveForm(p), [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(ArchiveOf(loaded), AlteredArchiveForm(p));
}

// Saved settings are held to the same ranges as the settings file, and the derived
// values are made again from what was taken.
TEST_F(ParametersTest, ArchiveValuesOutsideTheirRangeTakeTheirDefault) {
    CParameters p;
    Alter(p);
    Bytes bytes = AlteredArchiveForm(p);
    // Overwrites one float by its bit pattern at a byte offset. The floats start at 12 * 2 + 5 * 4
    // = 44, so "[MnvConc]", the second, is at 48 and "[Limit]", the thirteenth, at 92. Adding a
    // field before them shifts every offset used here.
    const auto patchFloat = [&bytes](std::size_t at, float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        PatchLittle(bytes, at, bits, 4);
    };
    PatchLittle(bytes, 6, 1, 2);                              // tarnu length 1
    patchFloat(48, std::numeric_limits<float>::quiet_NaN());  // [MnvConc]
    patchFloat(64, -1.0f);                                    // [Conc]
    patchFloat(72, 0.0f);                                     // [UPConc]
    patchFloat(80, std::numeric_limits<float>::quiet_NaN());  // derived salt
    patchFloat(92, std::numeric_limits<float>::infinity());   // [Limit]
    CParameters loaded;
    loaded.SetDefaults(SG_ALL);
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.m_tarnuLength, 21);
    EXPECT_FLOAT_EQ(loaded.m_mnvConc, 1000.0f);
    EXPECT_FLOAT_EQ(loaded.m_conc, 100.0f);
    EXPECT_FLOAT_EQ(loaded.m_upConc, 200000.0f);
    EXPECT_FLOAT_EQ(loaded.m_limit, 0.0f);
    EXPECT_FLOAT_EQ(loaded.m_mgConc, p.m_mgConc);
    EXPECT_FLOAT_EQ(loaded.m_lpConc, p.m_lpConc);
    EXPECT_EQ(loaded.m_degrC, p.m_degrC);
    // The stored derived salt was not a number, yet the result is usable: it is computed from the
    // refused salt's default of 1000 and the magnesium value that the archive did supply. Copying
    // the stored derived values would let bad data past the range checks.
    EXPECT_FLOAT_EQ(loaded.m_effMnvConc, EffectiveMonovalentSalt(1000.0f, p.m_mgConc));
    EXPECT_FLOAT_EQ(loaded.m_rlnConc, RLnConcentration(100.0f));
    EXPECT_FLOAT_EQ(loaded.m_saltCorrection, SaltCorrection(loaded.m_effMnvConc));
}

// Loading replaces both file lists, so the target's old entry disappears even though the source's
// list of that kind is empty. The frequency table is not part of the archive and stays with the
// target, with the same single owner.
TEST_F(ParametersTest, ArchiveRoundTripReplacesTheListsAndKeepsTheTable) {
    CParameters source(TRUE);
    Alter(source);
    source.m_consensusFiles->InsertAt(0, "/seq/one.seq", 1);
    source.m_consensusFiles->InsertAt(1, "/seq/two.seq", 2);
    const Bytes bytes = ArchiveOf(source);

    CParameters target(TRUE);
    target.SetDefaults(SG_ALL);
    target.m_fpsFiles->InsertAt(0, "/seq/old.seq", 0);
    auto* table = new CFrqTable(&target, std::vector<WORD>(256, 1), 4);
    target.m_frqTable = table;
    {
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        target.Serialize(ar);
    }
    EXPECT_EQ(ArchiveOf(target), bytes);
    EXPECT_EQ(target.m_quillbox.GetLength(), 300);
    EXPECT_FLOAT_EQ(target.m_effMnvConc, source.m_effMnvConc);
    ASSERT_EQ(target.m_consensusFiles->GetCount(), 2);
    EXPECT_EQ(target.m_consensusFiles->GetAt(1)->m_path, "/seq/two.seq");
    EXPECT_EQ(target.m_fpsFiles->GetCount(), 0);
    EXPECT_EQ(target.m_frqTable, table);
    EXPECT_EQ(table->GetOwnerCount(), 1);
}

// Loading must be all or nothing: everything has to be read before the first member changes, or an
// early end would leave a mixture of old and new settings.
TEST_F(ParametersTest, ACutArchiveChangesNothing) {
    CParameters source(TRUE);
    Alter(source);
    source.m_fpsFiles->InsertAt(0, "/seq/fp.seq", 0);
    const Bytes bytes = ArchiveOf(source);

    CParameters target(TRUE);
    target.SetDefaults(SG_ALL);
    // Gives the target something of its own to lose, as a list cleared before the failure would
    // show in the comparison.
    target.m_consensusFiles->InsertAt(0, "/seq/mine.seq", 0);
    const Bytes before = ArchiveOf(target);
    // The cuts fall in different parts: before anything, inside the last of the 24 bytes of 16-bit
    // numbers, inside the 300-character text (which runs from 171 to 470), halfway, and one byte
    // before the end.
    for (std::size_t length : {std::size_t(0), std::size_t(23), std::size_t(200), bytes.size() / 2, bytes.size() - 1}) {
        SCOPED_TRACE(length);
        CMemFile file(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)));
        CArchive ar(&file, CArchive::load);
        EXPECT_THROW(target.Serialize(ar), CArchiveException);
        EXPECT_EQ(ArchiveOf(target), before);
    }
}

// Here the settings are stored as an object with its class, not as bare fields. The second object
// in the same archive is a file list, and asking for settings at that place must throw instead of
// reading its bytes as settings.
TEST_F(ParametersTest, ADocumentCopyTravelsAsAnObject) {
    CParameters source(TRUE);
    Alter(source);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(&source);
        CFileList other;
        ar.WriteObject(&other);
        ar.Close();
    }
    CMemFile in(file.Data());
    CArchive ar(&in, CArchive::load);
    CParameters* read = nullptr;
    ReadParametersObject(ar, read);
    ASSERT_NE(read, nullptr);
    // The reader hands back a new object that the caller has to delete.
    std::unique_ptr<CParameters> owned(read);
    EXPECT_EQ(ArchiveOf(*read), ArchiveOf(source));
    CParameters* wrong = nullptr;
    EXPECT_THROW(ReadParametersObject(ar, wrong), CArchiveException);
}

// Makes a 44-byte placement record. The first byte is the low byte of the record's length; a
// record with length 0 counts as empty. The mark in the last byte shows whether the whole record
// was carried over.
WindowPlacementRecord Placement(BYTE length, BYTE mark) {
    WindowPlacementRecord record{};
    record[0] = length;
    record[8] = 1;      // show command
    record[43] = mark;  // last byte of the normal rectangle
    return record;
}

// The table has 46 records of 44 bytes, 2024 in all, for the viewer types 0 to 45. A type outside
// that range is ignored when setting and refused when getting.
TEST_F(ParametersTest, WindowPlacementsAreKeptPerViewerType) {
    CParameters global;
    global.SetDefaults(SG_ALL);
    SetGlobalParameters(&global);
    SetWindowBounds(3, Placement(44, 9));
    SetWindowBounds(45, Placement(44, 5));
    SetWindowBounds(46, Placement(44, 1));  // no such viewer type
    SetWindowBounds(-1, Placement(44, 1));
    SaveWindowBounds();
    m_profile->FlushProfile();
    EXPECT_EQ(m_profile->GetProfileInt("Size & Position", "[Bounds Count]", 0), 46u);
    Bytes stored;
    ASSERT_TRUE(m_profile->GetProfileBinary("Size & Position", "[Bounds]", stored));
    ASSERT_EQ(stored.size(), 2024u);
    // Type 3 starts at byte 3 * 44 = 132. The last byte of the table, 2023, belongs to type 45, so
    // its mark 5 also proves that the rejected types 46 and -1 changed nothing there.
    EXPECT_EQ(stored[3 * 44], 44);
    EXPECT_EQ(stored[3 * 44 + 43], 9);
    EXPECT_EQ(stored[2023], 5);

    // Cleared in memory, so the record found below can only have come from the profile.
    SetWindowBounds(3, WindowPlacementRecord{});
    LoadWindowBounds();
    WindowPlacementRecord out{};
    EXPECT_TRUE(GetWindowBounds(3, out));
    EXPECT_EQ(out, Placement(44, 9));
    EXPECT_FALSE(GetWindowBounds(4, out));  // empty record
    EXPECT_EQ(out, WindowPlacementRecord{});
    EXPECT_FALSE(GetWindowBounds(46, out));
    // The switch that turns saved placements off changes the answer but not the copy: the call
    // returns FALSE and still fills in the record. A caller has to go by the result, not by the
    // contents of the record.
    global.m_saveSizeAndPosition = FALSE;
    EXPECT_FALSE(GetWindowBounds(3, out));
    EXPECT_EQ(out, Placement(44, 9));
    // Checks that a lookup without global settings is refused, and also detaches the local object
    // before it is destroyed at the end of the test.
    SetGlobalParameters(nullptr);
    EXPECT_FALSE(GetWindowBounds(3, out));
}

TEST_F(ParametersTest, AWrongPlacementTableEmptiesEveryPlacement) {
    CParameters global;
    global.SetDefaults(SG_ALL);
    SetGlobalParameters(&global);
    // The first two records carry a proper length, so a table accepted by mistake would give
    // placements for types 0 and 1.
    const Bytes table = Block(2024, {{0, 44}, {44, 44}});
    struct Case {
        DWORD count;
        Bytes bounds;
    };
    // Each case is off by one in one respect: a count of 45 or 47 with a table of the right size,
    // or the right count with 2023 or 2025 bytes. Any mismatch rejects the table as a whole.
    for (const Case& c : {Case{45, table}, Case{47, table}, Case{46, Bytes(2023, 44)}, Case{46, Bytes(2025, 44)}}) {
        // A placement is put in memory first, to show that a rejected table empties the old
        // placements and does not just leave them standing.
        SetWindowBounds(0, Placement(44, 1));
        CSettingsStore s;
        s.SetInteger("Size & Position", "[Bounds Count]", c.count);
        s.SetBinary("Size & Position", "[Bounds]", c.bounds);
        WriteFile(s);
        LoadWindowBounds();
        WindowPlacementRecord out{};
        EXPECT_FALSE(GetWindowBounds(0, out)) << c.count << " " << c.bounds.size();
        EXPECT_FALSE(GetWindowBounds(1, out));
    }
    SetGlobalParameters(nullptr);
}

TEST_F(ParametersTest, StartupWindowList) {
    EXPECT_EQ(GetStartupWindowList(), StartupWindowList({0x46, 0xC8, 0xCA}));
    GetStartupWindowList() = StartupWindowList({0x44, 0x81});
    SaveWindowList();
    // Goes back to the default list between saving and loading, so the two codes expected next
    // must come from the file.
    ResetWindowList();
    LoadWindowList();
    EXPECT_EQ(GetStartupWindowList(), StartupWindowList({0x44, 0x81}));
    // A list of another length, or none: the default list.
    for (const Bytes& stored : {Bytes(11, 0x41), Bytes(13, 0x41), Bytes()}) {
        CSettingsStore s;
        if (!stored.empty())
            s.SetBinary("Window List", "[WindowList]", stored);
        WriteFile(s);
        // Neither the stored list nor the default, so a load that did nothing would be noticed.
        GetStartupWindowList() = StartupWindowList({0x41});
        LoadWindowList();
        EXPECT_EQ(GetStartupWindowList(), StartupWindowList({0x46, 0xC8, 0xCA})) << stored.size();
    }
    EXPECT_STREQ(StartupWindowName(SWC_CONCENTRATIONS), "Concentrations");
    EXPECT_STREQ(StartupWindowName(SWC_CURRENT_TARNU_HAIRPIN_STEMS), "Current Tarnu Hairpin Stems");
    EXPECT_STREQ(StartupWindowName(SWC_SEQUENCE_COMPOSITION), "Sequence Composition");
    EXPECT_EQ(StartupWindowName(0), nullptr);
    EXPECT_EQ(StartupWindowName(13), nullptr);
}

// Saved work holds the window settings as one block without counts: 2024 bytes of placements, 12
// of the window list and 22 of modified flags, 2058 in all.
TEST_F(ParametersTest, WindowSettingsInSavedWork) {
    SetWindowBounds(7, Placement(44, 2));
    GetStartupWindowList() = StartupWindowList({0x4A});
    ModifiedGroupFlags().fill(0);
    MarkGroupModified(SG_LCR);
    MarkGroupModified(SG_NO_SECTION);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        SaveWindowSettingsRaw(ar);
        ar.Close();
    }
    const Bytes bytes = file.Data();
    ASSERT_EQ(bytes.size(), 2024u + 12u + 22u);
    EXPECT_EQ(bytes[7 * 44], 44);
    EXPECT_EQ(bytes[2024], 0x4A);
    // The flags start at 2024 + 12 = 2036 and group 7 is at index 6. The flag of group 22 is the
    // last byte of the block.
    EXPECT_EQ(bytes[2036 + 6], 1);
    EXPECT_EQ(bytes[2036 + 21], 1);

    // A cut block changes nothing; a whole one restores all three.
    SetWindowBounds(7, WindowPlacementRecord{});
    ResetWindowList();
    ModifiedGroupFlags().fill(0);
    {
        // One byte short, so placements and list are complete and only the last flag is missing.
        // Even so, nothing may be taken over.
        CMemFile cut(Bytes(bytes.begin(), bytes.end() - 1));
        CArchive ar(&cut, CArchive::load);
        EXPECT_THROW(LoadWindowSettingsRaw(ar), CArchiveException);
    }
    EXPECT_EQ(GetStartupWindowList(), StartupWindowList({0x46, 0xC8, 0xCA}));
    EXPECT_FALSE(Modified(SG_LCR));
    {
        CMemFile whole(bytes);
        CArchive ar(&whole, CArchive::load);
        LoadWindowSettingsRaw(ar);
    }
    EXPECT_EQ(GetStartupWindowList(), StartupWindowList({0x4A}));
    EXPECT_TRUE(Modified(SG_LCR));
    EXPECT_FALSE(Modified(SG_PCR));
    // GetWindowBounds answers FALSE without a global settings object, so one with the default
    // switches is registered for the last check.
    CParameters global;
    global.SetDefaults(SG_ALL);
    SetGlobalParameters(&global);
    WindowPlacementRecord out{};
    EXPECT_TRUE(GetWindowBounds(7, out));
    SetGlobalParameters(nullptr);
}

// A codon usage file with two tables: Mouse counts 1..64, Fly counts 101..164.
std::string WriteCodonFile(const TempFolder& temp) {
    // The blank line and the lines starting with '/' are there for the reader to skip. The first
    // table is broken into rows of eight and the second stands on a single line, so the numbers
    // must be read without regard to line ends.
    std::string text = "/ two tables\n\n[Mouse]\n/ Arg CGA CGC\n";
    for (int i = 1; i <= 64; ++i)
        text.append(" ").append(std::to_string(i)).append(i % 8 ? "" : "\n");
    text.append("[Fly]\n");
    for (int i = 101; i <= 164; ++i)
        text.append(" ").append(std::to_string(i));
    text.append("\n");
    const std::string path = temp.File("codons");
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // its path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

CodonCounts CountsFrom(WORD first) {
    CodonCounts counts{};
    for (std::size_t i = 0; i < counts.size(); ++i)
        counts[i] = static_cast<WORD>(first + i);
    return counts;
}

// Answers the select-file dialog with a path (or cancels with an empty one) and
// records how it was asked.
class FileChooser {
public:
    // Installs itself as the handler of the select-file dialog and remembers the one before. The
    // handler refers to this object, so the object must stay in place for as long as it is
    // installed.
    explicit FileChooser(std::string answer) : m_answer(std::move(answer)) {
        m_previous = SetSelectFileSink([this](const char* title, const char* name, const char* pattern, CString& path) {
            // Joins the request as title|name|pattern|path. The path is noted before it is
            // overwritten, so it shows what the dialog was opened with.
            m_asked.push_back(std::string(title) + "|" + name + "|" + pattern + "|" + path.str());
            if (m_answer.empty())
                return FALSE;
            path = m_answer.c_str();
            return TRUE;
        });
    }
    // Puts the earlier handler back, so choosers that overlap have to end in the reverse order of
    // their creation.
    ~FileChooser() { SetSelectFileSink(std::move(m_previous)); }
    const std::vector<std::string>& Asked() const { return m_asked; }

private:
    std::string m_answer;
    std::vector<std::string> m_asked;
    SelectFileSink m_previous;
};

// The table is found by its name in the file, and a second load replaces the counts of the first.
// With the file and the name both good, neither the dialog nor a message box may appear.
TEST_F(ParametersTest, CodonTableIsReadByName) {
    const std::string file = WriteCodonFile(m_temp);
    CParameters p;
    p.SetDefaults(SG_ALL);
    FileChooser chooser("");
    p.m_codonFileSpec = file.c_str();
    p.m_codonTable = "Fly";
    p.LoadCodonTable();
    EXPECT_EQ(p.m_codonCounts, CountsFrom(101));
    p.m_codonTable = "Mouse";
    p.LoadCodonTable();
    EXPECT_EQ(p.m_codonCounts, CountsFrom(1));
    EXPECT_TRUE(chooser.Asked().empty());
    EXPECT_TRUE(m_boxes.Calls().empty());

    // Through the profile: group 10 reads the table once its names are read.
    CSettingsStore s = Expected(false);
    // The same through a settings file. Both the file and the table name have to be read before
    // the table is loaded; loading earlier would look for the default names.
    s.SetText("Reverse Translation Parameters", "[CodonFileSpec]", file);
    s.SetText("Reverse Translation Parameters", "[CodonTable]", "Fly");
    WriteFile(s);
    CParameters q(TRUE);
    EXPECT_EQ(q.m_codonCounts, CountsFrom(101));
}

// The file exists but has no "Rat" table, so a message names the file and the dialog then opens on
// that same path. Cancelling leaves the path alone and puts the built-in counts in place.
TEST_F(ParametersTest, AMissingTableIsReportedAndAnotherFileMayBeChosen) {
    const std::string file = WriteCodonFile(m_temp);
    const std::string message = "This file does not contain valid codon usage data:\n" + file + ".";
    CParameters p;
    p.SetDefaults(SG_ALL);
    p.m_codonFileSpec = file.c_str();
    p.m_codonTable = "Rat";
    {
        FileChooser cancel("");
        p.LoadCodonTable();
        EXPECT_EQ(cancel.Asked(), std::vector<std::string>{"Select Codon Usage Database|All files (*.*)|*.*|" + file});
    }
    ASSERT_EQ(m_boxes.Calls().size(), 1u);
    EXPECT_EQ(m_boxes.LastText(), message);
    EXPECT_EQ(p.m_codonCounts, DefaultCodonCounts());
    EXPECT_EQ(p.m_codonFileSpec, file);

    // The chosen file holds the table.
    const std::string other = m_temp.File("more codons");
    std::ofstream(other, std::ios::binary) << "[Rat]\n"
                                           << [] {
                                                  std::string counts;
                                                  for (int i = 0; i < 64; ++i)
                                                      counts.append(" 7");
                                                  return counts;
                                              }();
    {
        FileChooser choose(other);
        p.LoadCodonTable();
    }
    EXPECT_EQ(p.m_codonFileSpec, other);
    CodonCounts sevens;
    sevens.fill(7);
    EXPECT_EQ(p.m_codonCounts, sevens);
    // The first file fails again on this second call and brings one more message. The chosen file
    // has the table and adds none.
    EXPECT_EQ(m_boxes.Calls().size(), 2u);
}

TEST_F(ParametersTest, CodonTableFallsBackToTheBuiltInTable) {
    CParameters p;
    p.SetDefaults(SG_ALL);                 // no codon file under /opt/tarnu
    EXPECT_TRUE(m_boxes.Calls().empty());  // a missing file goes to the dialog without a message

    const std::string chosen = m_temp.File("none.cut");
    FileChooser chooser(chosen);
    // SetDefaults has already put the built-in counts in place. Clearing them shows that this call
    // does so again after the chosen file has failed.
    p.m_codonCounts.fill(0);
    p.LoadCodonTable();
    EXPECT_EQ(chooser.Asked(),
              std::vector<std::string>{
                  "Select Codon Usage Database|All files (*.*)|*.*|/opt/tarnu/TABLES/Codon Usage Tables"});
    // The failed choice is kept as the path even though its counts could not be used. The single
    // recorded request above also shows that the dialog is not opened a second time.
    EXPECT_EQ(p.m_codonFileSpec, chosen);
    EXPECT_EQ(m_boxes.LastText(), "This file does not contain valid codon usage data:\n" + chosen + ".");
    EXPECT_EQ(p.m_codonCounts, DefaultCodonCounts());
}

// On a first start from the build, the defaults name the data files the program ships.
TEST_F(ParametersTest, FirstStartFindsTheShippedDataFiles) {
    // Without an explicit folder the program finds its data folder itself, which in the build is
    // the source data folder. This is the one test that works with real files instead of the
    // made-up folder.
    AfxSetProgramFolder(nullptr);
    FileChooser chooser("");
    CParameters p(TRUE);
    EXPECT_EQ(p.m_codonFileSpec, std::string(TARNU_SOURCE_DATA_DIR) + "/TABLES/Codon Usage Tables");
    EXPECT_TRUE(FileExists(p.m_codonFileSpec));
    EXPECT_TRUE(FileExists(p.m_restrEnzDB));
    EXPECT_TRUE(FileExists(p.m_frqDB));
    // The human table was read from the file, not taken from the built-in counts.
    EXPECT_TRUE(chooser.Asked().empty());
    EXPECT_TRUE(m_boxes.Calls().empty());
    // The counts differing from the built-in ones proves that the file was read, since a silent
    // fallback would pass the checks on paths and dialogs.
    EXPECT_NE(p.m_codonCounts, DefaultCodonCounts());
    // The shipped file's human arginine counts: CGA, CGC, CGG, CGT, AGA, AGG.
    EXPECT_EQ(std::vector<WORD>(p.m_codonCounts.begin(), p.m_codonCounts.begin() + 6),
              (std::vector<WORD>{62, 108, 117, 46, 116, 117}));
}

}  // namespace
