/*
 * Supplies the document, view and fixture on which tests of file documents are built. SetUp
 * prepares the settings, opens the main frame and registers the template; OpenNote and NewNote
 * then create documents through that template, and the other helpers look up frames, open
 * documents and files. A source file using the fixture must define the dynamic creation of NoteDoc
 * and NoteView.
 */
#pragma once
// An application with a temporary profile and a recent-file list of four, a main
// frame and one template of documents kept in files: a line of text that Serialize
// writes (and can be made to fail half-way), opened only from files that exist.
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/ui/doc_manager.h"
#include "platform/ui/doc_template.h"
#include "platform/ui/document.h"
#include "platform/ui/mdi_child_wnd.h"
#include "platform/ui/view.h"
#include "tests/support/temp_folder.h"
#include "ui_test_support.h"

class NoteDoc : public CDocument {
    DECLARE_DYNCREATE(NoteDoc)
public:
    enum class Failure { none, fileError, archiveError };

    // Loading reads nothing, so m_text keeps its value whatever the opened file holds. Storing
    // writes in two parts, 12 characters "new contents" and then " of the note", with the failure
    // thrown in between, so a failing save has already produced output.
    void Serialize(CArchive& ar) override {
        if (!ar.IsStoring())
            return;
        const std::string half = m_text.substr(0, m_text.size() / 2);
        ar.Write(half.data(), static_cast<UINT>(half.size()));
        if (m_failure == Failure::fileError)
            AfxThrowFileException(CFileException::diskFull, ENOSPC, "notes.txt");
        if (m_failure == Failure::archiveError)
            AfxThrowArchiveException(CArchiveException::generic);
        const std::string rest = m_text.substr(half.size());
        ar.Write(rest.data(), static_cast<UINT>(rest.size()));
    }
    // The existence check comes first, so a missing file is refused before the base class is asked
    // to open it.
    BOOL OnOpenDocument(const char* path) override {
        return std::filesystem::exists(path) && CDocument::OnOpenDocument(path);
    }

    std::string m_text = "new contents of the note";
    Failure m_failure = Failure::none;
};

class NoteView : public CView {
    DECLARE_DYNCREATE(NoteView)
};

// The nucleic-acid resource id: its document string gives the ".seq" filter.
constexpr UINT kNoteTemplate = 129;

class FileDocTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearPendingQuit();
        RegisterMenus();
        // The settings file has to be named before the settings are loaded; this keeps the test's
        // recent files inside the temporary folder.
        m_app.SetProfileFile(m_folder.File("tarnu.conf").c_str());
        m_app.LoadStdProfileSettings(4);
        m_main = OpenProbeMainFrame(m_app, m_log);
        ASSERT_NE(m_main, nullptr);
        m_template = new CMultiDocTemplate(kNoteTemplate, RUNTIME_CLASS(NoteDoc), RUNTIME_CLASS(CMDIChildWnd),
                                           RUNTIME_CLASS(NoteView));
        // The template is handed over to the application here; the fixture keeps the pointer for
        // its lookups and does not delete it.
        m_app.AddDocTemplate(m_template);
    }
    void TearDown() override {
        // Documents go before the main frame that holds their windows, and the posted widget
        // deletions run last. The frame is skipped if a test has already closed it.
        m_app.CloseAllDocuments(TRUE);
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
        FlushDeferredDeletes();
        // A derived fixture may have registered other menus through RegisterMenus, so the usual
        // one is put back for the tests that follow.
        RegisterTestFrameMenu();
    }
    virtual void RegisterMenus() { RegisterTestFrameMenu(); }

    // Yields null if the template could not open the file, so callers check the result before
    // using it.
    NoteDoc* OpenNote(const std::string& path) {
        return dynamic_cast<NoteDoc*>(m_template->OpenDocumentFile(path.c_str()));
    }
    NoteDoc* NewNote() { return dynamic_cast<NoteDoc*>(m_template->OpenDocumentFile(nullptr)); }
    // Finds the frame through the document's first view, and gives null for a document without
    // views.
    static CMDIChildWnd* FrameOf(CDocument* doc) {
        POSITION pos = doc->GetFirstViewPosition();
        return pos ? dynamic_cast<CMDIChildWnd*>(doc->GetNextView(pos)->GetParentFrame()) : nullptr;
    }
    // Compares addresses without following doc, so it may be given a document that has been closed
    // and deleted.
    bool IsOpen(CDocument* doc) {
        for (POSITION pos = m_template->GetFirstDocPosition(); pos;)
            if (m_template->GetNextDoc(pos) == doc)
                return true;
        return false;
    }
    int OpenDocCount() { return m_app.GetDocManager()->GetOpenDocumentCount(); }
    // The names in the test folder other than the settings file.
    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path()))
            if (entry.path().filename() != "tarnu.conf")
                names.push_back(entry.path().filename().string());
        // A directory is listed in no particular order; sorting makes the result comparable with a
        // fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Members are destroyed in reverse order, so the folder and the log outlive the application,
    // which is given the log when it is constructed.
    TempFolder m_folder;
    CallLog m_log;
    ProbeApp m_app{m_log};
    ProbeFrame* m_main = nullptr;
    CMultiDocTemplate* m_template = nullptr;
};
