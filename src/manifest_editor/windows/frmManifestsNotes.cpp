// The manifest's notes window, the MSR defaults and the manifest's sticky note.
#include "core/RecordKeys.h"
#include "manifest_editor/windows/frmManifests.h"

#include "controls/cStickyNote.h"
#include "controls/windows/frmStickyNote.h"
#include "core/ErrorReporting.h"
#include "core/cOptions.h"
#include "manifest_editor/windows/frmManifestNotes.h"
#include "manifest_editor/windows/frmManifestsControls.h"
#include "platform/windows/PlainTextBox.h"

#include <QPushButton>
#include <QToolButton>

namespace {

// Pairs a manifest field with the getter of the preference that fills it. The one table drives
// both loops of cmdMSRDefaults_Click, so a new default needs just an entry here.
struct MSRDefault
{
    clsManifest::Field field;
    const QString& (cOptions::*preference)() const;
};

// In the order "Use Defaults" applies them.
const MSRDefault kMSRDefaults[] = {
    {clsManifest::kMSRTitle1, &cOptions::DfltMSRTitle1},
    {clsManifest::kMSRTitle2, &cOptions::DfltMSRTitle2},
    {clsManifest::kMSRShipperLicense, &cOptions::DfltMSRShipperLicense},
    {clsManifest::kMSRConsigneeLicense, &cOptions::DfltMSRConsigneeLicense},
    {clsManifest::kMSRBottomLine1, &cOptions::DfltMSRBottomLine1},
    {clsManifest::kMSRBottomLine2, &cOptions::DfltMSRBottomLine2},
    {clsManifest::kMSRBottomLine3, &cOptions::DfltMSRBottomLine3},
    {clsManifest::kMSRBottomLine4, &cOptions::DfltMSRBottomLine4},
    {clsManifest::kMSRBottomLine5, &cOptions::DfltMSRBottomLine5},
    {clsManifest::kMSRCertificationText, &cOptions::DfltMSRCertificationText},
};

} // namespace

void frmManifests::connectNoteCommands()
{
    Controls& c = *m_controls;
    connect(c.cmdEditManifestNotes, &QPushButton::clicked, this,
            [this] { RunReportingErrors([this] { cmdEditManifestNotes_Click(); }); });
    connect(c.cmdMSRDefaults, &QPushButton::clicked, this, [this] { cmdMSRDefaults_Click(); });
    connect(c.picNote, &QToolButton::clicked, this, [this] { RunReportingErrors([this] { picNote_Click(); }); });
}

void frmManifests::cmdEditManifestNotes_Click()
{
    frmManifestNotes notes(*this, this);
    notes.exec();
}

// Replaces all the MSR fields in the table, whatever they held. It works in two passes: first the
// boxes, then the manifest. The second is needed because a box left as shown stores nothing when
// the focus leaves it, so showing the text alone would not get it into the record.
void frmManifests::cmdMSRDefaults_Click()
{
    // Finds the box by the field it stores into, and gives null when no text input is registered
    // for that field.
    const auto boxOf = [this](clsManifest::Field field) -> QWidget* {
        for (const Controls::TextInput& input : m_controls->textInputs) {
            if (input.field == field)
                return input.input;
        }
        return nullptr;
    };
    for (const MSRDefault& entry : kMSRDefaults)
        m_controls->shownTexts.show(boxOf(entry.field), (objOptions.get()->*entry.preference)());
    // The preference is passed on as it is, without the NullIfBlank step that typed text goes
    // through.
    for (const MSRDefault& entry : kMSRDefaults)
        m_manifest.Let(entry.field, Value((objOptions.get()->*entry.preference)()));
}

void frmManifests::picNote_Click()
{
    frmStickyNote note(this);
    // The note is found by its kind together with the manifest's key, and is loaded before the
    // window opens.
    note.LoadByFKID(cStickyNote::kManifestNotes, RecordKey(m_manifest.ManifestKey()));
    note.exec();
}
