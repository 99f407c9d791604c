#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The folders of the program and the layer each lies in. Includes run one way, from a higher
// layer to a lower one or within a folder: the reader and the platform layer at the bottom,
// then the state every feature shares, then the features, then the main window. Narvo stands
// apart and shares nothing with Lotmara but the reader.
struct SourceFolder
{
    std::string name;
    int layer = 0;
    bool withoutQt = false; // plain C++: no Qt header may be included
    // When set, the only other folders it may include, whatever their layer.
    std::optional<std::vector<std::string>> uses;
    bool apart = false; // no other folder may include it
};

std::vector<SourceFolder> lotmaraFolders();

// Every breach of the folders' rules in the tree under 'root', one message each: an include
// from a folder into a higher layer, into a folder that stands apart or into one it may not use,
// a Qt header in a plain C++ folder, a header name found in two folders (an include of it would
// depend on the order of the include paths), and any circle of includes between folders.
std::vector<std::string> includeFaults(const std::filesystem::path &root,
                                       const std::vector<SourceFolder> &folders);
