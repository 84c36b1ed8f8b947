#include "container_editor/windows/frmMoveNuclide.h"

#include "container_editor/NuclideMove.h"
#include "controls/windows/ctlAutoFill.h"
#include "core/RecordKeys.h"
#include "core/ValueHelpers.h"
#include "core/ValueText.h"
#include "platform/ui/UserInterface.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/Twips.h"
#include "platform/windows/WindowFonts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmMoveNuclide::frmMoveNuclide(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmMoveNuclide"));
    setWindowTitle(QStringLiteral("Move Nuclide"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(ArialFont(8.25, true));

    auto* fraMoveTo = new QFrame(this);
    fraMoveTo->setObjectName(QStringLiteral("fraMoveTo"));
    m_optWasteContainer = new QRadioButton(QStringLiteral("Entire Container"), fraMoveTo);
    m_optWasteContainer->setObjectName(QStringLiteral("optWasteContainer"));
    m_optWasteContainer->setChecked(true);
    m_optWasteDescription = new QRadioButton(QStringLiteral(" Waste Description"), fraMoveTo);
    m_optWasteDescription->setObjectName(QStringLiteral("optWasteDescription"));
    auto* options = new QVBoxLayout(fraMoveTo);
    options->setContentsMargins(0, 0, 0, 0);
    options->addWidget(m_optWasteContainer);
    options->addWidget(m_optWasteDescription);

    m_cboWasteDesc = new ctlAutoFill(this);
    m_cboWasteDesc->setObjectName(QStringLiteral("cboWasteDesc"));
    auto* cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    auto* cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(fraMoveTo, 0, Qt::AlignVCenter);
    layout->addWidget(m_cboWasteDesc, 1, Qt::AlignVCenter);
    layout->addSpacing(Twips::toPixelsX(200, this));
    layout->addLayout(buttons);
    setFixedSize(Twips::toPixelsX(7470, this), Twips::toPixelsY(1590, this));

    connect(m_cboWasteDesc, &ctlAutoFill::SelectionMade, this, &frmMoveNuclide::onSelectionMade);
    connect(m_optWasteContainer, &QRadioButton::clicked, this, &frmMoveNuclide::onEntireContainerClicked);
    connect(cmdOK, &QPushButton::clicked, this, &frmMoveNuclide::moveNuclide);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
}

void frmMoveNuclide::showEvent(QShowEvent* event)
{
    if (!m_loaded) {
        m_loaded = true;
        formLoad();
    }
    QWidget::showEvent(event);
}

void frmMoveNuclide::formLoad()
{
    if (!PackageForm)
        return;
    PackageForm->AddChildWindow(this);
    fillWasteDescriptions();
    // The nuclide's own waste description is preset, and counts as chosen.
    if (!blnPackageNuclide)
        m_cboWasteDesc->setListIndex(int(m_lineKeys.indexOf(lngWDKey)));
}

void frmMoveNuclide::fillWasteDescriptions()
{
    m_cboWasteDesc->Clear();
    m_lineKeys.clear();
    for (const clsWasteDescription& wasteDescription : PackageForm->objWP().WasteDescriptions()) {
        m_cboWasteDesc->AddItem(CellText(wasteDescription.WasteDesc1()) + QStringLiteral(" / ") +
                                CellText(wasteDescription.GenNumber()));
        m_lineKeys.append(RecordKey(NzValue(wasteDescription.WasteDescKey(), 0)));
    }
}

void frmMoveNuclide::onSelectionMade(bool& cancel)
{
    if (m_cboWasteDesc->Text().isEmpty()) {
        m_optWasteContainer->setChecked(true);
        return;
    }
    m_optWasteDescription->setChecked(true);
    if (!m_cboWasteDesc->EntryInList()) {
        MsgBox(QStringLiteral("You must select a waste description from the list"));
        cancel = true;
    }
}

void frmMoveNuclide::onEntireContainerClicked()
{
    if (!m_cboWasteDesc->Text().isEmpty())
        m_cboWasteDesc->setText(QString());
}

// The line chosen: the selected one while the text is still its own, so that of two equal
// lines the one picked counts; else the first line the text names; -1 for none.
int frmMoveNuclide::chosenLine() const
{
    const QString text = m_cboWasteDesc->Text();
    if (text.isEmpty())
        return -1;
    const int selected = m_cboWasteDesc->ListIndex();
    if (selected >= 0 && m_cboWasteDesc->List(selected).compare(text, Qt::CaseInsensitive) == 0)
        return selected;
    for (int line = 0; line < m_cboWasteDesc->ListCount(); ++line) {
        if (m_cboWasteDesc->List(line).compare(text, Qt::CaseInsensitive) == 0)
            return line;
    }
    return -1;
}

void frmMoveNuclide::moveNuclide()
{
    if (!PackageForm) {
        close();
        return;
    }
    std::optional<qint32> target;
    if (m_optWasteDescription->isChecked()) {
        const int line = chosenLine();
        if (line < 0) {
            MsgBox(QStringLiteral("You must select a waste description to move this nuclide to."));
            return;
        }
        target = m_lineKeys.at(line);
    }
    const NuclidePlace from{blnPackageNuclide, lngNucKey, lngWDKey};
    if (MoveNuclide(PackageForm->objWP(), from, target) == NuclideMoveOutcome::TargetGone) {
        // The waste description went while the dialog was open: the lines are read again.
        fillWasteDescriptions();
        MsgBox(QStringLiteral("You must select a waste description to move this nuclide to."));
        return;
    }
    PackageForm->RefreshScreen();
    close();
}

#include "moc_frmMoveNuclide.cpp"
