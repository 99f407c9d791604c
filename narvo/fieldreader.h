#pragma once

#include <string>

// Reads the free-format fields that Lotmara's own reader of the input file reads: fields end at a
// comma, a blank, a tab or a line end; blanks around a comma belong to it; a text may stand in
// double quotes. Numbers use "." whatever the locale.
class FieldReader
{
public:
    FieldReader(std::string text, std::string fileName);

    // what names the field in messages, e.g. "y(2,1)".
    double number(const std::string &what);
    int integer(const std::string &what);
    void skip(const std::string &what);

private:
    std::string field(const std::string &what, bool &quoted);
    [[noreturn]] void fail(const std::string &message) const;

    std::string m_text;
    std::string m_fileName;
    std::size_t m_pos = 0;
    int m_line = 1;
};
