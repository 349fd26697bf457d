/*
 * Builds buttons and static labels on Qt widgets and gives them the behaviour of Win32 controls.
 * Create picks a Qt widget from the kind bits of the style, attaches it to the window object and
 * stores id and style in the link, where GetRadioGroup reads the style later. A click first runs
 * the rule for the next check state, then goes to the parent as WM_COMMAND; Click collects the
 * parent's answer through m_pClickAnswer. Bitmaps pass through PixmapOf, and resource icons
 * through a map from id to path. Before Create has made the widget, setters such as SetCheck and
 * SetColors do nothing.
 */
#include "platform/ui/button.h"

#include <QCheckBox>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <functional>
#include <map>
#include <utility>

#include "platform/ui/gdi_objects.h"
#include "platform/ui/picture_resources.h"
#include "platform/ui/wnd_widget.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CBitmapButton, CButton)

namespace {

// A bitmap resource's sharp copy where it has one, so that pictures stay crisp on
// high-density screens.
// The text as the label shows it: a '&' underlines the letter after it.
QString ShownText(const char* text) {
    const QString source = QString::fromUtf8(text ? text : "");
    if (!source.contains('&'))
        return source;
    QString shown;
    for (qsizetype i = 0; i < source.size(); ++i) {
        // The character after the '&' is consumed together with it, so it is underlined and not
        // read again: "Sa&ve" gives "Sa", an underlined "v" and "e". An '&' at the very end has
        // nothing to underline and is kept as text.
        if (source[i] == '&' && i + 1 < source.size()) {
            ++i;
            shown += source[i] == '&' ? QStringLiteral("&amp;") : "<u>" + QString(source[i]).toHtmlEscaped() + "</u>";
        } else {
            // Escaping is needed because the underline makes the text HTML, where a '<' of the
            // source would start a tag.
            shown += QString(source[i]).toHtmlEscaped();
        }
    }
    return shown;
}

std::map<UINT, CString>& IconResources() {
    static std::map<UINT, CString> icons;
    return icons;
}

// A bitmap loaded from a resource is drawn again at the widget's scale, transparent
// where the picture is; any other shows its pixels.
QPixmap PixmapOf(const CBitmap& bitmap, const QWidget* widget) {
    // Callers check Image() first, as the fallback at the end reads it without a test.
    if (bitmap.GetResourceId()) {
        const QImage picture =
            RenderPicture(PictureKind::bitmap, bitmap.GetResourceId(), widget ? widget->devicePixelRatioF() : 1.0);
        if (!picture.isNull())
            return QPixmap::fromImage(picture);
    }
    return QPixmap::fromImage(bitmap.Image()->image);
}

}  // namespace

BOOL CButton::Create(LPCTSTR, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return Create(lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

namespace {

// A check box or radio button whose click runs the window's rule for the next state.
template <class Base>
class CStateButton : public Base {
public:
    using Base::Base;
    // The rule a click runs in place of Qt's own toggle; one with an empty body leaves the state
    // alone while the click is still reported.
    std::function<void()> m_next;

protected:
    // Qt calls this before it emits clicked, so the parent's command handler already sees the new
    // state through GetCheck.
    void nextCheckState() override {
        if (m_next)
            m_next();
    }
};

// Null before Create and for a group box, which is no QAbstractButton; the methods below test for
// that.
QAbstractButton* ButtonOf(const CWnd* wnd) {
    return qobject_cast<QAbstractButton*>(wnd->GetWidget());
}

}  // namespace

BOOL CButton::Create(const char* lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    QWidget* parent = pParentWnd ? pParentWnd->GetWidget() : nullptr;
    if (GetWidget() || !parent)
        return FALSE;
    const QString caption = QString::fromUtf8(lpszCaption ? lpszCaption : "");
    const DWORD kind = dwStyle & BS_TYPEMASK;
    // The three pointers name one object: widget for geometry and visibility, link for id and
    // style, button for the click. A group box leaves button null and so gets neither the click
    // connection nor the focus policy that depends on WS_TABSTOP.
    QWidget* widget = nullptr;
    CWndLink* link = nullptr;
    QAbstractButton* button = nullptr;
    switch (kind) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE: {
            auto* box = new CWndWidget<CStateButton<QCheckBox>>(this, caption, parent);
            box->setTristate(kind == BS_3STATE || kind == BS_AUTO3STATE);
            // Unchecked, checked, indeterminate, as the system's three-state boxes go.
            if (kind == BS_AUTOCHECKBOX || kind == BS_AUTO3STATE)
                box->m_next = [box, kind] {
                    const int state = box->checkState() == Qt::Unchecked ? 0 : box->checkState() == Qt::Checked ? 1 : 2;
                    // Steps round the states: a three-state box goes from 1 to 2 and from 2 to (2
                    // + 1) % 3 = 0, a two-state box from 1 to (1 + 1) % 2 = 0.
                    const int next = (state + 1) % (kind == BS_AUTO3STATE ? 3 : 2);
                    box->setCheckState(next == 0 ? Qt::Unchecked : next == 1 ? Qt::Checked : Qt::PartiallyChecked);
                };
            else
                box->m_next = [] {};
            widget = box;
            link = box;
            button = box;
            break;
        }
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: {
            auto* radio = new CWndWidget<CStateButton<QRadioButton>>(this, caption, parent);
            // Groups follow WS_GROUP, not the parent widget.
            radio->setAutoExclusive(false);
            if (kind == BS_AUTORADIOBUTTON)
                radio->m_next = [this] {
                    // The group is looked up at each click and not stored, so radio buttons
                    // created after this one are included. SetCheck itself touches just its own
                    // button, so a program that calls it must clear the others.
                    for (CButton* other : GetRadioGroup(this))
                        if (other != this)
                            other->SetCheck(BST_UNCHECKED);
                    SetCheck(BST_CHECKED);
                };
            else
                radio->m_next = [] {};
            widget = radio;
            link = radio;
            button = radio;
            break;
        }
        case BS_GROUPBOX: {
            auto* group = new CWndWidget<QGroupBox>(this, caption, parent);
            // A frame behind its sibling controls, which stay reachable through it.
            group->setAttribute(Qt::WA_TransparentForMouseEvents);
            group->setFocusPolicy(Qt::NoFocus);
            widget = group;
            link = group;
            break;
        }
        // Kinds without a case of their own, such as BS_OWNERDRAW, become push buttons too.
        default: {
            auto* push = new CWndWidget<QPushButton>(this, caption, parent);
            push->setDefault(kind == BS_DEFPUSHBUTTON);
            // In a QDialog, Qt makes push buttons auto-default, so one with the focus would take
            // Enter away from the button marked as default.
            push->setAutoDefault(false);
            widget = push;
            link = push;
            button = push;
            break;
        }
    }
    if (button) {
        const bool push = qobject_cast<QPushButton*>(button) != nullptr;
        // Without WS_TABSTOP, Tab passes the button by: a check box or radio button still takes
        // the focus on a click, while a push button leaves it where it was.
        button->setFocusPolicy((dwStyle & WS_TABSTOP) ? Qt::StrongFocus : push ? Qt::NoFocus : Qt::ClickFocus);
        QObject::connect(button, &QAbstractButton::clicked, widget, [this] {
            // Taken first: the command may delete the button.
            LRESULT* answer = std::exchange(m_pClickAnswer, nullptr);
            LRESULT result = 0;
            if (CWnd* parentWnd = GetParent())
                result = parentWnd->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), BN_CLICKED),
                                                reinterpret_cast<LPARAM>(this));
            // The pointer leads into the stack frame of Click, which is still waiting, so the
            // write holds even when the button is gone.
            if (answer)
                *answer = result;
        });
    }
    if (dwStyle & WS_DISABLED)
        widget->setEnabled(false);
    link->m_nID = nID;
    link->m_dwStyle = dwStyle;
    const CRect place(rect);
    widget->setGeometry(place.left, place.top, std::max(0, place.Width()), std::max(0, place.Height()));
    if (kind == BS_GROUPBOX)
        widget->lower();
    if (!AttachWidget(link))
        return FALSE;
    // Called for a hidden button as well, because Qt shows a child along with its parent unless
    // the child was hidden explicitly.
    widget->setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

void CButton::SetCheck(int nCheck) {
    auto* button = ButtonOf(this);
    if (!button || !button->isCheckable())
        return;
    // Qt's setCheckState would turn a two-state box into a three-state one when given the partial
    // state, so a two-state box ignores BST_INDETERMINATE.
    if (auto* box = qobject_cast<QCheckBox*>(button); box && nCheck == static_cast<int>(BST_INDETERMINATE)) {
        if (box->isTristate())
            box->setCheckState(Qt::PartiallyChecked);
        return;
    }
    button->setChecked(nCheck != static_cast<int>(BST_UNCHECKED));
}

int CButton::GetCheck() const {
    auto* button = ButtonOf(this);
    if (!button)
        return BST_UNCHECKED;
    // Asked before isChecked, which is also true for a partially checked box.
    if (auto* box = qobject_cast<QCheckBox*>(button); box && box->checkState() == Qt::PartiallyChecked)
        return BST_INDETERMINATE;
    return button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

BOOL CButton::IsRadioButton() const {
    return qobject_cast<QRadioButton*>(GetWidget()) != nullptr;
}

void CButton::SetBitmap(const CBitmap* pBitmap) {
    auto* button = ButtonOf(this);
    if (!button)
        return;
    if (!pBitmap || !pBitmap->Image()) {
        button->setIcon(QIcon());
        return;
    }
    const QPixmap picture = PixmapOf(*pBitmap, button);
    button->setIcon(QIcon(picture));
    // The icon size is in device-independent pixels: a pixmap 64 pixels wide with a pixel ratio of
    // 2 gives 32. Using the raw width would double the picture.
    button->setIconSize(picture.deviceIndependentSize().toSize());
}

// The button messages end in the same methods that direct calls use. BM_CLICK answers 0 whatever
// the parent said, so a caller that wants the parent's answer must call Click.
LRESULT CButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case BM_GETCHECK: return GetCheck();
        case BM_SETCHECK: SetCheck(static_cast<int>(wParam)); return 0;
        case BM_CLICK: Click(); return 0;
        case WM_GETDLGCODE: {
            const UINT kind = GetButtonStyle();
            if (IsRadioButton())
                return DLGC_BUTTON | DLGC_RADIOBUTTON;
            if (kind == BS_GROUPBOX)
                return DLGC_STATIC;
            if (qobject_cast<QCheckBox*>(GetWidget()))
                return DLGC_BUTTON;
            return kind == BS_DEFPUSHBUTTON ? DLGC_BUTTON | DLGC_DEFPUSHBUTTON : DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        }
        default: return CWnd::WindowProc(message, wParam, lParam);
    }
}

// Walks the parent's children once, starting the list again at each WS_GROUP until the button has
// been met, and stopping at the next WS_GROUP after it. With A (WS_GROUP), B, C (WS_GROUP), D,
// asking for B gives A and B. Asking for C gives C and D, because C's own WS_GROUP is tested
// before it counts as reached.
std::vector<CButton*> GetRadioGroup(const CWnd* pButton) {
    std::vector<CButton*> group;
    QWidget* own = pButton ? pButton->GetWidget() : nullptr;
    QWidget* parent = own ? own->parentWidget() : nullptr;
    if (!parent)
        return group;
    bool reached = false;
    for (QObject* child : parent->children()) {
        auto* link = dynamic_cast<CWndLink*>(child);
        if (!link || !link->Owner())
            continue;
        if (link->m_dwStyle & WS_GROUP) {
            if (reached)
                break;
            group.clear();
        }
        if (link->Owner() == pButton)
            reached = true;
        if (auto* button = dynamic_cast<CButton*>(link->Owner()); button && button->IsRadioButton())
            group.push_back(button);
    }
    return group;
}

void CBitmapButton::SetBitmaps(const CBitmap* pUp, const CBitmap* pDown, const CBitmap* pFocus,
                               const CBitmap* pDisabled) {
    auto* button = ButtonOf(this);
    if (!button || !pUp || !pUp->Image())
        return;
    const QPixmap up = PixmapOf(*pUp, button);
    QIcon icon(up);
    if (pDown && pDown->Image())
        icon.addPixmap(PixmapOf(*pDown, button), QIcon::Active, QIcon::On);
    if (pFocus && pFocus->Image())
        icon.addPixmap(PixmapOf(*pFocus, button), QIcon::Selected);
    if (pDisabled && pDisabled->Image())
        icon.addPixmap(PixmapOf(*pDisabled, button), QIcon::Disabled);
    m_nUpPicture = pUp->GetResourceId();
    // This empties the caption, which is why AutoLoad reads it before calling here.
    button->setText(QString());
    button->setIcon(icon);
    button->setIconSize(up.deviceIndependentSize().toSize());
    if (auto* push = qobject_cast<QPushButton*>(button))
        push->setFlat(true);
}

BOOL CBitmapButton::AutoLoad() {
    const CString caption = GetCaption();
    CBitmap pictures[4];
    const char* const suffixes[4] = {"U", "D", "F", "X"};
    for (int i = 0; i < 4; ++i) {
        // The caption "Open" asks for "OpenU", "OpenD", "OpenF" and "OpenX". The load result is
        // not tested here: SetBitmaps skips a bitmap without an image, and just the up picture is
        // required.
        const CString name = caption + suffixes[i];
        pictures[i].LoadBitmap(name.c_str());
    }
    if (!pictures[0].Image())
        return FALSE;
    SetBitmaps(&pictures[0], &pictures[1], &pictures[2], &pictures[3]);
    SizeToContent();
    return TRUE;
}

void CBitmapButton::SizeToContent() {
    auto* button = ButtonOf(this);
    if (button && !button->icon().isNull())
        button->resize(button->iconSize());
}

// Qt reads the '&' in a button's text or a group box's title itself, so the text goes in
// unchanged, unlike a static's, which ShownText converts.
void CButton::SetCaption(const char* text) {
    const QString caption = QString::fromUtf8(text ? text : "");
    if (auto* button = ButtonOf(this))
        button->setText(caption);
    else if (auto* group = qobject_cast<QGroupBox*>(GetWidget()))
        group->setTitle(caption);
}

CString CButton::GetCaption() const {
    if (auto* button = ButtonOf(this))
        return CString(button->text().toStdString());
    if (auto* group = qobject_cast<QGroupBox*>(GetWidget()))
        return CString(group->title().toStdString());
    return CString();
}

void CButton::SetFont(CFont* pFont, BOOL) {
    LOGFONT logFont{};
    QWidget* widget = GetWidget();
    if (!widget || !pFont || !pFont->GetLogFont(&logFont))
        return;
    QFont font = widget->font();
    // An empty face, a zero height or a weight of zero or less leaves that property of the
    // widget's font as it is.
    if (logFont.lfFaceName[0])
        font.setFamily(QString::fromUtf8(logFont.lfFaceName));
    // Both signs of the height are taken as a pixel size, so -13 and 13 each give 13.
    if (logFont.lfHeight != 0)
        font.setPixelSize(std::max<LONG>(1, logFont.lfHeight < 0 ? -logFont.lfHeight : logFont.lfHeight));
    if (logFont.lfWeight > 0)
        font.setWeight(static_cast<QFont::Weight>(std::clamp<LONG>(logFont.lfWeight, 1, 1000)));
    widget->setFont(font);
}

BOOL CButton::Click() {
    auto* button = ButtonOf(this);
    if (!button || !button->isEnabled())
        return FALSE;
    LRESULT answer = 0;
    m_pClickAnswer = &answer;
    const CTargetRef<CButton> self(this);
    button->click();
    // The command may have deleted the button, so the member is reached through the reference.
    // Clearing it matters when the clicked handler did not run, as the pointer to the local would
    // otherwise outlive this call.
    if (CButton* still = self.Get())
        still->m_pClickAnswer = nullptr;
    return answer ? TRUE : FALSE;
}

BOOL CStatic::Create(LPCTSTR, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return Create(lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CStatic::Create(const char* lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    QWidget* parent = pParentWnd ? pParentWnd->GetWidget() : nullptr;
    if (GetWidget() || !parent)
        return FALSE;
    auto* widget = new CWndWidget<QLabel>(this, parent);
    widget->m_dwStyle = dwStyle;
    const DWORD kind = dwStyle & SS_TYPEMASK;
    widget->setWordWrap(kind != SS_SIMPLE && kind != SS_LEFTNOWORDWRAP);
    if (kind == SS_CENTER)
        widget->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    else if (kind == SS_RIGHT)
        widget->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    else if (kind == SS_BITMAP || kind == SS_ICON)
        widget->setAlignment((dwStyle & SS_CENTERIMAGE) ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    if (kind >= SS_BLACKRECT && kind <= SS_WHITEFRAME) {
        // Rectangles and frames in the system's black, grey or white.
        const bool frame = kind >= SS_BLACKFRAME;
        // Gives 0, 1 or 2 for black, grey or white in both runs of kinds: SS_GRAYFRAME is 8 - 7 =
        // 1, SS_WHITERECT is 6 - 4 = 2.
        const int shade = (kind - (frame ? SS_BLACKFRAME : SS_BLACKRECT));
        const QColor color = shade == 0 ? QColor(Qt::black) : shade == 1 ? QColor(Qt::gray) : QColor(Qt::white);
        QPalette palette = widget->palette();
        // A plain frame is drawn in the WindowText colour and a filled background in the Window
        // colour, so setting both serves either form.
        palette.setColor(QPalette::WindowText, color);
        palette.setColor(QPalette::Window, color);
        widget->setPalette(palette);
        if (frame) {
            widget->setFrameStyle(QFrame::Box | QFrame::Plain);
            widget->setLineWidth(1);
        } else {
            widget->setAutoFillBackground(true);
        }
    } else if (kind == SS_ETCHEDFRAME || (dwStyle & SS_SUNKEN)) {
        widget->setFrameStyle(QFrame::Box | (kind == SS_ETCHEDFRAME ? QFrame::Sunken : QFrame::Plain));
    }
    if (dwStyle & WS_DISABLED)
        widget->setEnabled(false);
    // Kept with its '&' marks, as GetText must give back what was set and not the markup made for
    // the label.
    m_text = lpszText ? lpszText : "";
    // Without mnemonics the text is shown as it is, whatever characters it holds.
    if (dwStyle & SS_NOPREFIX)
        widget->setTextFormat(Qt::PlainText);
    if (kind < SS_BLACKRECT || kind > SS_WHITEFRAME)
        widget->setText((dwStyle & SS_NOPREFIX) ? QString::fromUtf8(m_text.c_str()) : ShownText(m_text));
    widget->m_nID = nID;
    const CRect place(rect);
    widget->setGeometry(place.left, place.top, std::max(0, place.Width()), std::max(0, place.Height()));
    if (!AttachWidget(widget))
        return FALSE;
    widget->setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

namespace {

// A COLORREF holds red in its lowest byte, while Qt's packed colours hold blue there, so the parts
// are passed one by one: 0x000000FF becomes red (255, 0, 0). Handing the number to QColor whole
// would swap red and blue.
QColor LabelColor(COLORREF color) {
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

}  // namespace

void CStatic::SetColors(COLORREF text, COLORREF background) {
    QWidget* widget = GetWidget();
    if (!widget)
        return;
    QPalette palette = widget->palette();
    // Without a colour group, setColor changes the disabled look too, unlike SetTextColor, which
    // leaves the disabled grey alone.
    palette.setColor(QPalette::WindowText, LabelColor(text));
    palette.setColor(QPalette::Window, LabelColor(background));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void CStatic::SetTextColor(COLORREF text) {
    QWidget* widget = GetWidget();
    if (!widget)
        return;
    QPalette palette = widget->palette();
    // Both groups: a disabled label (a strand that is not searched) keeps its grey.
    palette.setColor(QPalette::Active, QPalette::WindowText, LabelColor(text));
    palette.setColor(QPalette::Inactive, QPalette::WindowText, LabelColor(text));
    widget->setPalette(palette);
}

COLORREF CStatic::GetTextColor() const {
    const QWidget* widget = GetWidget();
    if (!widget)
        return 0;
    // Reads the Active group, which both SetColors and SetTextColor write, so the answer is the
    // same while the label is disabled.
    const QColor color = widget->palette().color(QPalette::Active, QPalette::WindowText);
    return RGB(color.red(), color.green(), color.blue());
}

void CStatic::SetText(const char* text) {
    m_text = text ? text : "";
    if (auto* label = qobject_cast<QLabel*>(GetWidget()))
        label->setText((GetStyle() & SS_NOPREFIX) ? QString::fromUtf8(m_text.c_str()) : ShownText(m_text));
}

void CStatic::SetBitmap(const CBitmap* pBitmap) {
    auto* label = qobject_cast<QLabel*>(GetWidget());
    if (!label)
        return;
    if (!pBitmap || !pBitmap->Image()) {
        label->setPixmap(QPixmap());
        m_bBitmap = false;
        return;
    }
    label->setPixmap(PixmapOf(*pBitmap, label));
    m_bBitmap = true;
}

// The flag alone is not enough: SetText with a new text replaces the label's pixmap but does not
// reset m_bBitmap.
BOOL CStatic::HasBitmap() const {
    return m_bBitmap && HasIcon();
}

LRESULT CStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == STM_SETIMAGE && wParam == IMAGE_BITMAP) {
        SetBitmap(reinterpret_cast<const CBitmap*>(lParam));
        return 0;
    }
    if (message == WM_GETDLGCODE)
        return DLGC_STATIC;
    return CWnd::WindowProc(message, wParam, lParam);
}

void CStatic::OnLButtonUp(UINT nFlags, CPoint point) {
    CWnd::OnLButtonUp(nFlags, point);
    // QLabel has no clicked signal, so a static reports its click from the mouse release, and just
    // when SS_NOTIFY asks for it.
    if (!(GetStyle() & SS_NOTIFY))
        return;
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), STN_CLICKED),
                            reinterpret_cast<LPARAM>(this));
}

CString CStatic::GetText() const {
    return m_text;
}

BOOL CStatic::SetIconResource(UINT nIDIcon) {
    auto* label = qobject_cast<QLabel*>(GetWidget());
    const char* path = FindIconResource(nIDIcon);
    if (!label || !path)
        return FALSE;
    // Drawn from the file at the screen's scale, so that vector icons stay sharp.
    const QIcon icon(QString::fromUtf8(path));
    // Qt answers with at most the size asked for, so a 16 by 16 picture stays 16 by 16 and is not
    // blown up. An empty answer falls back to 32 by 32.
    const QSize size = icon.actualSize(QSize(32, 32));
    label->setPixmap(icon.pixmap(size.isEmpty() ? QSize(32, 32) : size, label->devicePixelRatioF()));
    m_nIcon = nIDIcon;
    return TRUE;
}

// Replaces an earlier path for the id. A null path is stored as an empty one, which makes
// FindIconResource return nullptr without trying the built-in picture.
void RegisterIconResource(UINT id, const char* path) {
    IconResources()[id] = path ? path : "";
}

// A registered path wins over the built-in one, which is looked up just when the id has no entry.
// The pointer leads into the map's entry: adding other ids leaves it valid, but registering the
// same id again may not, so it should not be kept across that.
const char* FindIconResource(UINT id) {
    auto& icons = IconResources();
    auto it = icons.find(id);
    if (it == icons.end()) {
        // The program's own picture, kept for the next call.
        const CString builtIn = FindPictureResource(PictureKind::icon, id);
        if (builtIn.IsEmpty())
            return nullptr;
        it = icons.emplace(id, builtIn).first;
    }
    return it->second.IsEmpty() ? nullptr : it->second.c_str();
}

BOOL CStatic::SetFileIcon(const char* path) {
    auto* label = qobject_cast<QLabel*>(GetWidget());
    if (!label || !path)
        return FALSE;
    const QIcon icon = QFileIconProvider().icon(QFileInfo(QString::fromUtf8(path)));
    if (icon.isNull())
        return FALSE;
    label->setPixmap(icon.pixmap(32, 32));
    m_nIcon = 0;
    return TRUE;
}

// True for whatever picture the label shows, so a bitmap counts as well as an icon.
BOOL CStatic::HasIcon() const {
    auto* label = qobject_cast<QLabel*>(GetWidget());
    return label && !label->pixmap().isNull();
}
