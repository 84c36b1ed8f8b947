/*
 * Runs manifest form layouts and compares their sections, drawing operations and PDF text with
 * what a test expects. A test usually gets its document from runLayout and passes it on to the
 * margin or PDF check; expectTypesRun instead calls back into the test for each run. A failed
 * ASSERT in these void helpers leaves just the helper, and the calling test goes on.
 */
#include "SiteFormChecks.h"

#include "platform/report/PdfExport.h"

#include "support/SampleReport.h"

#include <gtest/gtest.h>

namespace SiteFormChecks {

const Document& runLayout(std::unique_ptr<ManifestFormLayout>& layout, const QString& layoutName,
                          qint32 manifestKey, const Value& manType)
{
    // Destroys the caller's previous layout. Key and type must be set before run.
    layout = CreateManifestFormLayout(layoutName);
    layout->lngManifestKey = manifestKey;
    layout->strManSubType = manType;
    return layout->run();
}

void expectSections(const Report& layout, const QList<SectionRow>& sections)
{
    // The loop indexes the layout by the expected count, so a mismatch must stop here.
    ASSERT_EQ(layout.sections().size(), size_t(sections.size()));
    for (int i = 0; i < sections.size(); ++i) {
        const SectionRow& want = sections[i];
        const Section& section = *layout.sections()[size_t(i)];
        EXPECT_EQ(section.name(), want.name);
        EXPECT_EQ(section.kind(), want.kind) << want.name;
        EXPECT_EQ(section.height(), want.height) << want.name;
        EXPECT_EQ(section.groupField(), want.groupField) << want.name;
    }
}

void expectInsideMargins(const Document& doc, const QRect& inside, const char* layoutName)
{
    for (int p = 0; p < doc.pageCount(); ++p) {
        const Page& page = doc.page(p);
        EXPECT_EQ(page.width, 20160) << layoutName;
        EXPECT_EQ(page.height, 12240) << layoutName;
        for (const DrawOp& op : page.ops) {
            // Normalized, so a line drawn leftwards or upwards still gives a proper rectangle.
            const QRect area = op.kind == DrawOp::Kind::Line ? QRect(op.line.p1(), op.line.p2()).normalized() : op.rect;
            EXPECT_TRUE(inside.contains(area)) << layoutName << " page " << p + 1 << " " << op.name.toStdString();
        }
    }
}

QStringList printedPages(const Document& doc, const QString& pdf, int pageCount)
{
    PdfExport::write(doc, pdf);
    // Empty parts are dropped, so a page without any text makes the count fall short.
    const QStringList pages = pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    EXPECT_EQ(pages.size(), pageCount) << pdf.toStdString();
    EXPECT_TRUE(pdfInfo(pdf).contains("1008 x 612 pts")) << "legal landscape";
    return pages;
}

void expectTypesRun(const QList<std::pair<const char*, const char*>>& typesOnLayouts, const TypeRun& run,
                    const TypeCheck& check)
{
    for (const auto& [type, layoutName] : typesOnLayouts) {
        SCOPED_TRACE(std::string(type) + " on " + layoutName);
        const ManifestTypeInfo info = GetManifestTypeInfo(QLatin1String(type), false);
        ASSERT_TRUE(info.SiteLayout);
        // A pointer, because a reference declared inside ASSERT_NO_THROW would not outlive its
        // block.
        const Document* doc = nullptr;
        ASSERT_NO_THROW(doc = &run(QLatin1String(layoutName), QString::fromLatin1(type)));
        ASSERT_EQ(doc->pageCount(), 2);
        check(info, *doc);
    }
}

}
