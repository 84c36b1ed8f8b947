/*
 * Edits one generator line of the manifest's Form 542, together with the manifests that line
 * refers to. m_key names the line; each handler looks it up through obj542Gen, writes into it in
 * memory, and refreshes the owner where its list is affected. RefreshScreen runs the other way,
 * filling the inputs from the line and remembering what they showed, so that an input left as
 * shown is not stored again. Referenced manifests are edited in child windows, which have to
 * accept their typed values before this window can close in edit mode. Closing also drops a line
 * left without a generator.
 */
#include "manifests/windows/frmGenerators542.h"

#include "controls/windows/DataModeLook.h"
#include "controls/windows/ListView.h"
#include "controls/windows/ListViewHelpers.h"
#include "controls/windows/ListsOnReturn.h"
#include "controls/windows/PickerPopups.h"
#include "controls/windows/altCombo.h"
#include "controls/windows/ctlAutoFill.h"
#include "core/Database.h"
#include "core/RecordKeys.h"
#include "core/ValueHelpers.h"
#include "core/ValueText.h"
#include "manifests/clsManifest.h"
#include "manifests/windows/ConfirmDeletion.h"
#include "manifests/windows/ManifestEditorOwner.h"
#include "manifests/windows/frmManifests542.h"
#include "platform/ui/UserInterface.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/Named.h"
#include "platform/windows/PlainTextBox.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Validation.h"
#include "platform/windows/WindowFonts.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kPickFromList = QStringLiteral("You must pick an item from the list");

QString lineFieldText(const Value& value)
{
    // Null becomes empty text, the form the inputs show and the one validateGenerator compares the
    // generator's name in.
    return CStr(NzValue(value, QString()));
}

QPushButton* lineButton(const char* name, const QString& caption)
{
    return Named(new QPushButton(caption), QString::fromLatin1(name));
}
}

// The pager reads the key of the line on show through the first callback and moves to another line
// through the second.
frmGenerators542::frmGenerators542(ManifestEditorOwner& owner)
    : QWidget(owner.ownerWindow(), Qt::Window),
      m_owner(owner),
      m_pager(
          this,
          [this] {
              const auto line = obj542Gen();
              return line ? line->F542GenKey() : Value::null();
          },
          [this](qint32 key, int position) {
              // m_key has to change before RefreshScreen, which looks the line up by it. If that
              // line is gone, RefreshScreen has already asked the window to close and the pager's
              // buttons are left alone.
              m_key = key;
              RefreshScreen();
              if (obj542Gen())
                  m_pager.updateButtons(position);
          })
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Form 542 Generators"));
    setFont(ArialFont(8.25));
    buildWindow();
}

// A maxLength of 0 sets no limit here; the volume and weight boxes use it, and storeNumber checks
// their content instead.
QLineEdit* frmGenerators542::textInput(const char* name, int maxLength)
{
    auto* box = Named(new QLineEdit, QString::fromLatin1(name));
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

void frmGenerators542::buildWindow()
{
    m_generator = Named(new altCombo(altCombo::Settings{false, 0, 2}), QStringLiteral("cboGenKey"));
    connect(m_generator, &altCombo::Change, this, &frmGenerators542::onGeneratorChange);
    connect(m_generator, &altCombo::DropButton, this, [this] {
        if (TakeFocusForPopup(m_generator))
            ShowPickListForControl(m_generator, 3000, Twips::fromPixelsX(m_generator->width(), this), {0});
    });
    SetValidateHandler(m_generator, [this] { return validateGenerator(); });

    m_volume = textInput("txtPreprocessedVolumeM3", 0);
    // True has the volume rewritten with four decimals once stored. The weight below passes false
    // and stays as the user typed it.
    SetValidateHandler(m_volume, [this] {
        return storeNumber(m_volume, &cls542Generator::setPreprocessedVolumeM3, true);
    });
    m_wasteCode = Named(new ctlAutoFill, QStringLiteral("cboWasteCode"));
    m_wasteCode->AddItem(QStringLiteral("Collected"));
    m_wasteCode->AddItem(QStringLiteral("Processed"));
    connect(m_wasteCode, &ctlAutoFill::SelectionMade, this, &frmGenerators542::onWasteCodeChosen);
    m_stateOrCompact = textInput("txtOriginatingStateOrCompact", 10);
    SetValidateHandler(m_stateOrCompact, [this] {
        storeText(m_stateOrCompact, &cls542Generator::setOriginatingStateOrCompact);
        return true;
    });
    m_radiationLevel = textInput("txtMaximumPackageRadiationLevel", 11);
    SetValidateHandler(m_radiationLevel, [this] {
        storeText(m_radiationLevel, &cls542Generator::setMaximumPackageRadiationLevel);
        return true;
    });
    m_weight = textInput("txtWeight", 0);
    SetValidateHandler(m_weight, [this] { return storeNumber(m_weight, &cls542Generator::setWeight, false); });
    m_wasteDescription = textInput("txtWasteDescription", 50);
    SetValidateHandler(m_wasteDescription, [this] {
        // The manifest's list of lines shows the waste description beside the generator.
        const auto line = obj542Gen();
        // Taken before storeText changes the line, so the two texts can be compared afterwards.
        // The owner is refreshed only when the description reads differently, not each time the
        // box is left.
        const Value before = line ? line->WasteDescription() : Value();
        storeText(m_wasteDescription, &cls542Generator::setWasteDescription);
        if (line && CellText(line->WasteDescription()) != CellText(before))
            m_owner.RefreshScreen();
        return true;
    });

    m_references = Named(new ListView, QStringLiteral("lvwManifests"));
    m_references->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_references->setMinimumWidth(Twips::toPixelsX(3600, this));
    connect(m_references, &ListView::ColumnClick, this,
            [this](int column) { SortListViewColumn(m_references, column, true); });
    m_add = lineButton("cmdAddMan", QStringLiteral("Add"));
    m_edit = lineButton("cmdEditMan", QStringLiteral("Edit"));
    m_delete = lineButton("cmdDeleteMan", QStringLiteral("Delete"));
    connect(m_add, &QPushButton::clicked, this, &frmGenerators542::addReference);
    connect(m_edit, &QPushButton::clicked, this, &frmGenerators542::editReferences);
    connect(m_delete, &QPushButton::clicked, this, &frmGenerators542::deleteReferences);

    auto* top = new QGridLayout;
    int row = 0;
    // Each call takes the next grid row, so the order of the calls is the order on screen. The
    // reference list uses the same counter to claim its row between the originating state and the
    // radiation level.
    const auto field = [&](const char* label, const QString& caption, QWidget* input) {
        top->addWidget(Named(new QLabel(caption), QString::fromLatin1(label)), row, 0);
        top->addWidget(input, row++, 1);
    };
    field("lblGenKey", QStringLiteral("Generator Name:"), m_generator);
    field("lblPreprocessedVolumeM3", QStringLiteral("Preprocessed Waste Volume (m3):"), m_volume);
    field("lblWasteCode", QStringLiteral("Waste Code:"), m_wasteCode);
    field("lblOriginatingStateOrCompact", QStringLiteral("Originating Compact Region/State:"), m_stateOrCompact);
    auto* referenceButtons = new QVBoxLayout;
    referenceButtons->addWidget(m_add);
    referenceButtons->addWidget(m_edit);
    referenceButtons->addWidget(m_delete);
    referenceButtons->addStretch();
    auto* references = new QHBoxLayout;
    references->addWidget(m_references, 1);
    references->addLayout(referenceButtons);
    top->addLayout(references, row++, 0, 1, 2);
    field("lblMaximumPackageRadiationLevel", QStringLiteral("Maximum Container Radiation Level (mrem/hr):"),
          m_radiationLevel);
    field("lblWeight", QStringLiteral("Weight (pounds):"), m_weight);
    field("lblWasteDescription", QStringLiteral("Waste Description:"), m_wasteDescription);
    top->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(m_pager.buttonRow());
    setMinimumWidth(Twips::toPixelsX(7200, this));
}

// The first show does the loading, since the caller sets the key after construction. The
// generators are read before RefreshScreen because the combo needs its rows to turn the line's key
// into a name.
void frmGenerators542::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    const auto readGenerators = [this] {
        // The column order is relied on elsewhere: onGeneratorChange takes the generator's number
        // from column 1 and its name from column 2.
        m_generator->setDataArray(GetRowsFromSql(QStringLiteral("SELECT GenKey, GenNumber, GenName FROM tblGenerators")));
    };
    readGenerators();
    ReadListsOnReturn(this, readGenerators);
    RefreshScreen();
    m_pager.updateButtons(m_pager.position());
}

// Finds the line under m_key, and asks the window to close when the manifest no longer holds it.
// Once m_closing is set it only returns nullptr: closeEvent may itself remove the line, and a
// lookup after that must not start a second close.
cls542Generators::Pointer frmGenerators542::obj542Gen()
{
    auto line = m_owner.objMan().Gen542().Item(m_key, false);
    if (!line && !m_closing)
        close();
    return line;
}

// Fills every input from the line under m_key and then applies the owner's data mode. It runs on
// the first show, on paging and after references are deleted.
void frmGenerators542::RefreshScreen()
{
    const auto line = obj542Gen();
    if (!line)
        return;
    m_lineGenerator = {};   // a line shown before gives nothing back to this one
    m_generator->setValue(line->GenKey().isNull() ? Value(QString()) : line->GenKey());
    // The text is read back after setValue, because the combo decides what it shows for the key.
    // Kept with the line's key, number and name, it lets onGeneratorChange and validateGenerator
    // recognise the line's own generator even when the list no longer has it.
    m_lineGenerator = {line->GenKey(), line->GenNumber(), line->GenName(), m_generator->Text()};
    // The box shows a rounded figure, but leaving it untouched does not store it: 0.123456 is
    // shown as 0.1235 and stays 0.123456 in the line.
    m_shownTexts.show(m_volume, line->PreprocessedVolumeM3().isMissing() ? QString() : Format(line->PreprocessedVolumeM3(), "0.0000"));
    const QString code = lineFieldText(line->WasteCode());
    // Only "C" and "P" have a caption. Any other code shows as empty text, and since that empty
    // text is remembered, leaving the combo empty does not wipe the stored code.
    m_shownWasteCode = code == QLatin1String("C")   ? QStringLiteral("Collected")
                       : code == QLatin1String("P") ? QStringLiteral("Processed")
                                                    : QString();
    m_wasteCode->ShowText(m_shownWasteCode);
    m_shownTexts.show(m_stateOrCompact, lineFieldText(line->OriginatingStateOrCompact()));
    m_shownTexts.show(m_radiationLevel, lineFieldText(line->MaximumPackageRadiationLevel()));
    m_shownTexts.show(m_weight, lineFieldText(line->Weight()));
    m_shownTexts.show(m_wasteDescription, lineFieldText(line->WasteDescription()));
    fillReferenceList(*line);
    // Comes after the list is filled, as filling it may enable the list; the data mode is applied
    // on top of that.
    applyMode(m_owner.DataMode() == QLatin1String("EDIT"));
}

// Rebuilds the list from the line. Each row's tag holds the reference's key, which editReferences
// and deleteReferences use to get from a row back to its record.
void frmGenerators542::fillReferenceList(const cls542Generator& line)
{
    m_references->clear();
    m_references->setColumnCount(2);
    m_references->setHeaderLabels({QStringLiteral("Manifest ID"), QStringLiteral("Shipping Date")});
    // Both columns share the width less 300 twips, but get at least 600 each. A list 3600 twips
    // wide gives (3600 - 300) / 2 = 1650 per column; one of 1200 would give 450, so 600 is used.
    const int columnWidth = (Twips::fromPixelsX(m_references->width(), this) - 300) / 2;
    for (int column = 0; column < 2; ++column)
        m_references->setColumnWidth(column, Twips::toPixelsX(std::max(columnWidth, 600), this));
    for (const cls542Manifest& reference : line.Man542()) {
        auto* row = new ListViewItem({lineFieldText(reference.ManifestID()), lineFieldText(reference.ShippingDate())});
        row->setTag(reference.F542ManKey());
        m_references->addTopLevelItem(row);
    }
    if (m_references->topLevelItemCount() > 0) {
        m_references->setEnabled(true);
        // A list not yet sorted starts on Manifest ID, ascending. After that the refilled rows are
        // put back into the order already in force, so a refresh does not undo the user's sorting.
        if (!m_references->Sorted()) {
            // Sorted by the column the indicator stands on, so the two agree from the first showing.
            m_references->setSort(0, Qt::AscendingOrder);
            m_references->showSortIndicator(0, Qt::AscendingOrder);
        } else {
            m_references->applySort();
        }
    }
    m_references->setVisible(true);
}

void frmGenerators542::applyMode(bool editable)
{
    // Outside edit mode the close button causes no validation, so the box the user is in cannot
    // hold the window open.
    SetCausesValidation(m_pager.closeButton(), editable);
    // Outside edit mode the button reads View, while its click still runs editReferences.
    m_edit->setText(editable ? QStringLiteral("Edit") : QStringLiteral("View"));
    m_add->setEnabled(editable);
    m_delete->setEnabled(editable);
    ApplyDataMode(this, editable,
                  {{QStringLiteral("fra"), QStringLiteral("lbl"), QStringLiteral("cmd"), QStringLiteral("lvw"),
                    QStringLiteral("tsd")},
                   {}});
}

// Copies the combo's generator to the line as a set of three, key, number and name, so that they
// always come from the same source: Null for an empty combo, the chosen row, or the values the
// line was shown with.
void frmGenerators542::onGeneratorChange()
{
    const auto line = obj542Gen();
    if (!line)
        return;
    if (m_generator->Text().trimmed().isEmpty()) {
        line->setGenKey(Value::null());
        line->setGenNumber(Value::null());
        line->setGenName(Value::null());
    } else if (const Value row = m_generator->SelectedIndex(); row.isLong()) {
        const int index = int(row.longValue());
        line->setGenKey(m_generator->Value());
        line->setGenNumber(m_generator->ListData(1, index));
        line->setGenName(m_generator->ListData(2, index));
    } else if (m_generator->Text() == m_lineGenerator.shown) {
        line->setGenKey(m_lineGenerator.key);
        line->setGenNumber(m_lineGenerator.number);
        line->setGenName(m_lineGenerator.name);
    } else {
        // A text naming no generator changes nothing; leaving the combo refuses it.
        return;
    }
    m_owner.RefreshScreen();
}

// Refuses a text that is not blank, not in the list and not what the line was shown with. A line
// whose generator has left tblGenerators can thus still be left unchanged. Blank text passes here;
// closeEvent deals with a line that has no generator.
bool frmGenerators542::validateGenerator()
{
    const QString text = m_generator->Text();
    if (!text.trimmed().isEmpty() && m_generator->NotInList() && text != m_lineGenerator.shown) {
        MsgBox(kPickFromList);
        return false;
    }
    // Delete and Backspace change the text without a Change (the box empty, or naming another
    // generator): the line takes what the box shows when the user leaves it.
    if (const auto line = obj542Gen(); line && text != lineFieldText(line->GenName()))
        onGeneratorChange();
    return true;
}

// Turns the caption chosen into the one-letter code the line stores, and refuses other text by
// setting cancel.
void frmGenerators542::onWasteCodeChosen(bool& cancel)
{
    const auto line = obj542Gen();
    if (!line)
        return;
    const QString text = m_wasteCode->Text();
    // A code shown as the line holds it, one of neither kind too, stays as stored.
    if (text == m_shownWasteCode)
        return;
    if (text.isEmpty() || m_wasteCode->EntryInList()) {
        // The first letter is the code: "Collected" gives "C" and "Processed" gives "P". Empty
        // text gives an empty code, not Null. A new item would need a first letter of its own, and
        // a case in RefreshScreen to show it.
        line->setWasteCode(text.left(1).toUpper());
        m_shownWasteCode = text;
        return;
    }
    MsgBox(kPickFromList);
    cancel = true;
}

// Returns false only for text that is not a number, which keeps the user in the box. A missing
// line or a text left as shown counts as accepted, and nothing is written.
bool frmGenerators542::storeNumber(QLineEdit* box, void (cls542Generator::*write)(const Value&), bool reformat)
{
    const auto line = obj542Gen();
    if (!line || m_shownTexts.leftAsShown(box))
        return true;
    const QString text = box->text().trimmed();
    if (text.isEmpty()) {
        ((*line).*write)(Value::null());
        return true;
    }
    // "2.5" is accepted on every desktop; "2,5" is refused even where the comma is the local
    // decimal separator.
    bool numeric = false;
    // Read with the point as the decimal separator whatever the desktop's settings.
    const double number = text.toDouble(&numeric);
    if (!numeric) {
        MsgBox(QStringLiteral("You must enter a number"));
        return false;
    }
    ((*line).*write)(Value(number));
    // Only the box is rounded, after the number has been stored: 1.23456 goes into the line as
    // typed and is shown as 1.2346.
    if (reformat)
        box->setText(Format(Value(number), "0.0000"));
    // Kept after the reformatting, so the rounded text is the baseline. With the typed text as
    // baseline, the next leave would see a difference and store 1.2346 over 1.23456.
    m_shownTexts.keep(box);
    return true;
}

// Stores the text as typed, so a box the user has emptied stores empty text, not Null. A Null
// field whose box was not touched stays Null, because the comparison returns first.
void frmGenerators542::storeText(QLineEdit* box, void (cls542Generator::*write)(const Value&))
{
    const auto line = obj542Gen();
    if (!line || m_shownTexts.leftAsShown(box))
        return;
    ((*line).*write)(Value(box->text()));
    m_shownTexts.keep(box);
}

// Opens one referenced manifest in its own window without waiting for it. The key and the paging
// list are set before show(), so the window has both by the time it appears.
frmManifests542* frmGenerators542::openReference(qint32 key, const QList<Value>& navigation)
{
    auto* window = new frmManifests542(*this);
    window->setF542ManKey(key);
    window->setMan542List(navigation);
    window->show();
    return window;
}

// Relies on the reference windows being direct children of this one. A window that has been closed
// stays a child until it is deleted, so callers that need an open one must also test isVisible, as
// editReferences does.
QList<frmManifests542*> frmGenerators542::referenceWindows() const
{
    return findChildren<frmManifests542*>(QString(), Qt::FindDirectChildrenOnly);
}

void frmGenerators542::addReference()
{
    const auto line = obj542Gen();
    if (!line)
        return;
    // Asks the collection for a new entry with key 0 and reads the key it was really given from
    // the entry itself. The reference thus belongs to the line before its window opens.
    const auto reference = line->Man542().Item(0, true);
    reference->setF542GenKey(line->F542GenKey());
    openReference(RecordKey(reference->F542ManKey()), {});
}

// Opens a window for each selected row, or brings forward the one already showing that reference,
// so the same reference is not edited in two windows at once.
void frmGenerators542::editReferences()
{
    if (m_references->topLevelItemCount() == 0)
        return;
    if (m_references->selectedItems().isEmpty()) {
        MsgBox(QStringLiteral("You must highlight at least one manifest to edit"));
        return;
    }
    // The tags of all rows, not just the selected ones, in the order the list is sorted now: each
    // window can page through the whole list whichever row it was opened from.
    QList<Value> tags;
    for (int i = 0; i < m_references->topLevelItemCount(); ++i)
        tags << static_cast<ListViewItem*>(m_references->topLevelItem(i))->Tag();
    for (int i = 0; i < m_references->topLevelItemCount(); ++i) {
        auto* row = static_cast<ListViewItem*>(m_references->topLevelItem(i));
        if (!row->isSelected() || !row->Tag().isLong())
            continue;
        const qint32 key = RecordKey(row->Tag());
        frmManifests542* open = nullptr;
        for (frmManifests542* window : referenceWindows())
            if (window->F542ManKey() == key && window->isVisible())
                open = window;
        if (open) {
            open->raise();
            open->activateWindow();
        } else {
            openReference(key, tags);
        }
    }
}

// Collects the keys first, since the confirmation needs their number and RefreshScreen at the end
// rebuilds the rows they are read from.
void frmGenerators542::deleteReferences()
{
    const auto line = obj542Gen();
    if (!line)
        return;
    QList<qint32> keys;
    for (int i = 0; i < m_references->topLevelItemCount(); ++i) {
        auto* row = static_cast<ListViewItem*>(m_references->topLevelItem(i));
        if (row->isSelected() && row->Tag().isLong())
            keys << RecordKey(row->Tag());
    }
    if (!ConfirmDeletion(keys.size(), QStringLiteral("manifest"), QStringLiteral("manifests")))
        return;
    for (const qint32 key : keys)
        line->Man542().Remove(key);
    RefreshScreen();
}

// Works in a fixed order: check the reference windows, mark the window as closing, drop a line
// without a generator, close the reference windows, then close this one.
void frmGenerators542::closeEvent(QCloseEvent* event)
{
    if (m_closing) {
        QWidget::closeEvent(event);
        return;
    }
    // A reference window holding a value typed and not taken (a refused date) keeps this window
    // open and tells why, as closing the reference window itself does.
    const QList<frmManifests542*> references = referenceWindows();
    // Checked before anything is changed. If a value is refused, the event is ignored, m_closing
    // is still false and the line is untouched, so the user can correct the value and close again.
    if (m_owner.DataMode() == QLatin1String("EDIT") &&
        !ValidateTypedInWindows(QList<QWidget*>(references.begin(), references.end()))) {
        event->ignore();
        return;
    }
    // Set before the line can be removed: from here on obj542Gen answers a missing line with
    // nullptr and does not call close() again from inside this event.
    m_closing = true;
    // A line whose generator is blank is removed whatever its other fields hold. The lookup skips
    // the removal and the owner's refresh when the line has already gone.
    if (m_generator->Text().trimmed().isEmpty() && m_owner.objMan().Gen542().Item(m_key, false)) {
        m_owner.objMan().Gen542().Remove(m_key);
        m_owner.RefreshScreen();
    }
    unsetCursor();
    for (frmManifests542* window : referenceWindows())
        window->close();
    QWidget::closeEvent(event);
}

#include "moc_frmGenerators542.cpp"
