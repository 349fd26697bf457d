#pragma once
// Pictures by resource id: window and document icons, bitmaps that windows and
// dialogs draw or show, and toolbar buttons by command id. The program's own are SVG
// files built into it (resources/images, listed in images.txt); a file registered
// under an id takes its place. Being vector pictures, icons and buttons are drawn
// sharp at every screen scale.
#include "platform/core/cstring.h"
#include "platform/core/geometry.h"
#include "platform/core/types.h"

class QIcon;
class QImage;

enum class PictureKind { icon, bitmap, button };

// The file of a picture: the registered one, else the built-in one; empty when the
// id has neither.
CString FindPictureResource(PictureKind kind, UINT id);
// A file for the id, in place of the built-in picture; null or empty removes it.
void RegisterPictureResource(PictureKind kind, UINT id, const char* path);
// A picture found by name (built in as resources/images lists it, with a name in
// place of the id): the id it goes by, the same for every call, or 0 when no picture
// has the name.
UINT NamedPictureId(PictureKind kind, const char* name);
// The picture's own size in pixels (at scale 1); (0, 0) when it has none or cannot
// be read.
CSize GetPictureSize(PictureKind kind, UINT id);

// For the window layer: the picture as an icon (each size drawn from the file), and
// its pixels at its own size times the scale, transparent where it is; a null icon
// or image when the id has no picture.
QIcon PictureIcon(PictureKind kind, UINT id);
QImage RenderPicture(PictureKind kind, UINT id, double scale);
