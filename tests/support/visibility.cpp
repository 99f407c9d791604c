/*
 * Turns the table of views into checks on a live window. Expected builds, per element name, the
 * Cell a command should leave: it starts all Untouched and then overlays table columns and single
 * overrides. WindowState records each element's own shown and enabled flags plus the caption.
 * differences compares a fresh snapshot with the one taken before the command, changing only the
 * flag each Cell governs. setEveryElement puts every element into one known state first, so that
 * untouched elements can be told from changed ones.
 */
#include "visibility.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace Visibility {

namespace {

// Short names keep the rows of table() readable column by column.
constexpr Cell _ = Cell::Untouched;
constexpr Cell S = Cell::Show;
constexpr Cell H = Cell::Hide;
constexpr Cell CS = Cell::ClearShow;
constexpr Cell On = Cell::On;
constexpr Cell Off = Cell::Off;
constexpr Cell PL = Cell::PerLine;

// The Column enumerators are in the same order as each row's cells.
std::size_t index(Column column)
{
    return static_cast<std::size_t>(column);
}

// The captions that do not depend on a file name.
std::optional<QString> fixedCaption(Column column)
{
    switch (column) {
    case Column::Start:
        return QStringLiteral("Welcom Lotmara");
    case Column::Close:
        return QStringLiteral("Lotmara");
    case Column::BackToChooser:
        return QStringLiteral("Lotmara   Choose another application");
    case Column::ReadMeView:
        return QStringLiteral("Lotmara    ReadMe.txt");
    default:
        return std::nullopt;
    }
}

// An element by name: a menu title, a menu item or a control.
struct Element
{
    QMenu *menu = nullptr;
    QAction *action = nullptr;
    QWidget *widget = nullptr;
};

// Looks for a menu first, then an action, then any widget, so at most one pointer is set. All
// three stay null when no child has that name.
Element find(const QWidget &form, const QString &name)
{
    Element element;
    element.menu = form.findChild<QMenu *>(name);
    if (!element.menu) {
        element.action = form.findChild<QAction *>(name);
        if (!element.action)
            element.widget = form.findChild<QWidget *>(name);
    }
    return element;
}

// A menu always counts as shown, and its enabled state is that of its menu action. A widget's
// shown flag is its own hidden flag. isEnabledTo(parentWidget()) reads its own enabled flag
// whatever its ancestors are. An element that was not found reads as hidden and disabled.
WindowState::Element stateOf(const Element &element)
{
    if (element.menu)
        return {true, element.menu->menuAction()->isEnabled()};
    if (element.action)
        return {element.action->isVisible(), element.action->isEnabled()};
    if (element.widget)
        return {!element.widget->isHidden(),
                element.widget->isEnabledTo(element.widget->parentWidget())};
    return {};
}

// Used only in difference messages; "?" covers a value outside the enumeration.
const char *cellName(Cell cell)
{
    switch (cell) {
    case Cell::Untouched:
        return "untouched";
    case Cell::Show:
        return "show";
    case Cell::Hide:
        return "hide";
    case Cell::ClearShow:
        return "clear, show";
    case Cell::On:
        return "on";
    case Cell::Off:
        return "off";
    case Cell::PerLine:
        return "per line";
    }
    return "?";
}

std::string describe(const WindowState::Element &state)
{
    return std::string(state.shown ? "shown" : "hidden") + "/"
            + (state.enabled ? "enabled" : "disabled");
}

} // namespace

// Built once on first call. Each row's nine cells follow the column order in the comment above.
const std::vector<Row> &table()
{
    //   Start, Case confirmed, Close, Back to chooser, Input or Denf view, Result view,
    //   Read-me view, Graph drawn, Run
    static const std::vector<Row> rows = {
            {{"ChooseFrame", "choose0", "choose1", "OkButton", "ExitButton"},
             {_, H, _, S, _, _, _, _, _}},
            {{"Text1"}, {H, _, H, H, CS, CS, CS, H, H}},
            {{"Picture1"}, {H, _, H, H, H, H, H, CS, H}},
            {{"TextColor0", "TextColor1", "TextColor2", "TextColor3", "TextColor4", "TextColor5",
              "LineNamLabel0", "LineNamLabel1", "LineNamLabel2", "LineNamLabel3", "LineNamLabel4",
              "LineNamLabel5"},
             {H, _, H, H, H, H, H, PL, H}},
            {{"remembersavelabel"}, {H, _, H, H, S, H, S, H, H}},
            {{"SaveGraphButton"}, {H, _, H, H, S, H, S, S, H}},
            {{"GraphPropertyButton"}, {H, _, H, H, H, H, H, S, H}},
            {{"GraphPropertyItem"}, {Off, _, Off, Off, Off, Off, Off, On, Off}},
            {{"Image1"}, {H, S, S, H, _, _, _, H, S}},
            {{"Image2"}, {_, _, H, H, H, H, _, H, H}},
            {{"PrintItem"}, {Off, _, Off, Off, On, On, On, On, Off}},
            {{"Saveitem"}, {Off, _, _, Off, On, On, On, On, Off}},
            {{"SaveAsItem"}, {Off, _, Off, Off, On, On, On, On, Off}},
            {{"SizeItem"}, {On, _, _, _, On, On, _, _, _}},
            {{"InputDataButton", "DenfDataButton", "RunButton"}, {Off, On, _, Off, _, _, _, _, _}},
            {{"ResultButton", "DistributionButton", "CumfButton", "BiddingButton"},
             {Off, _, _, Off, _, _, _, _, On}},
            {{"FileItem", "RunItem", "TextItem", "GraphicItem"}, {Off, On, _, Off, _, _, _, _, _}},
    };
    return rows;
}

// Names in table order, rows flattened, so every loop over elements visits them in the same order.
std::vector<QString> elementNames()
{
    std::vector<QString> names;
    for (const Row &row : table()) {
        for (const char *element : row.elements)
            names.push_back(QString::fromLatin1(element));
    }
    return names;
}

// Every element of the table starts Untouched, so cell() and m_cells agree on each name.
Expected::Expected()
{
    for (const QString &name : elementNames())
        m_cells[name] = Cell::Untouched;
}

Expected::Expected(Column column)
    : Expected()
{
    then(column);
}

// Only cells that are not Untouched overwrite. For example, Expected(ReadMeView).then(Close)
// leaves Text1 Hide (CS, then H), Image2 Hide (untouched in ReadMeView, H in Close), and the
// caption "Lotmara". The caption changes only for columns that have a fixed caption.
Expected &Expected::then(Column column)
{
    for (const Row &row : table()) {
        const Cell cell = row.cells[index(column)];
        if (cell == Cell::Untouched)
            continue;
        for (const char *element : row.elements)
            m_cells[QString::fromLatin1(element)] = cell;
    }
    if (const std::optional<QString> text = fixedCaption(column))
        m_caption = text;
    return *this;
}

Expected &Expected::set(const QString &element, Cell cell)
{
    m_cells[element] = cell;
    return *this;
}

Expected &Expected::caption(const QString &text)
{
    m_caption = text;
    return *this;
}

Expected &Expected::captionUntouched()
{
    m_caption.reset();
    return *this;
}

// A name the table does not cover reads as Untouched.
Cell Expected::cell(const QString &element) const
{
    const auto found = m_cells.find(element);
    return found == m_cells.end() ? Cell::Untouched : found->second;
}

// Names with no matching child get the hidden/disabled default from stateOf, so the snapshot
// always holds every table name.
WindowState::WindowState(const QWidget &form)
    : caption(form.windowTitle())
{
    for (const QString &name : elementNames())
        elements[name] = stateOf(find(form, name));
}

// The wanted state starts as the state before the command, and only the flag the cell governs is
// changed. An Off cell on an element that was shown and enabled wants shown/disabled, so a
// hidden/disabled result is reported as "Saveitem (off): shown/enabled before, hidden/disabled
// after". PerLine elements are skipped, and missing elements are reported on their own line.
std::vector<std::string> differences(const QWidget &form, const WindowState &before,
                                     const Expected &expected)
{
    std::vector<std::string> found;
    const WindowState after(form);
    for (const QString &name : elementNames()) {
        const Element element = find(form, name);
        if (!element.menu && !element.action && !element.widget) {
            found.push_back(name.toStdString() + ": no such element");
            continue;
        }
        const Cell cell = expected.cell(name);
        if (cell == Cell::PerLine)
            continue;
        WindowState::Element wanted = before.elements.at(name);
        switch (cell) {
        case Cell::Show:
        case Cell::ClearShow:
            wanted.shown = true;
            break;
        case Cell::Hide:
            wanted.shown = false;
            break;
        case Cell::On:
            wanted.enabled = true;
            break;
        case Cell::Off:
            wanted.enabled = false;
            break;
        case Cell::Untouched:
        case Cell::PerLine:
            break;
        }
        const WindowState::Element &actual = after.elements.at(name);
        if (actual.shown != wanted.shown || actual.enabled != wanted.enabled) {
            found.push_back(name.toStdString() + " (" + cellName(cell) + "): "
                            + describe(before.elements.at(name)) + " before, "
                            + describe(actual) + " after");
        }
    }
    // Without an expected caption, the caption before the command is wanted.
    const QString wantedCaption = expected.caption().value_or(before.caption);
    if (after.caption != wantedCaption) {
        found.push_back("caption: \"" + after.caption.toStdString() + "\" instead of \""
                        + wantedCaption.toStdString() + "\"");
    }
    return found;
}

// Menus and actions are only enabled or disabled, because stateOf reports a menu as shown in any
// case. Widgets get both flags. The caption matches no fixed caption, so any caption change a
// command makes shows up.
void setEveryElement(QWidget &form, bool shownAndEnabled)
{
    for (const QString &name : elementNames()) {
        const Element element = find(form, name);
        if (element.menu) {
            element.menu->menuAction()->setEnabled(shownAndEnabled);
        } else if (element.action) {
            element.action->setEnabled(shownAndEnabled);
        } else if (element.widget) {
            element.widget->setVisible(shownAndEnabled);
            element.widget->setEnabled(shownAndEnabled);
        }
    }
    form.setWindowTitle(QStringLiteral("Before the command"));
}

} // namespace Visibility
