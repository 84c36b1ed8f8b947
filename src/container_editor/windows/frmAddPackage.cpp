#include "container_editor/windows/frmAddPackage.h"

#include "container_editor/windows/PackagePickerParts.h"
#include "container_editor/windows/frmWastePackage.h"
#include "controls/windows/ListView.h"
#include "controls/windows/ctlPackageList.h"
#include "core/RecordKeys.h"
#include "platform/ui/UserInterface.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/WindowFonts.h"
#include "platform/windows/WindowPlacement.h"

#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmAddPackage::frmAddPackage(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_optEmpty(new QRadioButton(QStringLiteral("Blank waste container"), this))
    , m_optExisting(new QRadioButton(QStringLiteral("Copy selected waste container"), this))
{
    setObjectName(QStringLiteral("frmAddPackage"));
    setWindowTitle(QStringLiteral("Create a new waste container"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(ArialFont(8.25, true));
    m_optEmpty->setObjectName(QStringLiteral("optEmpty"));
    m_optExisting->setObjectName(QStringLiteral("optExisting"));
    const PackagePickerParts parts = CreatePackagePickerParts(this, 3600);
    m_lstPackages = parts.lstPackages;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_optEmpty);
    layout->addWidget(m_optExisting);
    layout->addWidget(m_lstPackages);
    layout->addLayout(parts.buttonRow);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_optEmpty, &QRadioButton::toggled, this, [this](bool chosen) {
        if (chosen)
            m_lstPackages->NoSelections();
    });
    connect(m_optExisting, &QRadioButton::toggled, this, [this](bool chosen) {
        if (chosen)
            onCopyChosen();
    });
    connect(m_lstPackages, &ctlPackageList::Click, this, [this] {
        m_optExisting->setChecked(true);
        onCopyChosen();
    });
    connect(parts.cmdSelect, &QPushButton::clicked, this, &frmAddPackage::cmdSelect_Click);
    connect(parts.cmdCancel, &QPushButton::clicked, this, &QWidget::close);
}

void frmAddPackage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        formLoad();
        CentreOnScreen(this);
    }
}

void frmAddPackage::formLoad()
{
    m_lstPackages->LoadList();
    m_lstPackages->NoSelections();
}

// Copying needs a container: the first one is offered when none is chosen.
void frmAddPackage::onCopyChosen()
{
    const ListView* list = m_lstPackages->listView();
    const QTreeWidgetItem* current = list->currentItem();
    if (list->topLevelItemCount() > 0 && !(current && current->isSelected()))
        m_lstPackages->setSelectedItem(1);
}

void frmAddPackage::cmdSelect_Click()
{
    std::optional<qint32> copyOf;
    if (!m_optEmpty->isChecked()) {
        const ListViewItem* selected = m_lstPackages->SelectedItem();
        if (!selected) {
            MsgBox(QStringLiteral("You need to select a container to copy"));
            return;
        }
        copyOf = RecordKey(selected->Tag());
    }
    auto* editor = new frmWastePackage;
    editor->AddPackage(copyOf);
    editor->show();
    close();
}

#include "moc_frmAddPackage.cpp"
