/*
 * Reads, checks and shows the numbers of dialog fields. The DDV checks act while a dialog is being
 * read and end in FailWithCode, which shows the message and aborts the exchange. The DDX functions
 * carry a float in both directions between an edit and a variable. ParseLong and ParseFloat work
 * on plain text without a dialog: on failure they set an error code, return FALSE and show nothing
 * themselves.
 */
#include "app/dialogs/numeric_entry.h"

#include <cctype>
#include <cstdint>

#include "chemistry/common/error_code.h"
#include "chemistry/common/number_format.h"
#include "platform/core/c_number.h"
#include "platform/ui/wnd.h"

namespace {

constexpr double kFloatMax = 3.4028235e38;
constexpr double kFloatMaxTenth = 3.4028235e37;
constexpr double kFloatMin = 1.1754944e-37;

// Shows the message of the code with the limit's text while the code is pending,
// then fails the exchange.
[[noreturn]] void FailWithCode(CDataExchange* pDX, LONG code, const CString& limit) {
    // The order matters: the message is shown while the code is pending, and the code is cleared
    // before Fail, which does not return.
    SetErrorCode(code);
    ShowErrorMessage(limit);
    ClearErrorCode();
    pDX->Fail();
}

CString LongText(LONG value) {
    CString text;
    text.Format("%ld", static_cast<long>(value));
    return text;
}

CString FloatText(float value) {
    CString text;
    text.Format("%f", static_cast<double>(value));
    return text;
}

// At most 32 characters of the edit, as atof reads them.
float ReadFloat(CWnd* control) {
    return static_cast<float>(AtofC(control->GetWindowText().Left(32).c_str()));
}

bool IsBlank(char ch) {
    return std::isspace(static_cast<unsigned char>(ch)) != 0;
}

}  // namespace

void DDV_NonZero(CDataExchange* pDX, LONG value) {
    if (pDX->m_bSaveAndValidate && value == 0)
        FailWithCode(pDX, 9, CString());
}

void DDV_MinLong(CDataExchange* pDX, LONG value, LONG minimum) {
    if (pDX->m_bSaveAndValidate && value < minimum)
        FailWithCode(pDX, 10, LongText(minimum));
}

void DDV_MinFloat(CDataExchange* pDX, float value, float minimum) {
    if (pDX->m_bSaveAndValidate && value < minimum)
        FailWithCode(pDX, 10, FloatText(minimum));
}

void DDV_AboveFloat(CDataExchange* pDX, float value, float limit) {
    // A value equal to the limit fails here, whereas DDV_MinFloat accepts it.
    if (pDX->m_bSaveAndValidate && value <= limit)
        FailWithCode(pDX, 11, FloatText(limit));
}

void DDV_MaxFloat(CDataExchange* pDX, float value, float maximum) {
    if (pDX->m_bSaveAndValidate && value > maximum)
        FailWithCode(pDX, 12, FloatText(maximum));
}

// The limit serves as a lower or an upper bound, and a value equal to it passes either way.
void DDV_FloatLimit(CDataExchange* pDX, float value, float limit, BOOL isMinimum) {
    if (isMinimum)
        DDV_MinFloat(pDX, value, limit);
    else
        DDV_MaxFloat(pDX, value, limit);
}

void DDV_NoBackslash(CDataExchange* pDX, const CString& text) {
    if (pDX->m_bSaveAndValidate && text.Find('\\') >= 0)
        FailWithCode(pDX, 13, CString());
}

void DDX_FloatAuto(CDataExchange* pDX, int nIDC, float& value, WORD unit, int minDecimals) {
    CWnd* control = pDX->PrepareEditCtrl(nIDC);
    if (!control)
        return;
    if (pDX->m_bSaveAndValidate) {
        value = ReadFloat(control);
        return;
    }
    CString text;
    FormatFloatAuto(text, value, unit, minDecimals);
    control->SetWindowText(text.c_str());
}

void DDX_FloatFixed(CDataExchange* pDX, int nIDC, float& value, int decimals) {
    CWnd* control = pDX->PrepareEditCtrl(nIDC);
    if (!control)
        return;
    CString text;
    if (pDX->m_bSaveAndValidate) {
        // The number goes through text so that the variable holds what the field can show: with
        // one decimal, 12.37 becomes "12.4" and then 12.4.
        text.Format("%.*f", decimals, static_cast<double>(ReadFloat(control)));
        value = static_cast<float>(AtofC(text.c_str()));
        return;
    }
    text.Format("%.*f", decimals, static_cast<double>(value));
    TrimTrailingZeros(text);
    control->SetWindowText(text.c_str());
}

BOOL ParseLong(const CString& text, LONG& value) {
    // Blanks around the number are dropped on a copy, leaving the caller's text as it was.
    CString trimmed = text;
    trimmed.Trim();
    const char* p = trimmed.c_str();
    const bool negative = *p == '-';
    if (negative)
        ++p;
    // An empty text, a lone "-" and "+5" all fail here. The output value stays unchanged on every
    // failure, unlike in ParseFloat.
    if (!std::isdigit(static_cast<unsigned char>(*p))) {
        SetErrorCode(14);
        return FALSE;
    }
    // 32-bit arithmetic that wraps, without an overflow test.
    std::uint32_t accumulated = 0;
    // Going past 32 bits starts again from zero, so "4294967297" gives 1.
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p)
        accumulated = accumulated * 10u + static_cast<std::uint32_t>(*p - '0');
    // The whole text must be used up, which refuses "12a" and "1.5".
    if (*p != '\0') {
        SetErrorCode(14);
        return FALSE;
    }
    // Unsigned negation is well defined for every value: 5 becomes 4294967291, which as a LONG is
    // -5.
    if (negative)
        accumulated = 0u - accumulated;
    value = static_cast<LONG>(accumulated);
    return TRUE;
}

BOOL ParseFloat(const CString& text, float& value) {
    // The result is zeroed first, so a failed parse leaves 0 and not the caller's former value.
    value = 0.0f;
    const auto fail = [](LONG code) {
        SetErrorCode(code);
        return FALSE;
    };
    const char* p = text.c_str();
    while (IsBlank(*p))
        ++p;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    // A digit must come before the point, so ".5" fails while "0.5" passes.
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return fail(15);
    double number = 0.0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
        const int digit = *p - '0';
        // The test comes before the digit is taken in, so number never exceeds the float range and
        // the final cast cannot overflow.
        if (number >= kFloatMaxTenth || number * 10.0 + digit > kFloatMax)
            return fail(16);
        number = number * 10.0 + digit;
    }
    if (*p == '.') {
        ++p;
        if (!std::isdigit(static_cast<unsigned char>(*p)))
            return fail(15);
        double weight = 0.1;
        // Each decimal adds its digit times a shrinking weight: "1.25" goes from 1 to 1.2 with
        // weight 0.1, then to 1.25 with 0.01.
        for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
            // Digits too small to matter are still stepped over, so that a very long fraction
            // reaches the end check below.
            if (weight < kFloatMin)
                continue;
            const double next = number + (*p - '0') * weight;
            if (next > kFloatMax)
                return fail(16);
            number = next;
            weight *= 0.1;
        }
    }
    while (IsBlank(*p))
        ++p;
    // Exponents are not read: "1e5" stops at the 'e' and fails with code 15.
    if (*p != '\0')
        return fail(15);
    // The sign is applied last, which lets the limit checks above work on the magnitude alone.
    value = static_cast<float>(negative ? -number : number);
    return TRUE;
}
