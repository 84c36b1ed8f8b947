#pragma once

#include <QHash>
#include <QString>

class QWidget;

// The texts a window showed in its inputs for the record it shows. An input the user leaves as
// it was shown was not typed in: its handler stores nothing and judges nothing, so a record only
// opened and passed through keeps every value as stored, a word in a number column included.
class ShownTexts
{
public:
    // Shows the text in the input (SetInputText) and remembers it as shown.
    void show(QWidget* input, const QString& text);
    // Remembers the input's present text as shown, once its handler stored what it holds.
    void keep(const QWidget* input);
    bool leftAsShown(const QWidget* input) const;
    // The same for an input whose text the window reads itself (the program's own combos).
    void keep(const QWidget* input, const QString& text);
    bool leftAsShown(const QWidget* input, const QString& text) const;

private:
    QHash<const QWidget*, QString> m_texts;
};
