/*
 * Lets a test run quick searches on the sample document, then read which positions are marked and
 * which notices were sent. SetUp clears a leftover quit request and error code and resets the
 * shared string-search settings before the base class runs, then attaches the listener. TearDown
 * runs the base class first and puts the saved settings back last.
 */
#pragma once
// The sample sequence open in a main window with the search layer's quick searches
// installed, and a listener on the document.
#include <QApplication>
#include <QCoreApplication>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/shell/app_ids.h"
#include "app/shell/notifier.h"
#include "app/shell/notify_codes.h"
#include "app/documents/saved_work.h"
#include "app/documents/search_expert.h"
#include "app/documents/sequence_doc.h"
#include "chemistry/common/error_code.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "platform/ui/cmd_ui.h"
#include "search/search_services.h"
#include "search/search_windows.h"
#include "tests/app/dialogs/settings_dialog_support.h"
#include "tests/support/document_services.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/qt_environment.h"
#include "tests/support/sample_document_fixture.h"

class NoteListener : public CListener {
public:
    void OnNotify(UINT code, void* record) override {
        const auto* fields = static_cast<const NotifyRecord*>(record);
        // A notice without a record is logged with -1; other codes are dropped, so m_heard holds
        // these two kinds in the order they came.
        if (code == NOTIFY_TABLE_CHANGED || code == NOTIFY_SEARCH_RANGES)
            m_heard.emplace_back(code, fields ? fields->m_second : -1);
    }
    std::vector<std::pair<UINT, LONG>> m_heard;
};

class QuickSearchFixture : public SampleDocumentFixture {
protected:
    void SetUp() override {
        ClearPendingQuit();
        ClearErrorCode();
        m_savedSettings = GetStringSearchSettings();
        GetStringSearchSettings() = {};
        SampleDocumentFixture::SetUp();
        // The base setup can end without a document to listen to.
        if (m_doc)
            m_doc->AddListener(&m_listener);
    }
    void TearDown() override {
        SampleDocumentFixture::TearDown();
        GetStringSearchSettings() = m_savedSettings;
    }

    CSearchExpertBase& Search() { return *m_doc->GetSearchExpert(); }
    CBitArray& Current() { return Search().GetCurrentTable(); }
    bool Enabled(UINT id) {
        CCmdUI state(id);
        state.DoUpdate(m_doc, TRUE);
        return state.m_bEnabled;
    }
    // Walks the bits upward, so the result is ascending and compares directly with a literal list:
    // bits 2 and 5 give {2, 5}.
    static std::vector<LONG> Members(const CBitArray& table) {
        std::vector<LONG> members;
        for (LONG i = 0; i < table.GetSize(); ++i)
            if (table.Test(i))
                members.push_back(i);
        return members;
    }

    ScopedSearchServices m_services{&SearchLayerServices()};
    StringSearchSettings m_savedSettings;
    NoteListener m_listener;
    MessageBoxRecorder m_boxes;
};
