/*
 * Estimates duplex stability, melting and annealing temperatures. Nearest-neighbour functions add
 * table values over adjacent letters, so n letters give n - 1 pairs. Energies are stored with
 * their minus signs dropped and in tenths, and salt and concentration terms are scaled to match.
 * PCRAnnealingTemp joins the parts: salt, both primer temperatures, then product length and %GC.
 */
#include "chemistry/strands/thermodynamics.h"

#include <algorithm>
#include <cmath>

#include "chemistry/strands/strand_properties.h"

namespace {

// Rows and columns A, C, G, T/U. DNA: Breslauer et al. 1986; RNA: Freier et al. 1986.
constexpr WORD kEnthalpy[2][4][4] = {
    {{91, 65, 78, 86}, {58, 110, 119, 78}, {56, 111, 110, 65}, {60, 56, 58, 91}},
    {{66, 102, 76, 57}, {105, 122, 80, 76}, {133, 142, 122, 102}, {81, 133, 105, 66}},
};
// Tenths of cal/(mol·K), against tenths of kcal/mol for the enthalpies. In both tables a pair
// equals its reverse complement (AC and GT are both 173 for DNA), so either strand of a duplex
// gives the same sums.
constexpr WORD kEntropy[2][4][4] = {
    {{240, 173, 208, 239}, {129, 266, 278, 208}, {135, 267, 266, 173}, {169, 135, 129, 240}},
    {{184, 262, 192, 155}, {278, 297, 194, 192}, {355, 349, 297, 262}, {226, 355, 278, 184}},
};
// The enthalpies of the free-energy formula carry 0.46, so that its truncation
// rounds up from a fraction of 0.54.
constexpr float kFreeEnergyEnthalpy[2][4][4] = {
    {{91.46f, 65.46f, 78.46f, 86.46f},
     {58.46f, 110.46f, 119.46f, 78.46f},
     {56.46f, 111.46f, 110.46f, 65.46f},
     {60.46f, 56.46f, 58.46f, 91.46f}},
    {{66.46f, 102.46f, 76.46f, 57.46f},
     {105.46f, 122.46f, 80.46f, 76.46f},
     {133.46f, 142.46f, 122.46f, 102.46f},
     {81.46f, 133.46f, 105.46f, 66.46f}},
};
constexpr LONG kInitiationEntropy[2] = {151, 108};

constexpr int kDNA = 0;
constexpr int kRNA = 1;
constexpr int kTU = 3;

// A, C, G their own index; anything else the T/U column.
int NNIndex(char letter) {
    switch (letter) {
        case 'A': return 0;
        case 'C': return 1;
        case 'G': return 2;
        default: return kTU;
    }
}

}  // namespace

// A T or U in the pair picks the table, the first letter before the second, and rna decides only
// when both are A, C or G. "AU" thus reads RNA values even with rna 0. Reads strand[i + 1], so i
// must stop one short of the last letter.
void NNPairEnthalpyEntropy(const char* strand, int i, WORD& enthalpy, WORD& entropy, BOOL rna) {
    const char x = strand[i];
    const char y = strand[i + 1];
    int set;
    int column = NNIndex(y);
    if (x == 'A' || x == 'C' || x == 'G') {
        if (column != kTU)
            set = rna ? kRNA : kDNA;
        else
            set = y == 'U' ? kRNA : kDNA;
    } else {
        set = x == 'U' ? kRNA : kDNA;
    }
    const int row = NNIndex(x);
    enthalpy = kEnthalpy[set][row][column];
    entropy = kEntropy[set][row][column];
}

// Here rna alone picks the table. DNA AA at 298.15 K gives 91.46 - 298.15 × 240 / 1000 = 19.9, cut
// to 19, or 1.9 kcal/mol; a larger value is more stable.
short NNPairFreeEnergy(char x, char y, BOOL rna, float kelvin) {
    const int set = rna ? kRNA : kDNA;
    const int row = NNIndex(x);
    const int column = NNIndex(y);
    const float g =
        kFreeEnergyEnthalpy[set][row][column] - kelvin * static_cast<float>(kEntropy[set][row][column]) / 1000.0f;
    return static_cast<short>(static_cast<int>(g));
}

int NNPairRow(char letter) {
    return NNIndex(letter);
}

// Unlike NNPairRow this keeps U apart from T. The kinds of two letters together with rna settle
// every choice NNPairEnthalpyEntropy makes.
int NNPairKind(char letter) {
    switch (letter) {
        case 'A': return 0;
        case 'C': return 1;
        case 'G': return 2;
        case 'U': return 3;
        default: return 4;
    }
}

short StretchFreeEnergy(const char* strand, int start, WORD length, BOOL rna, float kelvin) {
    int sum = 0;
    for (int i = start; i < start + length - 1; ++i)
        sum += NNPairFreeEnergy(strand[i], strand[i + 1], rna, kelvin);
    return static_cast<short>(sum);
}

// The factor 10000 yields tenths of a kelvin from h in 0.1 kcal and s in 0.1 cal, so 2731.5 and
// saltTerm are in tenths too. With h = 1600 and s - rlnC = 5000 the quotient is 3200, or 46.85 °C
// before salt.
float NNMeltingTemp(const char* strand, int start, WORD length, float rlnC, float saltTerm, BOOL rna) {
    LONG h = 0;
    LONG s = kInitiationEntropy[rna ? kRNA : kDNA];
    for (int i = start; i < start + length - 1; ++i) {
        WORD dh = 0;
        WORD ds = 0;
        NNPairEnthalpyEntropy(strand, i, dh, ds, rna);
        h += dh;
        s += ds;
    }
    return 0.1f * (static_cast<float>(h) * 10000.0f / (static_cast<float>(s) - rlnC) - 2731.5f + saltTerm);
}

// 19.87 is the gas constant 1.987 in the tenths used for entropy, and 0.25 makes the C/4 of two
// distinct strands. The concentration must be above zero.
float RLnConcentration(float picomolar) {
    return static_cast<float>(19.87f * std::log(static_cast<double>(picomolar) * 1e-12 * 0.25f));
}

// Takes millimolar and returns tenths of a degree; subtracting 3 from the logarithm converts to
// molar. 50 mM gives about -218, or -21.8 °C.
float SaltCorrection(float sodium) {
    const float molarity = sodium / (sodium * 0.0007f + 1.0f);
    return static_cast<float>(166.0f * (std::log10(static_cast<double>(molarity)) - 3.0f));
}

// Both arguments are millimolar: 50 with 1.5 of magnesium gives 50 + 4000 × √0.0015, about 205.
float EffectiveMonovalentSalt(float monovalent, float magnesium) {
    return static_cast<float>(monovalent + 4000.0f * std::sqrt(static_cast<double>(magnesium * 0.001f)));
}

float GCMeltingTemp(float gcPercent, WORD length, BOOL rna) {
    const float n = static_cast<float>(length);
    if (rna)
        return 0.7f * gcPercent + 78.0f - 500.0f / n - 3.83f;
    return 0.41f * gcPercent + 81.5f - 500.0f / n - 3.83f;
}

float GCMeltingTempOfString(const char* strand, WORD length, BOOL rna) {
    CompositionCounts counts;
    CountComposition(&counts, strand, length);
    const float gc = 100.0f * static_cast<float>(counts.m_count[CompositionCounts::kGC]) / static_cast<float>(length);
    return GCMeltingTemp(gc, length, rna);
}

// saltTerm is in whole degrees here, not tenths as in NNMeltingTemp. productLength must not be
// zero, which is what ProductLength returns for overlapping primers. The cap is 72 °C up to 1000
// letters and 68 °C beyond.
float OptimalAnnealingTemp(float primerTm, float saltTerm, float productGC, LONG productLength) {
    const float product = 0.41f * productGC + saltTerm + 81.5f - 500.0f / static_cast<float>(productLength);
    const float annealing = 0.7f * product + 0.3f * primerTm - 25.0f;
    const float cap = productLength < 1001 ? 72.0f : 68.0f;
    return std::min(annealing, cap);
}

float PCRAnnealingTemp(const char* sequence, LONG sequenceLength, LONG upperPosition, WORD upperLength,
                       LONG lowerPosition, WORD lowerLength, float monovalent, float magnesium,
                       float upperConcentration, float lowerConcentration, BOOL rna) {
    const float salt = SaltCorrection(EffectiveMonovalentSalt(monovalent, magnesium));
    // Primers are in excess over the template: R ln C rather than R ln(C/4).
    const float upperTm =
        NNMeltingTemp(sequence, upperPosition, upperLength, RLnConcentration(4.0f * upperConcentration), salt, rna);
    const float lowerTm =
        NNMeltingTemp(sequence, lowerPosition, lowerLength, RLnConcentration(4.0f * lowerConcentration), salt, rna);
    // The less stable primer limits annealing, so the lower temperature is used.
    const float primerTm = upperTm < lowerTm ? upperTm : lowerTm;
    const LONG length = ProductLength(sequenceLength, upperPosition, upperLength, lowerPosition, lowerLength);
    const float gc =
        RegionGCPercent(sequence, sequenceLength, upperPosition, upperLength, lowerPosition, lowerLength, 0, 0);
    return OptimalAnnealingTemp(primerTm, salt * 0.1f, gc, length);
}

void PentamerStabilityRange(BOOL rna, float& maximum, float& minimum) {
    // Most stable pentamer first, least stable second.
    const char* references = rna ? "GCGCGAAAAA" : "CGCGCATATA";
    const float most = static_cast<float>(StretchFreeEnergy(references, 0, 5, rna, kStabilityTemperature)) * -0.1f;
    const float least = static_cast<float>(StretchFreeEnergy(references, 5, 5, rna, kStabilityTemperature)) * -0.1f;
    maximum = std::max(maximum, least);
    minimum = std::min(minimum, most);
}
