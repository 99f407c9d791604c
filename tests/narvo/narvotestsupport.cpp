/*
 * Supports the Narvo tests with three pieces: a temporary folder that a test fills with input
 * files and reads results from, a builder for the 45 values of Ind.dat, and a runner that starts
 * the program inside a folder and collects what it printed. runProgram writes its capture into the
 * same folder the program runs in and removes it before returning, so names() does not list it
 * afterwards. InputValues keeps every value as text, so a test can write values the program must
 * refuse as easily as numbers.
 */
#include "narvotestsupport.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

TemporaryFolder::TemporaryFolder()
{
    // mkdtemp replaces the six X in place, which the writable buffer of std::string::data allows,
    // and creates the folder with access for its owner only.
    std::string pattern = (std::filesystem::temp_directory_path() / "narvo-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    // The error code keeps the destructor from throwing when removal fails; whatever could not be
    // removed then stays behind.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

void TemporaryFolder::write(const std::string &name, const std::string &content) const
{
    std::ofstream out(m_path / name, std::ios::binary);
    out << content;
}

std::string TemporaryFolder::read(const std::string &name) const
{
    std::ifstream in(m_path / name, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

bool TemporaryFolder::has(const std::string &name) const
{
    return std::filesystem::exists(m_path / name);
}

std::vector<std::string> TemporaryFolder::names() const
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(m_path))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Six groups of six values, then nine parameter values, make the 45; group(1, ...) then gives
// group 1 the ends 0 and 1 and two bidders, and position 40, IntParam(1), holds 1.
InputValues InputValues::twoBidders()
{
    InputValues values;
    for (int i = 1; i <= 6; ++i) {
        // The variance stays non-zero in empty groups too, as Lotmara's checker wants.
        for (const char *value : {"0", "0", "0", "0.05", "0", "0"})
            values.m_values.emplace_back(value);
    }
    for (const char *value : {"0", "0", "0", "1", "0", "0", "0", "0", "0"})
        values.m_values.emplace_back(value);
    return values.group(1, "1", "0", 2);
}

InputValues InputValues::parse(const std::string &text)
{
    InputValues values;
    std::string plain = text;
    // Commas become blanks, so "1, 2,3" and "1 2 3" read alike; values past the 45th are never
    // read.
    std::replace(plain.begin(), plain.end(), ',', ' ');
    std::istringstream in(plain);
    std::string value;
    while (values.m_values.size() < 45 && in >> value)
        values.m_values.push_back(value);
    if (values.m_values.size() != 45)
        throw std::runtime_error("not an input file of 45 plain values");
    return values;
}

InputValues &InputValues::set(int position, std::string value)
{
    // Positions count from 1, and at() throws for 0 or for anything past the last value.
    m_values.at(static_cast<std::size_t>(position - 1)) = std::move(value);
    return *this;
}

InputValues &InputValues::group(int i, const std::string &upperEnd, const std::string &lowerEnd,
                                int count)
{
    return set(upper(i), upperEnd).set(lower(i), lowerEnd).set(bidders(i), std::to_string(count));
}

std::string InputValues::text() const
{
    std::string text;
    for (std::size_t k = 0; k < m_values.size(); ++k) {
        text += m_values[k];
        // A line per group of six, then three lines of three.
        const bool lineEnd = k < 36 ? k % 6 == 5 : (k - 36) % 3 == 2;
        text += lineEnd ? "\n" : ", ";
    }
    return text;
}

std::string InputValues::joined(const std::string &separator) const
{
    std::string text;
    for (std::size_t k = 0; k < m_values.size(); ++k)
        text += (k ? separator : "") + m_values[k];
    return text;
}

std::string InputValues::truncated() const
{
    InputValues shorter = *this;
    // The copy keeps 44 values; this object is left whole.
    shorter.m_values.pop_back();
    return shorter.joined(" ");
}

int runProgram(const std::filesystem::path &program, const std::filesystem::path &folder,
               const std::vector<std::string> &arguments, std::string &output)
{
    const std::filesystem::path log = folder / ".program-output";
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // Not a terminal on either side, so the program never waits for Enter.
        const int in = open("/dev/null", O_RDONLY);
        // The log is opened before chdir, so a folder given relative to the caller's directory is
        // still found.
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || chdir(folder.c_str()) != 0)
            _exit(127);
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        // execv needs a null-terminated array of char pointers, with the program's own path as
        // argv[0].
        std::vector<char *> argv {const_cast<char *>(program.c_str())};
        for (const std::string &argument : arguments)
            argv.push_back(const_cast<char *>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    // A failed wait returns -1 before any output is read.
    if (waitpid(child, &status, 0) != child)
        return -1;
    std::ifstream in(log, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    output = content.str();
    std::filesystem::remove(log);
    // A program ended by a signal gives -1, like one that could not be waited for.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
