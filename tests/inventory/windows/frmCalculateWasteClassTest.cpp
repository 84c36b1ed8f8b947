#include "inventory/windows/frmCalculateWasteClass.h"

#include "EditorHostFakes.h"

#include "core/cOptions.h"
#include "platform/ui/ScriptedUi.h"

#include "support/QStringPrinter.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kWeightMessage = QStringLiteral("You need to enter net weight under waste descriptions prior to calculating class");

class WasteClassWindow : public ::testing::Test
{
protected:
    void SetUp() override { objOptions = std::make_unique<cOptions>(); }
    void TearDown() override { objOptions.reset(); }

    std::unique_ptr<frmCalculateWasteClass> open(const QString& preference = QStringLiteral("No Preference"))
    {
        objOptions->setShipperPreference(preference);
        auto window = std::make_unique<frmCalculateWasteClass>(editor);
        window->show();
        return window;
    }
    // The 100 lb, 10 ft3 waste with 0.5 Ci of Cs-137 in the container: class "B".
    void classB()
    {
        editor.addWasteDescription(100.0, 10.0);
        FakeContainerEditor::addNuclide(editor.package.Nuclides(), "Cs-137", 0.5);
    }

    static QGroupBox* page(QWidget& window, const char* name) { return window.findChild<QGroupBox*>(QString::fromLatin1(name)); }
    static QString label(QWidget& window, const char* pageName, const char* labelName)
    {
        QLabel* found = page(window, pageName)->findChild<QLabel*>(QString::fromLatin1(labelName));
        return found ? found->text() : QStringLiteral("(none)");
    }
    static QPushButton* button(QWidget& window, const char* name)
    {
        return window.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    static QString shownPage(QWidget& window)
    {
        QString shown;
        for (const char* name : {"fra10CFR61", "fraEnergySolutions", "fraBarnwell", "fraHanford"}) {
            if (page(window, name)->isVisible())
                shown += QString::fromLatin1(name);
        }
        return shown;
    }

    FakeContainerEditor editor;
    ScriptedUi scripted;
    ScriptedUi::Install install{scripted};
};

// The preference is compared exactly; anything else opens on the regulation's tables.
TEST_F(WasteClassWindow, OpensOnThePageOfTheShipperPreference)
{
    classB();
    const struct {
        const char* preference;
        const char* page;
        bool copyShown;
    } cases[] = {
        {"No Preference", "fra10CFR61", true},   {"EnergySolutions", "fraEnergySolutions", true},
        {"Barnwell", "fraBarnwell", false},      {"Hanford", "fraHanford", false},
        {"hanford", "fra10CFR61", true},         {"Envirocare", "fra10CFR61", true},
    };
    for (const auto& c : cases) {
        const auto window = open(c.preference);
        EXPECT_EQ(shownPage(*window), c.page) << c.preference;
        EXPECT_EQ(button(*window, "cmdCopy")->isVisible(), c.copyShown) << c.preference;
    }
}

TEST_F(WasteClassWindow, SitePagesTellTheUserToContactTheSite)
{
    const auto window = open("Barnwell");
    EXPECT_TRUE(scripted.shown().isEmpty());   // no calculation, so no weight message
    EXPECT_EQ(page(*window, "fraBarnwell")->findChild<QLabel*>()->text(),
              "You will need to contact Barnwell for specific instructions.");
    EXPECT_EQ(page(*window, "fraHanford")->findChild<QLabel*>()->text(),
              "You will need to contact Hanford in Washington for specific instructions.");

    button(*window, "cmd10CFR61")->click();
    EXPECT_EQ(shownPage(*window), "fra10CFR61");
    EXPECT_TRUE(button(*window, "cmdCopy")->isVisible());
    EXPECT_EQ(scripted.messages(), QStringList{kWeightMessage});
}

// Each page shows its own figures: element 0 of the labels on the 10 CFR 61 page, element 1
// on the EnergySolutions page, which alone has the Ra-226 row.
TEST_F(WasteClassWindow, ShowsEveryFigureOnTheMethodsPage)
{
    classB();
    FakeContainerEditor::addNuclide(editor.package.Nuclides(), "Ra-226", 0.001);
    const auto window = open();
    EXPECT_EQ(label(*window, "fra10CFR61", "lblCs137_ClassA"), "1.7657331");
    EXPECT_EQ(label(*window, "fra10CFR61", "lblCs137_ClassB"), "0.0401303");
    EXPECT_EQ(label(*window, "fra10CFR61", "lblTable2_Total_ClassC"), "0.0003839");
    EXPECT_EQ(label(*window, "fra10CFR61", "lblTable1_Total_ClassA"), "0");
    EXPECT_EQ(label(*window, "fra10CFR61", "lblRa226_ClassA"), "(none)");
    EXPECT_EQ(label(*window, "fra10CFR61", "lblWasteClass"), "B");
    EXPECT_EQ(label(*window, "fraEnergySolutions", "lblWasteClass"), "?");

    button(*window, "cmdEnergySolutions")->click();
    EXPECT_EQ(label(*window, "fraEnergySolutions", "lblRa226_ClassA"), "2.2046341");
    EXPECT_EQ(label(*window, "fraEnergySolutions", "lblTable1_Total_ClassC"), "0.2204634");
    EXPECT_EQ(label(*window, "fraEnergySolutions", "lblWasteClass"), "C");
    EXPECT_EQ(label(*window, "fra10CFR61", "lblWasteClass"), "B");
    EXPECT_EQ(page(*window, "fraEnergySolutions")->findChildren<QLabel*>(QRegularExpression("^lbl.*_Class")).size(), 40);
    EXPECT_EQ(page(*window, "fra10CFR61")->findChildren<QLabel*>(QRegularExpression("^lbl.*_Class")).size(), 38);
}

// Every press classifies the container as the editor holds it at that moment.
TEST_F(WasteClassWindow, EveryPressRecalculates)
{
    classB();
    const auto window = open();
    FakeContainerEditor::addNuclide(editor.package.Nuclides(), "Pu-239", 0.001);
    button(*window, "cmd10CFR61")->click();
    EXPECT_EQ(label(*window, "fra10CFR61", "lblTru5_ClassA"), "2.2046341");
    EXPECT_EQ(label(*window, "fra10CFR61", "lblWasteClass"), "C");
}

TEST_F(WasteClassWindow, CopyWritesTheFormClassAndHides)
{
    const struct {
        double cs137Curies;
        const char* formClass;
    } cases[] = {{0.001, "AU"}, {0.5, "B"}, {2000.0, "GTCC"}};
    for (const auto& c : cases) {
        FakeContainerEditor editorOfCase;
        editorOfCase.addWasteDescription(100.0, 10.0);
        FakeContainerEditor::addNuclide(editorOfCase.package.Nuclides(), "Cs-137", c.cs137Curies);
        frmCalculateWasteClass window(editorOfCase);
        window.show();
        button(window, "cmdCopy")->click();
        EXPECT_EQ(editorOfCase.calls, QStringList{QStringLiteral("setFormClassText ") + c.formClass});
        EXPECT_FALSE(window.isVisible());
    }
}

// A calculation stopped at a message leaves the figures of the last completed one, shows no
// class, and Copy then changes nothing.
TEST_F(WasteClassWindow, StoppedCalculationShowsNoClassAndCopiesNothing)
{
    clsWasteDescription& waste = editor.addWasteDescription(100.0, 10.0);
    FakeContainerEditor::addNuclide(editor.package.Nuclides(), "Cs-137", 0.5);
    const auto window = open();
    waste.setWasteWeightLbs(Value::null());
    scripted.clear();

    button(*window, "cmd10CFR61")->click();
    EXPECT_EQ(scripted.messages(), QStringList{kWeightMessage});
    EXPECT_EQ(scripted.shown().at(0).buttons, MsgButtons::OK);
    EXPECT_EQ(scripted.shown().at(0).title, kAppTitle);
    EXPECT_EQ(label(*window, "fra10CFR61", "lblWasteClass"), "?");
    EXPECT_EQ(label(*window, "fra10CFR61", "lblCs137_ClassA"), "1.7657331");

    button(*window, "cmdCopy")->click();
    EXPECT_TRUE(editor.calls.isEmpty());
    EXPECT_TRUE(window->isVisible());
}

// The editor's button: modal, and the focus goes back to the form-class box however it ends.
TEST_F(WasteClassWindow, ShownFromTheEditorReturnsTheFocusToTheFormClass)
{
    classB();
    QTimer::singleShot(0, [] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        modal->findChild<QPushButton*>("cmdCopy")->click();
    });
    ShowWasteClassCalculator(editor, nullptr);
    EXPECT_EQ(editor.calls, (QStringList{"setFormClassText B", "focusFormClass"}));

    editor.calls.clear();
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->findChild<QPushButton*>("cmdOK")->click(); });
    ShowWasteClassCalculator(editor, nullptr);
    EXPECT_EQ(editor.calls, QStringList{"focusFormClass"});
}

} // namespace
