#pragma once

#include "exchange/ExchangeFileReader.h"
#include "inventory/InventoryExchange.h"

#include <algorithm>

// The inventory's reading of an exchange file: its kind and its lines (a decay result file's
// lines go to the decay import), through the reader's own rules for archives, line ends and
// oversized files. A decay file's lines are measured as they are found, before any is decoded:
// the first one longer than any decay line is named and no line is kept, so such a line costs no
// more than its bytes. The lines are decoded as the import reads them.
inline ExchangeFile InventoryExchangeFileOf(const ExchangeFileReader::FileLines& lines)
{
    // The kind is told by the prefixes of lines 2 and 3 and by whether they equal short texts,
    // which lines cut after the longest decay line tell alike: no long line is decoded whole
    // before it is measured.
    QStringList kindLines;
    for (int i = 0; i < std::min(3, lines.count()); ++i)
        kindLines << lines.head(i, ExchangeFile::kLongestDecayLineBytes + 1);
    ExchangeFile file;
    file.ImportType = ExchangeFileReader::DetectImportType(kindLines);
    file.byteSize = lines.byteSize();
    if (file.ImportType == ExchangeFile::Decay && lines.longestLineBytes() > ExchangeFile::kLongestDecayLineBytes) {
        // Looked for only in a file that holds one.
        int first = 0;
        while (lines.byteLength(first) <= ExchangeFile::kLongestDecayLineBytes)
            ++first;
        file.tooLongLine = first + 1;
        return file;
    }
    file.lineCount = lines.count();
    file.line = [lines](int i) { return lines.at(i); };
    return file;
}

// Raises VsError when the file cannot be read; the reading moves `steps` as ReadFileLines does.
inline ExchangeFile ReadInventoryExchangeFile(const QString& path, ProgressSteps* steps = nullptr)
{
    return InventoryExchangeFileOf(ExchangeFileReader::ReadFileLines(path, steps));
}
