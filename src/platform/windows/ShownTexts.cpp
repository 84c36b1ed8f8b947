#include "platform/windows/ShownTexts.h"

#include "platform/windows/PlainTextBox.h"

void ShownTexts::show(QWidget* input, const QString& text)
{
    SetInputText(input, text);
    keep(input);
}

void ShownTexts::keep(const QWidget* input)
{
    keep(input, InputText(input));
}

bool ShownTexts::leftAsShown(const QWidget* input) const
{
    return leftAsShown(input, InputText(input));
}

void ShownTexts::keep(const QWidget* input, const QString& text)
{
    m_texts.insert(input, text);
}

bool ShownTexts::leftAsShown(const QWidget* input, const QString& text) const
{
    const auto shown = m_texts.constFind(input);
    return shown != m_texts.constEnd() && *shown == text;
}
