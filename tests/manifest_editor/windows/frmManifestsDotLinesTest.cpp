#include "ManifestTabsFixture.h"

#include "container_editor/windows/frmSelectMultiplePackages.h"
#include "core/ValueText.h"
#include "manifest_editor/windows/frmManifestSelection.h"
#include "manifests/windows/dlgDOTSort.h"
#include "manifests/windows/dlgPickProperShippingName.h"
#include "manifests/windows/frmDOTDescription.h"
#include "manifests/windows/frmSelectDOTPackages.h"
#include "manifest_forms/ManifestFormLayout.h"
#include "platform/rtf/RtfReader.h"

#include "support/WindowPlacementChecks.h"

#include <QApplication>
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
    const DrawOp* cell = form->run().page(0).find(QStringLiteral("rtfDotDescription"));
    ASSERT_NE(cell, nullptr);
    QTextDocument printed;
    RtfReader::read(cell->text, printed, QFont());
    EXPECT_EQ(printed.blockCount(), 1) << cell->text.toStdString();
    EXPECT_EQ(printed.toPlainText().simplified(), kBraceName + " Resin beads");
}

} // namespace
