/*
 * Makes a font from a table of kinds and keeps it selected in a device context until the next
 * choice or the selector's end. The context must outlive the selector, and a font made by Select
 * lasts only until the next valid call or the destructor.
 */
#include "app/drawing/font_selector.h"

#include <cstring>

#include "platform/core/cstring.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"

namespace {

struct FontKind {
    UINT faceId;  // string-table id of the face name
    LONG tenthsOfPoint;
    BYTE pitchAndFamily;
    BYTE charSet;
};

constexpr FontKind kKinds[kFontKinds] = {
    {1024, 120, FIXED_PITCH | FF_MODERN, DEFAULT_CHARSET},      // "Courier New"
    {1024, 85, FIXED_PITCH | FF_MODERN, DEFAULT_CHARSET},       // "Courier New"
    {1025, 95, VARIABLE_PITCH | FF_DONTCARE, DEFAULT_CHARSET},  // "MS Sans Serif"
    {1026, 70, VARIABLE_PITCH | FF_ROMAN, DEFAULT_CHARSET},     // "MS Serif"
    {1027, 95, DEFAULT_PITCH | FF_DONTCARE, SYMBOL_CHARSET},    // "Symbol"
};

}  // namespace

CFontSelector::CFontSelector(CDC* pDC) : m_pDC(pDC), m_pOldFont(pDC->GetCurrentFont()) {}

CFontSelector::~CFontSelector() {
    if (m_pOldFont)
        m_pDC->SelectObject(m_pOldFont);
}

CFont* CFontSelector::Select(int kind, int weight) {
    if (kind < 0 || kind >= kFontKinds)
        return nullptr;
    const FontKind& k = kKinds[kind];
    LOGFONT description{};
    // CreatePointFontIndirect takes this height in tenths of a point, so 85 gives 8.5 pt.
    description.lfHeight = k.tenthsOfPoint;
    description.lfWeight = weight;
    description.lfCharSet = k.charSet;
    description.lfPitchAndFamily = k.pitchAndFamily;
    CString face;
    face.LoadString(k.faceId);
    std::strncpy(description.lfFaceName, face, LF_FACESIZE - 1);

    // The original goes back first, because replacing m_pFont deletes the font an earlier call
    // left selected.
    if (m_pOldFont)
        m_pDC->SelectObject(m_pOldFont);
    m_pFont = std::make_unique<CFont>();
    m_pFont->CreatePointFontIndirect(&description, m_pDC);
    CFont* previous = m_pDC->SelectObject(m_pFont.get());
    // Covers a context that gave no current font at the start: the font replaced first becomes the
    // original.
    if (!m_pOldFont)
        m_pOldFont = previous;
    return previous;
}
