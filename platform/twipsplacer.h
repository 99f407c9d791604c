#pragma once

#include <QString>

class QWidget;
class Screen;

struct TwipsRect
{
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

// Places widgets by bounds in twips. The values are kept on the widget exactly as they were
// given and turned into whole pixels only when the widget is moved or resized, so a layout
// computed in twips reads back unrounded.
class TwipsPlacer
{
public:
    TwipsPlacer(double twipsPerPixelX, double twipsPerPixelY);
    explicit TwipsPlacer(const Screen &screen);

    void setBounds(QWidget &widget, const TwipsRect &bounds) const;
    // Gives a new control its name and its bounds; returns it, so a form can create, name and
    // place each control in one statement.
    template<class Control>
    Control *place(Control *control, const QString &name, const TwipsRect &bounds) const
    {
        control->setObjectName(name);
        setBounds(*control, bounds);
        return control;
    }
    template<class Control>
    Control *place(Control *control, const char *name, const TwipsRect &bounds) const
    {
        return place(control, QString::fromLatin1(name), bounds);
    }
    TwipsRect bounds(const QWidget &widget) const;

    void setLeft(QWidget &widget, float left) const;
    void setTop(QWidget &widget, float top) const;
    void setWidth(QWidget &widget, float width) const;
    void setHeight(QWidget &widget, float height) const;

    int pixelsX(double twips) const;
    int pixelsY(double twips) const;
    double twipsPerPixelX() const { return m_twipsPerPixelX; }
    double twipsPerPixelY() const { return m_twipsPerPixelY; }

private:
    enum Edges { LeftEdge = 1, TopEdge = 2, WidthEdge = 4, HeightEdge = 8 };
    void apply(QWidget &widget, const TwipsRect &bounds, int changed) const;

    double m_twipsPerPixelX;
    double m_twipsPerPixelY;
};
