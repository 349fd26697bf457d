/*
 * Checks a text string class and an array of such strings against fixed expected values. Substring
 * and search calls leave the source as it is and answer with a new string or an index, while
 * trimming, case, replace, insert and delete calls edit the object in place, so those tests read
 * as a chain of steps. Text written through a raw buffer needs a release call before the length is
 * right again, unless the buffer was asked for with a set length.
 */
#include "platform/core/cstring.h"

#include <gtest/gtest.h>

TEST(CString, SubstringsClampToTheText) {
    const CString s("ABCDEF");
    EXPECT_EQ(s.Left(2), "AB");
    EXPECT_EQ(s.Left(10), "ABCDEF");
    // A negative count gives an empty string, as does a start beyond the end.
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.Mid(4), "EF");
    EXPECT_EQ(s.Mid(2, 2), "CD");
    EXPECT_EQ(s.Mid(5, 9), "F");
    EXPECT_EQ(s.Mid(9), "");
    EXPECT_EQ(s.Right(3), "DEF");
    EXPECT_EQ(s.Right(99), "ABCDEF");
}

TEST(CString, FindAndReverseFind) {
    const CString s("C:\\dir\\name.ext.seq");
    EXPECT_EQ(s.Find('\\'), 2);
    EXPECT_EQ(s.Find('\\', 3), 6);
    EXPECT_EQ(s.ReverseFind('\\'), 6);
    EXPECT_EQ(s.Find(".seq"), 15);
    EXPECT_EQ(s.Find('z'), -1);
    // A start index beyond the text counts as no match, not as an error.
    EXPECT_EQ(s.Find('C', 50), -1);
    EXPECT_EQ(s.FindOneOf(".:"), 1);
}

TEST(CString, FormatFollowsPrintf) {
    CString s;
    s.Format("%5.1f|%-4d|%s", 95.7, 12, "x");
    EXPECT_EQ(s, " 95.7|12  |x");
    // Long output must come out whole, not cut to some fixed buffer size.
    s.Format("%s", std::string(5000, 'a').c_str());
    EXPECT_EQ(s.GetLength(), 5000);
}

TEST(CString, CaseTrimAndEdits) {
    CString s("  acgT \t");
    s.Trim();
    EXPECT_EQ(s, "acgT");
    s.MakeUpper();
    EXPECT_EQ(s, "ACGT");
    EXPECT_EQ(s.CompareNoCase("acgt"), 0);
    EXPECT_LT(s.Compare("ACGU"), 0);
    EXPECT_EQ(s.Replace('T', 'U'), 1);
    EXPECT_EQ(s, "ACGU");
    s.Insert(0, "5'-");
    s.Delete(0, 3);
    EXPECT_EQ(s, "ACGU");
    CString t("xxAxx");
    t.TrimLeft('x');
    t.TrimRight("x");
    EXPECT_EQ(t, "A");
    CString u("a-b-c");
    // Text just put in is not searched again, or replacing a dash with two would never end.
    EXPECT_EQ(u.Replace("-", "--"), 2);
    EXPECT_EQ(u, "a--b--c");
}

TEST(CString, BufferAccess) {
    CString s;
    char* p = s.GetBuffer(10);
    p[0] = 'h';
    p[1] = 'i';
    p[2] = 0;
    s.ReleaseBuffer();
    EXPECT_EQ(s, "hi");
    EXPECT_EQ(s.GetLength(), 2);
}

TEST(CString, SpansCaseAndReversal) {
    const CString s("ACGTnnACG");
    EXPECT_EQ(s.SpanIncluding("ACGT"), "ACGT");
    EXPECT_EQ(s.SpanIncluding("x"), "");
    EXPECT_EQ(s.SpanExcluding("n"), "ACGT");
    EXPECT_EQ(s.SpanExcluding("x"), s);
    CString t("AcGt");
    t.MakeLower();
    EXPECT_EQ(t, "acgt");
    t.MakeReverse();
    EXPECT_EQ(t, "tgca");
    EXPECT_LT(CString("ACG").Collate("ACT"), 0);
    EXPECT_EQ(CString("ACG").Collate("ACG"), 0);
}

TEST(CString, ABufferOfASetLengthKeepsThatLength) {
    CString s("abc");
    char* p = s.GetBufferSetLength(5);
    p[3] = 'd';
    p[4] = 'e';
    EXPECT_EQ(s.GetLength(), 5);
    EXPECT_EQ(s, "abcde");
    // A shorter set length cuts the text.
    s.GetBufferSetLength(2);
    EXPECT_EQ(s, "ab");
}

TEST(CStringArray, GrowsToTheIndexSetAndShrinksToTheSizeGiven) {
    CStringArray array;
    EXPECT_EQ(array.GetUpperBound(), -1);
    // Setting index 2 of an empty array makes three elements, and the skipped first one reads as
    // empty.
    array.SetAtGrow(2, "c");
    EXPECT_EQ(array.GetSize(), 3);
    EXPECT_EQ(array.GetUpperBound(), 2);
    EXPECT_EQ(array[0], "");
    EXPECT_EQ(array[2], "c");
    array.SetAtGrow(0, "a");
    EXPECT_EQ(array.GetSize(), 3);
    EXPECT_EQ(array[0], "a");
    array.SetSize(1);
    EXPECT_EQ(array.GetSize(), 1);
    EXPECT_EQ(array[0], "a");
    // A negative size is taken as zero.
    array.SetSize(-4);
    EXPECT_EQ(array.GetSize(), 0);
}
