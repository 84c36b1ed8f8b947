#include "ContainerEditorFixture.h"

#include "core/Database.h"
#include "core/ValueText.h"
#include "core/cOptions.h"

#include "support/CompletingBoxes.h"

#include <functional>

namespace {

using completing_boxes::pressKey;

struct Co60RowOpened;

class NuclideNameListKeys : public ContainerEditorTest
{
protected:
    NuclideNameListKeys() { objOptions->setStdUSActUnit(QStringLiteral("CI")); }
    friend Co60RowOpened;
};

// A stored container of two nuclides, Co-60 and Cs-131, in its editor in EDIT as its Edit button
// leaves it, and the nuclide window opened on the Co-60 row through the editor's list and Edit.
struct Co60RowOpened
{
    Co60RowOpened(NuclideNameListKeys& test, const char* number)
        : key(ContainerTest::addContainer(test.genKey, number, {"UnitOfMeasureType", "PercentOrActual"}, {"US", "A"}))
    {
        ContainerTest::addPackageNuclide(key, "Co-60", 0.5);
        ContainerTest::addPackageNuclide(key, "Cs-131", 0.25);
        editor.reset(test.open(key));
        editor->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        QTest::mouseClick(FindControl<QPushButton>(editor.get(), "cmdEditSave"), Qt::LeftButton);
        auto* list = FindControl<ListView>(editor.get(), "lvwPkgNuclides");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            list->topLevelItem(i)->setSelected(list->topLevelItem(i)->text(0) == "Co-60");
        QTest::mouseClick(FindControl<QPushButton>(editor.get(), "cmdEditNuc"), Qt::LeftButton);
        window = editor->ChildWindows().value(0);
    }
    ~Co60RowOpened()
    {
        for (QWidget* open : editor->ChildWindows())
            delete open;
    }

    // The container's nuclides as its save stores them: name and activity in curies.
    QString saved()
    {
        QTest::mouseClick(FindControl<QPushButton>(editor.get(), "cmdEditSave"), Qt::LeftButton);
        EXPECT_EQ(editor->DataMode(), "VIEW");
        return CellText(QueryRows(QStringLiteral("SELECT group_concat(NuclideName || ' ' || ActivityCi, '|') FROM "
                                                 "(SELECT NuclideName, ActivityCi FROM tblPackageNuclides "
                                                 "WHERE PackageKey = ? ORDER BY NuclideName, ActivityCi)"),
                                  {key})
                            .at(0, 0));
    }

    Value key;
    std::unique_ptr<frmWastePackage> editor;
    QPointer<QWidget> window;
};


// On the stored Co-60 row, "cs-13" completes to Cs-131; the keys of the name list go on from
// there, and the window closed by its title bar hands over what the box then shows: after a pick
// from the list that F4 opened on Cs-131, Escape gives back the stored name, so the container
// lists no nuclide twice; a pick kept, or Down, stores the entry after Cs-131.
TEST_F(NuclideNameListKeys, TheListKeysGoOnFromTheCompletionAndEscapeAfterAPickKeepsTheStoredName)
{
    const struct {
        const char* road;
        bool pick;
        Qt::Key key;
        bool storedNameBack;
    } roads[] = {
        {"F4, Down, Enter, Escape", true, Qt::Key_Escape, true},
        {"F4, Down, Enter", true, Qt::Key_unknown, false},
        {"Down", false, Qt::Key_Down, false},
    };
    int containers = 0;
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        const QByteArray number = "C-" + QByteArray::number(++containers);
        Co60RowOpened opened(*this, number.constData());
        ASSERT_NE(opened.window, nullptr);
        QWidget* box = control(opened.window, "cboNuclideName");
        const QStringList names = completing_boxes::listEntries(box);
        const QString afterCs131 = names.value(names.indexOf("Cs-131") + 1);
        dialogs.clear();

        EXPECT_EQ(TypeKeyByKey(opened.window, "cboNuclideName", QStringLiteral("cs-13")), "Cs-131");
        if (road.pick) {
            const completing_boxes::OpenedAndPicked list = completing_boxes::openDownAndPick(box);
            EXPECT_EQ(list.openedOn, "Cs-131");
            EXPECT_EQ(list.picked, afterCs131);
        }
        if (road.key != Qt::Key_unknown)
            pressKey(road.key);
        const QString shown = road.storedNameBack ? QStringLiteral("Co-60") : afterCs131;
        EXPECT_EQ(ShownText(box), shown);
        EXPECT_TRUE(CloseByTitleBar(opened.window));
        EXPECT_EQ(opened.saved(), road.storedNameBack ? QStringLiteral("Co-60 0.5|Cs-131 0.25")
                                                     : QStringLiteral("Cs-131 0.25|%1 0.5").arg(afterCs131));
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
    }
}

} // namespace
