/*
 * Keeps two fractions, the part of the bar already committed and the share of the running step,
 * and places the bar from their sum. A step is given its units, advanced repeatedly and then
 * committed. A new range resets only the unit counts, so a share not yet committed is replaced by
 * the next advance. Changing the number of steps affects later advances only.
 */
#include "search/engine/search_progress_model.h"

#include <algorithm>
#include <cmath>

void CSearchProgressModel::UpdateBar(float fraction) {
    const int bar = static_cast<int>(std::trunc(fraction * static_cast<float>(kBarRange)));
    m_bar = std::clamp(bar, 0, kBarRange);
}

void CSearchProgressModel::SetStepRange(LONG units, LONG unitStep) {
    m_units = units;
    m_unitStep = unitStep;
    m_done = 0;
}

void CSearchProgressModel::StepProgress() {
    m_done = std::min(m_done + m_unitStep, m_units);
    const float done = m_units < 1 ? 1.0f : static_cast<float>(m_done) / static_cast<float>(m_units);
    m_share = done / static_cast<float>(m_steps);
    UpdateBar(m_base + m_share);
}

void CSearchProgressModel::CommitStep() {
    m_base += m_share;
    m_share = 0.0f;
}

void CSearchProgressModel::Refresh() {
    m_share = 0.0f;
    if (m_steps == 1)
        m_base = 0.0f;
    m_units = m_done = m_unitStep = 0;
    UpdateBar(m_base);
}

void CSearchProgressModel::ScaleSteps(float factor) {
    const double product = static_cast<double>(m_steps) * static_cast<double>(factor);
    // 1 / n as a float is a little off; a product within 1e-3 of a whole number is it.
    const double nearest = std::round(product);
    // A product of 2.9999 becomes 3, while 2.5 is cut to 2.
    const double steps = std::fabs(product - nearest) < 1e-3 ? nearest : std::trunc(product);
    m_steps = static_cast<WORD>(std::clamp(steps, 1.0, 65535.0));
}

void CSearchProgressModel::SetBase(float base) {
    m_base = base;
    m_share = 0.0f;
    m_units = m_done = m_unitStep = 0;
    UpdateBar(base);
}
