#pragma once

#include "core/Database.h"
#include "core/Progress.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Reading schema facts in tests, independently of the code under test.
namespace SchemaTest {

// Records what a build reports.
class RecordingProgress : public ProgressSink
{
public:
    void Message(const QString& text) override { messages << text; }
    void ProgressBarSetting(int percent) override { settings.append({int(messages.size()), percent}); }

    QStringList messages;
    QList<QPair<int, int>> settings;   // (number of messages so far, value)
};

QStringList column(const QSqlDatabase& db, const QString& sql, const QList<Value>& params = {});
qint64 count(const QSqlDatabase& db, const QString& sql, const QList<Value>& params = {});
// "name TYPE pk" per column, from PRAGMA table_info.
QStringList columnDefinitions(const QSqlDatabase& db, const QString& schema, const QString& table);
// The CREATE TABLE text with the table name taken out, to compare a table with its template.
QString tableBody(const QSqlDatabase& db, const QString& schema, const QString& table);
// The n of a declared VARCHAR(n), or -1.
int declaredWidth(const QString& declaredType);

} // namespace SchemaTest
