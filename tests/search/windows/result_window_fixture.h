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
};
