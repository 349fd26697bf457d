/*
 * Maps typed settings onto profile entries, each found by the current section together with a
 * name. The section is shared state that stays selected until the next SetSettingsSection, so a
 * caller selects its own before a run of reads or writes. Integers and byte blocks use the
 * profile's own forms, while floats and flags pass through the text functions. The path helpers at
 * the end work on the string alone and leave the section untouched.
 */
#include "chemistry/settings/settings_access.h"

#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/core/c_number.h"
#include "platform/core/profile.h"
#include "platform/core/program_folder.h"

namespace {

// Settings are read and written by the user-interface thread only.
CString g_section;

// atof in the C locale, whatever locale the program runs in.
float ParseFloat(const CString& text) {
    // Narrowing a double beyond the float range is undefined in C++, so the range is tested first:
    // 1e39 gives infinity. Infinities and NaN skip the test and convert as they are.
    const double value = AtofC(text.c_str());
    // Beyond the float range the value becomes infinite, as the float of atof's would.
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX)
        return value < 0 ? -HUGE_VALF : HUGE_VALF;
    return static_cast<float>(value);
}

}  // namespace

void SetSettingsSection(const char* section) {
    g_section = section;
}

int GetSettingInt(const char* name, int defaultValue) {
    CProfile* profile = AfxGetProfile();
    return profile ? static_cast<int>(profile->GetProfileInt(g_section, name, defaultValue)) : defaultValue;
}

float GetSettingFloat(const char* name, float defaultValue) {
    CString text;
    // The null default makes a missing value arrive as empty text, so both cases take
    // defaultValue.
    GetSettingString(text, name, nullptr);
    return text.IsEmpty() ? defaultValue : ParseFloat(text);
}

BOOL GetSettingBool(const char* name, BOOL defaultValue) {
    CString text;
    GetSettingString(text, name, nullptr);
    if (text.IsEmpty())
        return defaultValue;
    // Case matters: "True" reads as TRUE, but "t" and "1" give the default.
    if (text[0] == 'T')
        return TRUE;
    if (text[0] == 'F')
        return FALSE;
    return defaultValue;
}

void GetSettingString(CString& value, const char* name, const char* defaultValue) {
    CProfile* profile = AfxGetProfile();
    value = profile ? profile->GetProfileString(g_section, name, defaultValue) : CString(defaultValue);
}

BOOL GetSettingBinary(const char* name, std::vector<BYTE>& data) {
    data.clear();
    CProfile* profile = AfxGetProfile();
    return profile && profile->GetProfileBinary(g_section, name, data);
}

// A failed write is ignored, as the registry's would be.
void WriteSettingInt(const char* name, int value) {
    if (CProfile* profile = AfxGetProfile())
        profile->WriteProfileInt(g_section, name, value);
}

void WriteSettingFloat(const char* name, float value) {
    // "%f" without the locale's decimal comma: fixed notation, six decimals.
    char text[64];
    // One byte is held back for the terminator. The longest finite float needs 47 characters:
    // sign, 39 digits, point and six decimals. A value such as 0.0000001 is stored as "0.000000"
    // and reads back as 0.
    const auto result =
        std::to_chars(text, text + sizeof text - 1, static_cast<double>(value), std::chars_format::fixed, 6);
    if (result.ec != std::errc())
        return;
    *result.ptr = '\0';
    WriteSettingString(name, text);
}

void WriteSettingBool(const char* name, BOOL value) {
    WriteSettingString(name, value ? "T" : "F");
}

void WriteSettingString(const char* name, const char* value) {
    if (CProfile* profile = AfxGetProfile())
        profile->WriteProfileString(g_section, name, value ? value : "");
}

void WriteSettingBinary(const char* name, const BYTE* data, UINT size) {
    if (CProfile* profile = AfxGetProfile())
        profile->WriteProfileBinary(g_section, name, data, size);
}

void MakeProgramPath(CString& name) {
    CString relative = name;
    // Only the relative part is converted; the program folder's own name may hold a backslash.
    relative.Replace('\\', '/');
    name = AfxGetProgramFolder() + '/' + relative;
}

void ConvertStoredPath(CString& path) {
    const std::string& text = path.str();
    // "C:\data\a.txt" and "data\a.txt" are converted, "/home/a\b" is not. The cast is needed
    // because isalpha is undefined for negative char values.
    const bool driveLetter =
        text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) != 0 && text[1] == ':';
    if (driveLetter || text.find('/') == std::string::npos)
        path.Replace('\\', '/');
}
