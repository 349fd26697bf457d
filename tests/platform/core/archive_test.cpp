/*
 * Checks the archive's exact byte layout, its round trips and how it refuses bad input, all in
 * memory. Store turns a writing lambda into bytes and Load runs a reading lambda over bytes, so a
 * test can compare or damage the bytes in between. The object tests depend on one numbering per
 * archive: classes and objects draw from the same counter, starting at 1, in the order they are
 * first met, and later uses refer back by number. Objects that are read belong to the test, which
 * must free each one once even when several references led to it.
 */
#include "platform/core/archive.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/collections.h"

namespace {
using Bytes = std::vector<BYTE>;

// The payload is a fixed four bytes, so the expected bytes of a stored object are easy to write
// out by hand.
class CTestA : public CObject {
    DECLARE_SERIAL(CTestA)
public:
    LONG m_value = 0;
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << m_value;
        else
            ar >> m_value;
    }
};

// Its payload has a variable length and its schema is 2, not 1, so its class tag differs from
// CTestA's in more than the name.
class CTestB : public CObject {
    DECLARE_SERIAL(CTestB)
public:
    CString m_text;
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << m_text;
        else
            ar >> m_text;
    }
};

// Inherits Serialize from CTestA but needs a declaration of its own, or its runtime class would be
// the base's.
class CTestDerivedA : public CTestA {
    DECLARE_SERIAL(CTestDerivedA)
};

// Has a runtime class but no serial support: it can be named and compared, but not created by name
// or stored.
class CTestPlain : public CObject {
    DECLARE_DYNAMIC(CTestPlain)
};
}  // namespace

// The last argument is the schema, which a new class's tag carries right after 0xFFFF: 0x01, 0x00
// for CTestA and 0x02, 0x00 for CTestB.
IMPLEMENT_SERIAL(CTestA, CObject, 1)
IMPLEMENT_SERIAL(CTestB, CObject, 2)
IMPLEMENT_SERIAL(CTestDerivedA, CTestA, 1)
IMPLEMENT_DYNAMIC(CTestPlain, CObject)

namespace {
// The archive is closed before the bytes are taken, so that they are the finished output. An
// exception from the lambda passes through to the caller.
Bytes Store(const std::function<void(CArchive&)>& write) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    write(ar);
    ar.Close();
    return file.Data();
}

// Does not check that all bytes were used; a test that cares asks Remaining() in its lambda.
// Exceptions pass through here as well.
void Load(const Bytes& bytes, const std::function<void(CArchive&)>& read) {
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    read(ar);
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Only the letters, without length or terminator. A class name in a tag needs its 16-bit length
// placed before it by the caller, such as 0x06, 0x00 for "CTestA".
Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// Deletes every distinct object of a list that may hold an object twice.
void DeleteElements(CObList& list) {
    std::set<CObject*> distinct;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        distinct.insert(list.GetNext(pos));
    for (CObject* obj : distinct)
        delete obj;
    // The list still holds the deleted pointers, so it is emptied before anyone can follow them.
    list.RemoveAll();
}
}  // namespace

// The length takes one byte up to 254, then 0xFF and 16 bits, then 0xFF, 0xFFFF and 32 bits.
// 0xFFFE already needs the longest form, because 0xFF, 0xFE, 0xFF is the wide string marker. 70000
// is 0x11170, stored as 0x70, 0x11, 0x01, 0x00.
TEST(Archive, StringLengthPrefixes) {
    struct Case {
        int length;
        Bytes prefix;
    };
    const Case cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {0xFFFD, {0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::string text(static_cast<std::size_t>(c.length), 'x');
        // A different last letter makes a lost or shifted end show up in the comparison.
        if (!text.empty())
            text.back() = 'y';
        const Bytes bytes = Store([&](CArchive& ar) { ar << CString(text); });
        // Must stop the test on failure, since the next line takes a range of prefix.size() bytes
        // from the result.
        ASSERT_EQ(bytes.size(), c.prefix.size() + text.size());
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(c.prefix.size())), c.prefix);
        CString back;
        Load(bytes, [&](CArchive& ar) {
            ar >> back;
            EXPECT_EQ(ar.Remaining(), 0u);
        });
        EXPECT_EQ(back.str(), text);
    }
}

TEST(Archive, FieldsAreLittleEndianBitPatterns) {
    // A NaN never equals itself, so this value is compared by its bits. The low bits 0x1234 would
    // reveal a store or load that put a standard NaN in its place.
    const float nanWithPayload = std::bit_cast<float>(0x7FC01234u);
    const Bytes bytes = Store([&](CArchive& ar) {
        ar << static_cast<BYTE>(0x12) << static_cast<WORD>(0x3456) << static_cast<DWORD>(0x789ABCDE)
           << static_cast<LONG>(-2) << static_cast<std::int16_t>(-3) << 1.5f << -2.0 << nanWithPayload;
    });
    // In order: -2 becomes 0xFE and three 0xFF, -3 becomes 0xFD, 0xFF, and 1.5f, which is
    // 0x3FC00000, becomes 0x00, 0x00, 0xC0, 0x3F. Nothing is padded or aligned between fields.
    const Bytes expected = {0x12, 0x56, 0x34, 0xDE, 0xBC, 0x9A, 0x78, 0xFE, 0xFF, 0xFF, 0xFF, 0xFD, 0xFF, 0x00, 0x00,
                            0xC0, 0x3F, 0,    0,    0,    0,    0,    0,    0x00, 0xC0, 0x34, 0x12, 0xC0, 0x7F};
    EXPECT_EQ(bytes, expected);

    Load(bytes, [&](CArchive& ar) {
        BYTE b = 0;
        WORD w = 0;
        DWORD d = 0;
        LONG l = 0;
        std::int16_t s = 0;
        float f = 0, nan = 0;
        double g = 0;
        ar >> b >> w >> d >> l >> s >> f >> g >> nan;
        EXPECT_EQ(b, 0x12);
        EXPECT_EQ(w, 0x3456);
        EXPECT_EQ(d, 0x789ABCDEu);
        EXPECT_EQ(l, -2);
        EXPECT_EQ(s, -3);
        EXPECT_EQ(f, 1.5f);
        EXPECT_EQ(g, -2.0);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(nan), 0x7FC01234u);
    });
}

// Counts up to 0xFFFE take 16 bits. 0xFFFF is the escape to a 32-bit count, so a count of exactly
// 0xFFFF must use the long form too.
TEST(Archive, CountForm) {
    struct Case {
        DWORD count;
        Bytes encoded;
    };
    const Case cases[] = {
        {0, {0x00, 0x00}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(Store([&](CArchive& ar) { ar.WriteCount(c.count); }), c.encoded);
        // The count's elements have to be there for it to be believed.
        Bytes withElements = c.encoded;
        // One byte per element is the least that satisfies ReadCount: 70000 is accepted with 70000
        // bytes behind it and refused with 69999.
        withElements.resize(withElements.size() + c.count);
        Load(withElements, [&](CArchive& ar) { EXPECT_EQ(ar.ReadCount(), c.count); });
        // With a count of zero there is no element to remove, and pop_back would cut into the
        // count itself.
        if (c.count) {
            Bytes short_ = withElements;
            short_.pop_back();
            Load(short_, [&](CArchive& ar) { EXPECT_THROW(ar.ReadCount(), CArchiveException); });
        }
    }
}

TEST(Archive, ClassTagsAreSharedAcrossObjects) {
    CTestA a1, a2;
    CTestB b1;
    a1.m_value = 0x11;
    a2.m_value = 0x22;
    b1.m_text = "hi";
    const Bytes bytes =
        Store([&](CArchive& ar) { ar << &a1 << &b1 << &a2 << &a1 << static_cast<const CObject*>(nullptr); });
    // The high bit separates the two kinds of reference: 0x8001 means a new object of class 1,
    // while 0x0002 means object 2 itself, with no payload after it. Null is 0 and takes no number.
    const Bytes expected = Concat({
        {0xFF, 0xFF, 0x01, 0x00, 0x06, 0x00},
        Text("CTestA"),
        {0x11, 0, 0, 0},  // class 1, object 2
        {0xFF, 0xFF, 0x02, 0x00, 0x06, 0x00},
        Text("CTestB"),
        {0x02, 'h', 'i'},             // class 3, object 4
        {0x01, 0x80, 0x22, 0, 0, 0},  // class 1, object 5
        {0x02, 0x00},                 // object 2 again
        {0x00, 0x00},                 // null
    });
    EXPECT_EQ(bytes, expected);

    Load(bytes, [&](CArchive& ar) {
        std::unique_ptr<CTestA> r1(ReadObjectAs<CTestA>(ar));
        std::unique_ptr<CObject> r2(ar.ReadObject(nullptr));
        std::unique_ptr<CTestA> r3(ReadObjectAs<CTestA>(ar));
        // Kept as a raw pointer because the reference yields the object that r1 already owns; a
        // second unique_ptr would delete it twice.
        CObject* again = ar.ReadObject(RUNTIME_CLASS(CObject));
        // The stored null comes back as null whatever class is asked for.
        EXPECT_EQ(ar.ReadObject(RUNTIME_CLASS(CTestB)), nullptr);
        ASSERT_TRUE(r1 && r2 && r3);
        EXPECT_EQ(again, r1.get());
        EXPECT_EQ(r1->m_value, 0x11);
        EXPECT_EQ(r3->m_value, 0x22);
        ASSERT_TRUE(r2->IsKindOf(RUNTIME_CLASS(CTestB)));
        EXPECT_EQ(static_cast<CTestB*>(r2.get())->m_text, "hi");
        EXPECT_EQ(ar.Remaining(), 0u);
    });
}

// Storing one object twice writes a reference the second time. Two unique_ptrs on it would mean a
// double delete, so ReadNewObjectAs throws where the stream holds a reference and not a new
// object.
TEST(Archive, AnOwningReadRefusesAReference) {
    CTestA a;
    const Bytes bytes = Store([&](CArchive& ar) { ar << &a << &a; });
    Load(bytes, [&](CArchive& ar) {
        std::unique_ptr<CTestA> first(ReadNewObjectAs<CTestA>(ar));
        ASSERT_TRUE(first);
        try {
            std::unique_ptr<CTestA> second(ReadNewObjectAs<CTestA>(ar));
            FAIL() << "a second owner was handed the same object";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
        }
    });
}

TEST(Archive, BigIndicesUseTheEscape) {
    // Class 1 and objects 2..0x8001 of CTestA; then CTestB takes 0x8002, its object 0x8003.
    std::vector<CTestA> as(0x8000);
    for (std::size_t i = 0; i < as.size(); ++i)
        as[i].m_value = static_cast<LONG>(i);
    CTestB b1, b2;
    const Bytes bytes = Store([&](CArchive& ar) {
        for (const CTestA& a : as)
            ar << &a;
        // The element at i has number i + 2, so 0x7FFD gives 0x7FFF, which is the escape value
        // itself and needs the long form. 0x7FFC gives 0x7FFE, the highest number that fits the
        // short form.
        ar << &b1 << &b2 << &as[0x7FFD] << &as[0x7FFC];
    });
    // After the escape 0x7FFF comes a 32-bit number whose top bit marks a class, so class 0x8002
    // is written as 0x80008002.
    const Bytes tail = Concat({
        {0xFF, 0xFF, 0x02, 0x00, 0x06, 0x00},
        Text("CTestB"),
        {0x00},                                      // b1
        {0xFF, 0x7F, 0x02, 0x80, 0x00, 0x80, 0x00},  // b2: class 0x8002
        {0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x00},        // object 0x7FFF
        {0xFE, 0x7F},                                // object 0x7FFE
    });
    ASSERT_GT(bytes.size(), tail.size());
    EXPECT_EQ(Bytes(bytes.end() - static_cast<long>(tail.size()), bytes.end()), tail);

    Load(bytes, [&](CArchive& ar) {
        std::vector<std::unique_ptr<CObject>> read;
        // Reads the 0x8000 CTestA objects and then b1, so read[i] matches as[i] for each i below
        // 0x8000.
        for (int i = 0; i < 0x8001; ++i)
            read.emplace_back(ar.ReadObject(nullptr));
        EXPECT_TRUE(read.back()->IsKindOf(RUNTIME_CLASS(CTestB)));
        read.emplace_back(ReadObjectAs<CTestB>(ar));
        // The last two reads are references to objects already owned by the vector, so they are
        // compared and not added to it.
        EXPECT_EQ(ar.ReadObject(nullptr), read[0x7FFD].get());
        EXPECT_EQ(ar.ReadObject(nullptr), read[0x7FFC].get());
        EXPECT_EQ(static_cast<CTestA*>(read[0x7FFD].get())->m_value, 0x7FFD);
    });
}

// The first object is in the list twice. The count is still 3, but the third entry is stored as a
// reference, so head and tail come back as the same pointer and the list must be freed with
// DeleteElements.
TEST(Archive, ObjectListRoundTrip) {
    CTestA a;
    CTestB b;
    a.m_value = 5;
    b.m_text = "b";
    CObList list;
    list.AddTail(&a);
    list.AddTail(&b);
    list.AddTail(&a);
    const Bytes bytes = Store([&](CArchive& ar) { list.Serialize(ar); });
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 2), (Bytes{0x03, 0x00}));

    CObList back;
    Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    ASSERT_EQ(back.GetCount(), 3);
    EXPECT_EQ(back.GetHead(), back.GetTail());
    EXPECT_EQ(static_cast<CTestA*>(back.GetHead())->m_value, 5);
    EXPECT_EQ(static_cast<CTestB*>(back.GetAt(back.FindIndex(1)))->m_text, "b");
    DeleteElements(back);
}

TEST(Archive, EveryTruncationFailsCleanly) {
    CTestA a;
    CTestB b;
    // 300 letters need the three-byte length prefix, so some of the cuts fall inside the length
    // and not only in the text.
    b.m_text = CString(std::string(300, 'q'));
    CObList list;
    list.AddTail(&a);
    list.AddTail(&b);
    list.AddTail(&a);
    const Bytes bytes = Store([&](CArchive& ar) {
        list.Serialize(ar);
        ar << CString("end") << 1.0;
    });
    // Tries each proper prefix, from no bytes to one byte short. The full size is left out because
    // it would load.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        SCOPED_TRACE(size);
        CObList back;
        CString text;
        double d = 0;
        EXPECT_THROW(Load(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(size)),
                          [&](CArchive& ar) {
                              try {
                                  back.Serialize(ar);
                                  ar >> text >> d;
                              } catch (...) {
                                  // Objects read before the cut are already in the list and would
                                  // leak. The exception is thrown again so that EXPECT_THROW still
                                  // sees it.
                                  DeleteElements(back);
                                  throw;
                              }
                          }),
                     CArchiveException);
    }
}

TEST(Archive, CorruptInputIsRejected) {
    enum Reader { string, object, objectA, objectList };
    struct Case {
        const char* what;
        Reader reader;
        Bytes bytes;
        int cause;
    };
    // A complete object: class 1, then object 2. Appending 0x0001 therefore asks for a class as if
    // it were an object, and 0x8002 asks for an object as if it were a class.
    const Bytes classA = Concat({{0xFF, 0xFF, 0x01, 0x00, 0x06, 0x00}, Text("CTestA"), {1, 0, 0, 0}});
    // Each entry expects one exact cause. "list count beyond its tags" claims 3 elements with 4
    // bytes left, enough at one byte each, but a null tag takes two bytes, so the third tag runs
    // past the end.
    const Case cases[] = {
        {"huge 32-bit string length",
         string,
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'},
         CArchiveException::endOfFile},
        {"16-bit string length past the end", string, {0xFF, 0x10, 0x00, 'a', 'b'}, CArchiveException::endOfFile},
        {"wide string marker", string, {0xFF, 0xFE, 0xFF, 0x02, 'a', 0, 'b', 0}, CArchiveException::generic},
        {"huge list count", objectList, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0, 0}, CArchiveException::endOfFile},
        {"list count beyond its tags", objectList, {0x03, 0x00, 0, 0, 0, 0}, CArchiveException::endOfFile},
        {"class index never defined", object, {0x05, 0x80}, CArchiveException::badIndex},
        {"object index never defined", object, {0x09, 0x00}, CArchiveException::badIndex},
        {"big class index never defined", object, {0xFF, 0x7F, 0x00, 0x90, 0x00, 0x80}, CArchiveException::badIndex},
        {"big object index zero", object, {0xFF, 0x7F, 0, 0, 0, 0}, CArchiveException::badIndex},
        {"object reference to a class", object, Concat({classA, {0x01, 0x00}}), CArchiveException::badIndex},
        {"class reference to an object", object, Concat({classA, {0x02, 0x80}}), CArchiveException::badIndex},
        {"unknown class name", object, Concat({{0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00}, Text("CNope")}),
         CArchiveException::badClass},
        {"name with a zero byte", object, Concat({{0xFF, 0xFF, 0x01, 0x00, 0x07, 0x00}, Text("CTestA"), {0}}),
         CArchiveException::badClass},
        {"class not serializable", object, Concat({{0xFF, 0xFF, 0xFF, 0xFF, 0x0A, 0x00}, Text("CTestPlain")}),
         CArchiveException::badClass},
        {"other schema", object, Concat({{0xFF, 0xFF, 0x07, 0x00, 0x06, 0x00}, Text("CTestA"), {1, 0, 0, 0}}),
         CArchiveException::badSchema},
        {"class name past the end",
         object,
         {0xFF, 0xFF, 0x01, 0x00, 0xFF, 0xFF, 'C', 'T'},
         CArchiveException::endOfFile},
        {"unexpected class", objectA, Concat({{0xFF, 0xFF, 0x02, 0x00, 0x06, 0x00}, Text("CTestB"), {0}}),
         CArchiveException::badClass},
        {"unexpected class by reference", objectA,
         Concat({{0xFF, 0xFF, 0x02, 0x00, 0x06, 0x00}, Text("CTestB"), {0}, {0x01, 0x80, 0}}),
         CArchiveException::badClass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared outside the try block, so that objects read before the exception are still
        // owned and freed afterwards.
        std::vector<std::unique_ptr<CObject>> read;
        CObList list;
        try {
            Load(c.bytes, [&](CArchive& ar) {
                CString s;
                switch (c.reader) {
                    case string: ar >> s; break;
                    case object:
                        // Reads until something throws, since some cases hold a good object before
                        // the bad tag. If the bad tag were accepted, the loop would go on to the
                        // end of the data and the cause would not match.
                        for (;;)
                            read.emplace_back(ar.ReadObject(nullptr));
                    case objectA:
                        for (;;)
                            read.emplace_back(ReadObjectAs<CTestA>(ar));
                    case objectList: list.Serialize(ar); break;
                }
            });
            // Only the string and list readers can get here; the object loops have no way out but
            // an exception.
            ADD_FAILURE() << "accepted";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause);
        }
        DeleteElements(list);
    }
}

// An archive works in one direction only: reading while storing and writing while loading both
// throw, as does storing an object whose class has no serial support.
TEST(Archive, WrongDirectionAndUnserializableClasses) {
    CTestPlain plain;
    EXPECT_THROW(Store([&](CArchive& ar) { ar << &plain; }), CArchiveException);
    EXPECT_THROW(Store([&](CArchive& ar) {
                     BYTE b;
                     ar >> b;
                 }),
                 CArchiveException);
    EXPECT_THROW(Load({}, [&](CArchive& ar) { ar << static_cast<BYTE>(1); }), CArchiveException);
}

TEST(RuntimeClass, NamesKindsAndCreation) {
    CTestDerivedA derived;
    EXPECT_STREQ(derived.GetRuntimeClass()->m_lpszClassName, "CTestDerivedA");
    EXPECT_TRUE(derived.IsKindOf(RUNTIME_CLASS(CTestA)));
    EXPECT_TRUE(derived.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(derived.IsKindOf(RUNTIME_CLASS(CTestB)));
    // Derivation runs one way: the derived class is a kind of its base, but the base does not
    // derive from it.
    EXPECT_FALSE(RUNTIME_CLASS(CTestA)->IsDerivedFrom(RUNTIME_CLASS(CTestDerivedA)));
    EXPECT_TRUE(derived.IsSerializable());

    CTestPlain plain;
    EXPECT_FALSE(plain.IsSerializable());
    EXPECT_EQ(RUNTIME_CLASS(CTestPlain)->CreateObject(), nullptr);

    EXPECT_EQ(CRuntimeClass::FromName("CTestB"), RUNTIME_CLASS(CTestB));
    EXPECT_EQ(CRuntimeClass::FromName("CObject"), RUNTIME_CLASS(CObject));
    // An unregistered name gives null, so a caller has to test the result before creating an
    // object from it.
    EXPECT_EQ(CRuntimeClass::FromName("CTestC"), nullptr);
    // The object is made from its name alone and returned as a base pointer, so its runtime class
    // is checked to show that the derived type was built.
    std::unique_ptr<CObject> made(CRuntimeClass::FromName("CTestDerivedA")->CreateObject());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(CTestDerivedA));
}

namespace {

// Records the schema its Serialize sees while it is read.
class CTestSchemaSeen : public CObject {
    DECLARE_SERIAL(CTestSchemaSeen)
public:
    UINT m_seen = 0;
    // Has schema 2 against the outer object's 3, so the two cannot be confused in m_seen.
    CTestB m_inner;
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << &m_inner;
            return;
        }
        // The nested read has to come before GetObjectSchema. If it left its own schema behind,
        // m_seen would be 2 and not 3. The object read is dropped, as only the schema matters.
        std::unique_ptr<CTestB> inner(ReadNewObjectAs<CTestB>(ar));
        // The inner object's read put the outer schema back.
        m_seen = ar.GetObjectSchema();
    }
};

}  // namespace

IMPLEMENT_SERIAL(CTestSchemaSeen, CObject, 3)

TEST(ArchiveTest, AnObjectsSerializeSeesItsOwnSchema) {
    CTestSchemaSeen object;
    const Bytes bytes = Store([&](CArchive& ar) { ar << &object; });
    std::unique_ptr<CTestSchemaSeen> loaded;
    Load(bytes, [&](CArchive& ar) { loaded.reset(ReadNewObjectAs<CTestSchemaSeen>(ar)); });
    ASSERT_TRUE(loaded);
    // m_seen starts at 0 and is set only on loading, so 3 can only have come from the read.
    EXPECT_EQ(loaded->m_seen, 3u);
}
