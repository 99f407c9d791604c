#include "wholetext.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextDocument>

#include <algorithm>

QString plainToolTip(const QString &text)
{
    return Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
}

namespace {

// The width that the closed box gives its current item.
int itemRoom(const QComboBox &box)
{
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = box.isEditable();
    return box.style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box)
        .width();
}

void updateToolTip(QComboBox &box)
{
    const QString text = box.currentText();
    const bool clipped = box.fontMetrics().horizontalAdvance(text) > itemRoom(box);
    box.setToolTip(clipped ? plainToolTip(text) : QString());
}

} // namespace

void widenDropDown(QComboBox &box)
{
    int widest = 0;
    for (int i = 0; i < box.count(); ++i)
        widest = std::max(widest, box.view()->fontMetrics().horizontalAdvance(box.itemText(i)));
    // Room for the item's margins, the list's frame and a scroll bar beside the longest item.
    const int scrollBar = box.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    box.view()->setMinimumWidth(widest + 2 * box.view()->frameWidth() + 2 * scrollBar);
}

void showWholeItems(QComboBox &box)
{
    widenDropDown(box);
    updateToolTip(box);
    QObject::connect(&box, &QComboBox::currentIndexChanged, &box, [&box] { updateToolTip(box); });
}
