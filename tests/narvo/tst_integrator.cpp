#include "semiimplicitextrapolation.h"

#include <algorithm>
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

// y' = A (y - c(t)) + c'(t), whose solution from y(0) = c(0) is c(t) whatever A: here components
// c_i = cos(t + i), and A = -G G^T for a random G with rows scaled by 1 to 1e4, so that the
// system is stiff with eigenvalues from about -1 to -1e8 and I - hA, which each step solves
// with, needs row interchanges at several columns.
class CoupledRelaxation : public SemiImplicitExtrapolation::System
{
public:
    CoupledRelaxation(std::size_t size, std::mt19937_64 &random)
        : m_size(size)
        , m_a(size * size)
    {
        std::normal_distribution<double> normal;
        std::uniform_real_distribution<double> exponent(0, 4);
        std::vector<double> g(size * size);
        for (std::size_t i = 0; i < size; ++i) {
            const double scale = std::pow(10, exponent(random));
            for (std::size_t j = 0; j < size; ++j)
                g[i * size + j] = scale * normal(random);
        }
        for (std::size_t i = 0; i < size; ++i) {
            for (std::size_t j = 0; j < size; ++j) {
                double sum = 0;
                for (std::size_t l = 0; l < size; ++l)
                    sum += g[i * size + l] * g[j * size + l];
                m_a[i * size + j] = -sum;
            }
        }
    }

    static double c(std::size_t i, double t) { return std::cos(t + static_cast<double>(i)); }

    bool derivative(double t, const State &y, State &dydt) override
    {
        for (std::size_t i = 0; i < m_size; ++i) {
            double sum = -std::sin(t + static_cast<double>(i));
            for (std::size_t j = 0; j < m_size; ++j)
                sum += m_a[i * m_size + j] * (y[j] - c(j, t));
            dydt[i] = sum;
        }
        return true;
    }

    void jacobian(double t, const State &, std::vector<double> &dfdy, State &dfdt) override
    {
        dfdy = m_a;
        dfdt.assign(m_size, 0);
        for (std::size_t i = 0; i < m_size; ++i) {
            double sum = -std::cos(t + static_cast<double>(i));
            for (std::size_t j = 0; j < m_size; ++j)
                sum += m_a[i * m_size + j] * std::sin(t + static_cast<double>(j));
            dfdt[i] = sum;
        }
    }

private:
    std::size_t m_size;
    std::vector<double> m_a;
};

// The solves of each step once applied the factorisation's row interchanges out of order, so
// that wherever I - hA needed more than one (three or more coupled stiff components), the
// linearly implicit steps solved a wrong system: stiff stretches then crawled to the work limit.
TEST(SemiImplicitExtrapolation, solvesWithRowInterchangesAtSeveralColumns)
{
    std::mt19937_64 random(20261213);
    for (const std::size_t size : {3, 4, 6}) {
        for (int n = 0; n < 10; ++n) {
            CoupledRelaxation system(size, random);
            SemiImplicitExtrapolation integrator(size);
            integrator.setTolerance(1e-12, State(size, 1e-12));
            integrator.setEvaluationLimit(200000);
            double t = 0;
            double step = 0.1;
            State y(size);
            for (std::size_t i = 0; i < size; ++i)
                y[i] = CoupledRelaxation::c(i, 0);
            ASSERT_EQ(integrator.advance(system, t, y, 2, step, 1e-14),
                      SemiImplicitExtrapolation::Outcome::Reached)
                << size << " components, system " << n;
            for (std::size_t i = 0; i < size; ++i)
                EXPECT_NEAR(y[i], CoupledRelaxation::c(i, 2), 1e-9)
                    << size << " components, system " << n << ", y" << i;
        }
    }
}

// y' = J (y - c(t)) - c'(t), c_i(t) = cos(t + i), whose solution from y(0) = c(0) is c(t) whatever
// J, with J = diag(sigma) + diag(g) (I - 1 w^T) diag(s): every component driven by one weighted sum
// of the others, as the bidders' rates are by S. With g < 0, w >= 0 and sum w < 1, J is stable;
// s spans twelve orders of magnitude, and sum w comes within 1/m of 1, so that I - h J is a
// diagonal plus a rank-one matrix whose large entries nearly cancel.
class RankOneRelaxation : public SemiImplicitExtrapolation::System
{
public:
    RankOneRelaxation(std::size_t size, std::mt19937_64 &random)
    {
        std::uniform_real_distribution<double> unit(0, 1);
        std::uniform_int_distribution<int> count(1, 5);
        m_form.sigma.resize(size);
        m_form.g.resize(size);
        m_form.s.resize(size);
        m_form.w.resize(size);
        std::vector<int> counts(size);
        int total = 0;
        for (std::size_t i = 0; i < size; ++i) {
            counts[i] = count(random);
            total += counts[i];
            m_form.sigma[i] = -unit(random);
            m_form.g[i] = -(0.5 + unit(random));
            m_form.s[i] = std::pow(10.0, 12 * unit(random));
        }
        // sum w = (m - 1)/m with m = total + 1.
        for (std::size_t i = 0; i < size; ++i)
            m_form.w[i] = static_cast<double>(counts[i]) / (total + 1);
        m_form.deficit = 1.0 / (total + 1);
        m_a.assign(size * size, 0);
        for (std::size_t i = 0; i < size; ++i) {
            for (std::size_t j = 0; j < size; ++j) {
                m_a[i * size + j] = m_form.g[i] * ((i == j ? 1 : 0) - m_form.w[j]) * m_form.s[j]
                    + (i == j ? m_form.sigma[i] : 0);
            }
        }
    }

    std::size_t size() const { return m_form.g.size(); }
    static double c(std::size_t i, double t) { return std::cos(t + static_cast<double>(i)); }

    bool derivative(double t, const State &y, State &dydt) override
    {
        // J (y - c) from the factors, which keeps the digits of the small differences y - c
        // against the large entries of J.
        const std::size_t n = size();
        double sum = 0;
        for (std::size_t j = 0; j < n; ++j)
            sum += m_form.w[j] * m_form.s[j] * (y[j] - c(j, t));
        for (std::size_t i = 0; i < n; ++i) {
            const double d = y[i] - c(i, t);
            dydt[i] = m_form.g[i] * (m_form.s[i] * d - sum) + m_form.sigma[i] * d
                - std::sin(t + static_cast<double>(i));
        }
        return true;
    }

    void jacobian(double t, const State &, std::vector<double> &dfdy, State &dfdt) override
    {
        const std::size_t n = size();
        dfdy = m_a;
        dfdt.assign(n, 0);
        for (std::size_t i = 0; i < n; ++i) {
            double sum = -std::cos(t + static_cast<double>(i));
            for (std::size_t j = 0; j < n; ++j)
                sum += m_a[i * n + j] * std::sin(t + static_cast<double>(j));
            dfdt[i] = sum;
        }
    }

    bool jacobianForm(JacobianForm &form) override
    {
        form = m_form;
        return true;
    }

private:
    JacobianForm m_form;
    std::vector<double> m_a;
};

// A Jacobian given in factors is solved through them: the solution must be followed as closely
// as with the full matrix (the global error of these stiff systems reaches some 1e-8 at the
// tolerance given), and a wrong solve turns the stiff components unstable.
TEST(SemiImplicitExtrapolation, solvesARankOneJacobianThroughItsFactors)
{
    std::mt19937_64 random(4711);
    for (const std::size_t size : {1, 2, 3, 6}) {
        for (int n = 0; n < 8; ++n) {
            RankOneRelaxation system(size, random);
            SemiImplicitExtrapolation integrator(size);
            integrator.setTolerance(1e-10, State(size, 1e-10));
            integrator.setEvaluationLimit(300000);
            double t = 0;
            double step = 1e-3;
            State y(size);
            for (std::size_t i = 0; i < size; ++i)
                y[i] = RankOneRelaxation::c(i, 0);
            ASSERT_EQ(integrator.advance(system, t, y, 1, step, 1e-14),
                      SemiImplicitExtrapolation::Outcome::Reached)
                << size << " components, system " << n;
            for (std::size_t i = 0; i < size; ++i)
                EXPECT_NEAR(y[i], RankOneRelaxation::c(i, 1), 1e-7)
                    << size << " components, system " << n << ", y" << i;
        }
    }
}

// y' = exp(-c y)/(c tau0) from y(0) = 0: y = ln(1 + t/tau0)/c, like the fall of a value below
// the upper end of a narrow normal: past tau0 the steps can grow only by a fixed ratio each.
class SteepFall : public SemiImplicitExtrapolation::System
{
public:
    SteepFall(double c, double tau0)
        : m_c(c)
        , m_tau0(tau0)
    {
    }

    double exact(double t) const { return std::log1p(t / m_tau0) / m_c; }

    bool derivative(double, const State &y, State &dydt) override
    {
        dydt[0] = std::exp(-m_c * y[0]) / (m_c * m_tau0);
        return true;
    }

    void jacobian(double, const State &y, std::vector<double> &dfdy, State &dfdt) override
    {
        dfdy = {-std::exp(-m_c * y[0]) / m_tau0};
        dfdt = {0};
    }

private:
    double m_c;
    double m_tau0;
};

// Eager steps try the next order once a column has converged twice: over a fall whose scale
// grows by eight orders of magnitude and more, the error must stay within the tolerance, and the
// higher orders must save evaluations.
TEST(SemiImplicitExtrapolation, eagerOrderKeepsTheToleranceInASteepFall)
{
    struct Case
    {
        double c, tau0, tolerance;
    };
    for (const Case &fall : {Case {20, 1e-8, 1e-9}, Case {20, 1e-8, 1e-12}, Case {3, 1e-6, 1e-9},
                             Case {60, 1e-10, 1e-11}}) {
        long long plain = 0;
        for (const bool eager : {false, true}) {
            SteepFall system(fall.c, fall.tau0);
            SemiImplicitExtrapolation integrator(1);
            integrator.setTolerance(fall.tolerance, {fall.tolerance});
            integrator.setEagerOrder(eager);
            integrator.setEvaluationLimit(200000);
            double t = 0;
            double step = fall.tau0;
            State y {0};
            double worst = 0;
            const SemiImplicitExtrapolation::Observer watch = [&](double at, const State &now) {
                worst = std::max(worst, std::fabs(now[0] - system.exact(at))
                                     / (fall.tolerance * (1 + std::fabs(now[0]))));
                return true;
            };
            ASSERT_EQ(integrator.advance(system, t, y, 1, step, 1e-14, false, watch),
                      SemiImplicitExtrapolation::Outcome::Reached)
                << "c " << fall.c << ", eager " << eager;
            EXPECT_LT(worst, 10) << "c " << fall.c << ", tau0 " << fall.tau0 << ", tolerance "
                                 << fall.tolerance << ", eager " << eager;
            if (eager)
                EXPECT_LT(integrator.evaluations(), plain) << "c " << fall.c;
            else
                plain = integrator.evaluations();
        }
    }
}

} // namespace
