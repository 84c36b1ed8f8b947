#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <variant>

// A dynamic value as records, query cells and the shared helpers hold it.
// Empty (never assigned) and Null (a missing database value) are distinct kinds.
// Booleans, 64-bit integers, doubles, texts and dates keep their own kind, so a
// conversion happens only where a caller asks for one. A blob, and a text whose bytes are not
// UTF-8, are held only as a stored row's values that a save writes back as they are stored
// (QueryStoredRow); every reader reads them as text (TextOfStoredBytes).
class Value
{
public:
    enum class Type { Empty, Null, Boolean, Long, Double, String, Date, Blob, TextBytes };

    Value() = default;
    Value(bool b) : m_data(b) {}
    Value(int n) : m_data(qint64(n)) {}
    Value(long n) : m_data(qint64(n)) {}
    Value(long long n) : m_data(qint64(n)) {}
    Value(double d) : m_data(d) {}
    Value(const QString& s) : m_data(s) {}
    Value(const char* s) : m_data(QString::fromUtf8(s)) {}
    Value(QLatin1StringView s) : m_data(QString(s)) {}
    Value(const QDate& d) : m_data(QDateTime(d, QTime(0, 0))) {}
    Value(const QDateTime& d) : m_data(d) {}
    explicit Value(const QByteArray& blob) : m_data(blob) {}

    static Value null() { Value v; v.m_data = NullTag{}; return v; }
    // A text of these bytes as stored, bound as text of exactly these bytes.
    static Value textBytes(const QByteArray& bytes) { Value v; v.m_data = TextBytes{bytes}; return v; }

    Type type() const { return static_cast<Type>(m_data.index()); }
    bool isEmpty() const { return type() == Type::Empty; }
    bool isNull() const { return type() == Type::Null; }
    bool isBoolean() const { return type() == Type::Boolean; }
    bool isLong() const { return type() == Type::Long; }
    bool isDouble() const { return type() == Type::Double; }
    bool isString() const { return type() == Type::String; }
    bool isDate() const { return type() == Type::Date; }
    bool isBlob() const { return type() == Type::Blob; }
    bool isTextBytes() const { return type() == Type::TextBytes; }
    // Long or Double: the kinds that hold a number (not a Boolean, not a date).
    bool isNumber() const { return isLong() || isDouble(); }
    // Null or Empty.
    bool isMissing() const { return isNull() || isEmpty(); }

    // The held content of its own kind; asking for another kind is a programming error.
    bool boolValue() const { return std::get<bool>(m_data); }
    qint64 longValue() const { return std::get<qint64>(m_data); }
    double doubleValue() const { return std::get<double>(m_data); }
    const QString& stringValue() const { return std::get<QString>(m_data); }
    const QDateTime& dateValue() const { return std::get<QDateTime>(m_data); }
    const QByteArray& blobValue() const { return std::get<QByteArray>(m_data); }
    const QByteArray& textBytesValue() const { return std::get<TextBytes>(m_data).bytes; }

    // The value as a number for numeric work: Booleans as -1 / 0, dates as days since
    // 30 Dec 1899, Empty as 0. Texts and Null raise a type mismatch (use Val for texts).
    double toDouble() const;

    // QVariant for binding to a database parameter: Null and Empty bind SQL NULL,
    // Booleans 1 / 0, dates ISO text ("YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS"), blobs as blobs,
    // text bytes as their text.
    QVariant toSqlVariant() const;

    // Same kind and same content (Null equals Null here); for tests and change checks,
    // not the program's comparison rules.
    bool operator==(const Value& other) const { return m_data == other.m_data; }
    bool operator!=(const Value& other) const { return !(*this == other); }

    static const char* typeName(Type type);

private:
    struct NullTag {
        bool operator==(const NullTag&) const { return true; }
    };
    struct TextBytes {
        QByteArray bytes;
        bool operator==(const TextBytes&) const = default;
    };
    std::variant<std::monostate, NullTag, bool, qint64, double, QString, QDateTime, QByteArray, TextBytes> m_data;
};

// Every alternative moves by its bytes (QString, QDateTime and QByteArray are declared so), and the
// variant holds no pointer to itself: lists of values grow by reallocation, without moving
// each cell of the large arrays that queries return.
Q_DECLARE_TYPEINFO(Value, Q_RELOCATABLE_TYPE);

// The text a date is stored as, in ASCII: "YYYY-MM-DD", with " HH:MM:SS" when it has a time of day.
QByteArray SqlDateText(const QDateTime& date);

// Prints "Type(content)" in test failure messages.
void PrintTo(const Value& value, std::ostream* os);
