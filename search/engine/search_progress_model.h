#pragma once
// The progress bar of a primer and probe search as arithmetic, apart from any window:
// S steps share the bar; b is the part already done, c the share of the running step,
// which advances by u of U units at a time. The bar runs 0..1000.
#include "platform/core/types.h"

class CSearchProgressModel {
public:
    static constexpr int kBarRange = 1000;

    explicit CSearchProgressModel(WORD steps = 1) : m_steps(steps < 1 ? 1 : steps) {}

    // U and u of the running step; D = 0.
    void SetStepRange(LONG units, LONG unitStep);
    // D = min(D + u, U); c = (D / U, or 1 when U < 1) / S.
    void StepProgress();
    // b += c, c = 0.
    void CommitStep();
    // c = 0, U = D = u = 0; with one step b = 0 as well.
    void Refresh();
    // S = trunc(S x f), never below 1. The product is rounded first within a small
    // tolerance, so that scaling by n and then by 1 / n gives S back.
    void ScaleSteps(float factor);
    // b = f, c = 0, U = D = u = 0.
    void SetBase(float base);

    WORD Steps() const { return m_steps; }
    float Base() const { return m_base; }
    float Share() const { return m_share; }
    LONG Units() const { return m_units; }
    LONG Done() const { return m_done; }
    LONG UnitStep() const { return m_unitStep; }
    // trunc((b + c) x 1000), held to 0..1000.
    int Bar() const { return m_bar; }

private:
    void UpdateBar(float fraction);

    WORD m_steps = 1;
    float m_base = 0.0f;
    float m_share = 0.0f;
    LONG m_units = 0;
    LONG m_done = 0;
    LONG m_unitStep = 0;
    int m_bar = 0;
};
