/*
 * Steps the number in a text box from two arrow buttons and from the Up and Down keys, which an
 * event filter on the box catches. Both routes meet in stepUp and stepDown, which read the number
 * afresh from the text each time, so no copy of it can go stale. The box is used through a plain
 * pointer and belongs to its own parent.
 */
#include "controls/windows/UpDownArrows.h"

#include "platform/text/NumberText.h"
#include "platform/windows/Validation.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace {

QToolButton* upDownArrow(Qt::ArrowType arrow, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    // A click steps the box without taking the focus from it, so it validates nothing.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}

UpDownArrows::UpDownArrows(QLineEdit* buddy, int min, int max, QWidget* parent)
    : QWidget(parent), m_buddy(buddy), m_up(upDownArrow(Qt::UpArrow, this)), m_down(upDownArrow(Qt::DownArrow, this)),
      m_min(min), m_max(max)
{
    m_buddy->setMaxLength(int(QString::number(m_max).size()));
    m_buddy->installEventFilter(this);
    connect(m_up, &QToolButton::clicked, this, &UpDownArrows::stepUp);
    connect(m_down, &QToolButton::clicked, this, &UpDownArrows::stepDown);
}

void UpDownArrows::stepUp()
{
    // Only the bound ahead is tested: with Min 10, a typed 5 steps up to 6, which TextInRange
    // still turns down.
    if (const auto number = TextToNumber(m_buddy->text()); number && *number < m_max)
        stepTo(*number + 1);
}

void UpDownArrows::stepDown()
{
    if (const auto number = TextToNumber(m_buddy->text()); number && *number > m_min)
        stepTo(*number - 1);
}

// The user's step, made in code.
void UpDownArrows::stepTo(double number)
{
    // QLineEdit emits no textEdited for a text set in code, so the step is reported separately.
    m_buddy->setText(DoubleToText(number));
    NoteEdited(m_buddy);
}

bool UpDownArrows::TextInRange() const
{
    const auto number = TextToNumber(m_buddy->text());
    return number && *number >= m_min && *number <= m_max;
}

bool UpDownArrows::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_buddy && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            key == Qt::Key_Up ? stepUp() : stepDown();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDownArrows::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The lower arrow takes the odd pixel: a height of 25 is split into 12 and 13.
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    m_down->setGeometry(0, half, width(), height() - half);
}

#include "moc_UpDownArrows.cpp"
