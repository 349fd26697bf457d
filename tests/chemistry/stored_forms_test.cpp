// The shared stored-form rules (tests/support/stored_form_suite.h) for every stored
// form of the chemistry layer. A new form adds its traits and its line in kForms; the
// last test finds serial classes that have none.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "chemistry/files/db_list.h"
#include "chemistry/files/enzyme_list.h"
#include "chemistry/files/file_list.h"
#include "chemistry/records/restriction_results.h"
#include "chemistry/sequence/position_set.h"
#include "chemistry/sequence/primer_slot.h"
#include "chemistry/sequence/score_table.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "tests/support/stored_form_suite.h"

namespace {

// Each struct here is a traits class for the typed suite: Object is the class under test, the Make
// functions build samples, Store and Load both go through Serialize, and CorruptFields lists
// damage to the stored bytes as label, offset, new value and width in bytes. The offsets hold only
// for the bytes that MakeStored produces, so a change to a sample can move them.
struct PositionSetForm {
    using Object = CBitArray;
    static constexpr const char* kName = "CBitArray";
    static std::unique_ptr<Object> MakeStored() {
        auto set = std::make_unique<CBitArray>(17);
        // Positions 0 and 16 are the two ends of a 17-position set, so a slip by one at either end
        // would show.
        set->Add(0);
        set->Add(16);
        set->AddNote(CBitArray::notePalindromes, 1, "ab");
        set->AddNote(CBitArray::notePositionsFound, 0, "");
        return set;
    }
    static std::unique_ptr<Object> MakeEmpty() { return std::make_unique<CBitArray>(17); }
    // Differs from the stored sample in both its position and its note, so content left over from
    // one can be told from content loaded from the other.
    static std::unique_ptr<Object> MakeTarget() {
        auto set = std::make_unique<CBitArray>(17);
        set->Add(5);
        set->AddNote(3, 0, "mine");
        return set;
    }
    static void Store(Object& set, CArchive& ar) { set.Serialize(ar); }
    static void Load(Object& set, CArchive& ar) { set.Serialize(ar); }
    // u32 positions, u32 words, u32 count, u8 modified, the words, u32 note count.
    static std::vector<CorruptField> CorruptFields() {
        // Three u32 fields and one byte put the words at 13. The 17 positions fit in one 32-bit
        // word, which puts the note count at 13 + 4 = 17. The stored set has two notes, so a count
        // of 3 asks for one that is not there.
        return {{"other number of positions", 0, 18, 4},
                {"other number of words", 4, 3, 4},
                {"count above the positions", 8, 18, 4},
                {"note count past the data", 17, 0xFFFFFFFF, 4},
                {"one note more than stored", 17, 3, 4}};
    }
};

// The pool every table and slot form is read against, as saved work reads them.
CParameters& PoolSettings() {
    // A function-local static runs the lambda once, on the first call, and every later call
    // returns the same object. It is created with new and never deleted, so the address handed to
    // each pool stays valid to the end of the process, whatever the order of static destruction.
    static CParameters* settings = [] {
        auto* made = new CParameters;
        made->SetDefaults(SG_ALL);
        return made;
    }();
    return *settings;
}

// The motif has 23 letters and is repeated until it covers n, then cut: for n = 80 four copies
// give 92 letters, cut to 80. The result depends on n alone, so fixed offsets stay valid, and a
// shorter text is the beginning of a longer one.
std::string Letters(std::size_t n) {
    const std::string motif = "ACGTTGCAAGGCTTACCGATCGA";
    std::string text;
    while (text.size() < n)
        text += motif;
    text.resize(n);
    return text;
}

// The pool constructor receives only the settings, so the sequence, its name and its numbering
// reach it through the shared pending sequence. That object must be filled before the constructor
// runs. It is reset beforehand to drop earlier values and again afterwards, so the next pool does
// not start from this one's data.
std::unique_ptr<CSequenceDataPool> MakePool(std::size_t length, const char* name) {
    PendingSequence& pending = ThePendingSequence();
    pending.Reset();
    pending.m_fileName = "file.seq";
    pending.m_name = name;
    const std::string letters = Letters(length);
    // One char more than the letters, because std::string::copy writes no terminating zero; the
    // zero is set by hand below.
    pending.m_sequence = new char[letters.size() + 1];
    letters.copy(pending.m_sequence, letters.size());
    pending.m_sequence[letters.size()] = 0;
    pending.m_length = static_cast<LONG>(letters.size());
    pending.m_firstNumber = 11;
    auto pool = std::make_unique<CSequenceDataPool>(&PoolSettings());
    pending.Reset();
    return pool;
}

struct SequencePoolForm {
    using Object = CSequenceDataPool;
    static constexpr const char* kName = "CSequenceDataPool";
    // Gives the frame, the unknown part, the position, both slots and the table thresholds values
    // of their own, so a field lost or swapped in the round trip shows up. The unknown GC of 17
    // stays below the unknown length of 40.
    static std::unique_ptr<Object> MakeStored() {
        auto pool = MakePool(80, "AB1");
        pool->m_readingFrame = 2;
        pool->m_unknownPartLength = 40;
        pool->m_unknownPartGC = 17;
        pool->m_currentPosition = 12;
        pool->GetUpper()->SetFromSequence(3, 18, FALSE);
        pool->GetLower()->SetFromSequence(50, 20, TRUE);
        pool->GetMainTable()->SetRelativeThresholds(0.2f, 0.4f);
        return pool;
    }
    static std::unique_ptr<Object> MakeEmpty() { return MakePool(30, "EMPTY"); }
    // Its length of 40 and its name differ from those of the stored pool (80, \"AB1\") and the
    // empty one (30, \"EMPTY\"), so the three cannot be mistaken for each other.
    static std::unique_ptr<Object> MakeTarget() { return MakePool(40, "KEEP"); }
    static void Store(Object& pool, CArchive& ar) { pool.Serialize(ar); }
    static void Load(Object& pool, CArchive& ar) { pool.Serialize(ar); }
    // u8 rna, u8 frame, u16 tarnu, u32 unknown length and GC, u32 length, i32 first
    // number, u32 position, the letters as a counted string, the minus strand, "AB1".
    static std::vector<CorruptField> CorruptFields() {
        // The offsets follow the field order above: two bytes, a u16 at 2, then u32 values at 4,
        // 8, 12, 16 and 20, and the length of the counted string at 24. With 80 letters stored, 81
        // is one too many for the u16 and 79 contradicts the string. 0x8000 is -32768 when read as
        // a signed 16-bit number.
        return {{"tarnu longer than the sequence", 2, 81, 2},
                {"negative tarnu", 2, 0x8000, 2},
                {"position beyond the last window", 20, 60, 4},
                {"length other than the letters", 12, 79, 4},
                {"counted string longer than the file", 24, 0x7FFFFFFF, 4},
                {"table marker neither present nor absent", 116 + 240, 5, 4}};
    }
};

// A score table and the primer slots are read by their pool's own objects.
struct ScoreTableForm {
    using Object = CSequenceDataPool;
    static constexpr const char* kName = "CScoreTable";
    static std::unique_ptr<Object> MakeStored() {
        auto pool = MakePool(60, "T");
        pool->GetMainTable()->SetRelativeThresholds(0.3f, 0.6f);
        return pool;
    }
    static std::unique_ptr<Object> MakeEmpty() { return MakePool(60, "T"); }
    // A pool of 45 letters instead of 60, so its table belongs to a sequence of another length
    // than the stored one.
    static std::unique_ptr<Object> MakeTarget() { return MakePool(45, "K"); }
    static void Store(Object& pool, CArchive& ar) { pool.GetMainTable()->Serialize(ar); }
    static void Load(Object& pool, CArchive& ar) { pool.GetMainTable()->Serialize(ar); }
    // u16 kind, u16 window, u32 count.
    static std::vector<CorruptField> CorruptFields() {
        // The count starts at 4, after two u16 fields. 0x10000 is a moderate excess over the data,
        // while 0xFFFFFFFF is the largest u32, where multiplying by an entry size could overflow
        // 32 bits.
        return {{"unknown kind", 0, 5, 2}, {"count past the data", 4, 0x10000, 4}, {"huge count", 4, 0xFFFFFFFF, 4}};
    }
};

struct PrimerSlotsForm {
    using Object = CSequenceDataPool;
    static constexpr const char* kName = "CSavedTarnu";
    static std::unique_ptr<Object> MakeStored() {
        auto pool = MakePool(60, "S");
        // The slot is set twice because its stored form has two records, the second of which holds
        // the previous primer; one call would leave no earlier primer to store.
        pool->GetUpper()->SetFromSequence(0, 6, FALSE);
        pool->GetUpper()->SetFromSequence(10, 6, FALSE);
        return pool;
    }
    static std::unique_ptr<Object> MakeEmpty() { return MakePool(60, "S"); }
    static std::unique_ptr<Object> MakeTarget() {
        auto pool = MakePool(60, "K");
        pool->GetUpper()->SetFromText("GATTACA", 4, 7);
        return pool;
    }
    static void Store(Object& pool, CArchive& ar) { pool.GetUpper()->Serialize(ar); }
    static void Load(Object& pool, CArchive& ar) { pool.GetUpper()->Serialize(ar); }
    // Two 616-byte records: letters (202), energies, u16 length at 602, ...
    static std::vector<CorruptField> CorruptFields() {
        // The second record starts at 616, so its length field is at 616 + 602 = 1218. 201 is the
        // first length above the limit of 200, and 0xFFFF reads as -1 in a signed 16-bit field.
        // The last case spans all 202 bytes of the letters, so no terminating zero is left among
        // them.
        return {{"length above 200", 602, 201, 2},
                {"negative length", 602, 0xFFFF, 2},
                {"previous length above 200", 616 + 602, 300, 2},
                {"previous letters without an end", 616, 'A', 202}};
    }
};

struct FileListForm {
    using Object = CFileList;
    static constexpr const char* kName = "CFileList";
    static std::unique_ptr<Object> MakeStored() {
        auto list = std::make_unique<CFileList>();
        // A one-letter section takes two bytes in the archive, a length byte and the letter, which
        // puts the entry count at offset 2. A longer name would move every offset in
        // CorruptFields.
        list->SetSection("S");
        list->InsertAt(0, "/seq/one.seq", 1);
        list->InsertAt(1, "/seq/two.seq", 2);
        return list;
    }
    static std::unique_ptr<Object> MakeEmpty() { return std::make_unique<CFileList>(); }
    static std::unique_ptr<Object> MakeTarget() {
        auto list = std::make_unique<CFileList>();
        list->SetSection("Keep");
        list->InsertAt(0, "/keep.seq", 9);
        return list;
    }
    static void Store(Object& list, CArchive& ar) { list.Serialize(ar); }
    static void Load(Object& list, CArchive& ar) { list.Serialize(ar); }
    // The section "S", the u16 count, then the first entry's new-class tag with its
    // class name "CFileSpec" (from offset 8).
    static std::vector<CorruptField> CorruptFields() {
        // 0xFFFE is the largest count the u16 itself can hold, as MFC uses 0xFFFF to announce a
        // longer count. The six tag bytes after the count put the class name at 10, so offset 13
        // is its 'l'; a change of case is enough to name another class.
        return {{"count far beyond the data", 2, 0xFFFE, 2},
                {"an entry of another class", 8 + 5, 'L', 1},
                {"the second entry a reference to the first", 2 + 2 + 6 + 9 + 14, 0x0002, 2}};
    }
};

DBRecord Record(LONG number, const char* id, const char* sequence) {
    // The braces zero every field, so members not set below have a fixed value in the stored
    // bytes.
    DBRecord record{};
    record.m_number = number;
    record.m_id = CopyDBText(id);
    record.m_sequence = CopyDBText(sequence);
    record.m_reference = CopyDBText("r");
    record.m_comments = CopyDBText("c");
    return record;
}

struct DbListForm {
    using Object = CDBList;
    static constexpr const char* kName = "CDBList";
    static std::unique_ptr<Object> MakeStored() {
        auto list = std::make_unique<CDBList>();
        list->Add(Record(1, "a", "AC"));
        list->Add(Record(2, "b", "GT"));
        // Gives the highlighted range and the highlighted count values other than those of a fresh
        // list, so the header fields are exercised as well as the records.
        list->SetSelection(0, 1);
        list->IncHighlighted();
        return list;
    }
    static std::unique_ptr<Object> MakeEmpty() { return std::make_unique<CDBList>(); }
    static std::unique_ptr<Object> MakeTarget() {
        auto list = std::make_unique<CDBList>();
        list->Add(Record(9, "keep", "TTTT"));
        return list;
    }
    static void Store(Object& list, CArchive& ar) { list.Serialize(ar); }
    static void Load(Object& list, CArchive& ar) { list.Serialize(ar); }
    // u32 highlighted count, first, last, record count, then the records.
    static std::vector<CorruptField> CorruptFields() {
        // Four u32 fields make a 16-byte header. With two records the valid indexes are 0 and 1,
        // so 3 is past the end and 4 highlighted are too many. 0xFFFFFFFE is -2 as a signed
        // number, just below the permitted -1. The last case changes a text length 20 bytes into
        // the first record.
        return {{"more highlighted than records", 0, 4, 4},
                {"first highlighted past the end", 4, 3, 4},
                {"last highlighted below -1", 8, 0xFFFFFFFE, 4},
                {"more records than the file holds", 12, 0xFFFFFFFF, 4},
                {"a text longer than the file", 16 + 20, 0x7FFFFFFF, 4}};
    }
};

struct EnzymeSitesForm {
    using Object = CSites;
    static constexpr const char* kName = "CSites";
    static std::unique_ptr<Object> MakeStored() {
        auto sites = std::make_unique<CSites>();
        sites->Add("EcoRI", "GAATTC", 0);
        sites->Add("BsaI", "GGTCTC", 2);
        return sites;
    }
    static std::unique_ptr<Object> MakeEmpty() { return std::make_unique<CSites>(); }
    static std::unique_ptr<Object> MakeTarget() {
        auto sites = std::make_unique<CSites>();
        sites->Add("Kept", "GATC", 0);
        return sites;
    }
    static void Store(Object& sites, CArchive& ar) { sites.Serialize(ar); }
    static void Load(Object& sites, CArchive& ar) { sites.Serialize(ar); }
    // u32 count, then each name as a counted string.
    static std::vector<CorruptField> CorruptFields() {
        // The first name's length follows the u32 count directly, at offset 4. 0x7FFFFFFF is the
        // largest positive signed 32-bit value, so a check for negative lengths alone would not
        // catch it.
        return {{"huge count", 0, 0xFFFFFFFF, 4}, {"huge name length", 4, 0x7FFFFFFF, 4}};
    }
};

// Cuts for a form with the 40000-byte position list: every byte outside the list and
// around its ends, every 101st inside it.
std::vector<std::size_t> CutsAroundList(std::size_t size, std::size_t list) {
    const std::size_t end = list + 4 * kPositionListSize;
    std::vector<std::size_t> cuts;
    // The full size is left out, since a cut there would remove nothing.
    for (std::size_t cut = 0; cut < size; ++cut)
        if (cut < list + 64 || cut + 64 > end || cut >= end || (cut - list) % 101 == 0)
            cuts.push_back(cut);
    return cuts;
}

// The restriction results: flags, numbers, path, the 10000 list entries, N, then the
// enzyme list and its counts (nucleic acid) or the 80 counts (protein).
struct RestrictionResultForm {
    using Object = CRestrictionSitesIOBuffer;
    static constexpr const char* kName = "CRestrictionSitesIOBuffer";
    // The sum is 4 flag bytes, 6 numbers of 4 bytes, and a length byte with the 5 letters of the
    // path: 4 + 24 + 6 = 34. Another path length in MakeStored needs another value here.
    static constexpr std::size_t kList = 34;  // after 4 flags, 6 numbers and "a.enz"
    static std::unique_ptr<Object> MakeStored() {
        auto buffer = std::make_unique<Object>();
        buffer->m_databasePath = "a.enz";
        buffer->m_circular = 1;
        buffer->m_map = 1;
        buffer->m_rangeEnd = 39;
        buffer->m_sequenceLength = 40;
        buffer->m_enzymesSearched = 2;
        auto sites = std::make_unique<CSites>();
        sites->Add("EcoRI", "GAATTC", 0);
        sites->Add("BsaI", "GGTCTC", 0);
        buffer->SetSites(std::move(sites));
        // A marker plus an enzyme's index opens that enzyme's group, and its cut positions follow
        // in rising order. Enzyme 0 cuts at 3 and 17 and enzyme 1 nowhere; a bare marker and
        // kListEnd then close the list. The counts 2 and 0 below must agree with this, and the 6
        // entries used include both closing entries.
        const LONG list[] = {kSiteMarker, 3, 17, kSiteMarker + 1, kSiteMarker, kListEnd};
        // Overwrites the first six entries in place, so the buffer must already have its list at
        // full size; nothing is appended.
        std::copy(std::begin(list), std::end(list), buffer->m_positions.begin());
        buffer->m_entriesUsed = 6;
        buffer->m_cutCounts = {2, 0, kCountEndMark};
        return buffer;
    }
    static std::unique_ptr<Object> MakeEmpty() { return std::make_unique<Object>(); }
    static std::unique_ptr<Object> MakeTarget() {
        auto buffer = std::make_unique<Object>();
        buffer->m_databasePath = "kept.enz";
        buffer->m_sequenceLength = 10;
        buffer->m_rangeEnd = 9;
        // The shortest closed list: no enzyme group, just the two end entries, hence 2 entries
        // used.
        buffer->m_positions[0] = kSiteMarker;
        buffer->m_positions[1] = kListEnd;
        buffer->m_entriesUsed = 2;
        return buffer;
    }
    static void Store(Object& buffer, CArchive& ar) { buffer.Serialize(ar); }
    static void Load(Object& buffer, CArchive& ar) { buffer.Serialize(ar); }
    static std::vector<std::size_t> TruncationPoints(std::size_t size) { return CutsAroundList(size, kList); }
    static std::vector<CorruptField> CorruptFields() {
        const std::size_t n = kList + 4 * kPositionListSize;
        // Positions run from 0 to 39 for a length of 40, so a start of 40 lies after the end and
        // an end or cut of 40 lies past the sequence. List entries are 4 bytes each: kList + 4 is
        // the cut at 3, kList + 8 the cut at 17, kList + 12 the marker of enzyme 1 and kList + 20
        // the end entry. Putting 2 in place of 17 breaks the rising order after 3.
        return {{"a start after the end", 4, 40, 4},
                {"an end past the sequence", 8, 40, 4},
                {"more enzymes searched than listed", 20, 3, 4},
                {"entries used beyond the list", 24, kPositionListSize, 4},
                {"entries used without the end entries", 24, 1, 4},
                {"a marker of no enzyme of the list", kList + 12, kSiteMarker + 2, 4},
                {"a position past the sequence", kList + 4, 40, 4},
                {"positions out of order", kList + 8, 2, 4},
                {"no end entry", kList + 20, 0, 4},
                {"counts that are not the list's", n, 8, 4}};
    }
};

struct ProteinRestrictionResultForm {
    using Object = CRestrictionSitesProtIOBuffer;
    static constexpr const char* kName = "CRestrictionSitesProtIOBuffer";
    // Here the sum is 8 flag bytes, 5 numbers of 4 bytes and a 2-byte frame: 8 + 20 + 2 = 30. No
    // path is stored, so no text length enters into it.
    static constexpr std::size_t kList = 30;  // after 8 flags, 5 numbers and the frame
    static std::unique_ptr<Object> MakeStored() {
        auto buffer = std::make_unique<Object>();
        buffer->m_blunt = buffer->m_odd = 1;
        buffer->m_rangeEnd = 59;
        buffer->m_sequenceLength = 60;
        buffer->m_readingFrame = 2;
        // Enzyme 10 cuts at 4 and 31, which its count of 2 below repeats. Enzyme 78 is the last
        // index accepted and has no cuts, so its count stays 0 like the others.
        const LONG list[] = {kSiteMarker + 10, 4, 31, kSiteMarker + 78, kSiteMarker, kListEnd};
        std::copy(std::begin(list), std::end(list), buffer->m_positions.begin());
        buffer->m_entriesUsed = 6;
        buffer->m_cutCounts.assign(Object::kCountSize, 0);
        buffer->m_cutCounts[10] = 2;
        return buffer;
    }
    static std::unique_ptr<Object> MakeEmpty() { return std::make_unique<Object>(); }
    static std::unique_ptr<Object> MakeTarget() {
        auto buffer = std::make_unique<Object>();
        buffer->m_sequenceLength = 9;
        buffer->m_rangeEnd = 8;
        buffer->m_positions[0] = kSiteMarker;
        buffer->m_positions[1] = kListEnd;
        buffer->m_entriesUsed = 2;
        return buffer;
    }
    static void Store(Object& buffer, CArchive& ar) { buffer.Serialize(ar); }
    static void Load(Object& buffer, CArchive& ar) { buffer.Serialize(ar); }
    static std::vector<std::size_t> TruncationPoints(std::size_t size) { return CutsAroundList(size, kList); }
    static std::vector<CorruptField> CorruptFields() {
        const std::size_t n = kList + 4 * kPositionListSize;
        // The end must stay below 60 and the frame below 3. The entry at kList + 12 is the marker
        // for 78: 79 is one past the last enzyme, and 9 would follow enzyme 10 in falling order.
        // The value at n is the number of counts, where 79 does not match the stored table.
        return {{"an end past the sequence", 12, 60, 4},
                {"entries used beyond the list", 24, kPositionListSize, 4},
                {"a reading frame of 3", 28, 3, 2},
                {"a marker past the built-in enzymes", kList + 12, kSiteMarker + 79, 4},
                {"markers out of order", kList + 12, kSiteMarker + 9, 4},
                {"counts for another table", n, 79, 4}};
    }
};

struct ParametersForm {
    using Object = CParameters;
    static constexpr const char* kName = "CParameters";
    // Defaults and two empty file lists, which the object owns, as the profile gives them.
    static std::unique_ptr<Object> MakeEmpty() {
        auto settings = std::make_unique<CParameters>();
        settings->SetDefaults(SG_ALL);
        settings->m_consensusFiles = new CFileList;
        settings->m_fpsFiles = new CFileList;
        return settings;
    }
    static std::unique_ptr<Object> MakeStored() {
        // Starts from MakeEmpty because the two lists must exist before entries can be inserted.
        // One entry in each makes the CFileSpec class name appear in the bytes, which
        // CorruptFields searches for.
        auto settings = MakeEmpty();
        settings->m_degrC = 37;
        settings->m_consensusFiles->InsertAt(0, "/seq/one.seq", 1);
        settings->m_fpsFiles->InsertAt(0, "/seq/fp.seq", 0);
        return settings;
    }
    static std::unique_ptr<Object> MakeTarget() {
        auto settings = MakeEmpty();
        settings->m_consensusFiles->InsertAt(0, "/seq/mine.seq", 0);
        return settings;
    }
    static void Store(Object& settings, CArchive& ar) { settings.Serialize(ar); }
    static void Load(Object& settings, CArchive& ar) { settings.Serialize(ar); }
    // Only declared here; the offsets are found by searching the stored bytes, not written as
    // constants.
    static std::vector<CorruptField> CorruptFields();
};

using ChemistryForms =
    ::testing::Types<PositionSetForm, SequencePoolForm, ScoreTableForm, PrimerSlotsForm, FileListForm, DbListForm,
                     EnzymeSitesForm, ParametersForm, RestrictionResultForm, ProteinRestrictionResultForm>;
// Registers the suite's tests for each traits type in the list. The declaration of
// ParametersForm::CorruptFields is enough at this point, so its definition can follow.
INSTANTIATE_TYPED_TEST_SUITE_P(Chemistry, StoredFormTest, ChemistryForms);

// The two file lists travel as objects after the fields: a list's class name spelled
// otherwise is another class.
std::vector<CorruptField> ParametersForm::CorruptFields() {
    auto settings = MakeStored();
    const std::vector<BYTE> bytes = StoredBytes<ParametersForm>(*settings);
    const std::string text(bytes.begin(), bytes.end());
    // An MFC archive writes a class name in full only for the first object of that class and
    // refers back to it afterwards, so the search finds the one place where the name is spelled
    // out.
    const std::size_t list = text.find("CFileList");
    const std::size_t spec = text.find("CFileSpec");
    // Without this check a missing name would give npos, and npos + 5 wraps round to 4, an offset
    // inside unrelated fields. An empty result means no damage cases are run.
    if (list == std::string::npos || spec == std::string::npos)
        return {};
    // Replacing the sixth letter turns the names into \"CFileSist\" and \"CFileLpec\". The entry
    // count is 8 bytes before the entry's class name: 2 bytes of count and 6 of tag. This holds
    // because the first list that has entries spells out the name right after its count.
    return {{"the consensus list of another class", list + 5, 'S', 1},
            {"an entry of another class", spec + 5, 'L', 1},
            {"the list's entry count beyond the data", spec - 8, 0xFFFE, 2}};
}

// Every class the chemistry layer stores by class has its traits above.
TEST(StoredForms, EverySerialClassOfTheLayerIsInTheSuite) {
    // Kept by hand alongside ChemistryForms: a name listed here satisfies the scan below even if
    // its traits are not in the type list, so a new form has to be added to both.
    const std::set<std::string> covered = {PositionSetForm::kName, SequencePoolForm::kName, ScoreTableForm::kName,
                                           PrimerSlotsForm::kName, FileListForm::kName, DbListForm::kName,
                                           EnzymeSitesForm::kName, ParametersForm::kName, RestrictionResultForm::kName,
                                           ProteinRestrictionResultForm::kName,
                                           // Stored only inside a CFileList.
                                           "CFileSpec"};
    namespace fs = std::filesystem;
    // Goes up two levels from the test data folder, so a data folder root/tests/data leads to
    // root/chemistry. A trailing slash in the macro would use up one of the two steps. If the
    // folder does not exist, the directory iterator throws and the test fails.
    const fs::path folder = fs::path(TARNU_TEST_DATA_DIR).parent_path().parent_path() / "chemistry";
    int found = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".cpp")
            continue;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            const std::string key = "IMPLEMENT_SERIAL(";
            // Searching backwards from position 0 can match only at the start of the line, so
            // indented or commented-out macros are not counted.
            if (line.rfind(key, 0) != 0)
                continue;
            // Takes the text between the parenthesis and the first comma: in a line starting
            // \"IMPLEMENT_SERIAL(CSites,\" the key has 17 characters and the comma is at 23,
            // leaving 6 letters. The class name and its comma must be on the macro's line, with no
            // space before the name, or the name will not match.
            const std::string name = line.substr(key.size(), line.find(',') - key.size());
            ++found;
            EXPECT_TRUE(covered.count(name))
                << name << " (" << entry.path().filename().string() << ") has no traits in the stored-form suite";
        }
    }
    // Keeps the test from passing when the scan finds few or no macros, as it would with a wrong
    // folder or another macro spelling. It is a lower bound, so new classes do not require a
    // change here.
    EXPECT_GE(found, 8);
}

}  // namespace
