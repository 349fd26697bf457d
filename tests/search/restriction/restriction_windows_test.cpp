// The restriction windows as a user meets them: the Search menu's commands on the
// sample, their dialogs, the Searching dialog, the map and table windows, saved work.
#include <gtest/gtest.h>

#include <string>

#include "app/dialogs/search_progress.h"
#include "app/reports/report_writer.h"
#include "platform/ui/cmd_ui.h"
#include "search/restriction/restriction_dialogs.h"
#include "search/restriction/restriction_map_view.h"
#include "search/restriction/restriction_table_view.h"
#include "search/restriction/restriction_viewers.h"
#include "tests/search/restriction/restriction_window_fixture.h"

namespace {

using RestrictionWindows = RestrictionWindowFixture;

std::string Text(const CString& text) {
    return std::string(text.c_str());
}

TEST_F(RestrictionWindows, BothSearchCommandsAreEnabled) {
    for (const UINT id : {ID_RESTRICTION_SITES, ID_RESTRICTION_SITES_PROTEIN}) {
        // With a CCmdUI the document is only asked for the command's state; the fixture's Search
        // passes nullptr to the same call to run it.
        CCmdUI ui(id);
        ASSERT_TRUE(m_doc->OnCmdMsg(id, &ui));
        EXPECT_TRUE(ui.m_bEnabled) << id;
    }
}

TEST_F(RestrictionWindows, TheSearchOpensTheMapAndTheTable) {
    // Without steps the helper just presses Return, so the search runs on the dialog's default
    // choices, and these open both windows.
    Search(ID_RESTRICTION_SITES);
    const CRestrictionSitesIOBuffer* result = m_doc->GetRestrictionResult();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetSites()->GetCount(), 444);
    // Two entries would be the closing marker and the end alone, which is what a search with no
    // enzymes leaves.
    EXPECT_GT(result->m_entriesUsed, 2);
    EXPECT_EQ(m_doc->GetParameters()->m_restrEnzDB, CString(kEnzymeList));
    auto* map = dynamic_cast<CRestrMapViewer*>(m_doc->FindViewer(VT_RESTR_MAP));
    auto* table = dynamic_cast<CRestrTableViewer*>(m_doc->FindViewer(VT_RESTR_TABLE));
    ASSERT_NE(map, nullptr);
    ASSERT_NE(table, nullptr);
    const std::string doc = Text(m_doc->GetTitle());
    EXPECT_EQ(Title(map), doc + " - Map [NICE6&UP.ENZ]");
    EXPECT_EQ(Title(table), doc + " - Table [NICE6&UP.ENZ]");
    // One map row and one table block per cutting enzyme.
    const std::size_t cutting = map->CuttingRows().size();
    ASSERT_GT(cutting, 0u);
    auto* header = ViewOf<CMainMapView>(map);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->m_rows, static_cast<int>(cutting));
    ASSERT_NE(header->GetBody(), nullptr);
    EXPECT_EQ(header->GetBody()->GetExtent().cy, static_cast<LONG>(cutting) * header->GetBody()->m_rowHeight + 1);
    auto* tableHeader = ViewOf<CMainTableView>(table);
    ASSERT_NE(tableHeader, nullptr);
    ASSERT_NE(tableHeader->GetBody(), nullptr);
    // One entry per cutting enzyme and a closing 0, hence one more than there are rows.
    EXPECT_EQ(tableHeader->GetBody()->m_blockLines.size(), cutting + 1);
    EXPECT_EQ(tableHeader->GetBody()->m_blockLines.back(), 0);
}

TEST_F(RestrictionWindows, TheResultLivesAsLongAsOneOfItsWindows) {
    Search(ID_RESTRICTION_SITES);
    ASSERT_NE(m_doc->GetRestrictionResult(), nullptr);
    // Both windows depend on the one result: with the table gone the map still keeps it, and only
    // the second close lets it go. A pointer to it must not be used past that point.
    m_doc->CloseViewer(VT_RESTR_TABLE);
    EXPECT_NE(m_doc->GetRestrictionResult(), nullptr);
    m_doc->CloseViewer(VT_RESTR_MAP);
    EXPECT_EQ(m_doc->GetRestrictionResult(), nullptr);
}

TEST_F(RestrictionWindows, CancelLeavesTheDocumentAlone) {
    Search(ID_RESTRICTION_SITES);
    const CRestrictionSitesIOBuffer* before = m_doc->GetRestrictionResult();
    ASSERT_NE(before, nullptr);
    Search(ID_RESTRICTION_SITES, [](CDialog&) { PressKey(Qt::Key_Escape); });
    // The same address shows that Escape neither replaced nor dropped the result; the old pointer
    // is only compared, not read through.
    EXPECT_EQ(m_doc->GetRestrictionResult(), before);
    EXPECT_NE(m_doc->FindViewer(VT_RESTR_MAP), nullptr);
}

TEST_F(RestrictionWindows, StopLeavesNoResult) {
    // The inner steps are queued before Return is pressed, because Return starts the search and
    // the Searching dialog then runs a loop of its own, in which they are carried out.
    Search(ID_RESTRICTION_SITES, [](CDialog&) {
        // Stop in the Searching dialog, before its first step.
        WhenLoopRuns([] {
            if (auto* searching = dynamic_cast<CSearchingDlg*>(ActiveDialog()))
                searching->SendMessage(WM_COMMAND, IDC_SEARCH_STOP, 0);
            else
                ADD_FAILURE() << "no Searching dialog";
        });
        PressKey(Qt::Key_Return);
    });
    EXPECT_EQ(m_doc->GetRestrictionResult(), nullptr);
    EXPECT_EQ(m_doc->FindViewer(VT_RESTR_MAP), nullptr);
    EXPECT_EQ(m_doc->GetDeferredTaskCode(), 0u);
}

TEST_F(RestrictionWindows, APortionIsStoredInOrderAsIndexes) {
    bool editsOffForEntire = false;
    Search(ID_RESTRICTION_SITES, [&](CDialog& dialog) {
        // The search starts on a portion; Entire takes the edits out of use.
        dialog.CheckDlgButton(IDC_RESTR_ENTIRE, 1);
        dialog.CheckDlgButton(IDC_RESTR_PORTION, 0);
        // Setting the marks tells the dialog nothing, so the command message is sent after them to
        // make it react as it would to a click. The way back to a portion below needs the same.
        dialog.SendMessage(WM_COMMAND, IDC_RESTR_ENTIRE, 0);
        CWnd* start = dialog.GetDlgItem(IDC_RESTR_START);
        // Read while the dialog is open, since it is gone when Search returns. A missing edit
        // leaves the flag false and fails the test too.
        editsOffForEntire = start && !start->IsWindowEnabled();
        dialog.CheckDlgButton(IDC_RESTR_ENTIRE, 0);
        dialog.CheckDlgButton(IDC_RESTR_PORTION, 1);
        dialog.SendMessage(WM_COMMAND, IDC_RESTR_PORTION, 0);
        // The larger number comes first. The result holds the two in rising order and less one, as
        // indexes: 100 becomes 99 and 500 becomes 499.
        dialog.SetDlgItemText(IDC_RESTR_START, "500");
        dialog.SetDlgItemText(IDC_RESTR_END, "100");
        dialog.CheckDlgButton(IDC_RESTR_CIRCULAR, 0);
        dialog.CheckDlgButton(IDC_RESTR_LINEAR, 1);
        dialog.CheckDlgButton(IDC_RESTR_TABLE, 0);
        PressKey(Qt::Key_Return);
    });
    EXPECT_TRUE(editsOffForEntire);
    const CRestrictionSitesIOBuffer* result = m_doc->GetRestrictionResult();
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->m_entire);
    EXPECT_EQ(result->m_rangeStart, 99);
    EXPECT_EQ(result->m_rangeEnd, 499);
    EXPECT_FALSE(result->m_circular);
    EXPECT_NE(m_doc->FindViewer(VT_RESTR_MAP), nullptr);
    EXPECT_EQ(m_doc->FindViewer(VT_RESTR_TABLE), nullptr);
}

TEST_F(RestrictionWindows, AMissingEnzymeFileDisablesOk) {
    // The path has to be in the parameters before the command runs, because the dialog already
    // judges the file while it is open.
    m_doc->GetParameters()->m_restrEnzDB = m_folder.File("none.enz").c_str();
    // Starts as true, so the test fails if the steps never run.
    bool okEnabled = true;
    std::string name;
    Search(ID_RESTRICTION_SITES, [&](CDialog& dialog) {
        okEnabled = dialog.GetDlgItem(IDOK)->IsWindowEnabled();
        name = Text(dialog.GetDlgItemText(IDC_RESTR_DATABASE_NAME));
        PressKey(Qt::Key_Escape);
    });
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(name, "<Unknown>");
    EXPECT_EQ(m_doc->GetRestrictionResult(), nullptr);
}

TEST_F(RestrictionWindows, SavedWorkBringsTheWindowsBack) {
    Search(ID_RESTRICTION_SITES);
    // Copied as a number, because the result is not to be read through an old pointer after
    // RoundTrip; the result and the windows are looked up again below.
    const LONG used = m_doc->GetRestrictionResult()->m_entriesUsed;
    RoundTrip();
    const CRestrictionSitesIOBuffer* result = m_doc->GetRestrictionResult();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->m_entriesUsed, used);
    EXPECT_EQ(result->GetSequence(), Pool().GetSequence());
    auto* map = dynamic_cast<CRestrMapViewer*>(m_doc->FindViewer(VT_RESTR_MAP));
    auto* table = dynamic_cast<CRestrTableViewer*>(m_doc->FindViewer(VT_RESTR_TABLE));
    ASSERT_NE(map, nullptr);
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(map->CuttingRows().empty());
    // The table's labels stand over their columns: header and body scrolled alike.
    auto* header = ViewOf<CMainTableView>(table);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->m_scrollOffset, header->GetBody()->GetPosition().x);
}

TEST_F(RestrictionWindows, ReplacedLettersCloseTheWindowsAndDropTheResult) {
    Search(ID_RESTRICTION_SITES);
    const std::string edited(500, 'A');
    m_doc->AcceptEditedText(edited.c_str(), 500, 1, VT_EDIT_SEQUENCE, FALSE);
    // Queued events are run before the checks, so that windows closed only from the event loop are
    // gone by then as well.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_doc->FindViewer(VT_RESTR_MAP), nullptr);
    EXPECT_EQ(m_doc->FindViewer(VT_RESTR_TABLE), nullptr);
    EXPECT_EQ(m_doc->GetRestrictionResult(), nullptr);
}

TEST_F(RestrictionWindows, NewNumberingReachesTheMapsResultAndTheTablesCopy) {
    Search(ID_RESTRICTION_SITES);
    auto* map = dynamic_cast<CRestrMapViewer*>(m_doc->FindViewer(VT_RESTR_MAP));
    auto* table = dynamic_cast<CRestrTableViewer*>(m_doc->FindViewer(VT_RESTR_TABLE));
    ASSERT_NE(map, nullptr);
    ASSERT_NE(table, nullptr);
    // The notification carries no number, only nullptr, so 101 has to be in the pool before it
    // goes out.
    Pool().m_firstNumber = 101;
    m_doc->Notify(NOTIFY_NUMBERING_CHANGED, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(map->m_firstPosition, 101);
    EXPECT_EQ(table->m_firstPosition, 101);
    EXPECT_EQ(m_doc->GetRestrictionResult()->m_firstPosition, 101);
}

TEST_F(RestrictionWindows, TheProteinSearchOpensItsWindows) {
    Search(ID_RESTRICTION_SITES_PROTEIN);
    // The protein search has a result and viewer codes of its own, apart from those of the other
    // search. Its window titles name no enzyme file, as the exact texts below show.
    const CRestrictionSitesProtIOBuffer* result = m_doc->GetProteinRestrictionResult();
    ASSERT_NE(result, nullptr);
    auto* map = dynamic_cast<CProtMapViewer*>(m_doc->FindViewer(VT_RESTR_PROT_MAP));
    auto* table = dynamic_cast<CProtTableViewer*>(m_doc->FindViewer(VT_RESTR_PROT_TABLE));
    ASSERT_NE(map, nullptr);
    ASSERT_NE(table, nullptr);
    const std::string doc = Text(m_doc->GetTitle());
    EXPECT_EQ(Title(map), doc + " - Map");
    EXPECT_EQ(Title(table), doc + " - Table");
    EXPECT_EQ(map->m_enzymeNames.size(), 79u);
    RoundTrip();
    EXPECT_NE(m_doc->GetProteinRestrictionResult(), nullptr);
    EXPECT_NE(m_doc->FindViewer(VT_RESTR_PROT_MAP), nullptr);
    EXPECT_NE(m_doc->FindViewer(VT_RESTR_PROT_TABLE), nullptr);
}

TEST_F(RestrictionWindows, NoEndCutTypeFindsNoSites) {
    // Has to exist before the search, since the message box comes up while the command runs.
    MessageBoxRecorder boxes;
    Search(ID_RESTRICTION_SITES_PROTEIN, [](CDialog& dialog) {
        // With all four cut types off, OK still goes through: the outcome is a single message box,
        // with neither a result nor a map window.
        for (const UINT id : {IDC_RESTR_BLUNT, IDC_RESTR_ODD, IDC_RESTR_OVERHANG3, IDC_RESTR_OVERHANG5})
            dialog.CheckDlgButton(static_cast<int>(id), 0);
        PressKey(Qt::Key_Return);
    });
    EXPECT_EQ(m_doc->GetProteinRestrictionResult(), nullptr);
    EXPECT_EQ(m_doc->FindViewer(VT_RESTR_PROT_MAP), nullptr);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "No sites found.");
}

}  // namespace

namespace {

// The table's report goes into the same file as the other windows' blocks (Save
// Data, printing): its lines end as theirs do, with no bare line feed.
TEST_F(RestrictionWindows, TheReportEndsEveryLineAsTheOtherReportsDo) {
    Search(ID_RESTRICTION_SITES);
    auto* table = dynamic_cast<CRestrTableViewer*>(m_doc->FindViewer(VT_RESTR_TABLE));
    ASSERT_NE(table, nullptr);
    const std::string path = m_folder.File("sites.txt");
    {
        CReportWriter writer(path.c_str(), TRUE);
        table->Report(writer);
        writer.Close();
    }
    // The raw bytes are needed, because reading in text mode could turn "\r\n" into "\n" and hide
    // the difference.
    const std::string text = ReadFileBytes(path);
    ASSERT_NE(text.find("Search Range:"), std::string::npos);
    std::size_t breaks = 0, bare = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') {
            ++breaks;
            // The test for i == 0 comes first and keeps text[i - 1] inside the string. The
            // conditional covers the whole "or", so a bare line feed adds 1 and "\r\n" adds 0.
            bare += i == 0 || text[i - 1] != '\r' ? 1 : 0;
        }
    // Each cutting enzyme takes at least one line besides the heading. Without this check, a text
    // with no line breaks would pass the count of bare ones unnoticed.
    EXPECT_GT(breaks, table->CuttingRows().size());
    EXPECT_EQ(bare, 0u);
}

}  // namespace
