#pragma once
// The state of a menu item or toolbar button, asked of the command targets before the
// item shows; and the handler tables with which a class answers commands.
#include <span>

#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "platform/ui/cmd_target.h"

class CCmdUI {
public:
    explicit CCmdUI(UINT nID = 0) : m_nID(nID) {}
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL bOn = TRUE);
    // 0 unchecked, 1 checked.
    virtual void SetCheck(int nCheck = 1);
    virtual void SetText(const char* text);

    // Asks the target (which routes on) for the state. An id that no target handles
    // is disabled when disableIfNoHandler is set.
    void DoUpdate(CCmdTarget* pTarget, BOOL disableIfNoHandler);

    UINT m_nID;
    BOOL m_bEnabled = TRUE;
    int m_nCheck = 0;
    CString m_strText;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bCheckChanged = FALSE;
    BOOL m_bTextChanged = FALSE;
};

// One row of a class's command table: the id, the handler run when it is chosen and
// the handler that sets its state. Either may be null: a row with a command and no
// update handler is simply enabled; a row with only an update handler leaves the
// command itself to the next target.
template <class T>
struct CommandEntry {
    UINT id;
    void (T::*onCommand)();
    void (T::*onUpdate)(CCmdUI*);
};

// The first row that matches and has the handler asked for answers.
template <class T, class Row, class Matches, class Run>
BOOL DispatchRows(T& target, std::span<const Row> table, CCmdUI* pCmdUI, Matches matches, Run run) {
    for (const Row& entry : table) {
        if (!matches(entry))
            continue;
        if (pCmdUI) {
            if (entry.onUpdate)
                (target.*entry.onUpdate)(pCmdUI);
            else if (entry.onCommand)
                pCmdUI->Enable(TRUE);
            else
                continue;
        } else {
            if (!entry.onCommand)
                continue;
            run(entry);
        }
        return TRUE;
    }
    return FALSE;
}

// Looks the id up in the table; for OnCmdMsg overrides.
template <class T>
BOOL DispatchCommand(T& target, std::span<const CommandEntry<T>> table, UINT nID, CCmdUI* pCmdUI) {
    return DispatchRows(
        target, table, pCmdUI, [nID](const CommandEntry<T>& entry) { return entry.id == nID; },
        [&target](const CommandEntry<T>& entry) { (target.*entry.onCommand)(); });
}

// A row for a range of ids, first to last inclusive: the command handler is told
// the id chosen; the update handler reads it from the item (m_nID).
template <class T>
struct CommandRangeEntry {
    UINT first;
    UINT last;
    void (T::*onCommand)(UINT nID);
    void (T::*onUpdate)(CCmdUI*);
};

// As DispatchCommand, for a table of ranges.
template <class T>
BOOL DispatchCommandRange(T& target, std::span<const CommandRangeEntry<T>> table, UINT nID, CCmdUI* pCmdUI) {
    return DispatchRows(
        target, table, pCmdUI,
        [nID](const CommandRangeEntry<T>& entry) { return nID >= entry.first && nID <= entry.last; },
        [&target, nID](const CommandRangeEntry<T>& entry) { (target.*entry.onCommand)(nID); });
}
