#include "container_editor/windows/dlgPackageEntryOptions.h"

#include "controls/windows/ComboTypeAhead.h"
#include "platform/ui/UserInterface.h"
#include "platform/windows/Validation.h"
#include "platform/windows/WindowFonts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

const QString Percentage = QStringLiteral("Percentage");

QComboBox* addChoice(QWidget* dialog, QGridLayout* grid, const char* name, const QString& caption,
                     const QStringList& items, const QString& refusal)
{
    auto* combo = new QComboBox(dialog);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    InstallComboTypeAhead(combo);
    SetValidateHandler(combo, [combo, refusal] {
        if (ComboMatchesList(combo))
            return true;
        MsgBox(refusal, MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    });
    auto* label = new QLabel(caption, dialog);
    label->setBuddy(combo);
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(combo, row, 1);
    return combo;
}

} // namespace

dlgPackageEntryOptions::dlgPackageEntryOptions(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("dlgPackageEntryOptions"));
    setWindowTitle(QStringLiteral("Container Entry Options"));
    setFont(ArialFont(8.25, true));

    auto* grid = new QGridLayout;
    m_cboMeasurementStd = addChoice(this, grid, "cboMeasurementStd", QStringLiteral("Measurement Standard:"),
                                    {QStringLiteral("US"), QStringLiteral("SI")},
                                    QStringLiteral("Please select a measurement standard from the list"));
    m_cboActualOrPercent = addChoice(this, grid, "cboActualOrPercent", QStringLiteral("Activity Entry Method:"),
                                     {QStringLiteral("Actual"), Percentage},
                                     QStringLiteral("Please select a Activity Entry Method from the list"));

    auto* cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    auto* cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    SetCausesValidation(cmdCancel, false);
    connect(cmdOk, &QPushButton::clicked, this, &dlgPackageEntryOptions::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &dlgPackageEntryOptions::cmdCancel_Click);
    // Enter in a combo completes its text; it does not press a button.
    cmdOk->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void dlgPackageEntryOptions::showEvent(QShowEvent* event)
{
    m_cboMeasurementStd->setCurrentText(strMeasStd);
    m_cboActualOrPercent->setCurrentText(strActualOrPerc == QLatin1String("P") ? Percentage : QStringLiteral("Actual"));
    QDialog::showEvent(event);
}

void dlgPackageEntryOptions::cmdOk_Click()
{
    // The combo that has the focus is checked before its text is taken.
    if (!ValidateControls(this))
        return;
    strResponse = QStringLiteral("Ok");
    strMeasStd = m_cboMeasurementStd->currentText();
    strActualOrPerc = m_cboActualOrPercent->currentText() == Percentage ? QStringLiteral("P") : QStringLiteral("A");
    accept();
}

void dlgPackageEntryOptions::cmdCancel_Click()
{
    strResponse = QStringLiteral("Cancel");
    reject();
}

#include "moc_dlgPackageEntryOptions.cpp"
