#include "controls/windows/frmStickyNote.h"

#include "controls/windows/ControlLook.h"
#include "core/ErrorReporting.h"
#include "platform/error/VsError.h"
#include "platform/windows/PlainTextBox.h"
#include "platform/windows/Twips.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QColor kPaleYellow(255, 255, 192);
constexpr int kNoteWidth = 5760;    // twips
constexpr int kNoteHeight = 3735;   // twips

}

frmStickyNote::frmStickyNote(QWidget* parent)
    : QDialog(parent),
      m_txtNote(new PlainTextBox(this)),
      m_cmdSave(new QPushButton(QStringLiteral("Save"), this)),
      m_cmdCancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("frmStickyNote"));
    setWindowTitle(QStringLiteral("Notes"));
    SetPaletteColor(this, QPalette::Window, kPaleYellow);
    setAutoFillBackground(true);
    resize(Twips::toPixelsX(kNoteWidth, this), Twips::toPixelsY(kNoteHeight, this));

    m_txtNote->setObjectName(QStringLiteral("txtNote"));
    m_txtNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SetPaletteColor(m_txtNote, QPalette::Base, kPaleYellow);
    m_cmdSave->setObjectName(QStringLiteral("cmdSave"));
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Enter belongs to the note's lines, so neither button is the default one.
    m_cmdSave->setAutoDefault(false);
    m_cmdCancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdSave);
    buttons->addWidget(m_cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_txtNote);
    layout->addLayout(buttons);

    connect(m_cmdSave, &QPushButton::clicked, this, &frmStickyNote::cmdSave_Click);
    // Esc rejects a dialog, as Cancel does; the close box does the same.
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmStickyNote::LoadByFKID(const QString& tableName, qint32 ownerKey)
{
    m_note.LoadByFK(tableName, ownerKey);
    m_txtNote->setText(m_note.Note());
}

void frmStickyNote::cmdSave_Click()
{
    try {
        // A stored note with text saved untouched is left as it is: its bytes may hold what
        // reads back as something else (SQLite reads a lone surrogate half as a replacement
        // character). A stored empty note saved empty is removed, as an emptied one is.
        const QString text = m_txtNote->text();
        if (m_note.NoteID() == -1 || text != m_note.Note() || text.isEmpty()) {
            m_note.setNote(text);
            m_note.Save();
        }
    } catch (const VsError& error) {
        ReportError(error);
        return;
    }
    accept();
}

#include "moc_frmStickyNote.cpp"
