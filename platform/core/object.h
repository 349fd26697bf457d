#pragma once
// Runtime classes: class names, "is kind of" tests and creation by class name,
// which archives use to write and read objects by class.

class CArchive;
class CObject;

struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    unsigned int m_wSchema;           // 0xFFFF: not serializable
    CObject* (*m_pfnCreateObject)();  // null: not creatable
    const CRuntimeClass* m_pBaseClass;

    CObject* CreateObject() const;
    bool IsDerivedFrom(const CRuntimeClass* base) const;
    // The registered class of that name, or nullptr.
    static const CRuntimeClass* FromName(const char* className);
};

// Registers a runtime class at static initialisation, so FromName finds it. A class is
// registered only when its translation unit is linked: a static library leaves out
// object files nothing refers to, and this registration alone does not keep them in.
struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(const CRuntimeClass* cls);
};

class CObject {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual void Serialize(CArchive& ar);
    bool IsKindOf(const CRuntimeClass* cls) const;
    bool IsSerializable() const;

    static const CRuntimeClass classCObject;
    // The class itself, for templates (RUNTIME_CLASS needs the name spelled out).
    static const CRuntimeClass* GetThisClass() { return &classCObject; }

protected:
    CObject() = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)               \
public:                                           \
    static const CRuntimeClass class##class_name; \
    static const CRuntimeClass* GetThisClass() {  \
        return &class##class_name;                \
    }                                             \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define TARNU_IMPLEMENT_RUNTIMECLASS(class_name, base_name, schema, create)                               \
    const CRuntimeClass class_name::class##class_name = {#class_name, sizeof(class_name), schema, create, \
                                                         RUNTIME_CLASS(base_name)};                       \
    static const AFX_CLASSINIT tarnu_classinit_##class_name(RUNTIME_CLASS(class_name));                   \
    const CRuntimeClass* class_name::GetRuntimeClass() const {                                            \
        return RUNTIME_CLASS(class_name);                                                                 \
    }

#define IMPLEMENT_DYNAMIC(class_name, base_name) TARNU_IMPLEMENT_RUNTIMECLASS(class_name, base_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_name) \
    CObject* class_name::CreateObject() {          \
        return new class_name;                     \
    }                                              \
    TARNU_IMPLEMENT_RUNTIMECLASS(class_name, base_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_name, schema) \
    CObject* class_name::CreateObject() {               \
        return new class_name;                          \
    }                                                   \
    TARNU_IMPLEMENT_RUNTIMECLASS(class_name, base_name, schema, class_name::CreateObject)
