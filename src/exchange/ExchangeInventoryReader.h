#pragma once

#include "exchange/ExchangeFileReader.h"
#include "inventory/InventoryExchange.h"

// The inventory's reading of an exchange file: its kind and its lines (a decay result file's
// lines go to the decay import), through the reader's own rules for archives, line ends and
// oversized files. A decay file's lines are measured before any is decoded: the first one
// longer than any decay line is named and no line is kept, so such a line costs no more than
// its bytes.
inline ExchangeFile InventoryExchangeFileOf(const ExchangeFileReader::FileLines& lines)
{
    ExchangeFile file;
    file.ImportType = ExchangeFileReader::DetectImportType(lines.first(3));
    if (file.ImportType == ExchangeFile::Decay) {
        for (int i = 0; i < lines.count(); ++i) {
            if (lines.byteLength(i) > ExchangeFile::kLongestDecayLineBytes) {
                file.tooLongLine = i + 1;
                return file;
            }
        }
    }
    file.lines = lines.all();
    return file;
}

// Raises VsError when the file cannot be read.
inline ExchangeFile ReadInventoryExchangeFile(const QString& path)
{
    return InventoryExchangeFileOf(ExchangeFileReader::ReadFileLines(path));
}
