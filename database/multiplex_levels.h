#pragma once
// Multiplex levels of a database: every record is tested against itself for a
// 3'-end dimer and a long complementary run; picked seeds then raise the level of
// the records compatible with each of them in picking order. A record's level is 0
// (fails its own test), 1 .. the level count, or DB_MULTIPLEX_SEED.
#include <string>
#include <vector>

#include "chemistry/files/db_list.h"

class CArchive;

// The strand settings of the linked sequence the tests run with.
struct MultiplexSettings {
    int m_tarnuLength = 0;     // Lt
    int m_dimerWindow = 0;     // W, the 5'-terminal bases the tests leave out
    int m_maxRun = 0;          // R, the longest acceptable complementary run
    int m_dimerThreshold = 0;  // D, 0.1 kcal/mol
    float m_kelvin = 310.15f;  // T
    BOOL m_rna = FALSE;
};

class CMultiplexLevels {
public:
    static constexpr int kMaxLevels = 16384;

    struct Seed {
        DBRecord m_head;  // values, date and number; no texts
        std::string m_sequence;
    };

    MultiplexSettings m_settings;

    int GetLevelCount() const { return m_levelCount; }
    // The seed of level 2 .. the level count.
    const Seed& GetSeed(int level) const { return m_seeds.at(static_cast<std::size_t>(level - 2)); }

    // Level count 0, no seeds; every record level 0 and, when linked, its first test,
    // else its dimer value unknown.
    void Reset(CDBList* list, BOOL linked);
    // The first test of a record of level 0, else the pick of the record as the next seed.
    void TestAndLevelRecord(DBRecord& record, CDBList* list);
    // Whether the record can be picked now.
    BOOL CanPick(const CDBList* list, BOOL linked, int index) const;
    // Takes the last pick back; only above level count 1.
    void Deselect(CDBList* list);
    // Before the seed with the number leaves the list: the picks from its level up go.
    void RelevelAfterDelete(CDBList* list, LONG number);

    // (stability > D, best 3'-dimer stability) of strand S, given its complement, with B.
    bool DimerStability(const std::string& complementS, const std::string& b, std::int16_t& stability) const;
    bool HasComplementaryRun(const std::string& a, const std::string& complementB) const;
    bool AreCompatible(const std::string& s1, const std::string& complementS2) const;
    void RetestAgainstSeed(DBRecord& record, const std::string& seedSequence) const;
    void RetestAgainstSelf(DBRecord& record) const;

    // u32 level count; per level 2 .. count the seed's 12 head bytes, 4 date bytes, u32
    // number and its sequence as a counted string. A count above the levels or beyond
    // the bytes left throws CArchiveException and changes nothing.
    void Serialize(CArchive& ar);

    // The letters of a record, upper-cased (empty for none).
    static std::string Letters(const DBRecord& record);
    std::string Complement(const std::string& strand) const;

private:
    int m_levelCount = 0;
    std::vector<Seed> m_seeds;
};
