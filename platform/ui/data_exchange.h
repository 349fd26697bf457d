#pragma once
// Data exchange between a window's members and its controls (UpdateData). Each DDX_
// routine moves one value: into the control when loading, out of it (and parsed)
// when saving; each DDV_ routine checks a value just read. A failure shows its
// message, puts the focus back on the control exchanged last (an edit's whole text
// selected) and ends the exchange with CUserException, so nothing after the bad
// field is stored.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    // The control of the id, remembered as the one exchanged last; nullptr when the
    // window has none.
    CWnd* PrepareCtrl(int nIDC);
    // The same for an edit, whose text is selected when a check fails.
    CWnd* PrepareEditCtrl(int nIDC);
    // Focus back to the control exchanged last, then CUserException.
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    int m_idLastControl = 0;
    BOOL m_bEditLastControl = FALSE;
};

// Shows the message (exclamation icon) and fails the exchange.
[[noreturn]] void AfxFailExchange(CDataExchange* pDX, const char* message, UINT nIDHelp);

// Edit texts. Integers load as "%d" / "%u"; a saved text must be an integer of the
// type's range with blanks around it at most ("Please enter an integer."; a BYTE out
// of 0 to 255 gets "Please enter an integer between 0 and 255."). Floats load with
// six significant digits, doubles fifteen; a saved text must be a number
// ("Please enter a number.").
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, short& value);
void DDX_Text(CDataExchange* pDX, int nIDC, WORD& value);
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);

// A check box's state (0, 1 or 2).
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// The index of the checked button in the radio group that starts with nIDC; -1 for
// none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);

// List and combo boxes: the selected index (-1 for none), the selected text (or a
// drop-down combo's edit text), and the text found exactly, ignoring case. Loading a
// text selects the first item that starts with it (the exact one for the Exact
// forms); a drop-down combo without such an item shows the text in its edit.
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);

// Range checks, when saving only: "Please enter an integer between %1 and %2." and
// "Please enter a number between %1 and %2." with the limits filled in.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, LONG value, LONG minVal, LONG maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal);
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal);
void DDV_MinMaxFloat(CDataExchange* pDX, float value, float minVal, float maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal);
// "Please enter no more than %1 characters." Loading sets the edit's limit instead.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
