#pragma once
// A sequence document with the search layer's engine.
#include "app/documents/search_expert.h"
#include "search/engine/search_expert.h"
#include "tests/app/documents/sequence_doc_support.h"
#include "tests/support/document_services.h"

namespace engine_test {

class EngineDocFixture : public SequenceDocFixture {
protected:
    void SetUp() override {
        SequenceDocFixture::SetUp();
        m_services.makeEngine = MakeSearchEngine;
    }
    StandinSearchServices m_services;
};

}  // namespace engine_test
