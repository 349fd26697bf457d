#pragma once
// A sequence document with the engine the search layer registers.
#include "app/documents/search_expert.h"
#include "search/engine/search_expert.h"
#include "tests/app/documents/sequence_doc_support.h"

namespace engine_test {

class EngineDocFixture : public SequenceDocFixture {
protected:
    void SetUp() override {
        SequenceDocFixture::SetUp();
        RegisterSearchExpertMaker(MakeSearchEngine);
    }
    void TearDown() override {
        RegisterSearchExpertMaker(nullptr);
        SequenceDocFixture::TearDown();
    }
};

}  // namespace engine_test
