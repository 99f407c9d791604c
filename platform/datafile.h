#pragma once

#include "fieldreader.h"

#include <QFile>
#include <QString>
#include <string>

class QIODevice;

// A data file as the field reader reads it (see FieldReader for the syntax). Only a regular
// file is opened, and it is read in pieces: its size does not matter, only the fields that are
// asked for are read.
class DataFile final : public ByteSource
{
public:
    // Opens the file at 'path'.
    explicit DataFile(const QString &path);
    // Reads from a device that is already open for reading.
    explicit DataFile(QIODevice &device);

    bool isOpen() const { return m_device != nullptr; }
    // Why the file could not be opened, as a classic file error number.
    int openError() const { return m_openError; }

    std::ptrdiff_t read(char *buffer, std::size_t size) override;

private:
    QFile m_file;
    QIODevice *m_device = nullptr;
    int m_openError = 0;
};

// A text field as the program shows it: UTF-8 when it is valid UTF-8, else Windows-1252.
QString fieldText(const std::string &field);
