/*
 * Checks the input data checks at two levels. checkInputRules, fed InputData built in memory and
 * changed per row, must return its findings in order with DataError. CheckInputData, fed real
 * files written to temporary folders, must show those findings through World's prompts and set
 * session.DataError. In every rule row the findings end with either the fine message and DataError
 * 0 or the not proper message and DataError 1. Each bad file case must show only the file error
 * and set DataError to 1.
 */
#include "checkinputdata.h"
#include "inputdata.h"
#include "inputfiles.h"
#include "permissions.h"
#include "scratchfolder.h"
#include "standin.h"
#include "world.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>

namespace {

// The first rule's text differs only in its last number: 3 in the rows with M(1) = 4, 1 in the row
// with M(1) = 2.
const CheckMessage rule1Text3 {
        QStringLiteral("Please input the data differently. Make:  M(1)=1 And M(2)=  3"),
        QStringLiteral("Check data"), MessageIcon::Exclamation};
const CheckMessage rule1Text1 {
        QStringLiteral("Please input the data differently. Make:  M(1)=1 And M(2)=  1"),
        QStringLiteral("Check data"), MessageIcon::Exclamation};
const CheckMessage rule2 {
        QStringLiteral("Please input the data differently. Make: y(1,1) > y(2,1)"),
        QStringLiteral("Check data"), MessageIcon::Exclamation};
const CheckMessage rule3 {
        QStringLiteral("Please input the data differently. Make:  C(i,2)  <>  0  for all i"),
        QStringLiteral("Check data"), MessageIcon::Exclamation};
// Has no title or icon; shown supplies the title that the prompt records.
const CheckMessage truncatedNormal {
        QStringLiteral("You are using the truncated normal functions. If C(i,2) (The variance) "
                       "is too small, Narvo.exe will be trapped in a dead loop!"),
        QString(), MessageIcon::None};
const CheckMessage notProper {
        QStringLiteral("The input data are not proper! Please check carefully!"),
        QStringLiteral("Check data"), MessageIcon::Exclamation};
const CheckMessage fine {QStringLiteral("Everything seems fine!"), QString(), MessageIcon::None};
// A RecordedMessage, compared only against what the prompts recorded.
const RecordedMessage fileError {QStringLiteral("File Error! Please check data file carefully!"),
                                 QStringLiteral("Check data"), MessageIcon::Exclamation};

// The data of the fine input file, changed by the row.
InputData fineData()
{
    InputData data;
    for (int i = 1; i <= 6; ++i) {
        data.y[i] = {0, 0.5f, 1};
        data.C[i] = {0, 0.5f, 0.1f, 0};
        data.M[i] = 1;
    }
    data.RealParam = {0, 0.001f, 1e-6f, 100};
    data.IntParam = {0, 1, 50, 2};
    return data;
}

struct RuleCase
{
    const char *name;
    // Edits the fine data into the row's case.
    std::function<void(InputData &)> change;
    std::vector<CheckMessage> messages;
    // 1 with the not proper ending, 0 with the fine one.
    qint16 dataError;
};

void PrintTo(const RuleCase &row, std::ostream *out)
{
    *out << row.name;
}

class InputRules : public testing::TestWithParam<RuleCase>
{
};

TEST_P(InputRules, ShowTheirFindingsInOrderAndGiveTheVerdict)
{
    const RuleCase &row = GetParam();
    InputData data = fineData();
    row.change(data);
    const InputDataVerdict verdict = checkInputRules(data);
    EXPECT_EQ(verdict.messages, row.messages);
    EXPECT_EQ(verdict.DataError, row.dataError);
}

// Findings come in a set order: rule one, then rule two, then either the truncated-normal warning
// or, when some C(i,2) is exactly 0 while IntParam(1) = 3, rule three in its place. A negative
// variance only warns. Changing y(1,1) alone passes, and so does M(1) = 3 with equal supports.
INSTANTIATE_TEST_SUITE_P(
        Cases, InputRules,
        testing::Values(
                RuleCase {"FineData", [](InputData &) {}, {fine}, 0},
                RuleCase {"OneBidderInGroupOneWithOtherSupports",
                          [](InputData &d) { d.y[1][1] = 0.9f; }, {fine}, 0},
                RuleCase {"ThreeBiddersInGroupOneWithEqualSupports",
                          [](InputData &d) { d.M[1] = 3; }, {fine}, 0},
                RuleCase {"FourBiddersInGroupOneWithOtherSupports",
                          [](InputData &d) { d.M[1] = 4; d.y[1][1] = 0.9f; },
                          {rule1Text3, notProper}, 1},
                RuleCase {"EqualFirstSupportsPassRuleTwo",
                          [](InputData &d) { d.y[1][1] = d.y[2][1] = 0.7f; }, {fine}, 0},
                RuleCase {"FirstSupportOfGroupOneBelowGroupTwo",
                          [](InputData &d) { d.y[1][1] = 0.5f; d.y[2][1] = 0.7f; },
                          {rule2, notProper}, 1},
                RuleCase {"RulesOneAndTwoFail",
                          [](InputData &d) { d.M[1] = 2; d.y[2][1] = 0.7f; },
                          {rule1Text1, rule2, notProper}, 1},
                RuleCase {"ZeroVarianceWithoutTruncatedNormals",
                          [](InputData &d) { d.C[3][2] = 0; d.IntParam[1] = 2; }, {fine}, 0},
                RuleCase {"TruncatedNormalsWithEveryVariance",
                          [](InputData &d) { d.IntParam[1] = 3; }, {truncatedNormal, fine}, 0},
                RuleCase {"TruncatedNormalsWithTheLastVarianceZero",
                          [](InputData &d) { d.IntParam[1] = 3; d.C[6][2] = 0; },
                          {rule3, notProper}, 1},
                RuleCase {"TruncatedNormalsWithTheFirstVarianceZero",
                          [](InputData &d) { d.IntParam[1] = 3; d.C[1][2] = 0; },
                          {rule3, notProper}, 1},
                RuleCase {"NegativeVarianceIsNotZero",
                          [](InputData &d) { d.IntParam[1] = 3; d.C[4][2] = -0.1f; },
                          {truncatedNormal, fine}, 0},
                RuleCase {"TruncatedNormalWarningAfterAFailedRule",
                          [](InputData &d) { d.IntParam[1] = 3; d.y[2][1] = 0.7f; },
                          {rule2, truncatedNormal, notProper}, 1},
                RuleCase {"EveryRuleFails",
                          [](InputData &d) {
                              d.M[1] = 4;
                              d.y[2][1] = 0.7f;
                              d.IntParam[1] = 3;
                              d.C[2][2] = 0;
                          },
                          {rule1Text3, rule2, rule3, notProper}, 1}),
        [](const testing::TestParamInfo<RuleCase> &info) { return info.param.name; });

// Turns expected findings into what the prompts record: an empty title gets the fixed title given
// here.
std::vector<RecordedMessage> shown(std::initializer_list<CheckMessage> messages)
{
    std::vector<RecordedMessage> recorded;
    for (const CheckMessage &message : messages)
        recorded.push_back({message.text,
                            message.title.isEmpty() ? QStringLiteral("Lotmara") : message.title,
                            message.icon});
    return recorded;
}

TEST(CheckInputData, ReadsTheFileAndShowsTheFindingsInOrder)
{
    QTemporaryDir folder;
    QList<QByteArray> values = fineValues();
    // groupField(1, M) = 6 and groupField(1, Y1) = 2, minus one for the list index, set M(1) = 4
    // and y(1,1) = 0.25; IntParam1 - 1 = 39 sets IntParam(1) = 3. That fails rules one and two
    // and, with every C(i,2) = 0.1, brings the truncated-normal warning.
    values[groupField(1, M) - 1] = "4";
    values[groupField(1, Y1) - 1] = "0.25";
    values[IntParam1 - 1] = "3";
    World world;
    // Preset to 0, so the test sees the check set it to 1.
    world.session.DataError = 0;
    // Each value is followed by a comma and a line end, and the reader takes the pair as one
    // separator.
    CheckInputData(writeFile(folder.filePath(QStringLiteral("Ind.dat")), inputFile(values, ",\n")),
                   world.session, world.prompts);
    EXPECT_EQ(world.prompts.messages, shown({rule1Text3, rule2, truncatedNormal, notProper}));
    EXPECT_EQ(world.session.DataError, 1);
}

TEST(CheckInputData, AFineFileClearsAnEarlierVerdict)
{
    QTemporaryDir folder;
    World world;
    // Preset to 1, so only a real reset passes.
    world.session.DataError = 1;
    CheckInputData(writeFile(folder.filePath(QStringLiteral("Ind.dat")), inputFile(fineValues())),
                   world.session, world.prompts);
    EXPECT_EQ(world.prompts.messages, shown({fine}));
    EXPECT_EQ(world.session.DataError, 0);
}

TEST(CheckInputData, ResolvesABareNameInTheCurrentFolder)
{
    QTemporaryDir folder;
    writeFile(folder.filePath(QStringLiteral("Ind.dat")), inputFile(fineValues()));
    // The file is named without a folder while the temporary folder is current.
    CurrentFolder current(folder.path());
    World world;
    CheckInputData(QStringLiteral("Ind.dat"), world.session, world.prompts);
    EXPECT_EQ(world.prompts.messages, shown({fine}));
}

struct BadFileCase
{
    const char *name;
    std::function<QString(const QTemporaryDir &)> make; // returns the file name to check
};

void PrintTo(const BadFileCase &row, std::ostream *out)
{
    *out << row.name;
}

class BadInputFile : public testing::TestWithParam<BadFileCase>
{
};

TEST_P(BadInputFile, EndsWithTheFileErrorAlone)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString fileName = GetParam().make(folder);
    World world;
    // Preset to 0, so each case must set DataError itself.
    world.session.DataError = 0;
    CheckInputData(fileName, world.session, world.prompts);
    EXPECT_EQ(world.prompts.messages, std::vector<RecordedMessage> {fileError});
    EXPECT_EQ(world.session.DataError, 1);
}

QString fileWith(const QTemporaryDir &folder, const QByteArray &bytes)
{
    return writeFile(folder.filePath(QStringLiteral("Ind.dat")), bytes);
}

// 4096 bytes of (i * 37 + 11) modulo 256; since 37 is odd, each run of 256 holds every byte value
// once, 16 times in all.
QByteArray binaryBytes()
{
    QByteArray bytes;
    for (int i = 0; i < 4096; ++i)
        bytes += char((i * 37 + 11) % 256);
    return bytes;
}

// Missing names a path that was never created, and NoName passes an empty name. Both 10 MiB files
// go far beyond a fine file, and one of them is a single field. FortyFourValues drops the last of
// the 45 values. CountOf40000 sets M(2) at index groupField(2, M) - 1 = 11. AFolder and /dev/zero
// are paths that exist but are not regular files.
INSTANTIATE_TEST_SUITE_P(
        Files, BadInputFile,
        testing::Values(
                BadFileCase {"Missing",
                             [](const QTemporaryDir &f) { return f.filePath("Ind.dat"); }},
                BadFileCase {"NoName", [](const QTemporaryDir &) { return QString(); }},
                BadFileCase {"Empty", [](const QTemporaryDir &f) { return fileWith(f, ""); }},
                BadFileCase {"Binary",
                             [](const QTemporaryDir &f) { return fileWith(f, binaryBytes()); }},
                BadFileCase {"TenMegabytesOfText",
                             [](const QTemporaryDir &f) {
                                 QByteArray bytes;
                                 while (bytes.size() < 10 * 1024 * 1024)
                                     bytes += "The quick brown fox, 1 2 3\n";
                                 return fileWith(f, bytes);
                             }},
                BadFileCase {"TenMegabytesOfOneNumber",
                             [](const QTemporaryDir &f) {
                                 return fileWith(f, QByteArray(10 * 1024 * 1024, '7'));
                             }},
                BadFileCase {"FortyFourValues",
                             [](const QTemporaryDir &f) {
                                 return fileWith(f, inputFile(fineValues().mid(0, 44)));
                             }},
                BadFileCase {"CountOf40000",
                             [](const QTemporaryDir &f) {
                                 QList<QByteArray> values = fineValues();
                                 values[groupField(2, M) - 1] = "40000";
                                 return fileWith(f, inputFile(values));
                             }},
                BadFileCase {"AFolder",
                             [](const QTemporaryDir &f) {
                                 QDir(f.path()).mkdir(QStringLiteral("Ind.dat"));
                                 return f.filePath(QStringLiteral("Ind.dat"));
                             }},
                BadFileCase {"ADevice",
                             [](const QTemporaryDir &) { return QStringLiteral("/dev/zero"); }}),
        [](const testing::TestParamInfo<BadFileCase> &info) { return info.param.name; });

TEST(CheckInputData, AFileThatCannotBeOpenedIsTheFileError)
{
    SKIP_UNLESS_FILE_PERMISSIONS_BIND();
    QTemporaryDir folder;
    const QString fileName = fileWith(folder, inputFile(fineValues()));
    // Leaves only the owner's write permission, so the file exists but cannot be opened for
    // reading.
    QFile::setPermissions(fileName, QFile::WriteOwner);
    World world;
    CheckInputData(fileName, world.session, world.prompts);
    EXPECT_EQ(world.prompts.messages, std::vector<RecordedMessage> {fileError});
    EXPECT_EQ(world.session.DataError, 1);
}

} // namespace
