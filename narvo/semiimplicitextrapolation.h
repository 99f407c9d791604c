#pragma once

#include <cstddef>
#include <functional>
#include <vector>

// Linearly implicit extrapolation method: the semi-implicit midpoint rule of Bader and Deuflhard
// (Numerische Mathematik 41, 1983) extrapolated in h^2, with step-size control (Hairer and Wanner,
// "Solving Ordinary Differential Equations II", section IV.9), in double. The inverse bid
// functions turn stiff near the lowest bid, where the gaps between the bids of several groups
// that bid close to their values close within a tiny fraction of a step; an explicit method
// crawls there.
//
// The first stiffDimension components are integrated implicitly with the Jacobian the system
// supplies; they must not depend on the others. The others are integrated explicitly (with the
// explicit midpoint rule): they carry integrals along the solution.
class SemiImplicitExtrapolation
{
public:
    using State = std::vector<double>;

    struct JacobianForm
    {
        State sigma, g, s, w;
        double deficit = 0;
    };

    class System
    {
    public:
        using State = SemiImplicitExtrapolation::State;
        using JacobianForm = SemiImplicitExtrapolation::JacobianForm;

        virtual ~System() = default;
        // Returns false where the equations do not hold; the step is then shortened.
        virtual bool derivative(double t, const State &y, State &dydt) = 0;
        // d f_i/d y_j (row-major, stiffDimension squared) and d f_i/d t for the stiff components.
        virtual void jacobian(double t, const State &y, std::vector<double> &dfdy, State &dfdt) = 0;
        // Where d f/d y has the form diag(sigma) + diag(g) (I - 1 w^T) diag(s), the system may
        // give the factors after each jacobian(), for the point of that call, with deficit the
        // value of 1 - sum w (exactly: the solve divides by a number that cancels down to it).
        // I - h J is then a diagonal plus a rank-one matrix, solved directly: a factorisation
        // of the full matrix loses the digits of its identity part where h g s is large.
        virtual bool jacobianForm(JacobianForm &) { return false; }
        // Integration stops where this turns from negative to non-negative.
        virtual double event(double, const State &) { return -1; }
    };

    enum class Outcome { Reached, Stalled, Event, Stopped };

    explicit SemiImplicitExtrapolation(std::size_t stiffDimension);

    // The error allowed in component i is relative |y_i| + absolute_i + perUnitT_i |t|: variables
    // that shrink with t need an absolute tolerance that shrinks with them.
    void setTolerance(double relative, State absolute, State perUnitT = {});
    // Eager: a step that converges in the same column as the step before is followed by one
    // longer by the next column's extra cost, so that it tries the next order. That covers more
    // per evaluation in the steep falls of narrow normals, but it lets the error of each step
    // come closer to the tolerance: for loose integrations only.
    void setEagerOrder(bool eager) { m_eager = eager; }
    // advance() reports a stall once the evaluation count passes this (< 0: no limit).
    void setEvaluationLimit(long long limit) { m_limit = limit; }
    long long evaluations() const { return m_evaluations; }

    // Sees every accepted step; returning false stops the integration there.
    using Observer = std::function<bool(double t, const State &y)>;

    // Advances (t, y) to tEnd, landing on it exactly. step carries the suggested step size in and
    // out; a step below minRelativeStep |t| is a stall. With events on, stops at the first event
    // instead, located to rounding.
    Outcome advance(System &system, double &t, State &y, double tEnd, double &step,
                    double minRelativeStep, bool events = false, const Observer &observer = {});

private:
    // fresh: evaluate the derivative and the Jacobian at (t, y); else they are the ones of the
    // last step tried, which started from the same (t, y).
    bool tryStep(System &system, double t, const State &y, double h, State &out, double &factor,
                 bool fresh = true);
    bool midpointSequence(System &system, double t, const State &y, double h, int substeps,
                          State &out);
    bool factorise(double h);
    // I - h J as a diagonal plus a rank-one matrix, from m_form; false where its diagonal comes
    // close to zero (the full factorisation then takes over).
    bool factoriseForm(double h);
    void solve(State &v) const;
    // False, with (t, y) unchanged, where the event cannot be located within the step. The step
    // of length h from (t, y) was the last one tried, and m_next holds its end.
    bool locateEvent(System &system, double &t, State &y, double h);
    // Where the step's interpolant crosses the event (as a step length from t) and the event's
    // rate there; false where the interpolant cannot tell.
    bool interpolatedEvent(System &system, double t, const State &y, double h, double &at,
                           double &slope);

    std::size_t m_stiff;
    double m_relTol = 1e-12L;
    State m_absTol;
    State m_absTolPerT;
    long long m_evaluations = 0;
    long long m_limit = -1;
    bool m_eager = false;
    int m_lastColumn = -1; // where the last step converged, -1 after a failed one

    std::vector<std::vector<State>> m_table; // extrapolation tableau, row per step number
    std::vector<double> m_jacobian;
    std::vector<double> m_lu;
    std::vector<std::size_t> m_pivot;
    std::vector<double> m_inversePivot;
    JacobianForm m_form;
    bool m_hasForm = false; // m_form belongs to the Jacobian of the step
    bool m_useForm = false; // the last factorisation is factoriseForm()'s
    State m_column, m_row; // its rank-one part, scaled for solve()
    State m_f0, m_dfdt, m_f, m_delta, m_y, m_r, m_next, m_f1;
};
