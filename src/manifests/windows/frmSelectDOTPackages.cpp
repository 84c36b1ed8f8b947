/*
 * Builds the list of a manifest's containers that none of its DOT descriptions holds, and lets the
 * user pick several of them. The list is worked out once, during construction, so later changes to
 * the manifest do not show in an open dialog. Both buttons end in leave, which records the choice
 * and finishes the dialog; other attempts to close it are turned away.
 */
#include "manifests/windows/frmSelectDOTPackages.h"
#include "controls/windows/ctlPackageList.h"
#include "core/RecordKeys.h"
#include "manifests/clsManifest.h"
#include "manifests/windows/ManifestEditorOwner.h"
#include "platform/windows/Named.h"
#include "platform/windows/Twips.h"
#include "platform/windows/WindowFonts.h"
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

frmSelectDOTPackages::frmSelectDOTPackages(ManifestEditorOwner& owner, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_list(Named(new ctlPackageList, QStringLiteral("lstPackages")))
{
    setWindowTitle(QStringLiteral("Select Containers"));
    setFont(ArialFont(8.25));
    m_list->setMultiSelect(true);
    auto* select = Named(new QPushButton(QStringLiteral("Select")), QStringLiteral("cmdSelect"));
    auto* cancel = Named(new QPushButton(QStringLiteral("Cancel")), QStringLiteral("cmdCancel"));
    connect(select, &QPushButton::clicked, this, [this] { leave(true); });
    connect(cancel, &QPushButton::clicked, this, [this] { leave(false); });
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(select);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(Twips::toPixelsX(6600, this), Twips::toPixelsY(4200, this));
    LoadUnassignedContainers(owner);
}

void frmSelectDOTPackages::LoadUnassignedContainers(ManifestEditorOwner& owner)
{
    clsManifest& manifest = owner.objMan();
    const auto& all = manifest.Packages().items();
    for (qsizetype i = 0; i < all.Count(); ++i) {
        const auto container = all.At(i);
        const Value& key = container->PackageKey();
        bool described = false;
        // A container whose key is not a long cannot be looked up in the descriptions, so it
        // counts as not described and is offered.
        if (key.isLong()) {
            for (clsDotDescription& description : manifest.DOT())
                described = described || description.Packages().Item(RecordKey(key), false);
        }
        if (!described)
            m_unassigned.Append(container);
    }
    m_list->setManifestPackages(&m_unassigned);
}

void frmSelectDOTPackages::leave(bool selected)
{
    // The choice is recorded before done(), so code that reacts to the dialog finishing already
    // sees it. m_leaving is set just for the length of that call.
    blnSelectPushed = selected;
    m_leaving = true;
    done(selected ? Accepted : Rejected);
    m_leaving = false;
}

void frmSelectDOTPackages::keyPressEvent(QKeyEvent* event)
{
    // No way out but the two buttons: Escape does not cancel.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void frmSelectDOTPackages::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the dialog open, for instance on a close from the keyboard or the
    // system. Close events start out accepted, so one sent while leaving passes without further
    // action.
    if (!m_leaving)
        event->ignore();
}

#include "moc_frmSelectDOTPackages.cpp"
