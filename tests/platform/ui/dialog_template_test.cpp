/*
 * Checks dialog templates from their text form to live windows. The first tests parse text into
 * DialogTemplate records and compare styles, rectangles and error messages, then measure the
 * labels of the program's own templates against the room they get. The fixture tests register a
 * small template, create a dialog from it and examine the resulting controls: placement, edit
 * behaviour, clicks and pictures. A last test builds radio buttons by hand to check grouping. A
 * template has to be registered before a dialog can be created by its id.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/message_box.h"
#include "platform/ui/button.h"
#include "platform/ui/dc.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/edit.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/list_box.h"
#include "platform/ui/picture_resources.h"
#include "tests/support/dialog_driver.h"

extern const char* const kDialogTemplateText;

namespace {

TEST(DialogTemplateText, ReadsControlsWithTheirKindsStylesAndTexts) {
    std::vector<DialogTemplate> templates;
    CString error;
    ASSERT_TRUE(ParseDialogTemplates(R"(
# a comment
DIALOG 7 100 50 WS_CHILD "Pane \"one\""
EDITTEXT 1105 140 14 26 12 ES_NUMBER|ES_RIGHT|~WS_BORDER
AUTORADIOBUTTON 1368 5 17 21 10 ~WS_VISIBLE|WS_GROUP "&A"
STATIC 1163 7 7 20 20 SS_BITMAP|SS_NOTIFY|WS_TABSTOP
LTEXT -1 0 0 10 8 - "a\nb"
END
)",
                                     templates, &error))
        << error.c_str();
    ASSERT_EQ(templates.size(), 1u);
    const DialogTemplate& pane = templates[0];
    EXPECT_EQ(pane.id, 7u);
    EXPECT_EQ(pane.caption, "Pane \"one\"");
    EXPECT_EQ(pane.style, WS_CHILD);
    EXPECT_EQ(pane.size, CSize(100, 50));
    ASSERT_EQ(pane.controls.size(), 4u);
    // The expected style is the kind's defaults plus the listed names, minus the names marked with
    // '~'. An edit gets WS_CHILD, WS_VISIBLE and WS_TABSTOP without asking, and ~WS_BORDER keeps
    // the border out.
    const DialogControl& edit = pane.controls[0];
    EXPECT_EQ(edit.kind, DialogControlKind::Edit);
    EXPECT_EQ(edit.style, WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_NUMBER | ES_RIGHT);
    // The text gives x, y, width and height, while CRect holds edges: 140 + 26 = 166 and 14 + 12 =
    // 26.
    EXPECT_EQ(edit.rect, CRect(140, 14, 166, 26));
    // A radio button gets no WS_TABSTOP unless the line lists it, unlike an edit. The button type
    // bits come from the kind, not from the style list.
    EXPECT_EQ(pane.controls[1].style, WS_CHILD | WS_GROUP | BS_AUTORADIOBUTTON);
    EXPECT_EQ(pane.controls[1].text, "&A");
    EXPECT_EQ(pane.controls[2].style, WS_CHILD | WS_VISIBLE | WS_TABSTOP | SS_BITMAP | SS_NOTIFY);
    // An id of -1 is kept as its 16-bit value, 0xFFFF, not as a 32-bit -1.
    EXPECT_EQ(pane.controls[3].id, 0xFFFFu);
    EXPECT_EQ(pane.controls[3].text, "a\nb");
    // The result points into the template's own controls vector, so it is valid only while that
    // vector is unchanged. An id that is not there gives null.
    EXPECT_EQ(pane.FindControl(1163), &pane.controls[2]);
    EXPECT_EQ(pane.FindControl(1), nullptr);
}

TEST(DialogTemplateText, NamesTheFirstLineThatDoesNotParse) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"DIALOG 1 10 10 - \"x\"\nPUSHBUTTON 1 0 0 5 5 WS_NOSUCH\nEND\n", "line 2: unknown control style"},
        {"DIALOG 1 10 10 -\nSLIDER 1 0 0 5 5 -\nEND\n", "line 2: unknown control kind"},
        {"PUSHBUTTON 1 0 0 5 5 -\n", "line 1: control outside a template"},
        {"DIALOG 1 10 10 -\nPUSHBUTTON 1 0 0 5 -\nEND\n", "line 2: a control needs an id, x, y, width and height"},
        {"DIALOG 1 10 10 -\nPUSHBUTTON 1 0 0 5 5 - \"open\nEND\n", "line 2: bad text"},
        {"DIALOG 1 10 10 -\nLTEXT 1 0 0 5 5 - \"a\" b\nEND\n", "line 2: text after the control's text"},
        {"DIALOG 1 10 10 -\n", "line 1: template without END"},
        {"END\n", "line 1: END without DIALOG"},
        {"DIALOG 1 -10 10 -\nEND\n", "line 1: DIALOG needs an id, a width and a height"},
    };
    for (const Case& c : cases) {
        std::vector<DialogTemplate> templates;
        CString error;
        EXPECT_FALSE(ParseDialogTemplates(c.text, templates, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(DialogTemplateText, TheProgramsOwnTemplatesAllParse) {
    std::vector<DialogTemplate> templates;
    CString error;
    EXPECT_TRUE(ParseDialogTemplates(kDialogTemplateText, templates, &error)) << error.c_str();
    EXPECT_FALSE(templates.empty());
    // Compares each parsed entry with the one registered under the same id. This test registers
    // nothing, so the program's templates must already be in the registry when it runs.
    for (const DialogTemplate& entry : templates)
        EXPECT_EQ(FindDialogTemplate(entry.id)->controls.size(), entry.controls.size()) << entry.id;
}

// The text a label shows: a single '&' marks the next letter and does not show.
QString LabelText(const CString& text, DWORD style) {
    QString source = QString::fromUtf8(text.c_str());
    if (style & SS_NOPREFIX)
        return source;
    QString shown;
    for (qsizetype i = 0; i < source.size(); ++i) {
        // Skipping the '&' and then appending the following character also handles a doubled one:
        // "A&&B" gives "A&B", and "&Name" gives "Name". A '&' at the very end has nothing to mark
        // and is kept.
        if (source[i] == '&' && i + 1 < source.size())
            ++i;
        shown += source[i];
    }
    return shown;
}

// Every label of every template, laid out with the dialog font, shows its whole text
// in its rectangle (on as many lines as its height gives a wrapping one).
TEST(DialogTemplateText, EveryLabelOfTheProgramsTemplatesShowsItsWholeText) {
    std::vector<DialogTemplate> templates;
    CString error;
    ASSERT_TRUE(ParseDialogTemplates(kDialogTemplateText, templates, &error)) << error.c_str();
    int measured = 0;
    // Child templates (bars, pages, forms) are laid out inside a window of their own.
    CDialog host(100);
    ASSERT_TRUE(host.Create(100));
    for (const DialogTemplate& entry : templates) {
        CDialog dlg(entry.id);
        if (!dlg.Create(entry.id, (entry.style & WS_CHILD) ? &host : nullptr))
            continue;  // a template of controls the program makes itself
        for (QLabel* label : dlg.GetWidget()->findChildren<QLabel*>()) {
            CWnd* wnd = CWnd::FromWidget(label);
            // A QLabel without a CWnd has no style to ask for, so it is given a kind that the next
            // test leaves out. Only the text kinds are measured; pictures and frames have no text
            // to cut.
            const DWORD kind = wnd ? wnd->GetStyle() & SS_TYPEMASK : SS_BITMAP;
            if (!wnd || (kind != SS_LEFT && kind != SS_CENTER && kind != SS_RIGHT && kind != SS_SIMPLE &&
                         kind != SS_LEFTNOWORDWRAP))
                continue;
            const QString text = LabelText(wnd->GetWindowText(), wnd->GetStyle());
            if (text.trimmed().isEmpty())
                continue;
            // The contents rectangle leaves out the label's margins and frame, so this is the
            // space the text really has.
            const QRect room = label->contentsRect();
            const QFontMetrics metrics(label->font());
            const int flags = label->wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine;
            // The height of 10000 is meant never to limit the text: only the width decides where a
            // wrapping label breaks, and the result tells how tall it became.
            const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 10000), flags, text);
            // The lines it needs against the lines its height holds (a line is the
            // font's height; the last line needs no leading below it).
            const int lines = std::max(1, (needed.height() + metrics.leading()) / metrics.lineSpacing());
            // Divides by the font height without leading. The lower bound of 1 lets a rectangle
            // slightly lower than the font count as holding one line.
            const int held = std::max(1, room.height() / metrics.height());
            ++measured;
            // A pixel of a last glyph's overhang is no cut.
            EXPECT_TRUE(needed.width() <= room.width() + 1 && lines <= held)
                << "template " << entry.id << " label \"" << text.toStdString() << "\" needs " << needed.width()
                << " x " << needed.height() << " (advance " << metrics.horizontalAdvance(text) << ")"
                << ", has " << room.width() << " x " << room.height();
        }
        dlg.DestroyWindow();
    }
    host.DestroyWindow();
    // Without this the test would also pass if every template failed to create or every label was
    // skipped.
    EXPECT_GT(measured, 100);
}

// Gives the tests one registered template, 9101, whose controls each serve a check: two edits with
// widths of 40 and 80 units, a read-only multi-line edit, a number edit, a hidden frame, a static
// that notifies, and a default button.
class TemplateWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::vector<DialogTemplate> templates;
        CString error;
        ASSERT_TRUE(ParseDialogTemplates(R"(
DIALOG 9101 160 100 WS_CAPTION "Layout"
EDITTEXT 201 10 10 40 12 -
EDITTEXT 202 60 10 80 12 -
EDITTEXT 203 10 30 140 40 ES_MULTILINE|ES_READONLY|WS_VSCROLL
EDITTEXT 204 10 75 40 12 ES_NUMBER|ES_RIGHT
STATIC 205 60 75 20 20 SS_BLACKFRAME|~WS_VISIBLE
STATIC 206 90 75 20 12 SS_NOTIFY "pick"
DEFPUSHBUTTON 1 110 80 40 14 - "OK"
END
)",
                                         templates, &error))
            << error.c_str();
        for (DialogTemplate& entry : templates)
            RegisterDialogTemplate(std::move(entry));
    }
    // Qt postpones deleteLater deletions to an event; sending those events here finishes them
    // before the next test starts.
    void TearDown() override { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Window rectangles are in screen coordinates, so they are brought back to the dialog's client
    // area to compare with template positions. The id must belong to an existing control.
    static CRect RectOf(CDialog& dlg, int id) {
        CRect rect;
        dlg.GetDlgItem(id)->GetWindowRect(&rect);
        dlg.ScreenToClient(&rect);
        return rect;
    }
};

class CommandLog : public CDialog {
public:
    CommandLog() : CDialog(9101) {}
    std::vector<UINT> m_commands;

protected:
    // Records the command before the base class acts on it, so a command that closes the dialog is
    // listed too.
    BOOL OnCommand(UINT nID) override {
        m_commands.push_back(nID);
        return CDialog::OnCommand(nID);
    }
};

TEST_F(TemplateWindowTest, ControlsSitAtTheirRectanglesInDialogUnits) {
    CommandLog dlg;
    ASSERT_TRUE(dlg.Create(9101));
    const CSize base = DialogBaseUnits(&dlg);
    ASSERT_GT(base.cx, 0);
    ASSERT_GT(base.cy, 0);
    const CRect first = RectOf(dlg, 201);
    const CRect second = RectOf(dlg, 202);
    // The edges of control 202 in dialog units: 60 + 80 = 140 and 10 + 12 = 22. MapDialogRect
    // turns them into pixels with the same dialog's font.
    CRect expected(60, 10, 140, 22);
    dlg.MapDialogRect(&expected);
    EXPECT_EQ(second, expected);
    // Twice the width in units is twice the width in pixels, within rounding.
    EXPECT_NEAR(second.Width(), 2 * first.Width(), 1);
    EXPECT_EQ(first.top, second.top);
    CRect client;
    dlg.GetClientRect(&client);
    // The template's size describes the client area; the caption comes on top of it.
    CRect whole(0, 0, 160, 100);
    dlg.MapDialogRect(&whole);
    EXPECT_EQ(client.Size(), whole.Size());
    EXPECT_FALSE(dlg.GetDlgItem(205)->IsWindowVisible());

    // A control the program moves stays where it was put, also after a relayout.
    dlg.GetDlgItem(205)->MoveWindow(3, 4, 30, 30);
    // Invalidating drops the layout's cached state and activating makes it run again at once,
    // which would put 205 back if the layout still held its template rectangle.
    dlg.GetWidget()->layout()->invalidate();
    dlg.GetWidget()->layout()->activate();
    SettleEvents();
    // MoveWindow takes a width and height, so 3, 4, 30, 30 becomes the edges 3, 4, 33, 34. Control
    // 202 was not moved and must still follow the template.
    EXPECT_EQ(RectOf(dlg, 205), CRect(3, 4, 33, 34));
    EXPECT_EQ(RectOf(dlg, 202), expected);
    dlg.DestroyWindow();
}

TEST_F(TemplateWindowTest, EditStylesOfTheTemplate) {
    CommandLog dlg;
    ASSERT_TRUE(dlg.Create(9101));
    auto* box = static_cast<CEdit*>(dlg.GetDlgItem(203));
    EXPECT_TRUE(box->IsMultiLine());
    box->SetWindowText("first\r\nsecond");
    EXPECT_EQ(box->GetLineCount(), 2);
    EXPECT_EQ(box->GetWindowText(), "first\r\nsecond");
    auto* text = qobject_cast<QPlainTextEdit*>(box->GetWidget());
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    // Selection positions count the line break as one character although the text holds "\r\n":
    // "first" takes 0 to 4, the break 5, and "second" starts at 6. An end of -1 means the end of
    // the text, here 5 + 1 + 6 = 12.
    box->SetSel(6, -1);
    int start = 0;
    int end = 0;
    box->GetSel(start, end);
    EXPECT_EQ(start, 6);
    EXPECT_EQ(end, 12);
    // The program may replace text in a read-only edit; that style only stops the user.
    box->ReplaceSel("2nd");
    EXPECT_EQ(box->GetWindowText(), "first\r\n2nd");

    auto* number = static_cast<CEdit*>(dlg.GetDlgItem(204));
    auto* line = qobject_cast<QLineEdit*>(number->GetWidget());
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->alignment() & Qt::AlignRight);
    FocusControl(number);
    // Keys go in one at a time as typed text. ES_NUMBER drops "x" and "-", so "1" and "2" remain.
    for (const char* typed : {"1", "x", "2", "-"})
        PressKey(Qt::Key_unknown, Qt::NoModifier, QString::fromLatin1(typed));
    EXPECT_EQ(number->GetWindowText(), "12");
    // Enter from the number edit sends the default button's command.
    dlg.m_commands.clear();
    PressKey(Qt::Key_Return);
    EXPECT_EQ(dlg.m_commands, (std::vector<UINT>{static_cast<UINT>(IDOK)}));
    dlg.DestroyWindow();
}

TEST_F(TemplateWindowTest, AClickOnANotifyingStaticIsItsCommand) {
    CommandLog dlg;
    ASSERT_TRUE(dlg.Create(9101));
    QWidget* label = dlg.GetDlgItem(206)->GetWidget();
    // A click needs both events at the same spot. The release names the left button as its cause
    // but lists no button as still held.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(label, &press);
    QApplication::sendEvent(label, &release);
    EXPECT_EQ(dlg.m_commands, (std::vector<UINT>{206}));
    dlg.DestroyWindow();
}

TEST_F(TemplateWindowTest, PicturesOnStaticsAndBitmapButtons) {
    CommandLog dlg;
    ASSERT_TRUE(dlg.Create(9101));
    CClientDC dc(&dlg);
    CBitmap up;
    CBitmap down;
    ASSERT_TRUE(up.CreateCompatibleBitmap(&dc, 24, 18));
    ASSERT_TRUE(down.CreateCompatibleBitmap(&dc, 24, 18));
    auto* frame = static_cast<CStatic*>(dlg.GetDlgItem(205));
    EXPECT_FALSE(frame->HasBitmap());
    // LPARAM carries the address of the CBitmap object itself, so the bitmap must exist when the
    // message is sent.
    frame->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(&up));
    EXPECT_TRUE(frame->HasBitmap());
    frame->SetBitmap(nullptr);
    EXPECT_FALSE(frame->HasBitmap());

    CBitmapButton lock;
    ASSERT_TRUE(lock.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 60, 40), &dlg, 207));
    lock.SetBitmaps(&up, &down);
    // The button was created at 60 by 40 and shrinks to its up picture, 24 by 18.
    lock.SizeToContent();
    CRect rect;
    lock.GetWindowRect(&rect);
    EXPECT_EQ(rect.Size(), CSize(24, 18));
    EXPECT_EQ(lock.GetCaption(), "");
    // Pictures made in memory come from no resource.
    EXPECT_EQ(lock.GetUpPictureId(), 0u);
    dlg.m_commands.clear();
    lock.Click();
    EXPECT_EQ(dlg.m_commands, (std::vector<UINT>{207}));
    // The button is a local object rather than one made from the template, so its window is
    // destroyed before its parent's.
    lock.DestroyWindow();
    dlg.DestroyWindow();
}

TEST_F(TemplateWindowTest, ABitmapButtonTakesThePicturesNamedByItsCaption) {
    CommandLog dlg;
    ASSERT_TRUE(dlg.Create(9101));
    // The string search's preset pictures: PTRU, PTRD, PTRF and PTRX.
    CBitmapButton preset;
    ASSERT_TRUE(preset.Create("PTR", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 60, 40), &dlg, 208));
    // AutoLoad builds the picture names from the caption, so the caption has to be set in Create.
    // On success the button takes the size of the up picture and its caption is emptied.
    ASSERT_TRUE(preset.AutoLoad());
    CRect rect;
    preset.GetWindowRect(&rect);
    EXPECT_EQ(rect.Size(), GetPictureSize(PictureKind::bitmap, NamedPictureId(PictureKind::bitmap, "PTRU")));
    EXPECT_EQ(preset.GetCaption(), "");
    EXPECT_EQ(preset.GetUpPictureId(), NamedPictureId(PictureKind::bitmap, "PTRU"));
    const QIcon icon = qobject_cast<QAbstractButton*>(preset.GetWidget())->icon();
    const QImage up = icon.pixmap(rect.Size().cx, rect.Size().cy).toImage();
    const QImage disabled = icon.pixmap(QSize(rect.Size().cx, rect.Size().cy), QIcon::Disabled).toImage();
    // QImage compares content, so this fails if the disabled button looked the same as the enabled
    // one.
    EXPECT_NE(up, disabled);

    // A caption that names no picture leaves the button with its text.
    CBitmapButton plain;
    ASSERT_TRUE(plain.Create("NONE", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 60, 40), &dlg, 209));
    EXPECT_FALSE(plain.AutoLoad());
    EXPECT_EQ(plain.GetCaption(), "NONE");
    EXPECT_EQ(NamedPictureId(PictureKind::bitmap, "NONEU"), 0u);
    // Asking twice for one name must give the same id, while different names must give different
    // ones; the comparisons of ids above depend on both.
    EXPECT_EQ(NamedPictureId(PictureKind::bitmap, "PTRD"), NamedPictureId(PictureKind::bitmap, "PTRD"));
    EXPECT_NE(NamedPictureId(PictureKind::bitmap, "PTRD"), NamedPictureId(PictureKind::bitmap, "PTRU"));
    preset.DestroyWindow();
    plain.DestroyWindow();
    dlg.DestroyWindow();
}

// WS_GROUP on a and x opens a group that runs, in creation order, up to the next button with that
// style. The five buttons therefore form {a, b, c} and {x, y}.
TEST(RadioGroups, AnAutoRadioButtonClearsOnlyItsOwnGroup) {
    CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, "", 0, CRect(0, 0, 200, 100), nullptr, 0));
    CButton a, b, c, x, y;
    const DWORD radio = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON;
    ASSERT_TRUE(a.Create("a", radio | WS_GROUP, CRect(0, 0, 30, 10), &parent, 1));
    ASSERT_TRUE(b.Create("b", radio, CRect(0, 10, 30, 20), &parent, 2));
    ASSERT_TRUE(c.Create("c", radio, CRect(0, 20, 30, 30), &parent, 3));
    ASSERT_TRUE(x.Create("x", radio | WS_GROUP, CRect(0, 30, 30, 40), &parent, 4));
    ASSERT_TRUE(y.Create("y", radio, CRect(0, 40, 30, 50), &parent, 5));
    // Asked from the middle or the end of a group, the search must still go back to the button
    // that opened it.
    EXPECT_EQ(GetRadioGroup(&b), (std::vector<CButton*>{&a, &b, &c}));
    EXPECT_EQ(GetRadioGroup(&y), (std::vector<CButton*>{&x, &y}));
    a.Click();
    x.Click();
    // Clicking c clears a, which shares its group, but leaves x checked although x was clicked in
    // between.
    c.Click();
    EXPECT_EQ(parent.GetCheckedRadioButton(1, 3), 3);
    EXPECT_EQ(parent.GetCheckedRadioButton(4, 5), 4);
    EXPECT_EQ(a.GetCheck(), static_cast<int>(BST_UNCHECKED));
    // The arguments are the first id, the last id and the one to check; the others in the range
    // are cleared, so 4 goes off as 5 goes on.
    parent.CheckRadioButton(4, 5, 5);
    EXPECT_EQ(parent.IsDlgButtonChecked(4), BST_UNCHECKED);
    EXPECT_EQ(parent.IsDlgButtonChecked(5), BST_CHECKED);
    // A plain (not auto) radio button leaves its state to the program.
    CButton manual;
    ASSERT_TRUE(
        manual.Create("m", WS_CHILD | WS_VISIBLE | BS_RADIOBUTTON | WS_GROUP, CRect(50, 0, 80, 10), &parent, 6));
    manual.Click();
    EXPECT_EQ(manual.GetCheck(), static_cast<int>(BST_UNCHECKED));
    // The program sets it by the parent, by id; a check box likewise, and back.
    parent.CheckDlgButton(6, BST_CHECKED);
    EXPECT_EQ(parent.IsDlgButtonChecked(6), BST_CHECKED);
    CButton box;
    ASSERT_TRUE(box.Create("k", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | WS_GROUP, CRect(50, 20, 80, 30), &parent, 7));
    parent.CheckDlgButton(7, BST_CHECKED);
    EXPECT_EQ(box.GetCheck(), static_cast<int>(BST_CHECKED));
    parent.CheckDlgButton(7, BST_UNCHECKED);
    EXPECT_EQ(parent.IsDlgButtonChecked(7), BST_UNCHECKED);
    parent.DestroyWindow();
    // This test has no fixture to do it, so it finishes the postponed widget deletions itself.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
