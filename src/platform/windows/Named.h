#pragma once

#include <QString>

// Names a control where it is created, so a layout reads as one expression and tests find the
// control by its name.
template <typename Widget>
Widget* Named(Widget* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}
