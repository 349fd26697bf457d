/*
 * Keeps an ordered list of file paths with a mode for each, and saves it in a profile section or
 * an archive. The list owns its CFileSpec objects, so entries are copied with new and deleted when
 * they leave. Constructing from a section id loads the saved entries at once, but changes go back
 * only through SaveToRegistry. Loading from either source replaces the current entries.
 */
#include "chemistry/files/file_list.h"

#include <cstring>
#include <memory>
#include <vector>

#include "chemistry/files/file_types.h"
#include "platform/core/profile.h"

IMPLEMENT_SERIAL(CFileSpec, CObject, 0)
IMPLEMENT_SERIAL(CFileList, CObject, 0)

namespace {

// Builds the profile keys: stem "File" and number 3 give "File3".
CString NumberedName(const char* stem, int number) {
    CString name;
    name.Format("%s%d", stem, number);
    return name;
}

CFileSpec* SpecAt(CObList& entries, POSITION pos) {
    return static_cast<CFileSpec*>(entries.GetAt(pos));
}

}  // namespace

void CFileSpec::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_path << m_mode;
    else
        ar >> m_path >> m_mode;
}

CFileList::CFileList(UINT sectionId) {
    m_section.LoadString(sectionId);
    LoadFromRegistry(nullptr);
}

// The new list starts empty and gets its own copy of each entry in source order, so neither list
// deletes the other's objects.
CFileList::CFileList(const CFileList& source) : CObject(source), m_section(source.m_section) {
    CopyFrom(source, TRUE, FALSE, FALSE);
}

CFileList::~CFileList() {
    RemoveAll();
}

CFileSpec* CFileList::GetAt(int index) const {
    const POSITION pos = m_entries.FindIndex(index);
    return pos ? static_cast<CFileSpec*>(m_entries.GetAt(pos)) : nullptr;
}

// The list holds bare pointers, so each entry must be deleted as it is taken out.
void CFileList::RemoveAll() {
    while (!m_entries.IsEmpty())
        delete m_entries.RemoveHead();
}

void CFileList::CopyFrom(const CFileList& source, BOOL clearFirst, BOOL sortedInsert, BOOL skipDuplicates) {
    if (clearFirst)
        RemoveAll();
    for (POSITION from = source.m_entries.GetHeadPosition(); from;) {
        const auto* entry = static_cast<const CFileSpec*>(source.m_entries.GetNext(from));
        POSITION before = nullptr;
        bool duplicate = false;
        // Looks through the entries already here for a duplicate and for the first path that sorts
        // after the new one. It goes on after finding that place, because a duplicate may still
        // follow. Entries copied earlier in this call are compared too.
        for (POSITION pos = m_entries.GetHeadPosition(); pos && !duplicate;) {
            const POSITION here = pos;
            // The comparison is by bytes, so case matters: "Z.txt" sorts before "a.txt".
            const int order = std::strcmp(SpecAt(m_entries, here)->m_path, entry->m_path);
            m_entries.GetNext(pos);
            duplicate = skipDuplicates && order == 0;
            if (sortedInsert && !before && order > 0)
                before = here;
        }
        if (duplicate)
            continue;
        auto* copy = new CFileSpec(*entry);
        // With "a" and "c" present, "b" goes before "c", while "d" finds no later path and goes to
        // the tail. Without sortedInsert, copies go to the tail.
        if (before)
            m_entries.InsertBefore(before, copy);
        else
            m_entries.AddTail(copy);
    }
}

void CFileList::LoadFromRegistry(const char* section) {
    RemoveAll();
    CProfile* profile = AfxGetProfile();
    if (!profile)
        return;
    const CString name = section ? CString(section) : m_section;
    // Numbering starts at 1 and the first empty path ends the list: with File1, File2 and File4
    // stored, two entries are read.
    for (int i = 1;; ++i) {
        const CString path = profile->GetProfileString(name, NumberedName("File", i), "");
        if (path.IsEmpty())
            break;
        const auto mode = static_cast<WORD>(profile->GetProfileInt(name, NumberedName("Mode", i), 0));
        m_entries.AddTail(new CFileSpec(path, mode));
    }
}

void CFileList::SaveToRegistry(const char* section) {
    CProfile* profile = AfxGetProfile();
    if (!profile)
        return;
    const CString name = section ? CString(section) : m_section;
    // Clearing the section first keeps keys of a longer earlier list from being read back as extra
    // entries.
    profile->DeleteProfileSection(name);
    int i = 0;
    for (POSITION pos = m_entries.GetHeadPosition(); pos;) {
        const auto* entry = static_cast<const CFileSpec*>(m_entries.GetNext(pos));
        ++i;
        profile->WriteProfileString(name, NumberedName("File", i), entry->m_path);
        // Mode 0 needs no key, as loading takes 0 for a missing one.
        if (entry->m_mode != 0)
            profile->WriteProfileInt(name, NumberedName("Mode", i), entry->m_mode);
    }
}

BOOL CFileList::RemoveMissingFiles() {
    BOOL removed = FALSE;
    for (POSITION pos = m_entries.GetHeadPosition(); pos;) {
        const POSITION here = pos;
        CFileSpec* entry = SpecAt(m_entries, here);
        // Step on before the removal below, which invalidates the position of the removed entry.
        m_entries.GetNext(pos);
        if (FileExists(entry->m_path))
            continue;
        m_entries.RemoveAt(here);
        delete entry;
        removed = TRUE;
    }
    return removed;
}

void CFileList::InsertAt(int index, const CString& path, WORD mode) {
    auto* entry = new CFileSpec(path, mode);
    // An index with no entry, such as the list's size, appends instead.
    const POSITION pos = m_entries.FindIndex(index);
    if (pos)
        m_entries.InsertBefore(pos, entry);
    else
        m_entries.AddTail(entry);
}

void CFileList::RemoveAt(int index) {
    const POSITION pos = m_entries.FindIndex(index);
    CFileSpec* entry = SpecAt(m_entries, pos);  // throws for no entry
    // The list gives up the pointer first; the object is freed after that.
    m_entries.RemoveAt(pos);
    delete entry;
}

void CFileList::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_section;
        m_entries.Serialize(ar);
        return;
    }
    CString section;
    ar >> section;
    // Reads the count and entries itself rather than through the list's Serialize, so that each
    // can be checked before it is accepted.
    const DWORD count = ar.ReadCount();
    // Each entry takes at least its two-byte tag.
    if (count > ar.Remaining() / 2)
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    // Owns the entries until the whole list is read, so a throw frees them.
    std::vector<std::unique_ptr<CFileSpec>> read;
    for (DWORD i = 0; i < count; ++i) {
        // Every entry is an object of its own: a null or a reference to an object read
        // before would leave the list with a hole or sharing an object with its owner.
        auto* entry = static_cast<CFileSpec*>(ar.ReadNewObject(RUNTIME_CLASS(CFileSpec)));
        if (!entry)
            AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
        read.emplace_back(entry);
    }
    // Reading is finished here, so a bad archive has already thrown with the old entries and
    // section name still in place.
    RemoveAll();
    m_section = section;
    for (auto& entry : read)
        m_entries.AddTail(entry.release());
}
