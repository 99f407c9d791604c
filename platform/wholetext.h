#pragma once

#include <QString>

class QComboBox;

// Controls keep their design sizes, so a text from a file or from the user may not fit the
// control that shows it. These helpers show the whole text elsewhere, always as plain text.

// A tooltip that shows 'text' as it stands: a tooltip would take a text with tags for markup.
QString plainToolTip(const QString &text);

// Makes the drop-down list of 'box' wide enough for its longest item; call it again when the
// items change.
void widenDropDown(QComboBox &box);

// Widens the drop-down list, and gives the box the whole text of its current item as a tooltip
// while the box is too narrow to show it. Call it once the box has its items and its size;
// later changes of the current item are followed.
void showWholeItems(QComboBox &box);
