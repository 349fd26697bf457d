// The ids of every layer, read from the headers themselves, so that an id added
// anywhere is checked: command ids never collide, each id has one home, and each
// named string id has its text in the string table.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

const fs::path kSourceRoot = fs::path(TARNU_TEST_DATA_DIR).parent_path().parent_path();

// Menu and accelerator commands start here; lower ID_ values are control ids or bases.
constexpr unsigned long kFirstCommandId = 0x8000;

struct IdDefinition {
    std::string name;
    std::string value;  // a number or the name of another id
    std::string where;  // header and line
};

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// "NAME = VALUE;" where the name is an id's: ID..._ or AFX_ID..._.
std::optional<std::pair<std::string, std::string>> ParseNameAndValue(const std::string& line) {
    std::size_t pos = 0;
    std::size_t end = pos;
    while (end < line.size() && IsNameChar(line[end]))
        ++end;
    std::string name = line.substr(pos, end - pos);
    const std::string bare = StartsWith(name, "AFX_") ? name.substr(4) : name;
    const std::size_t underscore = bare.find('_');
    if (!StartsWith(bare, "ID") || underscore == std::string::npos ||
        bare.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") < underscore)
        return std::nullopt;
    pos = line.find_first_not_of(' ', end);
    if (pos == std::string::npos || line[pos] != '=')
        return std::nullopt;
    pos = line.find_first_not_of(' ', pos + 1);
    end = pos;
    while (end < line.size() && IsNameChar(line[end]))
        ++end;
    if (pos == std::string::npos || end == pos || line.find(';', end) == std::string::npos ||
        line.find_first_not_of(' ', end) != line.find(';', end))
        return std::nullopt;
    return std::make_pair(name, line.substr(pos, end - pos));
}

// "constexpr UINT NAME = VALUE;", also inline.
std::optional<std::pair<std::string, std::string>> ParseDefinition(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    std::string text = line.substr(first);
    if (StartsWith(text, "inline "))
        text = text.substr(7);
    const std::string key = "constexpr UINT ";
    if (!StartsWith(text, key))
        return std::nullopt;
    return ParseNameAndValue(text.substr(key.size()));
}

std::vector<IdDefinition> ReadIdDefinitions() {
    std::vector<IdDefinition> ids;
    for (const char* folder : {"platform", "chemistry", "app", "analyses", "search", "database", "editor"}) {
        const fs::path root = kSourceRoot / folder;
        if (!fs::exists(root))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".h")
                continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number)
                if (const auto definition = ParseDefinition(line))
                    ids.push_back({definition->first, definition->second,
                                   fs::relative(entry.path(), kSourceRoot).string() + ":" + std::to_string(number)});
        }
    }
    return ids;
}

// The numeric value, following names of other ids; empty for what is not a number.
std::optional<unsigned long> Resolve(const std::map<std::string, IdDefinition>& byName, std::string value) {
    for (int hops = 0; hops < 8; ++hops) {
        char* end = nullptr;
        const unsigned long number = std::strtoul(value.c_str(), &end, 0);
        if (!value.empty() && *end == '\0')
            return number;
        const auto it = byName.find(value);
        if (it == byName.end())
            return std::nullopt;
        value = it->second.value;
    }
    return std::nullopt;
}

class IdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_ids = ReadIdDefinitions();
        for (const IdDefinition& id : m_ids)
            m_byName.emplace(id.name, id);
    }

    bool IsCommand(const IdDefinition& id) const {
        if (id.name.rfind("ID_", 0) != 0)
            return false;
        const auto value = Resolve(m_byName, id.value);
        return value && *value >= kFirstCommandId;
    }

    std::vector<IdDefinition> m_ids;
    std::map<std::string, IdDefinition> m_byName;
};

TEST_F(IdsTest, TheHeadersAreRead) {
    // The framework's exit command and the documents' Save Data are among them.
    ASSERT_TRUE(m_byName.count("ID_APP_EXIT"));
    ASSERT_TRUE(m_byName.count("ID_FILE_SAVE_DATA"));
    EXPECT_EQ(Resolve(m_byName, "ID_VIEW_TOOLBAR"), 0xE800ul);
}

TEST_F(IdsTest, EachIdIsDefinedInOnePlace) {
    std::map<std::string, std::vector<std::string>> places;
    for (const IdDefinition& id : m_ids)
        places[id.name].push_back(id.where);
    for (const auto& [name, where] : places) {
        std::ostringstream list;
        for (const std::string& place : where)
            list << " " << place;
        EXPECT_EQ(where.size(), 1u) << name << " is defined at" << list.str();
    }
}

// A name given as another id's name is the same command (the bar ids are the View
// menu's commands); a range NAME_FIRST .. NAME_LAST keeps every id in it.
TEST_F(IdsTest, NoTwoCommandsShareAnId) {
    std::map<unsigned long, std::string> owners;
    std::vector<std::pair<std::string, std::pair<unsigned long, unsigned long>>> ranges;
    for (const IdDefinition& id : m_ids) {
        if (!IsCommand(id) || m_byName.count(id.value))
            continue;
        const unsigned long value = *Resolve(m_byName, id.value);
        const auto [it, added] = owners.emplace(value, id.name);
        EXPECT_TRUE(added) << id.name << " (" << id.where << ") has the id " << value << " of " << it->second;
        const std::string suffix = "_FIRST";
        if (id.name.size() > suffix.size() &&
            id.name.compare(id.name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            const std::string last = id.name.substr(0, id.name.size() - suffix.size()) + "_LAST";
            if (const auto end = m_byName.count(last) ? Resolve(m_byName, m_byName.at(last).value) : std::nullopt)
                ranges.push_back({id.name, {value, *end}});
        }
    }
    for (const auto& [first, range] : ranges) {
        const std::string stem = first.substr(0, first.size() - 6);
        for (const auto& [value, name] : owners)
            if (value >= range.first && value <= range.second && name != first && name != stem + "_LAST")
                ADD_FAILURE() << name << " (" << value << ") lies in the range of " << first;
    }
}

TEST_F(IdsTest, NamedStringsHaveTheirText) {
    std::set<unsigned long> strings;
    std::ifstream table(kSourceRoot / "resources" / "string_table.txt");
    ASSERT_TRUE(table.good());
    std::string line;
    while (std::getline(table, line)) {
        char* end = nullptr;
        const unsigned long id = std::strtoul(line.c_str(), &end, 10);
        if (end != line.c_str() && *end == '\t')
            strings.insert(id);
    }
    for (const IdDefinition& id : m_ids) {
        const std::string bare = StartsWith(id.name, "AFX_") ? id.name.substr(4) : id.name;
        if (!StartsWith(bare, "IDS_") && !StartsWith(bare, "IDP_"))
            continue;
        const auto value = Resolve(m_byName, id.value);
        ASSERT_TRUE(value) << id.name;
        EXPECT_TRUE(strings.count(*value)) << id.name << " (" << id.where << ") has no text in the string table";
    }
}

}  // namespace
