#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TwipsPlacer;
struct TextAppearance;

// The Text menu's colour dialog: the text colour and the background colour of the text pane,
// each chosen from the 16 colour names. The lists take a choice only, never a typed name, so
// each always stands for a colour index.
class TextFBColor : public QDialog
{
    Q_OBJECT

public:
    TextFBColor(TextAppearance &text, QPlainTextEdit &Text1, const TwipsPlacer &placer,
                QWidget *parent = nullptr);

    void Form_Load();
    void OkButton_Click();
    void CancelButton_Click();

    QLabel *TextFontsColorLabel = nullptr;
    QLabel *TextBackColorLabel = nullptr;
    QComboBox *TextFontCombo = nullptr;
    QComboBox *BackgroundCombo = nullptr;
    QPushButton *OkButton = nullptr;
    QPushButton *CancelButton = nullptr;

private:
    TextAppearance &m_text;
    QPlainTextEdit &m_pane;
};
