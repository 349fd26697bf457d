#pragma once
// Drives dialogs as a user would: keys to the focus widget, steps run inside a modal
// dialog's own loop.
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "platform/ui/wnd.h"

// Presses and releases a key on whatever has the focus (the window's widget when
// nothing has), so it passes the program's key pre-translation like a real one.
inline void PressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString()) {
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    if (!target)
        return;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    if (QWidget* now = QApplication::focusWidget())
        target = now;
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// A quit asked for outside any loop (a main window destroyed by a test) ends the
// next loop at once, as on Windows; tests that run loops start without one.
inline void ClearPendingQuit() {
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

// Lets the window system's events (activation, focus) arrive.
inline void SettleEvents() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Runs the steps once the next event loop (a modal dialog's) is running.
inline void WhenLoopRuns(std::function<void()> steps) {
    QTimer::singleShot(0, [steps = std::move(steps)] {
        SettleEvents();
        steps();
    });
}

// Gives the window the focus as a click would.
inline void FocusControl(CWnd* control) {
    if (control) {
        control->SetFocus();
        SettleEvents();
    }
}
