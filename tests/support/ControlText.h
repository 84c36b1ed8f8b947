#pragma once

#include "controls/windows/altCombo.h"
#include "controls/windows/ctlAutoFill.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

// The text a control shows, as the window tests read it: an input's text, a label's or a
// button's caption, a lookup or auto-fill combo's text.
inline QString ControlText(const QWidget* control)
{
    if (auto* line = qobject_cast<const QLineEdit*>(control))
        return line->text();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(control))
        return memo->toPlainText();
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (auto* autoFill = qobject_cast<const ctlAutoFill*>(control))
        return autoFill->Text();
    return static_cast<const altCombo*>(control)->Text();
}
