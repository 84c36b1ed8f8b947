#include "ContainerEditorFixture.h"

#include "container_editor/windows/frmNuclides.h"
#include "container_editor/windows/frmPackageWasteDescriptions.h"
#include "container_editor/windows/frmSiteSpecificCodes.h"
#include "core/Database.h"
#include "core/ValueText.h"
#include "core/cOptions.h"

#include <QApplication>
#include <QComboBox>

#include <functional>

namespace {

// The container editor's windows that edit a part of the container beside it.
enum class Child { WasteDescription, Nuclide, SiteCodes };

using TypedInChild = TypedInChildWindow<Child>;

class ContainerChildHandOverTest : public ContainerEditorTest, public ::testing::WithParamInterface<TypedInChild>
{
protected:
    ContainerChildHandOverTest()
    {
        objOptions->setStdUSActUnit(QStringLiteral("CI"));
        ContainerTest::insert(QStringLiteral("tblCodes"), {"CodeType", "CodeName", "CodeDescription"},
                              {"BARNWELL1A CODES", "X1", "Dewatered resin"});
    }

    // Opens the child window through the container editor's commands, on the container's
    // first waste description and its first container nuclide.
    static QWidget* openChild(frmWastePackage* editor, Child child)
    {
        switch (child) {
        case Child::WasteDescription:
            control<ListView>(editor, "lvwWasteDescs")->topLevelItem(0)->setSelected(true);
            click(editor, "cmdEditWd");
            return shownWindow<frmPackageWasteDescriptions>();
        case Child::Nuclide:
            control<ListView>(editor, "lvwPkgNuclides")->topLevelItem(0)->setSelected(true);
            click(editor, "cmdEditNuc");
            return shownWindow<frmNuclides>();
        case Child::SiteCodes:
            click(editor, "cmdSiteSpecific");
            return shownWindow<frmSiteSpecificCodes>();
        }
        return nullptr;
    }
    void typeLeaveAndSave(const std::function<bool(QWidget* child, frmWastePackage* editor)>& leave);

    // The container editor on the container, active and in EDIT, as its Edit button leaves it.
    frmWastePackage* openEditing(const Value& key)
    {
        frmWastePackage* editor = open(key);
        editor->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
        QTest::mouseClick(control<QPushButton>(editor, "cmdEditSave"), Qt::LeftButton);
        return editor;
    }
    static QString storedText(Child child, const QString& column, const Value& packageKey)
    {
        static const QMap<Child, QString> tables{{Child::WasteDescription, "tblPackageWasteDescriptions"},
                                                 {Child::Nuclide, "tblPackageNuclides"},
                                                 {Child::SiteCodes, "tblWastePackages"}};
        const RowArray rows = QueryRows(
            QStringLiteral("SELECT %1 FROM %2 WHERE PackageKey = ?").arg(column, tables.value(child)), {packageKey});
        return rows.rowCount() == 1 ? CellText(rows.at(0, 0)) : QStringLiteral("%1 rows").arg(rows.rowCount());
    }
};

// Opens the row's child window on a stored container in EDIT, types the row's keys into its box
// and leaves them as `leave` does, then saves the container: what was typed is stored, and
// nothing is said.
void ContainerChildHandOverTest::typeLeaveAndSave(
    const std::function<bool(QWidget* child, frmWastePackage* editor)>& leave)
{
    const TypedInChild& typed = GetParam();
    const Value key = storeContainer("US");
    std::unique_ptr<frmWastePackage> editor(openEditing(key));
    ASSERT_EQ(editor->DataMode(), "EDIT");
    QWidget* child = openChild(editor.get(), typed.child);
    ASSERT_NE(child, nullptr);
    dialogs.clear();

    QWidget* input = FindControl(child, typed.box);
    ASSERT_TRUE(input && PressKeysInInput(child, input, QString::fromLatin1(typed.keys)));
    ASSERT_TRUE(leave(child, editor.get()));
    QTest::mouseClick(control<QPushButton>(editor.get(), "cmdEditSave"), Qt::LeftButton);
    ASSERT_EQ(editor->DataMode(), "VIEW");
    EXPECT_EQ(storedText(typed.child, typed.column, key), typed.stored);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
}

// Text typed into a child window and not yet left reaches the container when the user turns to
// the container editor, so its save stores it.
TEST_P(ContainerChildHandOverTest, TextTypedInAChildWindowIsSavedByTheEditorTurnedTo)
{
    typeLeaveAndSave([](QWidget*, frmWastePackage* editor) { return TurnTo(editor); });
}

// Text typed into a child window and not yet left reaches the container when the user closes
// the window by its title bar, so the container editor's save stores it.
TEST_P(ContainerChildHandOverTest, TextTypedInAChildWindowClosedByItsTitleBarIsSaved)
{
    typeLeaveAndSave([](QWidget* child, frmWastePackage*) { return CloseByTitleBar(child); });
}

// A stored nuclide renamed to a name off the list and closed by the title bar is offered for the
// list; No keeps the window open with the focus in the name box and the nuclide as stored, and
// the container's save then stores its nuclides as they were.
TEST_F(ContainerChildHandOverTest, ANuclideRenamedClosedAndNotAddedStaysAsStored)
{
    const Value key = storeContainer("US");
    std::unique_ptr<frmWastePackage> editor(openEditing(key));
    QPointer<QWidget> nuclide = openChild(editor.get(), Child::Nuclide);
    ASSERT_NE(nuclide, nullptr);
    dialogs.clear();

    dialogs.answer(MsgResult::No);
    EXPECT_EQ(TypeKeyByKey(nuclide, "cboNuclideName", QStringLiteral("Zz-9")), "Zz-9");
    EXPECT_FALSE(CloseByTitleBar(nuclide));
    ASSERT_TRUE(nuclide && nuclide->isVisible());
    EXPECT_EQ(dialogs.messages(), QStringList{"This nuclide is not in the list.  Do you want to add it?"});
    EXPECT_EQ(QApplication::focusWidget(), FindControl(nuclide, "cboNuclideName")->findChild<QComboBox*>());
    EXPECT_EQ(editor->objWP().Nuclides().Count(), 1);
    EXPECT_EQ(CellText(editor->objWP().Nuclides().begin()->NuclideName()), "Co-60");

    // Escape puts the stored name back, and the window closes without a question.
    dialogs.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(CloseByTitleBar(nuclide));
    QTest::mouseClick(control<QPushButton>(editor.get(), "cmdEditSave"), Qt::LeftButton);
    ASSERT_EQ(editor->DataMode(), "VIEW");
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
    EXPECT_EQ(storedText(Child::Nuclide, "group_concat(NuclideName || ' ' || ActivityCi)", key), "Co-60 0.5");
}

// Stored nuclides of no name (none, empty, blanks), of either level, opened in their editors from
// the container editor and closed without a change, by the editor's Close or its title bar, stay
// as stored with their activities through the container's save.
TEST_F(ContainerChildHandOverTest, NuclidesOfNoNameShownAndClosedStayAsStored)
{
    objOptions->setShowAllNuclides(true);
    const Value key = storeContainer("US");
    ContainerTest::addPackageNuclide(key, Value::null(), 0.125);
    ContainerTest::addPackageNuclide(key, "", 2.0);
    ContainerTest::addPackageNuclide(key, "  ", Value::null());
    ContainerTest::addWasteDescriptionNuclide(QueryRows("SELECT WasteDescKey FROM tblPackageWasteDescriptions").at(0, 0),
                                              Value::null(), 0.0625);
    // The save writes the rows anew, under new keys.
    const auto nuclideRows = [] {
        QStringList rows = StoredBytes("tblPackageNuclides", {"PackageNuclideKey"})
                           + StoredBytes("tblWasteDescriptionNuclides", {"WasteDescNuclideKey", "WasteDescKey"});
        rows.sort();
        return rows;
    };
    const QStringList before = nuclideRows();
    for (const bool byTitleBar : {false, true}) {
        SCOPED_TRACE(byTitleBar ? "title bar" : "Close");
        std::unique_ptr<frmWastePackage> editor(openEditing(key));
        auto* list = control<ListView>(editor.get(), "lvwPkgNuclides");
        ASSERT_EQ(list->topLevelItemCount(), 6);
        list->selectAll();
        click(editor.get(), "cmdEditNuc");
        for (QWidget* child : editor->ChildWindows()) {
            if (byTitleBar)
                EXPECT_TRUE(CloseByTitleBar(child));
            else
                click(child, "cmdClose");
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(editor->objWP().Nuclides().Count(), 4);
        QTest::mouseClick(control<QPushButton>(editor.get(), "cmdEditSave"), Qt::LeftButton);
        ASSERT_EQ(editor->DataMode(), "VIEW");
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
        EXPECT_EQ(nuclideRows(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfChild, ContainerChildHandOverTest,
    ::testing::Values(
        TypedInChild{Child::WasteDescription, "txtChemicalForm", "Resin beads", "ChemicalForm", "Resin beads"},
        TypedInChild{Child::Nuclide, "txtTempActivity", "0.75", "ActivityCi", "0.75"},
        TypedInChild{Child::SiteCodes, "cboBarnwell1ACode", "x1",
                     "(SELECT CodeName FROM tblCodes c WHERE c.CodeKey = Barnwell1ACode)", "X1"}));

} // namespace
