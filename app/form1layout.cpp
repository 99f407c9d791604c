/*
 * Keeps the main window's design bounds as a table built once, and turns a window size into an
 * ordered list of edge placements. rescaleSteps multiplies each control's current bounds by the
 * ratio of the window size to the 9600 by 7200 twip design. Some values come from fixed design
 * figures instead, and some edges get no step at all. The caller passes the current bounds as a
 * lookup and applies the returned steps in order. Every lookup happens while the list is being
 * built, so each value is scaled from the bounds as they were before any step was applied.
 */
#include "form1layout.h"

#include <QStringList>

namespace Form1Layout {

namespace {

const QStringList &pushButtonsInLayoutOrder()
{
    // The order of this list, not the order of the design table, sets the order in which the
    // buttons' steps are emitted.
    static const QStringList names = {
            QStringLiteral("InputDataButton"),    QStringLiteral("DenfDataButton"),
            QStringLiteral("RunButton"),          QStringLiteral("CumfButton"),
            QStringLiteral("BiddingButton"),      QStringLiteral("ExitButton"),
            QStringLiteral("ResultButton"),       QStringLiteral("AnotherButton"),
            QStringLiteral("SaveGraphButton"),    QStringLiteral("OkButton"),
            QStringLiteral("DistributionButton"), QStringLiteral("GraphPropertyButton"),
            QStringLiteral("ExitButton1"),
    };
    return names;
}

// For example, indexed("TextColor", 3) gives "TextColor3".
QString indexed(const char *name, int index)
{
    return QString::fromLatin1(name) + QString::number(index);
}

} // namespace

const std::vector<Placement> &designBounds()
{
    // The static is filled by the lambda on the first call only; later calls return the same
    // vector.
    static const std::vector<Placement> placements = [] {
        std::vector<Placement> list = {
                {QStringLiteral("Text1"), {1920, 240, 1335, 855}},
                {QStringLiteral("Image1"), {4800, 240, 3750, 1875}},
                {QStringLiteral("Picture1"), {2160, 240, 1335, 855}},
                {QStringLiteral("Image2"), {2160, 240, 1455, 1215}},
                {QStringLiteral("remembersavelabel"), {4440, 4440, 3735, 735}},
                {QStringLiteral("InputDataButton"), {240, 120, 1455, 495}},
                {QStringLiteral("DenfDataButton"), {240, 840, 1455, 495}},
                {QStringLiteral("RunButton"), {240, 1560, 1455, 495}},
                {QStringLiteral("CumfButton"), {240, 3000, 1455, 495}},
                {QStringLiteral("BiddingButton"), {240, 3720, 1455, 495}},
                {QStringLiteral("ExitButton"), {7440, 3360, 855, 495}},
                {QStringLiteral("ResultButton"), {240, 4440, 1455, 495}},
                {QStringLiteral("AnotherButton"), {240, 5160, 1455, 495}},
                {QStringLiteral("SaveGraphButton"), {1920, 5880, 1215, 495}},
                {QStringLiteral("OkButton"), {7440, 2640, 855, 495}},
                {QStringLiteral("DistributionButton"), {240, 2280, 1455, 495}},
                {QStringLiteral("GraphPropertyButton"), {1920, 5160, 1215, 495}},
                {QStringLiteral("ExitButton1"), {240, 5880, 1455, 495}},
                {QStringLiteral("ChooseFrame"), {4200, 2280, 4455, 1935}},
                {QStringLiteral("choose0"), {120, 360, 2895, 495}},
                {QStringLiteral("choose1"), {120, 1200, 3015, 495}},
                {QStringLiteral("UpFrame"), {0, 0, 9495, 30}},
                {QStringLiteral("Frame1"), {1800, 0, 30, 6495}},
                {QStringLiteral("Frame2"), {-240, 6480, 9720, 30}},
                {QStringLiteral("Frame3"), {0, 5040, 1815, 15}},
                {QStringLiteral("Frame4"), {0, 2160, 1815, 30}},
        };
        // The legend has two columns of three rows: i below 3 goes in the left column at 3240 and
        // the rest at 6480, in row i % 3. For example, TextColor4 is placed at left 6480, top
        // 5640.
        const float rowTops[3] = {5280, 5640, 6000};
        for (int i = 0; i < 6; ++i)
            list.push_back({indexed("TextColor", i), {i < 3 ? 3240.f : 6480.f, rowTops[i % 3], 855, 285}});
        for (int i = 0; i < 6; ++i) {
            // LineNamLabel4 alone is narrower, 1215 twips instead of 1335.
            const float width = i == 4 ? 1215 : 1335;
            list.push_back({indexed("LineNamLabel", i), {i < 3 ? 4200.f : 7440.f, rowTops[i % 3], width, 255}});
        }
        return list;
    }();
    return placements;
}

TwipsRect designBounds(const QString &name)
{
    // This is a linear scan. With duplicate names, the first entry wins.
    for (const Placement &placement : designBounds()) {
        if (placement.name == name)
            return placement.bounds;
    }
    // An unknown name gives a default-constructed TwipsRect rather than an error.
    return {};
}

std::vector<Step> rescaleSteps(float windowWidth, float windowHeight, const BoundsLookup &current)
{
    // For example, a window 19200 twips wide gives xs = 2, and a 1455-wide button is widened to
    // 2910.
    const float xs = windowWidth / DesignWidth;
    const float ys = windowHeight / DesignHeight;
    std::vector<Step> steps;
    auto add = [&steps](const QString &name, Edge edge, float value) {
        steps.push_back({name, edge, value});
    };
    // Width, height, top, left: the order in which the controls of the button column, the
    // chooser and the legend are stretched.
    auto scaleAll = [&](const QString &name) {
        // The control's bounds are read once, and all four steps are scaled from that same
        // reading.
        const TwipsRect now = current(name);
        add(name, Edge::Width, now.width * xs);
        add(name, Edge::Height, now.height * ys);
        add(name, Edge::Top, now.top * ys);
        add(name, Edge::Left, now.left * xs);
    };

    const QString text1 = QStringLiteral("Text1");
    add(text1, Edge::Left, current(text1).left * xs);
    add(text1, Edge::Top, current(text1).top * ys);
    // The size of Text1 comes from the fixed figures 5500 by 7600, so repeated rescales do not
    // compound its size.
    add(text1, Edge::Height, 5500 * ys);
    add(text1, Edge::Width, 7600 * xs);

    // Image1 and Image2 are only moved. No step changes their size.
    add(QStringLiteral("Image1"), Edge::Left, 4200 * xs);
    add(QStringLiteral("Image1"), Edge::Top, 2400 * ys);

    const QString picture1 = QStringLiteral("Picture1");
    add(picture1, Edge::Width, 7095 * xs);
    add(picture1, Edge::Height, 4815 * ys);
    add(picture1, Edge::Top, current(picture1).top * ys);
    add(picture1, Edge::Left, current(picture1).left * xs);

    const QString image2 = QStringLiteral("Image2");
    add(image2, Edge::Left, current(image2).left * xs);
    add(image2, Edge::Top, current(image2).top * ys);

    add(QStringLiteral("remembersavelabel"), Edge::Left, 4100 * xs);
    add(QStringLiteral("remembersavelabel"), Edge::Top, 5800 * ys);

    for (const QString &button : pushButtonsInLayoutOrder())
        scaleAll(button);
    // choose0 and choose1 are placed relative to their frame, yet they are scaled by the same
    // factors as the frame itself.
    for (const char *name : {"ChooseFrame", "choose0", "choose1"})
        scaleAll(QString::fromLatin1(name));
    for (int i = 0; i < 6; ++i)
        scaleAll(indexed("TextColor", i));
    for (int i = 0; i < 6; ++i)
        scaleAll(indexed("LineNamLabel", i));

    // The separator lines stretch along their length and keep their thickness.
    const QString upFrame = QStringLiteral("UpFrame");
    // UpFrame gets a width step only, so its left edge, top and thickness stay as they are.
    add(upFrame, Edge::Width, current(upFrame).width * xs);
    const QString frame1 = QStringLiteral("Frame1");
    add(frame1, Edge::Left, current(frame1).left * xs);
    // Frame1 is the vertical separator: it gets left and height steps, while Frame2 to Frame4
    // below get top and width steps.
    add(frame1, Edge::Height, current(frame1).height * ys);
    for (const char *name : {"Frame2", "Frame3", "Frame4"}) {
        const QString frame = QString::fromLatin1(name);
        add(frame, Edge::Top, current(frame).top * ys);
        add(frame, Edge::Width, current(frame).width * xs);
    }
    return steps;
}

} // namespace Form1Layout
