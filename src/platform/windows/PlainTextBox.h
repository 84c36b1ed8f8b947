#pragma once

#include <QPlainTextEdit>
#include <QString>

class QMimeData;

// A box of several lines of plain text filled from a record: a note, a certification text, a
// description. What a database holds there may be any text of any length, so the box shows it
// the way every text is laid out (WordBreaks): each run of characters is given the breaks the
// layout needs, marked, and the box's text is read back without them. Text of more characters
// than one text may lay out (TextCeiling), or of a word of more runs than rich text may hold
// (LayoutRuns), is not shown: the box says why in its place, stays read-only and gives the text
// back as it was. Text shown and left untouched is given back
// exactly as it was shown, line ends included, so that a record only opened and saved keeps it.
//
// The box's own toPlainText and setPlainText would pass the breaks by: text() and setText()
// stand in their place.
class PlainTextBox : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit PlainTextBox(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;

    // Typing and pasting stop at this many characters, or at the length of the text shown when
    // that is longer: a longer stored text is never cut for being shown.
    void setMaxLength(int maxLength);

protected:
    QMimeData* createMimeDataFromSelection() const override;
    void changeEvent(QEvent* event) override;

private:
    using QPlainTextEdit::setPlainText;
    using QPlainTextEdit::toPlainText;

    void keepToMaxLength();
    // Read-only as the window asks, and always while the text is not shown.
    void applyReadOnly();

    QString m_shown;        // the text last given to the box
    QString m_shownInBox;   // that text as the box gives it back
    bool m_refused = false; // the text was too long to show
    bool m_readOnlyAsked = false;
    bool m_applyingReadOnly = false;
    int m_maxLength = -1;
};

// The text of a one-line box (QLineEdit, an editable combo box) or a PlainTextBox, as the record
// stores it; empty for any other widget.
QString InputText(const QWidget* input);
// Shows a record's or a setting's text in a one-line box (through StoredLineText), an editable
// combo box's own box, or a PlainTextBox.
void SetInputText(QWidget* input, const QString& text);
