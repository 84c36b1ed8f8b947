/*
 * Checks that nine ways of writing a file from a window refuse the program's own two database
 * files and leave their bytes unchanged. The fixture stocks a database with just enough records
 * for each export to have something to write, and queues the answers the user would give in
 * dialogs. Each helper opens one window, names the chosen file and presses the real button or
 * action. The single test runs the helpers through a table, once for each spelling of each
 * database path, and compares messages, file contents and the open database afterwards.
 */
#include "support/CoreFixtures.h"

#include "containers/ContainerTestData.h"
#include "controls/windows/ListView.h"
#include "controls/windows/frmPreview.h"
#include "core/Database.h"
#include "core/cOptions.h"
#include "exchange/ExchangeExportWriter.h"
#include "inventory/InventoryExchange.h"
#include "inventory/windows/frmViewInventory.h"
#include "manifest_editor/windows/frmManifestNotes.h"
#include "manifest_editor/windows/frmManifestSelection.h"
#include "manifest_editor/windows/frmMtnGenericManifests.h"
#include "manifests/clsManifest.h"
#include "manifests/windows/ManifestEditorOwner.h"
#include "platform/ui/ScriptedUi.h"

#include "support/DataDbFixture.h"
#include "support/FindControl.h"
#include "support/ModalDialogs.h"
#include "support/QStringPrinter.h"
#include "support/SampleReport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QDialog>
#include <QTimer>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace ContainerTest;

namespace {

// The manifest editor as the notes window sees it, on a manifest of its own.
class NotesOwner : public ManifestEditorOwner
{
public:
    // Hands out a reference into this object, so the owner has to outlive the notes window that
    // works on it.
    clsManifest& objMan() override { return m_manifest; }
    QString DataMode() const override { return QStringLiteral("VIEW"); }
    void RefreshScreen() override {}
    QWidget* ownerWindow() override { return nullptr; }

private:
    clsManifest m_manifest;
};

void click(QWidget* window, const char* name)
{
    FindControl<QAbstractButton>(window, name)->click();
}

void trigger(QWidget* window, const char* name)
{
    window->findChild<QAction*>(QLatin1String(name))->trigger();
}

// A window the road opens, closed and deleted after it.
template <typename Window>
std::unique_ptr<Window> opened(Window* window)
{
    // Shown before the caller touches it, so buttons are pressed on an open window. The returned
    // pointer owns the window and deletes it when the helper returns, which keeps one road's
    // window from lingering into the next.
    window->show();
    return std::unique_ptr<Window>(window);
}

// The roads that write a file the user names, each with the answers that would have written it.
class OwnDatabasesTest : public ::testing::Test
{
protected:
    // Runs after the members are built, so the shared connection and the scripted dialogs are
    // already in place when the records are added.
    OwnDatabasesTest()
    {
        objOptions->setAdminUser(false);
        const Value generator = addGenerator("G-1", "One");
        const Value manifest = addManifest("M-1");
        addContainer(generator, "C-1", {"ManifestKey"}, {manifest});
        addContainer(generator, "C-2");
        // The certification window needs a generic manifest with a footer, or it would have no
        // text to save.
        ExecuteSql(QStringLiteral("INSERT INTO tblGenericManifests (ManifestName, ManifestStyle, RTF540Footer) "
                                  "VALUES ('Site', 'NRC', 'Certified')"));
        // inventoryExchange() is shared state outside the fixture. The destructor puts a fresh
        // object back, so neither this writer nor a chosen kind reaches another test.
        inventoryExchange().NewWriter = [] { return std::make_unique<ExchangeExportWriter>(); };
    }
    ~OwnDatabasesTest() override { inventoryExchange() = InventoryExchange(); }

    void exportContainers(ExchangeKind kind, const QString& chosen)
    {
        inventoryExchange().ChooseKind = [kind] { return kind; };
        const auto window = opened(new frmViewInventory);
        // A decay export asks for its date in a dialog of its own: left unanswered. The timer
        // goes with the road, so it never closes a dialog of another.
        QTimer cancelDateDialog;
        // A zero timer fires as soon as an event loop runs, which is inside the date dialog's own
        // loop when that dialog blocks the click below. It must therefore be started before the
        // click.
        cancelDateDialog.setSingleShot(true);
        QObject::connect(&cancelDateDialog, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        cancelDateDialog.start(0);
        // Answers are queued ahead in the order the dialogs ask: first the file, then the comment.
        dialogs.answer(chosen.toUtf8().constData()).answer("comment");
        click(window.get(), "cmdExportAll");
    }
    void exportManifest(const QString& chosen)
    {
        const auto list = opened(new frmManifestSelection);
        // Selects the first row, which is M-1, the one manifest the fixture adds.
        FindControl<ListView>(list.get(), "lvwManifests")->topLevelItem(0)->setSelected(true);
        dialogs.answer(chosen.toUtf8().constData()).answer("comment").answer(MsgResult::Yes);
        click(list.get(), "cmdExport");
    }
    void fromPreview(const char* action, const QString& chosen)
    {
        frmPreview preview;
        preview.RunReport(std::make_unique<SampleReport>(QStringLiteral("note")));
        dialogs.answer(chosen.toUtf8().constData());
        trigger(&preview, action);
    }
    void printToFile(const QString& chosen)
    {
        frmPreview preview;
        preview.RunReport(std::make_unique<SampleReport>(QStringLiteral("note")));
        // Registered before the action is triggered, because the trigger does not return while the
        // print dialog is open.
        whenModalShown<QPrintDialog>([chosen](QPrintDialog& dialog) {
            auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
            ASSERT_NE(printers, nullptr);
            printers->setCurrentIndex(printers->findText(QStringLiteral("Print to File (PDF)")));
            dialog.findChild<QLineEdit*>(QStringLiteral("filename"))->setText(chosen);
            // The dialog asks before it names an existing file.
            QTimer::singleShot(0, [] {
                // The cast gives null when no message box is on top, so a refusal without the
                // overwrite question passes through here untouched.
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    box->button(QMessageBox::Yes)->click();
            });
            // Comes after the timer is queued: a question asked during accept() blocks this call,
            // and only the question's event loop can then run the timer that answers it.
            dialog.accept();
        });
        trigger(&preview, "miFPrint");
    }
    void saveNotes(const QString& chosen)
    {
        // Declared before the window that refers to it, so it is destroyed after that window.
        NotesOwner owner;
        frmManifestNotes notes(owner, nullptr);
        dialogs.answer(chosen.toUtf8().constData());
        click(&notes, "cmdSaveToFile");
    }
    void saveCertification(const QString& chosen)
    {
        const auto window = opened(new frmMtnGenericManifests);
        dialogs.answer(chosen.toUtf8().constData());
        click(window.get(), "cmdSaveToFile");
    }

    SharedConnectionFixture database;
    // Must stand before the installer that takes it by reference. Members are destroyed in reverse
    // order, so the installer goes first.
    ScriptedUi dialogs;
    ScriptedUi::Install installed{dialogs};
};

} // namespace

// Each road took the structure database or the database in use like any other file and wrote
// its export over it, then reported success.
TEST_F(OwnDatabasesTest, NoRoadWritesAFileTheUserNamesOverTheProgramsDatabases)
{
    using CoreFixtures::OwnDatabase;
    // Each row pairs a name for failure messages with a call that takes only the file. A new way
    // of saving to a user-named file belongs here as another row.
    const struct {
        const char* road;
        std::function<void(const QString&)> write;
    } roads[] = {
        {"container export", [this](const QString& file) { exportContainers(ExchangeKind::Standard, file); }},
        {"decay export", [this](const QString& file) { exportContainers(ExchangeKind::Decay, file); }},
        {"manifest export", [this](const QString& file) { exportManifest(file); }},
        {"preview save", [this](const QString& file) { fromPreview("miFSave", file); }},
        {"preview PDF export", [this](const QString& file) { fromPreview("miFPDFExport", file); }},
        {"preview RTF export", [this](const QString& file) { fromPreview("miFRTFExport", file); }},
        {"preview printed to a file", [this](const QString& file) { printToFile(file); }},
        {"manifest notes save", [this](const QString& file) { saveNotes(file); }},
        {"certification text save", [this](const QString& file) { saveCertification(file); }},
    };
    // Both files are read once, after the fixture has added its records and before any road runs,
    // so each later comparison is against the same untouched state.
    const QByteArray structure = database.readFile(QStringLiteral("VsStructure.mdb"));
    const QByteArray data = database.readFile(QStringLiteral("VsData.mdb"));
    for (const auto& road : roads) {
        for (const auto& [file, own] : {std::pair{QStringLiteral("VsStructure.mdb"), OwnDatabase::Structure},
                                        std::pair{QStringLiteral("VsData.mdb"), OwnDatabase::InUse}}) {
            // The same file can be named in several ways, so a check that compared only one form
            // of the path would fail here.
            for (const QString& chosen : database.spellingsOf(file)) {
                SCOPED_TRACE(std::string(road.road) + " to " + chosen.toStdString());
                dialogs.clear();
                road.write(chosen);

                // Comparing the whole list means the refusal is the one message shown: an added
                // report of success would fail as well.
                EXPECT_EQ(dialogs.messages(), QStringList{CoreFixtures::writeRefusal(chosen, own)});
                EXPECT_EQ(database.readFile(QStringLiteral("VsStructure.mdb")), structure);
                EXPECT_EQ(database.readFile(QStringLiteral("VsData.mdb")), data);
                // A refusal must also leave the program connected to the same database, both in
                // the open connection and in the stored option.
                EXPECT_EQ(CoreFixtures::openDataPath(), database.dataDbPath());
                EXPECT_EQ(objOptions->VsMDB(), database.dataDbPath());
            }
        }
    }
}
