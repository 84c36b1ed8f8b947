/*
 * Asks for the units and the order of the isotopes report in a small modal dialog.
 * AskIsotopeReportSettings builds the dialog as a local object, runs it, and afterwards looks at
 * blnSelectPushed to tell OK from a cancel. OK goes through cmdOK_Click, which keeps the dialog
 * open until a unit is ticked; Cancel, Esc and the close button go through reject. The choices
 * live only in the widgets, so they are copied into the settings before the dialog goes out of
 * scope.
 */
#include "reports/windows/frmIsotopeReportSettings.h"

#include "platform/ui/UserInterface.h"
#include "platform/windows/WindowFonts.h"
#include "platform/windows/Named.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A frame of two exclusive options, the first chosen.
QGroupBox* optionGroup(const QString& name, const QString& title, QRadioButton* first, QRadioButton* second)
{
    auto* group = Named(new QGroupBox(title), name);
    auto* layout = new QVBoxLayout(group);
    // Adding the buttons to the group's layout makes the group box their parent. Radio buttons
    // exclude each other only among siblings, so the "Sort by" and "Direction" choices stay
    // independent.
    layout->addWidget(first);
    layout->addWidget(second);
    // One option is checked from the start, so a caller needs to look only at the second button:
    // unchecked means the first is chosen.
    first->setChecked(true);
    return group;
}

} // namespace

frmIsotopeReportSettings::frmIsotopeReportSettings(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                         | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmIsotopeReportSettings"));
    setWindowTitle(QStringLiteral("Isotope Report Settings"));
    setFont(ArialFont(8.25));

    auto* layout = new QVBoxLayout(this);
    // Ties the window to the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(Named(new QLabel(QStringLiteral("Check which units to report activities:")), QStringLiteral("Label1")));
    auto* units = new QHBoxLayout;
    m_chkMBQ = Named(new QCheckBox(QStringLiteral("MBq")), QStringLiteral("chkMBQ"));
    m_chkMCI = Named(new QCheckBox(QStringLiteral("mCi")), QStringLiteral("chkMCI"));
    m_chkCI = Named(new QCheckBox(QStringLiteral("Ci")), QStringLiteral("chkCI"));
    for (QCheckBox* box : {m_chkMBQ, m_chkMCI, m_chkCI})
        units->addWidget(box);
    units->addStretch();
    layout->addLayout(units);

    auto* order = new QHBoxLayout;
    m_optActivity = Named(new QRadioButton(QStringLiteral("Activity")), QStringLiteral("optActivity"));
    m_optDescending = Named(new QRadioButton(QStringLiteral("Descending")), QStringLiteral("optDescending"));
    order->addWidget(optionGroup(QStringLiteral("fraSortBy"), QStringLiteral("Sort by"),
                                 Named(new QRadioButton(QStringLiteral("Isotope")), QStringLiteral("optNuclide")),
                                 m_optActivity));
    order->addWidget(optionGroup(QStringLiteral("fraDirection"), QStringLiteral("Direction"),
                                 Named(new QRadioButton(QStringLiteral("Ascending")), QStringLiteral("optAscending")),
                                 m_optDescending));
    layout->addLayout(order);

    auto* buttons = new QHBoxLayout;
    auto* cmdOK = Named(new QPushButton(QStringLiteral("OK")), QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    auto* cmdCancel = Named(new QPushButton(QStringLiteral("Cancel")), QStringLiteral("cmdCancel"));
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &frmIsotopeReportSettings::cmdOK_Click);
    // Connected to the override, so the button also clears blnSelectPushed.
    connect(cmdCancel, &QPushButton::clicked, this, &frmIsotopeReportSettings::reject);
}

bool frmIsotopeReportSettings::MBQ() const { return m_chkMBQ->isChecked(); }
void frmIsotopeReportSettings::setMBQ(bool ticked) { m_chkMBQ->setChecked(ticked); }
bool frmIsotopeReportSettings::MCI() const { return m_chkMCI->isChecked(); }
void frmIsotopeReportSettings::setMCI(bool ticked) { m_chkMCI->setChecked(ticked); }
bool frmIsotopeReportSettings::CI() const { return m_chkCI->isChecked(); }
void frmIsotopeReportSettings::setCI(bool ticked) { m_chkCI->setChecked(ticked); }
bool frmIsotopeReportSettings::SortByActivity() const { return m_optActivity->isChecked(); }
bool frmIsotopeReportSettings::SortDescending() const { return m_optDescending->isChecked(); }

void frmIsotopeReportSettings::cmdOK_Click()
{
    // Returning without accept leaves the dialog open with the other choices as they were. The
    // constructor ticks no unit, so pressing OK straight away ends up here.
    if (!MBQ() && !MCI() && !CI()) {
        MsgBox(QStringLiteral("You must select at least one of MBq, mCi, and Ci"));
        return;
    }
    // AskIsotopeReportSettings ignores the result of exec and reads this flag, so accept alone
    // would count as a cancel.
    blnSelectPushed = true;
    accept();
}

void frmIsotopeReportSettings::reject()
{
    // Resets the flag in case the same dialog was accepted earlier and is shown again.
    blnSelectPushed = false;
    QDialog::reject();
}

std::optional<IsotopeReportSettings> AskIsotopeReportSettings(QWidget* owner)
{
    frmIsotopeReportSettings dialog(owner);
    dialog.exec();
    if (!dialog.blnSelectPushed)
        return std::nullopt;
    // With MBq and Ci ticked, Activity and Ascending chosen, this gives PrintMBQ and PrintCI true,
    // PrintMCI false, SortByActivity true and SortDescending false.
    IsotopeReportSettings settings;
    settings.PrintMBQ = dialog.MBQ();
    settings.PrintMCI = dialog.MCI();
    settings.PrintCI = dialog.CI();
    settings.SortByActivity = dialog.SortByActivity();
    settings.SortDescending = dialog.SortDescending();
    return settings;
}

#include "moc_frmIsotopeReportSettings.cpp"
