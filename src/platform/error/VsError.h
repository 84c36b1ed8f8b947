#pragma once

#include <QString>

#include <stdexcept>

// A run-time error as the program reports it: a number, a description and the
// component that raised it. Trapped where a window's design traps it, otherwise
// reported once at the top of the event that raised it.
class VsError : public std::runtime_error
{
public:
    // The detail is for the log alone, such as the statement that failed: the user reads the
    // number and the description.
    VsError(long number, const QString& description, const QString& source = QString(), const QString& detail = QString());

    long number() const { return m_number; }
    const QString& description() const { return m_description; }
    const QString& source() const { return m_source; }
    const QString& detail() const { return m_detail; }

    // "number - description", as the program shows an untrapped error.
    QString displayText() const;

private:
    long m_number;
    QString m_description;
    QString m_source;
    QString m_detail;
};

// Error numbers the program raises or tests for.
namespace VsErrorNumber {
constexpr long TypeMismatch = 13;
constexpr long InvalidProcedureCall = 5;
constexpr long Overflow = 6;
constexpr long InvalidUseOfNull = 94;
constexpr long SubscriptOutOfRange = 9;
constexpr long DivisionByZero = 11;
constexpr long FileNotFound = 53;
constexpr long PathFileAccessError = 75;
constexpr long PathNotFound = 76;
constexpr long InvalidFileFormat = 321;
constexpr long CancelError = 32755;
constexpr long DuplicateKey = 457;         // a collection key already in use
constexpr long NoCurrentRecord = 3021;     // the row to update or delete is gone
constexpr long DatabaseError = 3146;       // a statement the engine could not run
constexpr long ParameterTypeMismatch = 3421;
}
