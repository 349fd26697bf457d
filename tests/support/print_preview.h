#pragma once
// The print preview window a test opened, and its closing.
#include <QApplication>
#include <QPrintPreviewDialog>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/reports/document_report.h"
#include "app/reports/print_view.h"

// The preview window on the screen, or null.
inline QPrintPreviewDialog* ShownPrintPreview() {
    QPrintPreviewDialog* preview = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QPrintPreviewDialog*>(widget); dialog && dialog->isVisible())
            preview = dialog;
    return preview;
}

// The temporary report lives while the preview shows; closing the preview ends the
// print frame and removes the report.
inline void ExpectClosingThePreviewEndsIt(QPrintPreviewDialog& preview) {
    const std::string temp = GetSaveDataState().m_strTempReport.c_str();
    EXPECT_TRUE(std::filesystem::exists(temp));
    preview.reject();
    QCoreApplication::processEvents();
    EXPECT_EQ(GetPrintFrame(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(temp));
}
