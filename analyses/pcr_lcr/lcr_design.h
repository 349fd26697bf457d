#pragma once
// The probes of a ligase chain reaction at one junction base: on each strand an
// original probe ending in the junction base, grown to the target Tm, and a common
// probe beside it grown to the target plus 5 degrees; a selected set with its
// junction, and the two variant probes of a mutation base with their mismatching
// tails. The window's viewer builds on it; the sequence and settings are given.
#include <optional>
#include <string>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CArchive;

// The longest tail the window takes; a variant's length stays far inside 16 bits.
inline constexpr WORD kMaxLCRTailLength = 1000;
// A probe grows to at most this many letters, and the junction search walks at most
// this many steps: a target Tm the sequence cannot reach would otherwise grow every
// probe to the sequence's end and walk the whole sequence on every scroll step.
inline constexpr int kMaxLCRProbeLength = 200;

// One probe text (none when empty) with its Tm.
struct LCRProbe {
    std::optional<std::string> text;
    float tm = 0;
    bool Exists() const { return text.has_value(); }
    // The letters, or nullptr for none.
    const char* Letters() const { return text ? text->c_str() : nullptr; }
    int Length() const { return text ? static_cast<int>(text->size()) : 0; }
};

class LCRDesign {
public:
    virtual ~LCRDesign() = default;

    // The probes of a set, in the order of saved work.
    enum Probe { kUpperOriginal = 0, kLowerOriginal = 1, kUpperCommon = 2, kLowerCommon = 3 };

    // A probe grown from start in direction (+1 or -1) until its Tm reaches the
    // target, taking the length whose Tm is nearer (the longer one on a tie). False
    // when it would run past either end of the sequence or beyond kMaxLCRProbeLength
    // letters first, or start outside the sequence.
    bool GrowToTm(LONG start, float target, int direction, int& length, float& tm) const;
    // The junction near p at which a probe grown in the direction and its partner on
    // the other side both reach their targets; -1 when the walk leaves the sequence,
    // turns back or goes on for more than kMaxLCRProbeLength steps. (Compute counts
    // any junction but p itself as none.)
    LONG FindJunction(LONG p, float target, int direction) const;
    // The current set at the junction; computed tells whether there is one. Ends
    // with 1045.
    void Compute();
    // The current set becomes the selection at the junction; the mutation base is
    // the junction's base; the variants go (and are built again with build). 1046.
    void SelectProbes(bool build);
    // Compute, then the selection refreshed (or dropped without a set). 1046.
    void Recompute();
    // The junction's own base removes the variants, another builds them. 1047.
    void SetMutation(char base);
    // The variant of the upper (or lower) strand from the selected original probe.
    void BuildVariant(bool upper);
    void BuildVariants();
    void FreeVariants();
    void FreeSelection();

    // The sequence letter at the index, 0 outside the sequence.
    char LetterAt(LONG index) const;
    // Everything after the title block.
    void WriteReport(CString& out) const;
    // The saved-work record; a record whose positions, base or texts do not fit the
    // sequence throws CArchiveException and leaves the design as it was.
    void SerializeDesign(CArchive& ar);

    // Inputs: the sequence (not owned) and the settings.
    const char* m_sequence = "";
    LONG m_sequenceLength = 0;
    LONG m_firstNumber = 1;
    BYTE m_rna = 0;
    CString m_name;
    WORD m_tailLength = 4;
    float m_targetTm = 65.0f;
    WORD m_temperature = 25;
    float m_rlnC = 0;
    float m_saltTerm = 0;
    float m_effectiveSalt = 0;
    float m_strandConcentration = 0;

    bool m_computed = false;
    char m_mutationBase = 0;
    LONG m_junction = 0;
    LONG m_selected = -1;
    LCRProbe m_current[4];
    LCRProbe m_selection[4];
    LCRProbe m_upperVariant;
    LCRProbe m_lowerVariant;

protected:
    // The viewer's notification of a change (1045, 1046, 1047).
    virtual void Announce(UINT code);

private:
    float StretchTm(LONG start, int length) const;
    void CopySelection();
    void WriteProbeBlock(CString& out, UINT label, const LCRProbe& probe, char strand, LONG first, WORD tail) const;
    void WriteProbeDetails(CString& out, const LCRProbe& probe, WORD tail) const;
};
