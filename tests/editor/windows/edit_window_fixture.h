#pragma once
// The editor's windows on the sample sequence: the analysis-window fixture with the
// editor registered and its template added, and the edit window driven as a user
// would, by keys to its pane and by its commands.
#include <QApplication>
#include <QKeyEvent>
#include <string>

#include "app/viewers/viewer_factory.h"
#include "editor/editor_ids.h"
#include "editor/editor_windows.h"
#include "editor/engine/edit_engine.h"
#include "editor/windows/edit_viewer.h"
#include "editor/windows/multi_line_edit.h"
#include "editor/windows/seq_edit_view.h"
#include "platform/ui/cmd_ui.h"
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
    // Opens the editor through its Edit menu command; its view.
    CSeqEditView* OpenView(UINT id, ViewerType type) {
        m_viewer = Open<CEditViewer>(id, type);
        if (!m_viewer)
            return nullptr;
        m_view = ViewOf<CSeqEditView>(m_viewer);
        return m_view;
    }
    QWidget* Pane() const { return m_view->GetPane()->GetWidget(); }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(Pane(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(Pane(), &release);
    }
    void Type(const std::string& letters) {
        for (const char c : letters)
            Key(QChar(c).toUpper().unicode(), Qt::NoModifier, QString(QChar(c)));
    }
    void Run(UINT id) { m_view->OnCmdMsg(id, nullptr); }
    CCmdUI State(UINT id) {
        CCmdUI state(id);
        m_view->OnCmdMsg(id, &state);
        return state;
    }
    std::string Text() const { return TextOf(*m_viewer->GetEngine()); }
    std::string Sample() { return std::string(Pool().GetSequence()); }

    CEditViewer* m_viewer = nullptr;
    CSeqEditView* m_view = nullptr;
};
