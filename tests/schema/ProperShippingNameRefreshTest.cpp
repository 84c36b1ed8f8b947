/*
 * Fills a small table with outdated, repeated and foreign names, runs the refresh twice and checks
 * that the foreign name survives, followed by the current forms, once each and in their own order.
 */
#include "schema/ProperShippingNameRefresh.h"

#include "core/Database.h"
#include "schema/SchemaConnection.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

TEST(ProperShippingNameRefresh, OlderWordingsGoAndEachCurrentFormStandsOnce)
{
    TestFolder folder(false);
    const SchemaConnection connection(folder.filePath(QStringLiteral("names.mdb")), SchemaConnection::Access::ReadWrite);
    const QSqlDatabase db = connection.database();
    ExecuteOn(db, QStringLiteral("CREATE TABLE tblProperShippingNames (Description VARCHAR(255) COLLATE NOCASE)"));
    const QString current = ProperShippingNameRefresh::CurrentForms().at(3);
    // The column ignores case, so the lower-case copy counts as a third repeat of the same form.
    for (const QString& name : {ProperShippingNameRefresh::OlderWordings().first(),
                                ProperShippingNameRefresh::OlderWordings().last(), current, current, current.toLower(),
                                QStringLiteral("A name of our own")})
        ExecuteOn(db, QStringLiteral("INSERT INTO tblProperShippingNames VALUES (?)"), {Value(name)});

    ProperShippingNameRefresh::Run(db);
    // A second run must change nothing, neither adding the forms again nor losing the foreign
    // name.
    ProperShippingNameRefresh::Run(db);

    const RowArray rows = SelectRows(db, QStringLiteral("SELECT Description FROM tblProperShippingNames ORDER BY rowid"));
    QStringList names;
    for (int r = 0; r < rows.rowCount(); ++r)
        names << rows(0, r).stringValue();
    EXPECT_EQ(ProperShippingNameRefresh::OlderWordings().size(), 35);
    // This name went in sixth and now stands first, so the five rows before it were removed and
    // the current forms were added behind it.
    EXPECT_EQ(names.first(), QStringLiteral("A name of our own"));
    EXPECT_EQ(names.mid(1), ProperShippingNameRefresh::CurrentForms());
}
