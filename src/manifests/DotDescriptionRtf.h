#pragma once
#include <QString>
// The two fixed rich-text forms of a DOT description: one paragraph of bold Arial 7.5 points.
// The inserted text is escaped, so a name holding a brace or backslash keeps the stored RTF
// whole.
namespace DotDescriptionRtf {
// Stored when a proper shipping name is chosen.
QString pickedName(const QString& name);
// Shown for a description that has plain text but no rich text.
QString displayForm(const QString& plain);
}
