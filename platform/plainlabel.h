#pragma once

#include <QLabel>

// A label for a text that comes from a file or from the user: it shows the text as it stands,
// never as markup, and while the label is too small for the whole text its tooltip shows it.
class PlainLabel : public QLabel
{
    Q_OBJECT

public:
    explicit PlainLabel(const QString &text = {}, QWidget *parent = nullptr);
    explicit PlainLabel(QWidget *parent);

    // Whether the text needs more room than the label gives it.
    bool isClipped() const;

protected:
    bool event(QEvent *event) override;
};
