/*
 * Finds out whether file permission bits hold for this process by trying them on files in a
 * temporary folder, and reads the environment switch that turns skips into failures.
 */
#include "permissions.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Creates 'path' with the given mode and tells whether it can still be opened with 'flags'.
bool opensDespiteMode(const QByteArray &path, mode_t mode, int flags)
{
    // Created writable by its owner first, so the mode under test is set by chmod afterwards
    // rather than narrowed by the umask.
    const int created = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (created < 0)
        return false;
    ::close(created);
    ::chmod(path.constData(), mode);
    const int opened = ::open(path.constData(), flags);
    if (opened < 0)
        return false;
    ::close(opened);
    return true;
}

} // namespace

std::string whyPermissionsDoNotBind()
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return "no temporary folder to try the file permissions in";
    if (opensDespiteMode(folder.filePath(QStringLiteral("unreadable")).toLocal8Bit(), 0, O_RDONLY))
        return "this process reads files that no one may read (root with its capabilities)";
    // Mode 0444 lets anyone read, so only a write open tells whether the bits bind.
    if (opensDespiteMode(folder.filePath(QStringLiteral("read-only")).toLocal8Bit(), 0444,
                         O_WRONLY))
        return "this process writes files that no one may write (root with its capabilities)";
    return {};
}

bool permissionTestsRequired()
{
    const char *value = std::getenv("LOTMARA_PERMISSION_TESTS");
    return value && std::strcmp(value, "required") == 0;
}
