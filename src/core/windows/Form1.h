#pragma once

#include <QWidget>

class QLabel;
class QTextEdit;

// A test window that measures rich text: Command1 shows the height of the text box's
// content, in twips, as the report layer lays it out at the box's width. Nothing in the
// program opens it.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);

private:
    void cmdPaint_Click();

    QTextEdit* m_txtOffscreen = nullptr;
    QLabel* m_lblHeight = nullptr;
};
