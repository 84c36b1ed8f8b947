/*
 * Checks the dialog that asks which kind of container file to exchange. The earlier tests hold the
 * dialog themselves, press its buttons and read SelectionType and CancelPushed; the last one goes
 * through ChooseExportImportKind, which shows the dialog and turns its answer into one
 * ExchangeKind. The selection text is empty until OK is pressed, so an empty text can mean
 * cancelled or not yet answered.
 */
#include "exchange/windows/frmExportImportType.h"

#include "support/FindControl.h"
#include "support/ModalDialogs.h"

#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

TEST(frmExportImportTypeTest, StartsOnTheStandardFileWithNothingChosen)
{
    frmExportImportType dialog;
    EXPECT_EQ(dialog.windowTitle(), "Container Export/Import");
    EXPECT_TRUE(dialog.isModal());
    EXPECT_TRUE(FindControl<QRadioButton>(&dialog, "optStandard")->isChecked());
    EXPECT_EQ(FindControl<QRadioButton>(&dialog, "optStandard")->text(), "Standard Container File");
    EXPECT_EQ(FindControl<QRadioButton>(&dialog, "optDecay")->text(), "ROVirad File");
    EXPECT_FALSE(dialog.CancelPushed());
    EXPECT_TRUE(dialog.SelectionType().isEmpty());
}

TEST(frmExportImportTypeTest, OKGivesTheChosenKindAndCancelGivesNone)
{
    frmExportImportType preset;
    ClickButton(&preset, "cmdOK");
    EXPECT_EQ(preset.SelectionType(), "STANDARD");
    EXPECT_FALSE(preset.CancelPushed());

    frmExportImportType decay;
    FindControl<QRadioButton>(&decay, "optDecay")->click();
    ClickButton(&decay, "cmdOK");
    EXPECT_EQ(decay.SelectionType(), "DECAY");

    // Decay is clicked before Cancel, so the empty result shows that Cancel drops a choice already
    // made and not just the default.
    frmExportImportType cancelled;
    FindControl<QRadioButton>(&cancelled, "optDecay")->click();
    ClickButton(&cancelled, "cmdCancel");
    EXPECT_TRUE(cancelled.CancelPushed());
    EXPECT_TRUE(cancelled.SelectionType().isEmpty());
}

TEST(frmExportImportTypeTest, WritingTheTypeSelectsItsOptionInAnyCase)
{
    frmExportImportType dialog;
    dialog.setSelectionType("decay");
    EXPECT_TRUE(FindControl<QRadioButton>(&dialog, "optDecay")->isChecked());
    // A text that names no kind falls back to the standard option. Decay is selected just before,
    // so the switch back can be seen.
    dialog.setSelectionType("anything");
    EXPECT_TRUE(FindControl<QRadioButton>(&dialog, "optStandard")->isChecked());
}

TEST(frmExportImportTypeTest, TheShownDialogTurnsItsAnswerIntoOneChoice)
{
    // The action is queued first because ChooseExportImportKind returns only once the dialog is
    // closed; code after the call would come too late to press a button.
    whenModalShown<frmExportImportType>([](frmExportImportType& shown) { ClickButton(&shown, "cmdOK"); });
    EXPECT_EQ(ChooseExportImportKind(nullptr), ExchangeKind::Standard);

    whenModalShown<frmExportImportType>([](frmExportImportType& shown) {
        FindControl<QRadioButton>(&shown, "optDecay")->click();
        ClickButton(&shown, "cmdOK");
    });
    EXPECT_EQ(ChooseExportImportKind(nullptr), ExchangeKind::Decay);

    whenModalShown<frmExportImportType>([](frmExportImportType& shown) { ClickButton(&shown, "cmdCancel"); });
    EXPECT_EQ(ChooseExportImportKind(nullptr), ExchangeKind::Cancel);

    // Closed by the window's own close: taken as Cancel.
    whenModalShown<frmExportImportType>([](frmExportImportType&) {});
    EXPECT_EQ(ChooseExportImportKind(nullptr), ExchangeKind::Cancel);
}

} // namespace
