#include "platform/ui/clipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <map>
#include <string>

namespace {

constexpr UINT kFirstRegisteredFormat = 0xC000;

std::map<std::string, UINT>& FormatIds() {
    static std::map<std::string, UINT> ids;
    return ids;
}

// The MIME type a registered format travels under; the name is hex-coded, so any
// bytes in it make a valid type.
QString MimeTypeOf(UINT format) {
    for (const auto& [name, id] : FormatIds())
        if (id == format)
            return QStringLiteral("application/x-tarnu-format-") +
                   QString::fromLatin1(QByteArray(name.data(), static_cast<qsizetype>(name.size())).toHex());
    return {};
}

QClipboard* Clipboard() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

}  // namespace

UINT RegisterClipboardFormat(const char* lpszFormat) {
    if (!lpszFormat || !*lpszFormat)
        return 0;
    auto& ids = FormatIds();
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
    clipboard->setMimeData(data);
    return TRUE;
}
