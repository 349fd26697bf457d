#pragma once
#include <functional>
// Stand-ins registered under the runtime-class names of the program's document,
// viewer and view classes, and a fixture with the main window and the six document
// templates.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/documents/document_list.h"
#include "app/documents/tarnu_doc.h"
#include "app/shell/application_hub.h"
#include "app/shell/notify_codes.h"
#include "app/shell/tarnu_doc_manager.h"
#include "app/viewers/child_frame.h"
#include "app/viewers/doc_viewer.h"
#include "app/viewers/viewer_factory.h"
#include "chemistry/settings/window_settings.h"
#include "platform/core/archive.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/doc_manager.h"
#include "platform/ui/view.h"
#include "platform/ui/wait_cursor.h"
#include "tests/platform/ui/ui_test_support.h"

namespace standin {

constexpr UINT kMarkId = 40020;

// A sequence document as the program's closes: it keeps itself while its windows
// come and go and deletes itself once closed.
class CSequenceDoc : public CTarnuDoc {
    DECLARE_DYNCREATE(CSequenceDoc)
public:
    CSequenceDoc() {
        m_bAutoDelete = FALSE;
        ++s_alive;
    }
    ~CSequenceDoc() override { --s_alive; }
    BOOL OnNewDocument() override {
        if (!CTarnuDoc::OnNewDocument())
            return FALSE;
        AddToDocumentList(this);
        return TRUE;
    }
    BOOL OnOpenDocument(const char* path) override {
        s_waitCursorWhileReading = IsWaitCursorShown();
        if (s_whileOpening)
            s_whileOpening();
        if (s_failOpen || !CTarnuDoc::OnOpenDocument(path))
            return FALSE;
        AddToDocumentList(this);
        return TRUE;
    }
    void OnCloseDocument() override {
        m_bAutoDelete = TRUE;
        CTarnuDoc::OnCloseDocument();
    }
    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI = nullptr) override {
        static constexpr CommandEntry<CSequenceDoc> kCommands[] = {
            {kMarkId, &CSequenceDoc::OnMark, &CSequenceDoc::OnUpdateMark},
        };
        return DispatchCommand<CSequenceDoc>(*this, kCommands, nID, pCmdUI) || CTarnuDoc::OnCmdMsg(nID, pCmdUI);
    }
    void OnMark() { m_marked = !m_marked; }
    void OnUpdateMark(CCmdUI* ui) { ui->SetCheck(m_marked ? 1 : 0); }

    bool m_marked = false;
    static int s_alive;
    static bool s_failOpen;
    static bool s_waitCursorWhileReading;
    // Called as a file opens (a test looks at the program's state then).
    static std::function<void()> s_whileOpening;
};

class CNucleicAcidDoc : public CSequenceDoc {
    DECLARE_DYNCREATE(CNucleicAcidDoc)
};

class CProteinDoc : public CSequenceDoc {
    DECLARE_DYNCREATE(CProteinDoc)
};

class CDatabaseDoc : public CTarnuDoc {
    DECLARE_DYNCREATE(CDatabaseDoc)
public:
    BOOL OnNewDocument() override {
        if (!CTarnuDoc::OnNewDocument())
            return FALSE;
        AddToDocumentList(this);
        return TRUE;
    }
    CTarnuDoc* GetLinkedSequenceDoc() const override { return m_pLinked; }
    void LinkSequenceDoc(CTarnuDoc* pDoc) override { m_pLinked = pDoc; }
    CTarnuDoc* m_pLinked = nullptr;
};

// Records the notifications its frame passes on.
class CHybrView : public CView {
    DECLARE_DYNCREATE(CHybrView)
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_VIEWER_NOTIFY)
            m_heard.push_back({static_cast<UINT>(wParam), reinterpret_cast<void*>(lParam)});
        return CView::WindowProc(message, wParam, lParam);
    }
    std::vector<std::pair<UINT, void*>> m_heard;
};

class CConcView : public CView {
    DECLARE_DYNCREATE(CConcView)
};

// The editor's frame and view.
class CEditFrame : public CChildFrame {
    DECLARE_DYNCREATE(CEditFrame)
};

class CSeqEditView : public CView {
    DECLARE_DYNCREATE(CSeqEditView)
};

// A viewer that logs its steps, captions its window with its type's caption and
// keeps one option in saved work.
class TestViewer : public CDocViewer {
public:
    TestViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc) : CDocViewer(type, flags, pDoc) { ++s_alive; }
    ~TestViewer() override { --s_alive; }

    void InitFromDoc() override { m_steps.push_back("init"); }
    void Prepare() override { m_steps.push_back("prepare"); }
    void Compute() override {
        m_steps.push_back("compute");
        m_computedWith = m_option;
    }
    void Serialize(CArchive& ar) override {
        m_steps.push_back("serialize");
        if (ar.IsStoring())
            ar << m_option;
        else
            ar >> m_option;
    }
    void UpdateTitle() override {
        if (const ViewerTypeInfo* info = FindViewerTypeInfo(GetType()))
            SetTitleId(info->captionId);
    }

    std::vector<std::string> m_steps;
    WORD m_option = 0;
    WORD m_computedWith = 0;
    static int s_alive;
};

}  // namespace standin

// The window viewer types the tests open.
constexpr ViewerType kHybr = VT_HYBR_TIME;       // start-up code 7
constexpr ViewerType kConc = VT_CONCENTRATIONS;  // start-up code 1

class DocumentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestFrameMenu();
        RegisterMenuResource(IDR_NUCLEIC_ACID, {{"&File",
                                                 0,
                                                 {{"Save &Data", ID_FILE_SAVE_DATA, {}},
                                                  {"Save Data &As...", ID_FILE_SAVE_DATA_AS, {}},
                                                  {"&Mark", standin::kMarkId, {}}}}});
        RegisterViewerClass("CHybrViewer", MakeViewer<standin::TestViewer>);
        RegisterViewerClass("CConcViewer", MakeViewer<standin::TestViewer>);
        standin::CSequenceDoc::s_alive = 0;
        standin::TestViewer::s_alive = 0;
        m_savedStartupList = GetStartupWindowList();
        GetStartupWindowList() = {0x46, 0xC8, 0xCA, 0x07, 0x00, 0x01};
        m_main = OpenProbeMainFrame(m_app, m_log);
        ASSERT_NE(m_main, nullptr);
        for (UINT id = IDR_NUCLEIC_ACID; id <= IDR_EDITOR; ++id)
            m_app.AddDocTemplate(new CTarnuDocManager(id));
    }
    void TearDown() override {
        m_app.CloseAllDocuments(TRUE);
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
        FlushDeferredDeletes();
        GetStartupWindowList() = m_savedStartupList;
        RegisterViewerClass("CHybrViewer", nullptr);
        RegisterViewerClass("CConcViewer", nullptr);
    }

    static CTarnuDocManager* Template(UINT id) { return CTarnuDocManager::FindTemplate(id); }
    CTarnuDoc* NewSequence() {
        return dynamic_cast<CTarnuDoc*>(Template(IDR_NUCLEIC_ACID)->OpenOrCreateDocument(nullptr, TRUE));
    }
    CTarnuDoc* OpenSequence(const char* path) {
        return dynamic_cast<CTarnuDoc*>(Template(IDR_NUCLEIC_ACID)->OpenDocumentFile(path, TRUE));
    }
    int SubWindowCount() { return static_cast<int>(m_main->GetMDIClient()->subWindowList().size()); }
    CMDIChildWnd* ActiveChild() { return m_main->MDIGetActive(); }

    CallLog m_log;
    ProbeApp m_app{m_log};
    ProbeFrame* m_main = nullptr;
    StartupWindowList m_savedStartupList{};
};
