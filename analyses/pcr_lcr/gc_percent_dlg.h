#pragma once
// The "GC%" dialog (template 266): the %GC of the part of the PCR product that lies
// outside the known sequence, with the whole sequence's %GC as its default.
#include "app/dialogs/program_dialogs.h"
#include "platform/ui/dialog.h"

class CGCPercentDlg : public CDialog {
    DECLARE_DYNAMIC(CGCPercentDlg)
public:
    static constexpr UINT kTemplateId = 266;
    static constexpr UINT kBothText = 1266;
    static constexpr UINT kUpperText = 1267;
    static constexpr UINT kLowerText = 1268;
    static constexpr UINT kValueEdit = 1105;
    static constexpr UINT kDefaultButton = 1269;

    explicit CGCPercentDlg(CWnd* pParent = nullptr);

    std::int16_t m_value = 0;
    std::int16_t m_default = 0;
    char m_case = 'B';  // 'U', 'L' or 'B': which primer lies outside

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT nID) override;
};

// The document's question: the dialog with the label and the default; the value it
// holds when it closes, the default when it was closed without OK.
int AskGCPercent(char label, int defaultGC);

// The program's dialogs with this one for the unknown product part; the program
// installs them as its dialog services.
class CAnalysisDialogs : public CTarnuDialogs {
public:
    int AskUnknownPartGC(char label, int defaultGC) override;
};
