#pragma once
// What the score tables and the primer slots read from the sequence data pool that
// owns them: the sequence with its DNA/RNA flag, the few settings they compute
// with, and the pool's pentamer table.
#include "platform/core/types.h"

class CFrqTable;
class CScoreTable;

class CSequenceSource {
public:
    virtual ~CSequenceSource() = default;

    // Upper-case letters, NUL-terminated, GetSequenceLength of them.
    virtual const char* GetSequence() const = 0;
    virtual LONG GetSequenceLength() const = 0;
    // 0 DNA, 1 RNA.
    virtual BYTE GetRna() const = 0;
    // The settings' R ln C term (0.1 cal/(K mol)) and salt correction (0.1 degC).
    virtual float GetConcentrationTerm() const = 0;
    virtual float GetSaltCorrection() const = 0;
    // The settings' k-mer table, or null.
    virtual const CFrqTable* GetFrqTable() const = 0;
    // The internal-stability table (window 5, stability), or null.
    virtual const CScoreTable* GetPentamerTable() const = 0;

protected:
    CSequenceSource() = default;
    CSequenceSource(const CSequenceSource&) = default;
    CSequenceSource& operator=(const CSequenceSource&) = default;
};
