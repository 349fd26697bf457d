#pragma once
// Drives a search that runs in its Search Status dialog: the main frame's timer is
// passed to the document (a probe frame only kills it), then events run until the
// search inside the dialog has ended.
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/documents/sequence_doc.h"
#include "app/shell/notifier.h"
#include "app/shell/notify_codes.h"
#include "platform/ui/button.h"
#include "search/windows/search_status_dlg.h"
#include "tests/app/dialogs/settings_dialog_support.h"

inline void WaitForTheSearchEnd(CSequenceDoc& doc, CNotifier& hub, CSearchStatusDlg& dialog) {
    if (doc.GetDeferredTaskCode() == TIMER_PRIMER_SEARCH)
        hub.Notify(TIMER_PRIMER_SEARCH, nullptr);
    QElapsedTimer clock;
    clock.start();
    while (dialog.IsRunning() && clock.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::usleep(200);
    }
    ASSERT_FALSE(dialog.IsRunning());
}

// The next search to open its dialog within two seconds runs to its end there, and the
// dialog is closed with OK (other dialogs may come and go before it).
inline void WhenTheSearchRunsFinishIt(CSequenceDoc& doc, CNotifier& hub, int tries = 200) {
    QTimer::singleShot(10, [&doc, &hub, tries] {
        auto* dialog = dynamic_cast<CSearchStatusDlg*>(CWnd::FromWidget(QApplication::activeModalWidget()));
        if (!dialog) {
            if (tries > 0)
                WhenTheSearchRunsFinishIt(doc, hub, tries - 1);
            else
                ADD_FAILURE() << "no Search Status dialog opened";
            return;
        }
        WaitForTheSearchEnd(doc, hub, *dialog);
        ClickButton(*dialog, IDOK);
    });
}
