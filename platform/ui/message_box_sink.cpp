/*
 * Turns message box style bits into a Qt message box and the pressed button back into an ID*
 * result. The layout is worked out apart from the showing, so it can be had without opening a
 * window.
 */
#include "platform/ui/message_box_sink.h"

#include <QWidget>

#include "platform/ui/win_app.h"
#include "platform/ui/wnd.h"

MessageBoxLayout MessageBoxLayoutFor(UINT type) {
    using B = QMessageBox::StandardButton;
    MessageBoxLayout layout;
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL: layout.buttons = {B::Ok, B::Cancel}; break;
        case MB_ABORTRETRYIGNORE: layout.buttons = {B::Abort, B::Retry, B::Ignore}; break;
        case MB_YESNOCANCEL: layout.buttons = {B::Yes, B::No, B::Cancel}; break;
        case MB_YESNO: layout.buttons = {B::Yes, B::No}; break;
        case MB_RETRYCANCEL: layout.buttons = {B::Retry, B::Cancel}; break;
        default: layout.buttons = {B::Ok}; break;
    }
    // Matches by result and not by position: for MB_YESNO with a default result of IDNO, the No
    // button is chosen. Without a match the default stays at OK from the struct.
    const int defaultResult = DefaultMessageBoxResult(type);
    for (const B button : layout.buttons)
        if (MessageBoxResultFor(button) == defaultResult)
            layout.defaultButton = button;
    switch (type & MB_ICONMASK) {
        case MB_ICONHAND: layout.icon = QMessageBox::Critical; break;
        case MB_ICONQUESTION: layout.icon = QMessageBox::Question; break;
        case MB_ICONEXCLAMATION: layout.icon = QMessageBox::Warning; break;
        case MB_ICONASTERISK: layout.icon = QMessageBox::Information; break;
        default: layout.icon = QMessageBox::NoIcon; break;
    }
    return layout;
}

int MessageBoxResultFor(QMessageBox::StandardButton button) {
    switch (button) {
        case QMessageBox::Ok: return IDOK;
        case QMessageBox::Abort: return IDABORT;
        case QMessageBox::Retry: return IDRETRY;
        case QMessageBox::Ignore: return IDIGNORE;
        case QMessageBox::Yes: return IDYES;
        case QMessageBox::No: return IDNO;
        default: return IDCANCEL;
    }
}

int ShowMessageBox(const char* text, UINT type, UINT) {
    const MessageBoxLayout layout = MessageBoxLayoutFor(type);
    CWinApp* app = AfxGetApp();
    // Before the main window exists the box has no parent and is still shown.
    QWidget* parent = app && app->m_pMainWnd ? app->m_pMainWnd->GetWidget() : nullptr;
    const char* caption = MessageBoxCaption();
    // An empty caption selects the built-in title.
    const QString title = *caption ? QString::fromUtf8(caption) : QStringLiteral("Tarnu");
    // Starts with no buttons, as the layout's own are added below. They must be in the box before
    // setDefaultButton, which finds the default among the buttons already added.
    QMessageBox box(layout.icon, title, QString::fromUtf8(text ? text : ""), QMessageBox::NoButton, parent);
    for (const QMessageBox::StandardButton button : layout.buttons)
        box.addButton(button);
    box.setDefaultButton(layout.defaultButton);
    return MessageBoxResultFor(static_cast<QMessageBox::StandardButton>(box.exec()));
}
