#pragma once

#include <QWidget>

// What the nuclide editor needs of the waste-description editor that opened it: the refresh
// after each change of one of its nuclides, and a place among its children, so the nuclide
// editor closes with it.
class WasteDescriptionEditor : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void RefreshScreen() = 0;
    virtual void AddChildWindow(QWidget* window) = 0;
};
