/*
 * Finds pictures by kind and id and delivers them as sizes, icons, scaled images or bitmaps. A
 * registered path is preferred to the built-in SVG for the same id. Named pictures are given an id
 * and registered under it on first use, after which they take the same path as numbered ones.
 */
#include "platform/ui/picture_resources.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "platform/ui/gdi_objects.h"
#include "platform/ui/surface.h"

namespace {

std::map<std::pair<PictureKind, UINT>, CString>& Registered() {
    static std::map<std::pair<PictureKind, UINT>, CString> pictures;
    return pictures;
}

const char* FolderOf(PictureKind kind) {
    switch (kind) {
        case PictureKind::icon: return "icon";
        case PictureKind::bitmap: return "bitmap";
        case PictureKind::button: return "button";
    }
    return "";
}

// Ids of named pictures lie above every numbered resource.
constexpr UINT kFirstNamedPictureId = 0x40000000;

}  // namespace

// Returns the same id for a kind and name each time, and 0 for an empty name or one without a
// built-in picture. A failed name is not remembered, so it is looked up again on the next call.
UINT NamedPictureId(PictureKind kind, const char* name) {
    static std::map<std::pair<PictureKind, std::string>, UINT> ids;
    if (!name || !*name)
        return 0;
    const auto key = std::make_pair(kind, std::string(name));
    if (const auto it = ids.find(key); it != ids.end())
        return it->second;
    const QString builtIn =
        QStringLiteral(":/tarnu/%1/%2.svg").arg(QLatin1String(FolderOf(kind)), QString::fromUtf8(name));
    if (!QFile::exists(builtIn))
        return 0;
    // Entries are never removed from ids, so its size gives a fresh number: 0x40000000 for the
    // first picture, 0x40000001 for the second, counted across all kinds.
    const UINT id = kFirstNamedPictureId + static_cast<UINT>(ids.size());
    ids.emplace(key, id);
    Registered()[{kind, id}] = builtIn.toUtf8().constData();
    return id;
}

CString FindPictureResource(PictureKind kind, UINT id) {
    const auto& registered = Registered();
    if (const auto it = registered.find({kind, id}); it != registered.end())
        return it->second;
    const QString builtIn = QStringLiteral(":/tarnu/%1/%2.svg").arg(QLatin1String(FolderOf(kind))).arg(id);
    return QFile::exists(builtIn) ? CString(builtIn.toUtf8().constData()) : CString();
}

// A null or empty path removes the registration, and the built-in picture, if there is one, shows
// again.
void RegisterPictureResource(PictureKind kind, UINT id, const char* path) {
    if (path && *path)
        Registered()[{kind, id}] = path;
    else
        Registered().erase({kind, id});
}

CSize GetPictureSize(PictureKind kind, UINT id) {
    const CString path = FindPictureResource(kind, id);
    if (path.IsEmpty())
        return {0, 0};
    const QString file = QString::fromUtf8(path.c_str());
    if (file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        const QSvgRenderer svg(file);
        return svg.isValid() ? CSize(svg.defaultSize().width(), svg.defaultSize().height()) : CSize(0, 0);
    }
    // Asks the reader for the size alone, without decoding the picture here.
    const QSize size = QImageReader(file).size();
    return size.isValid() ? CSize(size.width(), size.height()) : CSize(0, 0);
}

QIcon PictureIcon(PictureKind kind, UINT id) {
    const CString path = FindPictureResource(kind, id);
    return path.IsEmpty() ? QIcon() : QIcon(QString::fromUtf8(path.c_str()));
}

QImage RenderPicture(PictureKind kind, UINT id, double scale) {
    const CSize size = GetPictureSize(kind, id);
    if (size.cx <= 0 || size.cy <= 0)
        return {};
    // Sizes are rounded to whole pixels: a 16 by 16 picture at scale 1.5 gives 24 by 24, and a
    // scale below 1 is treated as 1.
    scale = std::clamp(scale, 1.0, 8.0);
    const QString file = QString::fromUtf8(FindPictureResource(kind, id).c_str());
    QImage image(static_cast<int>(std::lround(size.cx * scale)), static_cast<int>(std::lround(size.cy * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
            QSvgRenderer(file).render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
        else
            painter.drawImage(QRectF(QPointF(0, 0), QSizeF(image.size())), QImage(file));
    }
    // Set only after painting has ended: until then painter coordinates equal pixels, so the
    // target rectangle fills the image exactly. Afterwards the 24 pixel image from a scale of 1.5
    // is drawn 16 units wide.
    image.setDevicePixelRatio(scale);
    return image;
}

BOOL CBitmap::LoadBitmap(const char* name) {
    const UINT id = NamedPictureId(PictureKind::bitmap, name);
    return id != 0 && LoadBitmap(id);
}

BOOL CBitmap::LoadBitmap(UINT nIDResource) {
    QImage picture = RenderPicture(PictureKind::bitmap, nIDResource, 1.0);
    if (picture.isNull() || !Made())
        return FALSE;
    // Makes a new image object instead of painting over the old one, so whoever shares the earlier
    // image keeps it unchanged.
    m_image = std::make_shared<CBitmapImage>();
    m_image->image = QImage(picture.size(), kSurfaceFormat);
    // The light grey shows through wherever the picture is transparent.
    m_image->image.fill(QColor(192, 192, 192));
    QPainter(&m_image->image).drawImage(0, 0, picture);
    m_nIDResource = nIDResource;
    return TRUE;
}
