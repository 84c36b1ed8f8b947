#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// Up and down arrows attached to a text box that holds a whole number: each arrow, and the
// Up and Down keys in the box, step the number by 1 within Min to Max. The box stays a plain
// text box (any text may be typed; its owner checks it on leaving) and takes as many
// characters as Max has digits. The keys are always consumed, whether they step or not.
class UpDownArrows : public QWidget
{
    Q_OBJECT
public:
    UpDownArrows(QLineEdit* buddy, int min, int max, QWidget* parent = nullptr);

    int Min() const { return m_min; }
    int Max() const { return m_max; }

    // The text plus 1 when it reads as a number below Max; else nothing changes.
    void stepUp();
    // The text minus 1 when it reads as a number above Min; else nothing changes.
    void stepDown();
    // True when the box's text reads as a number from Min to Max.
    bool TextInRange() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void stepTo(double number);
    QLineEdit* m_buddy;
    QToolButton* m_up;
    QToolButton* m_down;
    int m_min;
    int m_max;
};
