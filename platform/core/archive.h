#pragma once
// Binary archives over a CFile: little-endian fields written one by one, strings in
// the length-prefixed form, and objects by class with class and object tags.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/object.h"

class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    CArchive(CFile* file, UINT mode);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return m_mode == load; }
    bool IsStoring() const { return m_mode == store; }
    CFile* GetFile() const { return m_file; }
    // Writes buffered data to the file (the archive may buffer).
    void Flush();
    void Close();

    // Raw blocks. Read returns the bytes read; short at the end of the file.
    UINT Read(void* buffer, UINT count);
    void Write(const void* buffer, UINT count);
    // Reads exactly count bytes or throws CArchiveException(endOfFile).
    void ReadExact(void* buffer, UINT count);
    // Bytes left to read (loading).
    std::uint64_t Remaining() const;

    CArchive& operator<<(BYTE v);
    CArchive& operator<<(char v) { return *this << static_cast<BYTE>(v); }
    CArchive& operator<<(WORD v);
    CArchive& operator<<(std::int16_t v) { return *this << static_cast<WORD>(v); }
    CArchive& operator<<(DWORD v);
    CArchive& operator<<(LONG v) { return *this << static_cast<DWORD>(v); }
    CArchive& operator<<(float v);
    CArchive& operator<<(double v);
    CArchive& operator<<(const CString& s);
    CArchive& operator<<(const CObject* obj) {
        WriteObject(obj);
        return *this;
    }

    CArchive& operator>>(BYTE& v);
    CArchive& operator>>(char& v);
    CArchive& operator>>(WORD& v);
    CArchive& operator>>(std::int16_t& v);
    CArchive& operator>>(DWORD& v);
    CArchive& operator>>(LONG& v);
    CArchive& operator>>(float& v);
    CArchive& operator>>(double& v);
    CArchive& operator>>(CString& s);

    // Objects: a new-class tag with schema and name the first time a class appears,
    // a class reference after that, and an object reference for an object already
    // written. A null pointer is written as the null tag.
    void WriteObject(const CObject* obj);
    // Reads an object of the class or a class derived from it (nullptr: any class);
    // throws CArchiveException(badClass) otherwise. May return null.
    CObject* ReadObject(const CRuntimeClass* expected);
    // As ReadObject, for a caller that takes ownership: a reference to an object read
    // before (which someone else owns, or which may already be gone) throws
    // CArchiveException(badIndex).
    CObject* ReadNewObject(const CRuntimeClass* expected);
    void WriteClass(const CRuntimeClass* cls);
    const CRuntimeClass* ReadClass(const CRuntimeClass* expected = nullptr, UINT* schema = nullptr);

    // The object-list count form: u16, or 0xFFFF then u32.
    void WriteCount(DWORD count);
    DWORD ReadCount();

    // Schema of the object being read (set by ReadObject for its Serialize).
    UINT GetObjectSchema() const { return m_schema; }

    CString m_strFileName;

private:
    CObject* ReadObjectImpl(const CRuntimeClass* expected, bool allowReference);
    enum class TagKind { null, newClass, classRef, objectRef };
    struct Tag {
        TagKind kind;
        DWORD index;
    };
    struct LoadEntry {
        const void* ptr;
        bool isClass;
    };

    // Throws endOfFile unless count bytes are left to read.
    void Need(std::uint64_t count) const;
    void CheckStoring() const;
    void CheckLoading() const;
    [[noreturn]] void Fail(int cause) const;
    DWORD MapStored(const void* ptr);
    void WriteTag(DWORD index, bool isClass);
    Tag ReadTag();
    // The class a new-class or class-reference tag names; reads a new class's definition.
    const CRuntimeClass* LoadClass(const Tag& tag, const CRuntimeClass* expected);
    const LoadEntry& Loaded(DWORD index, bool isClass) const;

    CFile* m_file;
    UINT m_mode;
    UINT m_schema = 0xFFFF;
    std::int64_t m_loadLength = 0;
    // Storing: what has been given an index. Loading: what each index stands for.
    std::map<const void*, DWORD> m_storeMap;
    std::vector<LoadEntry> m_loadArray;  // index 0 is the null tag
    DWORD m_nextIndex = 1;
};

template <typename T>
inline T* ReadObjectAs(CArchive& ar) {
    return static_cast<T*>(ar.ReadObject(T::GetThisClass()));
}

template <typename T>
inline T* ReadNewObjectAs(CArchive& ar) {
    return static_cast<T*>(ar.ReadNewObject(T::GetThisClass()));
}
