#include "CutTexts.h"

namespace CutTexts {

QList<Case> cutAt(int width)
{
    // The text's letters up to the one whose cut falls `inside` units into it, that one, and more.
    const auto around = [width](const char* what, const QString& character, int inside) {
        const QString before(width - inside, QLatin1Char('A'));
        return Case{what, (before + character).leftJustified(1000, QLatin1Char('B')), before};
    };
    return {around("emoji", QStringLiteral("\U0001F600"), 1),
            around("letter beyond the Basic Multilingual Plane", QStringLiteral("\U00010400"), 1),
            around("variation selector after 辻", QStringLiteral("辻\U000E0101"), 2),
            around("letter and its mark", QStringLiteral("e\u0301"), 1),
            around("flag", QStringLiteral("\U0001F1EF\U0001F1F5"), 2),
            around("family of joined emoji", QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"), 3)};
}

bool holdsHalfACharacter(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QChar::ReplacementCharacter || c.isLowSurrogate())
            return true;
        if (c.isHighSurrogate()) {
            if (i + 1 == text.size() || !text[i + 1].isLowSurrogate())
                return true;
            ++i;
        }
    }
    return false;
}

}
