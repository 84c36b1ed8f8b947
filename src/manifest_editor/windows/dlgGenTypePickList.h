#pragma once

#include "platform/value/Value.h"

#include <QFrame>

class QListWidget;
class QPushButton;

// The generator type picker: the seven generator types, any number of them highlighted,
// turned into the comma-separated list of their codes in list order. A pop-up without a
// title bar below the editor's generator type box; a click outside hides it without a choice.
class dlgGenTypePickList : public QFrame
{
    Q_OBJECT
public:
    explicit dlgGenTypePickList(QWidget* parent = nullptr);

    // On entry the current code list (Null or text), on return the new one; Null after Cancel.
    Value SelectedElement = Value::null();
    // True only when the window was left with Select.
    bool blnSelectPushed = false;

    // Lists the seven types and highlights those of SelectedElement; a piece that is no
    // code (compared exactly) is added as a further entry, highlighted; blank pieces are
    // passed over.
    void Load();

private:
    void select();
    void cancel();

    QListWidget* m_list;
    QPushButton* m_select;
    QPushButton* m_cancel;
};
