#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

// A window's control by its object name, as the window tests find them; a missing control
// fails the test that asked for it.
template <typename Control = QWidget>
Control* FindControl(const QObject* window, const char* name)
{
    auto* found = window->findChild<Control*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Clicks a window's button by its object name; a missing button fails the test instead.
inline void ClickButton(const QObject* window, const char* name)
{
    if (auto* button = FindControl<QAbstractButton>(window, name))
        button->click();
}
