/*
 * Tests the unit converter window by working its controls as a user would and reading the result
 * box. The fixture opens and activates a fresh window for each test, and its helpers choose a
 * quantity, set an amount and pick units. Conversions go through one pivot unit per quantity: CI,
 * FT3 or LBS, which is also the unit both lists start on. The tests cover rounding, unreadable
 * amounts, a change of quantity, focus changes and closing.
 */
#include "core/windows/frmConverter.h"

#include "support/FindControl.h"
#include "support/QStringPrinter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ConverterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window->show();
        window->activateWindow();
        // Focus changes reach widgets only in the active window, and one test depends on them. A
        // failed assertion here skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // The pointer turns null if the window has already deleted itself, and deleting null does
    // nothing.
    void TearDown() override { delete window.data(); }

    template <typename Widget>
    Widget* control(const char* name) const
    {
        return FindControl<Widget>(window, name);
    }
    QLineEdit* amount() const { return control<QLineEdit>("txtFromValue"); }
    QString result() const { return control<QLineEdit>("txtToValue")->text(); }
    QStringList units(const char* list) const
    {
        const QComboBox* combo = control<QComboBox>(list);
        QStringList codes;
        for (int i = 0; i < combo->count(); ++i)
            codes << combo->itemText(i);
        return codes;
    }
    // Chooses a unit in a list as the user does.
    void pick(const char* list, const QString& unit) const
    {
        QComboBox* combo = control<QComboBox>(list);
        const int index = combo->findText(unit);
        // A missing unit fails the test but only leaves this helper, so the caller carries on with
        // the earlier choice.
        ASSERT_GE(index, 0) << unit.toStdString();
        combo->setCurrentIndex(index);
        // Qt sends activated only for a choice by the user, not for setCurrentIndex, so it is sent
        // by hand.
        emit combo->activated(index);
    }
    void chooseQuantity(const char* option) const { control<QRadioButton>(option)->click(); }
    // Setting the text by code converts nothing. The picks do that, and the last one leaves the
    // result for the final pair of units.
    QString convert(const QString& text, const QString& from, const QString& to) const
    {
        amount()->setText(text);
        pick("cboFromUnit", from);
        pick("cboToUnit", to);
        return result();
    }

    QPointer<frmConverter> window = new frmConverter;
};

struct Conversion {
    const char* quantity;
    const char* amount;
    const char* from;
    const char* to;
    const char* shown;
};

} // namespace

TEST_F(ConverterTest, OpensOnActivityWithThePivotsSelectedAndNoResult)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Unit Converter"));
    EXPECT_TRUE(control<QRadioButton>("optActivity")->isChecked());
    const QStringList activity{"CI", "MCI", "NCI", "PCI", "UCI", "BQ", "KBQ", "MBQ", "GBQ", "TBQ", "DPS", "DPM"};
    EXPECT_EQ(units("cboFromUnit"), activity);
    EXPECT_EQ(units("cboToUnit"), activity);
    EXPECT_EQ(control<QComboBox>("cboFromUnit")->currentText(), QStringLiteral("CI"));
    EXPECT_EQ(control<QComboBox>("cboToUnit")->currentText(), QStringLiteral("CI"));
    EXPECT_TRUE(control<QLineEdit>("txtToValue")->isReadOnly());
    EXPECT_EQ(result(), QString());
}

TEST_F(ConverterTest, ConvertsThroughThePivotOfEachQuantity)
{
    // For 1 DPM to BQ the rounded pivot 4.505E-13 times 3.7E10 gives 0.0166685, not 0.0166667.
    // With 100 DPM more digits survive the 16 decimals, so PCI shows 45.045. Likewise 1000 GMS is
    // not exactly 1 KGS, because it passes through LBS with rounded factors. Exact cases are
    // simpler: 2.5 TONS is 5000 LBS, or 80000 OZ.
    const Conversion cases[] = {
        {"optActivity", "1", "MCI", "MBQ", "37"},
        {"optActivity", "1", "CI", "CI", "1"},
        {"optActivity", "3", "UCI", "BQ", "111000"},
        // The pivot amount keeps 16 decimals: 4.5045045...E-13 Ci becomes 4.505E-13.
        {"optActivity", "1", "DPM", "BQ", "0.0166685"},
        {"optActivity", "100", "DPM", "PCI", "45.045"},
        {"optActivity", "1E3", "MCI", "CI", "1"},
        {"optActivity", "1,000", "CI", "MCI", "1000000"},
        {"optActivity", "1,000", "MCI", "CI", "0.001"},   // read up to the comma
        {"optVolume", "1", "GAL", "L", "3.7854122398"},
        {"optVolume", "1", "M3", "GAL", "264.1720205461"},
        {"optVolume", "1", "ML", "FT3", "3.5314662471E-05"},   // 11 significant digits in exponent form
        {"optWeight", "1000", "GMS", "KGS", "1.0000052911"},
        {"optWeight", "2.5", "TONS", "OZ", "80000"},
        {"optWeight", "1", "KGS", "TONS", "0.0011023112"},
    };
    for (const Conversion& c : cases) {
        chooseQuantity(c.quantity);
        EXPECT_EQ(convert(QString::fromLatin1(c.amount), QString::fromLatin1(c.from), QString::fromLatin1(c.to)),
                  QString::fromLatin1(c.shown))
            << c.amount << " " << c.from << " to " << c.to;
    }
}

TEST_F(ConverterTest, AnAmountThatIsNoNumberEmptiesTheResult)
{
    // A good conversion first fills the result box, so the empty text that follows shows it was
    // cleared.
    EXPECT_EQ(convert(QStringLiteral("2"), QStringLiteral("CI"), QStringLiteral("MCI")), QStringLiteral("2000"));
    for (const char* text : {"", "abc", "1 2", "--1"})
        EXPECT_EQ(convert(QString::fromLatin1(text), QStringLiteral("CI"), QStringLiteral("MCI")), QString()) << text;
}

TEST_F(ConverterTest, AnotherQuantityRefillsTheListsAndConvertsPivotToPivot)
{
    convert(QStringLiteral("2.123456789012"), QStringLiteral("MCI"), QStringLiteral("BQ"));
    chooseQuantity("optVolume");
    EXPECT_EQ(units("cboFromUnit"), (QStringList{"FT3", "GAL", "M3", "L", "ML"}));
    EXPECT_EQ(units("cboToUnit"), (QStringList{"FT3", "GAL", "M3", "L", "ML"}));
    EXPECT_EQ(control<QComboBox>("cboToUnit")->currentText(), QStringLiteral("FT3"));
    // The amount survives the change of quantity, and both lists return to FT3, so it converts to
    // itself. Ten decimals turn 2.123456789012 into 2.1234567890, and the closing zero is dropped.
    EXPECT_EQ(result(), QStringLiteral("2.123456789"));

    chooseQuantity("optWeight");
    EXPECT_EQ(units("cboFromUnit"), (QStringList{"LBS", "KGS", "OZ", "TONS", "GMS"}));
    EXPECT_EQ(control<QComboBox>("cboFromUnit")->currentText(), QStringLiteral("LBS"));
}

TEST_F(ConverterTest, LeavingTheAmountConvertsAndLetsTheFocusGo)
{
    pick("cboToUnit", QStringLiteral("MCI"));
    amount()->setFocus();
    QTest::keyClicks(amount(), QStringLiteral("0.5"));
    // Typing alone does not convert; the result appears when the amount loses the focus, here 0.5
    // CI as 500 MCI.
    EXPECT_EQ(result(), QString());
    control<QComboBox>("cboToUnit")->setFocus();
    EXPECT_EQ(result(), QStringLiteral("500"));
    EXPECT_TRUE(control<QComboBox>("cboToUnit")->hasFocus());

    amount()->setFocus();
    QTest::keyClicks(amount(), QStringLiteral("x"));
    // An unreadable amount must not hold the user in the box: the result empties and the focus
    // still moves on.
    control<QRadioButton>("optWeight")->setFocus();
    EXPECT_EQ(result(), QString());
    EXPECT_TRUE(control<QRadioButton>("optWeight")->hasFocus());
}

TEST_F(ConverterTest, ExitClosesAndDeletesTheWindow)
{
    control<QPushButton>("cmdExit")->click();
    // Deferred deletion normally waits for the event loop, which is not running here, so those
    // events are sent by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}
