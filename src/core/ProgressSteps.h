#pragma once

#include "core/Progress.h"

#include <QString>
#include <QtGlobal>

// The steps of a long operation shown in its window with Cancel, over a share of the bar: the
// bar moves, and Cancel is looked at, only when the step changes the percentage shown, so that
// a step costs a division whatever the window does with its events.
class ProgressSteps
{
public:
    // Steps shown from `from` to `to` percent of the window's bar; `cancelled` is the text of
    // the CancelError raised once the user pressed Cancel.
    ProgressSteps(CancellableProgress& window, QString cancelled, int from = 0, int to = 100);

    // Steps that nobody watches or stops, for an operation run without a window.
    static ProgressSteps Unwatched();

    // The steps of one stage of the operation, over the share from `from` to `to` percent of these
    // steps' share, in the same window with the same Cancel.
    ProgressSteps part(int from, int to) const;

    // Step `done` of `total` reached; raises CancelError once Cancel was pressed.
    void reached(qint64 done, qint64 total);

private:
    CancellableProgress& m_window;
    QString m_cancelled;
    int m_from;
    int m_to;
    int m_shown = -1;
};
