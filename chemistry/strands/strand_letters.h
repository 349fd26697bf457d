#pragma once
// IUPAC letters of nucleic-acid strands: complement, degeneracy and base pairing.
// rna is 0 (DNA) or 1 (RNA).
#include "platform/core/types.h"

// Complement of one letter; '*' and '-' stay, any other character becomes 'N'.
char ComplementBase(char letter, BOOL rna);

// destination[i] = complement of source[n−1−i], then a NUL at destination[n]
// (an empty string for n ≤ 0).
void ReverseComplement(const char* source, char* destination, LONG length, BOOL rna);

// Reverses the letters in place, complementing each when asked.
void ReverseInPlace(char* strand, LONG length, BOOL complement, BOOL rna);

// Product of the per-letter degeneracies; 1.0 for an empty strand.
double DegeneracyProduct(const char* strand, WORD length);

// Copies the strand with every degenerate code replaced by its variant richest in
// G and C (the upper end of a Tm range); NUL-terminated.
void ResolveDegenerateBases(char* destination, const char* source, WORD length);

// run + 1 when letter pairs with the partner whose complement is partnerComplement,
// else 0. I pairs with any letter; with rna, G·U wobbles pair too.
int BasesPair(char letter, char partnerComplement, int run, BOOL rna);
