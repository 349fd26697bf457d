/*
 * Finds positions among items read only through a callback: a binary search for sorted insertion
 * and a wrapping scan for lookups.
 */
#include "platform/ui/list_items.h"

int SortedInsertIndex(int count, const char* text, const std::function<CString(int)>& itemText) {
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (itemText(middle).CompareNoCase(text ? text : "") <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

int FindListItem(int count, int startAfter, const char* text, bool exact, const std::function<CString(int)>& itemText) {
    if (count <= 0)
        return -1;
    const CString wanted(text ? text : "");
    const int length = wanted.GetLength();
    // With count 5 and startAfter 3 the rows tried are 4, 0, 1, 2, 3, so the starting row comes
    // last. Unless exact, an empty text matches the first row tried.
    const int first = startAfter < 0 || startAfter >= count ? 0 : startAfter + 1;
    for (int n = 0; n < count; ++n) {
        const int index = (first + n) % count;
        const CString item = itemText(index);
        if (exact ? item.CompareNoCase(wanted) == 0 : item.Left(length).CompareNoCase(wanted) == 0)
            return index;
    }
    return -1;
}
