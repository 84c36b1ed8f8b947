#include "platform/text/WholeCharacters.h"

#include <QTextBoundaryFinder>

namespace WholeCharacters {

qsizetype characterEnd(QStringView text, qsizetype units)
{
    if (units <= 0)
        return 0;
    if (units >= text.size())
        return text.size();
    return text[units - 1].isHighSurrogate() && text[units].isLowSurrogate() ? units - 1 : units;
}

qsizetype clusterEnd(QStringView text, qsizetype units)
{
    if (units <= 0)
        return 0;
    if (units >= text.size())
        return text.size();
    // Whether a cluster ends at a place depends on the text before it and on the character that
    // begins there (two units at most), never on what follows that: the finder reads no further.
    const QStringView read = text.first(qMin(text.size(), units + 2));
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, read.data(), read.size());
    clusters.setPosition(units);
    const qsizetype end = clusters.isAtBoundary() ? units : clusters.toPreviousBoundary();
    return end > 0 ? end : characterEnd(text, units);
}

QString leftCharacters(const QString& text, qsizetype units)
{
    return text.first(characterEnd(text, units));
}

QString leftClusters(const QString& text, qsizetype units)
{
    return text.first(clusterEnd(text, units));
}

}
