#pragma once

#include <QString>
#include <QStringList>

// An SQL identifier in double quotes, with any quote inside doubled.
QString QuoteIdentifier(const QString& name);

// The identifiers quoted, each after the prefix (a table alias with its dot), joined by commas.
QString QuoteIdentifiers(const QStringList& names, const QString& prefix = QString());
