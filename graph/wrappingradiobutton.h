#pragma once

#include <QRadioButton>

// An option button whose caption wraps onto further lines when it is wider than the button,
// for the long captions that explain a choice. The whole button takes the click.
class WrappingRadioButton : public QRadioButton
{
    Q_OBJECT

public:
    explicit WrappingRadioButton(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QRect captionRect() const;
};
