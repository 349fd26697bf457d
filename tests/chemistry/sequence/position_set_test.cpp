/*
 * Exercises CBitArray, a set of positions 0 to size-1 packed sixteen to a WORD, with a member
 * count, a modified-by-hand flag and a list of notes beside the bits. SetOf builds a set through
 * Add, while Members and NoteList turn the result into plain vectors for comparison.
 * Single-position changes come first, then whole-set operations, then the archive form, and last
 * range and word updates checked against Add and Remove. SmallSetBytes is the byte image the
 * archive tests share: they compare with it, load it, or patch it at fixed offsets.
 */
#include "chemistry/sequence/position_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "archive_bytes.h"

namespace {

CBitArray SetOf(LONG n, std::initializer_list<LONG> members) {
    CBitArray set(n);
    for (const LONG i : members)
        set.Add(i);
    return set;
}

// Reads membership through Test for each position and not through GetCount, so comparing its size
// with the count is an independent check that bits and count agree.
std::vector<LONG> Members(const CBitArray& set) {
    std::vector<LONG> out;
    for (LONG i = 0; i < set.GetSize(); ++i)
        if (set.Test(i))
            out.push_back(i);
    return out;
}

// Keeps only kind and text, in list order. The interrupted flag of a note is dropped here, so a
// test that cares about it has to read m_interrupted itself.
std::vector<std::pair<WORD, std::string>> NoteList(const CBitArray& set) {
    std::vector<std::pair<WORD, std::string>> out;
    for (const auto& note : set.GetNotes())
        out.emplace_back(note.m_kind, note.m_text.str());
    return out;
}

}  // namespace

TEST(CBitArray, WordCountFollowsTheStoredFormula) {
    struct Case {
        LONG n;
        DWORD words;
    };
    // The count is not a plain round-up to sixteens: a remainder of 1 to 8 adds one word, a
    // remainder of 9 to 15 adds two. So 17 takes 2 words but 31 takes 3, and 32 drops back to 2.
    // The word count is stored in the archive and checked on load, so a tidier formula would
    // refuse existing data.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{8, 1}, Case{9, 2}, Case{15, 2}, Case{16, 1}, Case{17, 2},
                         Case{31, 3}, Case{32, 2}, Case{33, 3}}) {
        CBitArray set(c.n);
        EXPECT_EQ(set.GetWordCount(), c.words) << c.n;
        EXPECT_EQ(set.GetWords().size(), c.words) << c.n;
    }
    // Position i is bit i % 16 of word i / 16, lowest bit first: 15 is the top bit of word 0 and
    // 16 the bottom bit of word 1.
    CBitArray sixteen(16);
    sixteen.Add(15);
    EXPECT_EQ(sixteen.GetWords()[0], 0x8000);
    CBitArray seventeen(17);
    seventeen.Add(16);
    EXPECT_EQ(seventeen.GetWords()[1], 0x0001);
}

TEST(CBitArray, AddAndRemoveKeepTheCount) {
    CBitArray set(40);
    set.Add(5);
    // Adding a member twice, or removing a position that is not a member, must leave the count
    // alone; it moves only when a bit really changes.
    set.Add(5);
    EXPECT_EQ(set.GetCount(), 1);
    set.Remove(6);
    EXPECT_EQ(set.GetCount(), 1);
    // Position 5 is already a member, so the range 3 to 7 adds four members and the count goes
    // from 1 to 5, not 6.
    set.AddRange(3, 7);
    EXPECT_EQ(set.GetCount(), 5);
    set.Remove(5);
    EXPECT_EQ(set.GetCount(), 4);
    EXPECT_EQ(Members(set), (std::vector<LONG>{3, 4, 6, 7}));
    // Positions outside the set are never members and change nothing.
    set.Add(40);
    set.Add(-1);
    set.SetBit(1000);
    EXPECT_FALSE(set.Test(40));
    EXPECT_EQ(set.GetCount(), 4);
}

TEST(CBitArray, SetBitLeavesTheCountUntilRecount) {
    CBitArray set(20);
    // SetBit writes the bit only, which leaves GetCount out of date. A caller that uses it must
    // finish with Recount before relying on the count.
    set.SetBit(2);
    set.SetBit(19);
    EXPECT_EQ(set.GetCount(), 0);
    set.Recount();
    EXPECT_EQ(set.GetCount(), 2);
}

TEST(CBitArray, InvertCountsTheComplementWithinTheSet) {
    // With 31 positions there are three words: bit 15 of word 1 stands for position 31, and the
    // whole of word 2 lies outside the set. Invert sets them all, so Test, the count, the rank and
    // the search must each stop at the size.
    CBitArray empty(31);
    empty.Invert();
    EXPECT_EQ(empty.GetCount(), 31);
    // The unused bits of the last words are complemented too but are not members.
    EXPECT_EQ(empty.GetWords()[2], 0xFFFF);
    EXPECT_FALSE(empty.Test(31));
    EXPECT_EQ(empty.NthPosition(31), 30);
    EXPECT_EQ(empty.NthPosition(32), -1);
    // A position past the end is taken as the last one, so the answer is the rank of position 30.
    EXPECT_EQ(empty.RankOf(100), 30);
    // Recount has to ignore the set bits beyond the size as well; counting the raw words would
    // give 48.
    empty.Recount();
    EXPECT_EQ(empty.GetCount(), 31);

    CBitArray set = SetOf(17, {0, 16});
    set.Invert();
    EXPECT_EQ(set.GetCount(), 15);
    EXPECT_FALSE(set.Test(0));
    EXPECT_TRUE(set.Test(1));
}

TEST(CBitArray, NthPositionAndRank) {
    // NthPosition counts members from 1, RankOf from 0. RankOf gives the number of members at or
    // below the position, less one: 16 has only member 3 below it and gives 0, while 2 has none
    // and gives -1. With no such member, NthPosition gives -1 too.
    const CBitArray set = SetOf(40, {3, 17});
    EXPECT_EQ(set.NthPosition(1), 3);
    EXPECT_EQ(set.NthPosition(2), 17);
    EXPECT_EQ(set.NthPosition(3), -1);
    EXPECT_EQ(set.RankOf(17), 1);
    EXPECT_EQ(set.RankOf(16), 0);
    EXPECT_EQ(set.RankOf(3), 0);
    EXPECT_EQ(set.RankOf(2), -1);
    EXPECT_EQ(CBitArray(40).NthPosition(1), -1);
    EXPECT_EQ(CBitArray().NthPosition(1), -1);
    EXPECT_EQ(CBitArray().RankOf(0), -1);
}

TEST(CBitArray, NextMemberIsTheFirstMemberFromThere) {
    struct Case {
        LONG size;
        std::vector<LONG> members;
    };
    // The members sit on word edges (15 and 16, 31 and 32, 47 and 48, 63 and 64), where a search
    // that skips empty words changes from one word to the next. The size-0 set has no word to read
    // at all.
    const Case cases[] = {
        {40, {3, 17}}, {40, {}}, {33, {0, 15, 16, 31, 32}}, {16, {15}}, {0, {}}, {70, {47, 48, 63, 64, 69}},
    };
    for (const Case& c : cases) {
        CBitArray set(c.size);
        for (const LONG i : c.members)
            set.Add(i);
        // Every start, before the first place and past the last, against Test.
        for (LONG from = -3; from <= c.size + 2; ++from) {
            LONG expected = std::max<LONG>(from, 0);
            while (expected < c.size && !set.Test(expected))
                ++expected;
            // A start below 0 counts as 0. When no member follows, the result is the size, even
            // for a start beyond it, so a loop over members can end on reaching the size.
            EXPECT_EQ(set.NextMember(from), std::min(expected, c.size)) << c.size << " from " << from;
        }
    }
    // Past the places the last word's bits mean nothing.
    CBitArray inverted(20);
    inverted.Invert();
    inverted.Remove(19);
    EXPECT_EQ(inverted.NextMember(19), 20);
}

TEST(CBitArray, RemoveAllKeepsNotesRemoveNotesClearsTheFlag) {
    CBitArray set = SetOf(20, {1, 2});
    set.AddNote(CBitArray::notePalindromes, 0, "p");
    set.SetModifiedByHand(1);
    // RemoveAll empties the members only. The notes and the modified-by-hand flag live on until
    // RemoveNotes, which drops both together.
    set.RemoveAll();
    EXPECT_EQ(set.GetCount(), 0);
    EXPECT_TRUE(Members(set).empty());
    EXPECT_EQ(set.GetNotes().size(), 1u);
    EXPECT_EQ(set.IsModifiedByHand(), 1);
    set.RemoveNotes();
    EXPECT_TRUE(set.GetNotes().empty());
    EXPECT_EQ(set.IsModifiedByHand(), 0);
}

TEST(CBitArray, AssignCopiesMembersFlagAndAppendsNotes) {
    CBitArray from = SetOf(20, {4, 9});
    from.AddNote(2, 0, "from");
    from.SetModifiedByHand(1);
    CBitArray to = SetOf(20, {1});
    to.AddNote(5, 0, "to");
    // Members, count and flag are replaced, but notes accumulate: the target keeps its own note
    // first and the source's follows.
    to.Assign(from);
    EXPECT_EQ(Members(to), (std::vector<LONG>{4, 9}));
    EXPECT_EQ(to.GetCount(), 2);
    EXPECT_EQ(to.IsModifiedByHand(), 1);
    EXPECT_EQ(NoteList(to), (std::vector<std::pair<WORD, std::string>>{{5, "to"}, {2, "from"}}));
}

TEST(CBitArray, IntersectAndsWordsAppendsNotesAndRecounts) {
    CBitArray a = SetOf(40, {1, 3, 17, 39});
    a.AddNote(1, 0, "a");
    CBitArray b = SetOf(40, {3, 4, 17, 38});
    b.AddNote(2, 1, "b");
    CBitArray result(40);
    result.AddNote(0, 0, "old");
    // The old members of the result are overwritten while its old notes stay, followed by those of
    // the first operand and then the second.
    result.Intersect(a, b);
    EXPECT_EQ(Members(result), (std::vector<LONG>{3, 17}));
    EXPECT_EQ(result.GetCount(), 2);
    EXPECT_EQ(NoteList(result), (std::vector<std::pair<WORD, std::string>>{{0, "old"}, {1, "a"}, {2, "b"}}));

    // Intersecting into one of the operands.
    a.Intersect(a, b);
    EXPECT_EQ(Members(a), (std::vector<LONG>{3, 17}));
    EXPECT_EQ(NoteList(a), (std::vector<std::pair<WORD, std::string>>{{1, "a"}, {1, "a"}, {2, "b"}}));
}

TEST(CBitArray, NoteKindTexts) {
    struct Case {
        WORD kind;
        const char* text;
    };
    const Case cases[] = {
        {0, "Positions found: %ld"},
        {3, "search + strand for string:  "},
        {7, "search for + strand PCR primers compatible with the Upper Primer  "},
        {10, "search for - strand PCR primers compatible with the Lower Primer  "},
        {14, "search for - strand sequencing primers"},
        {15, "(interrupted)"},
        {16, "Manually modified by the user"},
        {17, "Empty"},
    };
    for (const Case& c : cases) {
        CString text;
        CBitArray::NoteKindText(c.kind, text);
        EXPECT_EQ(text.str(), c.text) << c.kind;
    }
    CString kept("kept");
    // A kind past the last known one, 17, leaves the caller's string as it was instead of clearing
    // it.
    CBitArray::NoteKindText(18, kept);
    EXPECT_EQ(kept.str(), "kept");
}

namespace {

// Offsets that the tests below patch: positions at 0, words at 4, count at 8, note count at 17.
// The flag is the byte at 12 and the bit words start at 13. Each note is a kind, a length byte,
// the text and the interrupted byte, which makes 34 bytes in all. Changing the layout means
// changing those offsets too.
std::vector<BYTE> SmallSetBytes() {
    std::vector<BYTE> b;
    PutU32(b, 17);      // positions
    PutU32(b, 2);       // words
    PutU32(b, 2);       // count
    b.push_back(1);     // modified by hand
    PutU16(b, 0x0001);  // position 0
    PutU16(b, 0x0001);  // position 16
    PutU32(b, 2);       // notes
    PutU16(b, 16);
    b.insert(b.end(), {2, 'a', 'b'});
    b.push_back(0);
    PutU16(b, 0);
    b.insert(b.end(), {3, 'x', 'y', 'z'});
    b.push_back(1);
    return b;
}

}  // namespace

TEST(CBitArray, ArchiveFormIsExact) {
    CBitArray set = SetOf(17, {0, 16});
    set.SetModifiedByHand(1);
    set.AddNote(16, 0, "ab");
    set.AddNote(0, 1, "xyz");
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { set.Serialize(ar); }), SmallSetBytes());

    CBitArray loaded(17);
    loaded.AddNote(5, 0, "earlier");
    LoadBytes(SmallSetBytes(), [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(Members(loaded), (std::vector<LONG>{0, 16}));
    EXPECT_EQ(loaded.GetCount(), 2);
    EXPECT_EQ(loaded.IsModifiedByHand(), 1);
    // Loading appends the stored notes, in order.
    EXPECT_EQ(NoteList(loaded), (std::vector<std::pair<WORD, std::string>>{{5, "earlier"}, {16, "ab"}, {0, "xyz"}}));
    EXPECT_EQ(loaded.GetNotes()[2].m_interrupted, 1);
}

TEST(CBitArray, LargeSetRoundTrips) {
    CBitArray set(100000);
    for (LONG i = 0; i < 100000; i += 7)
        set.Add(i);
    set.AddNote(0, 0, CString(std::string(300, 'n')));  // a text past the one-byte length
    const auto bytes = StoreBytes([&](CArchive& ar) { set.Serialize(ar); });
    CBitArray loaded(100000);
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetWords(), set.GetWords());
    EXPECT_EQ(loaded.GetCount(), set.GetCount());
    EXPECT_EQ(NoteList(loaded), NoteList(set));
}

// The members are the stored bits, whatever count the file gives.
TEST(CBitArray, LoadCountsTheStoredBits) {
    // 17 is the highest count accepted for 17 positions; 18 is refused in the next test. Lower
    // wrong counts load, and the bits decide: two are set, so the count is 2 and its complement 17
    // - 2 = 15.
    for (const std::uint32_t storedCount : {0u, 1u, 2u, 17u}) {
        auto bytes = SmallSetBytes();
        PatchLittle(bytes, 8, storedCount, 4);
        CBitArray set(17);
        LoadBytes(bytes, [&](CArchive& ar) { set.Serialize(ar); });
        EXPECT_EQ(set.GetCount(), 2) << storedCount;
        set.Invert();
        EXPECT_EQ(set.GetCount(), 15) << storedCount;
        EXPECT_EQ(static_cast<LONG>(Members(set).size()), 15) << storedCount;
    }
}

// A stored set that does not fit is refused and the set keeps what it had.
TEST(CBitArray, BadArchiveIsRejectedAndLeavesTheSetUnchanged) {
    struct Case {
        const char* what;
        std::size_t offset;  // where the word is patched (0xFFFF: truncate instead)
        std::uint32_t value;
    };
    const Case cases[] = {
        {"other number of positions", 0, 18}, {"other number of words", 4, 3},
        {"count above the positions", 8, 18}, {"note count past the data", 17, 0xFFFFFFFF},
        {"one note more than stored", 17, 3}, {"truncated", 0xFFFF, 0},
    };
    for (const Case& c : cases) {
        auto bytes = SmallSetBytes();
        if (c.offset == 0xFFFF) {
            // Cuts the last letter and the interrupted byte of the second note. By then the bits
            // and the first note have been read, so loading must not touch the set until
            // everything has arrived.
            bytes.resize(bytes.size() - 2);
        } else {
            PatchLittle(bytes, c.offset, c.value, 4);
        }
        CBitArray set = SetOf(17, {5});
        set.AddNote(3, 0, "mine");
        EXPECT_THROW(LoadBytes(bytes, [&](CArchive& ar) { set.Serialize(ar); }), CArchiveException) << c.what;
        EXPECT_EQ(Members(set), (std::vector<LONG>{5})) << c.what;
        EXPECT_EQ(set.GetCount(), 1) << c.what;
        // The stored flag is 1, so a 0 here shows that it was not taken over from the refused
        // data.
        EXPECT_EQ(set.IsModifiedByHand(), 0) << c.what;
        EXPECT_EQ(NoteList(set), (std::vector<std::pair<WORD, std::string>>{{3, "mine"}})) << c.what;
    }
}

// AddRange and the changes of a word at a time against Add and Remove member by member,
// on sets that already hold members, whose last word is partly used, or whose unused
// bits were set by Invert.
TEST(CBitArray, RangesAndWordsChangeTheMembersAsOneByOne) {
    struct Case {
        LONG size;
        std::initializer_list<LONG> members;
        bool inverted;
        LONG first, last;
    };
    // The cases cover a range within one word, across a word edge, of whole words, empty (9 to 8),
    // starting below 0 and ending past the size.
    const Case cases[] = {
        {40, {}, false, 3, 7},   {40, {}, false, 5, 38},    {40, {6, 17}, false, 0, 39}, {40, {}, false, 16, 31},
        {40, {}, false, 15, 16}, {40, {}, false, 9, 8},     {40, {}, false, -5, 3},      {37, {36}, false, 20, 100},
        {33, {}, false, 32, 32}, {31, {2, 3}, true, 0, 40}, {64, {}, false, 0, 63},      {65, {1, 64}, false, 47, 64},
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.size) + " " + std::to_string(c.first) + ".." + std::to_string(c.last);
        CBitArray start = SetOf(c.size, c.members);
        if (c.inverted)
            start.Invert();
        CBitArray ranged;
        ranged.Assign(start);
        CBitArray one;
        one.Assign(start);
        ranged.AddRange(c.first, c.last);
        for (LONG i = c.first; i <= c.last; ++i)
            one.Add(i);
        EXPECT_EQ(ranged.GetWords(), one.GetWords()) << name;
        EXPECT_EQ(ranged.GetCount(), one.GetCount()) << name;

        // The bits of the range, given a word at a time, added to and then removed from
        // the set as it started.
        CBitArray added;
        added.Assign(start);
        CBitArray removed;
        removed.Assign(start);
        CBitArray addedOne;
        addedOne.Assign(start);
        CBitArray removedOne;
        removedOne.Assign(start);
        // Runs one word past the end on purpose: AddInWord and RemoveInWord must ignore a word the
        // set does not have.
        for (DWORD w = 0; w <= start.GetWordCount(); ++w) {
            WORD bits = 0;
            for (int b = 0; b < 16; ++b) {
                const LONG i = static_cast<LONG>(w) * 16 + b;
                if (i >= c.first && i <= c.last) {
                    // Builds the mask for word w. For the range 5 to 38 the words are 0xFFE0,
                    // 0xFFFF and 0x007F.
                    bits = static_cast<WORD>(bits | 1u << b);
                    addedOne.Add(i);
                    removedOne.Remove(i);
                }
            }
            added.AddInWord(w, bits);
            removed.RemoveInWord(w, bits);
        }
        EXPECT_EQ(added.GetWords(), addedOne.GetWords()) << name;
        EXPECT_EQ(added.GetCount(), addedOne.GetCount()) << name;
        // Comparing raw words also covers the unused bits. For the inverted set of 31 positions
        // the masks reach position 40, yet bits from 31 up must stay set, as Remove leaves them.
        EXPECT_EQ(removed.GetWords(), removedOne.GetWords()) << name;
        EXPECT_EQ(removed.GetCount(), removedOne.GetCount()) << name;
    }
}
