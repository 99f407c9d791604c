#pragma once

#include <functional>
#include <vector>

// Gragg-Bulirsch-Stoer extrapolation integrator (Hairer, Norsett and Wanner, "Solving Ordinary
// Differential Equations I", section II.9) with step-size control, in long double. A high order
// matters here: the shooting needs local errors near 1e-17 and many hundred trajectories.
class BulirschStoer
{
public:
    using State = std::vector<long double>;
    // Returns false when the state lies outside the region where the equations make sense; the
    // integrator then shortens the step, and gives up below the minimum step.
    using Rhs = std::function<bool(long double x, const State &y, State &dydx)>;

    enum class Outcome { Reached, Stalled, Event };
    // An event happens where the function turns from negative to non-negative.
    using EventFunction = std::function<long double(long double x, const State &y)>;

    BulirschStoer(Rhs rhs, State absoluteTolerance, long double relativeTolerance);

    void setRelativeTolerance(long double relativeTolerance) { m_relTol = relativeTolerance; }
    void setAbsoluteTolerance(State absoluteTolerance) { m_absTol = std::move(absoluteTolerance); }

    // Advances (x, y) to xEnd, landing on it exactly. step carries the suggested step size in and
    // out; minStep is the smallest step magnitude tried before reporting a stall.
    // With an event function, stops at the first event instead (located to rounding).
    Outcome advance(long double &x, State &y, long double xEnd, long double &step,
                    long double minStep, const EventFunction &event = {});

    long long evaluations() const { return m_evaluations; }
    // advance() reports a stall once the evaluation count passes this.
    void setEvaluationLimit(long long limit) { m_limit = limit; }

private:
    void locateEvent(long double &x, State &y, long double h, const EventFunction &event);
    bool tryStep(long double x, const State &y, long double h, State &out, long double &factor);
    bool midpoint(long double x, const State &y, const State &dy0, long double h, int substeps,
                  State &out);

    Rhs m_rhs;
    State m_absTol;
    long double m_relTol;
    long long m_evaluations = 0;
    long long m_limit = -1;
    std::vector<std::vector<State>> m_table;
    State m_dy0, m_z0, m_z1, m_z2, m_dz;
};
