/*
 * Stores and loads values, strings and objects over a CFile, numbers low byte first, with classes
 * and objects numbered so that a second mention takes only a tag. Storing runs from WriteObject
 * through WriteClass and MapStored into the object's own Serialize, which calls back into the same
 * archive; loading mirrors this through ReadObjectImpl, ReadTag and LoadClass. The map filled
 * while storing and the array filled while loading must give out the same numbers in the same
 * order, so a change to one side needs its twin on the other.
 */
#include "platform/core/archive.h"

#include <bit>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace {
// Word tags: 1 to 0x7FFE is an object index, the same with the top bit set is a class index, and
// 0x7FFF announces a 32-bit tag.
constexpr WORD kNullTag = 0x0000;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr WORD kBigIndexTag = 0x7FFF;
constexpr DWORD kBigClassTag = 0x80000000;
constexpr DWORD kMaxIndex = 0x7FFFFFFF;

template <typename T>
void PutLittle(BYTE* out, T value) {
    // Shifting instead of copying memory makes the result independent of the host's byte order:
    // 0x12345678 becomes 78 56 34 12.
    for (std::size_t i = 0; i < sizeof(T); ++i)
        out[i] = static_cast<BYTE>(value >> (8 * i));
}

template <typename T>
T GetLittle(const BYTE* in) {
    T value = 0;
    // Each byte is widened to T before the shift; left as an int it could not be shifted by the 32
    // to 56 bits that a 64-bit value needs.
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value = static_cast<T>(value | (static_cast<T>(in[i]) << (8 * i)));
    return value;
}
}  // namespace

CArchive::CArchive(CFile* file, UINT mode) : m_file(file), m_mode(mode) {
    m_strFileName = file->GetFilePath();
    // Takes up slot 0, so the first class read lands at index 1, where m_nextIndex starts when
    // storing.
    m_loadArray.push_back({nullptr, false});
    // The file does not grow while it is read, so its length is taken once.
    if (IsLoading())
        m_loadLength = file->GetLength();
}

CArchive::~CArchive() = default;

// Write hands its bytes straight to the file, so nothing is pending here.
void CArchive::Flush() {}

// The CFile stays open; closing it is left to its owner.
void CArchive::Close() {
    Flush();
}

void CArchive::Fail(int cause) const {
    AfxThrowArchiveException(cause, m_strFileName);
}

void CArchive::CheckStoring() const {
    if (!IsStoring())
        Fail(CArchiveException::readOnly);
}

void CArchive::CheckLoading() const {
    if (!IsLoading())
        Fail(CArchiveException::writeOnly);
}

UINT CArchive::Read(void* buffer, UINT count) {
    CheckLoading();
    // A count of zero does not touch the file, and ReadExact then succeeds with nothing read.
    return count ? m_file->Read(buffer, count) : 0;
}

void CArchive::Write(const void* buffer, UINT count) {
    CheckStoring();
    if (count)
        m_file->Write(buffer, count);
}

void CArchive::ReadExact(void* buffer, UINT count) {
    if (Read(buffer, count) != count)
        Fail(CArchiveException::endOfFile);
}

std::uint64_t CArchive::Remaining() const {
    if (!IsLoading())
        return 0;
    // The difference is taken signed, so a position past the recorded length gives 0 and not a
    // huge unsigned number.
    const std::int64_t left = m_loadLength - m_file->GetPosition();
    return left > 0 ? static_cast<std::uint64_t>(left) : 0;
}

// Called on lengths that come from the file before memory is set aside for them, so a corrupt
// length ends as endOfFile and not as a giant allocation.
void CArchive::Need(std::uint64_t count) const {
    if (count > Remaining())
        Fail(CArchiveException::endOfFile);
}

// ---- fields

namespace {
template <typename T>
void WriteLittle(CArchive& ar, T value) {
    BYTE bytes[sizeof(T)];
    PutLittle(bytes, value);
    ar.Write(bytes, sizeof(T));
}

template <typename T>
T ReadLittle(CArchive& ar) {
    BYTE bytes[sizeof(T)];
    ar.ReadExact(bytes, sizeof(T));
    return GetLittle<T>(bytes);
}
}  // namespace

CArchive& CArchive::operator<<(BYTE v) {
    WriteLittle(*this, v);
    return *this;
}
CArchive& CArchive::operator<<(WORD v) {
    WriteLittle(*this, v);
    return *this;
}
CArchive& CArchive::operator<<(DWORD v) {
    WriteLittle(*this, v);
    return *this;
}
CArchive& CArchive::operator<<(float v) {
    // The bit pattern travels as an integer, so the value comes back without rounding.
    WriteLittle(*this, std::bit_cast<std::uint32_t>(v));
    return *this;
}
CArchive& CArchive::operator<<(double v) {
    WriteLittle(*this, std::bit_cast<std::uint64_t>(v));
    return *this;
}

CArchive& CArchive::operator>>(BYTE& v) {
    v = ReadLittle<BYTE>(*this);
    return *this;
}
CArchive& CArchive::operator>>(char& v) {
    v = static_cast<char>(ReadLittle<BYTE>(*this));
    return *this;
}
CArchive& CArchive::operator>>(WORD& v) {
    v = ReadLittle<WORD>(*this);
    return *this;
}
CArchive& CArchive::operator>>(std::int16_t& v) {
    v = static_cast<std::int16_t>(ReadLittle<WORD>(*this));
    return *this;
}
CArchive& CArchive::operator>>(DWORD& v) {
    v = ReadLittle<DWORD>(*this);
    return *this;
}
CArchive& CArchive::operator>>(LONG& v) {
    v = static_cast<LONG>(ReadLittle<DWORD>(*this));
    return *this;
}
CArchive& CArchive::operator>>(float& v) {
    v = std::bit_cast<float>(ReadLittle<std::uint32_t>(*this));
    return *this;
}
CArchive& CArchive::operator>>(double& v) {
    v = std::bit_cast<double>(ReadLittle<std::uint64_t>(*this));
    return *this;
}

// Strings: a byte length below 255; else 0xFF and a word length below 0xFFFE;
// else 0xFF, 0xFFFF and a double-word length. The bytes follow without a terminator.
CArchive& CArchive::operator<<(const CString& s) {
    // A length of 254 is written as FE, 255 as FF FF 00, and 65534 as FF FF FF FE FF 00 00.
    const auto length = static_cast<DWORD>(s.GetLength());
    if (length < 0xFF) {
        *this << static_cast<BYTE>(length);
    } else {
        *this << static_cast<BYTE>(0xFF);
        // 0xFFFE itself must take the long form, because the reader refuses that word as a marker.
        if (length < 0xFFFE) {
            *this << static_cast<WORD>(length);
        } else {
            *this << static_cast<WORD>(0xFFFF) << length;
        }
    }
    Write(s.c_str(), length);
    return *this;
}

CArchive& CArchive::operator>>(CString& s) {
    DWORD length = ReadLittle<BYTE>(*this);
    if (length == 0xFF) {
        length = ReadLittle<WORD>(*this);
        if (length == 0xFFFE)
            Fail(CArchiveException::generic);  // a wide string, which is never written
        if (length == 0xFFFF)
            length = ReadLittle<DWORD>(*this);
    }
    // CString counts its length in an int, so a larger one could not be represented.
    if (length > static_cast<DWORD>(std::numeric_limits<int>::max()))
        Fail(CArchiveException::generic);
    Need(length);
    std::string text(length, '\0');
    ReadExact(text.data(), length);
    // Assigned only after the whole text has arrived; a failed read leaves s as it was.
    s = CString(std::move(text));
    return *this;
}

void CArchive::WriteCount(DWORD count) {
    // A count of 65534 takes two bytes, FE FF; 65535 takes six, FF FF FF FF 00 00.
    if (count < 0xFFFF) {
        *this << static_cast<WORD>(count);
    } else {
        *this << static_cast<WORD>(0xFFFF) << count;
    }
}

// Every counted element takes at least one byte, so a count beyond the bytes left is corrupt.
DWORD CArchive::ReadCount() {
    DWORD count = ReadLittle<WORD>(*this);
    if (count == 0xFFFF)
        count = ReadLittle<DWORD>(*this);
    Need(count);
    return count;
}

// ---- classes and objects

DWORD CArchive::MapStored(const void* ptr) {
    // Indexes stay within 31 bits because the top bit of a 32-bit tag marks a class.
    if (m_nextIndex > kMaxIndex)
        Fail(CArchiveException::generic);
    // Callers look ptr up first: emplace would keep an older index while the counter still moved
    // on.
    m_storeMap.emplace(ptr, m_nextIndex);
    return m_nextIndex++;
}

void CArchive::WriteTag(DWORD index, bool isClass) {
    // Index 5 is written as 0x0005 for an object and 0x8005 for a class. 0x7FFF has to go the long
    // way, since with the class bit it would read as the new-class tag.
    if (index < kBigIndexTag) {
        *this << static_cast<WORD>(isClass ? (kClassTag | index) : index);
    } else {
        *this << kBigIndexTag << (isClass ? (kBigClassTag | index) : index);
    }
}

void CArchive::WriteClass(const CRuntimeClass* cls) {
    CheckStoring();
    // Schema 0xFFFF bars a class from archives; LoadClass refuses it as well.
    if (!cls || cls->m_wSchema == 0xFFFF)
        Fail(CArchiveException::badClass);
    if (const auto it = m_storeMap.find(cls); it != m_storeMap.end()) {
        WriteTag(it->second, true);
        return;
    }
    const auto nameLength = static_cast<WORD>(std::strlen(cls->m_lpszClassName));
    *this << kNewClassTag << static_cast<WORD>(cls->m_wSchema) << nameLength;
    Write(cls->m_lpszClassName, nameLength);
    // Numbered after its definition is out, as LoadClass does after reading it.
    MapStored(cls);
}

void CArchive::WriteObject(const CObject* obj) {
    CheckStoring();
    if (!obj) {
        *this << kNullTag;
        return;
    }
    // Objects are recognised by address, so each must stay alive until storing is over; another
    // built at the same address would be written as a reference to the first.
    if (const auto it = m_storeMap.find(obj); it != m_storeMap.end()) {
        WriteTag(it->second, false);
        return;
    }
    // The class takes its number before the object. Two objects of one new class use 1 for the
    // class, 2 for the first object and 3 for the second, which starts with the tag 0x8001.
    WriteClass(obj->GetRuntimeClass());
    // Mapped before its contents, so the contents may refer back to it.
    MapStored(obj);
    // Serialize serves both directions and so is not const.
    const_cast<CObject*>(obj)->Serialize(*this);
}

CArchive::Tag CArchive::ReadTag() {
    const WORD word = ReadLittle<WORD>(*this);
    if (word == kNullTag)
        return {TagKind::null, 0};
    // Must be tested before the class bit, which 0xFFFF also has set.
    if (word == kNewClassTag)
        return {TagKind::newClass, 0};
    if (word == kBigIndexTag) {
        const DWORD big = ReadLittle<DWORD>(*this);
        if (big & kBigClassTag)
            return {TagKind::classRef, big & ~kBigClassTag};
        return {TagKind::objectRef, big};
    }
    if (word & kClassTag)
        return {TagKind::classRef, static_cast<DWORD>(word & ~kClassTag)};
    return {TagKind::objectRef, word};
}

const CArchive::LoadEntry& CArchive::Loaded(DWORD index, bool isClass) const {
    if (index == 0 || index >= m_loadArray.size())
        Fail(CArchiveException::badIndex);
    const LoadEntry& entry = m_loadArray[index];
    // A null pointer here belongs to an object whose reading failed and which has been deleted.
    if (entry.isClass != isClass || !entry.ptr)
        Fail(CArchiveException::badIndex);
    return entry;
}

const CRuntimeClass* CArchive::LoadClass(const Tag& tag, const CRuntimeClass* expected) {
    const CRuntimeClass* cls = nullptr;
    if (tag.kind == TagKind::classRef) {
        cls = static_cast<const CRuntimeClass*>(Loaded(tag.index, true).ptr);
    } else if (tag.kind == TagKind::newClass) {
        const WORD schema = ReadLittle<WORD>(*this);
        const WORD nameLength = ReadLittle<WORD>(*this);
        Need(nameLength);
        std::string name(nameLength, '\0');
        ReadExact(name.data(), nameLength);
        cls = CRuntimeClass::FromName(name.c_str());
        // The length comparison rejects a name with a null byte inside, which the lookup would
        // have seen cut short.
        if (!cls || cls->m_wSchema == 0xFFFF || name.size() != std::strlen(name.c_str()))
            Fail(CArchiveException::badClass);
        // Only the exact schema is accepted, so objects of another schema are not converted.
        if (cls->m_wSchema != schema)
            Fail(CArchiveException::badSchema);
        // Registered before the check against expected, at the point where storing gave the class
        // its number.
        m_loadArray.push_back({cls, true});
    } else {
        Fail(CArchiveException::badClass);
    }
    if (expected && !cls->IsDerivedFrom(expected))
        Fail(CArchiveException::badClass);
    return cls;
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* expected, UINT* schema) {
    CheckLoading();
    const CRuntimeClass* cls = LoadClass(ReadTag(), expected);
    // This is also the schema in the file, since LoadClass demands that the two agree.
    if (schema)
        *schema = cls->m_wSchema;
    return cls;
}

CObject* CArchive::ReadObject(const CRuntimeClass* expected) {
    return ReadObjectImpl(expected, true);
}

CObject* CArchive::ReadNewObject(const CRuntimeClass* expected) {
    return ReadObjectImpl(expected, false);
}

CObject* CArchive::ReadObjectImpl(const CRuntimeClass* expected, bool allowReference) {
    CheckLoading();
    const Tag tag = ReadTag();
    if (tag.kind == TagKind::null)
        return nullptr;
    if (tag.kind == TagKind::objectRef) {
        if (!allowReference)
            Fail(CArchiveException::badIndex);
        // The entry was stored from a CObject pointer, so casting back to exactly that type is
        // valid.
        auto* obj = static_cast<CObject*>(const_cast<void*>(Loaded(tag.index, false).ptr));
        if (expected && !obj->IsKindOf(expected))
            Fail(CArchiveException::badClass);
        return obj;
    }
    const CRuntimeClass* cls = LoadClass(tag, expected);
    std::unique_ptr<CObject> obj(cls->CreateObject());
    if (!obj)
        Fail(CArchiveException::badClass);
    // Kept as an index because nested reads append to the array and may move its entries.
    const std::size_t index = m_loadArray.size();
    // Entered before Serialize, so the contents can refer back to the object and the numbers match
    // those given when storing.
    m_loadArray.push_back({obj.get(), false});
    // Objects nested in the contents set their own schema; restoring it lets the outer Serialize
    // go on seeing its own.
    const UINT outerSchema = m_schema;
    m_schema = cls->m_wSchema;
    try {
        obj->Serialize(*this);
    } catch (...) {
        // The half-read object is deleted; nothing may refer to it any more.
        m_loadArray[index].ptr = nullptr;
        m_schema = outerSchema;
        throw;
    }
    m_schema = outerSchema;
    return obj.release();
}
