/*
 * Asks, in a small modal dialog, which of two kinds of container file is meant and hands the
 * answer back as one ExchangeKind. ChooseExportImportKind runs the dialog until it closes and then
 * reads the answer from its members. The option buttons hold the choice meanwhile; OK turns it
 * into a type text, Cancel sets a flag. If neither handler runs, the type text stays empty, which
 * tells an abandoned dialog from an answered one.
 */
#include "exchange/windows/frmExportImportType.h"

#include "platform/windows/Twips.h"
#include "platform/windows/WindowFonts.h"
#include "platform/windows/WindowPlacement.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The option buttons were drawn in MS Sans Serif, which Linux lacks; Liberation Sans stands in.
QFont optionFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    return font;
}

} // namespace

frmExportImportType::frmExportImportType(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmExportImportType"));
    setWindowTitle(QStringLiteral("Container Export/Import"));
    setModal(true);
    setFont(ArialFont(8.25));
    // A twip is 1/1440 inch, so at 96 dots per inch 15 make a pixel: 3675 by 1920 comes to 245 by
    // 128.
    setFixedSize(Twips::toPixelsX(3675, this), Twips::toPixelsY(1920, this));

    auto* fraChoose = new QGroupBox(QStringLiteral(" Choose Export/Import Type "), this);
    fraChoose->setObjectName(QStringLiteral("fraChoose"));
    QFont frameFont = ArialFont(8.25, true);
    frameFont.setItalic(true);
    fraChoose->setFont(frameFont);

    m_optStandard = new QRadioButton(QStringLiteral("Standard Container File"), fraChoose);
    m_optStandard->setObjectName(QStringLiteral("optStandard"));
    m_optDecay = new QRadioButton(QStringLiteral("ROVirad File"), fraChoose);
    m_optDecay->setObjectName(QStringLiteral("optDecay"));
    // Without a font of their own the buttons would inherit the frame's bold italic.
    for (QRadioButton* option : {m_optStandard, m_optDecay})
        option->setFont(optionFont());
    // Radio buttons with the same parent exclude one another, so with one checked from the start
    // OK finds exactly one choice.
    m_optStandard->setChecked(true);

    auto* options = new QVBoxLayout(fraChoose);
    options->setContentsMargins(Twips::toPixelsX(240, this), 2, 4, 2);
    options->addWidget(m_optStandard);
    options->addWidget(m_optDecay);

    auto* cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    auto* cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdOK, &QPushButton::clicked, this, &frmExportImportType::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmExportImportType::cmdCancel_Click);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraChoose);
    layout->addLayout(buttons);
}

// Moves the option buttons and nothing else: m_selectionType stays empty until OK, so a
// preselected type does not count as an answer.
void frmExportImportType::setSelectionType(const QString& type)
{
    if (type.compare(QLatin1String("DECAY"), Qt::CaseInsensitive) == 0)
        m_optDecay->setChecked(true);
    else
        m_optStandard->setChecked(true);
}

void frmExportImportType::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreOnOwner(this);
}

void frmExportImportType::cmdOK_Click()
{
    // With two exclusive options, "not standard" can only mean decay. The text is stored before
    // accept(), which ends the exec() that the caller waits in.
    m_selectionType = m_optStandard->isChecked() ? QStringLiteral("STANDARD") : QStringLiteral("DECAY");
    m_cancelPushed = false;
    accept();
}

void frmExportImportType::cmdCancel_Click()
{
    m_cancelPushed = true;
    reject();
}

ExchangeKind ChooseExportImportKind(QWidget* owner)
{
    frmExportImportType dialog(owner);
    dialog.exec();
    // Closing the dialog otherwise than by its buttons is taken as Cancel.
    if (dialog.CancelPushed() || dialog.SelectionType().isEmpty())
        return ExchangeKind::Cancel;
    // The exact comparison suffices because cmdOK_Click writes the text in capitals.
    return dialog.SelectionType() == QLatin1String("DECAY") ? ExchangeKind::Decay : ExchangeKind::Standard;
}

#include "moc_frmExportImportType.cpp"
