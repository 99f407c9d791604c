#include "semiimplicitextrapolation.h"

#include <cmath>
#include <gtest/gtest.h>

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

} // namespace
