#pragma once

#include <QString>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QWidget;

// The main window's table of views: for each command, how it leaves every element of the
// window. A test takes a snapshot before a command, runs it and asks for the differences
// between the window and the command's column, element by element, untouched ones included.
namespace Visibility {

enum class Cell {
    Untouched, // as it was before the command
    Show,
    Hide,
    ClearShow, // emptied, then shown (and possibly filled again: only "shown" is checked)
    On,        // enabled
    Off,       // disabled
    PerLine,   // set by what the command drew, line by line; checked by the command's tests
};

enum class Column {
    Start,
    CaseConfirmed,
    Close,
    BackToChooser,
    InputOrDenfView,
    ResultView,
    ReadMeView,
    GraphDrawn,
    Run,
};
constexpr std::size_t ColumnCount = 9;

struct Row
{
    std::vector<const char *> elements; // object names of the elements the row covers
    std::array<Cell, ColumnCount> cells;
};

// The table as written: one row per element or group of like elements.
const std::vector<Row> &table();

// Every element the table covers, by object name.
std::vector<QString> elementNames();

// What a command should leave behind: a column of the table, possibly followed by another
// command's column (a view that gives up and closes), with single cells overridden, and the
// caption it should show.
class Expected
{
public:
    explicit Expected(Column column);
    // A command that is no column of the table: every element untouched until set.
    Expected();

    // The settings of a later command over these (its untouched cells leave these as they are).
    Expected &then(Column column);
    Expected &set(const QString &element, Cell cell);
    // The caption afterwards. Columns with a fixed caption set it; for the others it is left
    // untouched unless given here.
    Expected &caption(const QString &text);
    Expected &captionUntouched();

    Cell cell(const QString &element) const;
    const std::optional<QString> &caption() const { return m_caption; }

private:
    std::map<QString, Cell> m_cells;
    std::optional<QString> m_caption;
};

// The state of every element of the table and the window caption.
struct WindowState
{
    struct Element
    {
        bool shown = false;   // its own visibility, whatever its parent's
        bool enabled = false; // its own enabled state, whatever its parent's
    };

    explicit WindowState(const QWidget &form);

    std::map<QString, Element> elements;
    QString caption;
};

// One line per element that does not look as expected after the command; empty when the
// window agrees with the expectation everywhere.
std::vector<std::string> differences(const QWidget &form, const WindowState &before,
                                     const Expected &expected);

// Shows and enables (or hides and disables) every element of the table and sets a caption of
// its own, so that what a command changes stands out against what it leaves.
void setEveryElement(QWidget &form, bool shownAndEnabled);

} // namespace Visibility
