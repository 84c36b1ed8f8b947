#pragma once

#include <QString>

class Report;

// Loads one of the program's report layouts (resources/reports/<name>.json) into a report.
void LoadReportLayout(Report& report, const QString& name);
