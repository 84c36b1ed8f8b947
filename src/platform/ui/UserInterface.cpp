#include "platform/ui/UserInterface.h"

#include "platform/error/VsError.h"

#include <QStringList>

namespace {

// Stands in until the program or a test installs an interface: a question that nobody can
// answer is an error, never a silent default answer.
class NoUserInterface : public UserInterface
{
public:
    MsgResult messageBox(const QString& text, MsgButtons, MsgIcon, const QString&, MsgDefaultButton) override
    {
        refuse(text);
    }
    std::optional<QString> inputBox(const QString& prompt, const QString&, const QString&) override { refuse(prompt); }
    std::optional<QString> openFileName(const FileDialogRequest& request) override { refuse(request.title); }
    std::optional<QString> saveFileName(const FileDialogRequest& request) override { refuse(request.title); }
    std::optional<QString> folderName(const QString& title, const QString&) override { refuse(title); }

private:
    [[noreturn]] static void refuse(const QString& question)
    {
        throw VsError(VsErrorNumber::InvalidProcedureCall,
                      QStringLiteral("No user interface is installed to ask: %1").arg(question));
    }
};

UserInterface* installed = nullptr;

} // namespace

UserInterface& ui()
{
    static NoUserInterface none;
    return installed ? *installed : none;
}

void setUi(UserInterface* ui)
{
    installed = ui;
}

QString qtFileFilter(const QString& windowsFilter)
{
    const QStringList parts = windowsFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        QString name = parts.at(i);
        // Qt reads the patterns from the parentheses; keep the caption and give it the patterns.
        const qsizetype paren = name.indexOf(QLatin1Char('('));
        if (paren >= 0)
            name = name.left(paren).trimmed();
        filters << QStringLiteral("%1 (%2)").arg(name, patterns);
    }
    return filters.join(QStringLiteral(";;"));
}
