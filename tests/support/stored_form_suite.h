#pragma once
// The rules every stored form keeps, written once and instantiated for each form
// (a typed test suite over traits):
// - a round trip gives the same bytes;
// - every truncation throws CArchiveException and leaves the object as it was;
// - each corrupt field of the form's table is refused the same way.
//
// A form's traits:
//   using Object = ...;                                   what stores and loads
//   static constexpr const char* kName;                   for messages
//   static std::unique_ptr<Object> MakeStored();          every part of the form in use
//   static std::unique_ptr<Object> MakeEmpty();           a fresh object a load fills
//   static std::unique_ptr<Object> MakeTarget();          an object with a state of its own
//   static void Store(Object&, CArchive&);
//   static void Load(Object&, CArchive&);
//   static std::vector<CorruptField> CorruptFields();     offsets in MakeStored's bytes
//   static std::vector<std::size_t> TruncationPoints(std::size_t size);  optional: the
//                                                         cuts to try, else every one
// Instantiate with INSTANTIATE_TYPED_TEST_SUITE_P(Layer, StoredFormTest, Types).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"

struct CorruptField {
    std::string what;
    std::size_t offset;
    std::uint32_t value;  // written little-endian over size bytes; a size above 4 repeats its low byte
    int size;
};

template <class Form>
std::vector<BYTE> StoredBytes(typename Form::Object& object) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        Form::Store(object, ar);
        ar.Close();
    }
    return file.Data();
}

template <class Form>
void LoadFormBytes(typename Form::Object& object, const std::vector<BYTE>& bytes) {
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    Form::Load(object, ar);
}

// Where two forms first differ, for the failure messages.
inline std::string FirstDifference(const std::vector<BYTE>& a, const std::vector<BYTE>& b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    if (i == a.size() && i == b.size())
        return "no difference";
    return "first difference at byte " + std::to_string(i) + " of " + std::to_string(a.size()) + " and " +
           std::to_string(b.size());
}

template <class Form>
class StoredFormTest : public ::testing::Test {
protected:
    // Loads the bytes into a target object, expecting a refusal that leaves it as it was.
    void ExpectRefused(const std::vector<BYTE>& bytes, const std::string& what) {
        auto target = Form::MakeTarget();
        const std::vector<BYTE> before = StoredBytes<Form>(*target);
        EXPECT_THROW(LoadFormBytes<Form>(*target, bytes), CArchiveException) << Form::kName << ": " << what;
        const std::vector<BYTE> after = StoredBytes<Form>(*target);
        EXPECT_TRUE(after == before) << Form::kName << ": " << what << " changed the object, "
                                     << FirstDifference(after, before);
    }
};

TYPED_TEST_SUITE_P(StoredFormTest);

TYPED_TEST_P(StoredFormTest, ARoundTripGivesTheSameBytes) {
    auto stored = TypeParam::MakeStored();
    const std::vector<BYTE> bytes = StoredBytes<TypeParam>(*stored);
    ASSERT_FALSE(bytes.empty());
    auto loaded = TypeParam::MakeEmpty();
    LoadFormBytes<TypeParam>(*loaded, bytes);
    const std::vector<BYTE> again = StoredBytes<TypeParam>(*loaded);
    EXPECT_TRUE(again == bytes) << TypeParam::kName << ": " << FirstDifference(again, bytes);
    // The form differs from the target's, or the refusals below would prove nothing.
    auto target = TypeParam::MakeTarget();
    EXPECT_NE(StoredBytes<TypeParam>(*target), bytes) << TypeParam::kName;
}

TYPED_TEST_P(StoredFormTest, EveryTruncationThrowsAndLeavesTheObject) {
    auto stored = TypeParam::MakeStored();
    const std::vector<BYTE> bytes = StoredBytes<TypeParam>(*stored);
    std::vector<std::size_t> cuts;
    // A form with a large fixed block may name its cuts: every field boundary and byte
    // around them, a sample of the block.
    if constexpr (requires { TypeParam::TruncationPoints(bytes.size()); })
        cuts = TypeParam::TruncationPoints(bytes.size());
    else
        for (std::size_t size = 0; size < bytes.size(); ++size)
            cuts.push_back(size);
    for (const std::size_t size : cuts)
        this->ExpectRefused(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size)),
                            "cut at " + std::to_string(size) + " of " + std::to_string(bytes.size()));
}

TYPED_TEST_P(StoredFormTest, CorruptFieldsAreRefused) {
    auto stored = TypeParam::MakeStored();
    const std::vector<BYTE> good = StoredBytes<TypeParam>(*stored);
    const std::vector<CorruptField> fields = TypeParam::CorruptFields();
    ASSERT_FALSE(fields.empty()) << TypeParam::kName;
    for (const CorruptField& field : fields) {
        ASSERT_LE(field.offset + static_cast<std::size_t>(field.size), good.size()) << field.what;
        std::vector<BYTE> bytes = good;
        for (int i = 0; i < field.size; ++i)
            bytes[field.offset + static_cast<std::size_t>(i)] =
                static_cast<BYTE>(field.size > 4 ? field.value : field.value >> (8 * i));
        ASSERT_NE(bytes, good) << field.what << ": the patch changes nothing";
        this->ExpectRefused(bytes, field.what);
    }
}

REGISTER_TYPED_TEST_SUITE_P(StoredFormTest, ARoundTripGivesTheSameBytes, EveryTruncationThrowsAndLeavesTheObject,
                            CorruptFieldsAreRefused);
