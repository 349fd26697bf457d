// Pictures by id: every picture of the list is built in and draws, vector pictures
// draw sharp at a higher scale, a registered file takes a picture's place, bitmaps
// load by id, and icons and toolbar buttons find theirs.
#include <QAction>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QTextStream>
#include <QToolBar>
#include <map>

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/picture_resources.h"
#include "platform/ui/tool_bar.h"
#include "tests/support/temp_folder.h"
#include "ui_test_support.h"
#include "wnd_probe.h"

namespace {

// One usable line of the picture list. Lookups go by kind and id; the file name serves only to
// label a failure.
struct ListedPicture {
    PictureKind kind;
    UINT id;
    QString file;
};

// The lines of resources/images/images.txt.
std::vector<ListedPicture> ListedPictures() {
    // Doubles as the filter for the loop below: a line whose first field is none of these keys is
    // skipped.
    const std::map<QString, PictureKind> kinds = {
        {"icon", PictureKind::icon}, {"bitmap", PictureKind::bitmap}, {"button", PictureKind::button}};
    std::vector<ListedPicture> pictures;
    QFile list(QStringLiteral(TARNU_TEST_DATA_DIR "/../../resources/images/images.txt"));
    // A list that cannot be opened gives an empty vector, not an error. The caller's check on the
    // number of pictures is what turns that into a failure.
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return pictures;
    QTextStream in(&list);
    while (!in.atEnd()) {
        // Runs of spaces count as one separator, so columns may be padded. A line needs exactly
        // three fields, which means a file name with a space in it would drop its line.
        const QStringList fields = in.readLine().split(' ', Qt::SkipEmptyParts);
        if (fields.size() != 3 || !kinds.count(fields[0]))
            continue;
        // A name in place of the id: the picture goes by the id the name stands for.
        bool numbered = false;
        // toUInt reports through numbered whether the field was a number: "307" gives 307 and
        // true, while a name gives 0 and false and is then looked up by kind.
        UINT id = fields[1].toUInt(&numbered);
        if (!numbered)
            id = NamedPictureId(kinds.at(fields[0]), fields[1].toUtf8().constData());
        pictures.push_back({kinds.at(fields[0]), id, fields[2]});
    }
    return pictures;
}

// One pixel with an alpha above 0 is enough, so even a faint one counts. A fully clear or
// zero-sized image gives false.
bool HasOpaquePixels(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

TEST(PictureResources, EveryListedPictureIsBuiltInAndDraws) {
    const auto pictures = ListedPictures();
    // Without this minimum, a missing or mostly skipped list would let the loop below pass while
    // checking next to nothing.
    ASSERT_GE(pictures.size(), 20u);
    for (const auto& picture : pictures) {
        const QString name = picture.file;
        EXPECT_FALSE(FindPictureResource(picture.kind, picture.id).IsEmpty()) << name.toStdString();
        const CSize size = GetPictureSize(picture.kind, picture.id);
        EXPECT_GT(size.cx, 0) << name.toStdString();
        const QImage image = RenderPicture(picture.kind, picture.id, 1.0);
        // A picture that does not render ends the whole test here, whereas the EXPECT checks
        // around it let the remaining pictures be tried.
        ASSERT_FALSE(image.isNull()) << name.toStdString();
        EXPECT_TRUE(HasOpaquePixels(image)) << name.toStdString();
    }
}

// The sizes the windows lay out around.
TEST(PictureResources, TheProgramsPicturesHaveTheSizesTheWindowsExpect) {
    const struct {
        PictureKind kind;
        UINT id;
        CSize size;
    } cases[] = {
        {PictureKind::icon, 128, {32, 32}},     {PictureKind::icon, 129, {32, 32}},
        {PictureKind::icon, 130, {32, 32}},     {PictureKind::icon, 131, {32, 32}},
        {PictureKind::icon, 132, {32, 32}},     {PictureKind::icon, 133, {32, 32}},
        {PictureKind::icon, 134, {32, 32}},     {PictureKind::icon, 262, {32, 32}},
        {PictureKind::bitmap, 307, {13, 11}},   {PictureKind::bitmap, 308, {13, 11}},
        {PictureKind::bitmap, 317, {16, 16}},   {PictureKind::bitmap, 318, {16, 16}},
        {PictureKind::button, 57600, {16, 16}}, {PictureKind::button, 57669, {16, 16}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetPictureSize(c.kind, c.id), c.size) << c.id;
    // An id without a picture is an ordinary answer, not an error: the size is 0 x 0 and the
    // rendered image is null.
    EXPECT_EQ(GetPictureSize(PictureKind::icon, 4999), CSize(0, 0));
    EXPECT_TRUE(RenderPicture(PictureKind::bitmap, 4999, 1.0).isNull());
}

TEST(PictureResources, AtAHigherScaleThePictureIsDrawnAgainNotEnlarged) {
    const QImage twice = RenderPicture(PictureKind::icon, 129, 2.0).convertToFormat(QImage::Format_ARGB32);
    // The icon is 32 x 32, so scale 2.0 gives 64 x 64 pixels, and the pixel ratio of 2 keeps its
    // layout size at 32 x 32. The loop below reads pixels up to 63, so a wrong size has to stop
    // the test here.
    ASSERT_EQ(twice.size(), QSize(64, 64));
    EXPECT_DOUBLE_EQ(twice.devicePixelRatio(), 2.0);
    // An enlarged picture repeats each pixel in a 2 x 2 block; one drawn again has
    // finer edges inside many blocks.
    int finer = 0;
    // Steps of two visit the top left corner of each of the 32 x 32 = 1024 blocks, and x + 1 and y
    // + 1 reach 63 at most. A picture enlarged by repeating pixels would leave the count at 0.
    for (int y = 0; y < 64; y += 2)
        for (int x = 0; x < 64; x += 2) {
            const QRgb first = twice.pixel(x, y);
            if (twice.pixel(x + 1, y) != first || twice.pixel(x, y + 1) != first || twice.pixel(x + 1, y + 1) != first)
                ++finer;
        }
    EXPECT_GT(finer, 50);
}

TEST(PictureResources, ARegisteredFileTakesThePicturesPlace) {
    TempFolder folder;
    const std::string path = folder.File("red.png");
    // 5 x 7 differs from the built-in 13 x 11, so the size alone tells which of the two pictures
    // answered.
    QImage red(5, 7, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString(path)));
    const CString builtIn = FindPictureResource(PictureKind::bitmap, 307);
    RegisterPictureResource(PictureKind::bitmap, 307, path.c_str());
    EXPECT_EQ(FindPictureResource(PictureKind::bitmap, 307), CString(path.c_str()));
    EXPECT_EQ(GetPictureSize(PictureKind::bitmap, 307), CSize(5, 7));
    EXPECT_EQ(RenderPicture(PictureKind::bitmap, 307, 1.0).pixelColor(2, 3), QColor(Qt::red));
    // Null takes the registration back. It outlasts the test otherwise, and other tests here
    // expect the built-in 13 x 11 arrow under 307.
    RegisterPictureResource(PictureKind::bitmap, 307, nullptr);
    EXPECT_EQ(FindPictureResource(PictureKind::bitmap, 307), builtIn);
}

TEST(PictureResources, ABitmapLoadsByIdOnLightGreyOnce) {
    CBitmap arrow;
    ASSERT_TRUE(arrow.LoadBitmap(307));
    EXPECT_EQ(arrow.GetResourceId(), 307u);
    BITMAP info{};
    ASSERT_TRUE(arrow.GetBitmap(&info));
    EXPECT_EQ(info.bmWidth, 13);
    EXPECT_EQ(info.bmHeight, 11);
    const QImage& pixels = arrow.Image()->image;
    // The corner lies outside the arrow, so it shows the light grey laid under the clear parts.
    EXPECT_EQ(pixels.pixelColor(0, 0), QColor(192, 192, 192));
    // The arrow's shaft runs down the middle.
    EXPECT_EQ(pixels.pixelColor(6, 8), QColor(0, 0, 0));
    // 308 is a picture that exists, so the refusal comes from arrow already holding a bitmap.
    EXPECT_FALSE(arrow.LoadBitmap(308));
    CBitmap none;
    EXPECT_FALSE(none.LoadBitmap(4999));
    EXPECT_EQ(none.GetResourceId(), 0u);
}

// Gives each test a fresh parent window to put controls on or to set an icon for.
class PictureWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearPendingQuit();
        ASSERT_TRUE(CreateProbe(m_wnd, 240, 160));
    }
    void TearDown() override {
        m_wnd.DestroyWindow();
        // Runs after the destroy, so that deletions it put off happen within this test and not
        // during a later one.
        FlushDeferredDeletes();
    }
    ProbeWnd m_wnd;
};

TEST_F(PictureWindowTest, AStaticShowsALoadedBitmapWithItsTransparency) {
    CBitmap arrow;
    ASSERT_TRUE(arrow.LoadBitmap(308));
    CStatic picture;
    ASSERT_TRUE(picture.Create("", WS_CHILD | WS_VISIBLE | SS_BITMAP, CRect(0, 0, 20, 20), &m_wnd, 5));
    // The control is handed a pointer. arrow is declared before picture and so destroyed after it,
    // which keeps the pointer valid for the control's whole life.
    picture.SetBitmap(&arrow);
    EXPECT_TRUE(picture.HasBitmap());
    const QImage shown = qobject_cast<QLabel*>(picture.GetWidget())->pixmap().toImage();
    EXPECT_EQ(shown.size(), QSize(13, 11));
    // The label shows the clear corner of the picture itself, not the grey that a loaded bitmap
    // has in its pixels.
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
}

TEST_F(PictureWindowTest, TheProgramsIconsNeedNoRegistration) {
    // The test registers no icon of its own, so these ids have to resolve to the built-in
    // pictures.
    EXPECT_NE(FindIconResource(129), nullptr);
    EXPECT_TRUE(m_wnd.SetIcon(128));
    EXPECT_FALSE(m_wnd.GetWidget()->windowIcon().isNull());
    CStatic icon;
    ASSERT_TRUE(icon.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 32, 32), &m_wnd, 6));
    EXPECT_TRUE(icon.SetIconResource(262));
    EXPECT_EQ(qobject_cast<QLabel*>(icon.GetWidget())->pixmap().size(), QSize(32, 32));
}

TEST(PictureToolBar, AButtonWithAPictureShowsItAndOneWithoutItsText) {
    CallLog log;
    ProbeApp app(log);
    RegisterTestFrameMenu();
    constexpr UINT kBar = 4321;
    // The 0 becomes a separator. 57600 has a button picture and 4242 has none, so the bar should
    // hold two real buttons, one of each sort.
    RegisterToolBarResource(kBar, {57600, 0, 4242});
    // Never deleted here: DestroyWindow and the flush at the end are all the cleanup the frame
    // gets.
    auto* frame = new ProbeFrame(log);
    ASSERT_TRUE(frame->LoadFrame(kTestFrameMenu));
    CToolBar bar;
    ASSERT_TRUE(bar.Create(frame));
    ASSERT_TRUE(bar.LoadToolBar(kBar));
    // Keyed by the command id that each action carries in its data, so the checks do not depend on
    // the order in the bar.
    std::map<UINT, QAction*> actions;
    for (QAction* action : qobject_cast<QToolBar*>(bar.GetWidget())->actions())
        if (!action->isSeparator())
            actions[action->data().toUInt()] = action;
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_FALSE(actions[57600]->icon().isNull());
    EXPECT_TRUE(actions[4242]->icon().isNull());
    frame->DestroyWindow();
    FlushDeferredDeletes();
}

}  // namespace

namespace {

TEST(PictureFrames, AFrameTakesTheIconOfItsResourceId) {
    CallLog log;
    ProbeApp app(log);
    // 129 is also the id of a built-in icon. LoadFrame gets a single id, and the frame takes both
    // its menu and its icon by it.
    RegisterMenuResource(129, {{"&File", 0, {{"E&xit", ID_APP_EXIT, {}}}}});
    auto* withIcon = new ProbeFrame(log);
    ASSERT_TRUE(withIcon->LoadFrame(129));
    EXPECT_FALSE(withIcon->GetWidget()->windowIcon().isNull());
    auto* without = new ProbeFrame(log);
    // No icon goes by 4321. The frame must load all the same and merely stay without an icon.
    ASSERT_TRUE(without->LoadFrame(4321));
    EXPECT_TRUE(without->GetWidget()->windowIcon().isNull());
    withIcon->DestroyWindow();
    without->DestroyWindow();
    FlushDeferredDeletes();
}

}  // namespace
