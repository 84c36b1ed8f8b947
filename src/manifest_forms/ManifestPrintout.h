#pragma once

#include "core/MainMenuEntries.h"
#include "platform/report/Document.h"

#include <QStringList>

#include <QString>

class ManifestFormTexts;

// The printing wizard's choices for one manifest's printout.
struct ManifestPrintoutRequest {
    qint32 lngGetManKey = 0;
    QString strManifestNbr;
    QString manifestType;          // the type list's text
    bool form540 = false;
    bool form541 = false;
    bool form542 = false;
    bool additionalNotes = false;
    bool isotopeReport = false;
    QString additionalPages;       // the texts of the three numeric inputs, as typed
    QString weightDecimals;
    QString volumeDecimals;
    bool net = false;              // "Net" selected
    bool siteDefault = false;      // "Site Default" selected
    qint16 facility = 0;           // 0 when none was chosen, else 1 to 3
    IsotopeReportSettings isotopeSettings;
};

// Fills the preview's pages with the manifest's printout: Form 540, the Materials Shipping
// Record (type "MSR" only), Form 541, Form 542, the additional notes and the isotope totals,
// as chosen, the forms printing the given texts of the published forms. Forms 541 and 542
// run first, once each, so that Form 540 prints their page counts. A non-"MSR" type with
// nothing chosen leaves the pages as they are. Nothing is trapped: a failing query or run
// raises, and the caller discards the pages.
void BuildManifestPrintout(const ManifestPrintoutRequest& request, Document& viewerPages,
                           const ManifestFormTexts& texts);
// The same with the installation's texts (ManifestFormTexts::Load): a texts file that cannot
// be used raises before anything is built.
void BuildManifestPrintout(const ManifestPrintoutRequest& request, Document& viewerPages);

// The text entries that the chosen forms print and that are empty in the texts, each once,
// form by form in print order.
QStringList EmptyPrintedFormTexts(const ManifestPrintoutRequest& request, const ManifestFormTexts& texts);

// Appends the pages of a run layout, in order, at the end of the viewer's pages.
void AppendManifestReportPages(Document& viewerPages, const Document& layoutPages);

// Gives every page legal paper in landscape (20160 by 12240 twips).
void SetLegalLandscapePages(Document& layoutPages);
