#include <QCoreApplication>
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/ui/dc.h"
#include "platform/ui/wnd.h"

namespace {

// Frames and edges are drawn with lines in both directions, so each must keep its
// first point and leave out its last, whichever way it runs.
TEST(LineDirectionTest, EveryDirectionDrawsFromTheFirstPointUpToTheLast) {
    CWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, "lines", 0, CRect(0, 0, 40, 40), nullptr, 0));
    CClientDC dc(&wnd);
    for (int dx = -6; dx <= 6; ++dx) {
        for (int dy = -6; dy <= 6; ++dy) {
            if (dx == 0 && dy == 0)
                continue;
            SCOPED_TRACE(testing::Message() << "dx " << dx << " dy " << dy);
            dc.FillSolidRect(0, 0, 40, 40, RGB(255, 255, 255));
            dc.MoveTo(20, 20);
            dc.LineTo(20 + dx, 20 + dy);
            int drawn = 0;
            for (int x = 0; x < 40; ++x)
                for (int y = 0; y < 40; ++y)
                    drawn += dc.GetPixel(x, y) == RGB(0, 0, 0);
            EXPECT_EQ(dc.GetPixel(20, 20), RGB(0, 0, 0));
            EXPECT_EQ(dc.GetPixel(20 + dx, 20 + dy), RGB(255, 255, 255));
            EXPECT_EQ(drawn, std::max(std::abs(dx), std::abs(dy)));
        }
    }
    // Under XOR a line drawn back over itself from the other end is drawn once more
    // at each end only.
    dc.FillSolidRect(0, 0, 40, 40, RGB(255, 255, 255));
    dc.SetROP2(R2_NOT);
    dc.MoveTo(5, 5);
    dc.LineTo(15, 5);
    dc.LineTo(5, 5);
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(15, 5), RGB(0, 0, 0));
    for (int x = 6; x < 15; ++x)
        EXPECT_EQ(dc.GetPixel(x, 5), RGB(255, 255, 255)) << x;
    wnd.DestroyWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
