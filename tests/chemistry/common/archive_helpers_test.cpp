/*
 * Checks the bytes that the archive helpers write and how ReadCountedString takes them back.
 * Stored runs a writer against a memory archive and returns the bytes, which are either compared
 * directly or loaded again. The array operator new of the whole test program is replaced here, so
 * that the bad-length test can see the largest request made during a read. Two globals carry that
 * measurement: the flag switches it on, and the test resets the maximum before each read.
 */
#include "chemistry/common/archive_helpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

// The largest array allocation made while watching: a length from the file must be
// checked before anything of that size is allocated.
bool g_watchAllocations = false;
std::size_t g_largestArray = 0;

}  // namespace

// A size of 0 is raised to 1 because malloc(0) may return null, while operator new[] must return a
// valid pointer or throw.
void* operator new[](std::size_t size) {
    if (g_watchAllocations && size > g_largestArray)
        g_largestArray = size;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// Memory from the malloc above has to go back through free. The sized form below does the same,
// since the compiler may call either one.
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using Bytes = std::vector<BYTE>;

template <typename Write>
Bytes Stored(Write write) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        // Closing flushes the archive's buffer into the file before its bytes are read.
        ar.Close();
    }
    return file.Data();
}

// Uses new[] because texts handed to ReadCountedString are released with delete[].
char* NewText(const char* text) {
    char* copy = new char[std::strlen(text) + 1];
    std::strcpy(copy, text);
    return copy;
}

}  // namespace

// No length and no terminator are written, so the two empty strings leave no trace. The line feed
// is a single 0x0A.
TEST(ArchiveHelpers, RawWritesHoldOnlyTheCharacters) {
    const Bytes bytes = Stored([](CArchive& ar) {
        WriteCStringBytes(ar, CString("AC"));
        WriteTextBytes(ar, "gt");
        WriteLineFeed(ar);
        WriteCStringBytes(ar, CString());
        WriteTextBytes(ar, "");
    });
    EXPECT_EQ(bytes, (Bytes{'A', 'C', 'g', 't', 0x0A}));
}

// Null and the empty string both give four zero bytes, so a reader cannot tell them apart. A
// length of 300 is 0x012C and is stored as 2C 01 00 00, which makes 304 bytes with the text.
TEST(ArchiveHelpers, CountedStringIsALittleEndianLengthAndTheBytes) {
    const Bytes bytes = Stored([](CArchive& ar) {
        WriteCountedString(ar, "ACG");
        WriteCountedString(ar, nullptr);
        WriteCountedString(ar, "");
    });
    EXPECT_EQ(bytes, (Bytes{3, 0, 0, 0, 'A', 'C', 'G', 0, 0, 0, 0, 0, 0, 0, 0}));

    const std::string longText(300, 'T');
    const Bytes longBytes = Stored([&](CArchive& ar) { WriteCountedString(ar, longText.c_str()); });
    ASSERT_EQ(longBytes.size(), 304u);
    EXPECT_EQ(longBytes[0], 0x2C);
    EXPECT_EQ(longBytes[1], 0x01);
    EXPECT_EQ(longBytes[2], 0);
    EXPECT_EQ(longBytes[3], 0);
}

TEST(ArchiveHelpers, ReadCountedStringReplacesTheText) {
    CMemFile file(Stored([](CArchive& ar) {
        WriteCountedString(ar, "ACGT");
        WriteCountedString(ar, nullptr);
        WriteCountedString(ar, "N");
    }));
    CArchive ar(&file, CArchive::load);
    char* text = NewText("old text");
    ReadCountedString(ar, text);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "ACGT");
    // A length of 0 turns the pointer into null, and the next read must then cope with a null old
    // text.
    ReadCountedString(ar, text);
    EXPECT_EQ(text, nullptr);
    ReadCountedString(ar, text);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "N");
    delete[] text;
}

// A length read from the file is checked against what the file still holds before
// anything is allocated, and a failed read keeps the text the caller had.
TEST(ArchiveHelpers, ABadLengthThrowsAndKeepsTheText) {
    const Bytes cases[] = {
        {0xFF, 0xFF, 0xFF, 0xFF, 'A', 'C'},  // 4 GiB claimed
        {0x00, 0x00, 0x00, 0x80},            // 2 GiB, nothing follows
        {5, 0, 0, 0, 'A', 'C', 'G'},         // two bytes short
        {1, 0},                              // the length itself is cut off
        {},
    };
    for (const Bytes& bytes : cases) {
        SCOPED_TRACE(testing::Message() << bytes.size() << " bytes");
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        char* const old = NewText("kept");
        char* text = old;
        g_largestArray = 0;
        // Switched on only around the read, so that building the file, the archive and the old
        // text does not count.
        g_watchAllocations = true;
        try {
            ReadCountedString(ar, text);
            ADD_FAILURE() << "no exception";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        }
        g_watchAllocations = false;
        // This catches only the huge lengths; the claim of 5 bytes would stay under 64 and is
        // caught by the exception and the unchanged pointer.
        EXPECT_LT(g_largestArray, 64u) << "allocated for a length the file does not hold";
        // Comparing the pointers shows that the old text was not freed and replaced by an equal
        // copy.
        EXPECT_EQ(text, old);
        EXPECT_STREQ(text, "kept");
        delete[] text;
    }
}
