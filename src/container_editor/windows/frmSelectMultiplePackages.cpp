#include "container_editor/windows/frmSelectMultiplePackages.h"

#include "controls/windows/ctlPackageList.h"
#include "platform/windows/Twips.h"
#include "platform/windows/WindowFonts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

frmSelectMultiplePackages::frmSelectMultiplePackages(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_lstPackages(new ctlPackageList(this))
{
    setObjectName(QStringLiteral("frmSelectMultiplePackages"));
    setWindowTitle(QStringLiteral("Select Containers"));
    setFont(ArialFont(8.25, true));
    m_lstPackages->setObjectName(QStringLiteral("lstPackages"));
    m_lstPackages->setFont(ArialFont(8.25));
    m_lstPackages->setMultiSelect(true);
    m_lstPackages->setFixedSize(Twips::toPixelsX(4800, this), Twips::toPixelsY(4200, this));

    auto* cmdSelect = new QPushButton(QStringLiteral("Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    auto* cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lstPackages);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdSelect, &QPushButton::clicked, this, [this] {
        blnSelectPushed = true;
        hide();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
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
