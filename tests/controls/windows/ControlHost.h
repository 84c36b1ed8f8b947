#pragma once

#include "support/QStringPrinter.h"

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>


// A shown, active window holding the control under test and a text box to move the focus to,
// with a log of the events the control raised.
template <typename Control>
class ControlHost
{
public:
    template <typename... Args>
    explicit ControlHost(Args&&... args)
        : control(new Control(std::forward<Args>(args)..., &window)), next(new QLineEdit(&window))
    {
        next->setObjectName(QStringLiteral("txtNext"));
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(control);
        layout->addWidget(next);
        window.resize(300, 120);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        control->setFocus();
    }

    // Records each emission of a signal under a name.
    template <typename Signal>
    void record(Signal signal, const QString& name)
    {
        QObject::connect(control, signal, &window, [this, name] { events.append(name); });
    }

    QWidget window;
    Control* control;
    QLineEdit* next;
    QStringList events;
};
