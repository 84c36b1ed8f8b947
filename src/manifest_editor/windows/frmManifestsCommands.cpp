// The manifest editor's modes and commands: the mode table, Edit under the shipping-date
// rule, Save as one unit, Cancel, Close and stepping through the list it was opened from.
#include "core/RecordKeys.h"
#include "manifest_editor/windows/frmManifests.h"

#include "controls/windows/DataModeLook.h"
#include "controls/windows/ListView.h"
#include "controls/windows/ctlPackageList.h"
#include "core/Database.h"
#include "core/ErrorReporting.h"
#include "core/ValueText.h"
#include "core/cOptions.h"
#include "core/windows/OpenWindows.h"
#include "core/windows/Wait.h"
#include "manifest_editor/ManifestTemplateCopy.h"
#include "manifest_editor/ShippingDateRule.h"
#include "manifest_editor/windows/frmAuthSign.h"
#include "manifest_editor/windows/frmManifestsControls.h"
#include "platform/error/VsError.h"
#include "platform/ui/UserInterface.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/Validation.h"

#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QToolButton>

void frmManifests::connectCommands()
{
    Controls& c = *m_controls;
    connect(c.cmdEditSave, &QPushButton::clicked, this, [this] {
        RunReportingErrors([this] {
            if (m_dataMode == QLatin1String("EDIT"))
                Save();
            else
                Edit();
        });
    });
    connect(c.cmdClose, &QPushButton::clicked, this, [this] {
        RunReportingErrors([this] {
            if (m_dataMode == QLatin1String("EDIT"))
                Cancel();
            else
                close();
        });
    });
    connect(c.cmdPrev, &QPushButton::clicked, this, [this] {
        const int position = GetListPosition();
        if (position > 1)
            NavigateToListPosition(position - 1);
    });
    connect(c.cmdNext, &QPushButton::clicked, this, [this] {
        const int position = GetListPosition();
        if (position >= 1 && position < m_manifestKeys.size())
            NavigateToListPosition(position + 1);
    });
    connect(c.cmdCopyTemplate, &QPushButton::clicked, this,
            [this] { RunReportingErrors([this] { CopyManifestToTemplate(m_manifest); }); });
    connect(c.cmdAuthSig, &QPushButton::clicked, this, [this] { RunReportingErrors([this] { frmAuthSign::OpenFor(*this); }); });
}

// Each control takes the first rule that names it; the shared helper gives every other
// control its mode (buttons, options and the check box enabled while editing, inputs
// unlocked and white), and leaves alone what the rules or the last row name.
void frmManifests::SetEditMode(bool enabled)
{
    Controls& c = *m_controls;
    const bool viewOnly = FlagIsSet(m_manifest.ViewOnly());
    struct ModeRule
    {
        QStringList names;
        std::function<void(QWidget*)> apply;
    };
    const QList<ModeRule> rules{
        {{QStringLiteral("cmdEditDot"), QStringLiteral("cmdEdit542")},
         [enabled](QWidget* w) {
             static_cast<QPushButton*>(w)->setText(enabled ? QStringLiteral("Edit") : QStringLiteral("View"));
             w->setEnabled(true);
         }},
        {{QStringLiteral("cmdNext"), QStringLiteral("cmdPrev")}, [enabled](QWidget* w) { w->setEnabled(!enabled); }},
        {{QStringLiteral("cmdTransfer")}, [enabled, viewOnly](QWidget* w) { w->setEnabled(!enabled && !viewOnly); }},
        {{QStringLiteral("txtShippingDate_542"), QStringLiteral("txtGenName_542")},
         [](QWidget* w) { SetInputLocked(w, true); }},
        {{QStringLiteral("picNote")}, [this](QWidget* w) { w->setVisible(!m_isNew); }},
        {{QStringLiteral("cmdSetDOTSortOrder")},
         [enabled](QWidget* w) {
             w->setVisible(!objOptions->AutoSortDOT());
             w->setEnabled(enabled);
         }},
    };
    DataModeRules leftAlone{
        {QStringLiteral("lst"), QStringLiteral("fra"), QStringLiteral("lbl"), QStringLiteral("lin"), QStringLiteral("shp"),
         QStringLiteral("pic")},
        {QStringLiteral("cmdEditPkgs"), QStringLiteral("tsData"), QStringLiteral("cmdCopyTemplate"),
         QStringLiteral("lvwDOTDesc"), QStringLiteral("lvw542Gens"), QStringLiteral("cmdEditSave"),
         QStringLiteral("cmdClose"), QStringLiteral("cmdEditManifestNotes"), QStringLiteral("imgSecure")}};
    for (const ModeRule& rule : rules)
        leftAlone.leftAloneNames += rule.names;
    ApplyDataMode(this, enabled, leftAlone);
    for (const ModeRule& rule : rules) {
        for (const QString& name : rule.names) {
            if (QWidget* control = findChild<QWidget*>(name))
                rule.apply(control);
        }
    }

    SetCausesValidation(c.cmdEditSave, enabled);
    c.cmdEditSave->setText(enabled ? QStringLiteral("Save") : QStringLiteral("Edit"));
    c.cmdClose->setText(enabled ? QStringLiteral("Cancel") : QStringLiteral("Close"));
    c.cmdEditSave->setEnabled(!viewOnly);
    c.imgSecure->setVisible(viewOnly);
}

void frmManifests::Edit()
{
    if (!objOptions->AdminUser() && ShippingDateHasPassed(m_manifest.ShippingDate())) {
        MsgBox(QStringLiteral("Shipping date has passed.  You must be logged in as Admin to edit"));
        return;
    }
    m_dataMode = QStringLiteral("EDIT");
    if (objOptions->AutoSortDOT()) {
        m_manifest.DOT().AutoSort();
        FillDOTAndGeneratorLists();
    }
    SetEditMode(true);
}

void frmManifests::Save()
{
    // A click that does not move the focus (a key, a call) still checks the input first, and
    // what the open child windows hold typed, which a refusal there kept from the manifest.
    if (!ValidateControls(this) || !ValidateTypedInWindows(openChildWindows()))
        return;
    try {
        m_manifest.Save(true);
    } catch (const VsError& error) {
        // Nothing was written and the record is as it was: the edit goes on.
        ReportError(error);
        return;
    }
    m_dataMode = QStringLiteral("VIEW");
    m_isNew = false;
    SetEditMode(false);
    UpdateNavigationButtons(GetListPosition());
    refreshManifestLists();
}

void frmManifests::Cancel()
{
    if (m_isNew) {
        m_dataMode = QStringLiteral("VIEW");
        close();
        return;
    }
    // What the child windows hold belongs to the edit given up: out of EDIT they close without
    // handing it over or asking anything, and none goes on editing the manifest read again.
    m_dataMode = QStringLiteral("VIEW");
    CloseChildForms();
    {
        Wait wait;
        wait.setProgressBarVisible(false);
        wait.Message(QStringLiteral("Reloading manifest"));
        wait.Show();
        try {
            reloadManifest(RecordKey(m_manifest.ManifestKey()));
        } catch (const VsError& error) {
            wait.Hide();
            m_dataMode = QStringLiteral("EDIT");
            ReportError(error);
            return;
        }
        m_controls->lstPackages->setManifestPackages(&m_manifest.Packages().items());
        RefreshScreen();
        SetEditMode(false);
        UpdateNavigationButtons(GetListPosition());
    }
}

void frmManifests::reloadManifest(qint32 manifestKey)
{
    // Read once aside, so a failed read or a manifest deleted meanwhile leaves the edited
    // record whole; a load into objMan empties it first.
    {
        clsManifest stored;
        stored.Load(manifestKey);
        if (stored.ManifestKey().isNull())
            RaiseNoCurrentRecord();
    }
    m_manifest.Load(manifestKey);
}

int frmManifests::GetListPosition() const
{
    const Value& key = m_manifest.ManifestKey();
    if (key.isMissing())
        return 0;
    for (int index = 0; index < m_manifestKeys.size(); ++index) {
        const Value& listed = m_manifestKeys.at(index);
        if (!listed.isMissing() && CDbl(listed) == CDbl(key))
            return index + 1;
    }
    return 0;
}

void frmManifests::UpdateNavigationButtons(int position)
{
    m_controls->cmdPrev->setEnabled(position > 1);
    m_controls->cmdNext->setEnabled(position >= 1 && position < m_manifestKeys.size());
}

void frmManifests::NavigateToListPosition(int position)
{
    // Left open, the line editors would go on editing the next manifest's objects.
    CloseChildForms();
    try {
        reloadManifest(RecordKey(m_manifestKeys.at(position - 1)));
    } catch (const VsError& error) {
        ReportError(error);
        return;
    }
    m_dataMode = QStringLiteral("VIEW");
    m_isNew = false;
    m_controls->lstPackages->setManifestPackages(&m_manifest.Packages().items());
    RefreshScreen();
    SetEditMode(m_dataMode == QLatin1String("EDIT"));
    UpdateNavigationButtons(GetListPosition());
}

void frmManifests::refreshManifestLists()
{
    for (QWidget* window : OpenWindows::others(nullptr)) {
        if (window->objectName() == QLatin1String(kManifestListWindowName))
            QMetaObject::invokeMethod(window, "RefreshList");
    }
}
