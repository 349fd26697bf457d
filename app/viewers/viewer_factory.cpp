/*
 * Turns a viewer type into a viewer object in two lookups: the type's table row gives a class
 * name, and the name gives the maker registered for it. A class must therefore be registered
 * before CreateViewer is called for one of its types.
 */
#include "app/viewers/viewer_factory.h"

#include <cstdio>
#include <map>
#include <new>
#include <string>

#include "app/viewers/doc_viewer.h"
#include "platform/core/message_box.h"
#include "platform/core/object.h"
#include "platform/ui/framework_ids.h"

namespace {

std::map<std::string, ViewerMaker, std::less<>>& Makers() {
    // Built on the first call, so registering from another file's static initializer works
    // whatever the initialization order.
    static std::map<std::string, ViewerMaker, std::less<>> makers;
    return makers;
}

}  // namespace

void RegisterViewerClass(const char* className, ViewerMaker maker) {
    if (!className)
        return;
    if (maker)
        Makers()[className] = maker;
    else
        Makers().erase(className);
}

ViewerMaker FindViewerMaker(const char* className) {
    if (!className)
        return nullptr;
    const auto it = Makers().find(std::string_view(className));
    return it == Makers().end() ? nullptr : it->second;
}

CDocViewer* CDocViewer::CreateViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc) {
    // VT_PRINT (-3) and VT_DOCUMENT (-2) have table rows but lie below kFirstViewerType, so they
    // end in the failure message like an unregistered class.
    const ViewerTypeInfo* info = type >= kFirstViewerType ? FindViewerTypeInfo(type) : nullptr;
    const ViewerMaker maker = info ? FindViewerMaker(info->viewerClass) : nullptr;
    CDocViewer* viewer = nullptr;
    if (maker) {
        try {
            viewer = maker(type, flags, pDoc);
        } catch (const std::bad_alloc&) {
            viewer = nullptr;
        }
    }
    if (!viewer)
        AfxMessageBox(IDP_COMMAND_FAILURE, MB_OK);
    return viewer;
}

void KeepWindowClasses(std::initializer_list<const CRuntimeClass*> classes) {
    // Comparing the pointers also reports a different class registered under the same name.
    for (const CRuntimeClass* windowClass : classes)
        if (CRuntimeClass::FromName(windowClass->m_lpszClassName) != windowClass)
            std::fprintf(stderr, "tarnu: the window class %s is not registered\n", windowClass->m_lpszClassName);
}
