/*
 * Answers each box and dialog from a queue instead of showing it, and records the request first,
 * so that unanswered ones are listed too. Message boxes take a MsgResult from the front of the
 * queue; the other requests share one path that takes a text.
 */
#include "platform/ui/ScriptedUi.h"

QStringList ScriptedUi::messages() const
{
    QStringList texts;
    for (const Shown& s : m_shown)
        if (s.kind == Kind::Message)
            texts << s.text;
    return texts;
}

MsgResult ScriptedUi::messageBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                                 MsgDefaultButton defaultButton)
{
    m_shown.append({Kind::Message, text, title, buttons, icon, defaultButton});
    // Only the front answer is looked at: a text waiting there stays, and holds back the message
    // answers behind it until a request for text takes it.
    if (!m_answers.empty() && std::holds_alternative<MsgResult>(m_answers.front())) {
        const MsgResult result = std::get<MsgResult>(m_answers.front());
        m_answers.pop_front();
        return result;
    }
    return buttons == MsgButtons::OK ? MsgResult::OK : MsgResult::Cancel;
}

std::optional<QString> ScriptedUi::nextText(Kind kind, const QString& text, const QString& title)
{
    m_shown.append({kind, text, title});
    // A queued std::nullopt is taken off like any other answer, though the caller sees the same
    // result as with no answer.
    if (!m_answers.empty() && std::holds_alternative<std::optional<QString>>(m_answers.front())) {
        auto result = std::get<std::optional<QString>>(m_answers.front());
        m_answers.pop_front();
        return result;
    }
    return std::nullopt;
}

// The default text is neither recorded nor returned.
std::optional<QString> ScriptedUi::inputBox(const QString& prompt, const QString& title, const QString&)
{
    return nextText(Kind::Input, prompt, title);
}

std::optional<QString> ScriptedUi::openFileName(const FileDialogRequest& request)
{
    return nextText(Kind::OpenFile, request.fileName, request.title);
}

std::optional<QString> ScriptedUi::saveFileName(const FileDialogRequest& request)
{
    return nextText(Kind::SaveFile, request.fileName, request.title);
}

std::optional<QString> ScriptedUi::folderName(const QString& title, const QString& initialFolder)
{
    return nextText(Kind::Folder, initialFolder, title);
}
