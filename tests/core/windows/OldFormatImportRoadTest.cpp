// The first-time wizard's road that builds the data database from an old installation's
// FoxPro 2.6 files, with the real conversion plugged in as the program plugs it in.
#include "core/Database.h"
#include "core/SchemaHooks.h"
#include "core/cOptions.h"
#include "core/windows/frmFirstTime.h"
#include "platform/error/VsError.h"
#include "platform/ui/ScriptedUi.h"
#include "schema/ConvertFoxproDatabase.h"
#include "schema/SchemaConnection.h"

#include "support/FoxproFixture.h"
#include "support/QStringPrinter.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// Plugs the real conversion into the global schema hooks and lets the program run from a folder of
// its own. The options, the hooks and the FoxPro folder are all globals, so the fixture has to set
// them up and clear them for each test.
class OldFormatImportRoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        objOptions = std::make_unique<cOptions>();
        // The lambda reads the database path and the FoxPro folder when it is called, not when it
        // is installed. That lets the wizard, or a test, set both afterwards.
        schemaHooks().convertFoxproDatabase = [](ProgressSink& progress) {
            ConvertFoxproDatabase(objOptions->VsMDB(), strFoxproFolder, progress);
        };
        schemaHooks().foxproFieldMapsExist = [] { return FoxproFieldMapsExist(); };
    }
    void TearDown() override
    {
        objOptions.reset();
        // A default-constructed set of hooks replaces both functions at once, so no later test
        // runs the real conversion by accident.
        schemaHooks() = SchemaHooks();
        strFoxproFolder.clear();
    }

    QPushButton* next(frmFirstTime& wizard) { return wizard.findChild<QPushButton*>(QStringLiteral("cmdNext")); }

    TestFolder oldInstallation{false};
    TestFolder program;   // made last, so the program runs from here
    ScriptedUi scripted;
    ScriptedUi::Install install{scripted};
};

} // namespace

TEST_F(OldFormatImportRoad, BuildsTheDataDatabaseFromTheOldFiles)
{
    const QString structure = program.filePath(QStringLiteral("VsStructure.mdb"));
    // The field maps are written into this file on the next line, so its owner needs write
    // permission first.
    QFile::setPermissions(structure, QFile::ReadOwner | QFile::WriteOwner);
    FoxproFolder::AddFieldMaps(structure);
    FoxproFolder::OneContainer().write(oldInstallation.path());
    oldInstallation.writeFile(QStringLiteral("VESSIMAR.INI"), "[General Defaults]\r\nShipper Preference=Barnwell\r\n");

    // Built only after the field maps are in the structure database, because the FoxPro choice is
    // already expected to be enabled and selected when the wizard opens.
    frmFirstTime wizard;
    ASSERT_TRUE(wizard.findChild<QRadioButton*>(QStringLiteral("optLoadFoxpro"))->isEnabled());
    ASSERT_TRUE(wizard.findChild<QRadioButton*>(QStringLiteral("optLoadFoxpro"))->isChecked());
    next(wizard)->click();
    next(wizard)->click();
    // The answer must be waiting before the browse button is clicked, since the scripted UI hands
    // it over in place of the folder dialog.
    scripted.answer(oldInstallation.path().toUtf8().constData());
    wizard.findChild<QPushButton*>(QStringLiteral("cmdBrowseFPDir"))->click();
    next(wizard)->click();

    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_TRUE(scripted.messages().isEmpty()) << scripted.messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(wizard.findChild<QLabel*>(QStringLiteral("lblWaitMessage"))->text(), QStringLiteral("Creating relationships"));
    EXPECT_EQ(wizard.findChild<QProgressBar*>(QStringLiteral("prgBar"))->value(), 100);
    const QString dataFile = QDir(program.path()).filePath(QStringLiteral("VsData.mdb"));
    EXPECT_EQ(objOptions->VsMDB(), dataFile);
    EXPECT_EQ(objOptions->ShipperPreference(), QStringLiteral("Barnwell")) << "the old INI file was taken";

    // Opens the finished file through a connection of its own, so the checks read what was stored
    // on disk and not what the wizard holds.
    const SchemaConnection data(dataFile, SchemaConnection::Access::ReadOnly);
    FoxproFolder::ExpectOneContainerConverted(SelectRows(data.database(), FoxproFolder::OneContainerQuery()));
    EXPECT_EQ(SelectRows(data.database(), QStringLiteral("SELECT CodeDescription FROM tblCodes WHERE CodeType = 'HOLD REASON'")).at(0, 0),
              Value("Awaiting survey"));
}

TEST_F(OldFormatImportRoad, IsNotOfferedWhileTheStructureDatabaseHoldsNoFieldMaps)
{
    // No field maps are added in this test, so the wizard falls back to the new-database choice.
    frmFirstTime wizard;
    EXPECT_FALSE(wizard.findChild<QRadioButton*>(QStringLiteral("optLoadFoxpro"))->isEnabled());
    EXPECT_TRUE(wizard.findChild<QRadioButton*>(QStringLiteral("optNewDatabase"))->isChecked());

    // The old-format restore calls the conversion all the same; it stops with the reason.
    objOptions->setVsMDB(program.filePath(QStringLiteral("VsData.mdb")));
    strFoxproFolder = oldInstallation.path();
    try {
        SilentProgress progress;
        schemaHooks().convertFoxproDatabase(progress);
        // Reached only if nothing was thrown. It also ends the test, so the file check below runs
        // just when the conversion stopped with a VsError.
        FAIL() << "the conversion ran without field maps";
    } catch (const VsError& error) {
        EXPECT_EQ(error.description(), QStringLiteral("The structure database holds no field maps for old FoxPro data."));
    }
    // The refusal has to come before the data file is created, so that no empty database is left
    // behind.
    EXPECT_FALSE(QFile::exists(program.filePath(QStringLiteral("VsData.mdb"))));
}
