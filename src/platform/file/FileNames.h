#pragma once

#include <QString>

// The file in a folder whose name matches without regard to case (the exact spelling first),
// or the empty text: files written on Windows keep whatever case their program gave them.
QString FindFileNoCase(const QString& folder, const QString& fileName);
