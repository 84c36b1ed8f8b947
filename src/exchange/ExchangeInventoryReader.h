#pragma once

#include "exchange/ExchangeFileReader.h"
#include "inventory/InventoryExchange.h"

// The inventory's reading of an exchange file: its kind and its lines (a decay result file's
// lines go to the decay import), through the reader's own rules for archives, line ends and
// oversized files. Raises VsError when the file cannot be read.
inline ExchangeFile ReadInventoryExchangeFile(const QString& path)
{
    ExchangeFile file;
    file.lines = ExchangeFileReader::ReadLines(path);
    file.ImportType = ExchangeFileReader::DetectImportType(file.lines);
    return file;
}
