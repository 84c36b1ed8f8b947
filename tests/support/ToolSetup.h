#pragma once

#include <QDir>

#include <optional>

// For the tools that print or draw what the tests check (tools/formpages, tools/pictures).

// Before the application is made: the time zone the tests pin and, unless the caller chose one,
// the offscreen platform, so that a tool draws as the tests do.
void PrepareToolForOffscreenDrawing();

// The folder that the tool's one argument names, made where it is missing; nothing, with the
// usage or the reason on standard error, when the arguments name no folder that can be made.
std::optional<QDir> ToolOutputFolder(int argc, char** argv, const char* usage);
