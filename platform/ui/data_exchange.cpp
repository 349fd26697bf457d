/*
 * Moves values between C++ variables and a window's controls, in the direction that
 * m_bSaveAndValidate sets, and checks what was read. The DDX_ functions look up their control
 * through PrepareCtrl or PrepareEditCtrl, which also record it in the CDataExchange. The DDV_
 * functions take no control id and rely on that record, so a check has to follow the exchange of
 * its own field before another control is prepared. A control that is missing, or of the wrong
 * class for a list or combo exchange, ends that exchange quietly. Bad input goes through
 * AfxFailExchange, which shows the message and throws, so code after the call can count on a good
 * value.
 */
#include "platform/ui/data_exchange.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/core/c_number.h"
#include "platform/core/exceptions.h"
#include "platform/core/message_box.h"
#include "platform/core/string_table.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/framework_ids.h"
#include "platform/ui/list_box.h"
#include "platform/ui/wnd.h"

namespace {

// A fixed set of characters rather than isspace, so the result does not depend on the locale and a
// negative char needs no cast.
bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f';
}

// A whole integer text: blanks, an optional sign, digits, blanks.
bool ParseInteger(const CString& text, long long& value) {
    const char* start = text.c_str();
    while (IsBlank(*start))
        ++start;
    // Empty and all-blank texts end here, so a cleared field is an error and not a zero.
    if (*start == '\0')
        return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an ERANGE left from an
    // earlier call would reject a good number.
    errno = 0;
    value = std::strtoll(start, &end, 10);
    if (end == start || errno == ERANGE)
        return false;
    // Only blanks may follow the digits: "42 " gives 42, while "4 2" stops at the 2 and "42a" at
    // the a, and both fail.
    while (IsBlank(*end))
        ++end;
    return *end == '\0';
}

// A whole number text in the C locale; hexadecimal, infinities and NaN are no numbers.
bool ParseReal(const CString& text, double& value) {
    const char* start = text.c_str();
    while (IsBlank(*start))
        ++start;
    if (*start == '\0')
        return false;
    // These letters occur in hexadecimal numbers and in the spellings of infinity and NaN, so one
    // scan before the conversion rejects them all. The letter e passes, because 1e3 is an ordinary
    // number.
    for (const char* p = start; *p; ++p)
        if (*p == 'x' || *p == 'X' || *p == 'n' || *p == 'N' || *p == 'i' || *p == 'I')
            return false;
    char* end = nullptr;
    errno = 0;
    value = StrToDoubleC(start, &end);
    if (end == start || errno == ERANGE || !std::isfinite(value))
        return false;
    while (IsBlank(*end))
        ++end;
    return *end == '\0';
}

// The framework's message of the id with %1 and %2 filled in.
CString FrameworkMessage(UINT id, const char* first = "", const char* second = "") {
    const char* format = LookupString(id);
    CString result;
    // An id without a string gives an empty message instead of a null dereference.
    for (const char* p = format ? format : ""; *p; ++p) {
        // Only %1 and %2 are replaced; another percent sign is copied as it stands. The inserted
        // text is not scanned again, so a percent sign inside it does no harm. For example, "%1
        // and %2" with "1" and "10" becomes "1 and 10".
        if (p[0] == '%' && (p[1] == '1' || p[1] == '2')) {
            result += p[1] == '1' ? first : second;
            ++p;
        } else {
            result += *p;
        }
    }
    return result;
}

// Shared by the integer overloads of DDX_Text. The format is used only for loading and must match
// T, since the value goes through a variable argument list.
template <class T>
void ExchangeInteger(CDataExchange* pDX, int nIDC, T& value, const char* format) {
    CWnd* control = pDX->PrepareEditCtrl(nIDC);
    if (!control)
        return;
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        text.Format(format, value);
        control->SetWindowText(text.c_str());
        return;
    }
    long long read = 0;
    // The comparison is made in long long, before narrowing, so a value that does not fit T is
    // refused instead of wrapped: 70000 fails for a WORD and -1 for a UINT. AfxFailExchange does
    // not return, so the member keeps its old value on failure.
    if (!ParseInteger(control->GetWindowText(), read) || read < static_cast<long long>(std::numeric_limits<T>::min()) ||
        read > static_cast<long long>(std::numeric_limits<T>::max()))
        AfxFailExchange(pDX, FrameworkMessage(AFX_IDP_PARSE_INT).c_str(), AFX_IDP_PARSE_INT);
    value = static_cast<T>(read);
}

// Shared by the float and double overloads. The text is always parsed as a double and narrowed
// only after the range check.
template <class T>
void ExchangeReal(CDataExchange* pDX, int nIDC, T& value, int digits) {
    CWnd* control = pDX->PrepareEditCtrl(nIDC);
    if (!control)
        return;
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        // The digit count is what the type holds reliably, which hides the noise of binary
        // fractions: a float 0.1 widened to double shows as 0.1 with six digits.
        text.Format("%.*g", digits, static_cast<double>(value));
        control->SetWindowText(text.c_str());
        return;
    }
    double read = 0;
    // The magnitude test matters for float: 1e39 is a fine double but lies above the largest
    // float, about 3.4e38, and must not reach the cast.
    if (!ParseReal(control->GetWindowText(), read) ||
        std::fabs(read) > static_cast<double>(std::numeric_limits<T>::max()))
        AfxFailExchange(pDX, FrameworkMessage(AFX_IDP_PARSE_REAL).c_str(), AFX_IDP_PARSE_REAL);
    value = static_cast<T>(read);
}

// Does not return, because AfxFailExchange throws. The limits come as finished text, so the
// integer and real checks can share it.
void FailRange(CDataExchange* pDX, UINT id, const CString& low, const CString& high) {
    AfxFailExchange(pDX, FrameworkMessage(id, low.c_str(), high.c_str()).c_str(), id);
}

// Both limits are allowed values. When loading nothing is checked, so a member that is out of
// range is still shown to the user.
template <class T>
void CheckIntegerRange(CDataExchange* pDX, T value, T minVal, T maxVal, const char* format) {
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString low;
    CString high;
    low.Format(format, minVal);
    high.Format(format, maxVal);
    FailRange(pDX, AFX_IDP_PARSE_INT_RANGE, low, high);
}

// Written as "inside the limits" rather than "outside", so a NaN, for which every comparison is
// false, counts as a failure.
void CheckRealRange(CDataExchange* pDX, double value, double minVal, double maxVal, int digits) {
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString low;
    CString high;
    low.Format("%.*g", digits, minVal);
    high.Format("%.*g", digits, maxVal);
    FailRange(pDX, AFX_IDP_PARSE_REAL_RANGE, low, high);
}

}  // namespace

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

// The id is recorded before the lookup, so it changes even when the window has no such control.
// The edit flag is cleared here, so a flag from an earlier edit does not carry over.
CWnd* CDataExchange::PrepareCtrl(int nIDC) {
    m_idLastControl = nIDC;
    m_bEditLastControl = FALSE;
    return m_pDlgWnd ? m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
}

CWnd* CDataExchange::PrepareEditCtrl(int nIDC) {
    CWnd* control = PrepareCtrl(nIDC);
    // Must come after PrepareCtrl, which clears the flag.
    m_bEditLastControl = TRUE;
    return control;
}

void CDataExchange::Fail() {
    // While loading, or without a window, the focus stays where it is and only the exception is
    // thrown.
    if (m_bSaveAndValidate && m_pDlgWnd) {
        if (CWnd* control = m_pDlgWnd->GetDlgItem(m_idLastControl)) {
            control->SetFocus();
            if (m_bEditLastControl)
                control->SendMessage(EM_SETSEL, 0, -1);
        }
    }
    AfxThrowUserException();
}

// The message comes first and the focus moves afterwards, because Fail throws and nothing behind
// it would run.
void AfxFailExchange(CDataExchange* pDX, const char* message, UINT nIDHelp) {
    AfxMessageBox(message, MB_ICONEXCLAMATION, nIDHelp);
    pDX->Fail();
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    CWnd* control = pDX->PrepareEditCtrl(nIDC);
    if (!control)
        return;
    if (pDX->m_bSaveAndValidate)
        value = control->GetWindowText();
    else
        control->SetWindowText(value.c_str());
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    ExchangeInteger(pDX, nIDC, value, "%d");
}
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
    ExchangeInteger(pDX, nIDC, value, "%u");
}
void DDX_Text(CDataExchange* pDX, int nIDC, short& value) {
    ExchangeInteger(pDX, nIDC, value, "%hd");
}
void DDX_Text(CDataExchange* pDX, int nIDC, WORD& value) {
    ExchangeInteger(pDX, nIDC, value, "%hu");
}

// A BYTE travels as an int, so that a number such as 300 passes the integer parser and gets the
// message naming 0 and 255, while "abc" fails inside ExchangeInteger with the plain integer
// message. If the control is missing, wide still holds the old value and is stored back unchanged.
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) {
    int wide = value;
    ExchangeInteger(pDX, nIDC, wide, "%d");
    if (pDX->m_bSaveAndValidate) {
        if (wide < 0 || wide > 255)
            FailRange(pDX, AFX_IDP_PARSE_INT_RANGE, "0", "255");
        value = static_cast<BYTE>(wide);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value) {
    ExchangeReal(pDX, nIDC, value, FLT_DIG);
}
void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
    ExchangeReal(pDX, nIDC, value, DBL_DIG);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    CWnd* control = pDX->PrepareCtrl(nIDC);
    if (!control)
        return;
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(control->SendMessage(BM_GETCHECK));
    else
        control->SendMessage(BM_SETCHECK, static_cast<WPARAM>(value));
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
    CWnd* control = pDX->PrepareCtrl(nIDC);
    if (!control)
        return;
    const std::vector<CButton*> group = GetRadioGroup(control);
    // Set before the search, so a group without a checked button saves as -1.
    if (pDX->m_bSaveAndValidate)
        value = -1;
    for (std::size_t i = 0; i < group.size(); ++i) {
        if (pDX->m_bSaveAndValidate) {
            if (group[i]->GetCheck() == static_cast<int>(BST_CHECKED)) {
                value = static_cast<int>(i);
                break;
            }
        } else {
            // Each button is set, not just the chosen one, so a value of -1 or beyond the group
            // leaves them all unchecked.
            group[i]->SetCheck(static_cast<int>(i) == value ? BST_CHECKED : BST_UNCHECKED);
        }
    }
}

// The cast turns a control of another class into nullptr, which is handled like a missing one: the
// index keeps its value.
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
    auto* list = dynamic_cast<CListBox*>(pDX->PrepareCtrl(nIDC));
    if (!list)
        return;
    if (pDX->m_bSaveAndValidate)
        index = list->GetCurSel();
    else
        list->SetCurSel(index);
}

namespace {

void ExchangeListString(CDataExchange* pDX, int nIDC, CString& value, bool exact) {
    auto* list = dynamic_cast<CListBox*>(pDX->PrepareCtrl(nIDC));
    if (!list)
        return;
    if (pDX->m_bSaveAndValidate) {
        const int index = list->GetCurSel();
        value = index == LB_ERR ? CString() : list->GetText(index);
        return;
    }
    // Searching from -1 starts at the first item. Without a match the result is LB_ERR, and
    // selecting that clears the selection, so an old choice does not stay visible.
    const int index = exact ? list->FindStringExact(-1, value.c_str()) : list->FindString(-1, value.c_str());
    list->SetCurSel(index);
}

// Differs from the list box form where the combo has an edit: the text there may match no item, so
// it is saved and loaded as text.
void ExchangeComboString(CDataExchange* pDX, int nIDC, CString& value, bool exact) {
    auto* combo = dynamic_cast<CComboBox*>(pDX->PrepareCtrl(nIDC));
    if (!combo)
        return;
    if (pDX->m_bSaveAndValidate) {
        if (combo->HasEdit()) {
            value = combo->GetWindowText();
        } else {
            const int index = combo->GetCurSel();
            value = index == CB_ERR ? CString() : combo->GetLBText(index);
        }
        return;
    }
    const int index = exact ? combo->FindStringExact(-1, value.c_str()) : combo->FindString(-1, value.c_str());
    // An item that matches is selected even when the combo has an edit. Only without a match does
    // the text go into the edit, and a combo without one loses its selection instead.
    if (index != CB_ERR)
        combo->SetCurSel(index);
    else if (combo->HasEdit())
        combo->SetWindowText(value.c_str());
    else
        combo->SetCurSel(-1);
}

}  // namespace

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
    ExchangeListString(pDX, nIDC, value, false);
}
void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
    ExchangeListString(pDX, nIDC, value, true);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
    auto* combo = dynamic_cast<CComboBox*>(pDX->PrepareCtrl(nIDC));
    if (!combo)
        return;
    if (pDX->m_bSaveAndValidate)
        index = combo->GetCurSel();
    else
        combo->SetCurSel(index);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
    ExchangeComboString(pDX, nIDC, value, false);
}
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
    ExchangeComboString(pDX, nIDC, value, true);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
    CheckIntegerRange(pDX, value, minVal, maxVal, "%d");
}
void DDV_MinMaxLong(CDataExchange* pDX, LONG value, LONG minVal, LONG maxVal) {
    CheckIntegerRange(pDX, value, minVal, maxVal, "%d");
}
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
    CheckIntegerRange(pDX, value, minVal, maxVal, "%u");
}
// T is named as int here, so value and limits are widened and fit the "%d" format.
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal) {
    CheckIntegerRange<int>(pDX, value, minVal, maxVal, "%d");
}
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal) {
    CheckIntegerRange<int>(pDX, value, minVal, maxVal, "%d");
}
void DDV_MinMaxFloat(CDataExchange* pDX, float value, float minVal, float maxVal) {
    CheckRealRange(pDX, value, minVal, maxVal, FLT_DIG);
}
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal) {
    CheckRealRange(pDX, value, minVal, maxVal, DBL_DIG);
}

// Works on the control exchanged last in both directions: loading sends it the limit, and a failed
// save returns the focus to it. Call it right after the DDX_Text of the same field.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
    if (!pDX->m_bSaveAndValidate) {
        if (CWnd* control = pDX->m_pDlgWnd ? pDX->m_pDlgWnd->GetDlgItem(pDX->m_idLastControl) : nullptr)
            control->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(nChars));
        return;
    }
    // Characters, not bytes: the continuation bytes of UTF-8 do not count.
    int count = 0;
    // Continuation bytes have the form 10xxxxxx. An e with an acute accent is stored as C3 A9: C3
    // masked with C0 gives C0 and counts, A9 gives 80 and does not, so the letter counts once.
    for (const char ch : value.str())
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80)
            ++count;
    if (count > nChars) {
        CString most;
        most.Format("%d", nChars);
        AfxFailExchange(pDX, FrameworkMessage(AFX_IDP_PARSE_STRING_SIZE, most.c_str()).c_str(),
                        AFX_IDP_PARSE_STRING_SIZE);
    }
}
