/*
 * Checks the system colour and metric lookups against what Qt reports for the running desktop, so
 * the expected values follow its palette and style instead of fixed numbers.
 */
#include "platform/ui/system.h"

#include <QApplication>
#include <QPalette>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "platform/core/geometry.h"

namespace {

TEST(SystemTest, TheHighlightColoursAreTheDesktopPalettes) {
    const QColor highlight = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(highlight.red(), highlight.green(), highlight.blue()));
    EXPECT_NE(GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHTTEXT));
    // An index that names no colour gives black; likewise an unknown metric below gives 0.
    EXPECT_EQ(GetSysColor(-1), RGB(0, 0, 0));
}

TEST(SystemTest, ScrollBarMetricsMatchARealScrollBar) {
    QScrollBar bar(Qt::Horizontal);
    EXPECT_EQ(GetSystemMetrics(SM_CYHSCROLL), bar.sizeHint().height());
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL));
    EXPECT_GT(GetSystemMetrics(SM_CYCAPTION), 0);
    EXPECT_EQ(GetSystemMetrics(12345), 0);
}

}  // namespace
