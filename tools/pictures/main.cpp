// Draws the pictures of the documentation from the program's own windows and printout, so
// that they stay true as the windows change:
//
//   build/tools/pictures docs/images
//
// main-window.png: the main window with a container of an ordinary shipment open in the
// container editor over it, as a desktop shows them; form-541.png: the first page of that
// shipment's NRC Form 541, drawn from its PDF by pdftoppm. The windows are drawn offscreen.
// The data lives in a fresh data database of a temporary program folder.
#include "container_editor/windows/frmWastePackage.h"
#include "core/Database.h"
#include "core/Version.h"
#include "core/windows/frmMain.h"
#include "manifest_forms/ManifestPrintout.h"
#include "platform/report/PdfExport.h"
#include "platform/value/ValueConvert.h"

#include "support/DataDbFixture.h"
#include "support/FormShipments.h"
#include "support/ToolSetup.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kDesktopMargin = 16;
constexpr QPoint kEditorOffset{140, 110};
constexpr int kPageWidthPixels = 1100;

// The main window as the installed program shows it: its buttons enabled and its version label set.
QPixmap mainWindowPicture()
{
    frmMain mainWindow;
    for (const char* button : {"cmdWastePackages", "cmdManifests", "cmdBulking"})
        mainWindow.setCommand(QLatin1String(button), [] {});
    mainWindow.setVersionInfo(VersionLabelText(QStringLiteral("VsData.mdb")));
    mainWindow.show();
    QApplication::processEvents();
    return mainWindow.grab();
}

QPixmap containerEditorPicture(qint32 packageKey)
{
    frmWastePackage editor;
    editor.LoadPackage(packageKey);
    editor.show();
    QApplication::processEvents();
    return editor.grab();
}

// The two windows on a plain desktop, the editor over the main window's lower right.
QImage desktop(const QPixmap& mainWindow, const QPixmap& editor)
{
    const QRect mainRect(QPoint(kDesktopMargin, kDesktopMargin), mainWindow.size());
    const QRect editorRect(mainRect.topLeft() + kEditorOffset, editor.size());
    const QRect both = mainRect.united(editorRect).marginsAdded(QMargins(kDesktopMargin, kDesktopMargin, kDesktopMargin, kDesktopMargin));
    QImage picture(both.size(), QImage::Format_RGB32);
    picture.fill(QColor(0x5a, 0x6e, 0x82));
    QPainter painter(&picture);
    painter.setPen(QColor(0x20, 0x20, 0x20));
    for (const auto& [rect, pixmap] : {std::pair{mainRect, &mainWindow}, std::pair{editorRect, &editor}}) {
        painter.drawPixmap(rect.topLeft(), *pixmap);
        painter.drawRect(rect.adjusted(-1, -1, 0, 0));
    }
    return picture;
}

// Form 541 alone of the shipment, in the NRC layout, to a PDF in the folder.
QString form541Pdf(qint32 manifestKey, const QDir& folder)
{
    ManifestPrintoutRequest request;
    request.lngGetManKey = manifestKey;
    request.strManifestNbr = CStr(QueryRows("SELECT ManifestNumber FROM tblManifests WHERE ManifestKey = ?", {manifestKey}).at(0, 0));
    request.manifestType = QStringLiteral("NRC");
    request.form541 = true;
    request.weightDecimals = "4";
    request.volumeDecimals = "4";
    Document pages;
    BuildManifestPrintout(request, pages);
    const QString pdf = folder.filePath(QStringLiteral("form-541.pdf"));
    PdfExport::write(pages, pdf);
    return pdf;
}

// The PDF's first page as a PNG of the page width given; pdftoppm adds ".png" to the name.
bool firstPageToPng(const QString& pdf, const QString& pngWithoutSuffix)
{
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-f"),
                                                QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                                QStringLiteral("-scale-to-x"), QString::number(kPageWidthPixels),
                                                QStringLiteral("-scale-to-y"), QStringLiteral("-1"), pdf, pngWithoutSuffix});
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitStatus() != QProcess::NormalExit || pdftoppm.exitCode() != 0) {
        std::fprintf(stderr, "pdftoppm failed: %s\n", pdftoppm.readAllStandardError().constData());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    PrepareToolForOffscreenDrawing();
    QApplication app(argc, argv);
    const std::optional<QDir> found = ToolOutputFolder(argc, argv, "pictures <output folder>");
    if (!found)
        return 2;
    const QDir& output = *found;
    SharedConnectionFixture database;
    const qint32 manifestKey = FormShipments::AddOrdinaryShipment();
    const qint32 packageKey = qint32(
        QueryRows("SELECT MIN(PackageKey) FROM tblWastePackages WHERE ManifestKey = ?", {manifestKey}).at(0, 0).longValue());

    const QString windows = output.filePath(QStringLiteral("main-window.png"));
    if (!desktop(mainWindowPicture(), containerEditorPicture(packageKey)).save(windows)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(windows));
        return 1;
    }
    QTemporaryDir scratch;
    const QString form = output.filePath(QStringLiteral("form-541"));
    if (!firstPageToPng(form541Pdf(manifestKey, QDir(scratch.path())), form))
        return 1;
    std::printf("%s\n%s.png\n", qPrintable(windows), qPrintable(form));
    return 0;
}
