// Containers saved in the editor on a data database from elsewhere: opened at start-up or
// through Switch Database as the user opens it, upgraded by the program's own upgrade, or held
// by another program while the save runs. The answers are scripted.
#include "container_editor/windows/frmWastePackage.h"
#include "controls/windows/ListView.h"
#include "core/Database.h"
#include "core/DatabaseCommands.h"
#include "core/ErrorReporting.h"
#include "core/SchemaHooks.h"
#include "core/Startup.h"
#include "core/Version.h"
#include "core/cOptions.h"
#include "inventory/windows/frmViewInventory.h"
#include "platform/ui/ScriptedUi.h"
#include "schema/UpgradeDatabase.h"
#include "schema/cFieldLengths.h"

#include "support/ControlText.h"
#include "support/CoreFixtures.h"
#include "support/DataDbFixture.h"
#include "support/FileHeldElsewhere.h"
#include "support/FindControl.h"
#include "support/QStringPrinter.h"
#include "support/WindowInput.h"

#include <QPushButton>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

enum class Road { Startup, SwitchDatabase };

// A fresh data database with one container of generator G-7, given a shape, stamped with a
// version and opened by a road.
struct HandedOverCase {
    std::string name;
    QStringList shape;
    const char* version;   // the tblDbVersion row, "Major, Minor, Revision"
    Road road;
};

// The program as it runs: the real upgrade and column widths, the editor's answers scripted.
template <class Param>
class ProgramOnDataDatabase : public ::testing::TestWithParam<Param>
{
protected:
    ProgramOnDataDatabase()
    {
        SetProgramVersion({6, 1, 6, QStringLiteral("Date: 06/13/2020")});
        schemaHooks().upgradeDatabase = [] { UpgradeDatabase(objOptions->VsMDB()); };
        schemaHooks().readColumnWidths = [] { CreateFieldLengths(); };
    }
    ~ProgramOnDataDatabase() override
    {
        for (frmWastePackage* editor : frmWastePackage::OpenEditors())
            delete editor;
        RunShutdown();
        objOptions.reset();
        schemaHooks() = SchemaHooks();
    }

    // The file holds generator G-7 and its container C-100 besides the statements.
    void prepare(const QStringList& statements, const char* version = "6, 1, 6")
    {
        RunSqlOnFile(folder.dataDbPath(),
                     QStringList{QStringLiteral("UPDATE tblDbVersion SET (Major, Minor, Revision) = (%1)").arg(version),
                                 QStringLiteral("INSERT INTO tblGenerators (GenKey, GenNumber, GenName) VALUES (7, 'G-7', 'Acme Power')"),
                                 QStringLiteral("INSERT INTO tblWastePackages (GenKey, PackageNumber) VALUES (7, 'C-100')")}
                         + statements);
    }

    void open(Road road)
    {
        StartupSeams seams;
        seams.switchDatabase = [] {};
        const QString path = folder.dataDbPath();
        CoreFixtures::writeIniNaming(road == Road::Startup ? path : NewDataDatabase(folder, QStringLiteral("first.mdb")));
        ASSERT_EQ(RunStartup(seams), StartupResult::Running) << dialogs.messages().join('\n').toStdString();
        if (road == Road::SwitchDatabase) {
            dialogs.answer(path.toUtf8().constData());
            DatabaseCommands({{[] { return false; }, [] { return true; }}, [](const QString&) {}, [] {}, {}}).SwitchDatabase();
            EXPECT_EQ(dialogs.messages(), QStringList{"Database switched"});
            EXPECT_EQ(CoreFixtures::openDataPath(), path);
        }
        dialogs.clear();
    }

    // A new container of G-7 entered in the editor, in EDIT with the Save button not yet clicked.
    std::unique_ptr<frmWastePackage> newContainer(const char* number)
    {
        auto editor = std::make_unique<frmWastePackage>();
        editor->AddPackage();
        editor->show();
        EXPECT_TRUE(TypeIntoAndLeave(editor.get(), "cboGenKey", "G-7 - Acme Power"));
        EXPECT_TRUE(TypeIntoAndLeave(editor.get(), "txtPackageNumber", number));
        return editor;
    }

    // A click as the application runs it: an error that leaves its command is reported there.
    static void save(frmWastePackage* editor)
    {
        RunReportingErrors([editor] { FindControl<QPushButton>(editor, "cmdEditSave")->click(); });
    }

    // The inventory grouped by generator, with G-7's group opened.
    std::unique_ptr<frmViewInventory> inventoryOfG7()
    {
        auto inventory = std::make_unique<frmViewInventory>();
        inventory->show();
        const auto* list = FindControl<ListView>(inventory.get(), "lvwInven");
        const QList<QTreeWidgetItem*> groups = list->findItems(QStringLiteral("G-7"), Qt::MatchStartsWith, 1);
        EXPECT_EQ(groups.size(), 1);
        if (!groups.isEmpty())
            inventory->ToggleGroup(groups.first());
        return inventory;
    }
    // Selects the container of that number and clicks Edit.
    static void editContainer(frmViewInventory* inventory, const QString& number)
    {
        auto* list = FindControl<ListView>(inventory, "lvwInven");
        list->clearSelection();
        const QList<QTreeWidgetItem*> rows = list->findItems(number, Qt::MatchContains, 1);
        ASSERT_EQ(rows.size(), 1) << number.toStdString();
        rows.first()->setSelected(true);
        FindControl<QPushButton>(inventory, "cmdEdit")->click();
    }

    static QStringList containersOfG7()
    {
        const RowArray rows = QueryRows(QStringLiteral("SELECT PackageNumber FROM tblWastePackages WHERE GenKey = 7 ORDER BY PackageKey"));
        QStringList numbers;
        for (int row = 0; rows.isDimensioned() && row < rows.rowCount(); ++row)
            numbers << rows.at(0, row).stringValue();
        return numbers;
    }

    DataDbFixture folder;
    ActingUi dialogs;
    ScriptedUi::Install installed{dialogs};
};

class ContainerSaveOnHandedOverDatabase : public ProgramOnDataDatabase<HandedOverCase>
{
};

} // namespace

TEST_P(ContainerSaveOnHandedOverDatabase, TheGeneratorsSecondContainerSaves)
{
    const HandedOverCase& param = GetParam();
    prepare(param.shape, param.version);
    open(param.road);

    const std::unique_ptr<frmWastePackage> editor = newContainer("C-101");
    save(editor.get());

    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
    EXPECT_EQ(editor->DataMode(), "VIEW");
    EXPECT_EQ(containersOfG7(), (QStringList{"C-100", "C-101"}));
    EXPECT_EQ(CheckDatabaseVersion(), QStringLiteral("Current"));
}

namespace {

const QStringList kStoredQueryMissing{QStringLiteral("DROP VIEW qryActivePackages")};
// Only the words of the statement say UNIQUE; the index holds one row per container as the
// program's own does.
const QStringList kIndexUniqueByItsText = SchemaStatementRewritten(
    QStringLiteral("tblWastePackages_GenKey"), QStringLiteral("CREATE/**/UNIQUE INDEX \"tblWastePackages_GenKey\" ON tblWastePackages (GenKey)"));

std::vector<HandedOverCase> handedOverCases()
{
    std::vector<HandedOverCase> cases;
    for (const auto& [shapeName, shape] : {std::pair{"stored query missing", kStoredQueryMissing},
                                           std::pair{"index unique by its text", kIndexUniqueByItsText}})
        for (const auto& [versionName, version] : {std::pair{"current", "6, 1, 6"}, std::pair{"older", "6, 0, 99"}})
            for (const auto& [roadName, road] : {std::pair{"start", Road::Startup}, std::pair{"switch", Road::SwitchDatabase}})
                cases.push_back({std::string(shapeName) + "_" + versionName + "_" + roadName, shape, version, road});
    return cases;
}

std::string caseName(const ::testing::TestParamInfo<HandedOverCase>& info)
{
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Editor, ContainerSaveOnHandedOverDatabase, ::testing::ValuesIn(handedOverCases()), caseName);

namespace {

// Another program holds the file as the save runs: it writes its transaction out (its lock keeps
// even the save's first reads out), it writes (its lock keeps the save from starting) or it reads
// (its lock keeps the save from being committed).
struct HeldCase {
    OtherProgramHold other;
    MsgResult answer;
};

std::vector<HeldCase> heldCases()
{
    std::vector<HeldCase> cases;
    for (const OtherProgramHold& other : kOtherProgramHolds)
        for (const MsgResult answer : {MsgResult::Retry, MsgResult::Cancel})
            cases.push_back({other, answer});
    return cases;
}

class ContainerSaveWhileAnotherProgramHoldsTheDatabase : public ProgramOnDataDatabase<HeldCase>
{
};

} // namespace

TEST_P(ContainerSaveWhileAnotherProgramHoldsTheDatabase, SaysSoWithRetryAndCancelKeepsTheEdit)
{
    const HeldCase& param = GetParam();
    // SQLite gives up waiting for the other program's lock after 50 ms, not the usual 15 s.
    const ShortBusyTimeout shortWait;
    prepare({});
    open(Road::Startup);
    const std::unique_ptr<frmWastePackage> editor = newContainer("C-101");
    ForeignTransaction held(folder.dataDbPath(), param.other.statements);
    dialogs.answerWhileHeld(held, param.answer);

    save(editor.get());

    ASSERT_EQ(dialogs.shown().size(), 1) << dialogs.messages().join('\n').toStdString();
    EXPECT_EQ(dialogs.shown().first().text,
              InUseMessage(folder.dataDbPath(), QStringLiteral("to leave the database as it is"), param.other.activity));
    EXPECT_EQ(dialogs.shown().first().title, "Database in use");
    EXPECT_EQ(dialogs.shown().first().buttons, MsgButtons::RetryCancel);
    if (param.answer == MsgResult::Retry) {
        EXPECT_EQ(editor->DataMode(), "VIEW");
        EXPECT_EQ(containersOfG7(), (QStringList{"C-100", "C-101"}));
        return;
    }
    EXPECT_EQ(editor->DataMode(), "EDIT");
    EXPECT_TRUE(editor->isVisible());
    // Once the other program is done: nothing was stored, and the edit is whole, so the same Save stores it.
    held.finish();
    EXPECT_EQ(containersOfG7(), QStringList{"C-100"});
    dialogs.clear();
    save(editor.get());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
    EXPECT_EQ(editor->DataMode(), "VIEW");
    EXPECT_EQ(containersOfG7(), (QStringList{"C-100", "C-101"}));
}

INSTANTIATE_TEST_SUITE_P(Editor, ContainerSaveWhileAnotherProgramHoldsTheDatabase, ::testing::ValuesIn(heldCases()),
                         [](const ::testing::TestParamInfo<HeldCase>& info) {
                             return std::string(info.param.other.name) + (info.param.answer == MsgResult::Retry ? "_Retry" : "_Cancel");
                         });

namespace {

// The container counter of the file stands at the end of the keys the program holds.
struct CounterCase {
    const char* name;
    qint64 counter;
};

class ContainerSaveAtTheEndOfTheKeys : public ProgramOnDataDatabase<CounterCase>
{
};

const QString kNoNewContainer = QStringLiteral(
    "The following error occurred while attempting to save: 6 - No new record can be added to tblWastePackages: its next key "
    "would lie beyond 2147483647, the largest key Vessimar holds.");

QString counterAt(qint64 counter)
{
    return QStringLiteral("UPDATE sqlite_sequence SET seq = %1 WHERE name = 'tblWastePackages'").arg(counter);
}

} // namespace

TEST_P(ContainerSaveAtTheEndOfTheKeys, IsRefusedWithAMessageThatSaysSoAndTheFileKeepsEveryByte)
{
    prepare({counterAt(GetParam().counter)});
    open(Road::Startup);
    const QByteArray before = ReadFileBytes(folder.dataDbPath());
    const std::unique_ptr<frmWastePackage> editor = newContainer("C-101");

    save(editor.get());

    EXPECT_EQ(dialogs.messages(), QStringList{kNoNewContainer});
    EXPECT_EQ(editor->DataMode(), "EDIT");
    EXPECT_TRUE(editor->objWP().PackageKey().isMissing()) << "no key of a rolled-back row survives";
    EXPECT_EQ(containersOfG7(), QStringList{"C-100"});
    EXPECT_TRUE(ReadFileBytes(folder.dataDbPath()) == before);
}

INSTANTIATE_TEST_SUITE_P(Editor, ContainerSaveAtTheEndOfTheKeys,
                         ::testing::Values(CounterCase{"largest_32_bit_key", 2147483647}, CounterCase{"beyond_32_bits", 4294967296},
                                           CounterCase{"largest_64_bit_key", 9223372036854775807}),
                         [](const ::testing::TestParamInfo<CounterCase>& info) { return std::string(info.param.name); });

namespace {

class ContainerKeysAtTheEdge : public ProgramOnDataDatabase<int>
{
};

} // namespace

TEST_F(ContainerKeysAtTheEdge, ANewContainerUnderTheLargestKeyOpensAgainFromTheInventory)
{
    prepare({counterAt(2147483646)});
    open(Road::Startup);
    {
        const std::unique_ptr<frmWastePackage> editor = newContainer("C-101");
        save(editor.get());
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
        EXPECT_EQ(editor->objWP().PackageKey(), Value(qint64(2147483647)));
    }

    const std::unique_ptr<frmViewInventory> inventory = inventoryOfG7();
    editContainer(inventory.get(), QStringLiteral("C-101"));

    const QList<frmWastePackage*> editors = frmWastePackage::OpenEditors();
    ASSERT_EQ(editors.size(), 1) << dialogs.messages().join('\n').toStdString();
    EXPECT_EQ(editors.first()->objWP().PackageKey(), Value(qint64(2147483647)));
    EXPECT_EQ(editors.first()->objWP().PackageNumber(), Value("C-101"));
}

TEST_F(ContainerKeysAtTheEdge, AContainerAnotherProgramAddsBeyondTheRangeIsRefusedNeverTakenForContainer1)
{
    prepare({});
    open(Road::Startup);
    RunSqlAsAnotherProgram(folder.dataDbPath(),
                           {QStringLiteral("INSERT INTO tblWastePackages (PackageKey, GenKey, PackageNumber) VALUES (4294967297, 7, 'C-200')")});
    const std::unique_ptr<frmViewInventory> inventory = inventoryOfG7();

    editContainer(inventory.get(), QStringLiteral("C-200"));

    EXPECT_EQ(dialogs.messages(),
              QStringList{"6 - Overflow: 4294967297 is no key: a key is a whole number from -2147483648 to 2147483647."});
    EXPECT_TRUE(frmWastePackage::OpenEditors().isEmpty());
    // Container 1 of the same group still opens as itself.
    dialogs.clear();
    editContainer(inventory.get(), QStringLiteral("C-100"));
    const QList<frmWastePackage*> editors = frmWastePackage::OpenEditors();
    ASSERT_EQ(editors.size(), 1) << dialogs.messages().join('\n').toStdString();
    EXPECT_EQ(editors.first()->objWP().PackageNumber(), Value("C-100"));
    EXPECT_EQ(editors.first()->PackageList(), (QList<Value>{Value(qint64(1)), Value(qint64(4294967297))}));
}

namespace {

// A shape of stored data as a site's converted file holds it, made by SQL in a fresh database
// whose container C-100 of G-7 has a waste description with a nuclide and a nuclide of its own,
// what the editor shows of it (a box's text, or "lvwPkgNuclides" and the cells of its rows) and
// the messages a save through it gives.
struct StoredShape {
    const char* name;
    QStringList statements;
    QList<std::pair<const char*, QString>> shown;
    QStringList messages;
};

const QStringList kContainerRows{
    QStringLiteral("INSERT INTO tblCodes (CodeKey, CodeType, CodeName, CodeDescription) VALUES (3, 'WASTE CODES', '3', 'Resin')"),
    QStringLiteral("INSERT INTO tblPackageWasteDescriptions (WasteDescKey, PackageKey, GenKey, WasteDesc1Code) VALUES (5, 1, 7, 3)"),
    QStringLiteral("INSERT INTO tblWasteDescriptionNuclides (WasteDescKey, NuclideName, ActivityCi) VALUES (5, 'Cs-137', 0.25)"),
    QStringLiteral("INSERT INTO tblPackageNuclides (PackageKey, NuclideName, ActivityCi) VALUES (1, 'Co-60', 0.5)"),
};

// Bytes that are not UTF-8 in a text, as a Windows-1252 'é' (E9) and a lone FF.
QString notUtf8(const char* column)
{
    return QStringLiteral("%1 = CAST(X'50FF61E9' AS TEXT)").arg(QLatin1String(column));
}

const StoredShape kStoredShapes[] = {
    {"texts_that_are_not_utf8",
     {QStringLiteral("UPDATE tblWastePackages SET %1, %2").arg(notUtf8("Location"), notUtf8("PackageSerialNumber")),
      QStringLiteral("UPDATE tblPackageWasteDescriptions SET %1").arg(notUtf8("ChemicalForm")),
      QStringLiteral("UPDATE tblWasteDescriptionNuclides SET %1").arg(notUtf8("Weight")),
      QStringLiteral("UPDATE tblPackageNuclides SET %1, WeightUnit = CAST(X'E9' AS TEXT)").arg(notUtf8("Weight"))},
     {{"cboLocation", QStringLiteral(u"P\u00FFa\u00E9")}, {"txtPackageSerialNumber", QStringLiteral(u"P\u00FFa\u00E9")}}},
    {"nuclides_of_no_name",
     {QStringLiteral("INSERT INTO tblPackageNuclides (PackageKey, NuclideName, ActivityCi) VALUES (1, NULL, 0.125), (1, '', 2), (1, '  ', NULL)"),
      QStringLiteral("INSERT INTO tblWasteDescriptionNuclides (WasteDescKey, NuclideName, Weight) VALUES (5, NULL, '1'), (5, '   ', '2')")},
     {{"lvwPkgNuclides", QStringLiteral("|4.62500E+03\n|7.40000E+04\n  |\nCo-60|1.85000E+04")}}},
    {"columns_of_the_sites_own",
     {QStringLiteral("ALTER TABLE tblWastePackages ADD COLUMN SiteRemark"),
      QStringLiteral("ALTER TABLE tblPackageWasteDescriptions ADD COLUMN SiteRemark TEXT"),
      QStringLiteral("ALTER TABLE tblPackageWasteDescriptions ADD COLUMN \"Drum \"\"Lot\"\"\""),
      QStringLiteral("ALTER TABLE tblWasteDescriptionNuclides ADD COLUMN SiteRemark"),
      QStringLiteral("ALTER TABLE tblPackageNuclides ADD COLUMN SiteRemark"),
      QStringLiteral("UPDATE tblWastePackages SET SiteRemark = 'checked'"),
      QStringLiteral("UPDATE tblPackageWasteDescriptions SET SiteRemark = 'resin bed 2', \"Drum \"\"Lot\"\"\" = 12"),
      QStringLiteral("UPDATE tblWasteDescriptionNuclides SET SiteRemark = X'00FF'"),
      QStringLiteral("UPDATE tblPackageNuclides SET SiteRemark = 2.5")}},
    {"values_the_editor_cannot_show",
     {QStringLiteral("UPDATE tblWastePackages SET ManifestKey = 'abc', AsOfDate = 9223372036854775807"),
      QStringLiteral("UPDATE tblPackageNuclides SET ActivityCi = 'lots'")},
     {{"txtAsOfDate", QStringLiteral("9223372036854775807")}, {"lvwPkgNuclides", QStringLiteral("Co-60|lots")}}},
    {"words_in_number_columns",
     {QStringLiteral("UPDATE tblWastePackages SET PackageWeight = 'heavy', PackageVolume = 'one drum', PercentOrActual = 'P',"
                     " TotalActivity = 'unknown', PackageReceived = -1e300"),
      QStringLiteral("UPDATE tblPackageWasteDescriptions SET WasteWeightLbs = 'light', WasteVolumeFt3 = 'half'")},
     {{"txtTempPkgWeight", QStringLiteral("heavy")}, {"txtTempPkgVolume", QStringLiteral("one drum")},
      {"txtTempPkgActivity", QStringLiteral("unknown")}, {"txtPackageReceived", QStringLiteral("-1E+300")}},
     // Percent entry's check, whose total is no number.
     {QStringLiteral("Nuclide percentages equal 0%")}},
};

struct UntouchedCase {
    StoredShape shape;
    bool throughTheWindows;
};

void PrintTo(const UntouchedCase& c, std::ostream* os)
{
    *os << c.shape.name << (c.throughTheWindows ? " through the windows" : " through the model");
}

class UntouchedContainerSaveOnHandedOverDatabase : public ProgramOnDataDatabase<UntouchedCase>
{
protected:
    // Every row of every table as stored, but what each save writes anew: the time of the save,
    // the total activity and the keys of the child rows written again, which may also come in
    // another order.
    static QStringList everyTable()
    {
        const QStringList leftOut{QStringLiteral("PackageLastUpdated"), QStringLiteral("TotalActivity"), QStringLiteral("WasteDescKey"),
                                  QStringLiteral("WasteDescNuclideKey"), QStringLiteral("PackageNuclideKey")};
        const RowArray tables = QueryRows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name"));
        QStringList stored;
        for (int row = 0; row < tables.rowCount(); ++row) {
            QStringList rows = StoredBytes(tables.at(0, row).stringValue(), leftOut);
            rows.sort();
            stored << tables.at(0, row).stringValue() + QLatin1Char(':') << rows;
        }
        return stored;
    }

    // A box's text, or each row of a list as its cells joined by '|', a row to a line.
    static QString shownText(QWidget* editor, const char* name)
    {
        if (auto* list = editor->findChild<ListView*>(QString::fromLatin1(name))) {
            QStringList rows;
            for (int row = 0; row < list->topLevelItemCount(); ++row) {
                QStringList cells;
                for (int column = 0; column < list->columnCount(); ++column)
                    cells << list->topLevelItem(row)->text(column);
                rows << cells.join(QLatin1Char('|'));
            }
            return rows.join(QLatin1Char('\n'));
        }
        return ControlText(FindControl<QWidget>(editor, name));
    }
};

} // namespace

// A container of a site's converted file, opened and saved without a change through the
// inventory window's Edit and the editor's Edit and Save, or through the model, keeps every
// value of every table and its kind.
TEST_P(UntouchedContainerSaveOnHandedOverDatabase, KeepsEveryValueOfEveryTable)
{
    const UntouchedCase& param = GetParam();
    prepare(kContainerRows + param.shape.statements);
    open(Road::Startup);
    const QStringList before = everyTable();

    if (param.throughTheWindows) {
        const std::unique_ptr<frmViewInventory> inventory = inventoryOfG7();
        editContainer(inventory.get(), QStringLiteral("C-100"));
        const QList<frmWastePackage*> editors = frmWastePackage::OpenEditors();
        ASSERT_EQ(editors.size(), 1) << dialogs.messages().join('\n').toStdString();
        for (const auto& [name, text] : param.shape.shown)
            EXPECT_EQ(shownText(editors.first(), name), text) << name;
        save(editors.first());   // Edit
        EXPECT_EQ(editors.first()->DataMode(), "EDIT") << dialogs.messages().join('\n').toStdString();
        // The user passes through each box, its text as shown.
        for (const auto& [name, text] : param.shape.shown)
            if (!editors.first()->findChild<ListView*>(QString::fromLatin1(name)))
                EXPECT_TRUE(TypeIntoAndLeave(editors.first(), name, text)) << name;
        save(editors.first());
        EXPECT_EQ(editors.first()->DataMode(), "VIEW") << dialogs.messages().join('\n').toStdString();
        delete editors.first();
    } else {
        clsWastePackage container;
        container.Load(1, true);
        EXPECT_TRUE(container.Save());
    }

    EXPECT_EQ(dialogs.messages(), param.throughTheWindows ? param.shape.messages : QStringList());
    EXPECT_EQ(everyTable(), before);
}

namespace {

std::vector<UntouchedCase> untouchedCases()
{
    std::vector<UntouchedCase> cases;
    for (const StoredShape& shape : kStoredShapes)
        for (const bool windows : {true, false})
            cases.push_back({shape, windows});
    return cases;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Editor, UntouchedContainerSaveOnHandedOverDatabase, ::testing::ValuesIn(untouchedCases()),
                         [](const ::testing::TestParamInfo<UntouchedCase>& info) {
                             return std::string(info.param.shape.name) + (info.param.throughTheWindows ? "_windows" : "_model");
                         });
