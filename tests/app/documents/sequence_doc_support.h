#pragma once
// A sequence document without windows: global settings with their defaults, a
// settings file in a temporary folder, a hub and a listener on the document that
// records what its viewers would hear.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/documents/search_expert.h"
#include "app/documents/sequence_doc.h"
#include "app/shell/application_hub.h"
#include "app/shell/notifier.h"
#include "app/shell/notify_codes.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "platform/core/profile.h"
#include "tests/support/temp_folder.h"

struct HeardNote {
    UINT code;
    void* first;
    LONG second;
};

// Records every code with the fields of its NotifyRecord (none for the codes sent
// without one or with another record).
class RecordingListener : public CListener {
public:
    void OnNotify(UINT code, void* record) override {
        HeardNote note{code, nullptr, 0};
        if (record && code != NOTIFY_PARAMS_CHANGED) {
            const auto* fields = static_cast<const NotifyRecord*>(record);
            note.first = fields->m_first;
            note.second = fields->m_second;
        }
        if (code == NOTIFY_PARAMS_CHANGED && record) {
            const auto* change = static_cast<const ParamChangeNote*>(record);
            note.first = change->m_source;
            note.second = static_cast<LONG>(change->m_subCode);
        }
        m_heard.push_back(note);
    }
    std::vector<UINT> Codes() const {
        std::vector<UINT> codes;
        for (const HeardNote& note : m_heard)
            codes.push_back(note.code);
        return codes;
    }
    std::vector<HeardNote> m_heard;
};

inline std::string RepeatedLetters(std::size_t n, const std::string& motif = "ACGTTGCAAGGCTTACCGATCGA") {
    std::string text;
    while (text.size() < n)
        text += motif;
    text.resize(n);
    return text;
}

class SequenceDocFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_profile.SetProfileFile(m_folder.File("tarnu.conf").c_str());
        m_savedProfile = AfxGetProfile();
        AfxSetProfile(&m_profile);
        m_global = std::make_unique<CParameters>();
        m_global->SetDefaults(SG_ALL);
        SetGlobalParameters(m_global.get());
        SetApplicationHub(&m_hub);
        m_hub.AddListener(&m_hubHeard);
        ThePendingSequence().Reset();
    }
    void TearDown() override {
        m_docs.clear();
        SetApplicationHub(nullptr);
        SetGlobalParameters(nullptr);
        m_global.reset();
        AfxSetProfile(m_savedProfile);
        ThePendingSequence().Reset();
    }

    // A document of the class with the letters, made as opening a file makes it.
    template <class Doc = CNucleicAcidDoc>
    Doc* MakeDoc(const std::string& letters, LONG firstNumber = 1, const char* fileName = "test.seq") {
        auto doc = std::make_unique<Doc>();
        PendingSequence& pending = ThePendingSequence();
        pending.m_fileName = fileName;
        pending.m_sequence = new char[letters.size() + 1];
        std::memcpy(pending.m_sequence, letters.c_str(), letters.size() + 1);
        pending.m_length = static_cast<LONG>(letters.size());
        pending.m_firstNumber = firstNumber;
        doc->InitSequenceData();
        Doc* raw = doc.get();
        raw->AddListener(&m_viewers);
        m_docs.push_back(std::move(doc));
        return raw;
    }

    TempFolder m_folder;
    CProfile m_profile;
    CProfile* m_savedProfile = nullptr;
    std::unique_ptr<CParameters> m_global;
    CNotifier m_hub;
    RecordingListener m_hubHeard;
    RecordingListener m_viewers;
    std::vector<std::unique_ptr<CSequenceDoc>> m_docs;
};
