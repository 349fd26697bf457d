/*
 * Holds recent paths in a fixed row of slots, where an unused slot is an empty string, so GetSize
 * gives the number of slots and HasEntry tells whether one is filled. ReadList and WriteList carry
 * the slots to and from the profile, while Add and Remove change them in memory and leave the
 * saving to the caller. UpdateMenu turns the slots into menu items with the text from
 * GetDisplayName. The item for the first slot already exists in the menu and marks the place; the
 * others are added behind it.
 */
#include "platform/ui/recent_file_list.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "platform/core/profile.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/framework_ids.h"
#include "platform/ui/win_app.h"
#include "platform/ui/wnd.h"

namespace {

QString ToQt(const CString& text) {
    return QString::fromUtf8(text.c_str());
}

}  // namespace

// A zero or negative nSize gives a list with no slots: Add then returns at once and HasEntry is
// false for each index.
CRecentFileList::CRecentFileList(UINT nStart, const char* section, const char* entryFormat, int nSize, int nMaxDispLen)
    : m_arrNames(static_cast<std::size_t>(nSize > 0 ? nSize : 0)),
      m_nStart(nStart),
      m_strSectionName(section),
      m_strEntryFormat(entryFormat),
      m_nMaxDisplayLength(nMaxDispLen) {}

CRecentFileList::~CRecentFileList() = default;

void CRecentFileList::Add(const char* path) {
    if (!path || !*path || m_arrNames.empty())
        return;
    const CString name(path);
    // Starting from the last slot makes an unknown path push the oldest one out. With a, b, c,
    // adding d gives d, a, b; adding c finds it at 2 and gives c, a, b.
    std::size_t at = m_arrNames.size() - 1;
    for (std::size_t i = 0; i < m_arrNames.size(); ++i) {
        if (m_arrNames[i] == name) {
            at = i;
            break;
        }
    }
    for (std::size_t i = at; i > 0; --i)
        m_arrNames[i] = m_arrNames[i - 1];
    m_arrNames[0] = name;
}

void CRecentFileList::Remove(int index) {
    if (index < 0 || index >= GetSize())
        return;
    m_arrNames.erase(m_arrNames.begin() + index);
    // The empty slot at the end keeps the number of slots constant after the erase.
    m_arrNames.emplace_back();
}

void CRecentFileList::ReadList() {
    CProfile* profile = AfxGetProfile();
    if (!profile)
        return;
    // Reading replaces what the slots held, so entries added before it are lost. Slot 0 is read
    // from the value numbered 1.
    for (int i = 0; i < GetSize(); ++i) {
        CString entry;
        entry.Format(m_strEntryFormat, i + 1);
        m_arrNames[static_cast<std::size_t>(i)] = profile->GetProfileString(m_strSectionName, entry, "");
    }
}

void CRecentFileList::WriteList() {
    CProfile* profile = AfxGetProfile();
    if (!profile)
        return;
    // Slots left empty are not written, so a shorter list leaves no old entries.
    profile->DeleteProfileSection(m_strSectionName);
    for (int i = 0; i < GetSize(); ++i) {
        if (m_arrNames[static_cast<std::size_t>(i)].IsEmpty())
            continue;
        CString entry;
        entry.Format(m_strEntryFormat, i + 1);
        profile->WriteProfileString(m_strSectionName, entry, m_arrNames[static_cast<std::size_t>(i)]);
    }
}

CString CRecentFileList::GetDisplayName(int index) const {
    if (!HasEntry(index))
        return CString();
    CString path = (*this)[index];
    if (m_nMaxDisplayLength > 0 && path.GetLength() > m_nMaxDisplayLength) {
        // The first folder and the file name stay; what lies between becomes "...".
        const int nameStart = path.ReverseFind('/');
        // The search starts at 1 to step over a leading slash. With a limit of 20,
        // "/data/projects/x/report.txt" has firstEnd 5 and nameStart 16 and becomes
        // "/data/.../report.txt". A path with no folder between the two slashes stays whole, and a
        // long file name can still exceed the limit.
        const int firstEnd = path.Find('/', 1);
        if (nameStart > 0 && firstEnd > 0 && firstEnd < nameStart)
            path = path.Left(firstEnd + 1) + "..." + path.Mid(nameStart);
    }
    // Doubling comes after the shortening, so the limit counts the characters of the real path,
    // and before the prefix, whose single '&' has to stay a mnemonic mark.
    path.Replace("&", "&&");
    CString text;
    text.Format("&%d %s", index + 1, path.c_str());
    return text;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI) {
    const UINT first = ID_FILE_MRU_FILE1 + m_nStart;
    const BOOL any = HasEntry(0);
    CWinApp* app = AfxGetApp();
    QWidget* mainWidget = app && app->m_pMainWnd ? app->m_pMainWnd->GetWidget() : nullptr;
    if (mainWidget) {
        for (QMenu* menu : mainWidget->findChildren<QMenu*>()) {
            QAction* anchor = nullptr;
            for (QAction* action : menu->actions())
                if (!action->menu() && action->data().toUInt() == first)
                    anchor = action;
            if (!anchor)
                continue;
            // The item's own text is saved once, before a path is first put on it at the end of
            // this method; without that the text for an empty list would be lost.
            if (!anchor->property("tarnuMenuText").isValid())
                anchor->setProperty("tarnuMenuText", anchor->text());
            if (!any)
                anchor->setText(anchor->property("tarnuMenuText").toString());
            // Entries 2.. are items of our own right after the first; they are made
            // once and only hidden when unused, since the menu may be walking them.
            QAction* previous = anchor;
            for (int i = 1; i < GetSize(); ++i) {
                const UINT id = first + static_cast<UINT>(i);
                QAction* item = nullptr;
                for (QAction* action : menu->actions())
                    if (action->data().toUInt() == id)
                        item = action;
                if (!item) {
                    item = new QAction(anchor->parent());
                    item->setData(id);
                    // The id is captured and the main window looked up on each click, so the item
                    // holds no pointer to a window that may have gone.
                    QObject::connect(item, &QAction::triggered, item, [id] {
                        CWinApp* owner = AfxGetApp();
                        if (owner && owner->m_pMainWnd)
                            owner->m_pMainWnd->SendMessage(WM_COMMAND, id, 0);
                    });
                    const QList<QAction*> actions = menu->actions();
                    const auto at = actions.indexOf(previous);
                    // A null position makes insertAction append, which covers the case where the
                    // previous item is the last in the menu.
                    menu->insertAction(at + 1 < actions.size() ? actions.at(at + 1) : nullptr, item);
                }
                item->setText(ToQt(GetDisplayName(i)));
                item->setVisible(HasEntry(i));
                item->setEnabled(HasEntry(i));
                previous = item;
            }
        }
    }
    if (pCmdUI) {
        if (any)
            pCmdUI->SetText(GetDisplayName(0));
        pCmdUI->Enable(any);
    }
}
