#include "semiimplicitextrapolation.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <random>

namespace {

using State = SemiImplicitExtrapolation::State;

// y' = -lambda (y - cos t) - sin t, whose solution from y(0) = 1 is cos t whatever lambda, and
// its integral z' = y, carried explicitly.
class Relaxation : public SemiImplicitExtrapolation::System
{
public:
    explicit Relaxation(double lambda)
        : m_lambda(lambda)
    {
    }

    bool derivative(double t, const State &y, State &dydt) override
    {
        dydt[0] = -m_lambda * (y[0] - std::cos(t)) - std::sin(t);
        dydt[1] = y[0];
        return true;
    }

    void jacobian(double t, const State &, std::vector<double> &dfdy, State &dfdt) override
    {
        dfdy = {-m_lambda};
        dfdt = {-m_lambda * std::sin(t) - std::cos(t)};
    }

private:
    double m_lambda;
};

TEST(SemiImplicitExtrapolation, followsAStiffSolutionInLongSteps)
{
    for (const double lambda : {1.0, 1e3, 1e8}) {
        Relaxation system(lambda);
        SemiImplicitExtrapolation integrator(1);
        integrator.setTolerance(1e-12, {1e-12, 1e-12});
        double t = 0;
        double step = 0.1;
        State y {1, 0};
        ASSERT_EQ(integrator.advance(system, t, y, 2, step, 1e-12),
                  SemiImplicitExtrapolation::Outcome::Reached);
        EXPECT_EQ(t, 2);
        EXPECT_NEAR(y[0], std::cos(2.0), 1e-10) << "lambda " << lambda;
        EXPECT_NEAR(y[1], std::sin(2.0), 1e-10) << "lambda " << lambda;
        // An explicit method would need some lambda steps.
        EXPECT_LT(integrator.evaluations(), 40000) << "lambda " << lambda;
    }
}

// y' = -1/(2y) from y(0) = 1: y = sqrt(1 - t), which meets 0 at t = 1. Event: y falls to 1/2.
class Collapse : public SemiImplicitExtrapolation::System
{
public:
    bool derivative(double, const State &y, State &dydt) override
    {
        if (!(y[0] > 0))
            return false;
        dydt[0] = -0.5 / y[0];
        return true;
    }

    void jacobian(double, const State &y, std::vector<double> &dfdy, State &dfdt) override
    {
        dfdy = {0.5 / (y[0] * y[0])};
        dfdt = {0};
    }

    double event(double, const State &y) override { return 0.5 - y[0]; }
};

TEST(SemiImplicitExtrapolation, stopsAtAnEventAndStallsAtASingularity)
{
    Collapse system;
    SemiImplicitExtrapolation integrator(1);
    integrator.setTolerance(1e-12, {1e-12});
    double t = 0;
    double step = 0.1;
    State y {1};
    ASSERT_EQ(integrator.advance(system, t, y, 2, step, 1e-12, true),
              SemiImplicitExtrapolation::Outcome::Event);
    EXPECT_NEAR(t, 0.75, 1e-6);
    EXPECT_LE(y[0], 0.5) << "it stops on the far side of the event";
    EXPECT_NEAR(y[0], std::sqrt(1 - t), 1e-10);

    ASSERT_EQ(integrator.advance(system, t, y, 2, step, 1e-12),
              SemiImplicitExtrapolation::Outcome::Stalled);
    EXPECT_NEAR(t, 1, 1e-6);
}

// y0' = y1, y1' = -y0 from (sin t0, cos t0): y0 = sin t. Event: y0 rises to a level.
class Oscillator : public SemiImplicitExtrapolation::System
{
public:
    explicit Oscillator(double level)
        : m_level(level)
    {
    }

    bool derivative(double, const State &y, State &dydt) override
    {
        dydt = {y[1], -y[0]};
        return true;
    }

    void jacobian(double, const State &, std::vector<double> &dfdy, State &dfdt) override
    {
        dfdy = {0, 1, -1, 0};
        dfdt = {0, 0};
    }

    double event(double, const State &y) override { return y[0] - m_level; }

private:
    double m_level;
};

// The event is first estimated on an interpolant of the step that crossed it and may then be
// taken as located without a trial on its near side: it must still be where the solution
// crosses, never before it, and within the precision after it, whichever way t runs.
TEST(SemiImplicitExtrapolation, locatesEventsInLongStepsJustPastTheCrossing)
{
    constexpr double pi = std::numbers::pi;
    std::mt19937_64 random(20261213);
    for (int n = 0; n < 200; ++n) {
        // Below 1/2, so that no step can leap the whole arc above the level unseen.
        const double level = std::uniform_real_distribution<double>(-0.9, 0.5)(random);
        double t0 = 0;
        do
            t0 = std::uniform_real_distribution<double>(0, 2 * pi)(random);
        while (!(std::sin(t0) < level - 0.01));
        const bool forward = n % 2 == 0;
        // sin t reaches the level from below at asin(level) + 2 pi k going forward, and at
        // pi - asin(level) + 2 pi k going back.
        const double phase = forward ? std::asin(level) : pi - std::asin(level);
        const double turns = (t0 - phase) / (2 * pi);
        const double crossing = phase + 2 * pi * (forward ? std::ceil(turns) : std::floor(turns));

        Oscillator system(level);
        SemiImplicitExtrapolation integrator(2);
        integrator.setTolerance(1e-12, {1e-12, 1e-12});
        double t = t0;
        double step = 1;
        State y {std::sin(t0), std::cos(t0)};
        const double end = forward ? t0 + 10 : t0 - 10;
        ASSERT_EQ(integrator.advance(system, t, y, end, step, 1e-12, true),
                  SemiImplicitExtrapolation::Outcome::Event)
            << "case " << n;
        const double past = forward ? t - crossing : crossing - t;
        EXPECT_GE(past, -1e-10) << "case " << n << ": stopped before the crossing";
        EXPECT_LE(past, 2e-7) << "case " << n;
        EXPECT_GE(y[0], level) << "case " << n;
        EXPECT_NEAR(y[0], std::sin(t), 1e-10) << "case " << n;
        EXPECT_NEAR(y[1], std::cos(t), 1e-10) << "case " << n;
    }
}

// y' = J (y - g(t)) + g'(t) with g_i(t) = cos(w_i t + p_i): the solution from y(0) = g(0) is g
// whatever J. J = -S D S^-1 couples every component to every other, with rates D from 1 to 1e6,
// so that the step's matrix I - h J needs row exchanges as soon as the step is stiff.
class CoupledRelaxation : public SemiImplicitExtrapolation::System
{
public:
    CoupledRelaxation(std::vector<double> jacobian, State rates, State phases)
        : m_jacobian(std::move(jacobian))
        , m_rates(std::move(rates))
        , m_phases(std::move(phases))
    {
    }

    double exact(std::size_t i, double t) const { return std::cos(m_rates[i] * t + m_phases[i]); }

    bool derivative(double t, const State &y, State &dydt) override
    {
        const std::size_t n = m_rates.size();
        for (std::size_t i = 0; i < n; ++i) {
            dydt[i] = -m_rates[i] * std::sin(m_rates[i] * t + m_phases[i]);
            for (std::size_t j = 0; j < n; ++j)
                dydt[i] += m_jacobian[i * n + j] * (y[j] - exact(j, t));
        }
        return true;
    }

    void jacobian(double t, const State &, std::vector<double> &dfdy, State &dfdt) override
    {
        const std::size_t n = m_rates.size();
        dfdy = m_jacobian;
        dfdt.assign(n, 0);
        for (std::size_t i = 0; i < n; ++i) {
            dfdt[i] = -m_rates[i] * m_rates[i] * exact(i, t);
            for (std::size_t j = 0; j < n; ++j)
                dfdt[i]
                    += m_jacobian[i * n + j] * m_rates[j] * std::sin(m_rates[j] * t + m_phases[j]);
        }
    }

private:
    std::vector<double> m_jacobian;
    State m_rates, m_phases;
};

// -S D S^-1 for a random S near the identity (its inverse by Gauss-Jordan elimination).
std::vector<double> coupledJacobian(std::size_t n, std::mt19937_64 &random)
{
    std::uniform_real_distribution<double> uniform(-1, 1);
    std::vector<double> s(n * n), inverse(n * n, 0), rates(n);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j)
            s[i * n + j] = (i == j ? 1 : 0) + 0.5 * uniform(random);
        inverse[i * n + i] = 1;
        rates[i] = std::pow(10.0, 3 * (uniform(random) + 1));
    }
    std::vector<double> a = s;
    for (std::size_t c = 0; c < n; ++c) {
        std::size_t p = c;
        for (std::size_t r = c + 1; r < n; ++r) {
            if (std::fabs(a[r * n + c]) > std::fabs(a[p * n + c]))
                p = r;
        }
        for (std::size_t k = 0; k < n; ++k) {
            std::swap(a[c * n + k], a[p * n + k]);
            std::swap(inverse[c * n + k], inverse[p * n + k]);
        }
        const double pivot = a[c * n + c];
        for (std::size_t k = 0; k < n; ++k) {
            a[c * n + k] /= pivot;
            inverse[c * n + k] /= pivot;
        }
        for (std::size_t r = 0; r < n; ++r) {
            const double f = r == c ? 0 : a[r * n + c];
            for (std::size_t k = 0; k < n; ++k) {
                a[r * n + k] -= f * a[c * n + k];
                inverse[r * n + k] -= f * inverse[c * n + k];
            }
        }
    }
    std::vector<double> jacobian(n * n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            for (std::size_t k = 0; k < n; ++k)
                jacobian[i * n + j] -= s[i * n + k] * rates[k] * inverse[k * n + j];
        }
    }
    return jacobian;
}

// The step's linear solve applied the row exchanges of the factorisation one by one between the
// eliminations, which is right only without exchanges after the first column: with three or more
// coupled stiff components the solves went wrong, and the steps crawled (hundreds of millions of
// evaluations) or erred by 1e-6.
TEST(SemiImplicitExtrapolation, coupledStiffSystemsWhoseStepMatrixNeedsRowExchanges)
{
    std::mt19937_64 random(13);
    std::uniform_real_distribution<double> uniform(-1, 1);
    for (const std::size_t n : {3, 4, 6}) {
        for (int c = 0; c < 12; ++c) {
            State rates(n), phases(n);
            for (std::size_t i = 0; i < n; ++i) {
                rates[i] = 2 + uniform(random);
                phases[i] = 3 * uniform(random);
            }
            CoupledRelaxation system(coupledJacobian(n, random), rates, phases);
            SemiImplicitExtrapolation integrator(n);
            integrator.setTolerance(1e-12, State(n, 1e-12));
            integrator.setEvaluationLimit(400000);
            double t = 0;
            double step = 0.1;
            State y(n);
            for (std::size_t i = 0; i < n; ++i)
                y[i] = system.exact(i, 0);
            ASSERT_EQ(integrator.advance(system, t, y, 1, step, 1e-14),
                      SemiImplicitExtrapolation::Outcome::Reached)
                << n << " components, case " << c << ", at t = " << t;
            for (std::size_t i = 0; i < n; ++i)
                EXPECT_NEAR(y[i], system.exact(i, 1), 1e-8) << n << " components, case " << c;
        }
    }
}

} // namespace
