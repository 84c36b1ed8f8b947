#pragma once

#include <QString>

class Report;

// Every manifest form shows its first-page header and footer on page 1 only and its
// continuation header and footer on the later pages only: shows the named section when the
// page being formatted is of its kind, hides it otherwise.
void ShowSectionOnItsPages(Report& report, const QString& sectionName, bool firstPageSection);
