/*
 * Checks FieldReader, which splits the bytes of a source into values and texts, in three ways. A
 * table of syntax edges feeds each row's bytes through a MemorySource and makes a fixed sequence
 * of readValue and readText calls on one reader, so each expected read depends on where the one
 * before it stopped. A few direct tests cover overlong fields and a source that fails. A random
 * comparison holds the reader to SyntaxModel, a plain rewrite of the same rules that works on a
 * whole string.
 */
#include "fieldreader.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// The largest field in bytes that the reader accepts; the size rows build fields of exactly Max
// and Max + 1 bytes from it.
constexpr std::size_t Max = FieldReader::MaxFieldBytes;

// One read and what it gives: the field, or nothing when the read fails.
struct Read
{
    // Which reader call a read makes: readValue, readText, or readText with BlankLines::Keep,
    // which gives an empty line back as an empty text instead of skipping it.
    enum Kind { Value, Text, TextKeepingBlankLines };

    Kind kind = Value;
    // An empty optional means the read must return false; the field and the quote flag are then
    // not compared.
    std::optional<std::string> field;
    // Compared only for Value reads, since readText reports no quote flag.
    bool quoted = false;
    // Counted from 1, as the EveryLineEndSeparates row shows, where \n, \r and \r\n each start a
    // new line.
    long long line = 0; // where the field begins; 0: not checked
};

// Row builders: value can also check the line where the field begins, and noValue and noText
// expect a failed read of their kind.
Read value(std::string field, long long line = 0)
{
    return {Read::Value, std::move(field), false, line};
}

Read quotedValue(std::string field)
{
    return {Read::Value, std::move(field), true};
}

// The kind chooses whether blank lines are skipped or kept.
Read text(std::string field, Read::Kind kind = Read::Text)
{
    return {kind, std::move(field)};
}

Read noValue()
{
    return {Read::Value, std::nullopt};
}

Read noText()
{
    return {Read::Text, std::nullopt};
}

struct SyntaxCase
{
    const char *name;
    std::string bytes;
    std::vector<Read> reads;
    // The fault the reader must report after the row's last read; None unless the row contains an
    // overlong field.
    FieldReader::Fault fault = FieldReader::Fault::None;
};

// Lets gtest name a failing row by its name rather than print its bytes, which run to Max bytes in
// the size rows.
void PrintTo(const SyntaxCase &row, std::ostream *out)
{
    *out << row.name;
}

class FieldSyntax : public testing::TestWithParam<SyntaxCase>
{
};

// The one table of the syntax's edges: every data file reader of Lotmara and Narvo reads
// through this reader.
TEST_P(FieldSyntax, ReadsTheFieldsAsTheSyntaxSays)
{
    const SyntaxCase &row = GetParam();
    MemorySource source(row.bytes);
    FieldReader reader(source);
    for (std::size_t k = 0; k < row.reads.size(); ++k) {
        SCOPED_TRACE("read " + std::to_string(k + 1));
        const Read &read = row.reads[k];
        // Preset so that a read which returns true without writing the field fails the comparison.
        std::string field = "stale";
        // Preset to the opposite of the expected flag, so readValue has to set it.
        bool quoted = !read.quoted;
        bool got = false;
        switch (read.kind) {
        case Read::Value:
            got = reader.readValue(field, &quoted);
            break;
        case Read::Text:
            got = reader.readText(field);
            break;
        case Read::TextKeepingBlankLines:
            got = reader.readText(field, FieldReader::BlankLines::Keep);
            break;
        }
        // ASSERT ends the row at the first wrong outcome, since every later read would start from
        // the wrong place.
        ASSERT_EQ(got, read.field.has_value());
        if (!got)
            continue;
        EXPECT_EQ(field, *read.field);
        if (read.kind == Read::Value) {
            EXPECT_EQ(quoted, read.quoted);
        }
        if (read.line != 0) {
            EXPECT_EQ(reader.fieldLine(), read.line);
        }
    }
    // Checked once, after all reads, so a row with a fault also shows what the reads after the
    // fault gave.
    EXPECT_EQ(reader.fault(), row.fault);
}

// Max bytes are still accepted, one more byte is refused.
const std::string atMost(Max, 'x');
const std::string tooLong(Max + 1, 'x');

// In the size rows, QuotesCountTowardsTheSize has Max - 1 letters plus two quotes, that is Max + 1
// bytes, and fails, while AQuotedFieldOfTheLargestSize uses Max - 2 letters for exactly Max.
// TheTailOfAQuotedTextCounts fails at 3 + Max bytes although only A would be kept. In
// ALongerFieldIsAFault the ,1 after the fault is never read. AFieldAcrossTheReadingPieces puts Max
// - 3 blanks before nine digits, so the field ends Max + 6 bytes in and is still read whole.
INSTANTIATE_TEST_SUITE_P(
    Fields, FieldSyntax,
    testing::Values(
        SyntaxCase {"BlanksTabsAndCommasSeparateValues",
                    "1 2\t3,4",
                    {value("1"), value("2"), value("3"), value("4"), noValue()}},
        SyntaxCase {"ARunOfBlanksIsOneSeparator", "1  \t  2", {value("1"), value("2"), noValue()}},
        SyntaxCase {"BlanksAroundACommaBelongToIt", "1 ,\t2", {value("1"), value("2")}},
        SyntaxCase {"TwoCommasHoldAnEmptyValue", "1,,2", {value("1"), value(""), value("2")}},
        SyntaxCase {
            "BlanksBetweenCommasHoldAnEmptyValue", "1, ,2", {value("1"), value(""), value("2")}},
        SyntaxCase {"ACommaFirstHoldsAnEmptyValue", ",1", {value(""), value("1")}},
        SyntaxCase {"ACommaAtTheEndMakesNoValue", "1,", {value("1"), noValue()}},
        SyntaxCase {"ACommaOnTheNextLineBelongsToTheValue",
                    "1\r\n  , 2",
                    {value("1"), value("2"), noValue()}},
        SyntaxCase {"EveryLineEndSeparates",
                    "1\n2\r3\r\n4",
                    {value("1", 1), value("2", 2), value("3", 3), value("4", 4)}},
        SyntaxCase {"BlankLinesBeforeAValueAreSkipped", "\n\n \t\r\n7", {value("7", 4), noValue()}},
        SyntaxCase {"AFormFeedIsPartOfTheValue", "0\f,0", {value("0\f"), value("0")}},
        SyntaxCase {"AVerticalTabIsPartOfTheValue", "0\v 1", {value("0\v"), value("1")}},
        SyntaxCase {"ANulIsPartOfTheValue",
                    "1\0"s
                    "2 3",
                    {value("1\0"s
                           "2"),
                     value("3")}},
        SyntaxCase {"NoBreakSpaceIsPartOfTheValue",
                    "1\xC2\xA0"
                    "2",
                    {value("1\xC2\xA0"
                           "2")}},
        SyntaxCase {"AQuotedValueSaysSo",
                    "\"1.5\" x,\"\"",
                    {quotedValue("1.5"), value("x"), quotedValue(""), noValue()}},
        SyntaxCase {
            "AQuotedValueHoldsCommasAndBlanks", "\"a, b\",c", {quotedValue("a, b"), value("c")}},
        SyntaxCase {"AQuoteLeftOpenEndsAtTheLineEnd",
                    "\"open, still\n2",
                    {quotedValue("open, still"), value("2", 2)}},
        SyntaxCase {"AQuoteInsideAValueIsPartOfIt", "a\"b c", {value("a\"b"), value("c")}},
        SyntaxCase {
            "ATextRunsToTheComma", "Two words, 1 2", {text("Two words"), value("1"), value("2")}},
        SyntaxCase {"ATextRunsToTheLineEnd", "G 9 9 9 9\n1", {text("G 9 9 9 9"), value("1")}},
        SyntaxCase {"ATextLosesItsTrailingBlanks",
                    "  Group  one \t\nEND   \r\n",
                    {text("Group  one"), text("END"), noText()}},
        SyntaxCase {"AQuotedTextHoldsACommaAndDropsWhatFollowsTheQuote",
                    "\"Bidder 1, high\" tail, 3",
                    {text("Bidder 1, high"), value("3")}},
        SyntaxCase {
            "ATextTakesOneLineEndAsItsSeparator", "A\n,1", {text("A"), value(""), value("1")}},
        SyntaxCase {"ATextTakesOneCommaAsItsSeparator", "A,,1", {text("A"), text(""), value("1")}},
        SyntaxCase {"AnEmptyLineIsATextOnlyWhenKept",
                    "\nfirst\n\nsecond",
                    {text("", Read::TextKeepingBlankLines), text("first"), text("second")}},
        SyntaxCase {"AnEmptyFileHasNoField", "", {noText(), noValue()}},
        SyntaxCase {"BlanksAndLineEndsOnlyHaveNoField", " \t\r\n \n", {noValue()}},
        SyntaxCase {"AByteOrderMarkAtTheStartIsSkipped",
                    "\xEF\xBB\xBF"
                    "G\n1",
                    {text("G"), value("1")}},
        SyntaxCase {
            "AByteOrderMarkLaterIsData", "1 \xEF\xBB\xBF", {value("1"), value("\xEF\xBB\xBF")}},
        SyntaxCase {"AFieldOfTheLargestSize", atMost + ",1", {value(atMost), value("1")}},
        SyntaxCase {"AQuotedFieldOfTheLargestSize",
                    "\"" + atMost.substr(2) + "\",1",
                    {quotedValue(atMost.substr(2)), value("1")}},
        SyntaxCase {"ALongerFieldIsAFault",
                    tooLong + ",1",
                    {noValue(), noValue()},
                    FieldReader::Fault::TooLong},
        SyntaxCase {"QuotesCountTowardsTheSize",
                    "\"" + atMost.substr(1) + "\"",
                    {noValue()},
                    FieldReader::Fault::TooLong},
        SyntaxCase {"ALongerTextIsAFaultToo",
                    "A, " + tooLong,
                    {text("A"), noText()},
                    FieldReader::Fault::TooLong},
        SyntaxCase {"TheTailOfAQuotedTextCounts",
                    "\"A\"" + atMost,
                    {noText()},
                    FieldReader::Fault::TooLong},
        SyntaxCase {"AFieldAcrossTheReadingPieces",
                    std::string(Max - 3, ' ') + "123456789",
                    {value("123456789", 1), noValue()}}),
    [](const testing::TestParamInfo<SyntaxCase> &info) { return std::string(info.param.name); });

// A refused field gives back what was read of it: the graph reader tells a header by its
// first letter even when the header is too long to be read.
TEST(FieldReader, AnOverlongTextKeepsWhatWasRead)
{
    // G followed by Max + 1 letters: the read fails, yet header holds the first Max bytes, so the
    // caller can still see the leading G.
    const std::string bytes = "G" + tooLong;
    MemorySource source(bytes);
    FieldReader reader(source);
    std::string header;
    EXPECT_FALSE(reader.readText(header, FieldReader::BlankLines::Keep));
    EXPECT_EQ(header.size(), Max);
    EXPECT_EQ(header.front(), 'G');
}

// Fails after handing out its first piece.
class FailingSource final : public ByteSource
{
public:
    // Holds the bytes that the first read call hands out.
    explicit FailingSource(std::string firstPiece)
        : m_firstPiece(std::move(firstPiece))
    {
    }

    // The first call copies at most size bytes of the piece and returns that count; every later
    // call returns -1, so any part of the piece beyond size is never handed out.
    std::ptrdiff_t read(char *buffer, std::size_t size) override
    {
        if (m_given)
            return -1;
        m_given = true;
        const std::size_t count = std::min(size, m_firstPiece.size());
        m_firstPiece.copy(buffer, count);
        return static_cast<std::ptrdiff_t>(count);
    }

private:
    std::string m_firstPiece;
    bool m_given = false;
};

TEST(FieldReader, AReadErrorIsAFaultAndNotTheEndOfTheFile)
{
    FailingSource source("1 2");
    FieldReader reader(source);
    std::string field;
    // The blank after 1 ends the first value inside the bytes already handed out.
    EXPECT_TRUE(reader.readValue(field));
    EXPECT_EQ(field, "1");
    // The error comes while the second value looks for its end.
    EXPECT_FALSE(reader.readValue(field));
    // The failed source shows as Unreadable rather than as a clean end, so a caller can tell a
    // cut-off file from a finished one.
    EXPECT_EQ(reader.fault(), FieldReader::Fault::Unreadable);
    // The fault stays: a further read fails as well.
    EXPECT_FALSE(reader.readValue(field));
}

// The syntax written again the plainest way, on a whole string: the reader, which reads in
// pieces and counts sizes and lines, must split random bytes exactly as this does.
class SyntaxModel
{
public:
    // A byte order mark counts only at the very start, and its three bytes are skipped by moving
    // m_at.
    explicit SyntaxModel(std::string bytes)
        : m_bytes(std::move(bytes))
    {
        if (m_bytes.starts_with("\xEF\xBB\xBF"))
            m_at = 3;
    }

    // Returns the next field as readText (text true) or readValue would give it, or nullopt at the
    // end. It skips blanks and line ends, takes a quoted field up to the closing quote or line
    // end, or an unquoted one up to a separator, then eats that separator. For a value on "1 ,\t2"
    // it takes 1, skips the blank and eats the comma, leaving "\t2".
    std::optional<std::string> next(bool text)
    {
        skip(" \t\r\n");
        if (m_at == m_bytes.size())
            return std::nullopt;
        std::string field;
        if (m_bytes[m_at] == '"') {
            // A quote left open stops at the line end; a closing quote, if there is one, is
            // consumed next.
            field = upTo("\"\r\n", m_at + 1);
            if (m_at < m_bytes.size() && m_bytes[m_at] == '"')
                ++m_at;
            // A text drops whatever follows its closing quote up to the comma or line end.
            if (text)
                upTo(",\r\n", m_at);
        } else {
            // A value stops at a blank, tab, comma or line end, a text only at a comma or line
            // end, so a text keeps its inner blanks.
            field = upTo(text ? ",\r\n" : " \t,\r\n", m_at);
            // Only an unquoted text loses its trailing blanks and tabs; a quoted one keeps them.
            while (text && !field.empty() && (field.back() == ' ' || field.back() == '\t'))
                field.pop_back();
        }
        // After a value, line ends are skipped too, so a comma on a later line still belongs to
        // that value; a text stops before the line end.
        skip(text ? " \t" : " \t\r\n");
        // At most one comma is eaten, so a second comma starts an empty field. A text with no
        // comma eats one line end instead, and \r\n counts as one.
        if (m_at < m_bytes.size() && m_bytes[m_at] == ',')
            ++m_at;
        else if (text && m_bytes.compare(m_at, 2, "\r\n") == 0)
            m_at += 2;
        else if (text && m_at < m_bytes.size() && (m_bytes[m_at] == '\r' || m_bytes[m_at] == '\n'))
            ++m_at;
        return field;
    }

private:
    void skip(const char *set)
    {
        // find_first_not_of returns npos when nothing is left; min clamps that to the end of the
        // bytes.
        m_at = std::min(m_bytes.find_first_not_of(set, m_at), m_bytes.size());
    }

    std::string upTo(const char *ends, std::size_t from)
    {
        // find_first_of returns npos when no end byte follows; the clamp makes the field run to
        // the end of the bytes.
        m_at = std::min(m_bytes.find_first_of(ends, from), m_bytes.size());
        return m_bytes.substr(from, m_at - from);
    }

    std::string m_bytes;
    std::size_t m_at = 0;
};

// Random bytes drawn from the syntax's own characters, so that every edge comes up often, read
// as a random mix of texts and values.
TEST(FieldReader, SplitsRandomBytesAsThePlainModelDoes)
{
    // A fixed seed makes every run draw the same inputs, so a failure repeats.
    std::mt19937 random(20261213);
    // Every separator, the quote, plain characters, a form feed and the three byte order mark
    // bytes, which sometimes line up into a mark at the start.
    const std::string alphabet = " \t,\r\n\"x1.\f\xEF\xBB\xBF";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    // 0 to 40 bytes: empty inputs come up, and no field comes near Max, so the model can ignore
    // sizes and faults.
    std::uniform_int_distribution<int> length(0, 40);
    std::bernoulli_distribution asText(0.3);
    for (int round = 0; round < 20000; ++round) {
        std::string bytes;
        for (int n = length(random); n > 0; --n)
            bytes += alphabet[pick(random)];
        MemorySource source(bytes);
        FieldReader reader(source);
        SyntaxModel model(bytes);
        for (;;) {
            // Drawn once per read, so the reader and the model are asked for the same kind of
            // field.
            const bool text = asText(random);
            std::string field;
            const bool read = text ? reader.readText(field) : reader.readValue(field);
            const std::optional<std::string> expected = model.next(text);
            // PrintToString shows the input as an escaped, quoted string, so a failing input can
            // be copied into the table.
            ASSERT_EQ(read, expected.has_value()) << testing::PrintToString(bytes);
            if (!read)
                break;
            ASSERT_EQ(field, *expected) << testing::PrintToString(bytes);
        }
        // Short inputs may never give a fault.
        ASSERT_EQ(reader.fault(), FieldReader::Fault::None);
    }
}

} // namespace
