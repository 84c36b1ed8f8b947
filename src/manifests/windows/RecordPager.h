#pragma once

#include "platform/value/Value.h"

#include <QList>

#include <functional>

class QFont;
class QHBoxLayout;
class QPushButton;
class QWidget;

// The Prev, Next and Close buttons of a window that pages through a list of record keys.
// Prev and Next hand the neighbouring key and its 1-based position to the window.
class RecordPager
{
public:
    using ShowKey = std::function<void(qint32 key, int position)>;
    // currentKey gives the key shown now, or Null when the window shows no record.
    RecordPager(QWidget* window, std::function<Value()> currentKey, ShowKey showKey);

    void setKeys(const QList<Value>& keys) { m_keys = keys; }
    const QList<Value>& keys() const { return m_keys; }
    // The 1-based place of the shown key in the list; 0 when it is not there.
    int position() const;
    void updateButtons(int position);
    // The buttons right-aligned in a row. The window lays it out after its inputs: the buttons
    // join the window there, so they follow the inputs in the tab order and the window opens
    // with the keyboard on its first input rather than on Close.
    QHBoxLayout* buttonRow() const;
    QPushButton* closeButton() const { return m_close; }
    void setButtonFont(const QFont& font);

private:
    void showAt(int position);

    std::function<Value()> m_currentKey;
    ShowKey m_showKey;
    QList<Value> m_keys;
    QPushButton* m_prev;
    QPushButton* m_next;
    QPushButton* m_close;
};
