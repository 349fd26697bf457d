#pragma once
// The program's settings store under its profile calls: sections of named values
// (integers, texts, binary blobs) kept in one settings file under the user's
// configuration folder, in place of the registry.
#include <memory>
#include <vector>

#include "platform/core/cstring.h"

class CSettingsStore;

class CProfile {
public:
    CProfile();
    virtual ~CProfile();
    CProfile(const CProfile&) = delete;
    CProfile& operator=(const CProfile&) = delete;

    // Chooses the settings file <config folder>/<key>/<profile name>.conf.
    void SetRegistryKey(const char* key);
    // Uses a given settings file (tests, and the saved-work tools).
    void SetProfileFile(const char* path);
    CString GetProfileFile() const;

    UINT GetProfileInt(const char* section, const char* entry, int defaultValue);
    bool WriteProfileInt(const char* section, const char* entry, int value);
    CString GetProfileString(const char* section, const char* entry, const char* defaultValue = nullptr);
    bool WriteProfileString(const char* section, const char* entry, const char* value);
    // False when the value is missing or not binary.
    bool GetProfileBinary(const char* section, const char* entry, std::vector<BYTE>& data);
    bool WriteProfileBinary(const char* section, const char* entry, const BYTE* data, UINT size);
    // Deletes a whole section with its values.
    bool DeleteProfileSection(const char* section);
    // A null value in WriteProfileString deletes the entry; a null entry deletes the section.
    // Names of the sections directly below a key path (the sets below "File Sets [1]").
    std::vector<CString> GetProfileSubsectionNames(const char* section) const;

    // Writes pending changes now (changes are also written when the profile is destroyed).
    // False when the file could not be replaced, or when no file was chosen.
    bool FlushProfile();

    const char* m_pszProfileName = "Tarnu";
    const char* m_pszRegistryKey = nullptr;

private:
    std::unique_ptr<CSettingsStore> m_store;
    CString m_file;
    CString m_registryKey;
    bool m_modified = false;
};

// The application's profile (the application object registers itself);
// nullptr before it exists.
CProfile* AfxGetProfile();
void AfxSetProfile(CProfile* profile);
