// Prints the whole printout of every manifest form layout family (Forms 540, 541 and 542
// with their continuation pages, the Materials Shipping Record, the notes pages) for one
// manifest whose texts are as wide as the windows take them (FormShipments), with block 10's
// certification as long as the published statement.
// One PDF per family goes to the folder given, and one more of an ordinary shipment whose
// texts fit ("<family>-ordinary.pdf"), and one of containers of several waste descriptions each
// ("<family>-waste-descriptions.pdf"), so that a layout change can be looked at page by page
// and the pages that should not change compared to the pixel:
//
//   build/tools/formpages /tmp/form-pages
//
// The widest manifest prints again as manifest types of the user's own, one of each style, whose
// item 20 text is longer than its box holds ("<style>-own-type.pdf").
//
// The manifest lives in a fresh data database of a temporary program folder.
#include "core/Database.h"
#include "manifest_forms/ManifestPrintout.h"
#include "platform/report/PdfExport.h"
#include "platform/value/ValueConvert.h"

#include "support/DataDbFixture.h"
#include "support/FormShipments.h"
#include "support/ManifestFormFixture.h"
#include "support/ToolSetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

// The printout of every form, the notes included, as the printing wizard builds it for that
// manifest type.
Document printout(qint32 manifestKey, const QString& manifestType)
{
    ExecuteSql("UPDATE tblManifests SET ManifestType = ? WHERE ManifestKey = ?", {manifestType, manifestKey});
    ManifestPrintoutRequest request;
    request.lngGetManKey = manifestKey;
    request.strManifestNbr = CStr(QueryRows("SELECT ManifestNumber FROM tblManifests WHERE ManifestKey = ?", {manifestKey}).at(0, 0));
    request.manifestType = manifestType;
    const bool forms = manifestType != QLatin1String("MSR");
    request.form540 = forms;
    request.form541 = forms;
    request.form542 = forms;
    request.additionalNotes = true;
    request.additionalPages = "2";
    request.weightDecimals = "4";
    request.volumeDecimals = "4";
    Document pages;
    BuildManifestPrintout(request, pages);
    return pages;
}

// A manifest type of each layout family, and the file its pages go to.
const QList<std::pair<const char*, const char*>> kFamilies{
    {"NRC", "NRC"},       {"Barnwell", "Barnwell"}, {"ATG", "ATG"},   {"Envirocare", "Envirocare"},
    {"EnergySolutions", "EnergySolutions"},         {"WCS", "WCS"},   {"Duratek", "GTS"},
    {"RACE", "RACE"},     {"MSR", "MSR"}};

}

int main(int argc, char** argv)
{
    PrepareToolForOffscreenDrawing();
    QGuiApplication app(argc, argv);
    const std::optional<QDir> found = ToolOutputFolder(argc, argv, "formpages <output folder>");
    if (!found)
        return 2;
    const QDir& output = *found;
    SharedConnectionFixture database;
    // The site's texts of the published forms: block 10 prints a certification of the
    // published statement's length.
    ManifestFormFixture::WriteFormTexts(
        QJsonDocument(QJsonObject{{"texts", QJsonObject{{"ShipperCertification", ManifestFormFixture::kPublishedLengthCertification}}}})
                       .toJson());
    const QList<std::pair<qint32, QString>> shipments{{FormShipments::AddWidestShipment(), QString()},
                                                      {FormShipments::AddOrdinaryShipment(), QStringLiteral("-ordinary")},
                                                      {FormShipments::AddSeveralWasteDescriptionsShipment().manifestKey,
                                                       QStringLiteral("-waste-descriptions")}};
    const auto print = [&output](qint32 manifestKey, const QString& type, const QString& file) {
        const QString pdf = output.filePath(file + ".pdf");
        const Document pages = printout(manifestKey, type);
        PdfExport::write(pages, pdf);
        std::printf("%s: %d pages\n", qPrintable(pdf), pages.pageCount());
    };
    for (const auto& [manifestKey, suffix] : shipments)
        for (const auto& [type, family] : kFamilies)
            print(manifestKey, QLatin1String(type), QLatin1String(family) + suffix);
    for (const auto& [type, style] : FormShipments::AddWidestManifestTypes())
        print(shipments.first().first, type, style + "-own-type");
    return 0;
}
