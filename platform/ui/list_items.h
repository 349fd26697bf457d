#pragma once
// The searches list boxes and combo boxes share: items compared letter case
// ignored (ASCII), as their sorted order and their find calls do.
#include <functional>

#include "platform/core/cstring.h"

// Where a new text goes in a sorted list: after every item not above it.
int SortedInsertIndex(int count, const char* text, const std::function<CString(int)>& itemText);
// The first item after startAfter (-1: from the top), going round to the top, whose
// text starts with (or, exact, equals) the text; -1 for none.
int FindListItem(int count, int startAfter, const char* text, bool exact, const std::function<CString(int)>& itemText);
