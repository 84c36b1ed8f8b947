/*
 * Asks for one date in a small modal dialog. AskDecayDate creates the dialog, runs it and reads
 * the outcome from CancelPushed and DecayTo. The cancel flag starts as true and only a readable
 * date under OK clears it, so closing by Escape counts as cancelled too.
 */
#include "inventory/windows/frmDecayDate.h"

#include "controls/windows/PickerPopups.h"
#include "controls/windows/altCombo.h"
#include "platform/text/DateText.h"
#include "platform/ui/UserInterface.h"
#include "platform/windows/Twips.h"
#include "platform/windows/WindowFonts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmDecayDate::frmDecayDate(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmDecayDate"));
    setWindowTitle(QStringLiteral("Decay Date"));
    setFont(ArialFont(8.25));
    setFixedSize(Twips::toPixelsX(3105, this), Twips::toPixelsY(1140, this));

    auto* label = new QLabel(QStringLiteral("Decay to date:"), this);
    m_cboDecayTo = new altCombo(altCombo::Settings{true}, this);
    m_cboDecayTo->setObjectName(QStringLiteral("cboDecayTo"));
    m_cboDecayTo->setFixedHeight(Twips::toPixelsY(315, this));
    // The combo only signals its drop button; the calendar is opened from here.
    connect(m_cboDecayTo, &altCombo::DropButton, this, [this] { ShowCalendarForControl(m_cboDecayTo); });
    // Today at midnight, so the suggested date carries no time of day.
    m_cboDecayTo->setDateValue(QDateTime(QDate::currentDate(), QTime(0, 0)));

    auto* cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    auto* cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdOK, &QPushButton::clicked, this, &frmDecayDate::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDecayDate::cmdCancel_Click);

    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(label);
    dateRow->addWidget(m_cboDecayTo, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(dateRow);
    layout->addLayout(buttons);
}

// Changes only the text offered in the box; DecayTo() follows when the user presses OK.
void frmDecayDate::setDecayTo(const QDateTime& date)
{
    m_cboDecayTo->setDateValue(date);
}

void frmDecayDate::cmdOK_Click()
{
    // The box takes free text, so it is parsed here. A text that is no date gives a message and
    // leaves the dialog open, with the flag and the stored date unchanged.
    const std::optional<QDateTime> date = TextToDate(m_cboDecayTo->Text());
    if (!date) {
        MsgBox(QStringLiteral("Invalid Date"), MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Error"));
        return;
    }
    // The date and the flag are stored before accept() ends exec(), as AskDecayDate reads both
    // right after it.
    m_decayTo = *date;
    m_cancelPushed = false;
    accept();
}

void frmDecayDate::cmdCancel_Click()
{
    m_cancelPushed = true;
    reject();
}

std::optional<QDateTime> AskDecayDate(QWidget* owner)
{
    frmDecayDate dialog(owner);
    dialog.exec();
    // Tested first, because after a cancel DecayTo() holds no accepted date.
    if (dialog.CancelPushed())
        return std::nullopt;
    return dialog.DecayTo();
}

#include "moc_frmDecayDate.cpp"
