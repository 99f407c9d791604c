#pragma once

#include "decimalnumber.h"
#include "fieldreader.h"

#include <istream>
#include <string>

// Reads the values of a data file in the syntax Lotmara reads them in (see FieldReader), so
// that both accept the same files. Every problem is an InputError whose message names the
// file, the line and the value.
class ValueReader
{
public:
    ValueReader(std::istream &in, std::string fileName);

    // what names the value in messages, e.g. "y(2,1)". A real must fit single precision, as
    // Lotmara stores it; an integer field takes a whole number of 16 bits, a fraction rounded
    // half to even.
    double real(const std::string &what);
    int integer(const std::string &what);
    // A value of any kind, texts in quotes included.
    void skip(const std::string &what);

private:
    std::string value(const std::string &what, bool &quoted);
    DecimalNumber number(const std::string &what, std::string &text);
    [[noreturn]] void fail(const std::string &message) const;

    StreamSource m_source;
    FieldReader m_reader;
    std::string m_fileName;
    int m_values = 0; // values read so far
};
