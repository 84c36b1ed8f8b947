#include "ControlHost.h"

#include "controls/windows/altCombo.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Validation.h"

#include <QLineEdit>
#include <QToolButton>

namespace {

// Rows (key, text): the shape the windows give the combo, text in column 1.
RowArray rowsOf(const QList<std::pair<Value, Value>>& rows)
{
    RowArray array(2, int(rows.size()));
    for (qsizetype r = 0; r < rows.size(); ++r) {
        array(0, int(r)) = rows.at(r).first;
        array(1, int(r)) = rows.at(r).second;
    }
    return array;
}

class LookupCombo : public ControlHost<altCombo>
{
public:
    explicit LookupCombo(const RowArray& rows) : ControlHost<altCombo>(altCombo::Settings{false, 0, 1})
    {
        control->setDataArray(rows);
        record(&altCombo::Change, QStringLiteral("Change"));
        record(&altCombo::Click, QStringLiteral("Click"));
        record(&altCombo::DropButton, QStringLiteral("DropButton"));
        record(&altCombo::DblClick, QStringLiteral("DblClick"));
    }
    QLineEdit* text() const { return control->findChild<QLineEdit*>(QStringLiteral("Text1")); }
    QString selected() const { return text()->selectedText(); }
    void type(const char* keys) { QTest::keyClicks(text(), QString::fromUtf8(keys)); }
    void key(Qt::Key key) { QTest::keyClick(text(), key); }
};

const RowArray kAbcRows = rowsOf({{Value(1), Value("ABC")}, {Value(2), Value("ab")}});

} // namespace

TEST(altCombo, TypeAheadCompletesFromTheRowsAndKeepsTheRowsSpelling)
{
    LookupCombo combo(kAbcRows);
    combo.type("a");
    EXPECT_EQ(combo.control->Text(), QStringLiteral("ABC"));
    EXPECT_EQ(combo.selected(), QStringLiteral("BC"));
    // The next key replaces the completion: 'Ab' equals row 'ab' without regard to case.
    combo.type("b");
    EXPECT_EQ(combo.control->Text(), QStringLiteral("ab"));
    EXPECT_EQ(combo.control->Value(), Value(2));
    EXPECT_EQ(combo.events, (QStringList{"Change", "Change"}));

    combo.text()->clear();
    combo.events.clear();
    combo.type("abc");
    EXPECT_EQ(combo.control->Text(), QStringLiteral("ABC"));
    EXPECT_EQ(combo.control->Value(), Value(1));
    EXPECT_FALSE(combo.control->NotInList());
}

TEST(altCombo, BackspaceAndUnknownTextAreNeitherCompletedNorReported)
{
    LookupCombo combo(kAbcRows);
    combo.text()->setText(QStringLiteral("abcd"));
    combo.events.clear();
    combo.key(Qt::Key_Backspace);
    EXPECT_EQ(combo.control->Text(), QStringLiteral("abc"));
    EXPECT_TRUE(combo.events.isEmpty());
    EXPECT_TRUE(combo.control->Value().isEmpty());   // exact comparison: 'abc' is not 'ABC'
    EXPECT_TRUE(combo.control->NotInList());

    combo.text()->clear();
    combo.events.clear();
    combo.type("x");
    EXPECT_EQ(combo.control->Text(), QStringLiteral("x"));
    EXPECT_TRUE(combo.events.isEmpty());
    EXPECT_TRUE(combo.control->SelectedIndex().isEmpty());

    // Backspace that empties the text raises nothing; writing the empty Value does.
    combo.key(Qt::Key_Backspace);
    EXPECT_EQ(combo.control->Text(), QString());
    EXPECT_TRUE(combo.events.isEmpty());
    combo.control->setValue(Value(QString("")));
    EXPECT_EQ(combo.events, QStringList{"Change"});
}

TEST(altCombo, WritingValueShowsTheRowTextOrTheValueItself)
{
    const RowArray rows = rowsOf({{Value(12), Value("Twelve")}, {Value(7), Value("Seven")},
                                  {Value(8), Value("Seven")}, {Value(99), Value("5 gallons")}});
    LookupCombo combo(rows);

    combo.control->setValue(Value("12"));   // a key compares as text
    EXPECT_EQ(combo.control->Text(), QStringLiteral("Twelve"));
    EXPECT_EQ(combo.events, (QStringList{"Change", "Change"}));   // the text handling, then the property

    combo.control->setValue(Value(8));
    EXPECT_EQ(combo.control->Text(), QStringLiteral("Seven"));
    EXPECT_EQ(combo.control->Value(), Value(7));   // two rows with one text: the first row's key
    EXPECT_EQ(combo.control->SelectedIndex(), Value(1));

    combo.control->setValue(Value(5));   // no such key: the key itself, completed like typing
    EXPECT_EQ(combo.control->Text(), QStringLiteral("5 gallons"));

    combo.control->setValue(Value(404));
    EXPECT_EQ(combo.control->Text(), QStringLiteral("404"));
    EXPECT_TRUE(combo.control->Value().isEmpty());

    combo.control->setValue(Value());
    EXPECT_EQ(combo.control->Text(), QString());
    EXPECT_EQ(combo.control->Value(), Value(QString("")));
    EXPECT_TRUE(combo.control->SelectedIndex().isNull());
}

TEST(altCombo, RowArrayIsKeptUntilAnotherWithRowsIsGiven)
{
    LookupCombo combo(kAbcRows);
    combo.control->setDataArray(RowArray());
    EXPECT_EQ(combo.control->DataArray(), kAbcRows);
    EXPECT_EQ(combo.control->ListData(1, 1), Value("ab"));

    ControlHost<altCombo> bare;
    EXPECT_TRUE(bare.control->Value().isEmpty());
    EXPECT_TRUE(bare.control->NotInList());
    EXPECT_TRUE(bare.control->ListData(0, 0).isEmpty());
    bare.control->setValue(Value::null());
    EXPECT_EQ(bare.control->Text(), QString());
    bare.control->setValue(Value(3.5));
    EXPECT_EQ(bare.control->Text(), QStringLiteral("3.5"));
}

TEST(altCombo, CalendarStyleNormalisesValidDatesWhenTheFocusLeaves)
{
    struct Case {
        const char* typed;
        const char* shown;
        bool valid;
    };
    for (const Case& c : {Case{"1/2/2020", "01/02/2020", true}, Case{"12-31-2020", "12/31/2020", true},
                          Case{"Dec 31, 2020", "12/31/2020", true}, Case{"2020-01-02", "01/02/2020", true},
                          Case{"13/45/2020", "13/45/2020", false}, Case{"2/30/2020", "2/30/2020", false},
                          Case{"13/01/2020", "13/01/2020", false}, Case{"1-13-20", "01/13/2020", true},
                          Case{"abc", "abc", false}, Case{"", "", false}}) {
        ControlHost<altCombo> host(altCombo::Settings{true, 0, 0});
        QTest::keyClicks(host.control->findChild<QLineEdit*>(), QString::fromUtf8(c.typed));
        host.next->setFocus();
        EXPECT_EQ(host.control->Text(), QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_EQ(host.control->DateValue().isNull(), !c.valid) << c.typed;
        EXPECT_EQ(host.control->NotInList(), !c.valid) << c.typed;
    }

    ControlHost<altCombo> host(altCombo::Settings{true, 0, 0});
    host.control->setDateValue(Value(QDate(2021, 3, 4)));
    EXPECT_EQ(host.control->Text(), QStringLiteral("03/04/2021"));
    EXPECT_EQ(host.control->DateValue(), Value(QDate(2021, 3, 4)));
    host.control->setDateValue(Value::null());
    EXPECT_EQ(host.control->Text(), QString());
}

TEST(altCombo, DropButtonEnterAndMouseRaiseTheirEvents)
{
    LookupCombo combo(kAbcRows);
    combo.control->findChild<QToolButton*>(QStringLiteral("cmdDropButton"))->click();
    EXPECT_EQ(combo.events, (QStringList{"DropButton", "Click"}));

    combo.events.clear();
    combo.text()->setText(QStringLiteral("ab"));
    combo.text()->selectAll();
    combo.events.clear();
    combo.key(Qt::Key_Return);
    EXPECT_EQ(combo.events, QStringList{"Click"});
    EXPECT_FALSE(combo.text()->hasSelectedText());
    EXPECT_EQ(combo.text()->cursorPosition(), 2);

    combo.events.clear();
    QTest::mouseClick(combo.text(), Qt::LeftButton);
    EXPECT_EQ(combo.events, QStringList{"Click"});
    combo.events.clear();
    QTest::mouseDClick(combo.text(), Qt::LeftButton);   // the release that ends it is no click
    EXPECT_EQ(combo.events, QStringList{"DblClick"});
}

TEST(altCombo, LockedTextCannotBeEditedAndTheDropButtonIsDisabled)
{
    LookupCombo combo(kAbcRows);
    auto* button = combo.control->findChild<QToolButton*>(QStringLiteral("cmdDropButton"));
    combo.control->setLocked(true);
    combo.type("a");
    EXPECT_EQ(combo.control->Text(), QString());
    EXPECT_FALSE(button->isEnabled());
    combo.control->setLocked(false);
    combo.type("a");
    EXPECT_EQ(combo.control->Text(), QStringLiteral("ABC"));
    EXPECT_TRUE(button->isEnabled());

    // Enabled is the text's alone.
    combo.control->setEnabled(false);
    EXPECT_FALSE(combo.text()->isEnabled());
    EXPECT_TRUE(button->isEnabled());
}

TEST(altCombo, GettingTheFocusSelectsTheWholeText)
{
    LookupCombo combo(kAbcRows);
    combo.control->setValue(Value(1));
    combo.next->setFocus();
    QTest::keyClick(combo.next, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(combo.text()->hasFocus());
    EXPECT_EQ(combo.selected(), QStringLiteral("ABC"));
}

// A window that opens with the focus in the combo: the text is selected, and Escape leaves it.
TEST(altCombo, TheFocusGivenByTheWindowOpeningSelectsTheText)
{
    QWidget window;
    auto* control = new altCombo(altCombo::Settings{false, 0, 1}, &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(control);
    control->setDataArray(kAbcRows);
    control->setValue(Value(1));
    control->setFocus();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* text = control->findChild<QLineEdit*>(QStringLiteral("Text1"));
    ASSERT_TRUE(text->hasFocus());
    EXPECT_EQ(text->selectedText(), QStringLiteral("ABC"));
    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_EQ(control->Text(), QStringLiteral("ABC"));
}

TEST(altCombo, HostValidationRunsWhenTheFocusLeavesButNotForTheDropButton)
{
    LookupCombo combo(kAbcRows);
    int validations = 0;
    bool accept = false;
    SetValidateHandler(combo.control, [&] {
        ++validations;
        return accept;
    });
    combo.type("x");
    combo.control->findChild<QToolButton*>(QStringLiteral("cmdDropButton"))->click();
    EXPECT_EQ(validations, 0);

    combo.next->setFocus();
    EXPECT_EQ(validations, 1);
    EXPECT_TRUE(combo.text()->hasFocus());   // cancelled: the focus stays

    accept = true;
    combo.next->setFocus();
    EXPECT_EQ(validations, 2);
    EXPECT_TRUE(combo.next->hasFocus());
}

TEST(altCombo, HeightFollowsTheDropButtonAndTheTextTakesTheRestOfTheWidth)
{
    ControlHost<altCombo> host;
    host.control->setFixedWidth(Twips::toPixelsX(3000, host.control));
    QCoreApplication::processEvents();
    auto* text = host.control->findChild<QLineEdit*>(QStringLiteral("Text1"));
    auto* button = host.control->findChild<QToolButton*>(QStringLiteral("cmdDropButton"));
    auto px = [&host](int twips) { return Twips::toPixelsX(twips, host.control); };
    EXPECT_EQ(host.control->height(), Twips::toPixelsY(410, host.control));
    EXPECT_EQ(button->width(), px(250));
    EXPECT_EQ(text->x(), px(30));
    EXPECT_EQ(text->width(), host.control->width() - px(250) - px(150));
    EXPECT_EQ(button->x(), text->x() + text->width() + px(20));
}
