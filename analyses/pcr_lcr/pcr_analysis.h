#pragma once
// What the PCR window works out for the document's Upper and Lower Primer as one
// pair: primer and product Tm, the annealing temperature and its cap, %GC, priming
// efficiencies, 3'-terminal stabilities, hairpins and 3'-end dimers, and the comments
// those figures call for; with the report text.
#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CParameters;
class CSequenceDataPool;

struct PCRAnalysis {
    // The four PCR settings of the document.
    void CopySettings(const CParameters& parameters);
    void StoreSettings(CParameters& parameters) const;
    // The settings, then from the pool the primer lengths and positions, the sequence
    // length, the first number and the product's letter total.
    void Prepare(const CSequenceDataPool& pool);
    void Compute(const CSequenceDataPool& pool);

    // The comments in their order; "Overlapping primers." alone without a product.
    std::vector<CString> Comments() const;
    // The upper (or lower) primer has the lower Tm; it names the product-primer line.
    bool UpperHasLowerTm() const { return m_minPrimerTm < m_lowerTm; }
    // "Product Tm - Upper Primer Tm:" or the Lower Primer's.
    const char* ProductPrimerLabel() const;
    // "%.1f° (Max: %.1f°)" of Ta and its cap, or "-----" without a product.
    CString AnnealingText() const;
    // Everything after the title block.
    void WriteReport(CString& out) const;

    WORD m_upperUnit = 1;  // 1 nM, 1000 uM
    WORD m_lowerUnit = 1;
    std::int16_t m_upperLength = 0;
    std::int16_t m_lowerLength = 0;
    std::int16_t m_upperHairpinTm = 0;  // 0: no hairpin
    std::int16_t m_lowerHairpinTm = 0;
    std::int16_t m_upperPE = 0;
    std::int16_t m_lowerPE = 0;
    std::int16_t m_upperSitePE = 0;
    std::int16_t m_lowerSitePE = 0;
    LONG m_sequenceLength = 0;
    LONG m_firstNumber = 1;
    LONG m_productLength = 0;  // letter total of the product's composition
    LONG m_upperPosition = 0;
    LONG m_lowerPosition = 0;
    float m_productTm = 0;
    float m_upperTm = 0;
    float m_lowerTm = 0;
    float m_productGC = 0;
    float m_upperGC = 0;
    float m_lowerGC = 0;
    float m_upperStability = 0;  // kcal/mol of the 3'-terminal pentamer
    float m_lowerStability = 0;
    bool m_upperStabilityKnown = false;  // primers under five letters have none
    bool m_lowerStabilityKnown = false;
    float m_minPrimerTm = 0;
    float m_annealingTemp = 0;
    float m_annealingMax = 0;
    float m_primersTmDifference = 0;
    float m_productPrimerDifference = 0;
    float m_naEquivalent = 0;
    float m_upperConc = 0;   // pM
    float m_lowerConc = 0;   // pM
    float m_monovalent = 0;  // mM
    float m_mg = 0;          // mM
    bool m_noProduct = true;
    bool m_upperDimer = false;
    bool m_lowerDimer = false;
    bool m_pairDimer = false;
};
