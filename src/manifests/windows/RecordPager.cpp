/*
 * Steps through a list of keys without storing a current position. Each click asks the window for
 * its key, looks that key up in the list and passes the neighbour to the window's callback. The
 * window therefore has to report the new key afterwards, or the next click starts from the old
 * place.
 */
#include "manifests/windows/RecordPager.h"

#include "core/RecordKeys.h"
#include "platform/windows/Named.h"

#include <QHBoxLayout>
#include <QPushButton>

RecordPager::RecordPager(QWidget* window, std::function<Value()> currentKey, ShowKey showKey)
    : m_currentKey(std::move(currentKey)),
      m_showKey(std::move(showKey)),
      m_prev(Named(new QPushButton(QStringLiteral("Prev")), QStringLiteral("cmdPrev"))),
      m_next(Named(new QPushButton(QStringLiteral("Next")), QStringLiteral("cmdNext"))),
      m_close(Named(new QPushButton(QStringLiteral("Close")), QStringLiteral("cmdClose")))
{
    // The window is the connection's context, but the lambda uses this pager, so the pager must
    // last as long as the window can receive clicks.
    QObject::connect(m_prev, &QPushButton::clicked, window, [this] {
        if (const int at = position(); at > 1)
            showAt(at - 1);
    });
    QObject::connect(m_next, &QPushButton::clicked, window, [this] {
        if (const int at = position(); at > 0 && at < m_keys.size())
            showAt(at + 1);
    });
    QObject::connect(m_close, &QPushButton::clicked, window, &QWidget::close);
}

int RecordPager::position() const
{
    const Value key = m_currentKey();
    // indexOf gives -1 for an unlisted key, which becomes 0 and makes both buttons do nothing.
    return key.isMissing() ? 0 : int(m_keys.indexOf(key)) + 1;
}

void RecordPager::updateButtons(int position)
{
    m_prev->setEnabled(position > 1);
    m_next->setEnabled(position >= 1 && position < m_keys.size());
}

void RecordPager::showAt(int position)
{
    const Value& key = m_keys.at(position - 1);
    // A key that is not a Long reaches the window as 0.
    m_showKey(key.isLong() ? RecordKey(key) : 0, position);
}

void RecordPager::setButtonFont(const QFont& font)
{
    for (QPushButton* button : {m_prev, m_next, m_close})
        button->setFont(font);
}

QHBoxLayout* RecordPager::buttonRow() const
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(m_prev);
    row->addWidget(m_next);
    row->addWidget(m_close);
    return row;
}
