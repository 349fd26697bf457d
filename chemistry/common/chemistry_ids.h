#pragma once
// The string-table ids the chemistry layer reads.
#include "platform/core/types.h"

// The sections of the false-priming and consensus file lists.
constexpr UINT IDS_FPS_FILE_LIST = 161;
constexpr UINT IDS_CONSENSUS_FILE_LIST = 162;
// The name given to a new sequence.
constexpr UINT IDS_NEW_SEQUENCE = 180;
// The default codon table's name and its counts.
constexpr UINT IDS_DEFAULT_CODON_TABLE = 224;
constexpr UINT IDS_DEFAULT_CODON_COUNTS = 228;
