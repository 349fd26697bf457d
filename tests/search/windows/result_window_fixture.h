#pragma once
// The search's result windows on the sample sequence: a main window with the
// nucleic-acid template, global settings on their defaults with a settings file in a
// temporary folder, and the search windows registered.
#include <QCoreApplication>
#include <string>

#include <gtest/gtest.h>

#include "app/documents/search_expert.h"
#include "app/documents/sequence_doc.h"
#include "app/reports/report_writer.h"
#include "app/shell/app_ids.h"
#include "app/shell/application_hub.h"
#include "app/shell/notifier.h"
#include "app/shell/notify_codes.h"
#include "app/shell/tarnu_doc_manager.h"
#include "app/viewers/child_frame.h"
#include "app/viewers/doc_viewer.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "chemistry/settings/window_settings.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/core/profile.h"
#include "search/search_windows.h"
#include "tests/platform/ui/ui_test_support.h"
#include "tests/support/sample_document_fixture.h"
#include "tests/support/temp_folder.h"

class ResultWindowFixture : public SampleDocumentFixture {
protected:
    void RegisterWindows() override { RegisterSearchWindows(); }

    CBitArray& Table(int index) { return m_doc->GetSearchExpert()->GetTable(index); }
    template <class Viewer>
    Viewer* Open(UINT id, ViewerType type) {
        Command(id);
        return dynamic_cast<Viewer*>(m_doc->FindViewer(type));
    }
    // The document tells its windows the code with {null, second}.
    void Tell(UINT code, LONG second) {
        NotifyRecord record;
        record.m_second = second;
        m_doc->Notify(code, &record);
        QCoreApplication::processEvents();
    }
    template <class View>
    static View* ViewOf(CDocViewer* viewer) {
        if (!viewer || !viewer->GetFrame())
            return nullptr;
        for (CWnd* child : viewer->GetFrame()->GetChildWindows())
            if (auto* view = dynamic_cast<View*>(child))
                return view;
        return nullptr;
    }
    static std::string Title(CDocViewer* viewer) {
        return viewer && viewer->GetFrame() ? std::string(viewer->GetFrame()->GetWindowText()) : std::string();
    }
    // The viewer's report as the file holds it.
    std::string ReportOf(CDocViewer* viewer) {
        const std::string path = m_folder.File("report.txt");
        {
            CReportWriter writer(path.c_str(), TRUE);
            viewer->Report(writer);
            writer.Close();
        }
        CFile file;
        if (!file.Open(path.c_str(), CFile::modeRead))
            return {};
        std::string text(static_cast<std::size_t>(file.GetLength()), '\0');
        file.Read(text.data(), static_cast<UINT>(text.size()));
        return text;
    }
    // Saves the document's work, closes it and reads the work into a new document.
    void RoundTrip() {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            m_doc->SaveState(ar);
        }
        m_doc->OnCloseDocument();
        FlushDeferredDeletes();
        m_doc = dynamic_cast<CSequenceDoc*>(CTarnuDocManager::FindTemplate(IDR_NUCLEIC_ACID)->CreateNewDocument());
        ASSERT_NE(m_doc, nullptr);
        CMemFile reading(file.Data());
        CArchive ar(&reading, CArchive::load);
        CChildFrame::SetWorkArchive(&ar);
        m_doc->LoadState(ar);
        CChildFrame::SetWorkArchive(nullptr);
        QCoreApplication::processEvents();
    }
};
