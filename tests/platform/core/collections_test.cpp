/*
 * Checks a linked list of untyped pointers by walking it forwards and backwards after edits, so a
 * broken link in either direction shows up as a wrong sequence. The list holds addresses of
 * elements of a local array, and the two walkers cast them back to int. A position returned by an
 * insertion is reused for later insertions, searches and a removal.
 */
#include "platform/core/collections.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
std::vector<int> Forward(const CPtrList& list) {
    std::vector<int> out;
    // GetNext returns the element at pos and moves pos on, leaving it null past the tail, which
    // ends the loop.
    for (POSITION pos = list.GetHeadPosition(); pos;)
        out.push_back(*static_cast<int*>(list.GetNext(pos)));
    return out;
}

std::vector<int> Backward(const CPtrList& list) {
    std::vector<int> out;
    for (POSITION pos = list.GetTailPosition(); pos;)
        out.push_back(*static_cast<int*>(list.GetPrev(pos)));
    return out;
}
}  // namespace

TEST(PtrList, InsertFindAndRemoveKeepBothDirectionsLinked) {
    int v[6] = {0, 1, 2, 3, 4, 5};
    CPtrList list(10);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_THROW(list.GetHead(), std::out_of_range);

    const POSITION p2 = list.AddTail(&v[2]);
    list.AddHead(&v[0]);
    list.AddTail(&v[4]);
    list.InsertBefore(p2, &v[1]);
    list.InsertAfter(p2, &v[3]);
    list.InsertAfter(nullptr, &v[5]);  // at the tail
    EXPECT_EQ(Forward(list), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Backward(list), (std::vector<int>{5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(list.GetCount(), 6);

    EXPECT_EQ(list.Find(&v[2]), p2);
    // The search starts behind the given position, so p2 itself, the only match, is not found
    // again.
    EXPECT_EQ(list.Find(&v[2], p2), nullptr);
    EXPECT_EQ(list.FindIndex(2), p2);
    EXPECT_EQ(list.FindIndex(6), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);
    EXPECT_EQ(list.GetAt(list.FindIndex(5)), &v[5]);

    // Takes one node from the middle and one from each end, so 0 1 2 3 4 5 becomes 1 3 4.
    list.RemoveAt(p2);
    EXPECT_EQ(list.RemoveHead(), &v[0]);
    EXPECT_EQ(list.RemoveTail(), &v[5]);
    EXPECT_EQ(Forward(list), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(Backward(list), (std::vector<int>{4, 3, 1}));
    EXPECT_EQ(list.GetHead(), &v[1]);
    EXPECT_EQ(list.GetTail(), &v[4]);

    list.SetAt(list.GetHeadPosition(), &v[0]);
    list.RemoveAt(list.GetTailPosition());
    EXPECT_EQ(Forward(list), (std::vector<int>{0, 3}));

    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetTailPosition(), nullptr);
    list.AddHead(&v[1]);
    EXPECT_EQ(Backward(list), (std::vector<int>{1}));
}
