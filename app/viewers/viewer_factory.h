#pragma once
// The viewer classes the factory can make, registered by class name by the layers
// that define them. A viewer type whose class is not registered is refused like an
// unknown type.
#include <initializer_list>

#include "app/viewers/viewer_types.h"
#include "platform/core/types.h"

class CDocViewer;
class CTarnuDoc;

struct CRuntimeClass;

using ViewerMaker = CDocViewer* (*)(ViewerType type, WORD flags, CTarnuDoc* pDoc);

// The maker of a class built with the (type, flags, document) constructor.
template <class Viewer>
CDocViewer* MakeViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc) {
    return new Viewer(type, flags, pDoc);
}

// Makes every viewer type of the class name (viewer_types.cpp) available; null
// removes the class again.
void RegisterViewerClass(const char* className, ViewerMaker maker);
// The frames and views a viewer makes by runtime class name only: naming them here
// (a call the optimizer cannot drop) keeps their translation units, and so their
// runtime classes, in the program; one that is still not known is reported.
void KeepWindowClasses(std::initializer_list<const CRuntimeClass*> classes);
// nullptr when the class is not registered.
ViewerMaker FindViewerMaker(const char* className);
