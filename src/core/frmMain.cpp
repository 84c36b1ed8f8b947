/*
 * Builds the main menu in code: a version text at the top and an Exit button at the bottom right
 * that closes the window. The version label is the only store of the version text, which is set
 * and read back through it.
 */
#include "core/frmMain.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Main Menu"));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    m_lblVersionInfo = new QLabel(central);
    m_lblVersionInfo->setObjectName(QStringLiteral("lblVersionInfo"));
    m_lblVersionInfo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_cmdExit = new QPushButton(tr("Exit"), central);
    m_cmdExit->setObjectName(QStringLiteral("cmdExit"));
    layout->addWidget(m_lblVersionInfo);
    // The stretch takes up the spare height, keeping the label at the top and the button at the
    // bottom as the window grows.
    layout->addStretch();
    layout->addWidget(m_cmdExit, 0, Qt::AlignRight);
    setCentralWidget(central);

    connect(m_cmdExit, &QPushButton::clicked, this, &QWidget::close);
}

void frmMain::setVersionInfo(const QString& text)
{
    m_lblVersionInfo->setText(text);
}

QString frmMain::versionInfo() const
{
    return m_lblVersionInfo->text();
}

void frmMain::ShowAdminMenus()
{
}
