#pragma once
// An edit that takes only the letters of an alphabet: typed and pasted characters
// are upper-cased and passed through the edit's own alphabet filter. Until an
// alphabet is set it behaves as a plain edit.
#include <memory>

#include "chemistry/sequence/alphabet_filter.h"
#include "platform/ui/edit.h"

class CFilterEdit : public CEdit {
public:
    CFilterEdit();
    ~CFilterEdit() override;

    // Replaces the filter with a new one of the type.
    void SetAlphabet(AlphabetType type);

protected:
    // Ctrl combinations, Backspace and Delete pass unchanged; a character the filter
    // refuses beeps and is dropped.
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    // A paste inserts the clipboard text's accepted characters, upper-cased, as one
    // undoable change; the rest are dropped without a beep.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::unique_ptr<CAlphabetFilter> m_pFilter;
};
