/*
 * Checks the translation between Windows message box styles and Qt's, in both directions: style
 * bits become a button list, a default button and an icon, and a pressed Qt button becomes an ID
 * result. Both tests walk a table, so a new case is one more row.
 */
#include "platform/ui/message_box_sink.h"

#include <gtest/gtest.h>

namespace {

using B = QMessageBox::StandardButton;

struct LayoutCase {
    UINT type;
    std::vector<B> buttons;
    B defaultButton;
    QMessageBox::Icon icon;
};

TEST(MessageBoxLayout, StyleBitsChooseButtonsDefaultAndIcon) {
    // MB_OK, the first button as default and no icon are all zero bits, so a row that names none
    // of them still asks for them: MB_OKCANCEL | MB_ICONQUESTION expects Ok as its default.
    const LayoutCase cases[] = {
        {MB_OK, {B::Ok}, B::Ok, QMessageBox::NoIcon},
        {MB_OKCANCEL | MB_ICONQUESTION, {B::Ok, B::Cancel}, B::Ok, QMessageBox::Question},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {B::Abort, B::Retry, B::Ignore}, B::Ignore, QMessageBox::NoIcon},
        {MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2, {B::Yes, B::No, B::Cancel}, B::No, QMessageBox::Warning},
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, {B::Yes, B::No}, B::No, QMessageBox::Question},
        {MB_RETRYCANCEL | MB_ICONSTOP, {B::Retry, B::Cancel}, B::Retry, QMessageBox::Critical},
        {MB_OK | MB_ICONINFORMATION, {B::Ok}, B::Ok, QMessageBox::Information},
        // A default past the last button, and an unknown button set.
        {MB_YESNO | MB_DEFBUTTON3, {B::Yes, B::No}, B::Yes, QMessageBox::NoIcon},
        {0x0000000E | MB_ICONERROR, {B::Ok}, B::Ok, QMessageBox::Critical},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type 0x" << std::hex << c.type);
        const MessageBoxLayout layout = MessageBoxLayoutFor(c.type);
        EXPECT_EQ(layout.buttons, c.buttons);
        EXPECT_EQ(layout.defaultButton, c.defaultButton);
        EXPECT_EQ(layout.icon, c.icon);
    }
}

TEST(MessageBoxLayout, PressedButtonGivesItsResult) {
    // The last row covers a box that ends with no button to report: it must give IDCANCEL, the
    // same result as Cancel.
    const std::pair<B, int> cases[] = {
        {B::Ok, IDOK},         {B::Cancel, IDCANCEL}, {B::Abort, IDABORT}, {B::Retry, IDRETRY},
        {B::Ignore, IDIGNORE}, {B::Yes, IDYES},       {B::No, IDNO},       {B::NoButton, IDCANCEL},
    };
    for (const auto& [button, result] : cases)
        EXPECT_EQ(MessageBoxResultFor(button), result) << int(button);
}

}  // namespace
