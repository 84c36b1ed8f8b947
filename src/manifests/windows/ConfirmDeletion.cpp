/*
 * Words the question by the number of highlighted lines and returns false without asking when
 * there are none.
 */
#include "manifests/windows/ConfirmDeletion.h"

#include "platform/ui/UserInterface.h"

bool ConfirmDeletion(int count, const QString& one, const QString& many)
{
    if (count == 0) {
        MsgBox(QStringLiteral("There are no selected %1 to delete.").arg(many));
        return false;
    }
    // Chained arg calls fill the lowest marker first, so the count takes %1 and the noun %2.
    const QString question = count == 1
                                 ? QStringLiteral("Are you sure you would like to delete this %1?").arg(one)
                                 : QStringLiteral("Are you sure you would like to delete these %1 %2?").arg(count).arg(many);
    return AskBeforeDeleting(question, MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Confirm")) == MsgResult::Yes;
}
