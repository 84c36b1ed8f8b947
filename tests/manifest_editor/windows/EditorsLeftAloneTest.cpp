// Every editor opened on every record of a handed-over database and closed without a change, by
// its own Close and by its title bar, as its user does: no stored byte changes, and nothing is
// asked. The database holds what other installations and older versions store: nulls, numbers
// kept as text, words in number columns, day-number dates, trailing blanks and mixed case.
#include "container_editor/windows/frmWastePackage.h"
#include "controls/windows/ListView.h"
#include "core/Database.h"
#include "core/cOptions.h"
#include "manifest_editor/windows/frmManifests.h"
#include "manifest_editor/windows/frmAuthSign.h"
#include "manifest_editor/windows/frmMtnAuthSign.h"
#include "manifest_editor/windows/frmMtnGenericManifests.h"
#include "manifest_editor/windows/frmMtnManifestTemplates.h"
#include "manifests/windows/frmDOTDescription.h"
#include "manifests/windows/frmGenerators542.h"
#include "manifests/windows/frmManifests542.h"
#include "platform/ui/ScriptedUi.h"
#include "reference/windows/frmMtnCarriers.h"
#include "reference/windows/frmMtnCodes.h"
#include "reference/windows/frmMtnGenerators.h"
#include "reference/windows/frmMtnNuclideList.h"
#include "reference/windows/frmMtnProperShipNames.h"

#include "support/DataDbFixture.h"
#include "support/FindControl.h"
#include "support/QStringPrinter.h"
#include "support/WindowInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QPointer>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

namespace {

enum class CloseBy { OwnClose, TitleBar };

// Rows as a site's file holds them, beside the program's own.
const QStringList kHandedOver{
    // Reference lists.
    "INSERT INTO tblGenerators (GenKey, GenNumber, GenName, GenState, GenZipCode, GenComments) VALUES"
    " (1, 'G-1', 'Acme Power ', 'sc', 29801, NULL), (2, NULL, 'Blue Ridge Lab', 'TN', '37830 ', 'checked ')",
    "INSERT INTO tblCodes (CodeKey, CodeType, CodeName, CodeDescription) VALUES"
    " (10, 'WASTE CODES', '3', 'Resin '), (11, 'WASTE CODES', 'x1 ', 'dewatered'), (12, 'WASTE CODES', 7, NULL)",
    "INSERT INTO tblCarriers (Name, ZipCode, Phone, Comments) VALUES ('Fast Freight ', 29201, NULL, 'night only '),"
    " ('slow freight', '29202', 5550109, NULL)",
    "INSERT INTO tblProperShippingNames (Description) VALUES ('Radioactive material, LSA-II '), ('radioactive material, n.o.s.')",
    "INSERT INTO tblNuclideList (NuclideName, HalfLife, HalfLifeUnit, Weight, AtomicNumber) VALUES"
    " ('Zz-60', 5.27, 'y', 59.93, 27), ('Zz-235', 'long', 'Y', '235.04', '92'), ('Zz-3 ', 12.3, NULL, NULL, NULL)",
    "INSERT INTO tblAuthSign (Block10Name, Block10Title, SignOrigZipCode, SignOrigPhone) VALUES"
    " ('Ann Able ', 'rso', 29801, NULL), (NULL, 'Manager', '29812', '555-0101 ')",
    "INSERT INTO tblGenericManifests (ManifestName, ManifestTitle, ManifestStyle, PermitTitle, TextOf540Footer) VALUES"
    " ('Site X', 'Title ', 'Barnwell', NULL, 'footer '), ('site y', NULL, 'NRC', 'Permit', NULL)",
    "INSERT INTO tblManifestTemplates (TemplateName, GenName, ShippingDate, GenZipCode) VALUES"
    " ('T-1 ', 'Acme Power ', 45000, 29801), ('t-2', NULL, '2024-01-02', '29812')",
    // Two manifests, the first with two DOT lines and two Form 542 lines of two references each.
    "INSERT INTO tblManifests (ManifestKey, ManifestNumber, ManifestType, ShippingDate, GenName, GenZipCode, CarrierName,"
    " Block10Date, ExclusiveUse, ShipmentNumber) VALUES"
    " (1, 'M-1', 'NRC', 45100.0, 'Acme Power ', 29801, 'Fast Freight ', '2023-06-01', NULL, 17),"
    " (2, 'M-2 ', 'Barnwell', '2024-02-03', NULL, '29812', NULL, 45000, 1, NULL)",
    "UPDATE tblManifests SET Block10Name = 'Ann Able ', Block10Title = 'rso ', Block10Date = 45000.0,"
    " SignOrigName = 'Site Office ', SignOrigAddressLine1 = '1 Main St ', SignOrigCity = 'Aiken', SignOrigState = 'sc',"
    " SignOrigZipCode = 29801, SignOrigPhone = 5550101 WHERE ManifestKey = 2",
    "INSERT INTO tblDOTDescriptions (DOTKey, ManifestKey, DotDescription, WasteDescription, Label, TransportationIndex,"
    " PhysicalForm, ChemicalForm, LSA_SCO_Class, SortOrder) VALUES"
    " (1, 1, 'Radioactive material, LSA-II ', 'DAW', 'yellow ii', 0.5, 'solid', 'Oxides ', 'LSA-II ', NULL),"
    " (2, 1, NULL, NULL, 'Yellow II', '1', 'Liquid ', NULL, 'SCO-I', '2')",
    "INSERT INTO tbl542Generators (F542GenKey, ManifestKey, GenKey, PreprocessedVolumeM3, WasteCode, OriginatingStateOrCompact,"
    " WasteDescription, MaximumPackageRadiationLevel, Weight) VALUES"
    " (1, 1, 1, '2.5 ', 'C', 'Southeast ', 'Resins ', 12.5, 'heavy'), (2, 1, 2, 2.25, 'p', NULL, NULL, '0.5 ', ' 1500')",
    "INSERT INTO tbl542Manifests (F542GenKey, ManifestId, ShippingDate) VALUES"
    " (1, 'R-1 ', 45000), (1, 'r-2', '2023-01-05'), (2, 'R-3', NULL), (2, NULL, '2023-01-06 00:00:00')",
    // Containers: one on M-1's first DOT line, one in the inventory.
    "INSERT INTO tblWastePackages (PackageKey, GenKey, ManifestKey, DOTKey, PackageNumber, Location, PackageWeight,"
    " PackageVolume, AsOfDate, PackageReceived, PercentOrActual, UnitOfMeasureType, RadLevelAtSurface, Barnwell1ACode) VALUES"
    " (1, 1, 1, 1, 'C-1', 'Bay 2 ', '100 ', 'one drum', 45000, '2023-03-15', 'A', 'US', 12, 10),"
    " (2, 2, NULL, NULL, 'c-2 ', NULL, 2.5, ' 3', '2024-01-02 00:00:00', NULL, 'P', 'SI', '0.5 mR', NULL)",
    "UPDATE tblWastePackages SET TotalActivity = 0.5 WHERE PackageKey = 2",
    "INSERT INTO tblPackageWasteDescriptions (WasteDescKey, PackageKey, GenKey, WasteDesc1Code, WasteWeightLbs, ChemicalForm,"
    " BarnwellCode2AG, ChelatingAgentPercentage) VALUES"
    " (1, 1, 1, 10, '10 ', 'resin ', NULL, 5), (2, 2, 2, 11, 'light', NULL, 1, '0.1 ')",
    "INSERT INTO tblPackageNuclides (PackageKey, NuclideName, ActivityCi, Weight, WeightUnit, Concentration_pCiGm) VALUES"
    " (1, 'Co-60', 0.5, '2.5', 'gms', NULL), (1, 'U-235', 0.25, '1.5', 'lbs', NULL), (1, NULL, 0.125, NULL, NULL, NULL),"
    " (1, 'co-60', 0.0625, NULL, NULL, '1E3'), (1, 'Pu-239', '0.5 ', ' 3', 'GMS', 'none'),"
    " (2, 'H-3', 0.5, NULL, NULL, NULL), (2, '  ', NULL, 2, 'gms', NULL)",
    "INSERT INTO tblWasteDescriptionNuclides (WasteDescKey, NuclideName, ActivityCi, Weight, WeightUnit, Concentration_pCiGm)"
    " VALUES (1, 'Cs-137', 0.25, NULL, NULL, '1E3'), (1, '   ', 0.5, NULL, NULL, NULL),"
    " (2, 'U-238', 1e-3, '2', 'kgs', NULL), (2, '', 'lots', NULL, NULL, NULL)",
};

const QString kResummarise =
    QStringLiteral("Would you like to re-summarize the weights and totals for this container as they appear on the 540 form?");

class EditorsLeftAlone;

// An editor's road: opens it on every record it edits, as its user does, and closes it.
struct EditorRoad {
    const char* name;
    std::function<void(EditorsLeftAlone&, CloseBy)> openAndCloseEach;
};

void PrintTo(const EditorRoad& road, std::ostream* os)
{
    *os << road.name;
}

class EditorsLeftAlone : public ::testing::TestWithParam<EditorRoad>
{
protected:
    EditorsLeftAlone()
    {
        objOptions->setShowAllNuclides(true);
        objOptions->setAdminUser(true);
        for (const QString& statement : kHandedOver)
            ExecuteSql(statement);
    }

public:
    // Every row of every table, in a stable order. The saves of the container and manifest
    // editors write their child rows anew under new keys and stamp the time of the save, which
    // are left out.
    static QStringList everyTable()
    {
        static const QStringList writtenAnew{"PackageLastUpdated", "TotalActivity", "WasteDescKey", "WasteDescNuclideKey",
                                             "PackageNuclideKey"};
        const RowArray tables = QueryRows(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name");
        QStringList stored;
        for (int row = 0; row < tables.rowCount(); ++row) {
            QStringList rows = StoredBytes(tables.at(0, row).stringValue(), writtenAnew);
            rows.sort();
            stored << tables.at(0, row).stringValue() + ':' << rows;
        }
        return stored;
    }

    static void close(QWidget* window, CloseBy by)
    {
        if (!window)
            return;
        if (by == CloseBy::OwnClose)
            QTest::mouseClick(FindControl<QAbstractButton>(window, "cmdClose"), Qt::LeftButton);
        else
            CloseByTitleBar(window);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The user tabs through the window's boxes from the first to the last, on each of its pages,
    // typing nothing. A box that takes Tab as text is left as the user leaves it, for the next
    // in the tab order.
    static void tabThrough(QWidget* window)
    {
        auto* pages = window->findChild<QTabBar*>();
        for (int page = 0; page < (pages ? pages->count() : 1); ++page) {
            if (pages)
                pages->setCurrentIndex(page);
            tabThroughPage(window);
        }
    }
    static void tabThroughPage(QWidget* window)
    {
        showActive(window);
        EXPECT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
        if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != window)
            leaveFor(window);
        QWidget* first = QApplication::focusWidget();
        ASSERT_TRUE(first && first->window() == window) << window->metaObject()->className();
        QWidget* at = first;
        for (int step = 0; step < 200 && at; ++step) {
            if (takesTab(at))
                leaveFor(at);
            else
                QTest::keyClick(at, Qt::Key_Tab);
            QCoreApplication::processEvents();
            QWidget* next = QApplication::focusWidget();
            if (next == at)
                return; // refused: the message says why
            if (next == first || !next || next->window() != window)
                return;
            at = next;
        }
    }
    static bool takesTab(const QWidget* box)
    {
        if (auto* text = qobject_cast<const QTextEdit*>(box))
            return !text->tabChangesFocus() && !text->isReadOnly();
        if (auto* text = qobject_cast<const QPlainTextEdit*>(box))
            return !text->tabChangesFocus() && !text->isReadOnly();
        return false;
    }
    static void leaveFor(QWidget* box)
    {
        for (QWidget* next = box->nextInFocusChain(); next != box; next = next->nextInFocusChain()) {
            if ((next->focusPolicy() & Qt::TabFocus) && next->isVisible() && next->isEnabled() &&
                next->window() == box->window()) {
                next->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    }
    static void passThroughAndClose(QWidget* window, CloseBy by)
    {
        if (!window)
            return;
        tabThrough(window);
        close(window, by);
    }
    static void showActive(QWidget* window)
    {
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    static void click(QWidget* window, const char* name)
    {
        QTest::mouseClick(FindControl<QAbstractButton>(window, name), Qt::LeftButton);
    }
    // Highlights the row alone, as a click on it does.
    static void highlight(QWidget* window, const char* list, int row)
    {
        auto* view = FindControl<ListView>(window, list);
        view->clearSelection();
        view->topLevelItem(row)->setSelected(true);
        view->setCurrentItem(view->topLevelItem(row), 0, QItemSelectionModel::NoUpdate);
    }
    static int rowCount(QWidget* window, const char* list) { return FindControl<ListView>(window, list)->topLevelItemCount(); }
    static QList<qint32> keys(const char* sql)
    {
        QList<qint32> found;
        const RowArray rows = QueryRows(QString::fromLatin1(sql));
        for (int row = 0; row < rows.rowCount(); ++row)
            found << qint32(rows.at(0, row).longValue());
        return found;
    }

    // Each record of a maintenance window's list shown in turn, then the window closed.
    static void pageThrough(QWidget* window, CloseBy by)
    {
        QPointer<QWidget> shown = window;
        showActive(window);
        auto* list = window->findChild<ListView*>();
        EXPECT_GE(list->topLevelItemCount(), 2);
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            list->setFocus();
            list->setCurrentItem(list->topLevelItem(row));
            QCoreApplication::processEvents();
            tabThrough(window);
        }
        close(window, by);
        EXPECT_TRUE(!shown || !shown->isVisible());
        delete shown.data();
    }

    SharedConnectionFixture database;
    ScriptedUi dialogs;
    ScriptedUi::Install installed{dialogs};
};

// The editor of the kind on each record the query lists, in EDIT as its Edit button leaves it;
// the windows it opens on the record's parts opened and closed, then the record saved and the
// editor closed.
template <class Editor>
void editEach(EditorsLeftAlone& test, CloseBy by, const char* keys, void (Editor::*load)(qint32),
              const std::function<void(Editor*)>& openAndCloseParts)
{
    for (const qint32 key : EditorsLeftAlone::keys(keys)) {
        SCOPED_TRACE(key);
        QPointer<Editor> editor = new Editor;
        (editor->*load)(key);
        EditorsLeftAlone::showActive(editor);
        EditorsLeftAlone::click(editor, "cmdEditSave");
        ASSERT_EQ(editor->DataMode(), "EDIT") << test.dialogs.messages().join('\n').toStdString();
        EditorsLeftAlone::tabThrough(editor);
        openAndCloseParts(editor);
        EXPECT_EQ(test.dialogs.messages(), QStringList());
        EditorsLeftAlone::click(editor, "cmdEditSave");
        EXPECT_EQ(editor->DataMode(), "VIEW") << test.dialogs.messages().join('\n').toStdString();
        // The save of a container on a DOT line offers to summarise the line again; the
        // scripted answer declines.
        if (!test.dialogs.messages().isEmpty())
            EXPECT_EQ(test.dialogs.messages(), QStringList{kResummarise});
        test.dialogs.clear();
        EditorsLeftAlone::close(editor, by);
        delete editor.data();
    }
}

// Each waste description, nuclide (of either level) and the site codes of each container, each
// passed through box by box but the nuclide's: leaving its activity box works out the material
// weight from the activity again, as designed.
void containersAndTheirWindows(EditorsLeftAlone& test, CloseBy by)
{
    editEach<frmWastePackage>(test, by, "SELECT PackageKey FROM tblWastePackages", &frmWastePackage::LoadPackage,
                              [by](frmWastePackage* editor) {
                                  const auto closeChildren = [&](bool passThrough) {
                                      for (QWidget* child : editor->ChildWindows()) {
                                          if (passThrough)
                                              EditorsLeftAlone::passThroughAndClose(child, by);
                                          else
                                              EditorsLeftAlone::close(child, by);
                                      }
                                  };
                                  for (const auto& [list, edit, passThrough] :
                                       {std::tuple{"lvwWasteDescs", "cmdEditWd", true},
                                        std::tuple{"lvwPkgNuclides", "cmdEditNuc", false}}) {
                                      for (int row = 0; row < EditorsLeftAlone::rowCount(editor, list); ++row) {
                                          EditorsLeftAlone::highlight(editor, list, row);
                                          EditorsLeftAlone::click(editor, edit);
                                          closeChildren(passThrough);
                                      }
                                  }
                                  EditorsLeftAlone::click(editor, "cmdSiteSpecific");
                                  closeChildren(true);
                              });
}

// Each DOT line, Form 542 line and Form 542 reference of each manifest, each passed through box by box.
void manifestsAndTheirWindows(EditorsLeftAlone& test, CloseBy by)
{
    editEach<frmManifests>(test, by, "SELECT ManifestKey FROM tblManifests", &frmManifests::LoadManifest, [&test, by](frmManifests* editor) {
        // The signature block of the manifest that has one, and its OK.
        if (!editor->objMan().Whole(clsManifest::kSignOrigName).isNull()) {
            test.dialogs.answer(MsgResult::Yes);   // the reminder of what the block needs
            EditorsLeftAlone::click(editor, "cmdAuthSig");
            test.dialogs.clear();
            QPointer<frmAuthSign> signature = editor->findChild<frmAuthSign*>();
            ASSERT_TRUE(signature);
            EditorsLeftAlone::tabThrough(signature);
            EditorsLeftAlone::click(signature, "cmdOK");
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(!signature || !signature->isVisible());
        }
        for (int row = 0; row < EditorsLeftAlone::rowCount(editor, "lvwDOTDesc"); ++row) {
            EditorsLeftAlone::highlight(editor, "lvwDOTDesc", row);
            EditorsLeftAlone::click(editor, "cmdEditDot");
            EditorsLeftAlone::passThroughAndClose(editor->findChild<frmDOTDescription*>(), by);
        }
        for (int row = 0; row < EditorsLeftAlone::rowCount(editor, "lvw542Gens"); ++row) {
            EditorsLeftAlone::highlight(editor, "lvw542Gens", row);
            EditorsLeftAlone::click(editor, "cmdEdit542");
            QPointer<frmGenerators542> line = editor->findChild<frmGenerators542*>();
            ASSERT_TRUE(line);
            for (int reference = 0; reference < EditorsLeftAlone::rowCount(line, "lvwManifests"); ++reference) {
                EditorsLeftAlone::highlight(line, "lvwManifests", reference);
                EditorsLeftAlone::click(line, "cmdEditMan");
                EditorsLeftAlone::passThroughAndClose(line->findChild<frmManifests542*>(), by);
            }
            EditorsLeftAlone::passThroughAndClose(line, by);
        }
    });
}

// A maintenance window of the kind, shown on each record of its list.
template <class Window>
EditorRoad maintenance(const char* name)
{
    return {name, [](EditorsLeftAlone&, CloseBy by) { EditorsLeftAlone::pageThrough(new Window, by); }};
}

EditorRoad wasteCodes()
{
    return {"waste_codes", [](EditorsLeftAlone&, CloseBy by) {
                auto* codes = new frmMtnCodes;
                codes->setUseCodeType(QStringLiteral("WASTE CODES"));
                codes->setCodeHeader(QStringLiteral("Waste Codes"));
                EditorsLeftAlone::pageThrough(codes, by);
            }};
}

} // namespace

TEST_P(EditorsLeftAlone, OpenedOnEveryRecordAndClosedChangeNoStoredByte)
{
    for (const CloseBy by : {CloseBy::OwnClose, CloseBy::TitleBar}) {
        SCOPED_TRACE(by == CloseBy::OwnClose ? "own Close" : "title bar");
        const QStringList before = everyTable();
        GetParam().openAndCloseEach(*this, by);
        EXPECT_EQ(dialogs.messages(), QStringList());
        dialogs.clear();
        const QStringList after = everyTable();
        for (qsizetype row = 0; row < std::max(before.size(), after.size()); ++row)
            EXPECT_EQ(after.value(row), before.value(row)) << row;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryEditor, EditorsLeftAlone,
                         ::testing::Values(EditorRoad{"containers", containersAndTheirWindows},
                                           EditorRoad{"manifests", manifestsAndTheirWindows},
                                           maintenance<frmMtnNuclideList>("nuclide_list"), wasteCodes(),
                                           maintenance<frmMtnCarriers>("carriers"),
                                           maintenance<frmMtnGenerators>("generators"),
                                           maintenance<frmMtnProperShipNames>("proper_shipping_names"),
                                           maintenance<frmMtnAuthSign>("signature_blocks"),
                                           maintenance<frmMtnGenericManifests>("generic_manifests"),
                                           maintenance<frmMtnManifestTemplates>("manifest_templates")),
                         [](const ::testing::TestParamInfo<EditorRoad>& info) { return std::string(info.param.name); });

namespace {
class TypedOverHandedOver : public EditorsLeftAlone
{
};
} // namespace

// Boxes of a handed-over manifest shown as stored, then typed over key by key, Backspace and
// other letter case included: what the user typed is stored, and a carrier typed anew fills
// its address, when the manifest is saved and its windows closed by their title bars.
TEST_F(TypedOverHandedOver, StoresWhatTheUserTyped)
{
    QPointer<frmManifests> editor = new frmManifests;
    editor->LoadManifest(1);
    showActive(editor);
    click(editor, "cmdEditSave");
    ASSERT_EQ(editor->DataMode(), "EDIT");
    const KeysLeftBy typed[] = {{"m-1x\b", LeaveBy::Tab, "m-1"}, {"slow freight", LeaveBy::Tab, "slow freight"}};
    EXPECT_EQ(TypeKeyByKeyAndLeave(editor, "txtManifestNumber", typed[0]), typed[0].shown) << typed[0];
    EXPECT_EQ(TypeKeyByKeyAndLeave(editor, "cboCarrierName", typed[1]), typed[1].shown) << typed[1];

    highlight(editor, "lvwDOTDesc", 0);
    click(editor, "cmdEditDot");
    QPointer<frmDOTDescription> line = editor->findChild<frmDOTDescription*>();
    ASSERT_TRUE(line);
    const KeysLeftBy chosen{"SCO-I", LeaveBy::Tab, "SCO-I"};
    EXPECT_EQ(TypeKeyByKeyAndLeave(line, "cboLSA_SCO_Class", chosen), chosen.shown) << chosen;
    ASSERT_TRUE(PressKeysInInput(line, FindControl(line, "rtDOTDescription"), QStringLiteral("LSA-I")));
    EXPECT_TRUE(CloseByTitleBar(line));

    click(editor, "cmdEditSave");
    EXPECT_EQ(editor->DataMode(), "VIEW") << dialogs.messages().join('\n').toStdString();
    EXPECT_TRUE(CloseByTitleBar(editor));
    delete editor.data();

    const RowArray manifest = QueryRows("SELECT ManifestNumber, CarrierName, CarrierZipCode FROM tblManifests WHERE ManifestKey = 1");
    EXPECT_EQ(manifest.at(0, 0), Value("m-1"));
    EXPECT_EQ(manifest.at(1, 0), Value("slow freight"));
    EXPECT_EQ(CellText(manifest.at(2, 0)), "29202");
    const RowArray description = QueryRows("SELECT LSA_SCO_Class, DotDescription FROM tblDOTDescriptions WHERE DOTKey = 1");
    EXPECT_EQ(description.at(0, 0), Value("SCO-I"));
    EXPECT_EQ(description.at(1, 0), Value("LSA-I"));
}
