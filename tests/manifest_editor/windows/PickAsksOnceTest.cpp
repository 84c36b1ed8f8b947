#include "ManifestEditorFixture.h"

#include "container_editor/windows/frmPackageWasteDescriptions.h"
#include "container_editor/windows/frmWastePackage.h"
#include "core/Database.h"
#include "core/ValueText.h"
#include "manifest_editor/windows/frmAuthSign.h"
#include "manifests/windows/frmGenerators542.h"
#include "support/CompletingBoxes.h"
#include "support/QStringPrinter.h"

#include <QPushButton>
#include <QTabBar>

namespace {

// The windows whose pick from a list fills more than the box picked from.
enum class PickWindow { Signature, Shipper, Carrier, ContainerGenerator, WasteDescriptionGenerator, Form542Generator };

// What the user does: a pick that Escape gives back, or that is kept as the question was
// answered; or another entry typed over the box, another window turned to with the focus in the
// box, so that the check takes the keys, and back, and Escape.
enum class PickRoad { PickEscape, PickKeptYes, PickKeptNo, KeysTurnedAwayEscape };

struct PickCase
{
    PickWindow window;
    PickRoad road;
    bool turnAwayFirst;     // turns to another window of the program and back before OK or Save
    QStringList stored;     // what the window's OK or Save then stores
};

std::ostream& operator<<(std::ostream& out, const PickCase& c)
{
    const char* windows[] = {"signature",        "page 2 shipper",         "page 3 carrier",
                             "container generator", "waste description generator", "Form 542 line generator"};
    const char* roads[] = {"a pick, Escape", "a pick kept, Yes", "a pick kept, No",
                           "keys, another window and back, Escape"};
    return out << windows[int(c.window)] << ", " << roads[int(c.road)]
               << (c.turnAwayFirst ? ", another window and back" : "") << ", OK";
}

const QString kReplaceAsked = QStringLiteral("Replace existing information?");

// A window opened on its own record through the commands that open it, what was typed into it
// before the pick, the box picked from, the window turned to and back, and how it is closed.
struct OpenedForPick
{
    QPointer<QWidget> window;
    altCombo* box = nullptr;
    const char* otherEntry = nullptr;   // an entry the box does not show, typed over it
    QPointer<QWidget> turnedTo;
    std::function<void()> finish;
    std::function<QStringList()> stored;
    QList<QPointer<QWidget>> opened;   // closed after the case
};

// Signers, generators and carriers to pick from, and a manifest and a container of their own
// for each case, so every case starts from what the database holds.
class PickAsksOnceTest : public ManifestEditorTest
{
protected:
    PickAsksOnceTest()
    {
        addSigner({"Bob Roe", "HP", "Site B", "2 Elm St", "Aiken", "SC", "29801", "555-0102"});
        addSigner({"Jane Doe", "RSO", "Site A", "1 Oak St", "Oak Ridge", "TN", "37830", "555-0101"});
        ContainerTest::insert("tblCarriers", {"Name", "AddressLine1", "City"}, {"Slow Haul", "8 Yard Rd", "Denver"});
        firstGenerator = QueryRows(QStringLiteral("SELECT GenKey FROM tblGenerators WHERE GenNumber = 'G-1'")).at(0, 0);
        ContainerTest::addCode(QStringLiteral("CONTAINER CODES"), "55 gallon drum");
        wasteCode = ContainerTest::addCode(QStringLiteral("WASTE CODES"), "Dry active waste");
    }

    static void addSigner(const QStringList& texts)
    {
        QList<Value> values;
        for (const QString& text : texts)
            values << Value(text);
        ExecuteSql(QStringLiteral("INSERT INTO tblAuthSign (Block10Name, Block10Title, SignOrigName, SignOrigAddressLine1, "
                                  "SignOrigCity, SignOrigState, SignOrigZipCode, SignOrigPhone) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   values);
    }

    static void typeAndTab(QWidget* window, const char* box, const char* keys)
    {
        TypeKeyByKeyAndLeave(window, box, {keys, LeaveBy::Tab, ""});
    }
    static QStringList storedRow(const QString& sql, const Value& key)
    {
        const RowArray rows = QueryRows(sql, {key});
        QStringList texts;
        for (int column = 0; rows.rowCount() == 1 && column < rows.columnCount(); ++column)
            texts << CellText(rows.at(column, 0));
        return texts;
    }
    // The generator that a row of the table, found by its key, stores: its number or its name.
    static std::function<QStringList()> storedGenerator(const char* column, const char* table, const char* keyColumn,
                                                        const Value& key)
    {
        const QString sql = QStringLiteral("SELECT g.%1 FROM %2 r JOIN tblGenerators g ON g.GenKey = r.GenKey "
                                           "WHERE r.%3 = ?")
                                .arg(QLatin1String(column), QLatin1String(table), QLatin1String(keyColumn));
        return [sql, key] { return storedRow(sql, key); };
    }
    // The box picked from in its window, the entry typed over it and the window turned to.
    static void pickIn(OpenedForPick& opened, QWidget* window, const char* box, const char* otherEntry,
                       QWidget* turnedTo)
    {
        opened.window = window;
        opened.box = window ? control<altCombo>(window, box) : nullptr;
        opened.otherEntry = otherEntry;
        opened.turnedTo = turnedTo;
    }
    // The window that a command of the editor's page opens beside it, shown and active.
    template <typename Child>
    static QPointer<Child> openedBy(frmManifests* editor, int page, const char* command)
    {
        control<QTabBar>(editor, "tsData")->setCurrentIndex(page);
        click(editor, command);
        QPointer<Child> child = editor->findChild<Child*>();
        if (child)
            showActive(child);
        return child;
    }
    // Closes a window beside an editor by its Close button, then saves the editor.
    static std::function<void()> closeThenSave(const QPointer<QWidget>& window, const std::function<void()>& save)
    {
        return [window, save] {
            if (window)
                QTest::mouseClick(control<QPushButton>(window, "cmdClose"), Qt::LeftButton);
            save();
        };
    }

    frmWastePackage* editContainer(OpenedForPick& opened, const Value& key)
    {
        auto* editor = new frmWastePackage;
        opened.opened << editor;
        editor->LoadPackage(qint32(key.longValue()));
        showActive(editor);
        QTest::mouseClick(control<QPushButton>(editor, "cmdEditSave"), Qt::LeftButton);
        EXPECT_EQ(editor->DataMode(), "EDIT");
        return editor;
    }
    Value addContainer(int number)
    {
        const Value key = ContainerTest::addContainer(
            firstGenerator, QStringLiteral("C-%1").arg(number),
            {"UnitOfMeasureType", "PercentOrActual", "PackageWeight", "PackageVolume", "RadLevelAtSurface",
             "SurfaceContamination", "BetaGamma"},
            {"US", "A", 100.0, 100.0, "12", "1000", "N/A"});
        ContainerTest::addPackageNuclide(key, "Co-60", 0.5);
        const Value wasteDescKey = ContainerTest::addWasteDescription(key, firstGenerator, wasteCode);
        ContainerTest::addWasteDescriptionNuclide(wasteDescKey, "Cs-137", 0.25);
        return key;
    }

    // Opens the case's window as the user does and types what the pick is then made over.
    OpenedForPick openForPick(PickWindow window, int number)
    {
        OpenedForPick opened;
        const auto elsewhere = [&] {
            QPointer<QWidget> other = open(manifestKeys.at(2)).data();
            opened.opened << other;
            return other;
        };
        if (window == PickWindow::ContainerGenerator || window == PickWindow::WasteDescriptionGenerator) {
            const Value key = addContainer(number);
            frmWastePackage* container = editContainer(opened, key);
            const auto saveContainer = [container] {
                QTest::mouseClick(control<QPushButton>(container, "cmdEditSave"), Qt::LeftButton);
                EXPECT_EQ(container->DataMode(), "VIEW");
            };
            if (window == PickWindow::ContainerGenerator) {
                pickIn(opened, container, "cboGenKey", "G-2 - Acme Power", elsewhere());
                opened.finish = saveContainer;
                opened.stored = storedGenerator("GenNumber", "tblWastePackages", "PackageKey", key);
            } else {
                control<ListView>(container, "lvwWasteDescs")->topLevelItem(0)->setSelected(true);
                click(container, "cmdEditWd");
                QPointer<QWidget> description;
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (auto* found = qobject_cast<frmPackageWasteDescriptions*>(top); found && found->isVisible())
                        description = found;
                opened.opened << description;
                pickIn(opened, description, "cboGenKey", "G-2 - Acme Power", container);
                opened.finish = closeThenSave(description, saveContainer);
                opened.stored = storedGenerator("GenNumber", "tblPackageWasteDescriptions", "PackageKey", key);
            }
            return opened;
        }

        const Value manifest = ContainerTest::addManifest(QStringLiteral("S-%1").arg(number), {"GenName", "ManifestType"},
                                                          {"Stored Shipper", "NRC"});
        QPointer<frmManifests> editor = openInEdit(manifest);
        opened.opened << editor.data();
        const auto saveManifest = [editor] {
            QTest::mouseClick(control<QPushButton>(editor, "cmdEditSave"), Qt::LeftButton);
            EXPECT_EQ(editor->DataMode(), "VIEW");
        };
        const auto storedColumns = [manifest](const QString& columns) {
            return [manifest, columns] {
                return storedRow(QStringLiteral("SELECT %1 FROM tblManifests WHERE ManifestKey = ?").arg(columns), manifest);
            };
        };
        switch (window) {
        case PickWindow::Signature: {
            dialogs.answer(MsgResult::Yes);   // to go on to the signature
            QPointer<frmAuthSign> signature = openedBy<frmAuthSign>(editor, 4, "cmdAuthSig");
            if (!signature)
                return opened;
            typeAndTab(signature, "cboBlock10Name", "Bob Roe");
            EXPECT_EQ(ShownText(control(signature, "txtBlock10Title")), "HP");
            typeAndTab(signature, "txtBlock10Title", "Chief");
            typeAndTab(signature, "cboBlock10Date", "12/15/2026");
            pickIn(opened, signature, "cboBlock10Name", "Jane Doe", editor);
            opened.finish = [signature, saveManifest] {
                QTest::mouseClick(control<QPushButton>(signature, "cmdOK"), Qt::LeftButton);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                EXPECT_TRUE(signature.isNull()) << "OK closes the dialog";
                saveManifest();
            };
            opened.stored = storedColumns("Block10Name, Block10Title, SignOrigName");
            return opened;
        }
        case PickWindow::Shipper:
        case PickWindow::Carrier: {
            const bool shipper = window == PickWindow::Shipper;
            control<QTabBar>(editor, "tsData")->setCurrentIndex(shipper ? 2 : 3);
            typeAndTab(editor, shipper ? "txtGenAddressLine1" : "txtCarrierAddressLine1", "7 Typed Rd");
            pickIn(opened, editor, shipper ? "cboGenName" : "cboCarrierName", shipper ? "Acme Power" : "Slow Haul",
                   elsewhere());
            opened.finish = saveManifest;
            opened.stored = storedColumns(shipper ? "GenName, GenAddressLine1, GenNumber"
                                                  : "CarrierName, CarrierAddressLine1, CarrierCity");
            return opened;
        }
        case PickWindow::Form542Generator: {
            QPointer<frmGenerators542> line = openedBy<frmGenerators542>(editor, 5, "cmdAdd542");
            if (!line)
                return opened;
            typeAndTab(line, "cboGenKey", "Blue Ridge Lab");
            pickIn(opened, line, "cboGenKey", "Coastal Clinic", editor);
            opened.finish = closeThenSave(line.data(), saveManifest);
            opened.stored = storedGenerator("GenName", "tbl542Generators", "ManifestKey", manifest);
            return opened;
        }
        default:
            return opened;
        }
    }

    Value firstGenerator;
    Value wasteCode;
};

// A pick from a list that fills other boxes runs its check once: the signature's question comes
// once for one pick, and OK or turning to another window asks nothing more, whatever the answer
// was. Escape after a pick gives back all that the pick filled, so the user has changed nothing:
// nothing more is asked, OK and Save do what they do and what was typed before the pick is
// stored. The same holds for keys that the check took when the user turned to another window.
TEST_F(PickAsksOnceTest, ACheckThatFillsAsksOnceAndEscapeAfterItLeavesWhatWasTyped)
{
    using enum PickWindow;
    using enum PickRoad;
    const QStringList typedSigner{"Bob Roe", "Chief", "Site B"};
    const QStringList typedShipper{"Stored Shipper", "7 Typed Rd", ""};
    const QStringList typedCarrier{"", "7 Typed Rd", ""};
    const QList<PickCase> cases{
        {Signature, PickEscape, false, typedSigner},
        {Signature, PickEscape, true, typedSigner},
        {Signature, PickKeptYes, false, {"Jane Doe", "RSO", "Site A"}},
        {Signature, PickKeptYes, true, {"Jane Doe", "RSO", "Site A"}},
        {Signature, PickKeptNo, false, {"Jane Doe", "Chief", "Site B"}},
        {Signature, PickKeptNo, true, {"Jane Doe", "Chief", "Site B"}},
        {Signature, KeysTurnedAwayEscape, false, typedSigner},
        {Shipper, PickEscape, false, typedShipper},
        {Shipper, PickEscape, true, typedShipper},
        {Shipper, PickKeptYes, true, {"Acme Power", "2 Side Rd", "G-2"}},
        {Shipper, KeysTurnedAwayEscape, false, typedShipper},
        {Carrier, PickEscape, false, typedCarrier},
        {Carrier, PickEscape, true, typedCarrier},
        {Carrier, PickKeptYes, true, {"Slow Haul", "8 Yard Rd", "Denver"}},
        {Carrier, KeysTurnedAwayEscape, false, typedCarrier},
        {ContainerGenerator, PickEscape, false, {"G-1"}},
        {ContainerGenerator, PickEscape, true, {"G-1"}},
        {ContainerGenerator, PickKeptYes, true, {"G-2"}},
        {ContainerGenerator, KeysTurnedAwayEscape, false, {"G-1"}},
        {WasteDescriptionGenerator, PickEscape, false, {"G-1"}},
        {WasteDescriptionGenerator, PickEscape, true, {"G-1"}},
        {WasteDescriptionGenerator, PickKeptYes, true, {"G-2"}},
        {WasteDescriptionGenerator, KeysTurnedAwayEscape, false, {"G-1"}},
        {Form542Generator, PickEscape, false, {"Blue Ridge Lab"}},
        {Form542Generator, PickEscape, true, {"Blue Ridge Lab"}},
        {Form542Generator, PickKeptYes, true, {"Coastal Clinic"}},
        {Form542Generator, KeysTurnedAwayEscape, false, {"Blue Ridge Lab"}},
    };
    int number = 0;
    for (const PickCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        OpenedForPick opened = openForPick(c.window, ++number);
        ASSERT_TRUE(opened.window && opened.box);
        const QString shown = ShownText(opened.box);
        dialogs.clear();
        // Each question beyond the first would take Yes, as Enter on it does.
        dialogs.answer(c.road == PickKeptNo ? MsgResult::No : MsgResult::Yes).answer(MsgResult::Yes).answer(MsgResult::Yes);

        if (c.road == KeysTurnedAwayEscape) {
            ASSERT_TRUE(PressKeysInInput(opened.window, opened.box, QString::fromLatin1(opened.otherEntry)));
            EXPECT_EQ(ShownText(opened.box), opened.otherEntry);
            ASSERT_TRUE(TurnTo(opened.turnedTo));
            ASSERT_TRUE(TurnTo(opened.window));
        } else {
            ASSERT_TRUE(PressKeysInInput(opened.window, opened.box, QString()));
            const completing_boxes::OpenedAndPicked picked = completing_boxes::openDownAndPick(opened.box);
            EXPECT_EQ(ShownText(opened.box), picked.picked);
            EXPECT_NE(picked.picked, shown);
        }
        if (c.road == PickEscape || c.road == KeysTurnedAwayEscape) {
            completing_boxes::pressKey(Qt::Key_Escape);
            EXPECT_EQ(ShownText(opened.box), shown);
        }
        if (c.turnAwayFirst) {
            ASSERT_TRUE(TurnTo(opened.turnedTo));
            ASSERT_TRUE(TurnTo(opened.window));
        }
        opened.finish();

        EXPECT_EQ(dialogs.messages(), c.window == Signature ? QStringList{kReplaceAsked} : QStringList{});
        EXPECT_EQ(opened.stored(), c.stored);
        for (const QPointer<QWidget>& window : opened.opened)
            delete window.data();
    }
}

} // namespace
