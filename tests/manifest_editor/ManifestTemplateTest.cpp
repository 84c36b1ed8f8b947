/*
 * Checks how a manifest becomes a template and what comes back out of it. A manifest is filled in
 * memory, CopyManifestToTemplate asks for a name through the scripted dialogs and adds a row, and
 * the row is then read back by SQL, through clsManifestTemplate or through CopyFromTemplate. The
 * helpers and the copy work on the fixture's one database, and an answer must be queued before the
 * copy that asks for it.
 */
#include "manifest_editor/ManifestTemplateCopy.h"
#include "manifest_editor/clsManifestTemplate.h"
#include "manifests/ManifestTestData.h"
#include "core/ValueHelpers.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/value/ValueConvert.h"
#include "support/QStringPrinter.h"

using namespace ManifestTest;

namespace {

class ManifestTemplateTest : public ::testing::Test
{
protected:
    static RowArray templateRow(const QString& columns, qint32 row = 0)
    {
        const RowArray rows = QueryRows(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM tblManifestTemplates ORDER BY TemplateKey"));
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot
        // stand in a function that returns one.
        EXPECT_GT(rows.rowCount(), row);
        RowArray one(rows.columnCount(), 1);
        // Cells are addressed column first, so callers read the n-th column they asked for as
        // at(n, 0).
        for (int c = 0; c < rows.columnCount(); ++c)
            one(c, 0) = rows.at(c, row);
        return one;
    }
    static qint32 templateCount() { return qint32(CDbl(QueryRows(QStringLiteral("SELECT COUNT(*) FROM tblManifestTemplates")).at(0, 0))); }
    // MAX gives Null on an empty table, so this is for use once a template exists; it names the
    // newest one as long as keys grow.
    static qint32 lastTemplateKey()
    {
        return qint32(CDbl(QueryRows(QStringLiteral("SELECT MAX(TemplateKey) FROM tblManifestTemplates")).at(0, 0)));
    }

    // A manifest being edited, saved or not: a number, a date, a shipment number and a
    // header, with type, destination and intermediate facility left Null.
    static void fillManifest(clsManifest& manifest)
    {
        manifest.setManifestNumber("ABC-1");
        manifest.setShippingDate(QDateTime(QDate(2026, 12, 14), QTime()));
        manifest.setShipmentNumber("S-77");
        manifest.setGenName("Oak Ridge Plant");
        manifest.setCarrierName("Hauler Inc");
        manifest.setExclusiveUse(true);
        manifest.setManifestNotes("Keep dry");
    }

    // The order of these members matters: installed refers to dialogs, so dialogs must be built
    // before it and outlive it.
    SharedConnectionFixture database;
    ScriptedUi dialogs;
    ScriptedUi::Install installed{dialogs};
};

} // namespace

TEST_F(ManifestTemplateTest, CopyToTemplateKeepsTheHeaderAsItStandsAndANewManifestStartsWithoutNumberDateAndShipment)
{
    clsManifest edited;
    fillManifest(edited);
    dialogs.answer("Weekly run");

    CopyManifestToTemplate(edited);

    // Two dialogs, the name prompt and the closing message; messages() lists only the second.
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().at(0).text, QStringLiteral("Enter the template name:"));
    EXPECT_EQ(dialogs.shown().at(0).title, QStringLiteral("Template Name"));
    EXPECT_EQ(dialogs.messages(), QStringList{"Template saved"});
    const RowArray row = templateRow(QStringLiteral("TemplateName, ManifestNumber, ShippingDate, ShipmentNumber, GenName, "
                                                    "ExclusiveUse, ManifestType, ShippedTo, IntermediateFacilityId, "
                                                    "IntermediateFacilityProcMethod, ManifestNotes"));
    EXPECT_EQ(CStr(row.at(0, 0)), QStringLiteral("Weekly run"));
    EXPECT_EQ(CStr(row.at(1, 0)), QStringLiteral("ABC-1"));
    EXPECT_EQ(DateOf(row.at(2, 0)), QDateTime(QDate(2026, 12, 14), QTime(0, 0)));
    EXPECT_EQ(CStr(row.at(3, 0)), QStringLiteral("S-77"));
    EXPECT_EQ(CStr(row.at(4, 0)), QStringLiteral("Oak Ridge Plant"));
    EXPECT_EQ(row.at(5, 0), Value(true));
    // Columns 6 to 9 run from ManifestType to IntermediateFacilityProcMethod, which fillManifest
    // leaves unset; they must arrive as Null, not as empty text or zero.
    for (int nullColumn = 6; nullColumn <= 9; ++nullColumn)
        EXPECT_TRUE(row.at(nullColumn, 0).isNull()) << "column " << nullColumn << " reads " << CStr(row.at(nullColumn, 0)).toStdString();
    EXPECT_EQ(CStr(row.at(10, 0)), QStringLiteral("Keep dry"));

    clsManifest fromTemplate;
    fromTemplate.CopyFromTemplate(lastTemplateKey());
    // The row read above still holds all three values, so they are dropped on the way out of the
    // template, not on the way in.
    EXPECT_TRUE(fromTemplate.ManifestNumber().isNull());
    EXPECT_TRUE(fromTemplate.ShippingDate().isNull());
    EXPECT_TRUE(fromTemplate.ShipmentNumber().isNull());
    EXPECT_EQ(CStr(fromTemplate.GenName()), QStringLiteral("Oak Ridge Plant"));
    EXPECT_TRUE(fromTemplate.Stored(clsManifest::kShippedTo).isNull());
    EXPECT_TRUE(fromTemplate.Stored(clsManifest::kManifestType).isNull());
}

TEST_F(ManifestTemplateTest, CopyToTemplateNamesAsTypedAndSavesNothingWithoutAName)
{
    struct Case {
        const char* what;
        // nullopt is a cancelled prompt, QString() a prompt confirmed with nothing in it.
        std::optional<QString> answer;
        qint32 templates;
        QString storedName;
    };
    const QString longName = QStringLiteral("A name that is longer than thirty characters");
    // A name of blanks still saves a template, but its name is Null. The long name has 44
    // characters and is cut to its first 30, "A name that is longer than thi".
    const QList<Case> cases{
        {"cancel", std::nullopt, 0, {}},
        {"empty answer", QString(), 0, {}},
        {"blanks only", QStringLiteral("   "), 1, {}},
        {"too long", longName, 1, longName.left(30)},
    };
    clsManifest edited;
    fillManifest(edited);
    for (const Case& c : cases) {
        // Emptying the table makes the count in each case 0 or 1, whatever the case before it
        // stored.
        ExecuteSql(QStringLiteral("DELETE FROM tblManifestTemplates"));
        dialogs.clear();
        dialogs.answer(c.answer);
        CopyManifestToTemplate(edited);
        EXPECT_EQ(templateCount(), c.templates) << c.what;
        if (c.templates == 0) {
            EXPECT_TRUE(dialogs.messages().isEmpty()) << c.what;
            continue;
        }
        const Value name = templateRow(QStringLiteral("TemplateName")).at(0, 0);
        EXPECT_EQ(CStr(NzValue(name, QString())), c.storedName) << c.what;
        // NzValue turns Null into empty text, so only this check tells a Null name from a stored
        // empty one.
        EXPECT_EQ(name.isNull(), c.storedName.isEmpty()) << c.what;
    }
}

TEST_F(ManifestTemplateTest, TwoCopiesUnderOneNameGiveTwoTemplates)
{
    clsManifest edited;
    fillManifest(edited);
    // Answers are used up in the order the dialogs appear: the first name, OK for "Template
    // saved", the second name. Without the OK in the middle, the second name would meet the
    // message box.
    dialogs.answer("Same").answer(MsgResult::OK).answer("Same");
    CopyManifestToTemplate(edited);
    CopyManifestToTemplate(edited);
    EXPECT_EQ(templateCount(), 2);
}

TEST_F(ManifestTemplateTest, RenamingWritesBackTheLoadedHeaderWithNullsKeptNull)
{
    clsManifest edited;
    fillManifest(edited);
    // Sets one optional field, so the row read below has a filled column 3 beside a Null column 4
    // and a mix-up of the two would show.
    edited.setIntermediateFacilityId("Bear Creek");
    dialogs.answer("Old name");
    CopyManifestToTemplate(edited);

    clsManifestTemplate renamed;
    renamed.Load(lastTemplateKey());
    EXPECT_EQ(renamed.Status(), 0);
    EXPECT_EQ(renamed.TemplateName(), QStringLiteral("Old name"));
    renamed.setTemplateName("New name");
    // Status goes from 0 after loading to 1 on a change, and back to 0 once saved.
    EXPECT_EQ(renamed.Status(), 1);
    renamed.Save();
    EXPECT_EQ(renamed.Status(), 0);

    EXPECT_EQ(templateCount(), 1);
    const RowArray row = templateRow(QStringLiteral("TemplateName, ManifestNumber, ShippedTo, IntermediateFacilityId, "
                                                    "IntermediateFacilityProcMethod, ManifestType, GenName"));
    EXPECT_EQ(CStr(row.at(0, 0)), QStringLiteral("New name"));
    EXPECT_EQ(CStr(row.at(1, 0)), QStringLiteral("ABC-1"));
    EXPECT_TRUE(row.at(2, 0).isNull());
    EXPECT_EQ(CStr(row.at(3, 0)), QStringLiteral("Bear Creek"));
    EXPECT_TRUE(row.at(4, 0).isNull());
    EXPECT_TRUE(row.at(5, 0).isNull());
    EXPECT_EQ(CStr(row.at(6, 0)), QStringLiteral("Oak Ridge Plant"));
}

TEST_F(ManifestTemplateTest, ARowDeletedElsewhereIsPassedOverBySaveAndDelete)
{
    clsManifest edited;
    fillManifest(edited);
    dialogs.answer("Gone soon");
    CopyManifestToTemplate(edited);
    clsManifestTemplate shown;
    shown.Load(lastTemplateKey());
    ExecuteSql(QStringLiteral("DELETE FROM tblManifestTemplates"));

    shown.setTemplateName("Renamed");
    EXPECT_NO_THROW(shown.Save());
    // Save must not bring the deleted row back as a new one, yet it still counts as done and
    // resets Status to 0.
    EXPECT_EQ(templateCount(), 0);
    EXPECT_EQ(shown.Status(), 0);
    EXPECT_NO_THROW(shown.Delete());
    EXPECT_EQ(shown.TemplateName(), QStringLiteral("Renamed"));

    clsManifestTemplate unknown;
    // The table is empty by now, so no row has this key and the object's own key stays Null.
    unknown.Load(999);
    EXPECT_TRUE(unknown.TemplateKey().isNull());
    EXPECT_NO_THROW(unknown.Delete());
}
