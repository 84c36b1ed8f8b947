// The container editor's buttons that open the windows linked to its container: the class
// calculator, the Co-60 estimator and the bulk history (installed by the program, since they
// belong to the inventory), the site-specific codes and the note; and the recalculation of
// the material weights.
#include "container_editor/windows/frmWastePackage.h"

#include "container_editor/NuclideEntry.h"
#include "container_editor/windows/frmSiteSpecificCodes.h"
#include "container_editor/windows/frmWastePackageInputs.h"
#include "controls/cStickyNote.h"
#include "controls/windows/frmStickyNote.h"
#include "core/ErrorReporting.h"
#include "core/RecordKeys.h"
#include "platform/error/VsError.h"
#include "platform/ui/UserInterface.h"
#include "platform/value/ValueConvert.h"

#include <QPushButton>
#include <QToolButton>

namespace {

frmWastePackage::EditorAction& calcClassAction()
{
    static frmWastePackage::EditorAction action;
    return action;
}

frmWastePackage::EditorAction& zedidedAction()
{
    static frmWastePackage::EditorAction action;
    return action;
}

frmWastePackage::EditorAction& viewBulkAction()
{
    static frmWastePackage::EditorAction action;
    return action;
}

// Opens an installed window on the editor; one not installed is reported as not available.
void openLinkedWindow(const frmWastePackage::EditorAction& action, frmWastePackage& editor, const QString& window)
{
    RunReportingErrors([&] {
        if (!action)
            throw VsError(VsErrorNumber::InvalidProcedureCall, QStringLiteral("The %1 is not available").arg(window));
        action(editor);
    });
}

} // namespace

void frmWastePackage::setCalcClassAction(EditorAction action)
{
    calcClassAction() = std::move(action);
}

void frmWastePackage::setZedidedAction(EditorAction action)
{
    zedidedAction() = std::move(action);
}

void frmWastePackage::setViewBulkAction(EditorAction action)
{
    viewBulkAction() = std::move(action);
}

void frmWastePackage::connectLinkedWindows()
{
    Inputs& in = *m_inputs;
    connect(findChild<QPushButton*>(QStringLiteral("cmdCalcClass")), &QPushButton::clicked, this,
            [this] { openLinkedWindow(calcClassAction(), *this, QStringLiteral("waste class calculator")); });
    connect(in.cmdZedided, &QPushButton::clicked, this,
            [this] { openLinkedWindow(zedidedAction(), *this, QStringLiteral("Co-60 estimator")); });
    connect(in.cmdViewBulk, &QPushButton::clicked, this,
            [this] { openLinkedWindow(viewBulkAction(), *this, QStringLiteral("bulk history window")); });
    connect(in.cmdRecalcSNMSource, &QPushButton::clicked, this, &frmWastePackage::recalcSourceAndSnm);
    connect(findChild<QPushButton*>(QStringLiteral("cmdSiteSpecific")), &QPushButton::clicked, this,
            &frmWastePackage::openSiteSpecificCodes);
    connect(in.picNote, &QToolButton::clicked, this, &frmWastePackage::openNote);
}

// The lists are not filled again: the weights do not show in them.
void frmWastePackage::recalcSourceAndSnm()
{
    for (clsPackageNuclide& nuclide : m_package.Nuclides())
        CalcSourceAndSnmWeights(nuclide);
    for (clsWasteDescription& wasteDescription : m_package.WasteDescriptions()) {
        for (clsWasteDescriptionNuclide& nuclide : wasteDescription.Nuclides())
            CalcSourceAndSnmWeights(nuclide);
    }
    MsgBox(QStringLiteral("Recalculations completed"));
}

void frmWastePackage::openSiteSpecificCodes()
{
    auto* codes = new frmSiteSpecificCodes(*this);
    AddChildWindow(codes);
    codes->show();
}

void frmWastePackage::openNote()
{
    frmStickyNote note(this);
    note.LoadByFKID(cStickyNote::kPackageNotes, RecordKey(m_package.PackageKey()));
    note.exec();
}
