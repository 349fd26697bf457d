// Objects by class from an archive: any registered class, by new-class tag or
// reference, with whatever its Serialize then reads.
#include "chemistry/files/db_list.h"
#include "chemistry/files/enzyme_list.h"
#include "chemistry/files/file_list.h"
#include "chemistry/sequence/position_set.h"
#include "chemistry/sequence/primer_slot.h"
#include "chemistry/sequence/score_table.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CBitArray set(64);
    set.AddRange(3, 9);
    set.AddNote(CBitArray::notePositionsFound, 0, "found");
    CFileList list;
    WriteSeed("objects", [&](CArchive& ar) { ar << &set << &list << &set; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Every serial class is linked and so registered.
    const CRuntimeClass* classes[] = {
        CBitArray::GetThisClass(),         CScoreTable::GetThisClass(), CSavedTarnu::GetThisClass(),
        CSequenceDataPool::GetThisClass(), CFileList::GetThisClass(),   CFileSpec::GetThisClass(),
        CDBList::GetThisClass(),           CSites::GetThisClass(),      CParameters::GetThisClass()};
    (void)classes;
    ReadArchive(data, size, [](CArchive& ar) {
        for (int i = 0; i < 3; ++i)
            delete ar.ReadNewObject(nullptr);
    });
    return 0;
}
