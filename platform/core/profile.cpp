/*
 * Answers typed reads and writes from an in-memory CSettingsStore that is backed by one file.
 * Setters raise m_modified, FlushProfile saves and lowers it, and choosing another file flushes
 * first and then loads. Until a file is chosen, values can be set and read, but a flush with
 * pending changes fails. A program-wide pointer, set from outside, gives other code access to one
 * profile.
 */
#include "platform/core/profile.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/core/settings_store.h"

// Changes are kept in memory and written at FlushProfile or when the profile is
// destroyed, not on every write: the settings groups write dozens of values in a row,
// and each save replaces the whole file (temporary file, fsync, rename).

namespace {

CProfile* g_profile = nullptr;

std::string ConfigFolder() {
    // XDG_CONFIG_HOME wins, then HOME, then the user database; the relative ".config" remains when
    // none of them gives a folder.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/')
        return xdg;  // relative values are to be ignored
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0')
        return std::string(home) + "/.config";
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) {
        return std::string(user->pw_dir) + "/.config";
    }
    return ".config";
}

}  // namespace

CProfile::CProfile() : m_store(std::make_unique<CSettingsStore>()) {}

CProfile::~CProfile() {
    FlushProfile();
    // The pointer is cleared only when it refers to this profile, so destroying a temporary one
    // leaves the registered one in place.
    if (g_profile == this)
        g_profile = nullptr;
}

void CProfile::SetRegistryKey(const char* key) {
    if (!key || key[0] == '\0')
        return;
    m_registryKey = key;
    m_pszRegistryKey = m_registryKey.c_str();
    CString folder(key);
    // Backslashes become folder levels: with HOME=/home/u and no XDG_CONFIG_HOME, key "One\Two"
    // and the default profile name give /home/u/.config/One/Two/Tarnu.conf.
    folder.Replace('\\', '/');
    const std::string name = m_pszProfileName && m_pszProfileName[0] ? m_pszProfileName : "Tarnu";
    SetProfileFile((ConfigFolder() + '/' + folder.str() + '/' + name + ".conf").c_str());
}

void CProfile::SetProfileFile(const char* path) {
    // Must come before m_file changes, or pending values of the old file would be written to the
    // new one.
    FlushProfile();
    m_file = path ? path : "";
    m_modified = false;
    if (m_file.IsEmpty()) {
        m_store->Clear();
    } else {
        m_store->Load(m_file.str());  // an unreadable file gives an empty store
    }
}

CString CProfile::GetProfileFile() const {
    return m_file;
}

UINT CProfile::GetProfileInt(const char* section, const char* entry, int defaultValue) {
    if (section && entry) {
        if (const auto value = m_store->GetInteger(section, entry))
            return *value;
    }
    return static_cast<UINT>(defaultValue);
}

bool CProfile::WriteProfileInt(const char* section, const char* entry, int value) {
    if (!section || !entry)
        return false;
    // A negative number is stored as its unsigned pattern: -1 becomes 4294967295, and
    // GetProfileInt returns it as UINT, for the caller to convert back.
    m_store->SetInteger(section, entry, static_cast<DWORD>(value));
    m_modified = true;
    return true;
}

CString CProfile::GetProfileString(const char* section, const char* entry, const char* defaultValue) {
    if (section && entry) {
        if (auto value = m_store->GetText(section, entry))
            return CString(std::move(*value));
    }
    return CString(defaultValue);
}

bool CProfile::WriteProfileString(const char* section, const char* entry, const char* value) {
    if (!section)
        return false;
    if (!entry)
        return DeleteProfileSection(section);
    if (!value) {
        // Deleting an absent entry succeeds but leaves the flag alone, which spares a rewrite of
        // the file.
        if (m_store->DeleteValue(section, entry))
            m_modified = true;
        return true;
    }
    m_store->SetText(section, entry, value);
    m_modified = true;
    return true;
}

bool CProfile::GetProfileBinary(const char* section, const char* entry, std::vector<BYTE>& data) {
    data.clear();
    if (!section || !entry)
        return false;
    auto value = m_store->GetBinary(section, entry);
    if (!value)
        return false;
    data = std::move(*value);
    return true;
}

bool CProfile::WriteProfileBinary(const char* section, const char* entry, const BYTE* data, UINT size) {
    if (!section || !entry || (!data && size != 0))
        return false;
    m_store->SetBinary(section, entry, data ? std::vector<BYTE>(data, data + size) : std::vector<BYTE>());
    m_modified = true;
    return true;
}

bool CProfile::DeleteProfileSection(const char* section) {
    if (!section)
        return false;
    if (m_store->DeleteSection(section))
        m_modified = true;
    return true;
}

std::vector<CString> CProfile::GetProfileSubsectionNames(const char* section) const {
    std::vector<CString> names;
    if (!section)
        return names;
    for (std::string& name : m_store->SubsectionNames(section))
        names.emplace_back(std::move(name));
    return names;
}

bool CProfile::FlushProfile() {
    if (!m_modified)
        return true;
    // m_modified stays set on failure, so a later flush tries again.
    if (m_file.IsEmpty() || !m_store->Save(m_file.str()))
        return false;
    m_modified = false;
    return true;
}

CProfile* AfxGetProfile() {
    return g_profile;
}

void AfxSetProfile(CProfile* profile) {
    g_profile = profile;
}
