#pragma once
// The real message box behind AfxMessageBox: a Qt message box titled "Tarnu"
// with the buttons, icon and default button that the style bits ask for.
#include <QMessageBox>
#include <vector>

#include "platform/core/message_box.h"

struct MessageBoxLayout {
    std::vector<QMessageBox::StandardButton> buttons;  // in the order shown
    QMessageBox::StandardButton defaultButton = QMessageBox::Ok;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Unknown button sets fall back to OK alone; the default button is the one whose
// result DefaultMessageBoxResult gives.
MessageBoxLayout MessageBoxLayoutFor(UINT type);
// The ID* result for the button pressed; IDCANCEL for none.
int MessageBoxResultFor(QMessageBox::StandardButton button);

// Shows the box, modal to the main window, and returns the button pressed.
int ShowMessageBox(const char* text, UINT type, UINT helpId);
