#pragma once
// Ordered lists of files (a path with an open mode each) that know the settings section
// they are stored in: the consensus and false-priming file lists and the named file
// sets kept for them.
#include "chemistry/common/chemistry_ids.h"
#include "platform/core/archive.h"
#include "platform/core/collections.h"
#include "platform/core/cstring.h"
#include "platform/core/object.h"

class CFileSpec : public CObject {
    DECLARE_SERIAL(CFileSpec)
public:
    CFileSpec() = default;
    CFileSpec(const CFileSpec& other) = default;
    CFileSpec(const CString& path, WORD mode) : m_path(path), m_mode(mode) {}
    CFileSpec& operator=(const CFileSpec&) = default;

    // The path as a CString, then the mode as u16.
    void Serialize(CArchive& ar) override;

    CString m_path;
    // Kept for the list's users; 0 is none.
    WORD m_mode = 0;
};

class CFileList : public CObject {
    DECLARE_SERIAL(CFileList)
public:
    // No section, no entries.
    CFileList() = default;
    // The section is the string-table text of the id; the entries are read from it.
    explicit CFileList(UINT sectionId);
    // The same section and copies of the entries in their order.
    CFileList(const CFileList& source);
    CFileList& operator=(const CFileList&) = delete;
    ~CFileList() override;

    const CString& GetSection() const { return m_section; }
    void SetSection(const CString& section) { m_section = section; }
    int GetCount() const { return m_entries.GetCount(); }
    // The entry at index, or null outside the list.
    CFileSpec* GetAt(int index) const;

    // Deletes every entry.
    void RemoveAll();
    // Adds copies of the source's entries: after emptying this list first when asked;
    // each before the first entry with a greater path (sortedInsert) or at the end; none
    // whose path is already here when skipDuplicates. Paths compare byte by byte.
    void CopyFrom(const CFileList& source, BOOL clearFirst, BOOL sortedInsert, BOOL skipDuplicates);

    // Replaces the entries by those of the settings section (the list's own when null):
    // values File1, Mode1, File2, ... up to the first empty or missing path.
    void LoadFromRegistry(const char* section);
    // Deletes the section (the list's own when null) and writes the entries into it,
    // a Mode value only for a mode other than 0.
    void SaveToRegistry(const char* section);

    // Deletes the entries whose file cannot be opened for reading; TRUE when there was one.
    BOOL RemoveMissingFiles();
    // The new entry becomes the one at index; an index at or past the end appends it.
    void InsertAt(int index, const CString& path, WORD mode);
    // Deletes the entry at index; throws std::out_of_range when there is none.
    void RemoveAt(int index);

    // The section as a CString, then the entries as an object list of CFileSpec. A
    // list that cannot be read leaves this one as it was.
    void Serialize(CArchive& ar) override;

private:
    CString m_section;
    // Owns its CFileSpec entries.
    CObList m_entries;
};
