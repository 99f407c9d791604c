#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Makes a folder the process's current folder for the lifetime of the object.
class CurrentFolder
{
public:
    explicit CurrentFolder(const QString &folder);
    ~CurrentFolder();
    CurrentFolder(const CurrentFolder &) = delete;
    CurrentFolder &operator=(const CurrentFolder &) = delete;

    bool isValid() const { return m_valid; }

private:
    QString m_previous;
    bool m_valid = false;
};

// A fresh, empty folder that is the process's current folder while the object lives, so that
// the bare file names of the session resolve into it.
class ScratchFolder
{
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    bool isValid() const { return m_folder.isValid() && m_current.isValid(); }
    QString path(const QString &name = {}) const;

    // Writes a file (a bare name or a path inside the folder); false if it could not be written.
    bool write(const QString &name, const QByteArray &bytes) const;
    QByteArray read(const QString &name) const;

private:
    QTemporaryDir m_folder;
    CurrentFolder m_current;
};
