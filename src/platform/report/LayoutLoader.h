#pragma once

#include <QByteArray>
#include <QString>

class Report;

// Loads a layout definition (JSON) into a report: title, print width, paper, orientation,
// margins, and the sections in print order with their named controls.
//
//   { "title": "Notes Report", "printWidth": 10620, "paper": "letter", "orientation": "portrait",
//     "margins": [720, 720, 720, 720],                       // left, top, right, bottom
//     "sections": [ { "name": "Detail", "kind": "detail", "height": 720,
//                     "groupField": "", "newPageBefore": false, "newPageAfter": false,
//                     "controls": [ { "type": "textBox", "name": "fldNote", "rect": [2160, 90, 8280, 270],
//                                     "dataField": "Note", "format": "", "canGrow": true,
//                                     "font": { "family": "Arial", "size": 8.25, "bold": false },
//                                     "align": "left", "text": "", "visible": true,
//                                     "summary": { "type": "grandTotal", "running": false,
//                                                  "distinctField": "datPackageKey" } } ] } ] }
//
// Section kinds: reportHeader, pageHeader, groupHeader, detail, groupFooter, pageFooter,
// reportFooter. Control types: label, textBox, checkBox, richText, line ("line": [x1, y1,
// x2, y2]), rectangle, image ("resource": the bare name of one of the program's
// pictures, such as "trefoil.png", or "data": base64),
// subReport (its report is given in code, ReportControl::setSubreport).
// Summary types: grandTotal, pageCount. "fixedPageBreaks": true ends pages only where a
// section starts a new page (Report::setFixedPageBreaks).
//
// Named texts: "texts": { "entry": "text" } keeps a text once; a control's "textEntry" names
// it instead of giving "text", and the control keeps that name (ReportControl::textEntry).
//
// A layout may start from another: "base": "<layout name>" loads <folder>/<name>.json first
// (its texts included), and this layout lists only its differences: top-level settings it
// gives; sections named as in the base, with the settings they give, "shift": { "from": y,
// "by": twips } (the base's controls that begin at or below y move down, or up when negative),
// "removeControls": [names], "replaceControls": true (the section is laid out anew: the
// base's controls are dropped), and "controls", where a name the section already holds
// changes only the properties given and a control with a "type" is added; sections of other
// names are added (with a "kind"). A base can be named only by a layout read from a file.
// A missing base, a cycle of bases, and a change to a section or control the base lacks
// raise an error naming the layout and what it names.
//
// A definition that cannot be read raises a run-time
// error naming the layout and the fault; so does a length or position no page can hold
// (ReportTypes kMaxPageTwips) and a font size no font can have.
namespace LayoutLoader {
void load(Report& report, const QByteArray& json, const QString& layoutName);
// Reads the definition from a file or Qt resource path; a file above 16 MB is refused.
void loadFile(Report& report, const QString& path);
}
