// The program's help pages: every context the program names has a line, every line a
// page, every page a way from the contents; the menu commands that open a dialog
// have pages; the run-time menus share their pages; F1 on an analysis window and on
// the placeholder opens the window's page.
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QRegularExpression>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/shell/help_contexts.h"
#include "app/shell/main_menu.h"
#include "app/shell/sequence_menus.h"
#include "app/viewers/close_frame.h"
#include "app_test_support.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/help.h"
#include "tests/support/help_pages.h"

extern const char* const kDialogTemplateText;

namespace {

std::filesystem::path HelpFolder() {
    return AfxGetHelpFolder().c_str();
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The pages a page links to.
std::set<std::string> LinksOf(const std::filesystem::path& page) {
    std::set<std::string> links;
    static const QRegularExpression href(QStringLiteral("href=\"([^\"#]+)\""));
    const QString text = QString::fromStdString(ReadText(page));
    for (auto it = href.globalMatch(text); it.hasNext();)
        links.insert(it.next().captured(1).toStdString());
    return links;
}

TEST(HelpPages, EveryContextTheProgramNamesHasAPageOrShowsTheContentsOnPurpose) {
    for (const DWORD context : NamedHelpContexts()) {
        if (context & 0x80000000u) {
            EXPECT_FALSE(AfxGetHelpPopupText(context).IsEmpty()) << std::hex << context;
            continue;
        }
        const CString page = AfxGetHelpPage(context);
        ASSERT_FALSE(page.IsEmpty()) << "no line for context " << std::hex << context;
        EXPECT_TRUE(std::filesystem::is_regular_file(HelpFolder() / page.c_str())) << page.c_str();
    }
}

TEST(HelpPages, EveryDialogHasAPageOrShowsTheContentsOnPurpose) {
    std::vector<DialogTemplate> templates;
    ASSERT_TRUE(ParseDialogTemplates(kDialogTemplateText, templates, nullptr));
    for (const DialogTemplate& dialog : templates) {
        // Forms and bars inside windows have no caption and take the window's help;
        // a sheet's page has its tab's caption and answers with its own.
        if ((dialog.style & WS_CHILD) && dialog.caption.IsEmpty())
            continue;
        const CString page = AfxGetHelpPage(HID_BASE_RESOURCE + dialog.id);
        EXPECT_FALSE(page.IsEmpty()) << "no line for dialog " << dialog.id;
        EXPECT_TRUE(std::filesystem::is_regular_file(HelpFolder() / page.c_str())) << dialog.id;
    }
}

TEST(HelpPages, EveryMenuCommandThatOpensADialogHasAPage) {
    ExpectDialogCommandsHavePages(MainFrameMenu(), "main window");
    ExpectDialogCommandsHavePages(SequenceDocumentMenu(), "sequence document");
}

TEST(HelpPages, EveryPageIsReachedFromTheContentsAndEveryLinkLeadsToAPage) {
    std::set<std::string> pages;
    for (const auto& entry : std::filesystem::directory_iterator(HelpFolder())) {
        if (entry.path().extension() == ".html")
            pages.insert(entry.path().filename().string());
    }
    ASSERT_TRUE(pages.count(kHelpContentsPage));
    const std::set<std::string> fromContents = LinksOf(HelpFolder() / kHelpContentsPage);
    for (const std::string& page : pages) {
        if (page != kHelpContentsPage) {
            EXPECT_TRUE(fromContents.count(page)) << page << " is not in the contents";
        }
        for (const std::string& link : LinksOf(HelpFolder() / page))
            EXPECT_TRUE(pages.count(link)) << page << " links to " << link;
    }
    // Every line of the context list names a page that is there.
    std::istringstream lines(ReadText(HelpFolder() / "contexts.txt"));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string context, page;
        fields >> context >> page;
        EXPECT_TRUE(pages.count(page)) << line;
    }
}

TEST(HelpContexts, TheRunTimeMenuEntriesShareOnePageEach) {
    const struct {
        DWORD context;
        DWORD shown;
    } cases[] = {
        {98400, HELP_DATABASE_LINK},
        {98415, HELP_DATABASE_LINK},
        {98399, 98399},
        {98416, 98416},
        {98502, HELP_EDITOR_MERGE_DATABASE},
        {98517, HELP_EDITOR_MERGE_DATABASE},
        {98501, 98501},
        {98518, 98518},
        {0x18030, 0x18030},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemapHelpContext(c.context), c.shown) << c.context;
    EXPECT_EQ(AfxGetHelpPage(HELP_DATABASE_LINK), CString("database.html"));
    EXPECT_EQ(AfxGetHelpPage(HELP_EDITOR_MERGE_DATABASE), CString("sequence_editor.html"));
}

class HelpWindowTest : public DocumentFixture {
protected:
    void TearDown() override {
        AfxCloseHelpWindow();
        DocumentFixture::TearDown();
    }
};

TEST_F(HelpWindowTest, F1OnAnAnalysisWindowAndOnThePlaceholderOpensTheirPages) {
    CTarnuDoc* doc = NewSequence();
    ASSERT_NE(doc, nullptr);
    CDocViewer* viewer = doc->OpenViewer(kHybr, 0);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->GetFrame()->SendMessage(WM_COMMANDHELP));
    EXPECT_EQ(AfxGetShownHelpPage(), CString("hybridization_time.html"));
    // F1 on the main window's own area: the active window's page.
    AfxCloseHelpWindow();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(m_main->GetWidget(), &f1);
    EXPECT_EQ(AfxGetShownHelpPage(), CString("hybridization_time.html"));

    doc = OpenSequence("/work/seq/alpha.seq");
    ASSERT_NE(doc, nullptr);
    doc->OpenViewer(kHybr, 0)->GetFrame()->GetWidget()->close();
    CCloseFrame* placeholder = doc->GetDocumentFrame();
    ASSERT_NE(placeholder, nullptr);
    EXPECT_TRUE(placeholder->SendMessage(WM_COMMANDHELP));
    EXPECT_EQ(AfxGetShownHelpPage(), CString("document_window.html"));
    // Help Topics from the menus.
    EXPECT_TRUE(m_main->OnCmdMsg(ID_HELP_FINDER));
    EXPECT_EQ(AfxGetShownHelpPage(), CString("index.html"));
}

}  // namespace
