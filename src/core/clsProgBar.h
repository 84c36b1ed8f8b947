#pragma once

#include <QString>

// Keeps the last progress value and message of an operation that reports progress
// without a window of its own.
class clsProgBar
{
public:
    double UpdateBar() const { return m_value; }
    void setUpdateBar(double value) { m_value = value; }

    const QString& UpdateMsg() const { return m_message; }
    void setUpdateMsg(const QString& message) { m_message = message; }

private:
    double m_value = 0;
    QString m_message;
};
