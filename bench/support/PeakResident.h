#pragma once

#include <QFile>
#include <QRegularExpression>

#include <malloc.h>

// The most memory the process has held resident since the last reset, as the kernel counts it
// (VmHWM), so that a benchmark shows the memory one run of a reader takes beside its time.
// Linux only; where the kernel offers neither file, the peak reads 0.
namespace PeakResident {

// Starts the count again from what the process holds now, once the allocator has handed back
// what earlier runs freed.
inline void Reset()
{
    malloc_trim(0);
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

inline double Megabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    static const QRegularExpression peak(QStringLiteral("VmHWM:\\s*(\\d+) kB"));
    const QRegularExpressionMatch match = peak.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() / 1024 : 0;
}

} // namespace PeakResident
