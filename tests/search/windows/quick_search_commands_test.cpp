/*
 * Drives the string, palindrome and hairpin searches and the table commands through the menu, and
 * checks the members, notes and notifications they leave. The steps for a dialog are handed over
 * first and run when the command opens it. Expected members are worked out apart from the command,
 * either by plain text search in the sample or by calling the engine's search functions directly.
 * The results of a search go to the current memory table, so the tests choose it before they clear
 * the listener and issue the command.
 */
#include <string>
#include <utility>
#include <vector>

#include "app/viewers/doc_viewer.h"
#include "app/viewers/viewer_factory.h"
#include "chemistry/strands/strand_letters.h"
#include "search/engine/string_searches.h"
#include "search/windows/result_table_windows.h"
#include "search/windows/search_ranges_dlg.h"
#include "search/windows/string_search_dlg.h"
#include "search/windows/table_copy_dlg.h"
#include "tests/search/windows/quick_search_fixture.h"

namespace {

using Heard = std::vector<std::pair<UINT, LONG>>;

class QuickSearchCommandTest : public QuickSearchFixture {
protected:
    // The Memory Tables window is part of the program whichever test ran before; the
    // makers of the classes are put back as they were.
    void RegisterWindows() override {
        // The makers must be read before the registrations below can replace them; read
        // afterwards, they would restore the wrong ones.
        for (int i = 0; i < 2; ++i)
            m_savedMakers[i] = FindViewerMaker(kResultClasses[i]);
        QuickSearchFixture::RegisterWindows();
        RegisterResultTableWindows();
    }
    void TearDown() override {
        QuickSearchFixture::TearDown();
        for (int i = 0; i < 2; ++i)
            RegisterViewerClass(kResultClasses[i], m_savedMakers[i]);
    }
    // The order matters: a class and its saved maker share the same index in the two arrays.
    static constexpr const char* kResultClasses[2] = {"CMemoryTablesViewer", "CSelectedTarnusViewer"};
    ViewerMaker m_savedMakers[2] = {};
    // Takes the length from the pool instead of looking for a terminator, so that an index in the
    // string is also a position in the sequence.
    std::string Letters() {
        return std::string(Pool().GetSequence(), static_cast<std::size_t>(Pool().GetSequenceLength()));
    }
    // Every start of the text in the letters, overlapping ones too.
    static std::vector<LONG> Starts(const std::string& letters, const std::string& text) {
        // Each new search starts one letter after the last hit rather than behind it. Looking for
        // "AA" in "AAA" thus gives 0 and 1.
        std::vector<LONG> starts;
        for (std::size_t at = letters.find(text); at != std::string::npos; at = letters.find(text, at + 1))
            starts.push_back(static_cast<LONG>(at));
        return starts;
    }
    // Runs the string search command with the steps on its dialog.
    void StringSearch(UINT id, std::function<void(CStringSearchDlg&)> steps) {
        WhenDialogRuns<CStringSearchDlg>(std::move(steps));
        Command(id);
    }
    // Types the number of mismatches as text, so that values such as "-2" or "9" pass through the
    // dialog's own reading and limiting.
    static void Find(CStringSearchDlg& dialog, const char* pattern, const char* mismatches) {
        dialog.SetDlgItemText(IDC_SS_PATTERN, pattern);
        dialog.SetDlgItemText(IDC_SS_MISMATCHES, mismatches);
        ClickButton(dialog, IDOK);
    }
};

TEST_F(QuickSearchCommandTest, TheCommandsAreEnabledByTheirRules) {
    for (const UINT id : {ID_STRING_PLUS, ID_STRING_MINUS, ID_SEARCH_PALINDROMES, ID_SEARCH_HAIRPINS, ID_SEARCH_RANGES})
        EXPECT_TRUE(Enabled(id)) << id;
    // Copy and Combine need a marked position in one of the tables.
    EXPECT_FALSE(Enabled(ID_COPY_MEMORY_TABLE));
    EXPECT_FALSE(Enabled(ID_COMBINE_MEMORY_TABLES));
    // One member in R3 is enough, even though R1 and R2 are still empty.
    Search().GetTable(2).Add(40);
    EXPECT_TRUE(Enabled(ID_COPY_MEMORY_TABLE));
    EXPECT_TRUE(Enabled(ID_COMBINE_MEMORY_TABLES));
    EXPECT_TRUE(Enabled(ID_INVERT_MEMORY_TABLE));
    // The hairpin-stem search takes tarnus of at most 200 letters.
    m_doc->SetTarnuLength(201, FALSE);
    EXPECT_FALSE(Enabled(ID_SEARCH_HAIRPINS));
    EXPECT_TRUE(Enabled(ID_SEARCH_PALINDROMES));
    m_doc->SetTarnuLength(200, FALSE);
    EXPECT_TRUE(Enabled(ID_SEARCH_HAIRPINS));
    // Without the search layer nothing of it is offered.
    ScopedSearchServices none(nullptr);
    for (const UINT id : {ID_STRING_PLUS, ID_STRING_MINUS, ID_SEARCH_PALINDROMES, ID_SEARCH_HAIRPINS, ID_SEARCH_RANGES,
                          ID_COPY_MEMORY_TABLE, ID_COMBINE_MEMORY_TABLES})
        EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(QuickSearchCommandTest, FindMarksTheStartsOnEitherStrandIntoTheCurrentTable) {
    const std::string letters = Letters();
    // A stretch of the sample whose reverse complement occurs too.
    std::string pattern;
    // Tries stretches of seven letters from position 1200 on and stops at the first that fits. For
    // ACGTTTG the text to be found as well would be CAAACGT. Stretches with letters other than A,
    // C, G and T are passed over, since Starts compares letters literally and knows nothing of
    // ambiguity codes.
    for (std::size_t at = 1200; pattern.empty() && at < letters.size() - 7; ++at) {
        std::string stretch = letters.substr(at, 7);
        std::string complement(stretch);
        ReverseInPlace(complement.data(), 7, TRUE, FALSE);
        if (stretch.find_first_not_of("ACGT") == std::string::npos && letters.find(complement) != std::string::npos)
            pattern = stretch;
    }
    ASSERT_FALSE(pattern.empty());
    m_doc->SetCurrentMemoryTable(1);
    // Cleared after the current table is chosen, so that only the search's own notifications are
    // compared below.
    m_listener.m_heard.clear();
    std::string caption;
    StringSearch(ID_STRING_PLUS, [&](CStringSearchDlg& dialog) {
        caption = dialog.GetWindowText().str();
        Find(dialog, pattern.c_str(), "0");
    });
    EXPECT_EQ(caption, "String Search in [+] Strand");
    EXPECT_EQ(Members(Current()), Starts(letters, pattern));
    ASSERT_EQ(Current().GetNotes().size(), 1u);
    EXPECT_EQ(Current().GetNotes()[0].m_kind, CBitArray::notePlusString);
    EXPECT_EQ(Current().GetNotes()[0].m_text, pattern.c_str());
    // A successful search sends one notification, naming the table it filled by its zero-based
    // index.
    EXPECT_EQ(m_listener.m_heard, (Heard{{NOTIFY_TABLE_CHANGED, 1}}));
    EXPECT_EQ(GetStringSearchSettings().m_pattern, pattern.c_str());
    // The table found something: the Memory Tables window shows it.
    EXPECT_NE(m_doc->FindViewer(VT_MEMORY_TABLES), nullptr);
    EXPECT_TRUE(m_boxes.Calls().empty()) << m_boxes.LastText();

    // The - strand: the reverse complement, marked at the start of the tarnu whose 5'
    // end carries the pattern.
    std::string complement(pattern);
    ReverseInPlace(complement.data(), static_cast<LONG>(complement.size()), TRUE, FALSE);
    // Moves a match to the start of a tarnu that ends with it. With 7 letters in the pattern and a
    // tarnu length of 20 the shift is -13: a match at 100 is marked at 87, and the tarnu covers 87
    // to 106. A match at 5 would give -8, before the sequence begins, and is left out.
    const LONG shift = static_cast<LONG>(pattern.size()) - Pool().GetTarnuLength();
    std::vector<LONG> expected;
    for (const LONG start : Starts(letters, complement))
        if (start + shift >= 0)
            expected.push_back(start + shift);
    StringSearch(ID_STRING_MINUS, [&](CStringSearchDlg& dialog) {
        caption = dialog.GetWindowText().str();
        // The dialog offers the pattern remembered from the first search, so this run needs no
        // typing before OK.
        EXPECT_EQ(dialog.GetDlgItemText(IDC_SS_PATTERN), pattern.c_str());
        ClickButton(dialog, IDOK);
    });
    EXPECT_EQ(caption, "String Search in [-] Strand");
    // Guards against a comparison of two empty lists, which would pass without showing anything.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Members(Current()), expected);
    EXPECT_EQ(Current().GetNotes()[0].m_kind, CBitArray::noteMinusString);
}

TEST_F(QuickSearchCommandTest, CancelSearchesNothingNotEvenTheRememberedPattern) {
    GetStringSearchSettings().m_pattern = "ACGT";
    // The member shows that a cancelled search does not clear the table either.
    Current().Add(17);
    m_listener.m_heard.clear();
    StringSearch(ID_STRING_PLUS, [](CStringSearchDlg& dialog) {
        dialog.SetDlgItemText(IDC_SS_PATTERN, "GGCC");
        ClickButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(Members(Current()), std::vector<LONG>{17});
    EXPECT_TRUE(m_listener.m_heard.empty());
    EXPECT_EQ(GetStringSearchSettings().m_pattern, "ACGT");
    EXPECT_TRUE(m_boxes.Calls().empty());
}

TEST_F(QuickSearchCommandTest, NothingFoundSaysSoAndAnEmptyPatternIsForgotten) {
    StringSearch(ID_STRING_PLUS, [](CStringSearchDlg& dialog) { Find(dialog, "CGCGCGCGCGCGCGCGCGCGCGCG", "0"); });
    // A search without a hit shows one message but sends no table notification and sets no error
    // code.
    ASSERT_EQ(m_boxes.Calls().size(), 1u);
    EXPECT_EQ(m_boxes.LastText(), "Search failed.");
    EXPECT_EQ(Current().GetCount(), 0);
    EXPECT_TRUE(m_listener.m_heard.empty());
    EXPECT_EQ(GetErrorCode(), 0);

    // This member must survive: an empty pattern starts no search, so the table is not cleared and
    // no second message appears. The typed 2 is dropped to 0 along with the pattern.
    Current().Add(5);
    StringSearch(ID_STRING_MINUS, [](CStringSearchDlg& dialog) { Find(dialog, "", "2"); });
    EXPECT_TRUE(GetStringSearchSettings().m_pattern.IsEmpty());
    EXPECT_EQ(GetStringSearchSettings().m_mismatches, 0);
    EXPECT_EQ(Members(Current()), std::vector<LONG>{5});
    EXPECT_EQ(m_boxes.Calls().size(), 1u);
}

TEST_F(QuickSearchCommandTest, TheMismatchesAreHeldToThePatternLength) {
    struct Case {
        const char* typed;
        const char* pattern;
        WORD kept;
    };
    // The number is held between 0 and the count of characters in the pattern, with the plus sign
    // counted too. For "ACG" 9 becomes 3 and -2 becomes 0; for "AC+GT" 4 stays and 7 becomes 5.
    const Case cases[] = {{"9", "ACG", 3}, {"-2", "ACG", 0}, {"1", "ACG", 1}, {"4", "AC+GT", 4}, {"7", "AC+GT", 5}};
    for (const Case& c : cases) {
        StringSearch(ID_STRING_PLUS, [&](CStringSearchDlg& dialog) { Find(dialog, c.pattern, c.typed); });
        EXPECT_EQ(GetStringSearchSettings().m_mismatches, c.kept) << c.typed << " " << c.pattern;
    }
    // With the whole pattern allowed to fail, every start matches.
    StringSearch(ID_STRING_PLUS, [](CStringSearchDlg& dialog) { Find(dialog, "ACG", "3"); });
    // A pattern of three letters can start at length - 3 + 1 positions, so 1000 letters would give
    // 998.
    EXPECT_EQ(Current().GetCount(), Pool().GetSequenceLength() - 2);
}

TEST_F(QuickSearchCommandTest, PalindromesAndHairpinStemsFillTheCurrentTableFromTheEngine) {
    QuickSearchSequence sequence{Pool().GetSequence(), Pool().GetSequenceLength(), FALSE, Pool().GetTarnuLength()};
    CBitArray palindromes(Pool().GetSequenceLength());
    // Calls the engine directly with the same sequence and limits as the document, so the test
    // checks what the command passes on and stores, not the search method itself.
    SearchPalindromes(palindromes, sequence, Search().m_palindromeMin, Search().m_currentEnd);
    ASSERT_GT(palindromes.GetCount(), 0);
    m_doc->SetCurrentMemoryTable(2);
    m_listener.m_heard.clear();
    Command(ID_SEARCH_PALINDROMES);
    EXPECT_EQ(Members(Current()), Members(palindromes));
    EXPECT_EQ(Current().GetNotes().size(), 1u);
    EXPECT_EQ(m_listener.m_heard, (Heard{{NOTIFY_TABLE_CHANGED, 2}}));

    // The command takes its range from the upper primer's limits and copies it to m_currentStart
    // and m_currentEnd, which is checked after the run.
    Search().m_upperStart = 300;
    Search().m_upperEnd = 900;
    CBitArray stems(Pool().GetSequenceLength());
    HairpinStemRange range{300, 900};
    // The limit is handed over in tenths and the temperature in kelvin, so the settings' degrees
    // Celsius are raised by 273.15. A setting of 25 would be passed as 298.15.
    SearchHairpinStems(stems, sequence, range, HairpinLimitTenths(m_doc->GetParameters()->m_limit),
                       m_doc->GetParameters()->m_degrC + 273.15f);
    // Without hits in the expected table, a command that did nothing could pass the comparison.
    ASSERT_GT(stems.GetCount(), 0);
    m_listener.m_heard.clear();
    Command(ID_SEARCH_HAIRPINS);
    EXPECT_EQ(Members(Current()), Members(stems));
    // The table still carried the palindrome note, so a single note of the hairpin kind shows that
    // a new search replaces the old history.
    ASSERT_EQ(Current().GetNotes().size(), 1u);
    EXPECT_EQ(Current().GetNotes()[0].m_kind, CBitArray::noteHairpinStems);
    EXPECT_EQ(Search().m_currentStart, 300);
    EXPECT_EQ(Search().m_currentEnd, 900);
    EXPECT_EQ(m_listener.m_heard, (Heard{{NOTIFY_TABLE_CHANGED, 2}}));
    EXPECT_TRUE(m_boxes.Calls().empty()) << m_boxes.LastText();

    // A hairpin limit nothing reaches leaves the table empty: the search failed.
    m_doc->GetParameters()->m_limit = -99.0f;
    // The stems found before must disappear: unlike a cancelled search, a failed one does not keep
    // the earlier members.
    Command(ID_SEARCH_HAIRPINS);
    EXPECT_EQ(Current().GetCount(), 0);
    EXPECT_EQ(m_boxes.LastText(), "Search failed.");
}

TEST_F(QuickSearchCommandTest, CopyAndCombineTakeTheTablesChosenInTheCopyDialog) {
    Search().GetTable(0).AddRange(10, 12);
    Search().GetTable(0).AddNote(CBitArray::notePalindromes, 0, "");
    Search().GetTable(1).AddRange(11, 14);
    m_doc->SetCurrentMemoryTable(0);
    m_listener.m_heard.clear();
    std::vector<int> proposed;
    WhenDialogRuns<CTableCopyDlg>([&](CTableCopyDlg& dialog) {
        EXPECT_EQ(dialog.GetWindowText(), "Copy");
        // The buttons are read before OK is pressed, to record what the dialog proposes by itself.
        // Accepted unchanged, the proposal copies the current table R1 to R3.
        for (const UINT id : {1083u, 1084u, 1085u, 1086u, 1087u, 1100u})
            proposed.push_back(ButtonOf(dialog, id)->GetCheck());
        ClickButton(dialog, IDOK);
    });
    Command(ID_COPY_MEMORY_TABLE);
    EXPECT_EQ(proposed, (std::vector<int>{1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(Members(Search().GetTable(2)), (std::vector<LONG>{10, 11, 12}));
    // R1's note travels with its members, so the copy keeps the history of the search.
    EXPECT_EQ(Search().GetTable(2).GetNotes().size(), 1u);
    EXPECT_EQ(m_listener.m_heard, (Heard{{NOTIFY_TABLE_CHANGED, 2}}));

    // The same table twice changes nothing and says nothing.
    m_listener.m_heard.clear();
    WhenDialogRuns<CTableCopyDlg>([](CTableCopyDlg& dialog) {
        ButtonOf(dialog, 1086)->Click();
        ClickButton(dialog, IDOK);
    });
    Command(ID_COPY_MEMORY_TABLE);
    EXPECT_EQ(Members(Search().GetTable(0)), (std::vector<LONG>{10, 11, 12}));
    EXPECT_TRUE(m_listener.m_heard.empty());

    // Combine: R1 AND R2 lands in the current table.
    WhenDialogRuns<CTableCopyDlg>([](CTableCopyDlg& dialog) {
        ButtonOf(dialog, 1087)->Click();
        ClickButton(dialog, IDOK);
    });
    Command(ID_COMBINE_MEMORY_TABLES);
    // R1 holds 10 to 12 and R2 holds 11 to 14, which leaves 11 and 12. R1 is both an operand and
    // the target here, so its old members are overwritten by the result.
    EXPECT_EQ(Members(Search().GetTable(0)), (std::vector<LONG>{11, 12}));
    EXPECT_EQ(m_listener.m_heard, (Heard{{NOTIFY_TABLE_CHANGED, 0}}));

    // Cancel copies nothing.
    m_listener.m_heard.clear();
    // The dialog is left through Cancel with its proposal untouched, the same proposal that OK
    // would have carried out.
    WhenDialogRuns<CTableCopyDlg>([](CTableCopyDlg& dialog) { ClickButton(dialog, IDCANCEL); });
    Command(ID_COPY_MEMORY_TABLE);
    EXPECT_TRUE(m_listener.m_heard.empty());
}

}  // namespace
