/*
 * Edits generic manifest types, adding a group of style options and a rich text footer to the
 * plain text fields of the maintenance window. A loaded record goes to the screen through
 * recordShown(); style clicks and footer edits come back through selectStyle() and
 * footerToRecord(), which write only real changes. Because rows are found by name, m_loadedName is
 * updated on new, load, store and delete, and it decides whether a save has to ask about
 * overwriting and which row a delete removes.
 */
#include "manifest_editor/windows/frmMtnGenericManifests.h"

#include "controls/windows/ListView.h"
#include "core/ErrorReporting.h"
#include "manifest_editor/windows/RichTextBoxFile.h"
#include "platform/rtf/FontFamilies.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/ui/UserInterface.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/Named.h"
#include "platform/windows/RichTextBox.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Validation.h"
#include "platform/windows/WindowFonts.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

struct StyleOption {
    QString style;   // as stored
    const char* name;
    QString caption;
    bool alwaysShown;   // the others only while the shown record has that style
};

// The position in this list is also the button's id and its place in the grid, and the first entry
// is the one shown for an unknown style. Reordering the list therefore changes the fallback.
const QList<StyleOption>& styleOptions()
{
    static const QList<StyleOption> options{
        {QStringLiteral("Barnwell"), "optBarnwell", QStringLiteral("Barnwell"), true},
        {QStringLiteral("NRC"), "optNRC", QStringLiteral("NRC"), true},
        {QStringLiteral("Duratek"), "optDuratek", QStringLiteral("Duratek, Inc."), true},
        {QStringLiteral("EnergySolutions"), "optEnergySolutions", QStringLiteral("EnergySolutions"), true},
        {QStringLiteral("WCS"), "optWCS", QStringLiteral("WCS"), true},
        {QStringLiteral("Envirocare"), "optEnvirocare", QStringLiteral("Envirocare"), false},
        {QStringLiteral("ATG"), "optATG", QStringLiteral("Generic from ATG"), false},
        {QStringLiteral("RACE"), "optRACE", QStringLiteral("RACE"), false},
    };
    return options;
}

QFont footerFont()
{
    return FontFamilies::twipFont(QStringLiteral("Arial"), 8.25);
}

// The name of the stored row that the name finds (the database ignores case), if any.
std::optional<QString> storedRowName(const QString& name)
{
    // A separate object does the lookup, so the record being edited is not disturbed. An empty
    // name after Load() is taken to mean that no row was found.
    clsGenericManifest stored;
    stored.Load(name);
    if (stored.ManifestName().isEmpty())
        return std::nullopt;
    return stored.ManifestName();
}

MaintenanceWindow::Settings genericManifestSettings()
{
    return {"frmMtnGenericManifests",
            QStringLiteral("Generic Manifests"),
            QStringLiteral("   Find Generic Manifest   "),
            "lvwGenericManifests",
            QStringLiteral("tblGenericManifests"),
            QStringLiteral("ManifestName"),
            {{QStringLiteral("Name"), QStringLiteral("ManifestName"), 1.0}},
            {{"txtSrchName", QStringLiteral("Name:"), QStringLiteral("ManifestName")}},
            QStringLiteral("No generic manifests available.  You are in ADD mode."),
            QStringLiteral("Current generic manifest has changed.  Do you want to save the changes? ")};
}

} // namespace

frmMtnGenericManifests::frmMtnGenericManifests(QWidget* parent)
    : MaintenanceWindow(genericManifestSettings(), parent)
{
    using G = clsGenericManifest;
    auto& r = m_generic;
    m_txtManifestName = addTextField(r, "txtManifestName", QStringLiteral("Manifest Name:"), 20, &G::ManifestName,
                                     &G::setManifestName);
    addTextField(r, "txtManifestTitle", QStringLiteral("Manifest Title:"), 40, &G::ManifestTitle, &G::setManifestTitle);
    addWidgetRow(QStringLiteral("Style:"), "lblStyle", buildStyleOptions());
    addTextField(r, "txtPermitTitle", QStringLiteral("Title for Permit Number:"), 30, &G::PermitTitle, &G::setPermitTitle);
    addWidgetRow(QString(), nullptr, buildFooter());
    setAddNewFocus(m_txtManifestName);
    finishLayout();
    Open();
}

QWidget* frmMtnGenericManifests::buildStyleOptions()
{
    auto* frame = Named(new QGroupBox(this), QStringLiteral("fraManifestType"));
    auto* grid = new QGridLayout(frame);
    m_styles = new QButtonGroup(frame);
    for (int i = 0; i < styleOptions().size(); ++i) {
        const StyleOption& option = styleOptions().at(i);
        auto* button = Named(new QRadioButton(option.caption, frame), QString::fromLatin1(option.name));
        button->setFont(ArialFont(8.25));
        // Fills columns of four from the top: option 5 goes to row 1 of column 1.
        grid->addWidget(button, i % 4, i / 4);
        m_styles->addButton(button, i);
    }
    // idClicked comes from clicks, not from setChecked(), so showing a record does not write a
    // style into it.
    connect(m_styles, &QButtonGroup::idClicked, this, [this](int id) { selectStyle(styleOptions().at(id).style); });
    return frame;
}

QWidget* frmMtnGenericManifests::buildFooter()
{
    auto* area = new QWidget(this);
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(Named(new QLabel(QStringLiteral("Enter text to be printed in item 20 on Form 540:"), area),
                            QStringLiteral("lbl540Footer")));
    m_footer = Named(new RichTextEdit(area), QStringLiteral("edt540Footer"));
    m_footer->setAcceptRichText(true);
    m_footer->setTabChangesFocus(true);
    m_footer->setFont(ArialFont(8.25));
    m_footer->setFixedHeight(Twips::toPixelsY(1800, this));
    // Leaving the box is never refused; the handler only brings the record up to date.
    SetValidateHandler(m_footer, [this] {
        footerToRecord();
        return true;
    });
    column->addWidget(m_footer);
    auto* buttons = new QHBoxLayout;
    for (const auto& [name, caption, handler] :
         {std::tuple{"cmdLoadFromFile", QStringLiteral("Load from file"), &frmMtnGenericManifests::cmdLoadFromFile_Click},
          std::tuple{"cmdSaveToFile", QStringLiteral("Save to file"), &frmMtnGenericManifests::cmdSaveToFile_Click}}) {
        auto* button = Named(new QPushButton(caption, area), QString::fromLatin1(name));
        button->setFixedWidth(Twips::toPixelsX(1215, this));
        // A copy in the capture: clang before 16 cannot capture a structured binding.
        connect(button, &QPushButton::clicked, this, [this, run = handler] { RunReportingErrors([&] { (this->*run)(); }); });
        buttons->addWidget(button);
    }
    buttons->addStretch();
    column->addLayout(buttons);
    return area;
}

// With no loaded name, any existing row counts as someone else's in mayStore(), and deleteRecord()
// does nothing.
void frmMtnGenericManifests::newRecord()
{
    m_generic = std::make_unique<clsGenericManifest>();
    m_loadedName.reset();
}

void frmMtnGenericManifests::loadRecord(const QTreeWidgetItem& item)
{
    const QString name = CStr(static_cast<const ListViewItem&>(item).Tag());
    m_generic->Load(name);
    // Looked up again to get the name as the table spells it. mayStore() compares this with
    // another result of storedRowName(), so both sides have the stored spelling.
    m_loadedName = storedRowName(name);
}

void frmMtnGenericManifests::recordShown()
{
    // For "ATG" the loop ends with shown at 6 and makes that button visible, while Envirocare and
    // RACE stay hidden. For "WCS" shown is 4 and all three older options are hidden.
    const QString style = m_generic->ManifestStyle();
    int shown = 0;   // an unknown style shows as Barnwell
    for (int i = 0; i < styleOptions().size(); ++i) {
        const StyleOption& option = styleOptions().at(i);
        if (option.style == style)
            shown = i;
        m_styles->button(i)->setVisible(option.alwaysShown || option.style == style);
    }
    // Shown only: a record the user leaves untouched, a new one or one of an unknown style,
    // has nothing to save.
    m_styles->button(shown)->setChecked(true);

    // Filling the box can mark the document as modified, so the flag is cleared afterwards;
    // otherwise footerToRecord() would take the display for an edit.
    ShowRichText(m_footer, m_generic->RTF540Footer(), footerFont());
    m_footer->document()->setModified(false);
}

// Clicking the style the record already has does not call the setter.
void frmMtnGenericManifests::selectStyle(const QString& style)
{
    if (m_generic->ManifestStyle() != style)
        m_generic->setManifestStyle(style);
}

void frmMtnGenericManifests::footerToRecord()
{
    // Only an edit counts: focusing the box, or the writer's own rendering of the stored
    // text, changes nothing.
    if (!m_footer->document()->isModified())
        return;
    // Cleared once the edit is taken over, so leaving the box again without typing returns early.
    m_footer->document()->setModified(false);
    // An empty box is stored as an empty string, because the writer would produce RTF markup even
    // for a document without text.
    const QString footer = m_footer->document()->isEmpty() ? QString() : RtfWriter::write(*m_footer->document());
    if (footer != m_generic->RTF540Footer())
        m_generic->setRTF540Footer(footer);
}

// Refuses a blank name and asks before another row is replaced. A record loaded from "Alpha" and
// renamed to an existing "Beta" asks; saved as "alpha" it finds "Alpha" again, equals m_loadedName
// and passes.
bool frmMtnGenericManifests::mayStore(bool)
{
    const QString name = static_cast<QLineEdit*>(m_txtManifestName)->text().trimmed();
    if (name.isEmpty()) {
        MsgBox(QStringLiteral("You must enter a name for the generic manifest"));
        return false;
    }
    const std::optional<QString> stored = storedRowName(name);
    // A new record has no loaded name, so a row found here never equals it and the question
    // follows.
    if (!stored || stored == m_loadedName)
        return true;
    return AskBeforeReplacing(QStringLiteral("Generic manifest already exists.  Overwrite?")) == MsgResult::Yes;
}

// The style has to be settled before Save(). Only an empty style is filled in from the checked
// button; an unknown one is kept, although the screen shows Barnwell for it.
void frmMtnGenericManifests::storeRecord()
{
    // A new record takes the style it shows.
    if (m_generic->ManifestStyle().isEmpty())
        selectStyle(styleOptions().at(m_styles->checkedId()).style);
    m_generic->Save();
    // The saved row becomes the record's own, so saving again under this name does not ask.
    m_loadedName = storedRowName(m_generic->ManifestName().trimmed());
}

// Deletes through a fresh object carrying the loaded name, since the name in m_generic may have
// been edited since. If the record came from "Alpha" and the box now says "Beta", row "Alpha"
// goes. Without a loaded row there is nothing to delete.
void frmMtnGenericManifests::deleteRecord()
{
    if (!m_loadedName)
        return;
    clsGenericManifest loadedRow;
    loadedRow.setManifestName(*m_loadedName);
    loadedRow.Delete();
    m_loadedName.reset();
}

// footerToRecord() ignores an unmodified document, so a successful load has to set the flag. If
// load() returns false the flag is left as it was.
void frmMtnGenericManifests::cmdLoadFromFile_Click()
{
    // The record takes the new text when the box is left after an edit, as if typed.
    if (RichTextBoxFile::load(m_footer, footerFont()))
        m_footer->document()->setModified(true);
}

void frmMtnGenericManifests::cmdSaveToFile_Click()
{
    RichTextBoxFile::save(m_footer);
}

#include "moc_frmMtnGenericManifests.cpp"
