#pragma once

#include <QString>

class QLabel;
class QWidget;

// A label with a sunken single border: it shows a value (a path, a choice) that the user
// cannot type into and that only a button beside it changes.
QLabel* BorderedLabel(const QString& objectName, QWidget* parent = nullptr);
