/*
 * Holds typed values in a two-level ordered map, section then name, and converts it to and from
 * line-based text. Save puts ToText's output in a temporary file that replaces the target by
 * rename; Load reads a file whole and hands it to FromText, which skips lines it cannot parse.
 * Escaping and parsing mirror each other, so a change to one side needs its match on the other.
 * Sections nest by name alone: a backslash in the key separates levels, and the prefix scans rely
 * on the map's order.
 */
#include "platform/core/settings_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
constexpr char kKeySeparator = '\\';

void AppendHexByte(std::string& out, unsigned char byte) {
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0x0F];
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Length of the valid UTF-8 sequence of two or more bytes starting at text[i], 0 when
// none starts there.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    // Some lead bytes narrow this range to exclude overlong forms and code points above 0x10FFFF:
    // E0 80 80 fails because 0x80 is below 0xA0.
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    if (byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
            return 0;
    }
    return length;
}

// Keeps an entry on one line and lets Unescape restore the exact bytes. With isName set, '=' is
// escaped too, because FromText splits an entry at the first '='. The name "a=b" is written as
// a\x3db, where the escape takes exactly two digits and the last b stands for itself.
void AppendEscaped(std::string& out, std::string_view text, bool isName) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7F || (isName && c == '=')) {
            out += "\\x";
            AppendHexByte(out, c);
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (const std::size_t length = Utf8SequenceLength(text, i); length != 0) {
            out.append(text.substr(i, length));
            i += length - 1;
        } else {
            // A byte outside valid UTF-8 is kept as hex, so a lone 0xE9 becomes \xe9 and the file
            // stays valid UTF-8.
            out += "\\x";
            AppendHexByte(out, c);
        }
    }
}

// Rejects the whole text on an unknown or cut-off escape instead of returning a partial result;
// FromText then skips that entry or section header.
std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        switch (text[i]) {
            case '\\': out += '\\'; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'x': {
                // i is on the 'x' here, so the digits must lie at i + 1 and i + 2: \x41 has size 4
                // with i at 1 and passes, while \x4 has size 3 and fails.
                if (i + 2 >= text.size())
                    return std::nullopt;
                const int high = HexValue(text[i + 1]);
                const int low = HexValue(text[i + 2]);
                if (high < 0 || low < 0)
                    return std::nullopt;
                out += static_cast<char>(high * 16 + low);
                i += 2;
                break;
            }
            default: return std::nullopt;
        }
    }
    return out;
}

std::optional<DWORD> ParseInteger(std::string_view text) {
    // Digits only (from_chars takes no sign for unsigned), at most ten of them.
    if (text.empty() || text.size() > 10)
        return std::nullopt;
    // Ten digits fit in 64 bits, so 9999999999 parses without overflow and is then refused by the
    // range test, while 4294967295 passes.
    std::uint64_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || value > 0xFFFFFFFFull)
        return std::nullopt;
    return static_cast<DWORD>(value);
}

std::optional<std::vector<BYTE>> ParseHex(std::string_view text) {
    // Two digits make one byte, so an odd count is refused. Empty text gives an empty vector,
    // which is how an empty blob survives a save and load.
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::vector<BYTE> bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = HexValue(text[i]);
        const int low = HexValue(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.push_back(static_cast<BYTE>(high * 16 + low));
    }
    return bytes;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool CSettingsStore::Load(const std::string& path) {
    // Cleared before opening, so a file that cannot be opened leaves an empty store, not the
    // previous file's values.
    m_sections.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        return false;
    FromText(text.str());
    return true;
}

bool CSettingsStore::Save(const std::string& path) const {
    const std::filesystem::path target(path);
    if (target.has_parent_path()) {
        std::error_code ignored;
        std::filesystem::create_directories(target.parent_path(), ignored);
    }
    // The temporary file lies beside the target because rename replaces a file atomically within
    // one filesystem; readers see either the old content or the new.
    std::string tempPath = path + ".tmp.XXXXXX";
    const int fd = ::mkstemp(tempPath.data());
    if (fd < 0)
        return false;
    // Synced before the rename, to keep a crash from leaving the final name on data that had not
    // reached the disk.
    bool ok = WriteAll(fd, ToText()) && ::fsync(fd) == 0;
    // close stands on the left of && so that it runs even when writing failed; the other order
    // would leak the descriptor.
    ok = ::close(fd) == 0 && ok;
    if (ok)
        ok = std::rename(tempPath.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(tempPath.c_str());
        return false;
    }
    // Make the rename itself durable; a folder that cannot be synced still holds the file.
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : std::string(".");
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

std::string CSettingsStore::ToText() const {
    std::string out = "# Tarnu settings\n";
    for (const auto& [sectionName, section] : m_sections) {
        out += "\n[";
        AppendEscaped(out, sectionName, true);
        out += "]\n";
        for (const auto& [name, value] : section) {
            // Indexed by the variant's alternative, so the order must match Value: integer, text,
            // binary. FromText relies on the three letters and one space.
            static constexpr const char* kTypeTags[] = {"int ", "str ", "bin "};
            out += kTypeTags[value.index()];
            AppendEscaped(out, name, true);
            out += '=';
            if (const auto* integer = std::get_if<DWORD>(&value)) {
                out += std::to_string(*integer);
            } else if (const auto* text = std::get_if<std::string>(&value)) {
                AppendEscaped(out, *text, false);
            } else {
                for (const BYTE b : std::get<std::vector<BYTE>>(value))
                    AppendHexByte(out, b);
            }
            out += '\n';
        }
    }
    return out;
}

void CSettingsStore::FromText(std::string_view text) {
    m_sections.clear();
    Section* current = nullptr;  // null after a bad header: its values have no home
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Accepts CRLF files. A carriage return that belongs to a value is written as an escape by
        // AppendEscaped, so it is not lost here.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;

        if (line.front() == '[') {
            current = nullptr;
            // Just the last character is tested, so a section name may itself contain ']'.
            if (line.size() < 2 || line.back() != ']')
                continue;
            const auto name = Unescape(line.substr(1, line.size() - 2));
            if (!name)
                continue;
            current = &m_sections[*name];
            continue;
        }

        if (!current || line.size() < 4 || line[3] != ' ')
            continue;
        const std::string_view tag = line.substr(0, 3);
        const std::string_view rest = line.substr(4);
        // The first '=' ends the name and later ones belong to the value: "str a=b=c" gives name a
        // and value b=c.
        const std::size_t equals = rest.find('=');
        if (equals == std::string_view::npos)
            continue;
        const auto name = Unescape(rest.substr(0, equals));
        if (!name)
            continue;
        const std::string_view valueText = rest.substr(equals + 1);
        // A value that fails to parse is dropped and leaves an earlier one of that name in place;
        // among valid lines for one name in a section, the last wins.
        if (tag == "int") {
            if (const auto value = ParseInteger(valueText))
                (*current)[*name] = *value;
        } else if (tag == "str") {
            if (auto value = Unescape(valueText))
                (*current)[*name] = std::move(*value);
        } else if (tag == "bin") {
            if (auto value = ParseHex(valueText))
                (*current)[*name] = std::move(*value);
        }
    }
}

const CSettingsStore::Value* CSettingsStore::Find(std::string_view section, std::string_view name) const {
    const auto s = m_sections.find(section);
    if (s == m_sections.end())
        return nullptr;
    const auto v = s->second.find(name);
    return v == s->second.end() ? nullptr : &v->second;
}

// Looks up by view first, so that key strings are built only for new entries. An existing value is
// replaced whole, even by one of another type.
void CSettingsStore::Set(std::string_view section, std::string_view name, Value value) {
    auto s = m_sections.find(section);
    if (s == m_sections.end())
        s = m_sections.emplace(std::string(section), Section()).first;
    auto v = s->second.find(name);
    if (v == s->second.end()) {
        s->second.emplace(std::string(name), std::move(value));
    } else {
        v->second = std::move(value);
    }
}

std::optional<DWORD> CSettingsStore::GetInteger(std::string_view section, std::string_view name) const {
    const Value* value = Find(section, name);
    // A stored value of another type counts as missing; nothing is converted.
    const auto* integer = value ? std::get_if<DWORD>(value) : nullptr;
    return integer ? std::optional<DWORD>(*integer) : std::nullopt;
}

std::optional<std::string> CSettingsStore::GetText(std::string_view section, std::string_view name) const {
    const Value* value = Find(section, name);
    const auto* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

std::optional<std::vector<BYTE>> CSettingsStore::GetBinary(std::string_view section, std::string_view name) const {
    const Value* value = Find(section, name);
    const auto* bytes = value ? std::get_if<std::vector<BYTE>>(value) : nullptr;
    return bytes ? std::optional<std::vector<BYTE>>(*bytes) : std::nullopt;
}

void CSettingsStore::SetInteger(std::string_view section, std::string_view name, DWORD value) {
    Set(section, name, value);
}

void CSettingsStore::SetText(std::string_view section, std::string_view name, std::string_view value) {
    Set(section, name, std::string(value));
}

void CSettingsStore::SetBinary(std::string_view section, std::string_view name, std::vector<BYTE> value) {
    Set(section, name, std::move(value));
}

bool CSettingsStore::DeleteValue(std::string_view section, std::string_view name) {
    const auto s = m_sections.find(section);
    if (s == m_sections.end())
        return false;
    const auto v = s->second.find(name);
    if (v == s->second.end())
        return false;
    // The section stays even when this was its last value, so HasSection still reports it.
    s->second.erase(v);
    return true;
}

bool CSettingsStore::DeleteSection(std::string_view section) {
    bool removed = m_sections.erase(std::string(section)) != 0;
    // The separator in the prefix keeps siblings out: deleting "A" also removes "A\B" but not
    // "AB". Keys sharing the prefix are adjacent in the sorted map, so the scan can stop at the
    // first mismatch.
    const std::string prefix = std::string(section) + kKeySeparator;
    auto it = m_sections.lower_bound(prefix);
    while (it != m_sections.end() && StartsWith(it->first, prefix)) {
        it = m_sections.erase(it);
        removed = true;
    }
    return removed;
}

bool CSettingsStore::HasSection(std::string_view section) const {
    return m_sections.find(section) != m_sections.end();
}

std::vector<std::string> CSettingsStore::SubsectionNames(std::string_view section) const {
    const std::string prefix = std::string(section) + kKeySeparator;
    // Deeper sections repeat a name, and the set folds them: "A\B\C" and "A\B\D" below "A" give
    // one "B", even when "A\B" has no section of its own.
    std::set<std::string> names;
    for (auto it = m_sections.lower_bound(prefix); it != m_sections.end() && StartsWith(it->first, prefix); ++it) {
        const std::string_view rest = std::string_view(it->first).substr(prefix.size());
        const std::string_view name = rest.substr(0, rest.find(kKeySeparator));
        if (!name.empty())
            names.emplace(name);
    }
    return {names.begin(), names.end()};
}
