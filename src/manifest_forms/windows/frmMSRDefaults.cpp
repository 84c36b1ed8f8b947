/*
 * Builds the fixed-size window for the shipping record's default texts and moves those texts
 * between its boxes and objOptions. The constructor makes the boxes, lays them out in rows and
 * then fills them, so the window shows the options as they stood when it was built. cmdSave_Click
 * carries the texts back: it checks two boxes, hands the texts to the setters and only then calls
 * Save. ShowMSRDefaults keeps one window for its callers and makes a new one once Qt has deleted
 * the last.
 */
#include "manifest_forms/windows/frmMSRDefaults.h"

#include "core/ErrorReporting.h"
#include "core/cOptions.h"
#include "platform/ui/UserInterface.h"
#include "platform/windows/PlainTextBox.h"
#include "platform/windows/Twips.h"
#include "platform/windows/WindowFonts.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

namespace {

// The window's outer size includes its border and caption.
constexpr int kWidthTwips = 8355;
constexpr int kHeightTwips = 6900;
constexpr int kFrameWidthTwips = 120;
constexpr int kFrameHeightTwips = 495;

QLabel* boldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(ArialFont(8.25, true));
    return label;
}

} // namespace

frmMSRDefaults::frmMSRDefaults(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmMSRDefaults"));
    setWindowTitle(QStringLiteral("MSR Defaults"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(ArialFont(8.25));

    auto* heading = new QLabel(QStringLiteral("Set Materials Shipping Record Defaults"), this);
    heading->setFont(ArialFont(12, true));

    // One row per box: its label on the left, the box at the right edge in its own width.
    auto* rows = new QVBoxLayout;
    rows->setSpacing(Twips::toPixelsY(45, this));
    // The stretch takes up what the label and the fixed-width box leave over, so boxes of 3975 and
    // 6735 twips end at the same right edge.
    const auto addRow = [&](const QString& caption, QWidget* box, int widthTwips) {
        box->setFixedWidth(Twips::toPixelsX(widthTwips, this));
        auto* label = boldLabel(caption, this);
        label->setBuddy(box);
        auto* row = new QHBoxLayout;
        row->addWidget(label, 0, Qt::AlignVCenter);
        row->addStretch();
        row->addWidget(box);
        rows->addLayout(row);
    };
    // Qt's default tab order follows the order in which widgets are created, not their place in
    // the layout. The boxes are therefore made from top to bottom, with the certification box
    // after the licences and before the bottom lines.
    m_txtTitleLine1 = addLine("txtTitleLine1");
    m_txtTitleLine2 = addLine("txtTitleLine2");
    m_txtShippersLicense = addLine("txtShippersLicense");
    m_txtConsigneesLicense = addLine("txtConsigneesLicense");
    m_txtCertification = new PlainTextBox(this);
    m_txtCertification->setObjectName(QStringLiteral("txtCertification"));
    m_txtCertification->setFixedHeight(Twips::toPixelsY(1095, this));
    // Tab moves on to the next box instead of being typed into the certification text.
    m_txtCertification->setTabChangesFocus(true);
    addRow(QStringLiteral("Title: Line 1"), m_txtTitleLine1, 6495);
    addRow(QStringLiteral("Title: Line 2"), m_txtTitleLine2, 6495);
    addRow(QStringLiteral("Shipper's Radioactive Materials Licence"), m_txtShippersLicense, 3975);
    addRow(QStringLiteral("Consignee's Radioactive Materials License"), m_txtConsigneesLicense, 3975);
    addRow(QStringLiteral("Certification Text"), m_txtCertification, 6015);
    rows->addWidget(boldLabel(QStringLiteral("Bottom Section:"), this));
    for (int line = 1; line <= 5; ++line) {
        // The temporary byte array lives until the call returns, which is long enough because
        // addLine copies the name into a QString.
        QLineEdit* box = addLine(QStringLiteral("txtBottomLine%1").arg(line).toLatin1().constData());
        m_txtBottomLines << box;
        addRow(QStringLiteral("Line %1").arg(line), box, 6735);
    }

    auto* cmdSave = new QPushButton(QStringLiteral("Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    auto* cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {cmdSave, cmdClose}) {
        button->setMinimumWidth(Twips::toPixelsX(1095, this));
        buttons->addWidget(button);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(rows);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(cmdSave, &QPushButton::clicked, this, [this] { RunReportingErrors([this] { cmdSave_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    // The frame is taken off because setFixedSize sets the inner size: 8355 - 120 = 8235 twips
    // wide and 6900 - 495 = 6405 high.
    setFixedSize(Twips::toPixelsX(kWidthTwips - kFrameWidthTwips, this),
                 Twips::toPixelsY(kHeightTwips - kFrameHeightTwips, this));

    SetInputText(m_txtTitleLine1, objOptions->DfltMSRTitle1());
    SetInputText(m_txtTitleLine2, objOptions->DfltMSRTitle2());
    SetInputText(m_txtShippersLicense, objOptions->DfltMSRShipperLicense());
    SetInputText(m_txtConsigneesLicense, objOptions->DfltMSRConsigneeLicense());
    m_txtCertification->setText(objOptions->DfltMSRCertificationText());
    // The order here must match m_txtBottomLines, since the loop pairs the two by index: entry 0
    // goes into the box txtBottomLine1. The list needs at least as many entries as there are
    // boxes.
    const QStringList bottomLines{objOptions->DfltMSRBottomLine1(), objOptions->DfltMSRBottomLine2(),
                                  objOptions->DfltMSRBottomLine3(), objOptions->DfltMSRBottomLine4(),
                                  objOptions->DfltMSRBottomLine5()};
    for (int i = 0; i < m_txtBottomLines.size(); ++i)
        SetInputText(m_txtBottomLines[i], bottomLines[i]);
    // Setting a text leaves the cursor at its end, which scrolls a long text out of view to the
    // left. Position 0 shows its beginning.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->setCursorPosition(0);
}

// The box gets this window as its parent, which deletes it. QLineEdit cuts texts at 32767
// characters unless told otherwise, hence the explicit maximum length.
QLineEdit* frmMSRDefaults::addLine(const char* name)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(QLatin1String(name));
    // The texts have no limit of their own.
    box->setMaxLength(std::numeric_limits<int>::max());
    return box;
}

// Both checks come before the first setter, so a refused save changes none of the options. A
// refused box gets its stored text back and the focus. Only a text of no characters is refused;
// one of blanks passes. The window stays open after success and failure alike.
void frmMSRDefaults::cmdSave_Click()
{
    if (m_txtTitleLine1->text().isEmpty()) {
        MsgBox(QStringLiteral("You must have a title in the Title: Line 1 box."), MsgButtons::OK, MsgIcon::Exclamation,
               QStringLiteral("No Title Found"));
        SetInputText(m_txtTitleLine1, objOptions->DfltMSRTitle1());
        m_txtTitleLine1->setFocus();
        return;
    }
    if (m_txtCertification->text().isEmpty()) {
        MsgBox(QStringLiteral("You must enter the certification text."), MsgButtons::OK, MsgIcon::Exclamation,
               QStringLiteral("No Certification Text Found"));
        m_txtCertification->setText(objOptions->DfltMSRCertificationText());
        m_txtCertification->setFocus();
        return;
    }
    objOptions->setDfltMSRTitle1(m_txtTitleLine1->text());
    objOptions->setDfltMSRTitle2(m_txtTitleLine2->text());
    objOptions->setDfltMSRShipperLicense(m_txtShippersLicense->text());
    objOptions->setDfltMSRConsigneeLicense(m_txtConsigneesLicense->text());
    objOptions->setDfltMSRCertificationText(m_txtCertification->text());
    objOptions->setDfltMSRBottomLine1(m_txtBottomLines[0]->text());
    objOptions->setDfltMSRBottomLine2(m_txtBottomLines[1]->text());
    objOptions->setDfltMSRBottomLine3(m_txtBottomLines[2]->text());
    objOptions->setDfltMSRBottomLine4(m_txtBottomLines[3]->text());
    objOptions->setDfltMSRBottomLine5(m_txtBottomLines[4]->text());

    QStringList unwritten;
    // Save fills the list with the reasons, which are joined into one sentence: entries A and B
    // give "because A and B."
    if (!objOptions->Save(&unwritten)) {
        MsgBox(QStringLiteral("The defaults could not be saved because %1.").arg(unwritten.join(QStringLiteral(" and "))),
               MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Error"));
        return;
    }
    MsgBox(QStringLiteral("The defaults have been saved."), MsgButtons::OK, MsgIcon::None,
           QStringLiteral("Save Complete"));
}

// The window deletes itself on closing, which sets the QPointer to null, so the next call builds a
// new window with freshly read options. While a window exists, the owner passed in is ignored.
frmMSRDefaults* ShowMSRDefaults(QWidget* owner)
{
    static QPointer<frmMSRDefaults> shared;
    if (!shared)
        shared = new frmMSRDefaults(owner);
    shared->show();
    shared->raise();
    shared->activateWindow();
    return shared;
}

#include "moc_frmMSRDefaults.cpp"
