#pragma once
// The Td of a strand of a document's pool, by the key the composition window uses.
#include "chemistry/strands/thermodynamics.h"

class CSequenceDataPool;

// Td in °C: the NN Tm at 1 M monovalent salt and 100 pM strands, by the pool's
// DNA/RNA flag, of the strand of the key: 'C' the current tarnu, 'U' and 'L' the
// current Upper and Lower Primer, 'S' the whole sequence, 'P' the PCR product between
// the primers. 1000.0 (not computed) for a strand of 60 letters or more, a product
// whose upper primer is not before the lower one, and any other key.
float TdOfStrand(char strand, const CSequenceDataPool* pool);
