#include "platform/windows/PlainTextBox.h"

#include "platform/rtf/LayoutRuns.h"
#include "platform/rtf/WordBreaks.h"
#include "platform/text/TextCeiling.h"
#include "platform/text/WholeCharacters.h"
#include "platform/windows/StoredLineText.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>

namespace {

// Why the text is not laid out, as rich text is refused, or empty: more characters than one text
// may lay out, or a word of more runs than the layout may be given.
QString whyNotLaidOut(const QString& text)
{
    if (text.size() > TextCeiling::kMostCharactersInALayout)
        return QStringLiteral("has ") + TextCeiling::beyondLayout();
    const QString overRuns = LayoutRuns::overTheCeiling(text);
    return overRuns.isEmpty() ? QString() : LayoutRuns::changesInAWord(overRuns);
}

} // namespace

PlainTextBox::PlainTextBox(QWidget* parent) : QPlainTextEdit(parent) { }

void PlainTextBox::setText(const QString& text)
{
    m_shown = text;
    const QString refusal = whyNotLaidOut(text);
    m_refused = !refusal.isEmpty();
    if (m_refused) {
        QPlainTextEdit::setPlainText(QString());
        m_shownInBox.clear();
        setPlaceholderText(QStringLiteral("This text %1 and is not shown; it is kept as it is.").arg(refusal));
        applyReadOnly();
        return;
    }
    setPlaceholderText(QString());
    applyReadOnly();
    // The box lays its text out as soon as it changes: given whole with its breaks, it never
    // lays out a run without them.
    QPlainTextEdit::setPlainText(QString());
    WordBreaks::setPlainText(*document(), text);
    moveCursor(QTextCursor::Start);
    m_shownInBox = WordBreaks::plainText(*document());
}

QString PlainTextBox::text() const
{
    if (m_refused)
        return m_shown;
    // The box gives its line ends, and a few other characters, as its own.
    QString inBox = WordBreaks::plainText(*document());
    return inBox == m_shownInBox ? m_shown : inBox;
}

void PlainTextBox::setMaxLength(int maxLength)
{
    if (m_maxLength < 0)
        connect(this, &QPlainTextEdit::textChanged, this, &PlainTextBox::keepToMaxLength);
    m_maxLength = maxLength;
}

void PlainTextBox::keepToMaxLength()
{
    const QString typed = text();
    const qsizetype most = std::max<qsizetype>(m_maxLength, m_shown.size());
    if (typed.size() <= most)
        return;
    const int position = int(std::min<qsizetype>(textCursor().position(), most));
    setText(WholeCharacters::leftCharacters(typed, most));
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::min(position, document()->characterCount() - 1));
    setTextCursor(cursor);
}

QMimeData* PlainTextBox::createMimeDataFromSelection() const
{
    QTextDocument selection;
    QTextCursor(&selection).insertFragment(textCursor().selection());
    auto* data = new QMimeData;
    data->setText(WordBreaks::plainText(selection));
    return data;
}

void PlainTextBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ReadOnlyChange && !m_applyingReadOnly) {
        m_readOnlyAsked = isReadOnly();
        applyReadOnly();
    }
    QPlainTextEdit::changeEvent(event);
}

void PlainTextBox::applyReadOnly()
{
    // Text typed into a box whose text is not shown would take the place of a text never seen.
    const QScopedValueRollback applying(m_applyingReadOnly, true);
    setReadOnly(m_readOnlyAsked || m_refused);
}

QString InputText(const QWidget* input)
{
    if (auto* combo = qobject_cast<const QComboBox*>(input))
        return combo->currentText();
    if (auto* line = qobject_cast<const QLineEdit*>(input))
        return line->text();
    if (auto* box = qobject_cast<const PlainTextBox*>(input))
        return box->text();
    return {};
}

void SetInputText(QWidget* input, const QString& text)
{
    if (auto* combo = qobject_cast<QComboBox*>(input))
        input = combo->lineEdit();
    if (auto* line = qobject_cast<QLineEdit*>(input))
        StoredLineText::show(line, text);
    else if (auto* box = qobject_cast<PlainTextBox*>(input))
        box->setText(text);
}

#include "moc_PlainTextBox.cpp"
