#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed with all it holds.
class TemporaryFolder
{
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder &) = delete;
    TemporaryFolder &operator=(const TemporaryFolder &) = delete;
    ~TemporaryFolder();

    const std::filesystem::path &path() const { return m_path; }
    void write(const std::string &name, const std::string &content) const;
    // The whole file; empty when it is missing.
    std::string read(const std::string &name) const;
    bool has(const std::string &name) const;
    // The names of the files in the folder, sorted.
    std::vector<std::string> names() const;

private:
    std::filesystem::path m_path;
};

// The 45 values of an input file "Ind.dat", as texts, numbered from 1 in file order: for each
// group i y(i,2), y(i,1), C(i,1), C(i,2), C(i,3), M(i); then RealParam(1..3), IntParam(1..3)
// and three values that are read and ignored.
class InputValues
{
public:
    static int upper(int group) { return 6 * (group - 1) + 1; }
    static int lower(int group) { return 6 * (group - 1) + 2; }
    static int parameter(int group, int j) { return 6 * (group - 1) + 2 + j; }
    static int bidders(int group) { return 6 * (group - 1) + 6; }
    static int realParam(int k) { return 36 + k; }
    static int intParam(int k) { return 39 + k; }

    // One group of two bidders with uniform values on [0, 1]; the other groups are empty.
    static InputValues twoBidders();
    // The values of a file of plain numbers.
    static InputValues parse(const std::string &text);

    InputValues &set(int position, std::string value);
    // A group's six values at once.
    InputValues &group(int i, const std::string &upper, const std::string &lower, int bidders);
    // One group per line, then the parameters on three lines.
    std::string text() const;
    // All values joined by the separator.
    std::string joined(const std::string &separator) const;
    // Without the last value.
    std::string truncated() const;

private:
    std::vector<std::string> m_values;
};

// Runs the program in the folder with the arguments, standard input from /dev/null and the
// standard output and error collected. Returns the exit status (-1 if it did not exit).
int runProgram(const std::filesystem::path &program, const std::filesystem::path &folder,
               const std::vector<std::string> &arguments, std::string &output);
