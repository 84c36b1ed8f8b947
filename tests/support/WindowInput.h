#pragma once

#include "platform/windows/Validation.h"
#include "support/FindControl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

// Types into a window's input and leaves it, as a tab would: the input takes the focus, gets
// the text and is validated. Text boxes, combo boxes and the program's combos (whose text is
// an inner combo box or an inner text box) are typed into. False when the input kept the
// focus.
inline bool TypeIntoAndLeave(QWidget* window, const char* name, const QString& text)
{
    QWidget* input = FindControl(window, name);
    input->setFocus();
    if (auto* box = qobject_cast<QLineEdit*>(input)) {
        box->setText(text);
    } else if (auto* rich = qobject_cast<QTextEdit*>(input)) {
        rich->setPlainText(text);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(input)) {
        memo->setPlainText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(input)) {
        combo->setCurrentText(text);
    } else if (auto* inner = input->findChild<QComboBox*>()) {
        inner->setEditText(text);
        QTest::keyClick(inner, Qt::Key_End);   // a key goes down, as typing makes it
    } else {
        input->findChild<QLineEdit*>()->setText(text);
    }
    return ValidateControls(window);
}
