#pragma once

#include "platform/value/Value.h"

#include <QDialog>

class ListView;

// The generator picker of the generator usage report: every generator with its number, name
// and number of containers. Select (or a double click) takes the selected generator, Cancel
// (or Esc, or closing the window) none; lngSelGenKey holds the result after it hides.
class frmGeneratorSelection : public QDialog
{
    Q_OBJECT
public:
    explicit frmGeneratorSelection(QWidget* owner = nullptr);

    Value lngSelGenKey = Value::null();

    void LoadGeneratorPickList();
    void AcceptSelectedGenerator();
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void sizeColumns();

    ListView* m_lvwGenerators = nullptr;
};

// Shows a new picker modally over the owner and returns the chosen generator key, or Null.
Value ShowGeneratorSelection(QWidget* owner);
