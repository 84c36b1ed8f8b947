#include "ManifestTabsFixture.h"

#include "container_editor/windows/frmSelectMultiplePackages.h"
#include "core/ValueText.h"
#include "manifest_editor/windows/frmManifestSelection.h"
#include "manifests/windows/dlgDOTSort.h"
#include "manifests/windows/dlgPickProperShippingName.h"
#include "manifests/windows/frmDOTDescription.h"
#include "manifests/windows/frmSelectDOTPackages.h"
#include "inventory/WasteClassification.h"
#include "manifest_forms/ManifestFormLayout.h"
#include "manifest_forms/ManifestPrintout.h"
#include "manifests/ManifestTypeInfo.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/PdfExport.h"
#include "platform/rtf/RtfReader.h"

#include "support/TestFolder.h"
#include "support/WindowPlacementChecks.h"
#include "support/EnterAnswers.h"

#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>

namespace {

const QString kBraceName = QStringLiteral("Radioactive material {LSA-II}");

class ManifestDotLinesTest : public ManifestTabsTest
{
protected:
    ManifestDotLinesTest()
    {
        ExecuteSql("DELETE FROM tblProperShippingNames");
        ExecuteSql("INSERT INTO tblProperShippingNames (Description) VALUES (?)", {kBraceName});
    }

    static QList<frmDOTDescription*> descriptionEditors(frmManifests* editor)
    {
        return editor->findChildren<frmDOTDescription*>(QString(), Qt::FindDirectChildrenOnly);
    }
    static ListView* dotList(frmManifests* editor) { return control<ListView>(editor, "lvwDOTDesc"); }
    // Answers the container picker, selecting the numbers named or cancelling; notes what it
    // offered.
    static void answerContainerPicker(const std::optional<QStringList>& containers, QStringList* offered = nullptr)
    {
        whenShown<frmSelectDOTPackages>([containers, offered](frmSelectDOTPackages& picker) {
            if (offered)
                *offered = column(picker.lstPackages()->listView(), 1);
            if (!containers) {
                click(&picker, "cmdCancel");
                return;
            }
            highlight(picker.lstPackages()->listView(), 1, *containers);
            click(&picker, "cmdSelect");
        });
    }
    // Answers the name picker, choosing the one stored name or cancelling.
    static void answerNamePicker(bool chooseName)
    {
        whenShown<dlgPickProperShippingName>([chooseName](dlgPickProperShippingName& picker) {
            if (!chooseName)
                return;
            highlight(control<ListView>(&picker, "lvwList"), 0, {kBraceName});
            click(&picker, "cmdSelect");
        });
    }
    // Answers the container picker and, when containers were selected, the name picker.
    static void answerGroupAdd(const std::optional<QStringList>& containers, bool chooseName, QStringList* offered = nullptr)
    {
        answerContainerPicker(containers, offered);
        if (containers)
            answerNamePicker(chooseName);
    }
};

TEST_F(ManifestDotLinesTest, AGroupAddGivesOneDescriptionPerContainerUnderTheChosenName)
{
    const Value& here = manifestKeys.at(0);
    const Value held = addDescription(here, "Held");
    addContainerOn(here, "HELD", held);
    for (const char* number : {"C-1", "C-2", "C-3"})
        addContainerOn(here, number);
    QPointer<frmManifests> editor = openInEdit(here);

    QStringList offered;
    dialogs.answer(MsgResult::Yes);
    answerGroupAdd(QStringList{"C-1", "C-2", "C-3"}, true, &offered);
    click(editor, "cmdAddDot");
    offered.sort();
    EXPECT_EQ(offered, (QStringList{"C-1", "C-2", "C-3"}));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().at(0).title, "Add DOT Description");

    QList<Value> created;
    QStringList numbers;
    for (const clsDotDescription& description : editor->objMan().DOT()) {
        if (description.DOTKey() == held)
            continue;
        created << description.DOTKey();
        numbers << CStr(description.IdentificationNumber());
        EXPECT_EQ(description.DotDescription(), Value(kBraceName));
        // The brace is escaped, so the stored RTF stays whole and reads as the name.
        EXPECT_TRUE(CStr(description.DotDescriptionRTF()).contains("Radioactive material \\{LSA-II\\}"));
        EXPECT_EQ(description.ManifestKey(), here);
        ASSERT_EQ(description.Packages().Count(), 1);
        EXPECT_EQ(CStr(description.Packages().begin()->PackageNumber()), CStr(description.IdentificationNumber()));
    }
    numbers.sort();
    EXPECT_EQ(numbers, (QStringList{"C-1", "C-2", "C-3"}));
    EXPECT_EQ(column(dotList(editor), 1).count(kBraceName), 3);

    const QList<frmDOTDescription*> opened = descriptionEditors(editor);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.at(0)->lngDOTKey, qint32(created.at(0).longValue()));
    EXPECT_TRUE(opened.at(0)->blnRecalc);
}

// The description editor opens centred on the screen, wherever the manifest editor stands.
TEST_F(ManifestDotLinesTest, TheDescriptionEditorOpensCentredOnTheScreen)
{
    QPointer<frmManifests> editor = openInEdit(manifestKeys.at(0));
    const QRect area = editor->screen()->availableGeometry();
    editor->move(area.topLeft());
    ActivateWindow(editor);
    dialogs.answer(MsgResult::No);
    click(editor, "cmdAddDot");
    ASSERT_EQ(descriptionEditors(editor).size(), 1);
    ExpectCentredOver(descriptionEditors(editor).first(), area);
}

TEST_F(ManifestDotLinesTest, ACancelledContainerPickerAddsOneEmptyDescriptionAndACancelledNameNone)
{
    addContainerOn(manifestKeys.at(0), "C-1");
    QPointer<frmManifests> editor = openInEdit(manifestKeys.at(0));

    dialogs.answer(MsgResult::Yes);
    answerGroupAdd(QStringList{"C-1"}, false);
    click(editor, "cmdAddDot");
    EXPECT_EQ(editor->objMan().DOT().Count(), 0);
    EXPECT_TRUE(descriptionEditors(editor).isEmpty());

    for (const bool group : {true, false}) {
        SCOPED_TRACE(group ? "picker cancelled" : "No");
        dialogs.answer(group ? MsgResult::Yes : MsgResult::No);
        if (group)
            answerGroupAdd(std::nullopt, false);
        const int before = editor->objMan().DOT().Count();
        click(editor, "cmdAddDot");
        ASSERT_EQ(editor->objMan().DOT().Count(), before + 1);
        EXPECT_EQ(dotList(editor)->topLevelItemCount(), before + 1);
        frmDOTDescription* opened = descriptionEditors(editor).last();
        EXPECT_FALSE(opened->blnRecalc);
        const auto added = editor->objMan().DOT().Item(opened->lngDOTKey, false);
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(CellText(added->DotDescription()), "");
        EXPECT_EQ(CellText(added->IdentificationNumber()), "");
        EXPECT_EQ(added->Packages().Count(), 0);
    }
}

TEST_F(ManifestDotLinesTest, EditAndDeleteAskForAHighlightedLineAndDeleteConfirms)
{
    const Value& here = manifestKeys.at(0);
    QPointer<frmManifests> editor = openInEdit(here);
    click(editor, "cmdEditDot");
    click(editor, "cmdSetDOTSortOrder");
    EXPECT_EQ(dialogs.messages(), (QStringList{"There are no DOT descriptions to edit.  Press \"Add\" to add one.",
                                               "You can only reorder when there are more than 1 DOT descriptions"}));

    const Value first = addDescription(here, "First");
    const Value second = addDescription(here, "Second");
    const Value third = addDescription(here, "Third");
    editor = openInEdit(here);
    dotList(editor)->clearSelection();
    dialogs.clear();
    click(editor, "cmdEditDot");
    click(editor, "cmdDeleteDot");
    EXPECT_EQ(dialogs.messages(), (QStringList{"You must highlight at least one DOT description to edit",
                                               "There are no selected DOT descriptions to delete."}));

    highlight(dotList(editor), 1, {"First", "Third"});
    click(editor, "cmdEditDot");
    ASSERT_EQ(descriptionEditors(editor).size(), 1);
    EXPECT_EQ(descriptionEditors(editor).at(0)->lngDOTKey, qint32(third.longValue()));

    dialogs.clear();
    dialogs.answer(MsgResult::No);
    highlight(dotList(editor), 1, {"First", "Third"});
    click(editor, "cmdDeleteDot");
    EXPECT_EQ(editor->objMan().DOT().Count(), 3);
    dialogs.answer(MsgResult::Yes);
    click(editor, "cmdDeleteDot");
    dialogs.answer(MsgResult::Yes);
    highlight(dotList(editor), 1, {"Second"});
    click(editor, "cmdDeleteDot");
    ASSERT_EQ(dialogs.shown().size(), 3);
    EXPECT_EQ(dialogs.shown().at(0).text, "Are you sure you would like to delete these 2 DOT descriptions?");
    EXPECT_EQ(dialogs.shown().at(0).title, "Confirm");
    EXPECT_EQ(dialogs.shown().at(2).text, "Are you sure you would like to delete this DOT description?");
    EXPECT_EQ(editor->objMan().DOT().Count(), 0);
    EXPECT_EQ(dotList(editor)->topLevelItemCount(), 0);
    // Nothing reaches the database before Save.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblDOTDescriptions WHERE DOTKey IN (?, ?)", {first, second}), 2);
}

// Enter at the delete questions of the DOT descriptions and of the Form 542 lines answers No.
TEST_F(ManifestDotLinesTest, EnterAtADeleteQuestionDeletesNothing)
{
    const Value& here = manifestKeys.at(0);
    addDescription(here, "First");
    QPointer<frmManifests> editor = openInEdit(here);
    highlight(dotList(editor), 1, {"First"});
    {
        EnterAnswers enter;
        click(editor, "cmdDeleteDot");
        EXPECT_EQ(enter.texts, QStringList{"Are you sure you would like to delete this DOT description?"});
    }
    EXPECT_EQ(editor->objMan().DOT().Count(), 1);
    EXPECT_EQ(dotList(editor)->topLevelItemCount(), 1);
}

TEST_F(ManifestDotLinesTest, ReorderOpensTheSortDialogFromTwoDescriptions)
{
    addDescription(manifestKeys.at(0), "First");
    QPointer<frmManifests> editor = openInEdit(manifestKeys.at(0));
    click(editor, "cmdSetDOTSortOrder");
    EXPECT_EQ(dialogs.messages(), QStringList{"You can only reorder when there are more than 1 DOT descriptions"});

    addDescription(manifestKeys.at(0), "Second");
    editor = openInEdit(manifestKeys.at(0));
    bool shown = false;
    whenShown<dlgDOTSort>([&shown](dlgDOTSort&) { shown = true; });
    click(editor, "cmdSetDOTSortOrder");
    EXPECT_TRUE(shown);
    EXPECT_EQ(dialogs.messages().size(), 1);
}

const QStringList kRoadContainers{"RB-24-001", "RB-24-002", "RB-24-003", "RB-24-004"};

// A new manifest entered as a user enters it, on a database that has never held a DOT line:
// four containers, three of them described as a group and RB-24-003 alone in the
// description editor. Auto-sort is on, as it is by default, so the descriptions are listed
// in another order than the one they were made in.
class NewManifestSaveTest : public ManifestDotLinesTest
{
protected:
    NewManifestSaveTest()
    {
        objOptions->setAutoSortDOT(true);
        for (const QString& number : kRoadContainers)
            containers << addContainer(number);
        list.show();
    }

    QPointer<frmManifests> enterManifest(const QString& number)
    {
        QPointer<frmManifests> editor = add();
        EXPECT_TRUE(TypeIntoAndLeave(editor, "txtManifestNumber", number));
        EXPECT_TRUE(TypeIntoAndLeave(editor, "cboManType", "NRC"));
        whenShown<frmSelectMultiplePackages>([](frmSelectMultiplePackages& picker) {
            highlight(picker.lstPackages()->listView(), 1, kRoadContainers);
            click(&picker, "cmdSelect");
        });
        click(editor, "cmdAddPkg");

        dialogs.answer(MsgResult::Yes);
        answerGroupAdd(QStringList{"RB-24-001", "RB-24-002", "RB-24-004"}, true);
        click(editor, "cmdAddDot");
        descriptionEditors(editor).last()->close();

        // No group; then the requery after the container is chosen.
        dialogs.answer(MsgResult::No).answer(MsgResult::Yes);
        click(editor, "cmdAddDot");
        frmDOTDescription* single = descriptionEditors(editor).last();
        answerContainerPicker(QStringList{"RB-24-003"});
        click(single, "cmdAddPkg");
        answerNamePicker(true);
        click(single, "cmdPick");
        single->close();
        EXPECT_EQ(column(dotList(editor), 1).count(kBraceName), 4);
        dialogs.clear();
        return editor;
    }
    // Each container's manifest number and the shipping name and identification number of
    // the DOT line that holds it.
    QStringList storedContainerLines() const
    {
        QStringList lines;
        for (const Value& container : containers) {
            const RowArray row = QueryRows(
                "SELECT m.ManifestNumber, d.DotDescription, d.IdentificationNumber FROM tblWastePackages p"
                " LEFT JOIN tblManifests m ON m.ManifestKey = p.ManifestKey"
                " LEFT JOIN tblDOTDescriptions d ON d.DOTKey = p.DOTKey AND d.ManifestKey = p.ManifestKey"
                " WHERE p.PackageKey = ?",
                {container});
            lines << QStringLiteral("%1 %2 %3").arg(CellText(row.at(0, 0)), CellText(row.at(1, 0)), CellText(row.at(2, 0)));
        }
        return lines;
    }
    static QStringList wholeManifest(const QString& number)
    {
        QStringList lines;
        for (const QString& container : kRoadContainers)
            lines << QStringLiteral("%1 %2 %3").arg(number, kBraceName, container);
        return lines;
    }
    // Everything the database holds of manifests, DOT lines and container links.
    static QStringList storedRows()
    {
        QStringList rows;
        for (const char* sql : {"SELECT ManifestKey, ManifestNumber FROM tblManifests ORDER BY ManifestKey",
                                "SELECT DOTKey, ManifestKey, DotDescription, IdentificationNumber, SortOrder"
                                " FROM tblDOTDescriptions ORDER BY DOTKey",
                                "SELECT PackageKey, ManifestKey, DOTKey FROM tblWastePackages ORDER BY PackageKey"}) {
            const RowArray table = QueryRows(sql);
            for (int row = 0; row < table.rowCount(); ++row) {
                QStringList cells;
                for (int cell = 0; cell < table.columnCount(); ++cell)
                    cells << CellText(table.at(cell, row));
                rows << cells.join(u'|');
            }
        }
        return rows;
    }
    static QList<Value> storedDotKeys()
    {
        const RowArray rows = QueryRows("SELECT DOTKey FROM tblDOTDescriptions ORDER BY SortOrder");
        QList<Value> keys;
        for (int row = 0; row < rows.rowCount(); ++row)
            keys << rows.at(0, row);
        return keys;
    }
    static QList<Value> dotKeys(frmManifests* editor)
    {
        QList<Value> keys;
        for (const clsDotDescription& description : editor->objMan().DOT())
            keys << description.DOTKey();
        return keys;
    }
    // The manifest numbers the open manifest list shows.
    QStringList listed() { return column(control<ListView>(&list, "lvwManifests"), 0); }

    QList<Value> containers;
    frmManifestSelection list;
};

// The first save stores every description on its own line with its container, the editor
// holds the stored keys, and the open manifest list shows the manifest without a search.
TEST_F(NewManifestSaveTest, AGroupAndASingleDescriptionSaveWholeOnTheFirstSave)
{
    QPointer<frmManifests> editor = enterManifest("RB-M-1");
    click(editor, "cmdEditSave");
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
    EXPECT_EQ(editor->DataMode(), "VIEW");
    EXPECT_EQ(storedContainerLines(), wholeManifest("RB-M-1"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblDOTDescriptions"), 4);
    EXPECT_TRUE(listed().contains("RB-M-1"));

    const QList<Value> keys = dotKeys(editor);
    EXPECT_EQ(storedDotKeys(), keys);
    // Saved again, after Edit has sorted the list once more, every line keeps its row.
    click(editor, "cmdEditSave");
    click(editor, "cmdEditSave");
    EXPECT_EQ(editor->DataMode(), "VIEW");
    EXPECT_EQ(storedDotKeys(), keys);
    EXPECT_EQ(storedContainerLines(), wholeManifest("RB-M-1"));
}

// A failure met part-way through a save, made by a statement run before it and undone by
// another after it.
struct SaveFailure
{
    const char* name;
    const char* inject;
    const char* undo;
};

void PrintTo(const SaveFailure& failure, std::ostream* out)
{
    *out << failure.name;
}

const char* const kRefuseLastLink =
    "CREATE TEMP TRIGGER refuse BEFORE UPDATE OF DOTKey ON tblWastePackages"
    " WHEN NEW.PackageNumber = 'RB-24-004' AND NEW.DOTKey IS NOT NULL BEGIN SELECT RAISE(ABORT, 'refused'); END";

class FailingSaveTest : public NewManifestSaveTest, public ::testing::WithParamInterface<SaveFailure>
{
};

// A save that fails part-way stores nothing of the new manifest, and the editor keeps every
// entry and the keys it had, so that Save can be pressed again.
TEST_P(FailingSaveTest, NothingOfTheNewManifestIsStoredAndSaveCanBePressedAgain)
{
    QPointer<frmManifests> editor = enterManifest("RB-M-1");
    const QStringList before = storedRows();
    const QList<Value> keys = dotKeys(editor);
    ExecuteSql(GetParam().inject);
    click(editor, "cmdEditSave");
    ExecuteSql(GetParam().undo);

    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().at(0).icon, MsgIcon::Critical);
    EXPECT_EQ(storedRows(), before);
    EXPECT_FALSE(listed().contains("RB-M-1"));
    EXPECT_EQ(editor->DataMode(), "EDIT");
    EXPECT_EQ(text(editor, "txtManifestNumber"), "RB-M-1");
    EXPECT_EQ(control<ctlPackageList>(editor, "lstPackages")->ListItems().size(), 4);
    EXPECT_EQ(column(dotList(editor), 1).count(kBraceName), 4);
    EXPECT_TRUE(editor->objMan().ManifestKey().isNull());
    EXPECT_EQ(dotKeys(editor), keys);

    click(editor, "cmdEditSave");
    EXPECT_EQ(editor->DataMode(), "VIEW");
    EXPECT_EQ(storedContainerLines(), wholeManifest("RB-M-1"));
    EXPECT_TRUE(listed().contains("RB-M-1"));
}

INSTANTIATE_TEST_SUITE_P(
    PartWay, FailingSaveTest,
    ::testing::Values(SaveFailure{"ContainerLinkRefused", kRefuseLastLink, "DROP TRIGGER temp.refuse"},
                      // The first line takes the last 32-bit key, the second one past it.
                      SaveFailure{"LineKeyPast32Bits",
                                  "UPDATE sqlite_sequence SET seq = 2147483646 WHERE name = 'tblDOTDescriptions'",
                                  "UPDATE sqlite_sequence SET seq = 0 WHERE name = 'tblDOTDescriptions'"}),
    [](const ::testing::TestParamInfo<SaveFailure>& info) { return std::string(info.param.name); });

// An edit of a stored manifest that fails part-way leaves the manifest as it was stored.
TEST_F(NewManifestSaveTest, AFailedSaveOfAStoredManifestLeavesItAsItWas)
{
    QPointer<frmManifests> editor = enterManifest("RB-M-1");
    click(editor, "cmdEditSave");
    ASSERT_EQ(editor->DataMode(), "VIEW");
    const QStringList before = storedRows();

    click(editor, "cmdEditSave");
    ASSERT_TRUE(TypeIntoAndLeave(editor, "txtManifestNumber", "RB-M-2"));
    dialogs.answer(MsgResult::Yes);
    highlight(dotList(editor), 0, {"RB-24-002"});
    click(editor, "cmdDeleteDot");
    ExecuteSql(kRefuseLastLink);
    dialogs.clear();
    click(editor, "cmdEditSave");
    ExecuteSql("DROP TRIGGER temp.refuse");

    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(storedRows(), before);
    EXPECT_EQ(editor->DataMode(), "EDIT");
    EXPECT_EQ(text(editor, "txtManifestNumber"), "RB-M-2");
    EXPECT_EQ(dotList(editor)->topLevelItemCount(), 3);

    click(editor, "cmdEditSave");
    EXPECT_EQ(editor->DataMode(), "VIEW");
    QStringList expected = wholeManifest("RB-M-2");
    expected[1] = "RB-M-2  ";   // RB-24-002 stays on the manifest without a line
    EXPECT_EQ(storedContainerLines(), expected);
}

// A name picked with List into a new description ends at the name: leaving the box stores no
// line break after it, its rich text holds the one line the box shows, and Form 540 prints the
// waste description on that line.
TEST_F(ManifestDotLinesTest, APickedNameIsStoredAndPrintedWithoutALineBreakAfterIt)
{
    const Value& here = manifestKeys.at(0);
    QPointer<frmManifests> editor = openInEdit(here);
    dialogs.answer(MsgResult::No);   // one description, not a group
    click(editor, "cmdAddDot");
    ASSERT_EQ(descriptionEditors(editor).size(), 1);
    frmDOTDescription* opened = descriptionEditors(editor).first();
    whenShown<dlgPickProperShippingName>([](dlgPickProperShippingName& picker) {
        highlight(control<ListView>(&picker, "lvwList"), 0, {kBraceName});
        click(&picker, "cmdSelect");
    });
    click(opened, "cmdPick");
    showActive(opened);
    auto* box = control<QTextEdit>(opened, "rtDOTDescription");
    ASSERT_EQ(QApplication::focusWidget(), box) << "List leaves the focus in the box";
    ASSERT_TRUE(TypeIntoAndLeave(opened, "txtWasteDescription", "Resin beads"));
    ASSERT_TRUE(TypeIntoAndLeave(opened, "txtIdentificationNumber", "ID-1"));
    click(editor, "cmdEditSave");
    ASSERT_EQ(editor->DataMode(), "VIEW");

    const RowArray stored = QueryRows("SELECT DotDescription, DotDescriptionRTF FROM tblDOTDescriptions WHERE ManifestKey = ?", {here});
    ASSERT_TRUE(stored.isDimensioned());
    EXPECT_EQ(stored.at(0, 0), Value(kBraceName));
    QTextDocument storedRtf;
    RtfReader::read(CStr(stored.at(1, 0)), storedRtf, QFont());
    EXPECT_EQ(storedRtf.toPlainText(), box->toPlainText()) << "the rich text is what the box shows";
    EXPECT_EQ(storedRtf.blockCount(), 1);

    const std::unique_ptr<ManifestFormLayout> form = CreateManifestFormLayout(QStringLiteral("NRCForm540"));
    form->lngManifestKey = qint32(here.longValue());
    const Page first = form->run().page(0);
    const DrawOp* cell = first.find(QStringLiteral("rtfDotDescription"));
    ASSERT_NE(cell, nullptr);
    QTextDocument printed;
    RtfReader::read(cell->text, printed, QFont());
    EXPECT_EQ(printed.blockCount(), 1) << cell->text.toStdString();
    EXPECT_EQ(printed.toPlainText().simplified(), kBraceName + " Resin beads");
}

// A shipper's road as a new user takes it, on a fresh database: three containers of one
// generator, two of dry active waste and one of resin, classified; a manifest of them entered in
// the editor with one DOT description for the three, their identification numbers typed into
// it; Form 542 lines made by Auto Fill by waste description; Forms 540, 541 and 542 printed in
// the NRC layout and a site layout and exported to PDF, as a consignee reads them.
class ShipperRoadTest : public ManifestDotLinesTest
{
protected:
    ShipperRoadTest()
    {
        const auto code = [](const char* name, const QString& description) {
            return ContainerTest::insert("tblCodes", {"CodeType", "CodeName", "CodeDescription"},
                                         {"WASTE CODES", name, description});
        };
        const Value dryActive = code("DAW", kDryActiveWaste);
        const Value resin = code("RES", QStringLiteral("Ion exchange resin"));
        // Dry active waste: 0.0677 Ci in 13.5 ft3, in two containers; resin: 0.47 Ci in 6 ft3.
        struct Stored {
            const char* number;
            Value wasteCode;
            double ft3;
            const char* nuclide;
            double curies;
            bool onTheWasteDescription;
        };
        for (const Stored& c : {Stored{"RB-2026-001", dryActive, 7.5, "Co-60", 0.04, false},
                                Stored{"RB-2026-002", dryActive, 6.0, "Cs-137", 0.0277, true},
                                Stored{"RB-2026-003", resin, 6.0, "Co-60", 0.47, false}}) {
            const Value container =
                addContainer(c.number, {"PackageVolume", "PackageWeight", "PhysicalForm"}, {c.ft3 + 1, 900.0, "Solid"});
            const Value waste = ContainerTest::addWasteDescription(container, Value::null(), c.wasteCode,
                                                                   {"WasteVolumeFt3", "WasteWeightLbs"}, {c.ft3, 800.0});
            if (c.onTheWasteDescription)
                ContainerTest::addWasteDescriptionNuclide(waste, c.nuclide, c.curies);
            else
                ContainerTest::addPackageNuclide(container, c.nuclide, c.curies);
            classify(container);
        }
    }

    // The class the calculator gives, copied to the container and saved.
    static void classify(const Value& container)
    {
        clsWastePackage package;
        package.Load(qint32(container.longValue()), true);
        const WasteClassResult result = ClassifyWaste(package, ClassificationMethod::Cfr61);
        ASSERT_FALSE(result.stopped()) << result.message.toStdString();
        package.setFormClass(result.wasteClass == QLatin1String("A") ? QStringLiteral("AU") : result.wasteClass);
        ASSERT_TRUE(package.Save());
    }

    // Types the text into the box one key and one event pass at a time, and leaves it.
    static void typeKeyByKey(QWidget* window, const char* name, const QString& text)
    {
        auto* box = control<QLineEdit>(window, name);
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        for (const QChar c : text) {
            QTest::keyClick(box, c.toLatin1());
            QCoreApplication::processEvents();
        }
        ASSERT_TRUE(ValidateControls(window));
    }

    // The manifest as the user enters it, saved with its Form 542 lines.
    Value enterManifest()
    {
        QPointer<frmManifests> editor = add();
        EXPECT_TRUE(TypeIntoAndLeave(editor, "txtManifestNumber", "RB-2026-014"));
        EXPECT_TRUE(TypeIntoAndLeave(editor, "cboManType", "NRC"));
        whenShown<frmSelectMultiplePackages>([](frmSelectMultiplePackages& picker) {
            highlight(picker.lstPackages()->listView(), 1, kContainers);
            click(&picker, "cmdSelect");
        });
        click(editor, "cmdAddPkg");

        dialogs.answer(MsgResult::No).answer(MsgResult::Yes);   // one description; requery it
        click(editor, "cmdAddDot");
        frmDOTDescription* description = descriptionEditors(editor).last();
        answerContainerPicker(kContainers);
        click(description, "cmdAddPkg");
        answerNamePicker(true);
        click(description, "cmdPick");
        showActive(description);
        typeKeyByKey(description, "txtIdentificationNumber", kIdentified);
        description->close();
        click(editor, "cmdEditSave");
        EXPECT_EQ(editor->DataMode(), "VIEW");

        // Auto Fill reads the stored containers.
        click(editor, "cmdEditSave");
        dialogs.clear();
        autoFill(editor, "cmdWasteDescription");
        EXPECT_EQ(dialogs.messages(), QStringList{"1 generator(s) added to the list"});
        click(editor, "cmdEditSave");
        EXPECT_EQ(editor->DataMode(), "VIEW");
        return editor->objMan().ManifestKey();
    }

    static inline const QString kDryActiveWaste = QStringLiteral("Dry active waste: paper, plastic, cloth");
    static inline const QStringList kContainers{"RB-2026-001", "RB-2026-002", "RB-2026-003"};
    static inline const QString kIdentified = QStringLiteral("RB-2026-001/002/003");
};

// The lines a cell shows, and whether all of them lie inside the cell.
std::pair<QStringList, bool> readCell(const DrawOp& op)
{
    return {op.text.split("\r\n"), PageRenderer::textHeightOf(op) <= PageRenderer::textCellOf(op).height()};
}

TEST_F(ShipperRoadTest, TheFormsPrintEveryPackageAndFigureAsEntered)
{
    const Value manifestKey = enterManifest();
    ASSERT_FALSE(manifestKey.isNull());
    TestFolder folder;
    for (const char* type : {"NRC", "Barnwell"}) {
        SCOPED_TRACE(type);
        const ManifestTypeInfo info = GetManifestTypeInfo(QLatin1String(type), false);
        ExecuteSql("UPDATE tblManifests SET ManifestType = ? WHERE ManifestKey = ?", {type, manifestKey});
        ManifestPrintoutRequest request;
        request.lngGetManKey = qint32(manifestKey.longValue());
        request.manifestType = QLatin1String(type);
        request.form540 = request.form541 = request.form542 = true;
        request.weightDecimals = request.volumeDecimals = QStringLiteral("4");
        Document printout;
        BuildManifestPrintout(request, printout);
        const QString pdf = folder.filePath(QLatin1String(type) + ".pdf");
        PdfExport::write(printout, pdf);
        EXPECT_GT(QFileInfo(pdf).size(), 0);

        QStringList item3, form541Packages, identification, wasteDescriptors, mbq, m3, codes;
        QString mbqTotal, m3Total;
        for (int p = 0; p < printout.pageCount(); ++p) {
            const Page page = printout.page(p);
            for (const DrawOp& op : page.ops) {
                if (op.name == "txtTotalPkgs")
                    item3 << op.text;
                else if (op.name == "lblNbrOfPkgs")
                    form541Packages << op.text;
                else if (op.name == "txtIdentificationNumber" && !op.text.isEmpty()) {
                    // Wider than its cell, the number is broken after a slash.
                    const auto [lines, inside] = readCell(op);
                    identification << lines.join(QString());
                    EXPECT_GT(lines.size(), 1);
                    EXPECT_TRUE(inside) << op.text.toStdString();
                } else if (op.name == "txtWasteDesc" && !op.text.isEmpty()) {
                    // Taller than the NRC cell, the descriptor goes on in the container's next row.
                    const auto [lines, inside] = readCell(op);
                    wasteDescriptors << lines.join(' ');
                    EXPECT_TRUE(inside) << op.text.toStdString();
                } else if (op.name == "txtBlock11Cmbq")
                    mbq << op.text;
                else if (op.name == "txtBlock11Dm3")
                    m3 << op.text;
                else if (op.name == "txtBlock4" && info.SiteWasteCodes)
                    codes << op.text.section("\r\n", -1);
                else if (op.name == "txtBlock11CmbqTotal")
                    mbqTotal = op.text;
                else if (op.name == (info.NRCLayout ? "txtBlock11DTotal" : "txtBlock11Dm3Total"))
                    m3Total = op.text;
            }
        }
        EXPECT_EQ(item3, QStringList{"3"}) << "the packages of the manifest";
        EXPECT_EQ(form541Packages, QStringList{"3"});
        EXPECT_EQ(identification, QStringList{kIdentified});
        EXPECT_EQ(wasteDescriptors.join(' '), QStringList({"59-" + kDryActiveWaste, "59-" + kDryActiveWaste, "59-Ion exchange resin"}).join(' '));
        EXPECT_EQ(mbq, (QStringList{"1.9895E+04", "1.9895E+04"})) << "each line its generator's waste";
        EXPECT_EQ(m3, (QStringList{"0.5522", "0.5522"}));
        EXPECT_EQ(mbqTotal, "1.9895E+04") << "the totals count the generator once";
        EXPECT_EQ(m3Total, "0.5522");
        if (info.SiteWasteCodes)
            EXPECT_EQ(codes, (QStringList{"DAW", "RES", "DAW", "RES"})) << "each line lists its generator's codes";
    }
}

} // namespace
