#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>

// The destination columns of one record tag's fields in an exchange file of one version, in
// field order, as the structure database lists them; nothing when it lists none. The structure
// database ships with the program and is only read, so each answer is read from it once per
// process and kept: reading a file no longer opens the structure database each time.
std::optional<QStringList> ImportColumnMap(const QString& structurePath, const QString& version, QChar tag);
