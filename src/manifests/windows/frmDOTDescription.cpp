/*
 * Edits one DOT description held in the owner's manifest, writing each change straight into that
 * object. buildWindow pairs every field input with a shower, which fills it from a description,
 * and a handler, which writes it back once the user leaves it or chooses. lngDOTKey names the
 * description on show; paging changes the key first and then runs the showers again. Inputs
 * remember the text they were shown with, and the handlers store only a text that differs from it.
 * The container list supplies the package keys from which RequeryDotFromContainers refills five
 * fields. The first show loads the window, reading lngDOTKey and blnRecalc as the caller left
 * them.
 */
#include "manifests/windows/frmDOTDescription.h"
#include "container_editor/windows/frmWastePackage.h"
#include "controls/windows/DataModeLook.h"
#include "controls/windows/ListView.h"
#include "controls/windows/ctlAutoFill.h"
#include "controls/windows/ctlPackageList.h"
#include "core/RecordKeys.h"
#include "core/ValueHelpers.h"
#include "manifests/DotDescriptionRtf.h"
#include "manifests/PackageSummary.h"
#include "manifests/clsManifest.h"
#include "manifests/windows/ManifestEditorOwner.h"
#include "manifests/windows/dlgPickProperShippingName.h"
#include "manifests/windows/frmSelectDOTPackages.h"
#include "platform/rtf/FontFamilies.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/rtf/WordBreaks.h"
#include "platform/ui/UserInterface.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/Named.h"
#include "platform/windows/PlainTextBox.h"
#include "platform/windows/RichTextBox.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Validation.h"
#include "platform/windows/WindowFonts.h"
#include "platform/windows/WindowPlacement.h"
#include <QComboBox>
#include <QGridLayout>
#include <QSignalBlocker>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
const QString kRequeryQuestion =
    QStringLiteral("Would you like to requery the data from the chosen containers to populate this DOT description?");

// A field as an input shows it: Null and unset as empty text.
QString dotFieldText(const Value& value)
{
    // NzValue swaps Null for empty text before CStr sees it, so a Null field and one holding empty
    // text look alike in an input.
    return CStr(NzValue(value, QString()));
}

// Whether the RTF's last paragraph ends with a paragraph mark, as the picked-name form ends
// ("\par }").
bool endsWithParagraphMark(QStringView rtf)
{
    // Blanks and closing braces are peeled off the end until something else stands there. "\par }"
    // loses the brace, then the blank, and leaves "\par": true. "\pard}" leaves "\pard", which
    // does not end with "\par": false.
    rtf = rtf.trimmed();
    while (rtf.endsWith(u'}'))
        rtf = rtf.chopped(1).trimmed();
    return rtf.endsWith(u"\\par");
}

// Shows a description's rich text as a rich text box does: a paragraph mark that ends the
// text ends its last line and opens no empty one after it. The box would otherwise hand that
// empty line back at its next validation, as a line break ending the plain text (stored,
// exported and printed with it) and an empty paragraph that the form prints before the waste
// description.
void showDotRichText(QTextEdit* box, const QString& rtf)
{
    ShowRichText(box, rtf, FontFamilies::twipFont(QStringLiteral("Arial"), 7.5, true, false, false));
    QTextDocument& document = *box->document();
    // An empty block has length 1, its own separator. All three tests are needed: a document of
    // one block has no line to take away, a last block with text must keep it, and an empty line
    // that does not come from a final \par is left alone.
    if (document.blockCount() > 1 && document.lastBlock().length() == 1 && endsWithParagraphMark(rtf)) {
        QTextCursor cursor(&document);
        // Deleting backwards from the very end joins the empty last block to the one before it:
        // "Name" followed by an empty line becomes the single line "Name".
        cursor.movePosition(QTextCursor::End);
        cursor.deletePreviousChar();
    }
}

// Shows a field in a combo as it is stored. An item is set as the program sets it (which
// reports the selection and writes the same value back); any other text is shown without
// the combo's completion, which would otherwise turn a stored "S" into "Solid" and write that.
void showComboText(ctlAutoFill* combo, const QString& text)
{
    // Only an exact match counts as an item. "Solid" is set through the combo; "S" or "solid"
    // falls through to the plain display below.
    for (int i = 0; i < combo->ListCount(); ++i) {
        if (combo->List(i) == text) {
            combo->setText(text);
            return;
        }
    }
    auto* box = combo->findChild<QComboBox*>();
    // The inner box stays silent until this function returns, so nothing connected to its signals
    // can complete or report the text being put in.
    const QSignalBlocker quiet(box);
    SetInputText(box, text);
}

QLabel* descriptionLabel(int index, const QString& caption)
{
    return Named(new QLabel(caption), QStringLiteral("lblLabels_%1").arg(index));
}

QPushButton* descriptionButton(const char* name, const QString& caption)
{
    auto* button = Named(new QPushButton(caption), QString::fromLatin1(name));
    button->setFont(ArialFont(8.25, true));
    return button;
}
}

// Two callbacks tie the pager to the window: the first gives the key of the description on show,
// or Null when the manifest no longer holds it, and the second shows the description the pager
// moved to.
frmDOTDescription::frmDOTDescription(ManifestEditorOwner& owner)
    : QWidget(owner.ownerWindow(), Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                                       Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_owner(owner),
      m_pager(
          this,
          [this] {
              const auto description = current();
              return description ? description->DOTKey() : Value::null();
          },
          [this](qint32 key, int position) { ShowDotAtPosition(key, position); })
{
    // Closing deletes the window, so it must be created with new and no pointer to it may be used
    // after it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("DOT Description"));
    setFont(ArialFont(8.25));
    buildWindow();
}

// Makes a text box bound to one field through the two member pointers. The handler captures the
// box, not a description, and looks the description up when it runs; one set of inputs therefore
// serves every description paged to.
QLineEdit* frmDOTDescription::textInput(const char* name, int maxLength, Value (clsDotDescription::*read)() const,
                                        void (clsDotDescription::*write)(const Value&), bool refreshesOwner)
{
    auto* input = Named(new QLineEdit, QString::fromLatin1(name));
    input->setFont(ArialFont(8.25, true));
    input->setMaxLength(maxLength);
    // Leaving the box stores its text, with blank text becoming Null, and keeps that text as the
    // new baseline. The handler returns true on every path, so it never holds the user in the box.
    SetValidateHandler(input, [this, input, write, refreshesOwner] {
        if (const auto description = current()) {
            if (!m_shownTexts.leftAsShown(input)) {
                ((*description).*write)(NullIfBlank(Value(input->text())));
                m_shownTexts.keep(input);
            }
            // Outside the test for a changed text: an input made with refreshesOwner refreshes the
            // owner each time it is left, provided the description still exists.
            if (refreshesOwner)
                m_owner.RefreshScreen();
        }
        return true;
    });
    m_showers << [this, input, read](clsDotDescription& description) {
        m_shownTexts.show(input, dotFieldText((description.*read)()));
    };
    return input;
}

// The combo counterpart of textInput. It writes on SelectionMade instead of on validation, and its
// items are suggestions only: the handler leaves its bool argument alone, so a text outside the
// items is stored as typed.
ctlAutoFill* frmDOTDescription::comboInput(const char* name, const QStringList& items,
                                           Value (clsDotDescription::*read)() const,
                                           void (clsDotDescription::*write)(const Value&))
{
    auto* combo = Named(new ctlAutoFill, QString::fromLatin1(name));
    combo->setFont(ArialFont(8.25, true));
    for (const QString& item : items)
        combo->AddItem(item);
    // ShownTexts is given the QComboBox inside the control, the same box that showComboText fills;
    // the control itself is not what it compares.
    const QComboBox* box = combo->findChild<QComboBox*>();
    connect(combo, &ctlAutoFill::SelectionMade, this, [this, combo, box, write](bool&) {
        if (const auto description = current(); description && !m_shownTexts.leftAsShown(box)) {
            ((*description).*write)(NullIfBlank(Value(combo->Text())));
            m_shownTexts.keep(box);
        }
    });
    // The text is kept after it has been shown. Setting an item can run the handler above in
    // between, which then writes the value just read back to the same description.
    m_showers << [this, combo, box, read](clsDotDescription& description) {
        showComboText(combo, dotFieldText((description.*read)()));
        m_shownTexts.keep(box);
    };
    return combo;
}

// Runs from the constructor, before the caller has set a key. Nothing here may look a description
// up; the handlers and showers made here do that, or are given one, when they run later.
void frmDOTDescription::buildWindow()
{
    m_richText = Named(new RichTextEdit, QStringLiteral("rtDOTDescription"));
    m_richText->setAcceptRichText(true);
    m_richText->document()->setDefaultFont(ArialFont(7.5, true));
    // Sizes are given in twips, 1440 to the inch: 1100 twips come to about 73 pixels at 96 dpi,
    // and the window's 9600 to 640.
    m_richText->setFixedHeight(Twips::toPixelsY(1100, this));
    SetValidateHandler(m_richText, [this] {
        writeRichText();
        return true;
    });
    auto* pick = descriptionButton("cmdPick", QStringLiteral("List"));
    connect(pick, &QPushButton::clicked, this, &frmDOTDescription::pickShippingName);

    auto* wasteDescription = textInput("txtWasteDescription", 100, &clsDotDescription::WasteDescription,
                                       &clsDotDescription::setWasteDescription);
    auto* label = comboInput("cboLabel", {"White-I", "Yellow II", "Yellow III", "NA"}, &clsDotDescription::Label,
                             &clsDotDescription::setLabel);
    auto* transportIndex = textInput("txtTransportationIndex", 10, &clsDotDescription::TransportationIndex,
                                     &clsDotDescription::setTransportationIndex);
    m_physicalForm = comboInput("cboPhysicalForm", {"Solid", "Liquid", "Gas"}, &clsDotDescription::PhysicalForm,
                                &clsDotDescription::setPhysicalForm);
    m_chemicalForm = textInput("txtChemicalForm", 80, &clsDotDescription::ChemicalForm,
                               &clsDotDescription::setChemicalForm);
    // The only input that passes true for refreshesOwner, so leaving it also refreshes the owner's
    // window.
    m_identificationNumber = textInput("txtIdentificationNumber", 50, &clsDotDescription::IdentificationNumber,
                                       &clsDotDescription::setIdentificationNumber, true);
    m_modelNumber = textInput("txtModelNumber", 80, &clsDotDescription::ModelNumber, &clsDotDescription::setModelNumber);
    auto* lsaClass = comboInput("cboLSA_SCO_Class", {"LSA-I", "LSA-II", "LSA-III", "SCO-I", "SCO-II"},
                                &clsDotDescription::LSA_SCO_Class, &clsDotDescription::setLSA_SCO_Class);
    m_weightAndVolume = textInput("txtWeightAndVolume", 35, &clsDotDescription::WeightAndVolume,
                                  &clsDotDescription::setWeightAndVolume);

    auto* top = new QGridLayout;
    top->addWidget(descriptionLabel(0, QStringLiteral("U.S. Department of Transportation Description")), 0, 0);
    top->addWidget(descriptionLabel(1, QStringLiteral("(Including propershipping name, hazard class, UN ID number, "
                                                      "and any additional information)")),
                   1, 0);
    top->addWidget(m_richText, 2, 0);
    top->addWidget(pick, 2, 1, Qt::AlignTop);

    auto* fields = new QGridLayout;
    // Puts the caption in the given column and the input in the next one. Waste Description, at
    // row 0 and column 0 with span 3, has its caption in column 0 and its box across columns 1 to
    // 3. The index only names the label.
    const auto field = [fields](int index, const QString& caption, QWidget* input, int row, int column, int span = 1) {
        fields->addWidget(descriptionLabel(index, caption), row, column);
        fields->addWidget(input, row, column + 1, 1, span);
    };
    field(2, QStringLiteral("Waste Description:"), wasteDescription, 0, 0, 3);
    field(3, QStringLiteral("DOT Label \"RADIOACTIVE\""), label, 1, 0);
    field(4, QStringLiteral("Transport Index:"), transportIndex, 1, 2);
    field(5, QStringLiteral("Physical Form:"), m_physicalForm, 2, 0);
    field(6, QStringLiteral("Chemical Form:"), m_chemicalForm, 2, 2);
    field(7, QStringLiteral("Identification Number of Container:"), m_identificationNumber, 3, 0);
    field(8, QStringLiteral("Model No.:"), m_modelNumber, 3, 2);
    field(9, QStringLiteral("LSA/SCO Class:"), lsaClass, 4, 0);
    field(10, QStringLiteral("Total Weight or Volume:"), m_weightAndVolume, 4, 2);
    // Columns 1 and 3 hold the inputs, so they take the spare width and the captions keep their
    // own size.
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);

    m_packages = Named(new ctlPackageList, QStringLiteral("lstPackages"));
    // Several rows can be removed in one go; EditPkg works on the single SelectedItem.
    m_packages->setMultiSelect(true);
    m_packages->setMinimumHeight(Twips::toPixelsY(1800, this));
    auto* add = descriptionButton("cmdAddPkg", QStringLiteral("Add to list"));
    auto* remove = descriptionButton("cmdRemovePkg", QStringLiteral("Remove from list"));
    auto* edit = descriptionButton("cmdEditPkgs", QStringLiteral("Edit Containers"));
    connect(add, &QPushButton::clicked, this, &frmDOTDescription::addContainers);
    connect(remove, &QPushButton::clicked, this, &frmDOTDescription::removeContainers);
    connect(edit, &QPushButton::clicked, this, &frmDOTDescription::EditPkg);
    auto* containerButtons = new QVBoxLayout;
    containerButtons->addWidget(add);
    containerButtons->addWidget(remove);
    containerButtons->addWidget(edit);
    containerButtons->addStretch();
    auto* containers = new QHBoxLayout;
    containers->addWidget(m_packages, 1);
    containers->addLayout(containerButtons);

    m_pager.setButtonFont(ArialFont(8.25, true));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(fields);
    layout->addLayout(containers);
    layout->addLayout(m_pager.buttonRow());
    setFixedWidth(Twips::toPixelsX(9600, this));
}

// Loading waits for the first show because the caller sets the key, the paging list and blnRecalc
// after construction. m_loaded keeps later show events, such as a restore from the taskbar, from
// reloading and centring the window again.
void frmDOTDescription::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        formLoad();
        CentreOnScreen(this);
    }
}

// The order matters: showing the description fills the container list, and the requery at the end
// takes its keys from that list. Run earlier, it would find no rows and change nothing.
void frmDOTDescription::formLoad()
{
    ShowDotDescription();
    SetDotEditMode(m_owner.DataMode() == QLatin1String("EDIT"));
    m_pager.updateButtons(m_pager.position());
    if (blnRecalc)
        RequeryDotFromContainers();
}

clsDOTDescriptions::Pointer frmDOTDescription::current()
{
    auto description = m_owner.objMan().DOT().Item(lngDOTKey, false);
    // With WA_DeleteOnClose, close() only schedules the deletion, so the caller still returns
    // through a live window. It has to stop on nullptr all the same, as there is nothing left to
    // write to.
    if (!description)
        close();
    return description;
}

void frmDOTDescription::ShowDotDescription()
{
    m_shown = current();
    if (!m_shown)
        return;
    // Stored rich text wins over the plain text. The plain text is shown, in its display form,
    // only when no rich text is stored, and the box is emptied when there is neither.
    if (const QString rtf = dotFieldText(m_shown->DotDescriptionRTF()); !m_shown->DotDescriptionRTF().isMissing())
        showDotRichText(m_richText, rtf);
    else if (const QString plain = dotFieldText(m_shown->DotDescription()); !plain.isEmpty())
        showDotRichText(m_richText, DotDescriptionRtf::displayForm(plain));
    else
        m_richText->clear();
    // The baseline is the box's own HTML after loading, not the stored RTF: writeRichText compares
    // HTML with HTML, and the stored text is in another format.
    m_shownRichText = m_richText->toHtml();
    // Showing a combo's value counts as choosing it, so the description is held for the whole
    // pass rather than looked up from the combos' handlers mid-way.
    const auto shown = m_shown;
    for (const auto& show : m_showers)
        show(*shown);
    reloadContainerList();
}

// Hands the list a pointer to the description's own items, not a copy. It has to be called again
// whenever containers are added or removed, as addContainers and removeContainers do.
void frmDOTDescription::reloadContainerList()
{
    m_packages->setManifestPackages(m_shown ? &m_shown->Packages().items() : nullptr);
}

void frmDOTDescription::SetDotEditMode(bool editable)
{
    ApplyDataMode(this, editable,
                  {{QStringLiteral("lst"), QStringLiteral("fra"), QStringLiteral("lbl"), QStringLiteral("cmd"),
                    QStringLiteral("lvw"), QStringLiteral("tsd")},
                   {}});
    // The buttons are found by the object names given in buildWindow; a name changed there but not
    // here would make findChild return nullptr. cmdEditPkgs is not in this loop.
    for (const char* name : {"cmdPick", "cmdAddPkg", "cmdRemovePkg"})
        findChild<QPushButton*>(QString::fromLatin1(name))->setEnabled(editable);
}

// The key is set before anything is shown. Showing a combo can run its handler, which looks up
// lngDOTKey; with the old key still in place it would write this description's value into the
// previous one.
void frmDOTDescription::ShowDotAtPosition(qint32 key, int position)
{
    lngDOTKey = key;
    ShowDotDescription();
    if (!m_shown)
        return;
    SetDotEditMode(m_owner.DataMode() == QLatin1String("EDIT"));
    m_pager.updateButtons(position);
}

// Stores the box as two forms made from the same document, plain text and RTF, so that the two
// fields keep saying the same thing.
void frmDOTDescription::writeRichText()
{
    // The description as shown, left untouched, is not written back in the box's own RTF.
    const auto description = current();
    if (!description || m_richText->toHtml() == m_shownRichText)
        return;
    description->setDotDescription(NullIfBlank(Value(WordBreaks::plainText(*m_richText->document()))));
    // An empty document is tested for separately, because the RTF written for it need not be blank
    // text and NullIfBlank could then let it through.
    description->setDotDescriptionRTF(
        m_richText->document()->isEmpty() ? Value::null() : NullIfBlank(Value(RtfWriter::write(*m_richText->document()))));
    // Moves the baseline to what was just stored; leaving the box again without an edit then
    // stores nothing and spares the owner a refresh.
    m_shownRichText = m_richText->toHtml();
    m_owner.RefreshScreen();
}

// Gives the picker the box's present text, including edits not yet stored, and replaces the whole
// description with the name chosen. A cancelled pick leaves both stored forms alone.
void frmDOTDescription::pickShippingName()
{
    if (!current())
        return;
    dlgPickProperShippingName picker(this);
    picker.InSelection = WordBreaks::plainText(*m_richText->document());
    picker.exec();
    if (!picker.SelectedElement.isNull()) {
        // Looked up again because exec() runs an event loop, during which the manifest may have
        // dropped the description found above.
        if (const auto description = current()) {
            const QString chosen = CStr(picker.SelectedElement);
            description->setDotDescriptionRTF(DotDescriptionRtf::pickedName(chosen));
            description->setDotDescription(NullIfBlank(Value(chosen)));
            showDotRichText(m_richText, CStr(description->DotDescriptionRTF()));
            // The name picked is the user's change: leaving the box stores it as the box holds it.
            m_shownRichText.clear();
        }
    }
    // Focus returns to the box after a cancelled pick too. After a chosen name, leaving the box is
    // what runs writeRichText.
    m_richText->setFocus();
    m_owner.RefreshScreen();
}

// Adds the rows selected in a modal picker, then offers to refill the fields from the enlarged
// list. Closing the picker without its Select leaves the description's containers as they were and
// asks nothing.
void frmDOTDescription::addContainers()
{
    if (!current())
        return;
    frmSelectDOTPackages picker(m_owner, this);
    picker.exec();
    const auto description = current();
    if (!description)
        return;
    if (picker.blnSelectPushed) {
        for (ListViewItem* row : picker.lstPackages()->ListItems()) {
            // Only a row whose tag is a Long carries a package key; others are passed over even
            // when selected.
            if (!row->isSelected() || !row->Tag().isLong())
                continue;
            // The entry is filed under the package key, which removeContainers later uses to find
            // it. The picker's columns are read by position, the generator number from 0 and the
            // package number from 1, so a change in their order must be followed here.
            const auto entry = description->Packages().Item(RecordKey(row->Tag()), true);
            entry->setPackageKey(row->Tag());
            entry->setPackageNumber(row->text(1));
            entry->setGenNumber(row->text(0));
        }
        reloadContainerList();
        // Asked after the reload, because the requery collects its keys from the rows of the list
        // and would otherwise miss the containers just added.
        askRequery();
    } else {
        reloadContainerList();
    }
    m_owner.RefreshScreen();
}

void frmDOTDescription::removeContainers()
{
    const auto description = current();
    if (!description)
        return;
    // The rows supply the keys while entries are being removed; the list is given its items again
    // only after the loop.
    for (ListViewItem* row : m_packages->ListItems()) {
        if (row->isSelected() && row->Tag().isLong())
            description->Packages().Remove(RecordKey(row->Tag()));
    }
    reloadContainerList();
    askRequery();
}

// Only Yes refills the fields. Any other answer keeps them as they are, although the containers
// have already changed.
void frmDOTDescription::askRequery()
{
    if (AskBeforeReplacing(kRequeryQuestion, MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Requery")) == MsgResult::Yes)
        RequeryDotFromContainers();
}

// Returns the tags of all rows, selected or not, in list order. The order counts:
// RequeryDotFromContainers passes the first key separately.
QList<Value> frmDOTDescription::containerKeys() const
{
    QList<Value> keys;
    for (ListViewItem* row : m_packages->ListItems())
        keys << row->Tag();
    return keys;
}

// Replaces physical form, identification number, model number, weight and volume, and chemical
// form with the summary of the listed containers; the other fields stay. With an empty list it
// does nothing, so removing the last container and answering Yes keeps the old values.
void frmDOTDescription::RequeryDotFromContainers()
{
    const QList<Value> keys = containerKeys();
    const auto description = current();
    if (keys.isEmpty() || !description)
        return;
    PackageSummary summary;
    GetPackageSummary(keys, keys.first(), summary);
    description->setPhysicalForm(summary.PhysicalForm);
    description->setIdentificationNumber(summary.IdentificationNumber);
    description->setModelNumber(summary.ModelNumber);
    description->setWeightAndVolume(summary.WeightAndVolume);
    description->setChemicalForm(summary.ChemicalForm);
    // The summary is already in the description here. Showing an item can run the combo's handler,
    // which then finds the same value stored and changes nothing.
    showComboText(m_physicalForm, dotFieldText(summary.PhysicalForm));
    SetInputText(m_identificationNumber, dotFieldText(summary.IdentificationNumber));
    SetInputText(m_modelNumber, dotFieldText(summary.ModelNumber));
    SetInputText(m_weightAndVolume, dotFieldText(summary.WeightAndVolume));
    SetInputText(m_chemicalForm, dotFieldText(summary.ChemicalForm));
}

// Opens the editor without waiting for it, so this window stays usable beside it. With no row
// selected, or a row without a Long key, it does nothing.
void frmDOTDescription::EditPkg()
{
    ListViewItem* selected = m_packages->SelectedItem();
    if (m_packages->ListItems().isEmpty() || !selected || !selected->Tag().isLong())
        return;
    const qint32 packageKey = RecordKey(selected->Tag());
    auto* editor = new frmWastePackage;
    editor->LoadPackage(packageKey);
    editor->frmManScrn = m_owner.ownerWindow();
    // The editor gets its own copy of the keys as they stand now; containers added or removed here
    // later do not reach an editor already open.
    editor->setPackageList(std::make_shared<QList<Value>>(containerKeys()));
    editor->show();
}

#include "moc_frmDOTDescription.cpp"
