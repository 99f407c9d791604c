/*
 * Checks the include rules of the program's folders through includeFaults, always against the real
 * table from lotmaraFolders. One test runs the check on the program's own source tree and fails
 * once for each message. A parameterised suite first builds small trees in a temporary folder,
 * each made to break one rule, and then expects exactly one message containing the case's
 * fragment, or none for the tree that keeps every rule.
 */
#include "includegraph.h"

#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(IncludeGraph, IncludesRunOneWayBetweenTheFolders)
{
    // Each message is its own failure, so one run lists every breach at once instead of stopping
    // at the first.
    const std::vector<std::string> faults = includeFaults(LOTMARA_SOURCE_DIR, lotmaraFolders());
    for (const std::string &fault : faults)
        ADD_FAILURE() << fault;
}

// A small tree of files and what the check must say of it.
struct TreeCase
{
    const char *name;
    std::vector<std::pair<std::string, std::string>> files; // path, content
    const char *fault; // a part of the one message expected; "" for none
};

// Lets gtest name a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const TreeCase &row, std::ostream *out)
{
    *out << row.name;
}

class IncludeGraphCheck : public testing::TestWithParam<TreeCase>
{
};

// The check itself, on trees made to break one rule each: it must see every kind of breach.
TEST_P(IncludeGraphCheck, FindsTheBreach)
{
    const TreeCase &row = GetParam();
    // The case name and the process id go into the folder name, so two test processes running the
    // same case at once get different folders.
    const fs::path root = fs::temp_directory_path()
        / ("lotmara-includegraph-" + std::string(row.name) + "-" + std::to_string(::getpid()));
    // Clears anything left by an earlier run that was killed before it could clean up.
    fs::remove_all(root);
    for (const auto &[file, content] : row.files) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << content;
    }
    const std::vector<std::string> faults = includeFaults(root, lotmaraFolders());
    // Removed before any assertion, so an ASSERT that returns early cannot leave the tree behind.
    fs::remove_all(root);
    if (std::string(row.fault).empty()) {
        // gtest streams this only when the expectation fails, and then faults is non-empty, so
        // front() has an element.
        EXPECT_TRUE(faults.empty()) << faults.front();
        return;
    }
    // Exactly one message: a tree that breaks one rule must trip no other rule as well.
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find(row.fault), std::string::npos) << faults[0];
}

// The first case has every kind of allowed include: downwards through the layers, a Qt header
// outside the reader, and narvo using the reader. The second case puts spaces around the '#', so
// the check must still see the directive. In the circle case graph and documents include each
// other, and the message starts the circle at documents/. The last argument names each generated
// test after its case, so case names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    Trees, IncludeGraphCheck,
    testing::Values(
        TreeCase {"DownwardsIsFine",
                  {{"app/form1.cpp", "#include \"drawgraph.h\"\n#include \"session.h\"\n"},
                   {"graph/drawgraph.h", "#include \"session.h\"\n#include <QString>\n"},
                   {"session/session.h", "#include \"palette.h\"\n"},
                   {"platform/palette.h", "#include \"fieldreader.h\"\n"},
                   {"reader/fieldreader.h", "#include <string>\n"},
                   {"narvo/inputfile.cpp", "#include \"fieldreader.h\"\n"}},
                  ""},
        TreeCase {"FeatureIncludesTheMainWindow",
                  {{"graph/drawgraph.cpp", "  #  include \"form1.h\"\n"}, {"app/form1.h", ""}},
                  "graph/drawgraph.cpp includes app/form1.h, a layer above it"},
        TreeCase {
            "SessionIncludesAFeature",
            {{"session/session.h", "#include \"graphstate.h\"\n"}, {"graph/graphstate.h", ""}},
            "a layer above it"},
        TreeCase {
            "ReaderIncludesThePlatform",
            {{"reader/fieldreader.cpp", "#include \"textfile.h\"\n"}, {"platform/textfile.h", ""}},
            "reader/ may not use"},
        TreeCase {
            "NarvoIncludesLotmara",
            {{"narvo/inputfile.cpp", "#include \"inputdata.h\"\n"}, {"solver/inputdata.h", ""}},
            "narvo/ may not use"},
        TreeCase {
            "LotmaraIncludesNarvo",
            {{"solver/inputdata.cpp", "#include \"inputfile.h\"\n"}, {"narvo/inputfile.h", ""}},
            "narvo/ stands apart"},
        TreeCase {"QtInThePlainReader",
                  {{"reader/fieldreader.h", "#include <QString>\n"}},
                  "includes the Qt header <QString>"},
        TreeCase {"OneHeaderNameInTwoFolders",
                  {{"reader/fieldreader.h", ""}, {"platform/fieldreader.h", ""}},
                  "the header fieldreader.h is in"},
        TreeCase {"FeaturesInACircle",
                  {{"graph/drawgraph.cpp", "#include \"savecommands.h\"\n"},
                   {"documents/savecommands.cpp", "#include \"graphstate.h\"\n"},
                   {"documents/savecommands.h", ""},
                   {"graph/graphstate.h", ""}},
                  "in a circle: documents/ -> graph/ -> documents/"}),
    [](const testing::TestParamInfo<TreeCase> &info) { return std::string(info.param.name); });

} // namespace
