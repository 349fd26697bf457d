#pragma once
// The recent-file list: the last files opened or saved, newest first, kept in the
// application's profile and shown in the menus in place of the item
// ID_FILE_MRU_FILE1 + nStart.
#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CCmdUI;

class CRecentFileList {
public:
    // section and entryFormat ("File%d", numbered from 1) name the profile values.
    CRecentFileList(UINT nStart, const char* section, const char* entryFormat, int nSize, int nMaxDispLen = 60);
    virtual ~CRecentFileList();
    CRecentFileList(const CRecentFileList&) = delete;
    CRecentFileList& operator=(const CRecentFileList&) = delete;

    int GetSize() const { return static_cast<int>(m_arrNames.size()); }
    // "" for an empty slot.
    const CString& operator[](int index) const { return m_arrNames.at(static_cast<std::size_t>(index)); }
    BOOL HasEntry(int index) const { return index >= 0 && index < GetSize() && !(*this)[index].IsEmpty(); }
    // Puts the path at the front: an entry with exactly that text moves there, else
    // the others shift down by one and the last drops off.
    virtual void Add(const char* path);
    // Removes the entry; those after it move up.
    virtual void Remove(int index);

    virtual void ReadList();
    virtual void WriteList();

    // The text of the entry's menu item: "&1 " and the path, its '&' doubled, the
    // middle folders left out when longer than the display length.
    CString GetDisplayName(int index) const;
    // The update of the first entry's item: the entries become items in its place
    // in every menu that has it; with no entry the item keeps its text, disabled.
    virtual void UpdateMenu(CCmdUI* pCmdUI);

protected:
    std::vector<CString> m_arrNames;
    UINT m_nStart;
    CString m_strSectionName;
    CString m_strEntryFormat;
    int m_nMaxDisplayLength;
};
