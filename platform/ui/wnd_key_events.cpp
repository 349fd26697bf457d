// Key events of a window: the virtual key codes, the keys and buttons held, the
// windows' look at a key first (PreTranslateMessage), then OnKeyDown, OnKeyUp and OnChar.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <utility>

#include "platform/ui/wnd.h"
#include "platform/ui/wnd_events.h"
#include "platform/ui/wnd_widget.h"

// The virtual key code of a Qt key; 0 for keys the program has no code for.
UINT VirtualKeyOf(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<UINT>(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
    switch (key) {
        case Qt::Key_Backspace: return VK_BACK;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return VK_TAB;
        case Qt::Key_Return:
        case Qt::Key_Enter: return VK_RETURN;
        case Qt::Key_Shift: return VK_SHIFT;
        case Qt::Key_Control: return VK_CONTROL;
        case Qt::Key_Alt: return VK_MENU;
        case Qt::Key_Escape: return VK_ESCAPE;
        case Qt::Key_Space: return VK_SPACE;
        case Qt::Key_PageUp: return VK_PRIOR;
        case Qt::Key_PageDown: return VK_NEXT;
        case Qt::Key_End: return VK_END;
        case Qt::Key_Home: return VK_HOME;
        case Qt::Key_Left: return VK_LEFT;
        case Qt::Key_Up: return VK_UP;
        case Qt::Key_Right: return VK_RIGHT;
        case Qt::Key_Down: return VK_DOWN;
        case Qt::Key_Insert: return VK_INSERT;
        case Qt::Key_Delete: return VK_DELETE;
        default: return 0;
    }
}

namespace {

// Offers a key to PreTranslateMessage of the focus window and of the windows above
// it; true when one of them took it. A key Qt passes on to the parents after the
// focus widget ignored it is not offered again.
bool PreTranslateKey(QObject* watched, QKeyEvent* key) {
    auto* widget = qobject_cast<QWidget*>(watched);
    QWidget* focus = QApplication::focusWidget();
    if (!widget || (focus && widget != focus))
        return false;
    const UINT code = VirtualKeyOf(key->key());
    CWnd* target = CWnd::FromWidget(widget);
    if (code == 0 || !target)
        return false;
    MSG msg;
    msg.hwnd = target;
    msg.message = key->type() == QEvent::KeyPress ? WM_KEYDOWN : WM_KEYUP;
    msg.wParam = code;
    // A window may go while it answers; the walk stops with it.
    QPointer<QWidget> alive = widget;
    for (CWnd* wnd = target; wnd && alive;) {
        QPointer<QWidget> own = wnd->GetWidget();
        if (wnd->PreTranslateMessage(&msg))
            return true;
        if (!own)
            break;
        wnd = own->isWindow() ? nullptr : wnd->GetParent();
    }
    return false;
}

// The keys and buttons held as of the input event seen last, taken from every
// event the application delivers (synthetic ones too).
class CInputState : public QObject {
public:
    Qt::KeyboardModifiers m_modifiers;
    Qt::MouseButtons m_buttons;
    bool m_installed = false;

    static CInputState& Get() {
        static CInputState* const state = new CInputState;
        if (!state->m_installed && QCoreApplication::instance()) {
            QCoreApplication::instance()->installEventFilter(state);
            state->m_installed = true;
        }
        return *state;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease: {
                auto* key = static_cast<QKeyEvent*>(event);
                m_modifiers = key->modifiers();
                Qt::KeyboardModifier own = Qt::NoModifier;
                if (key->key() == Qt::Key_Control)
                    own = Qt::ControlModifier;
                else if (key->key() == Qt::Key_Shift)
                    own = Qt::ShiftModifier;
                else if (key->key() == Qt::Key_Alt)
                    own = Qt::AltModifier;
                // The modifier key's own event tells the state before it.
                if (own != Qt::NoModifier)
                    m_modifiers.setFlag(own, event->type() == QEvent::KeyPress);
                return PreTranslateKey(watched, key);
            }
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove: {
                auto* mouse = static_cast<QMouseEvent*>(event);
                m_modifiers = mouse->modifiers();
                m_buttons = mouse->buttons();
                break;
            }
            default: break;
        }
        return false;
    }
};

}  // namespace

void FollowInputState() {
    CInputState::Get();
}

SHORT GetKeyState(int nVirtKey) {
    const CInputState& state = CInputState::Get();
    bool held = false;
    switch (static_cast<UINT>(nVirtKey)) {
        case VK_SHIFT: held = state.m_modifiers & Qt::ShiftModifier; break;
        case VK_CONTROL: held = state.m_modifiers & Qt::ControlModifier; break;
        case VK_MENU: held = state.m_modifiers & Qt::AltModifier; break;
        case VK_LBUTTON: held = state.m_buttons & Qt::LeftButton; break;
        case VK_RBUTTON: held = state.m_buttons & Qt::RightButton; break;
        case VK_MBUTTON: held = state.m_buttons & Qt::MiddleButton; break;
        default: break;
    }
    return held ? static_cast<SHORT>(-0x8000) : 0;
}

void CWndLink::DeliverKey(CWnd* owner, QEvent* event, const std::function<void()>& base) {
    static const std::function<void()> nothing = [] {};
    auto* key = static_cast<QKeyEvent*>(event);
    const UINT code = VirtualKeyOf(key->key());
    const QString text = key->text();
    // Delete types nothing on Windows; the control keys that do
    // (Backspace, Tab, Enter, Escape, Ctrl+letter) give their codes.
    const bool types = event->type() == QEvent::KeyPress && !text.isEmpty() && text[0] != QChar(0x7F);
    const UINT flags = key->isAutoRepeat() ? KF_REPEAT : 0;
    if (code == 0 && !types) {
        base();
        return;
    }
    if (code != 0) {
        // A key that types leaves its Qt handling to the character.
        Handle(
            [&] {
                if (event->type() == QEvent::KeyPress)
                    owner->OnKeyDown(code, 1, flags);
                else
                    owner->OnKeyUp(code, 1, flags);
            },
            types ? nothing : base);
    }
    if (types && m_owner == owner) {
        QKeyEvent* outerKey = std::exchange(m_pKeyPress, key);
        for (const QChar ch : text)
            Handle([&] { owner->OnChar(ch.unicode(), 1, flags); }, base);
        m_pKeyPress = outerKey;
    }
}
