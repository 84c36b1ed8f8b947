#pragma once

#include "platform/ui/ScriptedUi.h"

#include "support/FindControl.h"

#include <QFile>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

inline void ClickImportButton(QWidget* window, const char* name)
{
    FindControl<QPushButton>(window, name)->click();
}

// A new import window counting its refreshes, opened on the file through the scripted file
// dialog; it deletes itself when an import completes.
template <typename Window>
QPointer<Window> OpenImportWindowOn(ScriptedUi& dialogs, const QString& path, int& refreshes)
{
    auto* window = new Window;
    window->setRefreshList([&refreshes] { ++refreshes; });
    window->show();
    dialogs.answer(path);
    ClickImportButton(window, "cmdBrowse");
    return window;
}

// Writes the lines of an exchange file with the line ends of one.
inline QString WriteExchangeLines(const QString& path, const QStringList& lines)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write((lines.join("\r\n") + "\r\n").toLatin1());
    return path;
}
