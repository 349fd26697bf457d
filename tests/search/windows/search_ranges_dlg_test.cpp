#include "search/windows/search_ranges_dlg.h"

#include <string>
#include <vector>

#include "chemistry/sequence/position_numbering.h"
#include "tests/search/windows/quick_search_fixture.h"

namespace {

using Heard = std::vector<std::pair<UINT, LONG>>;

constexpr UINT kFields[] = {IDC_SR_PLUS_FROM, IDC_SR_PLUS_TO,     IDC_SR_MINUS_FROM,
                            IDC_SR_MINUS_TO,  IDC_SR_PRODUCT_MIN, IDC_SR_PRODUCT_MAX};

std::vector<std::string> Fields(const CDialog& dialog) {
    std::vector<std::string> texts;
    for (const UINT id : kFields)
        texts.push_back(dialog.GetDlgItemText(static_cast<int>(id)).str());
    return texts;
}

void Type(CDialog& dialog, const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i)
        dialog.SetDlgItemText(static_cast<int>(kFields[i]), texts[i].c_str());
}

class SearchRangesTest : public QuickSearchFixture {
protected:
    LONG N() { return Pool().GetSequenceLength(); }
    LONG L() { return Pool().GetTarnuLength(); }
    std::string Number(LONG index) { return std::to_string(PositionNumber(index, Pool().m_firstNumber)); }
};

TEST(SearchRangesDefaults, ProductLengthsFromTheSequenceAndTarnuLengths) {
    struct Case {
        LONG n, l, minimum, maximum;
    };
    const Case cases[] = {{300, 21, 42, 300}, {1000, 21, 150, 1000}, {1000, 100, 200, 1000},
                          {399, 21, 42, 399}, {400, 21, 150, 400},   {30, 21, 30, 30}};
    for (const Case& c : cases) {
        LONG minimum = 0;
        LONG maximum = 0;
        CSearchRangesDlg::DefaultProductLengths(c.n, c.l, minimum, maximum);
        EXPECT_EQ(minimum, c.minimum) << c.n << " " << c.l;
        EXPECT_EQ(maximum, c.maximum) << c.n << " " << c.l;
    }
}

TEST_F(SearchRangesTest, OpensOnTheEnginesRangesAsNumbersWithReversedPairsInOrder) {
    Search().m_upperStart = 499;
    Search().m_upperEnd = 99;
    Search().m_lowerStart = 10;
    Search().m_lowerEnd = 20;
    Search().m_productMin = 800;
    Search().m_productMax = 300;
    std::vector<std::string> shown;
    std::string header;
    bool parameters = false;
    BYTE openFlag = 0;
    WhenDialogRuns<CSearchRangesDlg>([&](CSearchRangesDlg& dialog) {
        shown = Fields(dialog);
        header = dialog.GetDlgItemText(IDC_SR_HEADER).str();
        parameters = IsEnabled(dialog, IDC_SR_PARAMETERS);
        openFlag = m_doc->m_rangesDialogOpen;
        ClickButton(dialog, IDCANCEL);
    });
    Command(ID_SEARCH_RANGES);
    EXPECT_EQ(shown, (std::vector<std::string>{"100", "500", "11", "21", "300", "800"}));
    EXPECT_EQ(header,
              "Sequence File: " + std::string(m_doc->GetTitle()) + " --- [" + Number(0) + " to " + Number(N()) + "]");
    // The search layer has the Search Parameters sheet: the button is on.
    EXPECT_TRUE(parameters);
    EXPECT_EQ(openFlag, 1);
    EXPECT_EQ(m_doc->m_rangesDialogOpen, 0);
    EXPECT_EQ(Search().m_upperStart, 499);
    EXPECT_TRUE(m_listener.m_heard.empty());
}

TEST_F(SearchRangesTest, OkStoresIndicesInOrderAndTellsOnlyAStrandChange) {
    WhenDialogRuns<CSearchRangesDlg>([&](CSearchRangesDlg& dialog) {
        Type(dialog, {"500", "100", "201", "301", "400", "350"});
        ClickButton(dialog, IDOK);
    });
    Command(ID_SEARCH_RANGES);
    EXPECT_EQ(Search().m_upperStart, 99);
    EXPECT_EQ(Search().m_upperEnd, 499);
    EXPECT_EQ(Search().m_lowerStart, 200);
    EXPECT_EQ(Search().m_lowerEnd, 300);
    EXPECT_EQ(Search().m_productMin, 350);
    EXPECT_EQ(Search().m_productMax, 400);
    EXPECT_EQ(m_listener.m_heard, (Heard{{NOTIFY_SEARCH_RANGES, 0}}));

    // The product lengths alone are stored without a word.
    m_listener.m_heard.clear();
    WhenDialogRuns<CSearchRangesDlg>([&](CSearchRangesDlg& dialog) {
        dialog.SetDlgItemText(IDC_SR_PRODUCT_MAX, "900");
        ClickButton(dialog, IDOK);
    });
    Command(ID_SEARCH_RANGES);
    EXPECT_EQ(Search().m_productMax, 900);
    EXPECT_EQ(Search().m_upperStart, 99);
    EXPECT_TRUE(m_listener.m_heard.empty());
}

TEST_F(SearchRangesTest, DefaultsCoverTheWholeSequence) {
    Search().m_upperStart = 40;
    Search().m_lowerEnd = 70;
    std::vector<std::string> shown;
    WhenDialogRuns<CSearchRangesDlg>([&](CSearchRangesDlg& dialog) {
        ClickButton(dialog, IDC_SR_DEFAULTS);
        shown = Fields(dialog);
        ClickButton(dialog, IDOK);
    });
    Command(ID_SEARCH_RANGES);
    const std::string last = Number(N() - L());
    EXPECT_EQ(shown, (std::vector<std::string>{"1", last, "1", last, "150", std::to_string(N())}));
    EXPECT_EQ(Search().m_upperStart, 0);
    EXPECT_EQ(Search().m_lowerEnd, N() - L());
}

TEST_F(SearchRangesTest, NumbersOutsideTheSequenceAndAMissingZeroAreRefused) {
    struct Case {
        LONG firstNumber;
        UINT field;
        std::string typed;
        std::string message;
    };
    const LONG n = N();
    const LONG l = L();
    const std::string lastPlain = std::to_string(PositionNumber(n - l, 1));
    const std::string lastFromMinus = std::to_string(PositionNumber(n - l, -10));
    const Case cases[] = {
        {1, IDC_SR_PLUS_TO, std::to_string(PositionNumber(n - l, 1) + 1),
         "Please enter an integer between 1 and " + lastPlain + "."},
        {1, IDC_SR_MINUS_FROM, "0", "Please enter an integer between 1 and " + lastPlain + "."},
        {1, IDC_SR_PRODUCT_MIN, std::to_string(2 * l - 1),
         "Please enter an integer between " + std::to_string(2 * l) + " and " + std::to_string(n) + "."},
        {1, IDC_SR_PRODUCT_MAX, std::to_string(n + 1),
         "Please enter an integer between " + std::to_string(2 * l) + " and " + std::to_string(n) + "."},
        {1, IDC_SR_PLUS_FROM, "ten", "Please enter an integer."},
        // Numbered from -10 there is no position 0.
        {-10, IDC_SR_MINUS_FROM, "0", "Entered number cannot be 0."},
        {-10, IDC_SR_PLUS_TO, "0", "Entered number cannot be 0."},
        {-10, IDC_SR_PLUS_FROM, "-11", "Please enter an integer between -10 and " + lastFromMinus + "."},
    };
    for (const Case& c : cases) {
        Pool().m_firstNumber = c.firstNumber;
        Search().m_upperStart = 0;
        bool stayed = false;
        WhenDialogRuns<CSearchRangesDlg>([&](CSearchRangesDlg& dialog) {
            dialog.SetDlgItemText(static_cast<int>(c.field), c.typed.c_str());
            ClickButton(dialog, IDOK);
            stayed = !dialog.HasEnded();
            ClickButton(dialog, IDCANCEL);
        });
        Command(ID_SEARCH_RANGES);
        EXPECT_TRUE(stayed) << c.typed;
        EXPECT_EQ(m_boxes.LastText(), c.message) << c.firstNumber << " " << c.typed;
        EXPECT_TRUE(m_listener.m_heard.empty());
    }
    // Numbered from -10, -1 is the position before 1: index 9.
    Pool().m_firstNumber = -10;
    WhenDialogRuns<CSearchRangesDlg>([&](CSearchRangesDlg& dialog) {
        dialog.SetDlgItemText(IDC_SR_PLUS_FROM, "-1");
        dialog.SetDlgItemText(IDC_SR_PLUS_TO, "1");
        ClickButton(dialog, IDOK);
    });
    Command(ID_SEARCH_RANGES);
    EXPECT_EQ(Search().m_upperStart, 9);
    EXPECT_EQ(Search().m_upperEnd, 10);
}

}  // namespace
