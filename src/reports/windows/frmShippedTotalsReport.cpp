/*
 * Asks for a start and an end date and opens the shipment totals report for that range in a
 * preview. Each date field is a combo whose button opens a calendar, but typed text is accepted
 * too, so cmdOK_Click converts both texts before it creates the report. The form closes itself
 * once the preview has been opened.
 */
#include "reports/windows/frmShippedTotalsReport.h"

#include "controls/windows/PickerPopups.h"
#include "controls/windows/altCombo.h"
#include "core/ErrorReporting.h"
#include "platform/text/DateText.h"
#include "platform/ui/UserInterface.h"
#include "platform/windows/Twips.h"
#include "platform/windows/WindowFonts.h"
#include "reports/rptShipmentTotalsByGenerator.h"
#include "reports/windows/ReportPreview.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmShippedTotalsReport::frmShippedTotalsReport(QWidget* owner)
    : QDialog(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmShippedTotalsReport"));
    setWindowTitle(QStringLiteral("Shipped Total Report"));
    // Closing also deletes the form, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(ArialFont(8.25));

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* form = new QFormLayout;
    m_txtStartDate = dateField(QStringLiteral("txtStartDate"));
    m_txtEndDate = dateField(QStringLiteral("txtEndDate"));
    form->addRow(QStringLiteral("Start Date:"), m_txtStartDate);
    form->addRow(QStringLiteral("End Date:"), m_txtEndDate);
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    auto* cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    auto* cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, [this] { RunReportingErrors([this] { cmdOK_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, &frmShippedTotalsReport::close);
}

altCombo* frmShippedTotalsReport::dateField(const QString& name)
{
    auto* field = new altCombo(altCombo::Settings{true}, this);
    field->setObjectName(name);
    // At 96 dpi, with 15 twips to a pixel, this is 100 by 21 pixels.
    field->setFixedSize(Twips::toPixelsX(1500, this), Twips::toPixelsY(315, this));
    connect(field, &altCombo::DropButton, this, [field] { ShowCalendarForControl(field); });
    return field;
}

void frmShippedTotalsReport::cmdOK_Click()
{
    // The report needs both ends of the range, so an empty date is refused like a wrong one.
    const std::optional<QDateTime> start = TextToDate(m_txtStartDate->Text());
    // The dates are checked one at a time, so if both are wrong the start date is reported first.
    // Returning here leaves the form open with both entries intact.
    if (!start) {
        MsgBox(QStringLiteral("Invalid Start Date"), MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Error"));
        return;
    }
    const std::optional<QDateTime> end = TextToDate(m_txtEndDate->Text());
    if (!end) {
        MsgBox(QStringLiteral("Invalid End Date"), MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Error"));
        return;
    }
    auto report = std::make_unique<rptShipmentTotalsByGenerator>();
    // Only the calendar date is passed on; a time of day in the text is dropped.
    report->setStartDate(start->date());
    report->setEndDate(end->date());
    // The preview gets this form's parent as its owner, because this form is about to close and be
    // deleted.
    ShowReportInPreview(std::move(report), parentWidget());
    // Comes last, so an exception while the report is prepared leaves the form open with its
    // dates.
    close();
}

#include "moc_frmShippedTotalsReport.cpp"
