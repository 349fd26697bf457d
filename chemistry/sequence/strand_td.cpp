/*
 * Turns a strand key into a stretch of letters, refuses stretches that get no Td, and passes the
 * rest to NNMeltingTemp with a fixed concentration and salt instead of the pool's settings.
 */
#include "chemistry/sequence/strand_td.h"

#include <cmath>

#include "chemistry/sequence/sequence_data_pool.h"

float TdOfStrand(char strand, const CSequenceDataPool* pool) {
    // Strands this long are never given a Td.
    constexpr LONG kMaxTdLength = 60;
    const char* letters = pool->GetSequence();
    LONG start = 0;
    LONG length = 0;
    switch (strand) {
        case 'C':
            start = pool->m_currentPosition;
            length = pool->GetTarnuLength();
            break;
        case 'U':
        case 'L': {
            const TarnuRecord& record = pool->GetSlot(strand)->GetCurrent();
            // The primer's own letters are used from index 0, so the bounds check on the sequence
            // does not apply.
            letters = record.m_letters;
            length = record.m_length;
            break;
        }
        case 'S': length = pool->GetSequenceLength(); break;
        case 'P': {
            const TarnuRecord& upper = pool->GetUpper()->GetCurrent();
            const TarnuRecord& lower = pool->GetLower()->GetCurrent();
            if (upper.m_position >= lower.m_position)
                return kTmNotComputed;
            start = upper.m_position;
            // Upper at 10 and a 15-letter lower at 40 give 45 letters, both primers included.
            length = lower.m_position + lower.m_length - upper.m_position;
            break;
        }
        default: return kTmNotComputed;
    }
    if (length >= kMaxTdLength)
        return kTmNotComputed;
    // A stretch of the sequence must lie inside it.
    if (letters == pool->GetSequence() && (start < 0 || start + length > pool->GetSequenceLength()))
        return kTmNotComputed;
    // A quarter of the 100 pM strands, in 0.1 cal/(K mol).
    const float rlnC = 19.87f * static_cast<float>(std::log(25e-12));
    // About -38 in units of 0.1 degC, so -3.8 degC.
    const float salt = 166.0f * static_cast<float>(std::log10(588.2353) - 3.0);
    return NNMeltingTemp(letters, static_cast<int>(start), static_cast<WORD>(length), rlnC, salt, pool->GetRna());
}
