/*
 * Hands out its own public members through the CSequenceSource getters, so a test sets a field
 * directly and the code under test sees it on the next call.
 */
#pragma once
// A sequence with settings, standing in for the data pool that owns tables and slots.
#include <string>

#include "chemistry/sequence/sequence_source.h"

struct FakePool : CSequenceSource {
    explicit FakePool(std::string seq, BYTE rnaFlag = 0) : sequence(std::move(seq)), rna(rnaFlag) {}

    // The pointer stays valid only until the string is changed or destroyed.
    const char* GetSequence() const override { return sequence.c_str(); }
    LONG GetSequenceLength() const override { return static_cast<LONG>(sequence.size()); }
    BYTE GetRna() const override { return rna; }
    float GetConcentrationTerm() const override { return concentrationTerm; }
    float GetSaltCorrection() const override { return saltCorrection; }
    const CFrqTable* GetFrqTable() const override { return frqTable; }
    const CScoreTable* GetPentamerTable() const override { return pentamerTable; }

    std::string sequence;
    BYTE rna = 0;
    float concentrationTerm = -10.0f;
    float saltCorrection = 0.0f;
    // Both tables are borrowed: the test that sets them keeps them alive.
    const CFrqTable* frqTable = nullptr;
    const CScoreTable* pentamerTable = nullptr;
};
