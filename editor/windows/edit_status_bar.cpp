/*
 * Shows the edit mode and the alphabet in two panes of fixed width and paints the clipboard's text
 * over pane 0. A clipboard change or a new filter merely invalidates that pane; the painting then
 * reads the clipboard afresh, colours its characters by the filter and records the outcome in
 * m_drawn. The bar joins the clipboard listeners at the end of its creation and leaves them when
 * it is destroyed.
 */
#include "editor/windows/edit_status_bar.h"

#include <cctype>

#include "app/drawing/colors.h"
#include "app/drawing/font_selector.h"
#include "chemistry/sequence/alphabet_filter.h"
#include "editor/editor_ids.h"
#include "platform/core/string_table.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/dc.h"

IMPLEMENT_DYNAMIC(CEditStatusBar, CStatusBar)

namespace {

constexpr UINT kBlankPane = 140;

// An unknown string id becomes an empty text, so callers never handle null.
const char* Text(UINT id) {
    const char* text = LookupString(id);
    return text ? text : "";
}

// The characters of a UTF-8 text: a lead byte with the continuation bytes after it.
std::vector<CString> Characters(const CString& text) {
    std::vector<CString> characters;
    const std::string bytes(text.c_str());
    for (std::size_t i = 0; i < bytes.size();) {
        // Starting one byte on makes the loop advance even on a stray continuation byte. The bytes
        // 41 C3 A9 give two characters, of one and two bytes.
        std::size_t next = i + 1;
        while (next < bytes.size() && (static_cast<unsigned char>(bytes[next]) & 0xC0) == 0x80)
            ++next;
        characters.emplace_back(bytes.substr(i, next - i));
        i = next;
    }
    return characters;
}

}  // namespace

BOOL CEditStatusBar::CreateInFrame(CWnd* pFrame) {
    // The mode panes are as wide as their widest texts in the bar's own font: the
    // bar measures panes made from those texts, which then start blank.
    static const UINT kWidest[] = {ID_SEPARATOR, IDS_STATUS_OVR, IDS_STATUS_PROTEIN};
    static const UINT kIndicators[] = {ID_SEPARATOR, kBlankPane, kBlankPane};
    if (!Create(pFrame) || !SetIndicators(kWidest, 3))
        return FALSE;
    int widths[3] = {};
    for (int i = 1; i < 3; ++i) {
        UINT id = 0;
        UINT style = 0;
        GetPaneInfo(i, id, style, widths[i]);
    }
    // The blank texts replace the measured ones, so the widths saved above have to be put back
    // afterwards.
    if (!SetIndicators(kIndicators, 3))
        return FALSE;
    for (int i = 1; i < 3; ++i)
        SetPaneInfo(i, kBlankPane, SBPS_NORMAL, widths[i]);
    // Pane 0 is the clipboard's, drawn over the bar, not a message pane.
    SetPaneText(0, "");
    SetPaneText(1, Text(kBlankPane));
    SetPaneText(2, Text(kBlankPane));
    // Comes last, so a failed creation leaves no listener behind.
    AddClipboardFormatListener(this);
    return TRUE;
}

void CEditStatusBar::SetModePanes(UINT alphabetId, UINT modeId) {
    // The panes run opposite to the parameters: the mode is in pane 1, the alphabet in pane 2.
    SetPaneText(1, Text(modeId));
    SetPaneText(2, Text(alphabetId));
}

void CEditStatusBar::SetAlphabetFilter(const CAlphabetFilter* pFilter) {
    // The filter must stay alive until another, or null, is set, as later paints use it. With null
    // all characters are red.
    m_pFilter = pFilter;
    InvalidateClipboardPane();
}

void CEditStatusBar::InvalidateClipboardPane() {
    // Allows a filter to be set before the bar has a window.
    if (!GetWidget())
        return;
    CRect pane;
    GetItemRect(0, &pane);
    InvalidateRect(&pane);
}

void CEditStatusBar::DrawOverPanes(CDC* pDC) {
    // Cleared first, so an early return leaves no record of an older painting.
    m_drawn = ClipboardPane{};
    if (!pDC)
        return;
    CRect pane;
    GetItemRect(0, &pane);
    CFontSelector font(pDC);
    font.Select(2, 400);
    pDC->SetBkMode(TRANSPARENT);
    const COLORREF black = ColorByIndex(1);
    const COLORREF red = ColorByIndex(6);
    pDC->SetTextColor(black);
    // Measured after the font is selected, since the width depends on it.
    const int dotsWidth = pDC->GetTextExtent(CString("...")).cx;
    if (!IsClipboardFormatAvailable(CF_TEXT)) {
        m_drawn.label = Text(IDS_CLIPBOARD_EMPTY);
        pDC->TextOut(pane.left, pane.top, m_drawn.label);
        return;
    }
    CString text;
    if (!GetClipboardText(text))
        return;
    const std::vector<CString> characters = Characters(text);
    // Counts characters and not bytes.
    m_drawn.label.Format(Text(IDS_CLIPBOARD_LABEL), static_cast<long>(characters.size()));
    pDC->TextOut(pane.left, pane.top, m_drawn.label);
    int x = pane.left + pDC->GetTextExtent(m_drawn.label).cx;
    for (const CString& character : characters) {
        const int width = pDC->GetTextExtent(character).cx;
        // Room for the dots is kept even for the last character. With the pane ending at 300 and
        // dots 12 wide, a character reaching 288 is replaced by "...".
        if (x + width >= pane.right - dotsWidth) {
            pDC->SetTextColor(black);
            pDC->TextOut(x, pane.top, CString("..."));
            m_drawn.ellipsis = true;
            break;
        }
        // toupper needs the value of an unsigned char. Small letters are judged as capitals, and a
        // character of several bytes is rejected by its length.
        const unsigned char byte = static_cast<unsigned char>(character.c_str()[0]);
        const bool accepted =
            character.GetLength() == 1 && m_pFilter && m_pFilter->Filter(static_cast<char>(std::toupper(byte))) != 0;
        pDC->SetTextColor(accepted ? black : red);
        pDC->TextOut(x, pane.top, character);
        m_drawn.shown += character;
        m_drawn.rejected.push_back(!accepted);
        x += width;
    }
    pDC->SetTextColor(black);
}

LRESULT CEditStatusBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLIPBOARDUPDATE) {
        InvalidateClipboardPane();
        return 0;
    }
    return CStatusBar::WindowProc(message, wParam, lParam);
}

void CEditStatusBar::OnDestroy() {
    // Done before the base class handles the destruction, while the bar still has its window.
    RemoveClipboardFormatListener(this);
    CStatusBar::OnDestroy();
}
