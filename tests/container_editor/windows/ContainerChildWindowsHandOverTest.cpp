#include "ContainerEditorFixture.h"

#include "container_editor/windows/frmNuclides.h"
#include "container_editor/windows/frmPackageWasteDescriptions.h"
#include "container_editor/windows/frmSiteSpecificCodes.h"
#include "core/Database.h"
#include "core/ValueText.h"
#include "core/cOptions.h"
#include "platform/windows/QtUserInterface.h"

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QTabBar>
#include <QTimer>

#include <functional>

namespace {

// The container editor's windows that edit a part of the container beside it, and the nuclide
// editor of a waste description, opened from the waste description's window.
enum class Child { WasteDescription, Nuclide, SiteCodes, WasteDescriptionNuclide };

using TypedInChild = TypedInChildWindow<Child>;

// Real message boxes, modal over their window as the user meets them, each answered No (or OK)
// by a key once it shows; their texts are kept.
class AnsweredNo : public QtUserInterface
{
public:
    MsgResult messageBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                         MsgDefaultButton defaultButton) override
    {
        texts << text;
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                if (QAbstractButton* no = box->button(QMessageBox::No))
                    QTest::mouseClick(no, Qt::LeftButton);
                else
                    box->accept();
            }
        });
        return QtUserInterface::messageBox(text, buttons, icon, title, defaultButton);
    }
    QStringList texts;
};

struct RenamedNuclide;

class ContainerChildTest : public ContainerEditorTest
{
protected:
    ContainerChildTest()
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
        case Child::WasteDescriptionNuclide: {
            QWidget* wasteDescription = openChild(editor, Child::WasteDescription);
            control<ListView>(wasteDescription, "lvwWdNuclides")->topLevelItem(0)->setSelected(true);
            click(wasteDescription, "cmdEditNuc");
            return shownWindow<frmNuclides>();
        }
        }
        return nullptr;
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
    // The save stopped: the container still in EDIT, the window in front with the focus in the box.
    static void expectStoppedAt(frmWastePackage* editor, QWidget* window, const char* box)
    {
        EXPECT_EQ(editor->DataMode(), "EDIT");
        ASSERT_TRUE(window && window->isVisible());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        EXPECT_TRUE(FindControl(window, box)->isAncestorOf(QApplication::focusWidget())) << "the focus is in the box";
    }
};

class ContainerChildHandOverTest : public ContainerChildTest, public ::testing::WithParamInterface<TypedInChild>
{
    friend RenamedNuclide;

protected:
    void typeLeaveAndSave(const std::function<bool(QWidget* child, frmWastePackage* editor)>& leave);
};

const QString kAddNuclide = QStringLiteral("This nuclide is not in the list.  Do you want to add it?");

// The container's nuclides as it holds them: name and activity in curies.
QStringList heldNuclides(frmWastePackage& editor)
{
    QStringList held;
    for (const clsPackageNuclide& nuclide : editor.objWP().Nuclides())
        held << CellText(nuclide.NuclideName()) + ' ' + CellText(nuclide.ActivityCi());
    return held;
}

void expectTheContainerToHold(frmWastePackage& editor, const QStringList& nuclides)
{
    EXPECT_EQ(heldNuclides(editor), nuclides);
    QStringList rows;
    auto* list = FindControl<ListView>(&editor, "lvwPkgNuclides");
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows << list->topLevelItem(i)->text(0) + ' ' + QString::number(list->topLevelItem(i)->text(1).toDouble());
    EXPECT_EQ(rows, nuclides) << "the container's list";
}

// A stored container of three nuclides in its editor, in EDIT, and the nuclide window open on
// the middle one, Cs-137, whose name the keys Zz-9 replace.
struct RenamedNuclide
{
    explicit RenamedNuclide(ContainerChildHandOverTest& test) : key(test.storeContainer("US"))
    {
        ContainerTest::addPackageNuclide(key, "Cs-137", 0.25);
        ContainerTest::addPackageNuclide(key, "Sr-90", 0.125);
        editor.reset(test.openEditing(key));
        window = openNuclide("Cs-137");
        test.dialogs.clear();
        if (window)
            EXPECT_EQ(TypeKeyByKey(window, "cboNuclideName", QStringLiteral("Zz-9")), "Zz-9");
    }
    ~RenamedNuclide()
    {
        for (QWidget* open : editor->ChildWindows())
            delete open;
    }

    // Opens the nuclide window on the named nuclide through the container's list and Edit.
    QWidget* openNuclide(const QString& name)
    {
        auto* list = FindControl<ListView>(editor.get(), "lvwPkgNuclides");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            list->topLevelItem(i)->setSelected(list->topLevelItem(i)->text(0) == name);
        const QList<QWidget*> before = editor->ChildWindows();
        FindControl<QPushButton>(editor.get(), "cmdEditNuc")->click();
        for (QWidget* open : editor->ChildWindows())
            if (!before.contains(open))
                return open;
        return nullptr;
    }
    QWidget* nameBox() const { return FindControl(window, "cboNuclideName"); }
    void clickButton(const char* name) { QTest::mouseClick(FindControl<QPushButton>(window, name), Qt::LeftButton); }
    // Escape in the name box, on the window active again, then a close by the title bar.
    void escapeAndClose()
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window->focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(ShownText(nameBox()), "Cs-137");
        EXPECT_TRUE(CloseByTitleBar(window));
    }

    Value key;
    std::unique_ptr<frmWastePackage> editor;
    QPointer<QWidget> window;
};

// Opens the row's child window on a stored container in EDIT, puts the row's text into its box by
// each road a user has (keys, the box's menu's Paste, Shift+Insert, a drop) and leaves it as
// `leave` does, then saves the container: what was entered is stored, and nothing is said.
void ContainerChildHandOverTest::typeLeaveAndSave(
    const std::function<bool(QWidget* child, frmWastePackage* editor)>& leave)
{
    const TypedInChild& typed = GetParam();
    for (const EntryRoad road : {EntryRoad::Keys, EntryRoad::MenuPaste, EntryRoad::ShiftInsert, EntryRoad::Drop}) {
        SCOPED_TRACE(::testing::PrintToString(road));
        const Value key = storeContainer("US");
        std::unique_ptr<frmWastePackage> editor(openEditing(key));
        ASSERT_EQ(editor->DataMode(), "EDIT");
        QWidget* child = openChild(editor.get(), typed.child);
        ASSERT_NE(child, nullptr);
        dialogs.clear();

        QWidget* input = FindControl(child, typed.box);
        ASSERT_TRUE(input && EnterByRoad(child, input, QString::fromLatin1(typed.keys), road));
        ASSERT_TRUE(leave(child, editor.get()));
        QTest::mouseClick(control<QPushButton>(editor.get(), "cmdEditSave"), Qt::LeftButton);
        ASSERT_EQ(editor->DataMode(), "VIEW");
        EXPECT_EQ(storedText(typed.child, typed.column, key), typed.stored);
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
    }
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

// The roads by which a user may leave a stored nuclide renamed to a name off the list, each
// "Add Nuclide?" answered No, before closing its window by the title bar: Tab, Prev and Next, a
// row of the container's list, a second nuclide window. The window stays open with its focus in
// the name box, the container holding its nuclides as stored; Escape puts the stored name back,
// the window then closes without a question, and the container's save stores the nuclides as
// they were.
TEST_F(ContainerChildHandOverTest, ARenamedNuclideNotAddedStaysAsStoredOnEveryRoad)
{
    const struct {
        const char* road;
        std::function<void(RenamedNuclide& renamed)> leave;
    } roads[] = {
        {"Tab", [](RenamedNuclide&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }},
        {"Prev", [](RenamedNuclide& renamed) { renamed.clickButton("cmdPrev"); }},
        {"Next", [](RenamedNuclide& renamed) { renamed.clickButton("cmdNext"); }},
        {"a row of the container's list",
         [](RenamedNuclide& renamed) {
             ASSERT_TRUE(TurnTo(renamed.editor.get()));
             auto* list = control<ListView>(renamed.editor.get(), "lvwPkgNuclides");
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(0)).center());
         }},
        {"a second nuclide window",
         [](RenamedNuclide& renamed) {
             ASSERT_TRUE(TurnTo(renamed.editor.get()));
             QWidget* second = renamed.openNuclide("Co-60");
             ASSERT_NE(second, nullptr);
             EXPECT_EQ(TypeKeyByKey(second, "txtTempActivity", "0.75"), "0.75");
             EXPECT_TRUE(CloseByTitleBar(second));
             expectTheContainerToHold(*renamed.editor, {"Co-60 0.75", "Cs-137 0.25", "Sr-90 0.125"});
         }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        RenamedNuclide renamed(*this);
        ASSERT_NE(renamed.window, nullptr);
        const QStringList held = heldNuclides(*renamed.editor);
        for (int question = 0; question < 4; ++question)
            dialogs.answer(MsgResult::No);

        road.leave(renamed);
        EXPECT_FALSE(CloseByTitleBar(renamed.window));
        ASSERT_TRUE(renamed.window && renamed.window->isVisible());
        EXPECT_TRUE(renamed.nameBox()->isAncestorOf(renamed.window->focusWidget()));
        EXPECT_TRUE(dialogs.messages().contains(kAddNuclide));
        const QStringList stored = road.road == std::string("a second nuclide window")
                                       ? QStringList{"Co-60 0.75", "Cs-137 0.25", "Sr-90 0.125"}
                                       : held;
        expectTheContainerToHold(*renamed.editor, stored);

        renamed.escapeAndClose();
        QTest::mouseClick(control<QPushButton>(renamed.editor.get(), "cmdEditSave"), Qt::LeftButton);
        ASSERT_EQ(renamed.editor->DataMode(), "VIEW");
        EXPECT_EQ(storedText(Child::Nuclide, "group_concat(NuclideName || ' ' || ActivityCi, '|')", renamed.key),
                  stored.join('|'));
        EXPECT_EQ(dialogs.messages().count(kAddNuclide), dialogs.messages().size());
    }
}

// Answered in real message boxes, which take the window's activation while they are open and
// give it back when they close, the refusals keep the stored name for Escape to put back.
TEST_F(ContainerChildHandOverTest, ARenamedNuclideRefusedInAMessageBoxIsPutBackByEscape)
{
    RenamedNuclide renamed(*this);
    ASSERT_NE(renamed.window, nullptr);
    AnsweredNo boxes;
    setUi(&boxes);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_FALSE(CloseByTitleBar(renamed.window));
    ASSERT_TRUE(renamed.window && renamed.window->isVisible());
    EXPECT_EQ(boxes.texts, QStringList(2, kAddNuclide));
    expectTheContainerToHold(*renamed.editor, {"Co-60 0.5", "Cs-137 0.25", "Sr-90 0.125"});

    renamed.escapeAndClose();
    setUi(&dialogs);
    EXPECT_EQ(boxes.texts.size(), 2);
    QTest::mouseClick(control<QPushButton>(renamed.editor.get(), "cmdEditSave"), Qt::LeftButton);
    ASSERT_EQ(renamed.editor->DataMode(), "VIEW");
    EXPECT_EQ(storedText(Child::Nuclide, "group_concat(NuclideName || ' ' || ActivityCi, '|')", renamed.key),
              "Co-60 0.5|Cs-137 0.25|Sr-90 0.125");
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

// The container's waste descriptions as stored, each as its generator's number and its first
// waste description's text; a row without its first waste description shows "(none)".
QStringList storedWasteDescriptions(const Value& packageKey)
{
    const RowArray rows = QueryRows(QStringLiteral(
        "SELECT ifnull(g.GenNumber, '(none)') || ' ' || ifnull(c.CodeDescription, '(none)') FROM tblPackageWasteDescriptions w"
        " LEFT JOIN tblGenerators g ON g.GenKey = w.GenKey LEFT JOIN tblCodes c ON c.CodeKey = w.WasteDesc1Code"
        " WHERE w.PackageKey = ? ORDER BY w.WasteDescKey"), {packageKey});
    QStringList stored;
    for (int row = 0; rows.isDimensioned() && row < rows.rowCount(); ++row)
        stored << CellText(rows.at(0, row));
    return stored;
}

const QString kInvalidGenerator = QStringLiteral("Generator is invalid");
const QString kDeleteWithoutFirstDescription =
    QStringLiteral("A waste description without a Waste Description 1 cannot be kept.  "
                   "Are you sure you would like to delete this waste description?");

class ContainerSaveWithOpenWasteDescriptionTest : public ContainerChildTest,
                                                  public ::testing::WithParamInterface<ClickOrder>
{
protected:
    // A new waste description opened by the container editor's Add, whose generator and nuclide
    // are typed key by key (the nuclide's window closed by its title bar) and whose Waste
    // Description 1 is left empty.
    QPointer<frmPackageWasteDescriptions> addWasteDescription(frmWastePackage* editor)
    {
        click(editor, "cmdAddWd");
        QPointer<frmPackageWasteDescriptions> window = shownWindow<frmPackageWasteDescriptions>();
        if (!window)
            return window;
        EXPECT_EQ(TypeKeyByKeyAndLeave(window, "cboGenKey", {"g-7", LeaveBy::Tab, ""}), "G-7 - Acme Power");
        control<QTabBar>(window, "tsData")->setCurrentIndex(1);
        QTest::mouseClick(control<QPushButton>(window, "cmdAddNuc"), Qt::LeftButton);
        QWidget* nuclide = shownWindow<frmNuclides>();
        EXPECT_NE(nuclide, nullptr);
        if (nuclide) {
            EXPECT_EQ(TypeKeyByKeyAndLeave(nuclide, "cboNuclideName", {"Cs-137", LeaveBy::Tab, ""}), "Cs-137");
            EXPECT_EQ(TypeKeyByKey(nuclide, "txtTempActivity", "0.5"), "0.5");
            EXPECT_TRUE(CloseByTitleBar(nuclide));
        }
        return window;
    }
    static void clickSave(frmWastePackage* editor)
    {
        ASSERT_TRUE(ClickInAnotherWindow(control(editor, "cmdEditSave"), GetParam()));
    }
};

// Saving the container with a new waste description open whose Waste Description 1 is empty
// never stores it without one: the save asks as closing the window does, No being the default;
// No stops the save with the window in front, where a Waste Description 1 chosen then is saved,
// and Yes deletes the description as closing does and saves the rest.
TEST_P(ContainerSaveWithOpenWasteDescriptionTest, AWasteDescriptionWithoutItsFirstDescriptionIsNeverStored)
{
    for (const bool deleted : {true, false}) {
        SCOPED_TRACE(deleted ? "deleted" : "completed");
        const Value key = storeContainer("US");
        std::unique_ptr<frmWastePackage> editor(openEditing(key));
        QPointer<frmPackageWasteDescriptions> window = addWasteDescription(editor.get());
        ASSERT_NE(window, nullptr);
        dialogs.clear();

        dialogs.answer(MsgResult::No);
        clickSave(editor.get());
        EXPECT_EQ(dialogs.messages(), QStringList{kDeleteWithoutFirstDescription});
        EXPECT_EQ(dialogs.shown().last().defaultButton, MsgDefaultButton::Second);
        ASSERT_NO_FATAL_FAILURE(expectStoppedAt(editor.get(), window, "cboWasteDesc1Code"));
        EXPECT_EQ(storedWasteDescriptions(key), QStringList{"G-7 Dry active waste"});

        dialogs.clear();
        if (deleted)
            dialogs.answer(MsgResult::Yes);
        else
            EXPECT_EQ(TypeKeyByKeyAndLeave(window, "cboWasteDesc1Code", {"dry", LeaveBy::Tab, ""}), "Dry active waste");
        clickSave(editor.get());
        EXPECT_EQ(editor->DataMode(), "VIEW");
        EXPECT_EQ(dialogs.messages(), deleted ? QStringList{kDeleteWithoutFirstDescription} : QStringList{});
        const QStringList stored = deleted ? QStringList{"G-7 Dry active waste"}
                                           : QStringList{"G-7 Dry active waste", "G-7 Dry active waste"};
        EXPECT_EQ(storedWasteDescriptions(key), stored);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(window && window->isVisible());
    }
}

// A generator off the list, refused when the user closed the window by its title bar and
// answered once, stops every save after it, each with its one message and the window in front
// with the focus in the generator's box; nothing is stored until the user puts it right.
TEST_P(ContainerSaveWithOpenWasteDescriptionTest, ARefusedGeneratorStopsEverySave)
{
    const Value key = storeContainer("US");
    std::unique_ptr<frmWastePackage> editor(openEditing(key));
    QPointer<frmPackageWasteDescriptions> window = addWasteDescription(editor.get());
    ASSERT_NE(window, nullptr);
    dialogs.clear();
    ASSERT_EQ(TypeKeyByKey(window, "cboGenKey", QStringLiteral("g100\x7f")), "g100");
    EXPECT_FALSE(CloseByTitleBar(window));
    EXPECT_EQ(dialogs.messages(), QStringList{kInvalidGenerator});

    for (int save = 1; save <= 2; ++save) {
        SCOPED_TRACE(save);
        dialogs.clear();
        clickSave(editor.get());
        EXPECT_EQ(dialogs.messages(), QStringList{kInvalidGenerator});
        ASSERT_NO_FATAL_FAILURE(expectStoppedAt(editor.get(), window, "cboGenKey"));
        EXPECT_EQ(storedWasteDescriptions(key), QStringList{"G-7 Dry active waste"});
    }

    dialogs.clear();
    EXPECT_EQ(TypeKeyByKeyAndLeave(window, "cboGenKey", {"g-7", LeaveBy::Tab, ""}), "G-7 - Acme Power");
    EXPECT_EQ(TypeKeyByKeyAndLeave(window, "cboWasteDesc1Code", {"dry", LeaveBy::Tab, ""}), "Dry active waste");
    clickSave(editor.get());
    EXPECT_EQ(editor->DataMode(), "VIEW");
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
    EXPECT_EQ(storedWasteDescriptions(key), (QStringList{"G-7 Dry active waste", "G-7 Dry active waste"}));
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, ContainerSaveWithOpenWasteDescriptionTest,
                         ::testing::Values(ClickOrder::ActivationFirst, ClickOrder::ClickFirst));

using RefusedInChild = RefusedInChildWindow<Child>;

class ContainerSaveAtARefusalTest : public ContainerChildTest, public ::testing::WithParamInterface<RefusedInChild>
{
protected:
    void saveStopsAtARefusalEnteredBy(EntryRoad road);
};

// A text that an open child window refuses stops every save of the container, each with one
// message, however the click and the container's activation arrive, and each time leaves the
// window in front with the focus in the box; nothing is stored. So it is whatever the road by
// which the user entered the text: keys, the box's menu's Paste, Shift+Insert or a drop.
TEST_P(ContainerSaveAtARefusalTest, EverySaveStopsOnceAtTheRefusal)
{
    for (const EntryRoad road : {EntryRoad::Keys, EntryRoad::MenuPaste, EntryRoad::ShiftInsert, EntryRoad::Drop}) {
        SCOPED_TRACE(::testing::PrintToString(road));
        saveStopsAtARefusalEnteredBy(road);
    }
}

void ContainerSaveAtARefusalTest::saveStopsAtARefusalEnteredBy(EntryRoad road)
{
    const RefusedInChild& refused = GetParam();
    const Value key = storeContainer("US");
    std::unique_ptr<frmWastePackage> editor(openEditing(key));
    QPointer<QWidget> child = openChild(editor.get(), refused.child);
    ASSERT_NE(child, nullptr);
    const QStringList tables{"tblWastePackages", "tblPackageWasteDescriptions", "tblPackageNuclides",
                             "tblWasteDescriptionNuclides"};
    const QStringList before = StoredBytesOf(tables);
    dialogs.clear();
    // A box on another page of the waste description's tabs is typed into once its tab is chosen.
    if (auto* tabs = child->findChild<QTabBar*>(QStringLiteral("tsData"))) {
        for (int tab = 0; tab < tabs->count() && !FindControl(child, refused.box)->isVisible(); ++tab)
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    }
    QWidget* input = FindControl(child, refused.box);
    ASSERT_TRUE(EnterByRoad(child, input, QString::fromLatin1(refused.keys), road));
    ASSERT_EQ(ShownText(input), refused.keys);

    ExpectEverySaveStopsOnce(control(editor.get(), "cmdEditSave"), child, refused, dialogs,
                             [&editor] { return editor->DataMode() != QLatin1String("EDIT"); });
    EXPECT_EQ(StoredBytesOf(tables), before);
    for (QWidget* open : editor->ChildWindows())
        delete open;
}

INSTANTIATE_TEST_SUITE_P(
    EveryRefusingBox, ContainerSaveAtARefusalTest,
    ::testing::Values(RefusedInChild{Child::WasteDescription, "cboGenKey", "g100", "Generator is invalid"},
                      RefusedInChild{Child::WasteDescription, "cboGenKey", "Sr-90", "Generator is invalid"},
                      RefusedInChild{Child::WasteDescription, "cboWasteDesc1Code", "zzz", "Waste Description is invalid"},
                      RefusedInChild{Child::WasteDescription, "txtTempVolume", "abc", "Invalid Volume"},
                      RefusedInChild{Child::WasteDescription, "txtTempWeight", "abc", "Invalid Weight"},
                      RefusedInChild{Child::Nuclide, "cboNuclideName", "Zz-9",
                                     "This nuclide is not in the list.  Do you want to add it?"},
                      RefusedInChild{Child::WasteDescriptionNuclide, "cboNuclideName", "Zz-9",
                                     "This nuclide is not in the list.  Do you want to add it?"},
                      RefusedInChild{Child::SiteCodes, "cboBarnwell1ACode", "zz", "Barnwell code is invalid"}));

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfChild, ContainerChildHandOverTest,
    ::testing::Values(
        TypedInChild{Child::WasteDescription, "txtChemicalForm", "Resin beads", "ChemicalForm", "Resin beads"},
        TypedInChild{Child::Nuclide, "txtTempActivity", "0.75", "ActivityCi", "0.75"},
        TypedInChild{Child::Nuclide, "cboNuclideName", "Sr-90", "NuclideName", "Sr-90"},
        TypedInChild{Child::WasteDescription, "cboGenKey", "G-7 - Acme Power",
                     "(SELECT GenNumber FROM tblGenerators g WHERE g.GenKey = tblPackageWasteDescriptions.GenKey)", "G-7"},
        TypedInChild{Child::SiteCodes, "cboBarnwell1ACode", "x1",
                     "(SELECT CodeName FROM tblCodes c WHERE c.CodeKey = Barnwell1ACode)", "X1"}));

} // namespace
