#pragma once

#include <QString>

// The file 'name' (a bare name or a path) as it exists, found without regard to the letter
// case of its last part: "Readme.txt" finds "readme.txt" or "README.TXT". A file of exactly
// that name wins; of several others the first in name order. When none exists the name comes
// back unchanged, so that opening it reports the missing file.
QString findFileIgnoringCase(const QString &name);
