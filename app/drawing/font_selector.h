#pragma once
// The five program fonts, chosen by kind, selected into a device context for one
// drawing pass. However often the kind changes, the destructor leaves the context
// with the font it had when the selector was made.
#include <memory>

class CDC;
class CFont;

// 0 fixed pitch 12 pt, 1 fixed pitch 8.5 pt, 2 sans 9.5 pt, 3 serif 7 pt, 4 symbol 9.5 pt.
inline constexpr int kFontKinds = 5;

class CFontSelector {
public:
    explicit CFontSelector(CDC* pDC);
    virtual ~CFontSelector();
    CFontSelector(const CFontSelector&) = delete;
    CFontSelector& operator=(const CFontSelector&) = delete;

    // Makes and selects the kind's font with the weight; the result is the font this
    // selection replaced. A kind outside 0 to 4 changes nothing and gives nullptr.
    CFont* Select(int kind, int weight);

private:
    CDC* m_pDC;
    std::unique_ptr<CFont> m_pFont;
    CFont* m_pOldFont;
};
