#pragma once

#include <QString>

// Receives the progress of a long operation: a message and a bar setting from 0 to 100.
class ProgressSink
{
public:
    virtual ~ProgressSink() = default;
    virtual void Message(const QString& text) = 0;
    virtual void ProgressBarSetting(int value) = 0;
};

// Progress that nobody watches.
class SilentProgress : public ProgressSink
{
public:
    void Message(const QString&) override {}
    void ProgressBarSetting(int) override {}
};
