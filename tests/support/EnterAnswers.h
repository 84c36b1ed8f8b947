#pragma once

#include "platform/ui/UserInterface.h"
#include "platform/windows/QtUserInterface.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QTimer>

// Real message boxes, each answered by Enter once it shows, as by a user who presses Enter at
// every question; their texts are kept. Installed for the life of the object, which puts back
// the interface it replaced.
class EnterAnswers : public QtUserInterface
{
public:
    EnterAnswers() : m_replaced(&ui()) { setUi(this); }
    ~EnterAnswers() override { setUi(m_replaced); }
    EnterAnswers(const EnterAnswers&) = delete;
    EnterAnswers& operator=(const EnterAnswers&) = delete;

    MsgResult messageBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                         MsgDefaultButton defaultButton) override
    {
        texts << text;
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                QTest::keyClick(box, Qt::Key_Return);
        });
        return QtUserInterface::messageBox(text, buttons, icon, title, defaultButton);
    }

    QStringList texts;

private:
    UserInterface* m_replaced;
};
