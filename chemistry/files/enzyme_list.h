#pragma once
// The enzyme list of the restriction-site search: one entry per recognition site, in
// the order of the enzyme file, so an enzyme with several sites has several entries.
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/types.h"

class CSites : public CObject {
    DECLARE_SERIAL(CSites)

public:
    // The pattern buffer holds at most this many letters and a NUL.
    static constexpr int kMaxPatternLength = 255;

    CSites() = default;

    // Appends an entry. The ordinal is the site's number within its enzyme record:
    // 0 when the record lists one site, else 1, 2, ... in file order.
    void Add(std::string name, std::string site, BYTE ordinal);
    // Appends copies of every entry of the other list.
    void Append(const CSites& other);

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    const char* GetName(int i) const { return m_entries.at(i).name.c_str(); }
    const char* GetSiteText(int i) const { return m_entries.at(i).site.c_str(); }
    BYTE GetOrdinal(int i) const { return m_entries.at(i).ordinal; }

    // Copies the upper-case letters of the site of entry i into the pattern buffer and
    // returns their number; 0 when there are none. A site of more upper-case letters
    // than the buffer holds also gives 0, so it is skipped rather than searched cut short.
    int GetSite(int i);
    const char* GetPattern() const { return m_pattern; }

    // Counted names and sites; the ordinals are not kept, so entries read back have 0.
    void Serialize(CArchive& ar) override;

private:
    struct Entry {
        std::string name;
        std::string site;
        BYTE ordinal = 0;
    };

    std::vector<Entry> m_entries;
    char m_pattern[kMaxPatternLength + 1] = {};
};
