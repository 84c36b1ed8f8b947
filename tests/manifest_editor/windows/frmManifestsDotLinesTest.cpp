#include "ManifestTabsFixture.h"

#include "core/ValueText.h"
#include "manifests/windows/dlgDOTSort.h"
#include "manifests/windows/dlgPickProperShippingName.h"
#include "manifests/windows/frmDOTDescription.h"
#include "manifests/windows/frmSelectDOTPackages.h"

#include <QPushButton>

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
    // Answers the container picker (selecting the numbers named, or cancelling) and then the
    // name picker (choosing the one stored name, or cancelling); notes what the first offered.
    static void answerGroupAdd(const std::optional<QStringList>& containers, bool chooseName, QStringList* offered = nullptr)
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
        if (!containers)
            return;
        whenShown<dlgPickProperShippingName>([chooseName](dlgPickProperShippingName& picker) {
            if (!chooseName)
                return;
            highlight(control<ListView>(&picker, "lvwList"), 0, {kBraceName});
            click(&picker, "cmdSelect");
        });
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

} // namespace
