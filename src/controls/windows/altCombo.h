#pragma once

#include "platform/value/RowArray.h"
#include "platform/value/Value.h"
#include "platform/windows/Validation.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QKeyEvent;
class QLineEdit;
class QToolButton;

// The lookup combo: a one-line text with a drop button in a sunken frame. In lookup style
// the typed keys are completed against one column of a row array (TextColumn) and the
// control's Value is the matching row's cell in another (BoundColumn). Keys that begin no
// row's text, and what Delete or Backspace left, show as typed; leaving the box gives keys
// that equal a row's text in other letter case the row's spelling. In calendar style
// the text is a date, written "mm/dd/yyyy". The control opens no window itself: its drop
// button, F4 and Alt+Down raise DropButton, and the host opens the pick list or the calendar.
// As in a drop-down list, Down and Up show the row after or before the one the text stands
// on, Undo right after a completion takes it back, and Escape puts back the text the box had
// when it got the focus.
class altCombo : public QWidget
{
    Q_OBJECT
public:
    // Fixed when the control is created; they cannot change while the host runs.
    struct Settings {
        bool CalendarStyle = false;
        int BoundColumn = 0;
        int TextColumn = 0;
    };

    explicit altCombo(QWidget* parent = nullptr);
    altCombo(const Settings& settings, QWidget* parent = nullptr);

    QColor BackColor() const;
    void setBackColor(const QColor& color);
    QColor ForeColor() const;
    void setForeColor(const QColor& color);
    // Enables the text alone; the drop button follows Locked only.
    bool Enabled() const;
    void setEnabled(bool enabled);
    bool Locked() const { return m_locked; }
    void setLocked(bool locked);
    int MaxLength() const;
    void setMaxLength(int length);   // 0: no limit

    bool CalendarStyle() const { return m_settings.CalendarStyle; }
    int BoundColumn() const { return m_settings.BoundColumn; }
    int TextColumn() const { return m_settings.TextColumn; }

    QString Text() const;
    // Shows the text as it stands, without completing it against the rows: a stored name
    // that only begins like a row's name stays as stored.
    void setText(const QString& text);
    // The bound cell of the first row whose text cell equals the text exactly; the empty
    // text for an empty text; Empty when no row matches or there are no rows.
    ::Value Value() const;
    // Shows the text of the first row whose bound cell, as text, equals the value as text,
    // or the value itself as text; Empty or the empty text empty the text. With rows, raises
    // Change (besides the Change of the text handling).
    void setValue(const ::Value& value);

    // The rows (not dimensioned when none were given).
    const RowArray& DataArray() const { return m_rows; }
    // Keeps a copy of the rows; an array without rows is ignored and the old rows stay.
    void setDataArray(const RowArray& rows);
    // A cell of the rows; Empty when there are none.
    ::Value ListData(int column, int row) const;

    // Calendar style: the text is no date. Lookup style: no row's text cell equals the text exactly.
    bool NotInList() const;
    // Empty without rows or without a matching row; Null for an empty text; else the row number.
    ::Value SelectedIndex() const;
    // The text as a date, or Null when it reads as none.
    ::Value DateValue() const;
    // Null empties the text; a date is written "mm/dd/yyyy", and a stored value that is no
    // date as it stands.
    void setDateValue(const ::Value& date);
    // Keeps how to undo what a pick is about to change beside the text: the Escape that gives
    // back the text the box had when it got the focus runs undo too, so that no half of a
    // pick stays. The first undo kept since the focus came holds; a new focus forgets it.
    void KeepForEscape(const std::function<void()>& undo);
    // Whether the text is still what setDateValue shows for the value: a box left as shown
    // stores nothing, so a stored value the program cannot read is neither refused nor lost.
    bool ShowsDate(const ::Value& date) const;

signals:
    void Click();
    void DblClick();
    void DropButton();
    void Change();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyChoosesRow(const QKeyEvent* key);
    void onTextChanged();
    void normaliseDate();
    void takeRowSpelling();
    int findTextRow(const QString& text, Qt::CaseSensitivity cs) const;
    int findTextRowStartingWith(const QString& text) const;
    QString textCell(int row) const;

    Settings m_settings;
    QLineEdit* m_text;
    QToolButton* m_dropButton;
    FocusEntry m_focusEntry;
    QString m_textAtFocus;   // given back by Escape
    std::function<void()> m_undoAtEscape;   // and what a pick changed beside it
    RowArray m_rows;
    // The text column of the rows as text, read once per row array; nullopt for Null cells.
    QList<std::optional<QString>> m_rowTexts;
    bool m_locked = false;
    bool m_suppressChange = false;
    bool m_releaseEndsDoubleClick = false;
};
