#include "container_editor/windows/frmSelectMultiplePackages.h"

#include "container_editor/windows/PackagePickerParts.h"
#include "controls/windows/ctlPackageList.h"
#include "platform/windows/WindowFonts.h"

#include <QPushButton>
#include <QVBoxLayout>

frmSelectMultiplePackages::frmSelectMultiplePackages(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmSelectMultiplePackages"));
    setWindowTitle(QStringLiteral("Select Containers"));
    setFont(ArialFont(8.25, true));
    const PackagePickerParts parts = CreatePackagePickerParts(this, 4200);
    m_lstPackages = parts.lstPackages;
    m_lstPackages->setMultiSelect(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lstPackages);
    layout->addLayout(parts.buttonRow);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(parts.cmdSelect, &QPushButton::clicked, this, [this] {
        blnSelectPushed = true;
        hide();
    });
    connect(parts.cmdCancel, &QPushButton::clicked, this, [this] {
        blnSelectPushed = false;
        hide();
    });
}

void frmSelectMultiplePackages::showEvent(QShowEvent* event)
{
    if (!m_loaded) {
        m_loaded = true;
        m_lstPackages->setWhereClause(m_whereClause);
    }
    QDialog::showEvent(event);
}

#include "moc_frmSelectMultiplePackages.cpp"
