/*
 * Checks how the main window's controls are scaled from the 9600 by 7200 twip design to other
 * screen sizes. A World is built for a screen size and its placer reports each control's bounds in
 * twips, which are compared with exact expected values. Form1Layout::rescaleSteps is also tested
 * on its own: the order of controls and of the edges set on each, and which values are scaled from
 * a control's current bounds and which are set from the design.
 */
#include "form1layout.h"
#include "world.h"

#include <gtest/gtest.h>

namespace {

// A control looked up by object name and the bounds expected for it, in twips.
struct Expected
{
    const char *control;
    TwipsRect bounds;
};

struct ScreenCase
{
    const char *name;
    // Screen size in twips, passed to World.
    double width;
    double height;
    std::vector<Expected> controls;
    friend void PrintTo(const ScreenCase &c, std::ostream *out) { *out << c.name; }
};

class RescaleOnScreen : public testing::TestWithParam<ScreenCase>
{
};

TEST_P(RescaleOnScreen, PlacesTheControlsInProportion)
{
    const ScreenCase &screen = GetParam();
    World world(screen.width, screen.height);
    const TwipsRect window = world.form.placer().bounds(world.form);
    // The window fills the given screen size with no rounding.
    EXPECT_FLOAT_EQ(window.width, float(screen.width));
    EXPECT_FLOAT_EQ(window.height, float(screen.height));
    for (const Expected &expected : screen.controls) {
        SCOPED_TRACE(expected.control);
        // Controls are found by object name, so a renamed control fails the ASSERT instead of
        // being skipped.
        auto *control = world.form.findChild<QWidget *>(QString::fromLatin1(expected.control));
        ASSERT_NE(control, nullptr);
        const TwipsRect bounds = world.form.placer().bounds(*control);
        EXPECT_FLOAT_EQ(bounds.left, expected.bounds.left);
        EXPECT_FLOAT_EQ(bounds.top, expected.bounds.top);
        EXPECT_FLOAT_EQ(bounds.width, expected.bounds.width);
        EXPECT_FLOAT_EQ(bounds.height, expected.bounds.height);
    }
}

// At 15360 by 11520 both scales are 1.6: Text1's design left 1920 becomes 3072 and its width 7600
// becomes 12160, while Image1 and Image2 keep their 3750 by 1875 and 1455 by 1215 sizes. At 19200
// by 7200 only lefts and widths double: Picture1 goes to 4320 and 14190 with its height 4815
// unchanged.
INSTANTIATE_TEST_SUITE_P(
        Screens, RescaleOnScreen,
        testing::Values(
                ScreenCase {"Design9600x7200",
                            9600,
                            7200,
                            {{"Text1", {1920, 240, 7600, 5500}},
                             {"Picture1", {2160, 240, 7095, 4815}},
                             {"Image1", {4200, 2400, 3750, 1875}},
                             {"Image2", {2160, 240, 1455, 1215}},
                             {"remembersavelabel", {4100, 5800, 3735, 735}},
                             {"InputDataButton", {240, 120, 1455, 495}},
                             {"choose1", {120, 1200, 3015, 495}},
                             {"LineNamLabel4", {7440, 5640, 1215, 255}},
                             {"Frame1", {1800, 0, 30, 6495}},
                             {"Frame2", {-240, 6480, 9720, 30}}}},
                ScreenCase {"Screen15360x11520",
                            15360,
                            11520,
                            {{"Picture1", {3456, 384, 11352, 7704}},
                             {"InputDataButton", {384, 192, 2328, 792}},
                             {"Frame1", {2880, 0, 30, 10392}},
                             {"Text1", {3072, 384, 12160, 8800}},
                             {"Image1", {6720, 3840, 3750, 1875}},
                             {"Image2", {3456, 384, 1455, 1215}},
                             {"remembersavelabel", {6560, 9280, 3735, 735}},
                             {"choose0", {192, 576, 4632, 792}},
                             {"UpFrame", {0, 0, 15192, 30}},
                             {"Frame3", {0, 8064, 2904, 15}}}},
                ScreenCase {"Screen19200x7200",
                            19200,
                            7200,
                            {{"Picture1", {4320, 240, 14190, 4815}},
                             {"InputDataButton", {480, 120, 2910, 495}},
                             {"ExitButton", {14880, 3360, 1710, 495}},
                             {"Text1", {3840, 240, 15200, 5500}},
                             {"Image1", {8400, 2400, 3750, 1875}},
                             {"TextColor3", {12960, 5280, 1710, 285}},
                             {"Frame1", {3600, 0, 30, 6495}},
                             {"Frame4", {0, 2160, 3630, 30}}}}),
        [](const testing::TestParamInfo<ScreenCase> &info) { return std::string(info.param.name); });

TEST(Rescale, PassesValuesUnroundedAndRoundsOnlyAtTheWidget)
{
    World world(15000, 7200); // xs = 1.5625
    const TwipsRect bounds = world.form.placer().bounds(*world.form.InputDataButton);
    // The design width 1455 times 1.5625 is 2273.4375 and the left 240 times 1.5625 is 375;
    // neither is rounded in the twips bounds.
    EXPECT_FLOAT_EQ(bounds.width, 2273.4375f);
    EXPECT_FLOAT_EQ(bounds.left, 375.0f);
    // Only the widget's own pixel width is a whole number.
    EXPECT_EQ(world.form.InputDataButton->width(), 152);
}

TEST(Rescale, ResizingTheWindowLaterLeavesTheControlsWhereTheyAre)
{
    World world(15360, 11520);
    const QRect before = world.form.Picture1->geometry();
    const QRect button = world.form.RunButton->geometry();
    // Scaling happens when World is built for a screen; a later resize does not run it again.
    world.form.resize(500, 300);
    EXPECT_EQ(world.form.Picture1->geometry(), before);
    EXPECT_EQ(world.form.RunButton->geometry(), button);
}

// Collapses each run of steps for one control into a single name, giving the order in which
// controls are first stretched; a control whose steps were split apart would appear twice.
QStringList controlOrder(const std::vector<Form1Layout::Step> &steps)
{
    QStringList names;
    for (const auto &step : steps) {
        if (names.isEmpty() || names.last() != step.name)
            names << step.name;
    }
    return names;
}

TEST(RescaleSteps, StretchTheControlsInTheirOrder)
{
    // With designBounds as the lookup, every control starts from its design place.
    const auto steps = Form1Layout::rescaleSteps(15360, 11520, [](const QString &name) {
        return Form1Layout::designBounds(name);
    });
    QStringList expected = {"Text1", "Image1", "Picture1", "Image2", "remembersavelabel",
                            "InputDataButton", "DenfDataButton", "RunButton", "CumfButton",
                            "BiddingButton", "ExitButton", "ResultButton", "AnotherButton",
                            "SaveGraphButton", "OkButton", "DistributionButton",
                            "GraphPropertyButton", "ExitButton1", "ChooseFrame", "choose0",
                            "choose1"};
    // TextColor0 to TextColor5, then LineNamLabel0 to LineNamLabel5, follow in number order.
    for (int i = 0; i < 6; ++i)
        expected << QStringLiteral("TextColor%1").arg(i);
    for (int i = 0; i < 6; ++i)
        expected << QStringLiteral("LineNamLabel%1").arg(i);
    expected << "UpFrame" << "Frame1" << "Frame2" << "Frame3" << "Frame4";
    EXPECT_EQ(controlOrder(steps), expected);

    using Edge = Form1Layout::Edge;
    // Collects the edges set for one control, in the order the steps set them.
    auto edgesOf = [&steps](const char *name) {
        std::vector<Edge> edges;
        for (const auto &step : steps) {
            if (step.name == QLatin1String(name))
                edges.push_back(step.edge);
        }
        return edges;
    };
    // Controls differ in edge order: Text1 moves before it resizes, while Picture1 and OkButton
    // resize first.
    EXPECT_EQ(edgesOf("Text1"), (std::vector {Edge::Left, Edge::Top, Edge::Height, Edge::Width}));
    EXPECT_EQ(edgesOf("Picture1"), (std::vector {Edge::Width, Edge::Height, Edge::Top, Edge::Left}));
    EXPECT_EQ(edgesOf("OkButton"), (std::vector {Edge::Width, Edge::Height, Edge::Top, Edge::Left}));
    // Controls get only the edges listed, so Image1 keeps its design size, UpFrame and Frame2
    // their 30-twip thickness and Frame1 its width.
    EXPECT_EQ(edgesOf("Image1"), (std::vector {Edge::Left, Edge::Top}));
    EXPECT_EQ(edgesOf("UpFrame"), (std::vector {Edge::Width}));
    EXPECT_EQ(edgesOf("Frame1"), (std::vector {Edge::Left, Edge::Height}));
    EXPECT_EQ(edgesOf("Frame2"), (std::vector {Edge::Top, Edge::Width}));
}

TEST(RescaleSteps, ScaleTheCurrentValuesAndSetTheFixedOnesFromTheDesign)
{
    // A control that is no longer at its design place is scaled from where it is; the fixed
    // values do not depend on it.
    const auto steps = Form1Layout::rescaleSteps(19200, 14400, [](const QString &name) {
        TwipsRect bounds = Form1Layout::designBounds(name);
        bounds.left += 100;
        return bounds;
    });
    // Returns -1 when no step sets that edge, a value none of the expected ones equal.
    auto value = [&steps](const char *name, Form1Layout::Edge edge) {
        for (const auto &step : steps) {
            if (step.name == QLatin1String(name) && step.edge == edge)
                return step.value;
        }
        return -1.0f;
    };
    using Edge = Form1Layout::Edge;
    // Both scales are 2 here. Text1's left is scaled from where it is: (1920 + 100) × 2 = 4040.
    EXPECT_FLOAT_EQ(value("Text1", Edge::Left), 4040);
    EXPECT_FLOAT_EQ(value("Text1", Edge::Width), 15200);
    // 4200 × 2 = 8400 although the lookup put Image1 at 4300, so its left is set from the design.
    EXPECT_FLOAT_EQ(value("Image1", Edge::Left), 8400);
    // remembersavelabel's top is 5800 × 2; the lookup moved only lefts.
    EXPECT_FLOAT_EQ(value("remembersavelabel", Edge::Top), 11600);
    // 680 = (240 + 100) × 2, so RunButton's left is scaled from its current value.
    EXPECT_FLOAT_EQ(value("RunButton", Edge::Left), 680);
}

} // namespace
