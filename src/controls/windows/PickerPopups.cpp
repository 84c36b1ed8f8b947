/*
 * Opens a pick list or a calendar below a combo, waits until it hides and writes the choice back.
 * Both pop-ups go through showAndWriteBack, which owns their lifetime and copes with the combo
 * being destroyed during the wait. The remaining functions prepare for a pop-up: one keeps input
 * texts so that Escape can restore them, the other checks that the combo really got the focus.
 */
#include "controls/windows/PickerPopups.h"

#include "controls/windows/altCombo.h"
#include "controls/windows/dlgCalendar.h"
#include "controls/windows/dlgPickList.h"
#include "core/ArrayHelpers.h"
#include "platform/windows/PlainTextBox.h"
#include "platform/windows/PopupPlacement.h"
#include "platform/windows/PopupWait.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Validation.h"

#include <QCalendarWidget>
#include <QPointer>
#include <QScopeGuard>

namespace {
// Shows the placed pop-up (a child of the combo, so it goes with the combo's window), waits
// for it to hide, hands a pick to writeBack and has the host window validate, then destroys
// the pop-up. Nothing is written when the combo's window was closed meanwhile.
template <typename Popup, typename WriteBack>
void showAndWriteBack(altCombo* combo, Popup* popup, WriteBack writeBack)
{
    // Events are handled during the wait, so the combo, and with it the pop-up as its child, may
    // be deleted before the wait returns. The guarded pointers then read null.
    const QPointer<altCombo> host(combo);
    const QPointer<Popup> shown(popup);
    // Runs on each way out of the function; if the pop-up is already gone, it deletes null, which
    // does nothing.
    const auto destroy = qScopeGuard([&shown] { delete shown.data(); });
    popup->show();
    WaitWhileVisible(popup);
    // A null SelectedElement means that nothing was picked, so the combo keeps its value and no
    // validation runs.
    if (host && shown && !shown->SelectedElement().isNull()) {
        writeBack(*shown);
        NoteEdited(host);
        ValidateControls(host->window());
    }
}
} // namespace

void ShowPickListForControl(altCombo* combo, int heightTwips, int widthTwips, const QList<int>& hiddenColumns)
{
    ShowPickListForControl(combo, heightTwips, widthTwips, hiddenColumns,
                           [combo](int row) { combo->setValue(combo->DataArray()(0, row)); });
}

void ShowPickListForControl(altCombo* combo, int heightTwips, int widthTwips, const QList<int>& hiddenColumns,
                            const std::function<void(int row)>& showPickedRow)
{
    auto* popup = new dlgPickList(combo);
    PositionBelowControl(combo, popup);
    popup->resize(Twips::toPixelsX(widthTwips, popup), Twips::toPixelsY(heightTwips, popup));
    popup->setDataArray(combo->DataArray());
    popup->NonDisplayedColumns().append(hiddenColumns);
    // The row the box shows: keys may repeat, or be missing, in rows of other texts.
    const Value shownRow = combo->SelectedIndex();
    // Prefers the row index the combo holds. Only when that is empty or null is column 0 searched
    // for the combo's value, which with a repeated key could not tell the rows apart.
    const int startRow = shownRow.isEmpty() || shownRow.isNull() ? FindArrayRow(combo->DataArray(), 0, combo->Value())
                                                                 : int(shownRow.longValue());
    // A negative start row becomes 0, the first row.
    popup->BuildListView(qMax(startRow, 0));
    showAndWriteBack(combo, popup, [&showPickedRow](const dlgPickList& picked) {
        showPickedRow(int(picked.SelectedElement().longValue()));
    });
}

void KeepInputsForEscape(altCombo* combo, const QList<QWidget*>& inputs, const std::function<void()>& undoMore)
{
    // The texts are read now, before the pop-up can change them. The pointers are guarded because
    // an input may be destroyed before Escape asks for its text.
    QList<std::pair<QPointer<QWidget>, QString>> texts;
    for (QWidget* input : inputs)
        texts.append({input, InputText(input)});
    // Captures copies, since the callback outlives this call and its reference parameters.
    combo->KeepForEscape([texts, undoMore] {
        for (const auto& [input, text] : texts) {
            if (input)
                SetInputText(input, text);
        }
        if (undoMore)
            undoMore();
    });
}

bool TakeFocusForPopup(altCombo* combo)
{
    // Setting the focus can fail or be undone by handlers it triggers, so the window is asked
    // where the focus ended up. An inner widget of the combo, such as its text box, counts as the
    // combo.
    combo->setFocus(Qt::OtherFocusReason);
    const QWidget* focused = combo->window()->focusWidget();
    return focused && (focused == combo || combo->isAncestorOf(focused));
}

void ShowCalendarForControl(altCombo* combo)
{
    auto* popup = new dlgCalendar(combo);
    PositionBelowControl(combo, popup);
    const Value current = combo->DateValue();
    // A combo without a date opens the calendar on today.
    popup->mvwPick()->setSelectedDate(current.isNull() ? QDate::currentDate() : current.dateValue().date());
    showAndWriteBack(combo, popup, [combo](const dlgCalendar& picked) {
        combo->setDateValue(picked.SelectedElement());
    });
}
