#pragma once

#include <QByteArray>

#include <algorithm>

// Texts whose records are each as short as their charge, that zip to far less than any export
// of their size: what a small archive would ask an import to do.
namespace ExpandingTexts {

inline const QByteArray kContainerHead = "Version:5.6\r\nComment:\r\n";

// Container C-n of the version 5.6 layout, its number and generator alone filled, padded in its
// remarks to exactly `bytes` with its line end (0: not padded).
inline QByteArray paddedContainer(int number, qsizetype bytes = 150)
{
    const QByteArray empty = ",\"\"";
    const QByteArray start = "C\"\",\"G-1\",\"\",\"C-" + QByteArray::number(number) + "\"" + empty.repeated(22) + ",\"";
    const QByteArray end = "\"" + empty + "\r\n";
    return start + QByteArray(std::max<qsizetype>(0, bytes - start.size() - end.size()), 'x') + end;
}

// A container file of `count` containers, each of exactly 150 bytes.
inline QByteArray paddedContainers(int count)
{
    QByteArray text = kContainerHead;
    for (int n = 1; n <= count; ++n)
        text += paddedContainer(n);
    return text;
}

// One container with `count` nuclide records of exactly 40 bytes, a nuclide's charge.
inline QByteArray nuclideRecords(int count)
{
    return kContainerHead + paddedContainer(1) + ("N\"" + QByteArray(13, 'x') + "\"" + QByteArray(",\"\"").repeated(6) + ",\"A\"\r\n").repeated(count);
}

// One valid container, its number and generator alone filled, with `count` records of one
// nuclide, each of its shortest line: a container whose nuclides the import takes and stores.
inline QByteArray nuclideRecordsOfAValidContainer(int count)
{
    return kContainerHead + paddedContainer(1, 0) + ("N\"Co-60\"" + QByteArray(",\"\"").repeated(6) + ",\"A\"\r\n").repeated(count);
}

// A decay file of one block of `count` lines of exactly 22 bytes, the shortest the decay export
// writes.
inline QByteArray decayLines(int count)
{
    return "\"1\"\r\n***\r\n\"\",\"06/30/2027\",\"1\",\"C-1\",\"1\"\r\n" + QByteArray("\"\",\"0.00000E+00\",\"A\"\r\n").repeated(count) + "***\r\n";
}

} // namespace ExpandingTexts
