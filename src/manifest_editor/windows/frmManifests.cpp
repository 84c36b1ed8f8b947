// The manifest editor's life: made empty, given a manifest to view or a new one to edit,
// loaded when first shown, and unloaded with the windows it opened.
#include "manifest_editor/windows/frmManifests.h"

#include "controls/windows/ListsOnReturn.h"
#include "controls/windows/altCombo.h"
#include "controls/windows/ctlPackageList.h"
#include "core/cOptions.h"
#include "manifest_editor/windows/frmAuthSign.h"
#include "manifest_editor/windows/frmManifestsControls.h"
#include "manifests/ManifestTypeInfo.h"
#include "manifests/windows/frmDOTDescription.h"
#include "manifests/windows/frmGenerators542.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/WindowFonts.h"

#include <QCloseEvent>
#include <QTabBar>

frmManifests::frmManifests(QWidget* parent)
    // No control box: the editor closes through its Close/Cancel button.
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_controls(std::make_unique<Controls>())
{
    setObjectName(QStringLiteral("frmManifests"));
    setWindowTitle(QStringLiteral("Manifest Form"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(ArialFont(8.25, true));
    buildWindow();
    connectHeaderInputs();
    connectCommands();
    connectPackageCommands();
    connectDotCommands();
    connect542Commands();
    connectNoteCommands();
}

frmManifests::~frmManifests()
{
    // The controls and the windows opened from the editor refer to the manifest: they go
    // before it does, not after it with the base class.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

void frmManifests::LoadManifest(qint32 manifestKey)
{
    // An open signature dialog writes into the record at OK: never into another manifest.
    frmAuthSign::CloseFor(this);
    m_dataMode = QStringLiteral("VIEW");
    m_manifest.Load(manifestKey);
    m_isNew = false;
}

void frmManifests::AddManifest(std::optional<qint32> templateKey)
{
    frmAuthSign::CloseFor(this);
    if (templateKey)
        m_manifest.CopyFromTemplate(*templateKey);
    else
        m_manifest.Blank();
    const QString preference = objOptions->ShipperPreference();
    if (preference == QLatin1String("Barnwell"))
        m_manifest.setManifestType(QStringLiteral("Barnwell"));
    else if (preference == QLatin1String("Envirocare") || preference == QLatin1String("EnergySolutions"))
        m_manifest.setManifestType(QStringLiteral("EnergySolutions"));
    m_dataMode = QStringLiteral("EDIT");
    m_isNew = true;
}

void frmManifests::showEvent(QShowEvent* event)
{
    if (!m_loaded) {
        m_loaded = true;
        formLoad();
    }
    QWidget::showEvent(event);
}

void frmManifests::formLoad()
{
    Controls& c = *m_controls;
    LoadGeneratorAndCarrierLookups();
    ReadListsOnReturn(this, [this] { LoadGeneratorAndCarrierLookups(); });
    const QString type = CellText(m_manifest.ManifestType());
    c.cboManType->setDataArray(GetManifestTypeList(type == QLatin1String("Envirocare"), type == QLatin1String("ATG")));
    c.lstPackages->setManifestPackages(&m_manifest.Packages().items());
    c.tsData->setCurrentIndex(0);
    RefreshScreen();
    SetEditMode(m_dataMode == QLatin1String("EDIT"));
    UpdateNavigationButtons(GetListPosition());
}

void frmManifests::closeEvent(QCloseEvent* event)
{
    CloseChildForms();
    QWidget::closeEvent(event);
}

void frmManifests::CloseChildForms()
{
    // Each is made with the editor as its parent window and deletes itself on closing.
    for (QWidget* child : findChildren<frmDOTDescription*>(QString(), Qt::FindDirectChildrenOnly))
        child->close();
    for (QWidget* child : findChildren<frmGenerators542*>(QString(), Qt::FindDirectChildrenOnly))
        child->close();
    frmAuthSign::CloseFor(this);
}

// The DOT description and Form 542 line windows, and the reference windows of the lines.
QList<QWidget*> frmManifests::openChildWindows() const
{
    QList<QWidget*> windows;
    for (QWidget* child : findChildren<QWidget*>()) {
        if (child->isWindow() && child->isVisible())
            windows.append(child);
    }
    return windows;
}

#include "moc_frmManifests.cpp"
