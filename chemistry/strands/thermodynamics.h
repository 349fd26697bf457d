#pragma once
// Nearest-neighbour thermodynamics of short strands.
//
// Units: free energies are 16-bit values in 0.1 kcal/mol with the sign turned
// (positive = stabilizing); pair enthalpies and entropies are unsigned magnitudes in
// 0.1 kcal/mol and 0.1 cal/(K·mol); temperatures are kelvin inside and °C in results;
// the salt term is in 0.1 °C and the R ln C term in 0.1 cal/(K·mol); salt in mM,
// strand concentration in pM. Strands are upper-case letters; rna is 0 (DNA) or 1 (RNA).
#include "platform/core/types.h"

// A setting in °C becomes kelvin by adding this.
inline constexpr float kKelvinOffset = 273.15f;
// Terminal and internal (pentamer) stability are always taken at 25 °C.
inline constexpr float kStabilityTemperature = 298.15f;
// A Tm or Td of exactly this value means "not computed".
inline constexpr float kTmNotComputed = 1000.0f;

// Enthalpy and entropy magnitudes (×10) of the pair strand[i], strand[i+1]. T and U
// choose their own parameter set whatever the flag; only pairs of A, C, G follow it.
void NNPairEnthalpyEntropy(const char* strand, int i, WORD& enthalpy, WORD& entropy, BOOL rna);

// Free energy of the pair x→y at temperature (kelvin); the flag alone chooses the set.
short NNPairFreeEnergy(char x, char y, BOOL rna, float kelvin);

// The row of a letter in the free-energy tables: A 0, C 1, G 2, any other letter 3 (T
// and U), so that NNPairFreeEnergy(x, y, ...) depends on NNPairRow(x) and NNPairRow(y) only.
int NNPairRow(char letter);

// The five kinds of letter the enthalpy and entropy tables tell apart: A 0, C 1, G 2,
// U 3 and any other letter 4 (T); NNPairEnthalpyEntropy depends on the kinds of the
// pair's letters only.
int NNPairKind(char letter);

// Sum of the pair free energies of strand[start .. start+length−1], low 16 bits.
short StretchFreeEnergy(const char* strand, int start, WORD length, BOOL rna, float kelvin);

// Nearest-neighbour Tm in °C of strand[start .. start+length−1].
float NNMeltingTemp(const char* strand, int start, WORD length, float rlnC, float saltTerm, BOOL rna);

// R ln(C/4) in 0.1 cal/(K·mol) for a strand concentration in pM.
float RLnConcentration(float picomolar);
// Salt term in 0.1 °C for a monovalent salt in mM.
float SaltCorrection(float sodium);
// Monovalent salt plus the Mg2+ equivalent, mM.
float EffectiveMonovalentSalt(float monovalent, float magnesium);

// Tm in °C by the %GC formula.
float GCMeltingTemp(float gcPercent, WORD length, BOOL rna);
float GCMeltingTempOfString(const char* strand, WORD length, BOOL rna);

// Optimal annealing temperature of a PCR in °C; saltTerm in °C.
float OptimalAnnealingTemp(float primerTm, float saltTerm, float productGC, LONG productLength);

// Optimal annealing temperature of the product between the two primers of a sequence.
float PCRAnnealingTemp(const char* sequence, LONG sequenceLength, LONG upperPosition, WORD upperLength,
                       LONG lowerPosition, WORD lowerLength, float monovalent, float magnesium,
                       float upperConcentration, float lowerConcentration, BOOL rna);

// Widens a plot range (kcal/mol) by the stabilities of the most and least stable pentamers.
void PentamerStabilityRange(BOOL rna, float& maximum, float& minimum);
