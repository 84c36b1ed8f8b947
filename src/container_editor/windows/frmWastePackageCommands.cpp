// The life of one container in the editor: Edit under the shipping-date rule, Save as one
// unit, Cancel, Close and paging through the caller's list.
#include "container_editor/windows/frmWastePackage.h"

#include "container_editor/ContainerInputs.h"
#include "container_editor/DOTResummary.h"
#include "container_editor/windows/frmWastePackageInputs.h"
#include "core/RecordKeys.h"
#include "core/ValueText.h"
#include "core/cOptions.h"
#include "platform/ui/UserInterface.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/Validation.h"

#include <QPushButton>

#include <utility>

namespace {

std::function<void()>& refreshInventoryLists()
{
    static std::function<void()> refresh;
    return refresh;
}

} // namespace

void frmWastePackage::setRefreshInventoryLists(std::function<void()> refresh)
{
    refreshInventoryLists() = std::move(refresh);
}

void frmWastePackage::connectCommands()
{
    Inputs& in = *m_inputs;
    connect(in.cmdEditSave, &QPushButton::clicked, this, [this] {
        if (m_dataMode == QLatin1String("EDIT"))
            Save();
        else
            Edit();
    });
    connect(in.cmdClose, &QPushButton::clicked, this, [this] {
        if (m_dataMode == QLatin1String("EDIT"))
            Cancel();
        else
            close();
    });
    connect(in.cmdPrev, &QPushButton::clicked, this, [this] {
        const int position = containerListIndex();
        if (position > 1)
            showContainerAt(position - 1);
    });
    connect(in.cmdNext, &QPushButton::clicked, this, [this] {
        const int position = containerListIndex();
        if (position > 0 && position < m_packageList->size())
            showContainerAt(position + 1);
    });
}

void frmWastePackage::Edit()
{
    if (ShippingDateBarsEdit(m_package.ManifestKey())) {
        MsgBox(QStringLiteral("Shipping date has passed.  You must be logged in as Admin to edit"));
        return;
    }
    m_dataMode = QStringLiteral("EDIT");
    applyControlStates();
    if (objOptions->CalcConcentration())
        m_package.CalculateConcentrations();
}

void frmWastePackage::Save()
{
    // A click that does not move the focus (a key, a call) still validates the input first, and
    // what the child windows hold typed, which a refusal there kept from the container; a waste
    // description without its first waste description is never stored.
    if (!ValidateControls(this) || !ValidateTypedInWindows(ChildWindows()) || !wasteDescriptionEditorsReady())
        return;
    if (!blnDoNotSave) {
        if (CellText(m_package.PercentOrActual()) == QLatin1String("P")) {
            const qint32 percentage = m_package.TotalPercentage();
            if (percentage != 100)
                MsgBox(QStringLiteral("Nuclide percentages equal %1%").arg(percentage));
        }
        // A refused or failed save has shown its message; the edit goes on with the values
        // on screen.
        if (!m_package.Save())
            return;
        discardChildWindows();
        if (!m_package.ManifestKey().isMissing() && !m_package.DOTKey().isMissing() &&
            AskBeforeReplacing(QStringLiteral("Would you like to re-summarize the weights and totals for this container "
                                              "as they appear on the 540 form?"),
                               MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Recalc DOT?")) == MsgResult::Yes)
            ResummarizeDOTDescription(m_package.ManifestKey(), m_package.DOTKey(), m_package.PackageKey());
    }
    m_dataMode = QStringLiteral("VIEW");
    m_newContainer = false;
    refillLists();
    applyControlStates();
    enablePrevNextByPosition();
    if (refreshInventoryLists())
        refreshInventoryLists()();
    if (blnHideAfterSave)
        hide();
}

void frmWastePackage::Cancel()
{
    if (blnHideAfterSave) {
        blnCancelPushed = true;
        m_dataMode = QStringLiteral("VIEW");
        applyControlStates();
        hide();
        return;
    }
    const Value key = m_package.PackageKey();
    m_dataMode = QStringLiteral("VIEW");
    // Only a stored container can be reloaded; a new one (or one whose first save failed)
    // is dropped with the window.
    if (m_newContainer || key.isMissing()) {
        close();
        return;
    }
    discardChildWindows();
    m_package.Load(RecordKey(key), true);
    RefreshScreen();
    enablePrevNextByPosition();
}

void frmWastePackage::showContainerAt(int position)
{
    discardChildWindows();
    LoadPackage(RecordKey(m_packageList->at(position - 1)));
    RefreshScreen();
    enablePrevNextByPosition();
}

void frmWastePackage::discardChildWindows()
{
    const QList<ChildWindow> children = std::exchange(m_childWindows, {});
    for (const ChildWindow& child : children) {
        if (child.window) {
            // Hidden and deleted later rather than closed, so the child neither writes its
            // pending input into the replaced objects nor goes while it is still on the stack.
            child.window->hide();
            child.window->deleteLater();
        }
    }
}
