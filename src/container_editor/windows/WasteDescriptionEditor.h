#pragma once

#include <QWidget>

// What the nuclide editor needs of the waste-description editor that opened it: a place
// among its children, so the nuclide editor closes with it. (Its refresh comes through the
// container editor's, which reaches every waste-description editor of the container.)
class WasteDescriptionEditor : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void AddChildWindow(QWidget* window) = 0;
};
