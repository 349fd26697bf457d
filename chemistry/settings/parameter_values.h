#pragma once
// The values of the program settings, in their order in memory: everything a copy of
// the settings takes over (the file lists and the k-mer table link stay with their
// owner, see CParameters).
#include <array>

#include "chemistry/strands/genetic_code.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

// The stringency level (0 most stringent to 5 least) of each of the fifteen search
// parameters, in the order of their [..._] keys; the search engine copies them by name.
enum LevelIndex : int {
    LEVEL_SEQ_REPEATS,
    LEVEL_FROM5,
    LEVEL_MAX_OK,
    LEVEL_FP_EFF,
    LEVEL_CONSENSUS_EFF,
    LEVEL_HOMOLOGY,
    LEVEL_CONSENSUS_HOMOLOGY,
    LEVEL_FRQ_THRESHOLD,
    LEVEL_LIMIT,
    LEVEL_DIM_LIM,
    LEVEL_GC_CLAMP,
    LEVEL_STAB_L_THR,
    LEVEL_STAB_U_THR,
    LEVEL_VAL_L_THR,
    LEVEL_VAL_U_THR,
    kLevelCount
};

constexpr int kPrintSaveOptionsSize = 44;

struct ParameterValues {
    // 16-bit values.
    WORD m_searchList = 0;  // [SearchList]: checks of the primer search (bit mask)
    WORD m_searchLock = 0;  // [SearchLock]
    WORD m_oldLock = 0;     // [OldLock]
    short m_tarnuLength = 0;
    short m_degrC = 0;
    short m_from5 = 0;
    short m_fpEff = 0;
    short m_consensusEff = 0;
    short m_homology = 0;
    short m_consensusHomology = 0;
    short m_maxOK = 0;
    short m_tailLen = 0;

    // Counts of the current codon usage table in codon order; never stored in the profile.
    CodonCounts m_codonCounts{};

    // 32-bit values.
    LONG m_pVer = 0;
    LONG m_hybrFragmentLen = 0;
    LONG m_maxDegeneracy = 0;
    LONG m_frqThreshold = 0;
    LONG m_maxPair = 0;
    float m_lcrPrimerTm = 0;
    float m_mnvConc = 0;     // mM
    float m_pMnvConc = 0;    // mM
    float m_mgConc = 0;      // mM
    float m_pMgConc = 0;     // mM
    float m_conc = 0;        // pM
    float m_hybrConc = 0;    // pM
    float m_upConc = 0;      // pM
    float m_lpConc = 0;      // pM
    float m_effMnvConc = 0;  // derived: monovalent salt with the Mg2+ equivalent, mM
    float m_solution = 0;
    float m_od = 0;
    float m_limit = 0;
    float m_dimLim = 0;   // kcal/mol
    float m_gcClamp = 0;  // kcal/mol
    float m_stabLThr = 0;
    float m_stabUThr = 0;
    float m_valLThrFactor = 0;
    float m_valUThrFactor = 0;
    float m_rlnConc = 0;         // derived: R ln C term of [Conc]
    float m_saltCorrection = 0;  // derived: salt term of the effective salt

    // Column sort priorities.
    std::array<BYTE, 6> m_sortPairs{};
    std::array<BYTE, 5> m_sortTarnus{};
    std::array<BYTE, 9> m_sortDatabase{};

    CString m_codonTable;
    CString m_codonFileSpec;
    CString m_restrEnzDB;
    CString m_frqDB;
    CString m_quillbox;
    CString m_savedWork;

    // Small numbers.
    BYTE m_graph = 0;
    BYTE m_searchMethod = 0;
    BYTE m_searchStringency = 0;
    BYTE m_seqRepeats = 0;
    BYTE m_rtMethod = 0;
    BYTE m_concSeq = 0;
    BYTE m_zoomM = 0;
    BYTE m_zoomIS = 0;
    BYTE m_zoomFrq = 0;
    BYTE m_zoomMplx = 0;
    BYTE m_styleM = 0;
    BYTE m_styleISC = 0;
    BYTE m_styleISU = 0;
    BYTE m_styleISL = 0;
    BYTE m_styleFrq = 0;
    std::array<BYTE, kLevelCount> m_levels{};
    // Flags (TRUE or FALSE).
    BYTE m_applyToCurrent = 0;
    BYTE m_savePrefs = 0;
    BYTE m_saveSizeAndPosition = 0;
    BYTE m_saveProgramState = 0;
    BYTE m_loadProgramState = 0;
    BYTE m_constVol = 0;
    BYTE m_showTranslation = 0;
    BYTE m_showMemTables = 0;
    BYTE m_showMeanM = 0;
    BYTE m_showThresholds = 0;
    BYTE m_showMeanIS = 0;
    BYTE m_showThresholdsIS = 0;
    BYTE m_showThresholdsFrq = 0;
    BYTE m_searchUpper = 0;
    BYTE m_searchLower = 0;
    BYTE m_complexSubstrate = 0;
    BYTE m_mark = 0;
    BYTE m_autoAdjust = 0;
    BYTE m_adjustLenTm = 0;
    BYTE m_adjustLenPE = 0;
    BYTE m_inverse = 0;

    // Print/Save choices.
    std::array<BYTE, kPrintSaveOptionsSize> m_psOptions{};
};
