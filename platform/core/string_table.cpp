/*
 * Parses the program's text, one entry a line in the form id, tab, escaped text, into a hash map
 * on the first lookup; later lookups just search that map.
 */
#include "platform/core/string_table.h"

#include <charconv>
#include <string>
#include <string_view>
#include <unordered_map>

extern const char* const kStringTableText;

namespace {

// The pairs for line feed, tab, backslash and quote become one character; an unknown pair such as
// \q keeps both, and a lone backslash at the end stays.
std::string Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            switch (next) {
                case 'n': c = '\n'; break;
                case 't': c = '\t'; break;
                case '\\': c = '\\'; break;
                case '"': c = '"'; break;
                default:
                    out += '\\';
                    c = next;
                    break;
            }
        }
        out += c;
    }
    return out;
}

std::unordered_map<UINT, std::string> Parse(std::string_view table) {
    std::unordered_map<UINT, std::string> map;
    while (!table.empty()) {
        const std::size_t end = table.find('\n');
        std::string_view line = table.substr(0, end);
        table = end == std::string_view::npos ? std::string_view() : table.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            continue;
        UINT id = 0;
        const auto [ptr, ec] = std::from_chars(line.data(), line.data() + tab, id);
        // The digits must fill the whole field before the tab: "12x", an empty id or a number too
        // large for UINT drops the line.
        if (ec != std::errc() || ptr != line.data() + tab)
            continue;
        // A repeated id keeps the last text; further tabs belong to the text.
        map[id] = Unescape(line.substr(tab + 1));
    }
    return map;
}

}  // namespace

const char* LookupString(UINT id) {
    static const std::unordered_map<UINT, std::string> table = Parse(kStringTableText);
    const auto it = table.find(id);
    return it == table.end() ? nullptr : it->second.c_str();
}
