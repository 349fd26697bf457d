// Bitmap resources: SVG pictures drawn at their size, and a window's cursor from one.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/picture_resources.h"
#include "platform/ui/surface.h"
#include "tests/support/temp_folder.h"
#include "ui_test_support.h"
#include "wnd_probe.h"

namespace {

// The tests use the next id, 60002, as the unknown one, so it must stay unregistered.
constexpr UINT kTestPicture = 60001;
constexpr const char* kRedPicture =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"12\" height=\"8\">"
    "<rect x=\"0\" y=\"0\" width=\"12\" height=\"8\" fill=\"#FF0000\"/></svg>";

// Registers a red picture of 12 by 8 under the test id for each test and takes it out again
// afterwards, so the registration does not carry over to the next test.
class BitmapResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string path = m_folder.File("red.svg");
        std::ofstream(path) << kRedPicture;
        RegisterPictureResource(PictureKind::bitmap, kTestPicture, path.c_str());
    }
    // A null path removes the registration.
    void TearDown() override { RegisterPictureResource(PictureKind::bitmap, kTestPicture, nullptr); }
    TempFolder m_folder;
};

TEST_F(BitmapResourceTest, APictureIsDrawnAtItsSize) {
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(kTestPicture));
    BITMAP size{};
    ASSERT_TRUE(bitmap.GetBitmap(&size));
    EXPECT_EQ(size.bmWidth, 12);
    EXPECT_EQ(size.bmHeight, 8);
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap* old = memory.SelectObject(&bitmap);
    EXPECT_EQ(memory.GetPixel(5, 4), RGB(255, 0, 0));
    // Puts the previous bitmap back, so that the test's own is no longer selected when it is
    // destroyed.
    memory.SelectObject(old);
}

// An object takes one bitmap at a time: a second load fails until DeleteObject has released the
// first.
TEST_F(BitmapResourceTest, LoadingFollowsTheObjectsLife) {
    CBitmap bitmap;
    EXPECT_FALSE(bitmap.LoadBitmap(kTestPicture + 1)) << "an unknown id";
    ASSERT_TRUE(bitmap.LoadBitmap(kTestPicture));
    EXPECT_FALSE(bitmap.LoadBitmap(kTestPicture)) << "made already";
    ASSERT_TRUE(bitmap.DeleteObject());
    EXPECT_TRUE(bitmap.LoadBitmap(kTestPicture));
    RegisterPictureResource(PictureKind::bitmap, kTestPicture, nullptr);
    // A fresh object is needed here. The one above still holds its bitmap and would refuse the
    // load even if the id were still registered.
    CBitmap gone;
    EXPECT_FALSE(gone.LoadBitmap(kTestPicture));
}

// The fixture does not register these ids, so the pictures must come with the program.
TEST_F(BitmapResourceTest, TheProgramsPicturesAreEmbedded) {
    // The graph windows' cursor and a legend.
    for (const UINT id : {208u, 233u}) {
        CBitmap bitmap;
        EXPECT_TRUE(bitmap.LoadBitmap(id)) << id;
    }
}

TEST_F(BitmapResourceTest, AWindowTakesItsCursorFromAPicture) {
    ClearPendingQuit();
    ProbeWnd wnd;
    ASSERT_TRUE(CreateProbe(wnd, 40, 30));
    EXPECT_TRUE(wnd.SetCursorResource(kTestPicture, 2, 2));
    EXPECT_FALSE(wnd.SetCursorResource(kTestPicture + 1, 0, 0));
    wnd.DestroyWindow();
}

}  // namespace
