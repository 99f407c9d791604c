/*
 * Checks the folder layering of the source tree by reading include lines. lotmaraFolders gives
 * each folder a layer, whether it must stay free of Qt, an optional list of the folders it may
 * use, and whether it stands apart. includeFaults first maps each header file name to its folder,
 * then turns every quoted include into an edge between folders and reports it when it breaks a
 * rule. After that it searches those edges for circles and returns one readable line per fault, or
 * an empty vector when the tree follows the rules.
 */
#include "includegraph.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

namespace fs = std::filesystem;

// Layers run from 0 to 3; a folder may include a folder of its own layer or a lower one, but not
// one above.
std::vector<SourceFolder> lotmaraFolders()
{
    auto folder = [](const char *name, int layer) {
        SourceFolder folder;
        folder.name = name;
        folder.layer = layer;
        return folder;
    };
    SourceFolder reader = folder("reader", 0);
    reader.withoutQt = true;
    // An engaged but empty uses list means reader may include no other folder; a folder with no
    // list at all is limited only by layers.
    reader.uses.emplace();
    SourceFolder narvo = folder("narvo", 0);
    narvo.withoutQt = true;
    narvo.uses = {"reader"};
    // Apart means no other folder may include narvo's headers, whatever its layer.
    narvo.apart = true;
    return {reader,
            folder("platform", 0),
            folder("session", 1),
            folder("graph", 2),
            folder("solver", 2),
            folder("documents", 2),
            folder("about", 2),
            folder("app", 3),
            narvo};
}

namespace {

struct Include
{
    std::string file; // the including file, relative to the root
    std::string header; // as written between the quotes or angle brackets
    // True for "header", false for <header>; only quoted includes are treated as links between
    // folders.
    bool quoted = false;
};

// The header of an include directive, and whether it stands in quotes; nothing for any other
// line.
std::optional<std::pair<std::string, bool>> included(const std::string &line)
{
    // Spaces and tabs are the only blanks, so "  #  include <vector>" is still read as an include.
    auto skipBlanks = [&line](std::size_t at) { return line.find_first_not_of(" \t", at); };
    std::size_t at = skipBlanks(0);
    if (at == std::string::npos || line[at] != '#')
        return std::nullopt;
    at = skipBlanks(at + 1);
    // Lines such as "// #include" fail at the '#' test, so commented-out includes are not counted.
    if (at == std::string::npos || line.compare(at, 7, "include") != 0)
        return std::nullopt;
    at = skipBlanks(at + 7);
    if (at == std::string::npos || (line[at] != '"' && line[at] != '<'))
        return std::nullopt;
    const bool quoted = line[at] == '"';
    // With no closing quote or bracket the line is not taken as an include.
    const std::size_t end = line.find(quoted ? '"' : '>', at + 1);
    if (end == std::string::npos)
        return std::nullopt;
    // For "#include \"graph/plot.h\"" this gives ("graph/plot.h", true).
    return std::pair {line.substr(at + 1, end - at - 1), quoted};
}

std::vector<Include> includesOf(const fs::path &root, const std::string &folder)
{
    std::vector<Include> includes;
    const fs::path path = root / folder;
    // A folder missing on disk simply has no includes rather than causing an error.
    if (!fs::is_directory(path))
        return includes;
    for (const auto &entry : fs::recursive_directory_iterator(path)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
            continue;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            // The file is recorded relative to the root with forward slashes, so fault texts look
            // the same on every platform.
            if (const auto header = included(line))
                includes.push_back({fs::relative(entry.path(), root).generic_string(),
                                    header->first, header->second});
        }
    }
    return includes;
}

// Whether 'to' can be reached from 'from' along the edges, and by which folders.
bool path(const std::map<std::string, std::set<std::string>> &edges, const std::string &from,
          const std::string &to, std::vector<std::string> &route, std::set<std::string> &seen)
{
    route.push_back(from);
    // The size test keeps the starting folder itself from counting as a route to itself; only a
    // return after at least one step does.
    if (from == to && route.size() > 1)
        return true;
    // The start is put into seen on the first call, but the match above is tested before seen, so
    // a route back to the start is still found.
    if (seen.insert(from).second) {
        const auto next = edges.find(from);
        if (next != edges.end()) {
            for (const std::string &folder : next->second) {
                if (path(edges, folder, to, route, seen))
                    return true;
            }
        }
    }
    // Backtracks so that route holds only the folders on the path that succeeds.
    route.pop_back();
    return false;
}

} // namespace

std::vector<std::string> includeFaults(const fs::path &root,
                                       const std::vector<SourceFolder> &folders)
{
    std::vector<std::string> faults;

    // Which folder each header lives in.
    std::map<std::string, std::string> home;
    for (const SourceFolder &folder : folders) {
        if (!fs::is_directory(root / folder.name))
            continue;
        for (const auto &entry : fs::recursive_directory_iterator(root / folder.name)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".h")
                continue;
            const std::string name = entry.path().filename().string();
            // Headers are keyed by file name alone; on a clash the first folder listed keeps the
            // name, and a second copy inside the same folder is not reported.
            const auto [where, added] = home.emplace(name, folder.name);
            if (!added && where->second != folder.name)
                faults.push_back("the header " + name + " is in " + where->second + "/ and in "
                                 + folder.name + "/");
        }
    }

    // The pointers refer into the caller's folders vector and stay valid only while it lives.
    std::map<std::string, const SourceFolder *> byName;
    for (const SourceFolder &folder : folders)
        byName[folder.name] = &folder;

    std::map<std::string, std::set<std::string>> edges;
    for (const SourceFolder &folder : folders) {
        for (const Include &include : includesOf(root, folder.name)) {
            // Angle-bracket includes are never edges; they are checked only for a leading 'Q', as
            // in <QString>, inside plain C++ folders.
            if (!include.quoted) {
                if (folder.withoutQt && include.header.starts_with('Q'))
                    faults.push_back(include.file + " includes the Qt header <" + include.header
                                     + ">, but " + folder.name + "/ is plain C++");
                continue;
            }
            // Only the file name is matched, so "session/state.h" and "state.h" find the same
            // home; headers of no listed folder, and a folder's own headers, are skipped.
            const auto found = home.find(fs::path(include.header).filename().string());
            if (found == home.end() || found->second == folder.name)
                continue;
            const SourceFolder &target = *byName.at(found->second);
            // The edge is recorded even when the include is also reported as a fault, so circles
            // are found over every include.
            edges[folder.name].insert(target.name);
            const std::string what = include.file + " includes " + target.name + "/" + found->first;
            // Only the first rule broken is reported: apart, then the uses list, then the layer.
            // For example session (layer 1) including a graph/ header fails only on the layer.
            if (target.apart)
                faults.push_back(what + ", but " + target.name + "/ stands apart");
            else if (folder.uses
                     && std::find(folder.uses->begin(), folder.uses->end(), target.name)
                         == folder.uses->end())
                faults.push_back(what + ", which " + folder.name + "/ may not use");
            else if (target.layer > folder.layer)
                faults.push_back(what + ", a layer above it");
        }
    }

    // Within a layer folders may use each other, but never in a circle.
    std::set<std::string> reported;
    // Folders are visited in name order, and reported keeps a circle found from one member from
    // being listed again from the others. For example graph -> solver -> graph prints as "graph/
    // -> solver/ -> graph/", and solver is then skipped.
    for (const auto &[folder, targets] : edges) {
        std::vector<std::string> route;
        std::set<std::string> seen;
        if (reported.count(folder) || !path(edges, folder, folder, route, seen))
            continue;
        std::string circle;
        for (const std::string &step : route) {
            circle += (circle.empty() ? "" : " -> ") + step + "/";
            reported.insert(step);
        }
        faults.push_back("the folders include each other in a circle: " + circle);
    }
    return faults;
}
