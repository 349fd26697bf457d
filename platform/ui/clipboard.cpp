/*
 * Reaches the system clipboard through Qt and passes its changes on to listening windows. A
 * registered name gets an id for this run and a MIME type built from the name itself, so programs
 * that register the same name can exchange bytes even when their ids differ. Listeners are weak
 * links in one list, served by a single Qt connection that the first successful add makes. The id
 * table and the list are shared without a lock, so calls belong on one thread.
 */
#include "platform/ui/clipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/wnd.h"

namespace {

constexpr UINT kFirstRegisteredFormat = 0xC000;

std::map<std::string, UINT>& FormatIds() {
    static std::map<std::string, UINT> ids;
    return ids;
}

// The MIME type a registered format travels under; the name is hex-coded, so any
// bytes in it make a valid type.
QString MimeTypeOf(UINT format) {
    // The name "AB" ends the type with 4142. CF_TEXT and unknown ids are not in the table and give
    // an empty type, which the callers take as failure.
    for (const auto& [name, id] : FormatIds())
        if (id == format)
            return QStringLiteral("application/x-tarnu-format-") +
                   QString::fromLatin1(QByteArray(name.data(), static_cast<qsizetype>(name.size())).toHex());
    return {};
}

// QGuiApplication::clipboard() needs a GUI application object; without one, or with a plain
// QCoreApplication, the result is null.
QClipboard* Clipboard() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

std::vector<CTargetRef<CWnd>>& Listeners() {
    static std::vector<CTargetRef<CWnd>> listeners;
    return listeners;
}

// Forgets the listeners deleted or destroyed meanwhile.
void DropGoneListeners() {
    auto& listeners = Listeners();
    std::erase_if(listeners, [](const CTargetRef<CWnd>& ref) { return LiveWindow(ref) == nullptr; });
}

void TellListeners() {
    DropGoneListeners();
    // A listener may add or remove listeners while it hears the change.
    const std::vector<CTargetRef<CWnd>> listeners = Listeners();
    for (const CTargetRef<CWnd>& ref : listeners) {
        CWnd* wnd = LiveWindow(ref);
        const auto& now = Listeners();
        // Looks in the current list, since a listener earlier in this round may have removed this
        // one. A window added during the round is not in the copy and first hears the next change.
        const bool still =
            std::any_of(now.begin(), now.end(), [wnd](const CTargetRef<CWnd>& r) { return r.Get() == wnd; });
        if (wnd && still)
            wnd->SendMessage(WM_CLIPBOARDUPDATE);
    }
}

}  // namespace

BOOL AddClipboardFormatListener(CWnd* pWnd) {
    QClipboard* clipboard = Clipboard();
    if (!pWnd || !pWnd->GetWidget() || !clipboard)
        return FALSE;
    DropGoneListeners();
    auto& listeners = Listeners();
    if (std::any_of(listeners.begin(), listeners.end(), [pWnd](const CTargetRef<CWnd>& r) { return r.Get() == pWnd; }))
        return FALSE;
    static bool connected = false;
    // The connection stays when the list empties; a second one would send each change twice.
    if (!connected) {
        connected = true;
        QObject::connect(clipboard, &QClipboard::dataChanged, clipboard, [] { TellListeners(); });
    }
    listeners.emplace_back(pWnd);
    return TRUE;
}

BOOL RemoveClipboardFormatListener(CWnd* pWnd) {
    if (!pWnd)
        return FALSE;
    // Runs before the clean-up, so a window object whose widget is already destroyed still counts
    // as removed.
    const auto removed = std::erase_if(Listeners(), [pWnd](const CTargetRef<CWnd>& r) { return r.Get() == pWnd; });
    DropGoneListeners();
    return removed > 0 ? TRUE : FALSE;
}

UINT RegisterClipboardFormat(const char* lpszFormat) {
    if (!lpszFormat || !*lpszFormat)
        return 0;
    auto& ids = FormatIds();
    // The new id is worked out before the insert and dropped if the name exists: the first name
    // gets 0xC000, the second 0xC001, the first again 0xC000.
    const auto [it, added] = ids.emplace(lpszFormat, kFirstRegisteredFormat + static_cast<UINT>(ids.size()));
    return it->second;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    const QClipboard* clipboard = Clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data)
        return FALSE;
    if (format == CF_TEXT)
        return data->hasText() ? TRUE : FALSE;
    const QString type = MimeTypeOf(format);
    return !type.isEmpty() && data->hasFormat(type) ? TRUE : FALSE;
}

BOOL GetClipboardText(CString& text) {
    const QClipboard* clipboard = Clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data || !data->hasText())
        return FALSE;
    text = CString(data->text().toStdString());
    return TRUE;
}

BOOL SetClipboardText(const char* text) {
    QClipboard* clipboard = Clipboard();
    if (!clipboard)
        return FALSE;
    clipboard->setText(QString::fromUtf8(text ? text : ""));
    return TRUE;
}

BOOL GetClipboardBytes(UINT format, std::vector<BYTE>& bytes) {
    const QClipboard* clipboard = Clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    const QString type = MimeTypeOf(format);
    if (!data || type.isEmpty() || !data->hasFormat(type))
        return FALSE;
    const QByteArray held = data->data(type);
    bytes.assign(held.begin(), held.end());
    return TRUE;
}

BOOL SetClipboardBytes(UINT format, const std::vector<BYTE>& bytes) {
    QClipboard* clipboard = Clipboard();
    const QString type = MimeTypeOf(format);
    if (!clipboard || type.isEmpty())
        return FALSE;
    auto* data = new QMimeData;
    data->setData(type, QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    // Qt takes ownership of the object here, so it must not be deleted afterwards.
    clipboard->setMimeData(data);
    return TRUE;
}
