/*
 * Stores a list as a count and its objects from head to tail, and loads them by appending, which
 * keeps their order.
 */
#include "platform/core/collections.h"

#include "platform/core/archive.h"

void CObList::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(GetCount()));
        for (POSITION pos = GetHeadPosition(); pos;)
            ar.WriteObject(GetNext(pos));
        return;
    }
    // Each element takes at least its two-byte tag.
    const DWORD count = ar.ReadCount();
    // With 10 bytes left, at most 5 elements are accepted.
    if (count > ar.Remaining() / 2)
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    for (DWORD i = 0; i < count; ++i)
        AddTail(ar.ReadObject(RUNTIME_CLASS(CObject)));
}
