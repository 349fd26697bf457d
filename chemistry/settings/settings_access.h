#pragma once
// The five stored forms of the settings (int, float, flag, text, bytes) in the
// application's profile, read from and written to one current section at a time.
// Without a profile every read gives its default and writes do nothing.
#include <vector>

#include "platform/core/cstring.h"

// Selects the section that the accessors below read and write.
void SetSettingsSection(const char* section);

// An integer value; a missing value or one stored in another form gives the default.
int GetSettingInt(const char* name, int defaultValue);
// A float kept as text; an empty or missing text gives the default, any other text
// reads as atof reads it (in the C locale, whatever the program's locale).
float GetSettingFloat(const char* name, float defaultValue);
// A flag kept as "T" or "F"; only those first letters count, anything else gives the default.
BOOL GetSettingBool(const char* name, BOOL defaultValue);
// A text; missing gives the default (empty for null).
void GetSettingString(CString& value, const char* name, const char* defaultValue);
// A byte block; FALSE (and data empty) when it is missing or stored in another form.
BOOL GetSettingBinary(const char* name, std::vector<BYTE>& data);

void WriteSettingInt(const char* name, int value);
// Written with "%f" (six decimals, '.' as the decimal point).
void WriteSettingFloat(const char* name, float value);
void WriteSettingBool(const char* name, BOOL value);
void WriteSettingString(const char* name, const char* value);
void WriteSettingBinary(const char* name, const BYTE* data, UINT size);

// Replaces name, a name relative to the program folder with '\\' or '/' between its
// parts, by the full path of that file in the program folder.
void MakeProgramPath(CString& name);

// A path in the original program's form (a drive letter first, or no '/' at all) takes
// '/' for each '\\'; any other path is kept as it is, since a file name here may hold
// a backslash.
void ConvertStoredPath(CString& path);
