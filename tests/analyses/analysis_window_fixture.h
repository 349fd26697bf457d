#pragma once
// The program's windows on the sample sequence: a main window with the nucleic-acid
// template, the global settings on their defaults with a settings file in a
// temporary folder, and the analysis windows registered.
#include <QCoreApplication>
#include <string>

#include <gtest/gtest.h>

#include "analyses/analysis_windows.h"
#include "analyses/strands/dimer_analysis.h"
#include "analyses/strands/hairpin_analysis.h"
#include "app/documents/sequence_doc.h"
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
#include "tests/platform/ui/ui_test_support.h"
#include "tests/support/sample_document_fixture.h"
#include "tests/support/temp_folder.h"

class AnalysisWindowFixture : public SampleDocumentFixture {
protected:
    void RegisterWindows() override { RegisterAnalysisWindows(); }

    // The primer from the sequence, as the document's Select command sets it.
    void SetPrimer(char which, LONG index, std::int16_t length) {
        m_doc->SetPrimerFromSequence(which, index, length, which == CSequenceDataPool::kLower, TRUE, FALSE, TRUE);
        QCoreApplication::processEvents();
    }

    // Reports of fresh computations on the document's pool.
    std::string DimerReport(ViewerType type, WORD minStem = 3) {
        DimerAnalysis analysis(type);
        analysis.m_minStem = minStem;
        analysis.Prepare(Pool());
        analysis.Compute(Pool());
        CString out;
        analysis.WriteReport(out, Pool());
        return std::string(out);
    }
    std::string HairpinReport(ViewerType type, short minStem = 3) {
        HairpinAnalysis analysis(type);
        analysis.m_minStem = minStem;
        analysis.Prepare(Pool());
        analysis.Compute(Pool());
        CString out;
        analysis.WriteReport(out);
        return std::string(out);
    }
    template <class Viewer>
    static std::string Body(const Viewer* viewer) {
        CString out;
        viewer->WriteReportBody(out);
        return std::string(out);
    }
};
