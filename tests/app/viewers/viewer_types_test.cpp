/*
 * Checks the table that describes the viewer window types and the marking of entries in a startup
 * window list. FindViewerTypeInfo leads from a type to its row, whose caption id is then resolved
 * through LookupString, while the startup code and help context are asked for by type. The list
 * tests work on plain bytes and need no table. The caption tests need the program's string table
 * to be available.
 */
#include <gtest/gtest.h>

#include "app/viewers/doc_viewer.h"
#include "app/viewers/viewer_types.h"
#include "platform/core/string_table.h"

namespace {

TEST(ViewerTypes, EveryTypeFindsItsOwnRow) {
    // The range crosses -1, which belongs to no window type and must give null rather than a
    // neighbouring row.
    for (int type = VT_PRINT; type <= VT_DATABASE; ++type) {
        const ViewerTypeInfo* info = FindViewerTypeInfo(static_cast<ViewerType>(type));
        if (type == -1) {
            EXPECT_EQ(info, nullptr);
            continue;
        }
        ASSERT_NE(info, nullptr) << type;
        // Comparing the type stored in the row catches a table that has slipped against the enum,
        // where each lookup would still find some row.
        EXPECT_EQ(info->type, type);
        // Every type the factory makes names its viewer class.
        if (type >= kFirstViewerType) {
            EXPECT_NE(info->viewerClass, nullptr) << type;
        }
    }
    // Values on both sides of the range, down to the lowest 16-bit number, must give null instead
    // of reading past the table.
    for (const int outside : {-4, 46, 200, -32768})
        EXPECT_EQ(FindViewerTypeInfo(static_cast<ViewerType>(outside)), nullptr) << outside;
}

// A null string here means that the row must have none: a null caption stands for caption id 0, a
// null class name for a null pointer in the row.
struct TypeCase {
    ViewerType type;
    const char* caption;
    int startupCode;
    UINT help;
    const char* viewerClass;
    const char* frameClass;
    const char* viewClass;
};

TEST(ViewerTypes, CaptionsStartupCodesHelpAndClasses) {
    const TypeCase cases[] = {
        {VT_MAIN_GRAPH, "Tarnunucleotide Stability [%d-mer]", 10, 0x28041, "CGraphViewer", "CChildFrame",
         "CMainGraphView"},
        {VT_FREQUENCIES, "Frequencies of %d-mers [%s]", 6, 0x18045, "CGraphViewer", "CChildFrame", "CFrequencyView"},
        {VT_INFO_CURRENT, "Current Tarnu", 2, 0x180AA, "CCurrentTarnuViewer", "CChildFrame", "CTarnuInfoView"},
        {VT_DUPLEX_CURRENT, "Current Tarnu Duplexes", 4, 0x18030, "CDimerViewer", "CChildFrame", "CMainDimerView"},
        {VT_HAIRPIN_CURRENT, "Current Tarnu Hairpin Stems", 5, 0x18034, "CHairpinViewer", "CChildFrame",
         "CMainHairpinView"},
        {VT_COMP_SEQUENCE, "Sequence Composition", 12, 0x18038, "CCompositionViewer", "CChildFrame",
         "CCompositionView"},
        {VT_FPS_LOWER, "Lower Primer False Priming Sites", 0, 0x1803B, "CFPSViewer", "CChildFrame", "CFPSView"},
        {VT_PCR, "PCR", 0, 0x180A9, "CPCRViewer", "CChildFrame", "CPCRView"},
        {VT_LCR, "LCR", 9, 0x18040, "CLCRViewer", "CLCRFrame", "CLCRView"},
        {VT_CONCENTRATIONS, "Concentrations", 1, 0x18047, "CConcViewer", "CChildFrame", "CConcView"},
        {VT_MEMORY_TABLES, "Memory Tables", 11, 0x18050, "CMemoryTablesViewer", "CChildFrame", "CMemTablesView"},
        {VT_MULTIPLEXING, "Multiplexing", 0, 0x1803E, "CMplxViewer", "CMultiplexingFrame", nullptr},
        {VT_PAIRS_MULTIPLEXING, "Primer Pairs - Multiplexing", 0, 0x21002, "CPrimerPairsViewer", "CChildFrame",
         "CPairsView"},
        {VT_SEARCH_DATA, "Primers & Probes Search Data", 0, 0x18055, "CSearchDataViewer", "CChildFrame",
         "CSearchDataView"},
        {VT_RESTR_PROT_MAP, "Map", 0, 0x1804F, "CProtMapViewer", "CChildFrame", "CProtMainMapView"},
        {VT_TABLE_R2, nullptr, 0, 0x10000, "CMemoryTablesViewer", nullptr, nullptr},
        {VT_EDIT_LOWER, "Edit Lower Primer", 0, 0x21001, "CEditViewer", "CEditFrame", "CSeqEditView"},
        {VT_EDIT_NEW, "Edit Sequence", 0, 0x21001, "CEditViewer", "CEditFrame", "CSeqEditView"},
        {VT_REPORT_BOTH, nullptr, 0, 0x10000, "CEditViewer", nullptr, nullptr},
        {VT_DATABASE, "Tarnunucleotide Database", 0, 0x21000, "CDatabaseViewer", "CChildFrame", "CDatabaseView"},
        {VT_DOCUMENT, nullptr, 0, 0x21003, nullptr, "CCloseFrame", "CCloseView"},
    };
    // Two nulls match, and a null never matches a text. The pointers are tested first because a
    // std::string cannot be built from null; the comparison itself goes by content, not by
    // address.
    const auto same = [](const char* a, const char* b) { return (!a && !b) || (a && b && std::string(a) == b); };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        const ViewerTypeInfo* info = FindViewerTypeInfo(c.type);
        ASSERT_NE(info, nullptr);
        if (c.caption) {
            ASSERT_NE(LookupString(info->captionId), nullptr);
            EXPECT_STREQ(LookupString(info->captionId), c.caption);
        } else {
            EXPECT_EQ(info->captionId, 0u);
        }
        EXPECT_EQ(GetStartupWindowCode(c.type), c.startupCode);
        EXPECT_EQ(GetViewerHelpContext(c.type), c.help);
        EXPECT_TRUE(same(info->viewerClass, c.viewerClass));
        EXPECT_TRUE(same(info->frameClass, c.frameClass));
        EXPECT_TRUE(same(info->viewClass, c.viewClass));
    }
    // Both functions take a bare type and must answer 0 when it has no row.
    EXPECT_EQ(GetViewerHelpContext(46), 0u);
    EXPECT_EQ(GetStartupWindowCode(-1), 0);
}

// Caption ids must rise strictly with the type, so inserting a type between two others needs an id
// between theirs. Gaps are allowed, but two types in this run cannot share an id.
TEST(ViewerTypes, CaptionStringsRunInTypeOrder) {
    // The first and last caption of each run of the window types.
    EXPECT_STREQ(LookupString(368), "Tarnunucleotide Stability [%d-mer]");
    EXPECT_STREQ(LookupString(371), "Degeneracy [%d-mer]");
    EXPECT_STREQ(LookupString(372), "Internal Stability");
    EXPECT_STREQ(LookupString(381), "Upper-Lower Duplexes");
    EXPECT_STREQ(LookupString(405), "Map");
    EXPECT_STREQ(LookupString(408), "Edit Lower Primer");
    UINT previous = 0;
    for (int type = VT_MAIN_GRAPH; type <= VT_RESTR_PROT_MAP; ++type) {
        // The row is used without a null check, so every type from VT_MAIN_GRAPH to
        // VT_RESTR_PROT_MAP must have one. As previous starts at 0, the first id must be nonzero
        // too.
        const UINT id = FindViewerTypeInfo(static_cast<ViewerType>(type))->captionId;
        EXPECT_GT(id, previous) << type;
        previous = id;
    }
}

// Holds the whole list after the call, so a change to any other entry also fails the case.
struct MarkCase {
    std::vector<BYTE> list;
    int code;
    std::vector<BYTE> after;
    bool marked;
};

// Marking sets bit 0x40 in the entry: 0x04 becomes 0x44 and 0x84 becomes 0xC4. The search compares
// the entry's value & 0x3F with the code, so 0xC8 counts as 8 and does not match 4. A second entry
// with the same code is left alone.
TEST(StartupWindowList, MarkingSetsTheReopenBitOfTheFirstEntryWithTheCode) {
    const MarkCase cases[] = {
        {{0x46, 0x04, 0x00}, 4, {0x46, 0x44, 0x00}, true},
        // Only the low six bits hold the code; an always-open entry keeps its bit.
        {{0x84, 0x04}, 4, {0xC4, 0x04}, true},
        // The list ends at the first 0 byte.
        {{0x46, 0x00, 0x04}, 4, {0x46, 0x00, 0x04}, false},
        {{0x46, 0xC8}, 4, {0x46, 0xC8}, false},
        // No code: nothing to mark.
        {{0x00, 0x40}, 0, {0x00, 0x40}, false},
        {{}, 7, {}, false},
    };
    // Taken by value because the call edits the list in place and the table is const.
    for (MarkCase c : cases) {
        EXPECT_EQ(MarkStartupWindowInList(c.list, c.code), c.marked);
        EXPECT_EQ(c.list, c.after);
    }
}

}  // namespace
