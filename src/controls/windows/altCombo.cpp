/*
 * A text box with a drop button that looks its text up in rows, or holds a date in calendar style.
 * The text is the only state of the choice: Value, SelectedIndex and NotInList search the rows for
 * it at each call. Typed keys pass through onTextChanged, which completes them to a row, while
 * m_suppressChange marks changes that are not to be completed. The event filter handles Escape,
 * row stepping and clicks before the text box sees them, and the validate handler tidies the text.
 */
#include "controls/windows/altCombo.h"

#include "controls/windows/ComboTypeAhead.h"
#include "controls/windows/ControlLook.h"
#include "core/ValueText.h"
#include "platform/text/DateText.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/PlainTextBox.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Validation.h"
#include "platform/windows/WholeCharacterLimit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

namespace {
// Geometry in twips.
constexpr int kTextInset = 30;
constexpr int kDropButtonSize = 250;
constexpr int kControlHeight = 410;
// QLineEdit's own default limit, which MaxLength and setMaxLength present to callers as 0.
constexpr int kNoMaxLength = 32767;
const QString kDateFormat = QStringLiteral("mm/dd/yyyy");

const QColor kDarkGray(0x80, 0x80, 0x80);
} // namespace

altCombo::altCombo(QWidget* parent) : altCombo(Settings{}, parent) {}

altCombo::altCombo(const Settings& settings, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_text(new QLineEdit(this)), m_dropButton(new QToolButton(this))
{
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setFrame(false);
    m_dropButton->setObjectName(QStringLiteral("cmdDropButton"));
    m_dropButton->setArrowType(Qt::DownArrow);
    m_dropButton->setFocusPolicy(Qt::NoFocus);
    SetCausesValidation(m_dropButton, false);
    setFocusProxy(m_text);
    setFixedHeight(Twips::toPixelsY(kControlHeight, this));

    TypedKeys::of(m_text);
    connect(m_text, &QLineEdit::textChanged, this, &altCombo::onTextChanged);
    // A host that opens its pop-up in DropButton waits there until it closes, so Click follows the
    // pick.
    connect(m_dropButton, &QToolButton::clicked, this, [this] {
        emit DropButton();
        emit Click();
    });
    m_text->installEventFilter(this);
    // Each of the two steps returns at once in the style it is not meant for. The handler answers
    // true whatever the text is; judging the text is left to the host.
    SetValidateHandler(m_text, [this] {
        normaliseDate();
        takeRowSpelling();
        return true;
    });
}

QColor altCombo::BackColor() const
{
    return PaletteColor(m_text, QPalette::Base);
}

void altCombo::setBackColor(const QColor& color)
{
    SetPaletteColor(m_text, QPalette::Base, color);
}

QColor altCombo::ForeColor() const
{
    return PaletteColor(m_text, QPalette::Text);
}

void altCombo::setForeColor(const QColor& color)
{
    SetPaletteColor(m_text, QPalette::Text, color);
}

bool altCombo::Enabled() const
{
    return m_text->isEnabled();
}

// Acts on the text box alone, which is why keyChoosesRow asks m_text and not the combo. The drop
// button follows setLocked.
void altCombo::setEnabled(bool enabled)
{
    m_text->setEnabled(enabled);
}

void altCombo::setLocked(bool locked)
{
    m_locked = locked;
    m_text->setReadOnly(locked);
    m_dropButton->setEnabled(!locked);
}

int altCombo::MaxLength() const
{
    return m_text->maxLength() == kNoMaxLength ? 0 : m_text->maxLength();
}

void altCombo::setMaxLength(int length)
{
    WholeCharacterLimit::set(m_text, length > 0 ? length : kNoMaxLength);
}

QString altCombo::Text() const
{
    return m_text->text();
}

void altCombo::setText(const QString& text)
{
    if (m_text->text() == text)
        return;
    // The flag keeps onTextChanged from taking the new text for typed keys and completing it.
    // Change is then emitted once, below.
    m_suppressChange = true;
    SetInputText(m_text, text);
    m_suppressChange = false;
    emit Change();
}

Value altCombo::Value() const
{
    // A default Value means no rows or a text that matches none, while an empty text gives an
    // empty string. The match is exact in letter case, and among rows with the same text the first
    // one counts.
    if (!m_rows.isDimensioned())
        return ::Value();
    const QString text = m_text->text();
    if (text.isEmpty())
        return ::Value(QString(""));
    const int row = findTextRow(text, Qt::CaseSensitive);
    return row >= 0 ? m_rows(m_settings.BoundColumn, row) : ::Value();
}

void altCombo::setValue(const ::Value& value)
{
    if (!m_rows.isDimensioned()) {
        SetInputText(m_text, CellText(value));
        return;
    }
    if (value.isEmpty() || (value.isString() && value.stringValue().isEmpty())) {
        m_text->clear();
    } else {
        // Values are compared by their cell texts, and the first matching row supplies the text
        // shown. A value that no row holds is shown as its own text.
        const QString wanted = CellText(value);
        QString shown = wanted;
        for (int r = 0; r < m_rows.rowCount(); ++r) {
            if (CellText(m_rows(m_settings.BoundColumn, r)) == wanted) {
                shown = textCell(r);
                break;
            }
        }
        SetInputText(m_text, shown);
    }
    emit Change();
}

void altCombo::setDataArray(const RowArray& rows)
{
    // An array without dimensions is ignored and the rows held so far stay.
    if (!rows.isDimensioned())
        return;
    m_rows = rows;
    m_rowTexts.clear();
    m_rowTexts.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) {
        const ::Value& cell = rows(m_settings.TextColumn, r);
        // Entry r belongs to row r of m_rows. A null cell is kept as nullopt, so it matches no
        // text, not even an empty one.
        m_rowTexts.append(cell.isNull() ? std::nullopt : std::optional<QString>(CellText(cell)));
    }
}

Value altCombo::ListData(int column, int row) const
{
    return m_rows.isDimensioned() ? m_rows(column, row) : ::Value();
}

bool altCombo::NotInList() const
{
    if (m_settings.CalendarStyle)
        return !TextToDate(m_text->text()).has_value();
    // An empty text counts as not in the list too, unless some row's text is itself empty.
    return !m_rows.isDimensioned() || findTextRow(m_text->text(), Qt::CaseSensitive) < 0;
}

Value altCombo::SelectedIndex() const
{
    // Three outcomes: the row's number, null for an empty text, and a default Value when there are
    // no rows or none matches.
    if (!m_rows.isDimensioned())
        return ::Value();
    if (m_text->text().isEmpty())
        return ::Value::null();
    const int row = findTextRow(m_text->text(), Qt::CaseSensitive);
    return row >= 0 ? ::Value(row) : ::Value();
}

Value altCombo::DateValue() const
{
    const std::optional<QDateTime> date = TextToDate(m_text->text());
    return date ? ::Value(*date) : ::Value::null();
}

namespace {
// A date, a date text or a day number as a date; any other stored value, a number beyond the
// days a date counts among them, as it stands.
QString shownDate(const ::Value& date)
{
    if (date.isNull())
        return QString();
    if (DateOf(date) || (IsNumeric(date) && DateOfNumber(CDbl(date))))
        return Format(date, kDateFormat);
    return CStr(date);
}
} // namespace

void altCombo::setDateValue(const ::Value& date)
{
    SetInputText(m_text, shownDate(date));
}

void altCombo::KeepForEscape(const std::function<void()>& undo)
{
    // A later call is ignored until the focus is gained anew or Escape has run the undo, because
    // the first one holds the state before anything was filled.
    if (!m_undoAtEscape)
        m_undoAtEscape = undo;
}

bool altCombo::ShowsDate(const ::Value& date) const
{
    // Compares with the very text setDateValue would show, so a date typed in another form does
    // not count until normaliseDate has rewritten it.
    return m_text->text() == shownDate(date);
}

// Completes the keys typed against the rows and reports the change; see the class comment.
// Keys that no row's text begins with, and what Delete or Backspace left, show as typed.
void altCombo::onTextChanged()
{
    TypedKeys& typed = TypedKeys::of(m_text);
    // The flag serves for one change and is cleared here. Delete and Backspace set it because a
    // completion would put back the tail just removed. It stays up during showKeys only if the
    // texts differ, when putting the keys back changes the text and leads here again.
    if (m_suppressChange) {
        m_suppressChange = typed.text() != m_text->text();   // the case put back is no change either
        typed.showKeys();
        m_suppressChange = false;
        return;
    }
    const QString keys = typed.text();
    if (!m_rows.isDimensioned() || m_settings.CalendarStyle || keys.isEmpty()) {
        emit Change();
        return;
    }
    // A full match goes before a longer one: with the rows Oakland and Oak, typing oak takes Oak,
    // though Oakland comes first and begins with it too.
    int row = findTextRow(keys, Qt::CaseInsensitive);
    if (row < 0)
        row = findTextRowStartingWith(keys);
    m_suppressChange = true;
    // No row fits, so the keys stay and Change is not emitted.
    if (row < 0) {
        typed.showKeys();
        m_suppressChange = false;
        return;
    }
    const QString completed = textCell(row);
    m_text->setText(completed);
    // For the keys oa and the row Oak the selection starts at 2 and is 1 long, so the next key
    // typed replaces the completed tail.
    if (completed.size() > keys.size())
        m_text->setSelection(int(keys.size()), int(completed.size() - keys.size()));
    // Records the text as a completion of these keys, which Undo in keyChoosesRow can take back.
    typed.completedAs(keys, completed);
    m_suppressChange = false;
    emit Change();
}

void altCombo::normaliseDate()
{
    if (!m_settings.CalendarStyle)
        return;
    // 3/3/2024 becomes 03/03/2024. A text that is no date stays as typed, and NotInList reports
    // it.
    if (const std::optional<QDateTime> date = TextToDate(m_text->text()))
        m_text->setText(FormatDate(*date, kDateFormat));
}

// Keys that name a row in other letter case leave the box in the row's spelling, so the host
// reads the row (Value, NotInList compare exactly); the change is reported.
void altCombo::takeRowSpelling()
{
    // The exact search comes first, so a text that already names a row is not swapped for an
    // earlier row that differs only in letter case.
    if (m_settings.CalendarStyle || m_locked || findTextRow(m_text->text(), Qt::CaseSensitive) >= 0)
        return;
    if (const int row = findTextRow(m_text->text(), Qt::CaseInsensitive); row >= 0)
        m_text->setText(textCell(row));
}

int altCombo::findTextRow(const QString& text, Qt::CaseSensitivity cs) const
{
    for (qsizetype r = 0; r < m_rowTexts.size(); ++r) {
        const std::optional<QString>& cell = m_rowTexts.at(r);
        if (cell && cell->compare(text, cs) == 0)
            return int(r);
    }
    return -1;
}

// An empty text would match the first row that is not null; onTextChanged returns before searching
// with one.
int altCombo::findTextRowStartingWith(const QString& text) const
{
    for (qsizetype r = 0; r < m_rowTexts.size(); ++r) {
        const std::optional<QString>& cell = m_rowTexts.at(r);
        if (cell && cell->startsWith(text, Qt::CaseInsensitive))
            return int(r);
    }
    return -1;
}

QString altCombo::textCell(int row) const
{
    return m_rowTexts.at(row).value_or(QString());
}

bool altCombo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_text)
        return QWidget::eventFilter(watched, event);
    const bool focusGained = m_focusEntry.gainedBy(event);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (keyChoosesRow(static_cast<QKeyEvent*>(event)))
            return true;
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Escape:
            // Escape that gives a text back is spent on it; the next one reaches the window.
            if (!m_locked && m_text->text() != m_textAtFocus) {
                setText(m_textAtFocus);
                // Emptied before it runs, so one undo cannot run twice. The combo's own text is
                // already back by then.
                if (const std::function<void()> undo = std::exchange(m_undoAtEscape, nullptr))
                    undo();
                NoteEdited(m_text);
                return true;
            }
            break;
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            m_suppressChange = true;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Accepts a completion: with the selection gone and the cursor at the end, the next
            // key adds to the text instead of replacing the tail. The key itself still goes on to
            // the text box.
            m_text->deselect();
            m_text->end(false);
            emit Click();
            break;
        default:
            break;
        }
        break;
    case QEvent::FocusIn:
        // A FocusIn that does not count as a gain leaves the text and the undo kept for Escape as
        // they were.
        if (focusGained) {
            m_textAtFocus = m_text->text();
            m_undoAtEscape = nullptr;
            SelectAllText(m_text);
        }
        break;
    case QEvent::MouseButtonDblClick:
        // A double click ends in a second release. Skipping that one gives a single Click, from
        // the first release, and then DblClick.
        m_releaseEndsDoubleClick = true;
        emit DblClick();
        break;
    case QEvent::MouseButtonRelease:
        if (m_releaseEndsDoubleClick)
            m_releaseEndsDoubleClick = false;
        else
            emit Click();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// The keys that choose a row as a drop-down list's keys do: Down and Up the row after or before
// the one the text stands on, F4 and Alt+Down the drop button's list; Undo takes back a
// completion. True when the key did its work here.
bool altCombo::keyChoosesRow(const QKeyEvent* key)
{
    if (m_locked || !m_text->isEnabled())
        return false;
    if (key->matches(QKeySequence::Undo)) {
        m_suppressChange = true;
        // When there is no completion to take back, false lets the key through to the text box's
        // own undo.
        const bool undone = TypedKeys::of(m_text).undoCompletion();
        m_suppressChange = false;
        if (undone)
            emit Change();
        return undone;
    }
    // Tested before the modifiers below, which would turn Alt+Down away.
    if (key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier)) {
        emit DropButton();
        return true;
    }
    // Arrow keys on the number pad carry KeypadModifier and step as the others do.
    if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier)
        return false;
    const int step = key->key() == Qt::Key_Down || key->key() == Qt::Key_PageDown ? 1
                     : key->key() == Qt::Key_Up || key->key() == Qt::Key_PageUp ? -1
                                                                                  : 0;
    if (step == 0)
        return false;
    // The key is used up even where there are no rows to step through.
    if (m_settings.CalendarStyle || !m_rows.isDimensioned())
        return true;
    const EntryTextAt rows = [this](int row) { return m_rowTexts.at(row); };
    const int count = int(m_rowTexts.size());
    const int row = SteppedEntry(PositionOfText(m_text->text(), count, rows), step, count, rows);
    if (row >= 0) {
        setText(textCell(row));
        // With the whole text selected, the next key typed starts a new entry.
        m_text->selectAll();
        NoteEdited(m_text);
    }
    return true;
}

// Text and drop button in a row, the whole framed by the sunken lines; the height follows
// the drop button.
void altCombo::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int inset = Twips::toPixelsX(kTextInset, this);
    const int button = Twips::toPixelsX(kDropButtonSize, this);
    // The 150 twips are the inset of 30, the gap of 20 before the button and 100 left free after
    // it. At a width of 2000 the text runs from 30 to 1630 and the button from 1650 to 1900. A
    // very narrow combo would make the text width negative, hence the qMax below.
    const int textWidth = width() - button - Twips::toPixelsX(150, this);
    m_text->setGeometry(inset, Twips::toPixelsY(kTextInset, this), qMax(0, textWidth),
                        Twips::toPixelsY(kDropButtonSize, this));
    m_dropButton->setGeometry(inset + textWidth + Twips::toPixelsX(20, this), Twips::toPixelsY(kTextInset, this),
                              button, Twips::toPixelsY(kDropButtonSize, this));
}

void altCombo::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int right = width() - 1;
    const int bottom = height() - 1;
    painter.setPen(kDarkGray);
    painter.drawLine(0, 0, right, 0);
    painter.drawLine(0, 0, 0, bottom);
    painter.setPen(Qt::black);
    painter.drawLine(1, 1, right - 1, 1);
    painter.drawLine(1, 1, 1, bottom - 1);
    // Drawn last, so the white lines also take the top right and bottom left corner pixels from
    // the gray ones.
    painter.setPen(Qt::white);
    painter.drawLine(right, 0, right, bottom);
    painter.drawLine(0, bottom, right, bottom);
}

#include "moc_altCombo.cpp"
