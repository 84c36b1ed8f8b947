/*
 * Asks whether a new manifest starts from scratch or from a template and keeps the answer for the
 * caller to read after the dialog has closed. Scratch is chosen at first; clicking a template
 * switches to Template, and clicking Scratch clears the list's selection, so that the options and
 * the list agree. OK records the choice and accepts, but stays open while Template is on with no
 * row selected.
 */
#include "manifest_editor/windows/frmManifestAddOptions.h"

#include "controls/windows/ListView.h"
#include "controls/windows/ListViewHelpers.h"
#include "core/RecordKeys.h"
#include "platform/ui/UserInterface.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/Twips.h"
#include "platform/windows/WindowFonts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmManifestAddOptions::frmManifestAddOptions(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmManifestAddOptions"));
    setWindowTitle(QStringLiteral("Add Manifest"));
    setFont(ArialFont(8.25, true));

    auto* label = new QLabel(QStringLiteral("Create a new manifest from:"), this);
    auto* fraManAddType = new QGroupBox(this);
    fraManAddType->setObjectName(QStringLiteral("fraManAddType"));
    m_optScratch = new QRadioButton(QStringLiteral("Scratch"), fraManAddType);
    m_optScratch->setObjectName(QStringLiteral("optScratch"));
    m_optTemplate = new QRadioButton(QStringLiteral("Template"), fraManAddType);
    m_optTemplate->setObjectName(QStringLiteral("optTemplate"));
    auto* options = new QHBoxLayout(fraManAddType);
    options->addWidget(m_optScratch);
    options->addWidget(m_optTemplate);
    options->addStretch(1);

    m_lvwTemplates = new ListView(this);
    m_lvwTemplates->setObjectName(QStringLiteral("lvwTemplates"));
    m_lvwTemplates->setHeaderLabels({QStringLiteral("Manifest #")});
    m_lvwTemplates->setMinimumSize(Twips::toPixelsX(3800, this), Twips::toPixelsY(2400, this));

    auto* cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    auto* cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // An auto-default button takes over as default while it has the focus; with that off, Enter
    // stays with OK.
    cmdCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(fraManAddType);
    layout->addWidget(m_lvwTemplates, 1);
    layout->addLayout(buttons);

    // The clicked signal comes from the user's action and not from setChecked, so checking an
    // option in code does not clear the list's selection.
    connect(m_optScratch, &QRadioButton::clicked, this, &frmManifestAddOptions::optScratch_Click);
    // Both options share a parent, so checking Template unchecks Scratch by itself.
    connect(m_lvwTemplates, &QTreeWidget::itemClicked, m_optTemplate, [this] { m_optTemplate->setChecked(true); });
    connect(cmdOK, &QPushButton::clicked, this, &frmManifestAddOptions::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmManifestAddOptions::reject);

    m_optScratch->setChecked(true);
    // The list has one visible column, the name; TemplateKey travels as each item's Tag, which OK
    // reads. The fill returns the number of rows, and zero is remembered for OK.
    m_emptyList = FillListViewFromSql(QStringLiteral("SELECT TemplateKey, TemplateName FROM tblManifestTemplates ORDER BY TemplateName"),
                                      {}, m_lvwTemplates) == 0;
}

void frmManifestAddOptions::optScratch_Click()
{
    ClearListViewSelection(m_lvwTemplates);
}

void frmManifestAddOptions::cmdOK_Click()
{
    if (m_optScratch->isChecked()) {
        m_fromScratch = true;
    } else {
        // With no templates there is nothing the user could select, so OK does nothing and asks
        // for nothing; Scratch and Cancel remain.
        if (m_emptyList)
            return;
        const QList<QTreeWidgetItem*> selected = m_lvwTemplates->selectedItems();
        if (selected.isEmpty()) {
            MsgBox(QStringLiteral("You need to select a template"));
            return;
        }
        m_fromScratch = false;
        m_fromTemplate = RecordKey(static_cast<const ListViewItem*>(selected.first())->Tag());
    }
    m_cancelPushed = false;
    accept();
}

void frmManifestAddOptions::reject()
{
    // Set before the base call, which emits the dialog's finishing signals, so that a listener
    // already reads the right result.
    m_cancelPushed = true;
    QDialog::reject();
}

void frmManifestAddOptions::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The single column fills the list less 310 twips, about 20 pixels at 96 dpi, which leaves
    // room for a vertical scroll bar.
    m_lvwTemplates->setColumnWidth(0, m_lvwTemplates->width() - Twips::toPixelsX(310, m_lvwTemplates));
}

#include "moc_frmManifestAddOptions.cpp"
