// The tarnu executable: the application object and its main window.
#include "app/app_ids.h"
#include "platform/ui/framework_ids.h"
#include "platform/ui/mdi_frame_wnd.h"
#include "platform/ui/menu_resource.h"
#include "platform/ui/win_app.h"

namespace {

class CTarnuApp : public CWinApp {
public:
    BOOL InitInstance() override {
        RegisterMenuResource(IDR_MAINFRAME, {{"&File", 0, {{"E&xit", ID_APP_EXIT, {}}}}});
        auto* frame = new CMDIFrameWnd;
        if (!frame->LoadFrame(IDR_MAINFRAME))
            return FALSE;
        frame->SetTitle("Tarnu");
        m_pMainWnd = frame;
        frame->ShowWindow(SW_SHOWMAXIMIZED);
        frame->UpdateWindow();
        return TRUE;
    }
};

CTarnuApp theApp;

}  // namespace

int main(int argc, char** argv) {
    return AfxWinMain(argc, argv);
}
