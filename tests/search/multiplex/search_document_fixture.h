#pragma once
// The sample sequence in a document with the search's viewers registered, and the
// broadcasts the document sends.
#include <vector>

#include "app/shell/notifier.h"
#include "app/viewers/doc_viewer.h"
#include "tests/search/windows/result_window_fixture.h"
#include "tests/support/message_box_recorder.h"

// Hears every broadcast of the document after the viewers that subscribed earlier.
struct Witness : CListener {
    std::vector<UINT> codes;
    void OnNotify(UINT code, void*) override { codes.push_back(code); }
};

class SearchDocumentTest : public ResultWindowFixture {
protected:
    // A viewer without a window: it hears the document like a window's viewer.
    template <class Viewer>
    Viewer* OpenReportViewer(ViewerType type) {
        return dynamic_cast<Viewer*>(CDocViewer::CreateAndOpen(type, 2, m_doc));
    }
};
