#pragma once
// The position ruler above the one-line strips: a tick at every letter column, a long
// line at position 1 and every tenth position, numbered where the number is not
// below the first number. It scrolls with the strips.
#include <vector>

#include "platform/core/types.h"
#include "platform/ui/wnd.h"

class CMutagenesisPanes;

class CEditPosView : public CWnd {
    DECLARE_DYNAMIC(CEditPosView)
public:
    struct Mark {
        LONG m_column = 0;
        LONG m_number = 0;
        int m_x = 0;
        // A line from top to bottom (1 and every tenth), else a short tick.
        BYTE m_long = 0;
        // The number is written beside the long line.
        BYTE m_labelled = 0;
    };

    explicit CEditPosView(CMutagenesisPanes* panes);
    // The marks of the columns in view, from ten columns left of the first one.
    std::vector<Mark> Marks() const;

protected:
    void OnDraw(CDC* pDC) override;
    void PostNcDestroy() override;

private:
    CMutagenesisPanes* m_panes;
};
