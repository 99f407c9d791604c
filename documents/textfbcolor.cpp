/*
 * Implements the text colour dialog. Two non-editable lists are filled with the palette's colour
 * names and preselected from the stored colour indices. Ok copies the selected positions back as
 * indices into the text appearance and applies them to the pane. Cancel leaves both as they were.
 * Each list position is used directly as a colour index.
 */
#include "textfbcolor.h"

#include "palette.h"
#include "textappearance.h"
#include "twipsplacer.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

TextFBColor::TextFBColor(TextAppearance &text, QPlainTextEdit &Text1, const TwipsPlacer &placer,
                         QWidget *parent)
    : QDialog(parent)
    , m_text(text)
    , m_pane(Text1)
{
    setObjectName(QStringLiteral("TextFBColor"));
    setWindowTitle(QStringLiteral("Text Color"));
    setFixedSize(placer.pixelsX(4680), placer.pixelsY(2055));

    // Helpers that create each control, give it its object name and place it in twips; the list
    // helper also makes the lists non-editable.
    auto label = [this, &placer](const char *name, const char *caption, TwipsRect bounds) {
        return placer.place(new QLabel(QString::fromLatin1(caption), this), name, bounds);
    };
    auto list = [this, &placer](const char *name, TwipsRect bounds) {
        auto *control = placer.place(new QComboBox(this), name, bounds);
        control->setEditable(false);
        return control;
    };
    auto button = [this, &placer](const char *name, const char *caption, TwipsRect bounds) {
        return placer.place(new QPushButton(QString::fromLatin1(caption), this), name, bounds);
    };

    TextFontsColorLabel = label("TextFontsColorLabel", "Font Color", {240, 360, 1815, 255});
    TextBackColorLabel = label("TextBackColorLabel", "Background Color", {2400, 240, 2295, 375});
    TextFontCombo = list("TextFontCombo", {120, 600, 1815, 315});
    BackgroundCombo = list("BackgroundCombo", {2280, 600, 2295, 315});
    OkButton = button("OkButton", "OK", {360, 1320, 1215, 495});
    CancelButton = button("CancelButton", "Cancel", {2640, 1320, 1335, 495});
    OkButton->setDefault(true);

    connect(OkButton, &QPushButton::clicked, this, &TextFBColor::OkButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &TextFBColor::CancelButton_Click);
    // Runs last, once both lists exist, to fill and preselect them.
    Form_Load();
}

void TextFBColor::Form_Load()
{
    TextFontCombo->addItems(colorNames());
    BackgroundCombo->addItems(colorNames());
    TextFontCombo->setCurrentIndex(m_text.TextForeColorIndex);
    BackgroundCombo->setCurrentIndex(m_text.TextBackColorIndex);
}

void TextFBColor::OkButton_Click()
{
    // A list without a selection (an index beyond the palette when the dialog opened) keeps
    // the colour in force.
    if (TextFontCombo->currentIndex() >= 0)
        m_text.TextForeColorIndex = qint16(TextFontCombo->currentIndex());
    if (BackgroundCombo->currentIndex() >= 0)
        m_text.TextBackColorIndex = qint16(BackgroundCombo->currentIndex());
    // The colours reach the pane only here, after both indices are stored.
    applyTextColors(m_pane, m_text);
    accept();
}

void TextFBColor::CancelButton_Click()
{
    // The stored indices and the pane stay as they were.
    reject();
}
