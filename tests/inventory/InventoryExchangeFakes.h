#pragma once

#include "inventory/InventoryActions.h"
#include "inventory/InventoryExchange.h"
#include "platform/error/VsError.h"

#include <QStringList>

#include <functional>
#include <memory>

// Stand-ins of the inventory window and of the installed exchange that record what the
// inventory's actions ask of them, in order, in one shared log.
namespace InventoryFakes {

inline QString keyText(const QList<Value>& keys)
{
    QStringList texts;
    for (const Value& key : keys)
        texts << QString::number(key.longValue());
    return texts.join(QLatin1Char(' '));
}

// The size of a file of the lines, each a byte a character and ended by CR LF.
inline qint64 bytesOf(const QStringList& lines)
{
    qint64 bytes = 0;
    for (const QString& line : lines)
        bytes += line.size() + 2;
    return bytes;
}

// An exchange file of the kind whose lines are the given ones, each ended by CR LF.
inline ExchangeFile exchangeFileOf(int kind, const QStringList& lines)
{
    return ExchangeFile{kind, int(lines.size()), [lines](int i) { return lines.at(i); }, 0, bytesOf(lines)};
}

// The progress window with Cancel of an action, as a script: it records the message it was
// opened on and its bar settings, and presses Cancel once the bar reaches cancelAt.
struct ProgressScript {
    QStringList windows;
    QList<int> settings;
    int cancelAt = 101;
    std::function<void(int)> onSetting;   // sees each bar setting as it is made

    CancellableProgressWindow window()
    {
        return [this](const QString& message) {
            windows << message;
            return std::make_unique<Window>(*this);
        };
    }

private:
    class Window : public CancellableProgress
    {
    public:
        explicit Window(ProgressScript& script) : m_script(script) {}
        void Message(const QString&) override {}
        void ProgressBarSetting(int value) override
        {
            m_script.settings << value;
            if (m_script.onSetting)
                m_script.onSetting(value);
        }
        bool CancelPressed() override { return !m_script.settings.isEmpty() && m_script.settings.last() >= m_script.cancelAt; }

    private:
        ProgressScript& m_script;
    };
};

class RecordingWriter : public InventoryExportWriter
{
public:
    RecordingWriter(QStringList& log, bool fails) : m_log(log), m_fails(fails) {}
    void AddPackage(qint64 key) override
    {
        m_log << QStringLiteral("AddPackage %1").arg(key);
        ++m_added;
    }
    void AddForDecay(qint64 key) override
    {
        m_log << QStringLiteral("AddForDecay %1").arg(key);
        ++m_added;
    }
    void setDecayToDate(const QDateTime& date) override
    {
        m_log << QStringLiteral("DecayToDate ") + date.toString(QStringLiteral("yyyy-MM-dd"));
    }
    void setComment(const QString& comment) override { m_log << QStringLiteral("Comment ") + comment; }
    void setFileName(const QString& fileName) override { m_log << QStringLiteral("FileName ") + fileName; }
    void Run() override
    {
        m_log << QStringLiteral("Run");
        if (m_fails)
            throw VsError(75, QStringLiteral("Path/File access error"));
    }
    // As the writer would: one container for each key added.
    int ContainersWritten() const override { return m_added; }

private:
    QStringList& m_log;
    bool m_fails;
    int m_added = 0;
};

class RecordingHost : public InventoryActionsHost
{
public:
    explicit RecordingHost(QStringList& log) : m_log(log) {}

    QList<Value> selected;
    QList<Value> all;
    std::optional<QDateTime> decayDate;

    QList<Value> SelectedPackageKeys() override { return selected; }
    QList<Value> AllPackageKeys() override { return all; }
    void RemovePackageRows(const QList<Value>& keys) override { m_log << QStringLiteral("RemovePackageRows ") + keyText(keys); }
    void RefreshList() override { m_log << QStringLiteral("RefreshList"); }
    std::function<void()> RefreshListLater() override
    {
        return [&log = m_log] { log << QStringLiteral("RefreshList later"); };
    }
    std::optional<QDateTime> AskDecayDate() override
    {
        m_log << QStringLiteral("AskDecayDate");
        return decayDate;
    }
    std::unique_ptr<CancellableProgress> ShowCancellableProgress(const QString& message) override
    {
        return progress.window()(message);
    }
    ProgressScript progress;

private:
    QStringList& m_log;
};

// Installs an exchange whose type choice answers `kind`, whose writers record into the log
// (and fail when asked), whose reader gives `file`; uninstalls it again at the end.
class InstalledExchange
{
public:
    explicit InstalledExchange(QStringList& log) : m_log(log)
    {
        InventoryExchange& exchange = inventoryExchange();
        exchange.ChooseKind = [this] {
            m_log << QStringLiteral("ChooseKind");
            return kind;
        };
        exchange.NewWriter = [this] { return std::make_unique<RecordingWriter>(m_log, writerFails); };
        exchange.ReadFile = [this](const QString& path, ProgressSteps*) {
            m_log << QStringLiteral("ReadFile ") + path;
            return file;
        };
        exchange.OpenPackageImport = [this](const std::function<void()>& refreshList) {
            m_log << QStringLiteral("OpenPackageImport");
            refreshList();
        };
    }
    ~InstalledExchange() { inventoryExchange() = InventoryExchange(); }
    InstalledExchange(const InstalledExchange&) = delete;
    InstalledExchange& operator=(const InstalledExchange&) = delete;

    ExchangeKind kind = ExchangeKind::Standard;
    bool writerFails = false;
    ExchangeFile file;

private:
    QStringList& m_log;
};

} // namespace InventoryFakes
