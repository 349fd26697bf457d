/*
 * Keeps a name-to-class map filled by AFX_CLASSINIT constructors and answers type questions by
 * walking m_pBaseClass links. IsKindOf and IsSerializable start from the virtual GetRuntimeClass,
 * so they reflect the object's dynamic class, not the type of the pointer used.
 */
#include "platform/core/object.h"

#include <map>
#include <string>

namespace {
// Function-local so registrations from other translation units' static initialisers
// always find it constructed.
std::map<std::string, const CRuntimeClass*, std::less<>>& Registry() {
    static std::map<std::string, const CRuntimeClass*, std::less<>> registry;
    return registry;
}
}  // namespace

const CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr};
static const AFX_CLASSINIT tarnu_classinit_CObject(&CObject::classCObject);

AFX_CLASSINIT::AFX_CLASSINIT(const CRuntimeClass* cls) {
    // emplace keeps the first class registered under a name and ignores later ones. The map stores
    // the pointer, so the class must outlive it.
    Registry().emplace(cls->m_lpszClassName, cls);
}

CObject* CRuntimeClass::CreateObject() const {
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    // A class counts as derived from itself, and a null base gives false.
    for (const CRuntimeClass* cls = this; cls; cls = cls->m_pBaseClass)
        if (cls == base)
            return true;
    return false;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* className) {
    if (!className)
        return nullptr;
    const auto& registry = Registry();
    const auto it = registry.find(std::string_view(className));
    return it == registry.end() ? nullptr : it->second;
}

const CRuntimeClass* CObject::GetRuntimeClass() const {
    return &classCObject;
}

void CObject::Serialize(CArchive&) {}

bool CObject::IsKindOf(const CRuntimeClass* cls) const {
    return GetRuntimeClass()->IsDerivedFrom(cls);
}

bool CObject::IsSerializable() const {
    return GetRuntimeClass()->m_wSchema != 0xFFFF;
}
