/*
 * Filters typed and pasted text through one CAlphabetFilter, which works on upper-case characters
 * and answers with the character to insert or zero. Typing is handled in OnChar and pasting in
 * WindowProc, and both hand over to CEdit while no filter is set.
 */
#include "app/dialogs/filter_edit.h"

#include <cctype>

#include "platform/ui/system.h"

namespace {

constexpr UINT kBackspace = 8;
constexpr UINT kDelete = 127;

}  // namespace

CFilterEdit::CFilterEdit() = default;

CFilterEdit::~CFilterEdit() = default;

void CFilterEdit::SetAlphabet(AlphabetType type) {
    m_pFilter.reset();
    m_pFilter = std::make_unique<CAlphabetFilter>(type);
}

void CFilterEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // GetKeyState is negative while the key is down, so control characters such as Ctrl+C reach
    // the edit.
    if (!m_pFilter || GetKeyState(VK_CONTROL) < 0 || nChar == kBackspace || nChar == kDelete) {
        CEdit::OnChar(nChar, nRepCnt, nFlags);
        return;
    }
    // No alphabet holds a character beyond ASCII.
    const char upper = nChar < 0x80 ? static_cast<char>(std::toupper(static_cast<int>(nChar))) : '\0';
    const char accepted = m_pFilter->Filter(upper);
    if (!accepted) {
        MessageBeep(0);
        return;
    }
    // The default procedure is called directly because the accepted character replaces the one
    // typed.
    DefWindowProc(WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(accepted)), 0);
}

LRESULT CFilterEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PASTE || !m_pFilter)
        return CEdit::WindowProc(message, wParam, lParam);
    CString text;
    if (!GetClipboardText(text))
        return 0;
    CString kept;
    for (const char ch : text.str()) {
        // A plain char may be negative, which std::toupper must not receive.
        const auto byte = static_cast<unsigned char>(ch);
        const char upper = byte < 0x80 ? static_cast<char>(std::toupper(byte)) : '\0';
        if (const char accepted = m_pFilter->Filter(upper))
            kept += accepted;
    }
    ReplaceSel(kept, TRUE);
    return 0;
}
