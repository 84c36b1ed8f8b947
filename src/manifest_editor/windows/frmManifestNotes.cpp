/*
 * Shows a manifest's notes in a rich text box and writes them back as RTF. The constructor fills
 * the box and opens or locks it by the editor's mode. Loading a file changes the box alone;
 * cmdOK_Click is the one place that writes to the manifest.
 */
#include "manifest_editor/windows/frmManifestNotes.h"

#include "core/ErrorReporting.h"
#include "core/ValueHelpers.h"
#include "core/ValueText.h"
#include "manifest_editor/windows/RichTextBoxFile.h"
#include "manifests/clsManifest.h"
#include "manifests/windows/ManifestEditorOwner.h"
#include "platform/rtf/FontFamilies.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/windows/Named.h"
#include "platform/windows/RichTextBox.h"
#include "platform/windows/Twips.h"
#include "platform/windows/WindowPlacement.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Given both for the stored notes and for a loaded file, so the two start from the same font.
QFont notesFont()
{
    return FontFamilies::twipFont(QStringLiteral("Arial"), 8.25);
}

} // namespace

frmManifestNotes::frmManifestNotes(ManifestEditorOwner& frmMan, QWidget* parent)
    : QDialog(parent), m_frmMan(frmMan),
      m_rtfManifestNotes(Named(new RichTextEdit, QStringLiteral("rtfManifestNotes"))),
      m_cmdLoadFromFile(Named(new QPushButton(QStringLiteral("Load from file")), QStringLiteral("cmdLoadFromFile")))
{
    setObjectName(QStringLiteral("frmManifestNotes"));
    setWindowTitle(QStringLiteral("Manifest Notes"));
    setModal(true);
    auto* cmdSaveToFile = Named(new QPushButton(QStringLiteral("Save to file")), QStringLiteral("cmdSaveToFile"));
    auto* cmdOK = Named(new QPushButton(QStringLiteral("OK")), QStringLiteral("cmdOK"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one of them.
    for (QPushButton* button : {m_cmdLoadFromFile, cmdSaveToFile, cmdOK})
        button->setAutoDefault(false);
    connect(m_cmdLoadFromFile, &QPushButton::clicked, this,
            [this] { RunReportingErrors([this] { RichTextBoxFile::load(m_rtfManifestNotes, notesFont()); }); });
    connect(cmdSaveToFile, &QPushButton::clicked, this,
            [this] { RunReportingErrors([this] { RichTextBoxFile::save(m_rtfManifestNotes); }); });
    connect(cmdOK, &QPushButton::clicked, this, &frmManifestNotes::cmdOK_Click);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdLoadFromFile);
    buttons->addWidget(cmdSaveToFile);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_rtfManifestNotes, 1);
    layout->addLayout(buttons);
    resize(Twips::toPixelsX(8000, this), Twips::toPixelsY(5500, this));

    // Stored text that is not RTF shows as it stands.
    ShowRichText(m_rtfManifestNotes, CellText(NzValue(m_frmMan.objMan().ManifestNotes(), QString())), notesFont());
    // Loading a file would change the notes, so its button is locked together with the box. Save
    // to file and OK stay enabled in every mode.
    m_rtfManifestNotes->setReadOnly(!editing());
    m_rtfManifestNotes->setEnabled(editing());
    m_cmdLoadFromFile->setEnabled(editing());
}

void frmManifestNotes::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreOnOwner(this);
}

bool frmManifestNotes::editing() const
{
    // Any mode other than exactly "EDIT" counts as read-only. The editor is asked on each call, so
    // no copy of the mode can go stale.
    return m_frmMan.DataMode() == QLatin1String("EDIT");
}

void frmManifestNotes::cmdOK_Click()
{
    // OK can be pressed in every mode, so the mode is tested again here. Outside EDIT it only
    // closes, and stored text that is not RTF is not rewritten as RTF.
    if (editing())
        m_frmMan.objMan().setManifestNotes(RtfWriter::write(*m_rtfManifestNotes->document()));
    accept();
}

#include "moc_frmManifestNotes.cpp"
