/*
 * Lets the user edit the block 10 signature and the location of the signed original for the
 * manifest an editor holds. The inputs are filled from the manifest once, at construction, and
 * stand apart from it until OK writes back what changed or Remove Signature nulls the fields. Both
 * act on whatever record the editor holds at that moment, so the window must be closed before the
 * editor moves to another one. Validating the name can refill the text boxes from a stored signer,
 * and Save to Lookup stores the boxes as a signer without touching the manifest.
 */
#include "manifest_editor/windows/frmAuthSign.h"

#include "controls/windows/ListsOnReturn.h"
#include "controls/windows/PickerPopups.h"
#include "controls/windows/altCombo.h"
#include "core/Database.h"
#include "core/ErrorReporting.h"
#include "core/RecordKeys.h"
#include "core/ValueHelpers.h"
#include "manifest_editor/clsAuthSign.h"
#include "manifests/clsManifest.h"
#include "manifests/windows/ManifestEditorOwner.h"
#include "platform/ui/UserInterface.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/Named.h"
#include "platform/windows/PlainTextBox.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Validation.h"
#include "platform/windows/WholeCharacterLimit.h"
#include "platform/windows/WindowFonts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Height given to the drop-down list of names. Twips run 1440 to the inch, so 3000 is a little
// over two inches.
constexpr int kNameListHeightTwips = 3000;

// A Null field turns into an empty string before CStr converts it, so an unset field shows as an
// empty box and compares equal to one.
QString manifestText(const Value& value)
{
    return CStr(NzValue(value, QString()));
}

// The label is made without a parent; it gets the window as parent when the grid that holds it is
// added to the window's layout.
QLabel* heading(const QString& caption, const char* name)
{
    auto* label = Named(new QLabel(caption), QString::fromLatin1(name));
    label->setFont(ArialFont(8.25, true));
    return label;
}

} // namespace

void frmAuthSign::OpenFor(ManifestEditorOwner& editor)
{
    const MsgResult answer =
        MsgBox(QStringLiteral("You must provide the address, contact name, and phone number of the location where the "
                              "signed original manifest resides.  Would you like to continue?"),
               MsgButtons::YesNo, MsgIcon::Information, QStringLiteral("Authorized Signature"));
    // The pointer need not be kept: the window is a child of the editor's window and deletes
    // itself when closed.
    if (answer == MsgResult::Yes)
        (new frmAuthSign(editor))->show();
}

void frmAuthSign::CloseFor(QWidget* editorWindow)
{
    // The constructor makes the editor's window the direct parent, so a search of direct children
    // finds this editor's dialogs and leaves those of other editors alone. Closing one defers its
    // deletion to the event loop, so the loop never steps over a destroyed window.
    for (frmAuthSign* dialog : editorWindow->findChildren<frmAuthSign*>(Qt::FindDirectChildrenOnly))
        dialog->close();
}

frmAuthSign::frmAuthSign(ManifestEditorOwner& editor)
    : QWidget(editor.ownerWindow(), Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                        | Qt::MSWindowsFixedSizeDialogHint)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("frmAuthSign"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Authorized Signature Information"));
    setFont(ArialFont(8.25));
    buildWindow();
    // The order of the columns matters: the pick handler in buildWindow reads column 0 of the
    // chosen row as the signer's AuthSignID. The same function serves the first fill and the later
    // refreshes, so both give rows of the same shape.
    const auto readSigners = [this] {
        m_cboBlock10Name->setDataArray(GetRowsFromSql(
            QStringLiteral("SELECT AuthSignID, Block10Name, Block10Title FROM tblAuthSign ORDER BY AuthSignID")));
    };
    readSigners();
    // Signers added under the signers' maintenance while this window waits are offered.
    ReadListsOnReturn(this, readSigners);
    // Needs the controls from buildWindow, as it writes to them directly.
    showManifest();
}

QLineEdit* frmAuthSign::textBox(const char* name, int maxLength)
{
    auto* box = Named(new QLineEdit(this), QString::fromLatin1(name));
    WholeCharacterLimit::set(box, maxLength);
    return box;
}

// Runs once, from the constructor, before anything fills or reads an input; the control pointers
// are null until then.
void frmAuthSign::buildWindow()
{
    m_cboBlock10Name = Named(new altCombo({false, 0, 1}, this), QStringLiteral("cboBlock10Name"));
    m_cboBlock10Name->setMaxLength(80);
    m_txtBlock10Title = textBox("txtBlock10Title", 80);
    m_cboBlock10Date = Named(new altCombo({true, 0, 0}, this), QStringLiteral("cboBlock10Date"));
    m_txtSignOrigName = textBox("txtSignOrigName", 80);
    m_txtSignOrigAddressLine1 = textBox("txtSignOrigAddressLine1", 30);
    m_txtSignOrigAddressLine2 = textBox("txtSignOrigAddressLine2", 30);
    m_txtSignOrigCity = textBox("txtSignOrigCity", 30);
    m_txtSignOrigState = textBox("txtSignOrigState", 2);
    m_txtSignOrigZipCode = textBox("txtSignOrigZipCode", 10);
    m_txtSignOrigPhone = textBox("txtSignOrigPhone", 20);

    auto* grid = new QGridLayout;
    grid->setColumnMinimumWidth(1, Twips::toPixelsX(4200, this));
    int row = 0;
    // Places a caption and its input on the current row and moves on. The row counter is shared by
    // reference with the headings and the gap, so the order of the calls is the order on screen:
    // the first heading takes row 0, Name, Title and Date rows 1 to 3, the gap 4, the second
    // heading 5, the note 6 and the location's name 7.
    const auto field = [&](const QString& caption, const char* labelName, QWidget* input, bool shortInput = false) {
        auto* label = Named(new QLabel(caption, this), QString::fromLatin1(labelName));
        label->setBuddy(input);
        grid->addWidget(label, row, 0, Qt::AlignRight);
        if (shortInput)
            input->setFixedWidth(Twips::toPixelsX(1400, this));
        // Without an alignment an input fills its cell. A short input has a fixed width and would
        // sit in the middle of the cell, so it is held to the left.
        grid->addWidget(input, row++, 1, shortInput ? Qt::AlignLeft : Qt::Alignment());
    };
    grid->addWidget(heading(QStringLiteral("Authorized Signature Information to appear in block 10 on form 540"),
                            "lblBlock10Heading"),
                    row++, 0, 1, 2);
    field(QStringLiteral("Name:"), "lblBlock10Name", m_cboBlock10Name);
    field(QStringLiteral("Title:"), "lblBlock10Title", m_txtBlock10Title);
    field(QStringLiteral("Date:"), "lblBlock10Date", m_cboBlock10Date, true);
    // The gap uses up a row of its own; without the increment the next heading would land in it.
    grid->setRowMinimumHeight(row++, Twips::toPixelsY(120, this));
    grid->addWidget(heading(QStringLiteral("Location where the signed original manifest resides"), "lblLocationHeading"),
                    row++, 0, 1, 2);
    grid->addWidget(Named(new QLabel(QStringLiteral("(All fields except Address Line 2 must be entered)"), this),
                          QStringLiteral("lblRequired")),
                    row++, 0, 1, 2);
    field(QStringLiteral("Name:"), "lblSignOrigName", m_txtSignOrigName);
    field(QStringLiteral("Address Line 1:"), "lblSignOrigAddressLine1", m_txtSignOrigAddressLine1);
    field(QStringLiteral("Address Line 2:"), "lblSignOrigAddressLine2", m_txtSignOrigAddressLine2);
    field(QStringLiteral("City:"), "lblSignOrigCity", m_txtSignOrigCity);
    field(QStringLiteral("State:"), "lblSignOrigState", m_txtSignOrigState, true);
    field(QStringLiteral("Zip Code:"), "lblSignOrigZipCode", m_txtSignOrigZipCode, true);
    field(QStringLiteral("Phone Number:"), "lblSignOrigPhone", m_txtSignOrigPhone, true);

    auto* buttons = new QHBoxLayout;
    // The lambda connected here outlives this call, so it takes the handler by value; a reference
    // to the parameter would dangle by the time of the first click. Buttons appear from left to
    // right in the order of the calls below.
    const auto button = [&](const char* name, const QString& caption, void (frmAuthSign::*handler)()) {
        auto* cmd = Named(new QPushButton(caption, this), QString::fromLatin1(name));
        cmd->setMinimumWidth(Twips::toPixelsX(1215, this));
        connect(cmd, &QPushButton::clicked, this, [this, handler] { RunReportingErrors([&] { (this->*handler)(); }); });
        buttons->addWidget(cmd);
    };
    button("cmdSaveLookup", QStringLiteral("Save to Lookup"), &frmAuthSign::cmdSaveLookup_Click);
    button("cmdRemoveSignature", QStringLiteral("Remove Signature"), &frmAuthSign::cmdRemoveSignature_Click);
    buttons->addStretch();
    button("cmdOK", QStringLiteral("OK"), &frmAuthSign::cmdOK_Click);
    button("cmdCancel", QStringLiteral("Cancel"), &frmAuthSign::cmdCancel_Click);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(Twips::toPixelsY(120, this));
    layout->addLayout(buttons);

    // A pick raises m_namePicked before the value changes, so that any check that follows sees it
    // and looks the signer up again, even when the picked name is the one already decided on.
    connect(m_cboBlock10Name, &altCombo::DropButton, this, [this] {
        if (TakeFocusForPopup(m_cboBlock10Name))
            ShowPickListForControl(m_cboBlock10Name, kNameListHeightTwips, 0, {0}, [this](int row) {
                m_namePicked = true;
                m_cboBlock10Name->setValue(m_cboBlock10Name->DataArray()(0, row));
            });
    });
    connect(m_cboBlock10Date, &altCombo::DropButton, this, [this] {
        if (TakeFocusForPopup(m_cboBlock10Date))
            ShowCalendarForControl(m_cboBlock10Date);
    });
    // NameCheck returns true on every path, so it never refuses a name; validation only supplies
    // the moment at which the look-up runs.
    SetValidateHandler(m_cboBlock10Name, [this] { return NameCheck(); });
}

// Fills the inputs and records the name and the texts as shown, which is what OK later measures
// changes against. The date is not recorded, because OK compares it with the manifest directly.
void frmAuthSign::showManifest()
{
    const clsManifest& manifest = m_editor.objMan();
    m_cboBlock10Name->setValue(manifestText(manifest.Block10Name()));
    // Both records are read back from the control, not from the manifest, so later comparisons are
    // made with the text the box really holds.
    m_shownTexts.keep(m_cboBlock10Name, m_cboBlock10Name->Text());
    // The manifest's own name counts as decided, so passing through the box after opening does not
    // start a look-up.
    m_decidedName = m_cboBlock10Name->Text();
    m_cboBlock10Date->setDateValue(manifest.Block10Date());
    for (const auto& [box, field] : textFields())
        m_shownTexts.show(box, manifestText(manifest.Whole(field)));
}

// The one table that ties boxes to fields for showing, storing and restoring on Escape; a box left
// out of it would take no part in these. The name and the date are combos and are handled apart.
// It reads the member pointers, so it is valid only after buildWindow.
QList<std::pair<QLineEdit*, clsManifest::Field>> frmAuthSign::textFields() const
{
    return {{m_txtBlock10Title, clsManifest::kBlock10Title},
            {m_txtSignOrigName, clsManifest::kSignOrigName},
            {m_txtSignOrigAddressLine1, clsManifest::kSignOrigAddressLine1},
            {m_txtSignOrigAddressLine2, clsManifest::kSignOrigAddressLine2},
            {m_txtSignOrigCity, clsManifest::kSignOrigCity},
            {m_txtSignOrigState, clsManifest::kSignOrigState},
            {m_txtSignOrigZipCode, clsManifest::kSignOrigZipCode},
            {m_txtSignOrigPhone, clsManifest::kSignOrigPhone}};
}

// The look-up decides once for each name the user gives, and again for each pick: a name it
// decided on, or the manifest's, asks nothing more however often the focus leaves the box.
bool frmAuthSign::NameCheck()
{
    const QString name = m_cboBlock10Name->Text();
    // The flag is cleared on every check, including those that return early, so a pick counts for
    // one check only.
    const bool picked = std::exchange(m_namePicked, false);
    // With A decided, leaving the box at A does nothing. Typing a listed B runs the look-up once,
    // and leaving the box again at B does nothing. Picking B from the list runs it again.
    if (name.isEmpty() || m_cboBlock10Name->NotInList() || (!picked && name == m_decidedName))
        return true;
    // Has to come before m_decidedName changes and before the boxes are filled, so that Escape
    // restores the state from before this look-up.
    keepDecisionForEscape();
    // Set before the question below, so an answer of No is a decision too and the question does
    // not return each time the focus leaves the box.
    m_decidedName = name;
    // A location still as the manifest holds it is kept; one typed here is replaced only on Yes.
    if (!m_txtSignOrigName->text().isEmpty()) {
        // The location's name stands for the whole location. If the manifest holds "Plant 1", a
        // box still at "Plant 1" ends the check with nothing filled, a typed "Plant 2" brings the
        // question, and an empty box is filled without asking.
        if (m_txtSignOrigName->text() == manifestText(m_editor.objMan().Whole(clsManifest::kSignOrigName)))
            return true;
        if (AskBeforeReplacing(QStringLiteral("Replace existing information?")) == MsgResult::No)
            return true;
    }
    clsAuthSign lookup;
    // Loads by the combo's value, which a pick sets to the AuthSignID, and not by its text. Names
    // outside the list have already returned above.
    lookup.Load(RecordKey(m_cboBlock10Name->Value()));
    // m_shownTexts is not told of the texts filled in here, so OK still compares the boxes with
    // what the manifest showed and stores the differences.
    SetInputText(m_txtBlock10Title, lookup.Block10Title());
    SetInputText(m_txtSignOrigAddressLine1, lookup.SignOrigAddressLine1());
    SetInputText(m_txtSignOrigAddressLine2, lookup.SignOrigAddressLine2());
    SetInputText(m_txtSignOrigCity, lookup.SignOrigCity());
    SetInputText(m_txtSignOrigName, lookup.SignOrigName());
    SetInputText(m_txtSignOrigPhone, lookup.SignOrigPhone());
    SetInputText(m_txtSignOrigState, lookup.SignOrigState());
    SetInputText(m_txtSignOrigZipCode, lookup.SignOrigZipCode());
    return true;
}

// The Escape that gives the name back gives back what its look-up filled and decided, so that
// the name given back is one decided on and asks nothing again.
void frmAuthSign::keepDecisionForEscape()
{
    // textFields names exactly the eight boxes that NameCheck fills, the title and the seven parts
    // of the location.
    QList<QWidget*> filled;
    for (const auto& [box, field] : textFields())
        filled << box;
    // The earlier decision is copied into the lambda now, because NameCheck overwrites the member
    // right after this call.
    KeepInputsForEscape(m_cboBlock10Name, filled, [this, decided = m_decidedName] { m_decidedName = decided; });
}

void frmAuthSign::cmdOK_Click()
{
    const QList<QString> required{m_cboBlock10Name->Text(),  m_txtBlock10Title->text(), m_txtSignOrigName->text(),
                                  m_txtSignOrigAddressLine1->text(), m_txtSignOrigCity->text(), m_txtSignOrigState->text(),
                                  m_txtSignOrigZipCode->text(), m_txtSignOrigPhone->text()};
    // A field of blanks would be stored as none, so it counts as empty.
    const bool missing = std::any_of(required.begin(), required.end(), [](const QString& text) { return text.trimmed().isEmpty(); });
    if (missing || m_cboBlock10Date->DateValue().isNull()) {
        MsgBox(QStringLiteral("All fields except Address Line 2 must be entered"));
        return;
    }
    // What the user left as the manifest shows it is kept as stored, spaces and all.
    clsManifest& manifest = m_editor.objMan();
    if (!m_shownTexts.leftAsShown(m_cboBlock10Name, m_cboBlock10Name->Text()))
        manifest.setBlock10Name(NullIfBlank(m_cboBlock10Name->Text()));
    // Writes the date only when the control shows another one than the manifest holds now.
    if (!m_cboBlock10Date->ShowsDate(manifest.Block10Date()))
        manifest.setBlock10Date(m_cboBlock10Date->DateValue());
    for (const auto& [box, field] : textFields()) {
        if (!m_shownTexts.leftAsShown(box))
            manifest.Let(field, NullIfBlank(Value(box->text())));
    }
    close();
}

void frmAuthSign::cmdRemoveSignature_Click()
{
    if (AskBeforeDeleting(QStringLiteral("Autorized signature data will be removed.  Continue?")) != MsgResult::Yes)
        return;
    // Nulls ten fields: the eight of textFields plus the name and the date, which that table does
    // not hold. The inputs are not read, so anything typed in the window is dropped when it
    // closes.
    clsManifest& manifest = m_editor.objMan();
    for (const clsManifest::Field field :
         {clsManifest::kBlock10Name, clsManifest::kBlock10Title, clsManifest::kBlock10Date, clsManifest::kSignOrigName,
          clsManifest::kSignOrigAddressLine1, clsManifest::kSignOrigAddressLine2, clsManifest::kSignOrigCity,
          clsManifest::kSignOrigState, clsManifest::kSignOrigZipCode, clsManifest::kSignOrigPhone})
        manifest.Let(field, Value::null());
    close();
}

void frmAuthSign::cmdCancel_Click()
{
    close();
}

void frmAuthSign::cmdSaveLookup_Click()
{
    // Works on the name's text, so a name that is not in the list can be stored as well. The date
    // is not part of a stored signer, and the window stays open afterwards.
    clsAuthSign lookup;
    lookup.LoadByName(m_cboBlock10Name->Text());
    // A Null AuthSignID after loading means that no signer of this name is stored, so there is
    // nothing to overwrite and no question to ask.
    if (!lookup.AuthSignID().isNull()
        && AskBeforeReplacing(QStringLiteral("Authorized signature already exists.  Overwrite?")) == MsgResult::No)
        return;
    lookup.setBlock10Name(m_cboBlock10Name->Text());
    lookup.setBlock10Title(m_txtBlock10Title->text());
    lookup.setSignOrigAddressLine1(m_txtSignOrigAddressLine1->text());
    lookup.setSignOrigAddressLine2(m_txtSignOrigAddressLine2->text());
    lookup.setSignOrigCity(m_txtSignOrigCity->text());
    lookup.setSignOrigName(m_txtSignOrigName->text());
    lookup.setSignOrigPhone(m_txtSignOrigPhone->text());
    lookup.setSignOrigState(m_txtSignOrigState->text());
    lookup.setSignOrigZipCode(m_txtSignOrigZipCode->text());
    lookup.Save();
    MsgBox(QStringLiteral("Authorized Signature data stored to lookup table."));
}

#include "moc_frmAuthSign.cpp"
