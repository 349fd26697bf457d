// The shared stored-form rules (tests/support/stored_form_suite.h) for the stored
// forms of the database layer.
#include "database/multiplex_levels.h"
#include "tests/support/stored_form_suite.h"

namespace {

struct MultiplexLevelsForm {
    using Object = CMultiplexLevels;
    static constexpr const char* kName = "CMultiplexLevels";
    static std::unique_ptr<Object> MakeStored() { return Make(2); }
    // Levels with picks of the first records of A8, C8, G8.
    static std::unique_ptr<Object> Make(int picks) {
        auto levels = std::make_unique<CMultiplexLevels>();
        CDBList list;
        for (LONG n : {1, 2, 3}) {
            DBRecord r;
            r.m_number = n;
            r.m_sequence = CopyDBText(n == 1 ? "AAAAAAAA" : n == 2 ? "CCCCCCCC" : "GGGGGGGG");
            list.Add(r);
        }
        levels->m_settings.m_tarnuLength = 8;
        levels->m_settings.m_maxRun = 4;
        levels->Reset(&list, TRUE);
        for (int i = 0; i < picks; ++i)
            levels->TestAndLevelRecord(list.ElementAt(i), &list);
        return levels;
    }
    static std::unique_ptr<Object> MakeEmpty() { return std::make_unique<CMultiplexLevels>(); }
    static std::unique_ptr<Object> MakeTarget() { return Make(1); }
    static void Store(Object& levels, CArchive& ar) { levels.Serialize(ar); }
    static void Load(Object& levels, CArchive& ar) { levels.Serialize(ar); }
    // u32 level count, then per seed 12 head bytes, 4 date bytes, u32 number, counted sequence.
    static std::vector<CorruptField> CorruptFields() {
        return {{"more levels than the window keeps", 0, 16385, 4},
                {"more seeds than the bytes hold", 0, 1000, 4},
                {"a sequence longer than the file", 4 + 20, 0x7FFFFFFF, 4}};
    }
};

using DatabaseForms = ::testing::Types<MultiplexLevelsForm>;
INSTANTIATE_TYPED_TEST_SUITE_P(Database, StoredFormTest, DatabaseForms);

}  // namespace
