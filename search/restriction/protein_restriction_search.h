#pragma once
// The restriction-site search in protein: where the coding sequence could carry the
// site of one of the 79 built-in enzymes. The translation in the reading frame is
// matched against each enzyme's three amino-acid patterns (one per way the site can
// lie across the codons), whose classes stand for any amino acid of a codon form.
// No window code.
#include <functional>
#include <string>

#include "platform/core/types.h"

class CRestrictionSitesProtIOBuffer;

constexpr int kEndCutBlunt = 1;
constexpr int kEndCutOverhang3 = 2;
constexpr int kEndCutOverhang5 = 4;
constexpr int kEndCutOdd = 8;
constexpr UINT IDS_PROTEIN_ENZYME_FIRST = 8192;
constexpr UINT IDS_PROTEIN_ENZYME_LAST = 8270;
constexpr UINT IDS_PROTEIN_PATTERN_FIRST = 8272;
constexpr UINT IDS_PROTEIN_PATTERN_LAST = 8508;

// The enzyme's end-cut type (one of the kEndCut bits).
int EnzymeCutType(int enzyme);
// True when the mask is 15, else when the enzyme's end-cut type is in the mask.
bool EnzymeHasCutType(int enzyme, int mask);
// The translation character matches the pattern character: a digit 1-7 or a-h, r-z
// is an amino-acid class, anything else matches only itself.
bool MatchAminoClass(char aminoAcid, char patternChar);
// The built-in name, and pattern k (0-2) of an enzyme, from the string table.
std::string ProteinEnzymeName(int enzyme);
std::string ProteinEnzymePattern(int enzyme, int k);
// The three patterns written one after the other, as the reports show them.
std::string JoinedProteinPatterns(int enzyme);

// Every complete codon from the frame, translated ('-' for a stop).
std::string TranslateCodingSequence(const char* letters, LONG length, int frame);

struct ProteinSearchSteps {
    std::function<void(int enzymes)> begin;
    // After each enzyme, searched or not; may throw to stop.
    std::function<void()> afterEnzyme;
};

// Searches the buffer's coding sequence and writes the entries used, the position
// list (3 x amino-acid index + pattern) and the counts. True when the list filled up.
bool SearchProteinRestrictionSites(CRestrictionSitesProtIOBuffer& buffer, const ProteinSearchSteps& steps = {});
