#pragma once
// Sections of named, typed values (integer, text, binary) kept in one settings file.
// Section and value names are kept byte for byte as given; a section name may name a
// key path with backslashes ("File Sets [1]\\My set"), and deleting a section deletes
// the sections below it, as deleting a registry key does.
//
// File form (UTF-8 text, one item a line; '#' lines and blank lines are ignored):
//   [<section>]
//   int <name>=<decimal 0..4294967295>
//   str <name>=<text>
//   bin <name>=<hex digit pairs>
// Names and texts are escaped: '\\' as "\\\\", line feed "\\n", tab "\\t", carriage
// return "\\r", any other control byte, byte 0x7F, a byte that is not part of valid
// UTF-8, and '=' in a name as "\\xHH". Reading takes any bytes: a line that does not
// parse is skipped and the rest is kept.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/types.h"

class CSettingsStore {
public:
    // Replaces the contents by those of the file; false (and an empty store) when the
    // file cannot be read. A file that reads but holds bad lines gives the good ones.
    bool Load(const std::string& path);
    // Replaces the file atomically: writes a temporary file beside it, flushes it to
    // the disk and renames it over the old one, so a failed or interrupted save
    // leaves the last good file in place. Missing folders are created.
    bool Save(const std::string& path) const;

    // The file form of the contents, and the contents read from one.
    std::string ToText() const;
    void FromText(std::string_view text);

    std::optional<DWORD> GetInteger(std::string_view section, std::string_view name) const;
    std::optional<std::string> GetText(std::string_view section, std::string_view name) const;
    std::optional<std::vector<BYTE>> GetBinary(std::string_view section, std::string_view name) const;

    void SetInteger(std::string_view section, std::string_view name, DWORD value);
    void SetText(std::string_view section, std::string_view name, std::string_view value);
    void SetBinary(std::string_view section, std::string_view name, std::vector<BYTE> value);

    // True when something was removed.
    bool DeleteValue(std::string_view section, std::string_view name);
    bool DeleteSection(std::string_view section);

    bool HasSection(std::string_view section) const;
    // Names of the sections directly below a key path ("A" gives "B" for "A\\B" and
    // for "A\\B\\C"), each once, in name order.
    std::vector<std::string> SubsectionNames(std::string_view section) const;

    bool IsEmpty() const { return m_sections.empty(); }
    void Clear() { m_sections.clear(); }

private:
    using Value = std::variant<DWORD, std::string, std::vector<BYTE>>;
    using Section = std::map<std::string, Value, std::less<>>;

    const Value* Find(std::string_view section, std::string_view name) const;
    void Set(std::string_view section, std::string_view name, Value value);

    std::map<std::string, Section, std::less<>> m_sections;
};
