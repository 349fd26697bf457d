#pragma once
// The sample sequence open with the whole search layer registered (its engine, the
// quick searches, the primer search's dialogs and the result windows), listeners on
// the document and on the application hub.
#include <string>
#include <vector>

#include "app/shell/application_hub.h"
#include "search/engine/search_expert.h"
#include "tests/search/windows/quick_search_fixture.h"

// The sub-codes of the settings changes the hub hears.
class HubListener : public CListener {
public:
    void OnNotify(UINT code, void* record) override {
        if (code == NOTIFY_PARAMS_CHANGED && record)
            m_subCodes.push_back(static_cast<const ParamChangeNote*>(record)->m_subCode);
    }
    std::vector<DWORD> m_subCodes;
};

// Every code the document's listeners hear, with the record's second field.
class CodeListener : public CListener {
public:
    void OnNotify(UINT code, void* record) override {
        const auto* fields = static_cast<const NotifyRecord*>(record);
        m_heard.emplace_back(code, fields ? fields->m_second : -1);
    }
    std::vector<std::pair<UINT, LONG>> m_heard;
    bool Heard(UINT code) const {
        for (const auto& [heard, second] : m_heard)
            if (heard == code)
                return true;
        return false;
    }
};

class PrimerSearchFixture : public QuickSearchFixture {
protected:
    void SetUp() override {
        QuickSearchFixture::SetUp();
        if (!m_doc)
            return;
        m_doc->AddListener(&m_codes);
        m_hub.AddListener(&m_hubHeard);
        ASSERT_NE(dynamic_cast<CSearchExpert*>(m_doc->GetSearchExpert()), nullptr);
    }
    void TearDown() override {
        m_hub.RemoveListener(&m_hubHeard);
        QuickSearchFixture::TearDown();
    }
    void RegisterWindows() override { RegisterSearchWindows(); }

    CSearchExpert& Engine() { return *dynamic_cast<CSearchExpert*>(m_doc->GetSearchExpert()); }
    CParameters& Own() { return *m_doc->GetParameters(); }
    // A short stretch of the sample, so that a search started here ends soon.
    void NarrowTheRanges() {
        Engine().m_upperStart = Engine().m_lowerStart = 300;
        Engine().m_upperEnd = Engine().m_lowerEnd = 420;
    }

    CodeListener m_codes;
    HubListener m_hubHeard;
};
