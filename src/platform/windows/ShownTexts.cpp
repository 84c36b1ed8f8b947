#include "platform/windows/ShownTexts.h"

#include "platform/windows/PlainTextBox.h"

void ShownTexts::show(QWidget* input, const QString& text)
{
    SetInputText(input, text);
    keep(input);
}

void ShownTexts::keep(const QWidget* input)
{
    m_texts.insert(input, InputText(input));
}

bool ShownTexts::leftAsShown(const QWidget* input) const
{
    const auto shown = m_texts.constFind(input);
    return shown != m_texts.constEnd() && *shown == InputText(input);
}
