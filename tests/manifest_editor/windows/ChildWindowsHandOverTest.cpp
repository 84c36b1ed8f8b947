#include "ManifestTabsFixture.h"

#include "core/ValueText.h"
#include "manifests/windows/frmDOTDescription.h"
#include "manifests/windows/frmGenerators542.h"
#include "manifests/windows/frmManifests542.h"
#include "support/TabOrder.h"

#include <QPushButton>
#include <QTreeWidget>

namespace {

// The manifest editor's windows that edit a part of the manifest beside it.
enum class Child { DotDescription, Form542Line, Form542Reference };

using TypedInChild = TypedInChildWindow<Child>;

class ManifestChildTest : public ManifestTabsTest
{
protected:
    // Opens the child window through the commands of the editor (and of the line window).
    QWidget* openChild(frmManifests* editor, Child child)
    {
        switch (child) {
        case Child::DotDescription:
            dialogs.answer(MsgResult::No);   // a single description, not a group of containers
            click(editor, "cmdAddDot");
            return editor->findChild<frmDOTDescription*>();
        case Child::Form542Line:
            click(editor, "cmdAdd542");
            return editor->findChild<frmGenerators542*>();
        case Child::Form542Reference: {
            QWidget* line = openChild(editor, Child::Form542Line);
            click(line, "cmdAddMan");
            return line->findChild<frmManifests542*>();
        }
        }
        return nullptr;
    }
    static QString storedText(Child child, const QString& column, const Value& manifestKey)
    {
        static const QMap<Child, QString> tables{
            {Child::DotDescription, "tblDOTDescriptions WHERE ManifestKey = ?"},
            {Child::Form542Line, "tbl542Generators WHERE ManifestKey = ?"},
            {Child::Form542Reference, "tbl542Manifests WHERE F542GenKey IN "
                                      "(SELECT F542GenKey FROM tbl542Generators WHERE ManifestKey = ?)"}};
        const RowArray rows = QueryRows(QStringLiteral("SELECT %1 FROM %2").arg(column, tables.value(child)), {manifestKey});
        return rows.rowCount() == 1 ? CellText(rows.at(0, 0)) : QStringLiteral("%1 rows").arg(rows.rowCount());
    }
};

class ChildWindowHandOverTest : public ManifestChildTest, public ::testing::WithParamInterface<TypedInChild>
{
};

// Text typed into a child window and not yet left was lost when the user turned to the manifest
// editor and saved there: the child window validates its box only when the focus moves inside it.
TEST_P(ChildWindowHandOverTest, TextTypedInAChildWindowIsSavedByTheEditorTurnedTo)
{
    const TypedInChild& typed = GetParam();
    QPointer<frmManifests> editor = openInEdit(manifestKeys.at(0));
    QWidget* child = openChild(editor, typed.child);
    ASSERT_NE(child, nullptr);
    dialogs.clear();

    ASSERT_TRUE(TypeKeyByKeyAndTurnTo(child, typed.box, QString::fromLatin1(typed.keys), editor));
    QTest::mouseClick(control<QPushButton>(editor, "cmdEditSave"), Qt::LeftButton);
    ASSERT_EQ(editor->DataMode(), "VIEW");
    EXPECT_EQ(storedText(typed.child, typed.column, manifestKeys.at(0)), typed.stored);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
}

// Text typed into a child window and not yet left reaches the manifest when the user closes the
// window by its title bar, so the manifest editor's save stores it.
TEST_P(ChildWindowHandOverTest, TextTypedInAChildWindowClosedByItsTitleBarIsSaved)
{
    const TypedInChild& typed = GetParam();
    QPointer<frmManifests> editor = openInEdit(manifestKeys.at(0));
    QPointer<QWidget> child = openChild(editor, typed.child);
    ASSERT_NE(child, nullptr);
    // A line window closed without a generator takes its line away.
    if (typed.child == Child::Form542Line)
        ASSERT_EQ(TypeKeyByKeyAndLeave(child, "cboGenKey", {"Tab Plant", LeaveBy::Tab, ""}), "Tab Plant");
    dialogs.clear();

    QWidget* input = FindControl(child, typed.box);
    ASSERT_TRUE(input && PressKeysInInput(child, input, QString::fromLatin1(typed.keys)));
    EXPECT_TRUE(CloseByTitleBar(child));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!child || !child->isVisible());
    QTest::mouseClick(control<QPushButton>(editor, "cmdEditSave"), Qt::LeftButton);
    ASSERT_EQ(editor->DataMode(), "VIEW");
    EXPECT_EQ(storedText(typed.child, typed.column, manifestKeys.at(0)), typed.stored);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
}

// A generator typed off the list in an open line window is refused once when the user turns to
// the manifest, and not again on turning away once more: the manifest's save tells it.
TEST_F(ChildWindowHandOverTest, TurningAwayTellsARefusalOnce)
{
    QPointer<frmManifests> editor = openInEdit(manifestKeys.at(0));
    QWidget* line = openChild(editor, Child::Form542Line);
    dialogs.clear();
    const QStringList refused{"You must pick an item from the list"};
    ASSERT_TRUE(TypeKeyByKeyAndTurnTo(line, "cboGenKey", QStringLiteral("Nowhere Plant"), editor));
    EXPECT_EQ(dialogs.messages(), refused);
    ASSERT_TRUE(TurnTo(line));
    ASSERT_TRUE(TurnTo(editor));
    EXPECT_EQ(dialogs.messages(), refused);
    dialogs.clear();
    QTest::mouseClick(control<QPushButton>(editor, "cmdEditSave"), Qt::LeftButton);
    EXPECT_EQ(editor->DataMode(), "EDIT");
    EXPECT_EQ(dialogs.messages(), refused);
}

// The manifest's list of Form 542 lines shows a waste description as soon as the line window
// stored it, not only once the manifest is opened again.
TEST_F(ChildWindowHandOverTest, TheLinesListShowsTheWasteDescriptionTheLineWindowStored)
{
    QPointer<frmManifests> editor = openInEdit(manifestKeys.at(0));
    QWidget* line = openChild(editor, Child::Form542Line);
    ASSERT_EQ(TypeKeyByKeyAndLeave(line, "cboGenKey", {"Tab Plant", LeaveBy::Tab, ""}), "Tab Plant");
    ASSERT_EQ(TypeKeyByKeyAndLeave(line, "txtWasteDescription", {"Resins", LeaveBy::Tab, ""}), "Resins");
    const auto* list = control<QTreeWidget>(editor, "lvw542Gens");
    QStringList shown;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        for (int column = 0; column < list->columnCount(); ++column)
            shown << list->topLevelItem(row)->text(column);
    }
    EXPECT_TRUE(shown.contains("Tab Plant")) << shown.join(", ").toStdString();
    EXPECT_TRUE(shown.contains("Resins")) << shown.join(", ").toStdString();
}

using RefusedInChild = RefusedInChildWindow<Child>;

class ManifestSaveAtARefusalTest : public ManifestChildTest, public ::testing::WithParamInterface<RefusedInChild>
{
};

// A text that an open child window refuses stops every save of the manifest, each with one
// message, however the click and the manifest's activation arrive, and each time leaves the
// window in front with the focus in the box; nothing is stored.
TEST_P(ManifestSaveAtARefusalTest, EverySaveStopsOnceAtTheRefusal)
{
    const RefusedInChild& refused = GetParam();
    QPointer<frmManifests> editor = openInEdit(manifestKeys.at(0));
    QPointer<QWidget> child = openChild(editor, refused.child);
    ASSERT_NE(child, nullptr);
    const QStringList tables{"tblManifests", "tblDOTDescriptions", "tbl542Generators", "tbl542Manifests"};
    const QStringList before = StoredBytesOf(tables);
    dialogs.clear();
    ASSERT_EQ(TypeKeyByKey(child, refused.box, QString::fromLatin1(refused.keys)), refused.keys);

    ExpectEverySaveStopsOnce(control(editor, "cmdEditSave"), child, refused, dialogs,
                             [&editor] { return editor->DataMode() != QLatin1String("EDIT"); });
    EXPECT_EQ(StoredBytesOf(tables), before);
}

// A reference window holding a refused date keeps the Form 542 line window open when the user
// closes that one by its title bar, telling the refusal as its own close would, the date's
// box in front; once the date is right, both close.
TEST_F(ChildWindowHandOverTest, ALineWindowClosedByItsTitleBarKeepsAReferenceWindowsRefusal)
{
    QPointer<frmManifests> editor = openInEdit(manifestKeys.at(0));
    QPointer<QWidget> reference = openChild(editor, Child::Form542Reference);
    ASSERT_NE(reference, nullptr);
    QPointer<QWidget> line = reference->parentWidget();
    ASSERT_EQ(TypeKeyByKeyAndLeave(line, "cboGenKey", {"Tab Plant", LeaveBy::Tab, ""}), "Tab Plant");
    ASSERT_TRUE(TypeKeyByKeyAndTurnTo(reference, "cboShippingDate", QStringLiteral("1/45/2027"), line));
    dialogs.clear();

    EXPECT_FALSE(CloseByTitleBar(line));
    EXPECT_EQ(dialogs.messages(), QStringList{"Invalid Date"});
    ASSERT_TRUE(line && line->isVisible());
    ASSERT_TRUE(reference && reference->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(reference));

    ASSERT_TRUE(TypeKeyByKeyAndTurnTo(reference, "cboShippingDate", QStringLiteral("1/2/2027"), line));
    EXPECT_TRUE(CloseByTitleBar(line));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!line && !reference);
}

// The manifest's Cancel closes the windows that edit its parts, as the container editor's
// Cancel closes its own, asking nothing; the manifest keeps what was stored.
TEST_F(ChildWindowHandOverTest, CancelClosesTheChildWindows)
{
    QPointer<frmManifests> editor = openInEdit(manifestKeys.at(0));
    QList<QPointer<QWidget>> children;
    for (const Child child : {Child::DotDescription, Child::Form542Reference})
        children << QPointer<QWidget>(openChild(editor, child));
    children << QPointer<QWidget>(children.last()->parentWidget());
    ASSERT_TRUE(TypeKeyByKeyAndTurnTo(children.at(1), "txtManifestID", QStringLiteral("M-9"), editor));
    dialogs.clear();
    QTest::mouseClick(control<QPushButton>(editor, "cmdClose"), Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(editor->DataMode(), "VIEW");
    for (const QPointer<QWidget>& child : children)
        EXPECT_TRUE(!child || !child->isVisible());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
    EXPECT_EQ(storedText(Child::Form542Reference, "ManifestId", manifestKeys.at(0)), "0 rows");
}

class ManifestChildTabOrderTest : public ManifestChildTest, public ::testing::WithParamInterface<TabStart<Child>>
{
};

// Tab goes through a child window's controls in the order its layout shows them.
TEST_P(ManifestChildTabOrderTest, TabFollowsTheLayout)
{
    const TabStart<Child>& start = GetParam();
    QPointer<frmManifests> editor = openInEdit(manifestKeys.at(0));
    QWidget* child = openChild(editor, start.child);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(TabFollowsTheLayout(child, start.first));
}

INSTANTIATE_TEST_SUITE_P(
    ManifestChildren, ManifestChildTabOrderTest,
    ::testing::Values(TabStart<Child>{Child::DotDescription, "DotDescription", "txtWasteDescription"},
                      TabStart<Child>{Child::Form542Line, "Form542Line", "cboGenKey"},
                      TabStart<Child>{Child::Form542Reference, "Form542Reference", "txtManifestID"}),
    [](const ::testing::TestParamInfo<TabStart<Child>>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    EveryRefusingBox, ManifestSaveAtARefusalTest,
    ::testing::Values(
        RefusedInChild{Child::Form542Line, "cboGenKey", "Nowhere Plant", "You must pick an item from the list"},
        RefusedInChild{Child::Form542Line, "txtPreprocessedVolumeM3", "abc", "You must enter a number"},
        RefusedInChild{Child::Form542Line, "txtWeight", "abc", "You must enter a number"},
        RefusedInChild{Child::Form542Reference, "cboShippingDate", "1/45/2027", "Invalid Date"}));

INSTANTIATE_TEST_SUITE_P(
    EveryBox, ChildWindowHandOverTest,
    ::testing::Values(
        TypedInChild{Child::DotDescription, "rtDOTDescription", "Radioactive material, LSA-II", "DotDescription",
                     "Radioactive material, LSA-II"},
        TypedInChild{Child::DotDescription, "txtWasteDescription", "Dry active waste", "WasteDescription",
                     "Dry active waste"},
        TypedInChild{Child::DotDescription, "cboLabel", "Yellow II", "Label", "Yellow II"},
        TypedInChild{Child::DotDescription, "txtTransportationIndex", "0.5", "TransportationIndex", "0.5"},
        TypedInChild{Child::DotDescription, "cboPhysicalForm", "Liquid", "PhysicalForm", "Liquid"},
        TypedInChild{Child::DotDescription, "txtChemicalForm", "Oxides", "ChemicalForm", "Oxides"},
        TypedInChild{Child::DotDescription, "txtIdentificationNumber", "UN2915", "IdentificationNumber", "UN2915"},
        TypedInChild{Child::DotDescription, "txtModelNumber", "HIC-7", "ModelNumber", "HIC-7"},
        TypedInChild{Child::DotDescription, "cboLSA_SCO_Class", "LSA-II", "LSA_SCO_Class", "LSA-II"},
        TypedInChild{Child::DotDescription, "txtWeightAndVolume", "120 kg", "WeightAndVolume", "120 kg"},
        TypedInChild{Child::Form542Line, "cboGenKey", "Tab Plant",
                     "(SELECT GenName FROM tblGenerators g WHERE g.GenKey = tbl542Generators.GenKey)", "Tab Plant"},
        TypedInChild{Child::Form542Line, "txtPreprocessedVolumeM3", "2.5", "PreprocessedVolumeM3", "2.5"},
        TypedInChild{Child::Form542Line, "cboWasteCode", "Processed", "WasteCode", "P"},
        TypedInChild{Child::Form542Line, "txtOriginatingStateOrCompact", "Southeast", "OriginatingStateOrCompact",
                     "Southeast"},
        TypedInChild{Child::Form542Line, "txtMaximumPackageRadiationLevel", "12.5", "MaximumPackageRadiationLevel",
                     "12.5"},
        TypedInChild{Child::Form542Line, "txtWeight", "1500", "Weight", "1500"},
        TypedInChild{Child::Form542Line, "txtWasteDescription", "Resins", "WasteDescription", "Resins"},
        TypedInChild{Child::Form542Reference, "txtManifestID", "M-77", "ManifestId", "M-77"},
        TypedInChild{Child::Form542Reference, "cboShippingDate", "1/2/2027", "substr(ShippingDate, 1, 10)",
                     "2027-01-02"}));

} // namespace
