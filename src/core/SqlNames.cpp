#include "core/SqlNames.h"

QString QuoteIdentifier(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString QuoteIdentifiers(const QStringList& names, const QString& prefix)
{
    QStringList quoted;
    for (const QString& name : names)
        quoted << prefix + QuoteIdentifier(name);
    return quoted.join(QStringLiteral(", "));
}
