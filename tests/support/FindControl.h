#pragma once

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
