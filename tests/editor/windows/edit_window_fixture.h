#pragma once
// The program's windows on the sample sequence with the editor's windows and its
// document template registered, as the editor's window tests open them.
#include <string>

#include "app/viewers/viewer_factory.h"
#include "editor/editor_ids.h"
#include "editor/editor_windows.h"
#include "editor/engine/edit_engine.h"
#include "tests/analyses/analysis_window_fixture.h"

class EditWindowFixture : public AnalysisWindowFixture {
protected:
    void SetUp() override {
        RegisterEditorWindows();
        AnalysisWindowFixture::SetUp();
        m_app.AddDocTemplate(new CTarnuDocManager(IDR_EDITOR));
    }
    void TearDown() override {
        AnalysisWindowFixture::TearDown();
        RegisterViewerClass("CEditViewer", nullptr);
    }
    // The engine's letters, chunk by chunk.
    static std::string TextOf(const CEditEngine& engine) {
        std::string text;
        for (const CEditChunk* chunk = engine.GetFirstChunk(); chunk; chunk = chunk->m_pNext)
            text.append(chunk->m_letters, static_cast<std::size_t>(chunk->m_count));
        return text;
    }
};
