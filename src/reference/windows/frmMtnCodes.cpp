/*
 * Keeps the codes of one code type, with or without their names. The constructor only builds the
 * fields; the first call of setCodeHeader opens the window, so the code type and the hide flag
 * must be set before it. The type then limits the list and is given to each new code. The hide
 * flag changes the column layout, and the cell texts, the sorting and the save check all branch on
 * it to match.
 */
#include "reference/windows/frmMtnCodes.h"

#include "controls/windows/ListView.h"
#include "controls/windows/ListViewHelpers.h"
#include "core/Database.h"
#include "core/RecordKeys.h"
#include "core/ValueText.h"
#include "platform/ui/UserInterface.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/PlainTextBox.h"

#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace {

// The hidden first column holds the sort key of the code name.
constexpr int kSortKeyColumn = 0;
constexpr int kNameColumn = 1;

// Caption and search title stay empty until setCodeHeader fills them. CodeName is listed twice:
// once in a column of share 0 that carries the sort key, once as the visible name.
MaintenanceWindow::Settings codeSettings()
{
    return {"frmMtnCodes",
            QString(),
            QString(),
            "lvwCodes",
            QStringLiteral("tblCodes"),
            QStringLiteral("CodeKey"),
            {{QString(), QStringLiteral("CodeName"), 0},
             {QStringLiteral("Name"), QStringLiteral("CodeName"), 0.25},
             {QStringLiteral("Description"), QStringLiteral("CodeDescription"), 0.75}},
            {{"txtSrchName", QStringLiteral("Name:"), QStringLiteral("CodeName")},
             {"txtSrchDesc", QStringLiteral("Description:"), QStringLiteral("CodeDescription")}},
            QStringLiteral("No codes available.  You are in ADD mode."),
            QStringLiteral("Current code has changed.  Do you want to save the changes? ")};
}

} // namespace

frmMtnCodes::frmMtnCodes(QWidget* parent)
    : MaintenanceWindow(codeSettings(), parent)
{
    using C = clsCodes;
    m_txtCodeName = addTextField(m_code, "txtCodeName", QStringLiteral("Code:"), 6, &C::CodeName, &C::setCodeName);
    m_txtCodeDescription = addTextField(m_code, "txtCodeDescription", QStringLiteral("Description:"), 50,
                                        &C::CodeDescription, &C::setCodeDescription,
                                        {FieldKind::MultiLine, false, "lblDescription"});
    finishLayout();
}

// Pads numeric names to six digits so that comparing them as text gives number order: "9" becomes
// "000009" and "10" becomes "000010", while unpadded "10" would come before "9". Fractions are
// rounded, so "2.4" and "2" share a key. Other names are their own key, and Null gives an empty
// one.
QString frmMtnCodes::SortKey(const Value& codeName)
{
    if (codeName.isNull())
        return QString();
    if (IsNumeric(codeName))
        return Format(Value(std::round(CDbl(codeName))), QStringLiteral("000000"));
    return CStr(codeName);
}

void frmMtnCodes::setCodeHeader(const QString& header)
{
    m_header = header;
    setWindowTitle(header);
    setSearchTitle(QStringLiteral("   Find ") + header + QStringLiteral("    "));
    // A later header changes only the titles, since columns may be set only before the first
    // rebuild.
    if (m_opened)
        return;
    // The first header opens the window, with the code type and the hide flag in force.
    m_opened = true;
    if (m_hideCodeName) {
        // Leaves the description as the list's only column, now at index 0 instead of 2.
        setColumns({{QStringLiteral("Description"), QStringLiteral("CodeDescription"), 0.75}});
        for (const char* name : {"txtCodeName", "lblCodeName", "txtSrchName", "lblSrchName"})
            control(name)->hide();
    }
    Open();
}

// Finds the label by the name given to the field in the constructor; the two must stay the same.
void frmMtnCodes::setDescriptionCaption(const QString& caption)
{
    label("lblDescription")->setText(caption);
}

void frmMtnCodes::newRecord()
{
    m_code = std::make_unique<clsCodes>();
    // Giving the type marks the new code changed at birth: leaving it always asks.
    m_code->setCodeType(m_codeType);
}

void frmMtnCodes::addListConditions(QStringList& conditions, QList<Value>& params) const
{
    // The placeholder and its value are appended together, because values are matched to the
    // question marks by order.
    conditions << QStringLiteral("CodeType = ?");
    params << Value(m_codeType);
}

// The indexes follow the column settings. Query column 0 is the key, so with names hidden the
// description is column 1; otherwise 1 and 2 both hold CodeName, the first turned into the sort
// key, and 3 is the description.
QStringList frmMtnCodes::itemTexts(const RowArray& rows, int row) const
{
    if (m_hideCodeName)
        return {CellText(rows(1, row))};
    return {SortKey(rows(1, row)), CellText(rows(2, row)), CellText(rows(3, row))};
}

void frmMtnCodes::sortFirstTime()
{
    if (m_hideCodeName)
        SortListViewColumn(list(), 0, true);
    else
        SortListViewColumn(list(), kSortKeyColumn, true, kNameColumn);
}

// A click on the visible name sorts by the hidden key instead, so that 9 and 10 order as numbers.
// Other columns sort by their own text.
void frmMtnCodes::sortByHeader(int column)
{
    if (!m_hideCodeName && column == kNameColumn)
        SortListViewColumn(list(), kSortKeyColumn, true, kNameColumn);
    else
        SortListViewColumn(list(), column, true);
}

// Sets both boxes each time, on or off, so that an ordinary code shown after a reserved one can be
// edited again.
void frmMtnCodes::recordShown()
{
    const bool reserved = !m_code->IsDeletable();
    static_cast<QLineEdit*>(m_txtCodeName)->setReadOnly(reserved);
    static_cast<PlainTextBox*>(m_txtCodeDescription)->setReadOnly(reserved);
}

// The argument is ignored: the change question has to pass the same checks as the Save button.
bool frmMtnCodes::mayStore(bool)
{
    if (m_hideCodeName) {
        if (!InputText(m_txtCodeDescription).isEmpty())
            return true;
        MsgBox(QStringLiteral("You must fill in the description"));
        return false;
    }
    const QString name = static_cast<QLineEdit*>(m_txtCodeName)->text();
    if (name.isEmpty()) {
        MsgBox(QStringLiteral("You must fill in the code"));
        return false;
    }
    if (!m_code->IsDeletable()) {
        MsgBox(name + QStringLiteral(" is a reserved code.  Please use a different code."));
        return false;
    }
    return true;
}

// The reserved check comes first, so its message appears even when the list is empty; an empty
// list alone refuses silently. A code with a Null key skips the use check, which keeps RecordKey
// from being given Null.
bool frmMtnCodes::mayDelete(bool listEmpty)
{
    if (!m_code->IsDeletable()) {
        MsgBox(QStringLiteral("This code cannot be deleted"));
        return false;
    }
    if (listEmpty)
        return false;
    // Containers and waste descriptions name these codes by key: deleting one would leave
    // them pointing at nothing.
    if (!m_code->CodeKey().isNull() && CodeInUse(RecordKey(m_code->CodeKey()))) {
        MsgBox(QStringLiteral("There are containers associated with this code.  Cannot delete"));
        return false;
    }
    return true;
}

// Unlike the carriers window, this one does not go to ADD mode but closes once the message is
// answered.
void frmMtnCodes::listEmptiedByDelete()
{
    MsgBox(QStringLiteral("Last code deleted.  Closing screen..."));
    CloseWithoutQuestion();
}

#include "moc_frmMtnCodes.cpp"
