#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>

// Reads the free-format fields of the data files the way Lotmara's own reader of the input file
// does, so that both accept the same files: values are separated by commas, blanks, tabs or line
// ends; a run of blanks is one separator; a comma ends a value and the blanks around it, and the
// line ends before it, belong to it (so ",," holds an empty value). A text may stand in double
// quotes (a missing closing quote ends it at the line end). Numbers use "." whatever the locale.
// Every problem is an InputError whose message names the file, the line and the value.
class FieldReader
{
public:
    FieldReader(std::istream &in, std::string fileName);

    // what names the value in messages, e.g. "y(2,1)". A real must fit single precision, as
    // Lotmara stores it; an integer field takes a whole number of 16 bits, a fraction rounded
    // half to even.
    double real(const std::string &what);
    int integer(const std::string &what);
    // A value of any kind, texts in quotes included.
    void skip(const std::string &what);
    // Whether another value follows.
    bool atValue();

    // A number as the data files write it: an optional sign, digits with an optional decimal
    // point, an optional exponent after E or D ("1.5E-03", "-.25", "2.", "0.1D+01"). A value too
    // small for a double is 0; too large, or anything else, is no number.
    static std::optional<double> parseNumber(std::string_view text);

private:
    std::string field(const std::string &what, bool &quoted);
    double number(const std::string &what, std::string &text);
    int peek();
    void advance();
    void skipBlanks();
    void skipLineEnd();
    [[noreturn]] void fail(const std::string &message) const;

    std::istream &m_in;
    std::string m_fileName;
    int m_line = 1;
    int m_valueLine = 1; // where the value being read starts
    int m_fields = 0; // values read so far
};
