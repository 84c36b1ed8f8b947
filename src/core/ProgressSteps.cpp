#include "core/ProgressSteps.h"

#include "platform/error/VsError.h"

#include <algorithm>

ProgressSteps::ProgressSteps(CancellableProgress& window, QString cancelled, int from, int to)
    : m_window(window)
    , m_cancelled(std::move(cancelled))
    , m_from(from)
    , m_to(to)
{
}

ProgressSteps ProgressSteps::Unwatched()
{
    // Keeps no state: one serves every unwatched operation.
    static SilentCancellableProgress nobody;
    return ProgressSteps(nobody, QString());
}

ProgressSteps ProgressSteps::part(int from, int to) const
{
    const int share = m_to - m_from;
    return ProgressSteps(m_window, m_cancelled, m_from + share * from / 100, m_from + share * to / 100);
}

void ProgressSteps::reached(qint64 done, qint64 total)
{
    const qint64 share = total > 0 ? std::clamp<qint64>(done, 0, total) * (m_to - m_from) / total : m_to - m_from;
    const int percent = m_from + int(share);
    if (percent == m_shown)
        return;
    m_shown = percent;
    m_window.ProgressBarSetting(percent);
    if (m_window.CancelPressed())
        throw VsError(VsErrorNumber::CancelError, m_cancelled, QStringLiteral("ProgressSteps"));
}
