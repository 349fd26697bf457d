// "tarnu --print" as the program runs it: the sample's report, as the Print/Save
// choices name it, goes to a PDF file beside the sample when no printer is there,
// and the program ends without showing a window.
#include <cstdlib>
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "analyses/analysis_windows.h"
#include "app/documents/document_list.h"
#include "app/documents/sequence_doc.h"
#include "app/shell/tarnu_app.h"
#include "chemistry/settings/parameters.h"
#include "platform/ui/printing.h"
#include "tests/platform/ui/ui_test_support.h"
#include "tests/support/home_folder.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/pdf_text.h"
#include "tests/support/temp_folder.h"

namespace {

class PrintingApp : public CTarnuApp {
protected:
    BOOL IsShiftHeld() override { return FALSE; }
};

class PrintCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearPendingQuit();
        m_home.emplace(m_folder.Path());
        RegisterSequenceDocuments();
        RegisterAnalysisWindows();
        std::filesystem::copy_file(TARNU_SOURCE_DATA_DIR "/SAMPLES/sample.seq", m_folder.File("sample.seq"));
    }
    void TearDown() override {
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
        FlushDeferredDeletes();
        m_home.reset();
    }

    TempFolder m_folder;
    std::optional<HomeFolder> m_home;
    PrintingApp m_app;
};

TEST_F(PrintCommandTest, ThePrintVerbWritesTheReportBesideTheDocument) {
    if (IsPrinterInstalled())
        GTEST_SKIP() << "a printer is installed: the report would go to it";
    // The settings choose the duplex and hairpin reports of the current tarnu.
    m_app.SetRegistryKey("Korvanta");
    {
        CParameters settings;
        settings.SetDefaults(SG_ALL);
        settings.m_psOptions.fill(0);
        settings.m_psOptions[1] = 1;
        settings.m_psOptions[2] = 1;
        settings.SaveToRegistry(SG_ALL);
    }
    ASSERT_TRUE(m_app.FlushProfile());

    std::string sample = m_folder.File("sample.seq");
    std::string verb = "--print";
    std::string program = "tarnu";
    char* argv[] = {program.data(), verb.data(), sample.data(), nullptr};
    m_app.m_argc = 3;
    m_app.m_argv = argv;
    ASSERT_TRUE(m_app.InitInstance());
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
    EXPECT_EQ(CountDocuments(DOC_KIND_ANY), 0);
    m_app.ExitInstance();

    const std::string text = PdfText(m_folder.File("sample.pdf"));
    EXPECT_NE(text.find("Sequence: sample.seq"), std::string::npos) << text;
    EXPECT_NE(text.find("Duplex"), std::string::npos) << text;
    EXPECT_NE(text.find("Hairpin"), std::string::npos) << text;
    EXPECT_EQ(GetDirectPrintOutput(), "");
    // The window that never showed left no placement to restore next time.
    std::vector<BYTE> placement;
    EXPECT_FALSE(m_app.GetProfileBinary("Size & Position", "[Main_Window_Placement]", placement));
}

struct RefusedFile {
    const char* what;
    std::string bytes;
    bool exists;  // false: the named file is not there
};

void PrintTo(const RefusedFile& file, std::ostream* os) {
    *os << file.what;
}

class RefusedPrintTest : public PrintCommandTest, public ::testing::WithParamInterface<RefusedFile> {};

TEST_P(RefusedPrintTest, IsReportedOnStandardErrorAndFails) {
    // Without a window nobody could answer a box: the messages go to standard error.
    const RefusedFile& c = GetParam();
    const std::string path = m_folder.File(std::string(c.what) + ".seq");
    if (c.exists)
        m_folder.Write(std::string(c.what) + ".seq", c.bytes);
    std::string verb = "--print";
    std::string program = "tarnu";
    std::string name = path;
    char* argv[] = {program.data(), verb.data(), name.data(), nullptr};
    m_app.m_argc = 3;
    m_app.m_argv = argv;
    MessageBoxRecorder boxes;
    testing::internal::CaptureStderr();
    const BOOL started = m_app.InitInstance();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(started);
    EXPECT_TRUE(boxes.Calls().empty()) << boxes.LastText();
    EXPECT_NE(errors.find("cannot print " + path), std::string::npos) << errors;
    // Afterwards the boxes reach their sink again.
    AfxMessageBox("after", MB_OK);
    EXPECT_EQ(boxes.Calls().size(), 1u);
    m_app.ExitInstance();
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedPrintTest,
                         ::testing::Values(RefusedFile{"missing", "", false}, RefusedFile{"empty", "", true},
                                           RefusedFile{"digits", "1234 5678 ; ,,, \n\n", true},
                                           RefusedFile{"binary", std::string("\0\xff\x01\x02\0\0LOCUS\0", 12), true}),
                         [](const ::testing::TestParamInfo<RefusedFile>& info) {
                             return std::string(info.param.what);
                         });

}  // namespace
