// Every fixed text of every printed form layout fits its box: laid out as the page lays it
// out, in its font and word-wrapped in its box's width, a caption (and block 10's
// certification, as long as the published statement) needs no more height than its box has.
// A text taller than its box is cut at the box's foot, its last lines hidden under the block
// below.
#include "FormLayouts.h"

#include "manifest_forms/ManifestFormLayout.h"
#include "manifest_forms/ManifestFormTexts.h"
#include "platform/report/PageRenderer.h"
#include "support/ManifestFormFixture.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>

namespace {

const QString kCertificationEntry = QStringLiteral("ShipperCertification");

// The layout with the texts it prints by name: the built-in ones, and the certification.
void putPrintedTexts(Report& layout)
{
    ManifestFormTexts::BuiltIn().ApplyTo(layout);
    for (const auto& section : layout.sections())
        for (const auto& control : section->controls())
            if (control->textEntry() == kCertificationEntry)
                control->setText(ManifestFormFixture::kPublishedLengthCertification);
}

// "Section/control needs n twips, has m" for each label and check-box caption whose text
// needs more height than its box gives it.
QStringList textsTallerThanTheirBoxes(const Report& layout)
{
    QStringList cut;
    for (const auto& section : layout.sections())
        for (const auto& control : section->controls()) {
            if (control->kind() != ReportControl::Kind::Label && control->kind() != ReportControl::Kind::CheckBox)
                continue;
            const DrawOp op = control->drawOp(QPoint(), control->rect().height());
            const int needed = PageRenderer::textHeightOf(op);
            const int height = PageRenderer::textCellOf(op).height();
            if (needed > height)
                cut << QStringLiteral("%1/%2 needs %3 twips, has %4").arg(section->name(), control->name()).arg(needed).arg(height);
        }
    return cut;
}

TEST(FormTextFit, EveryFixedTextFitsItsBox)
{
    for (const auto& [name, create] : FormLayouts::everyFormLayout()) {
        const std::unique_ptr<Report> layout = create();
        putPrintedTexts(*layout);
        EXPECT_EQ(textsTallerThanTheirBoxes(*layout), QStringList()) << name.toStdString();
    }
}

// The check sees a caption whose box is too low or too narrow, a check box's caption in the
// room beside its square, and the certification that block 10 prints.
TEST(FormTextFit, ReportsATextTallerThanItsBox)
{
    struct Case {
        const char* layout;
        const char* section;
        const char* control;
        std::function<void(ReportControl&)> change;
        const char* flagged;
    };
    const auto lowerBy = [](int twips) {
        return [twips](ReportControl& c) { c.setRect(c.rect().adjusted(0, 0, 0, -twips)); };
    };
    const QList<Case> cases{
        {"NRCForm540", "ManifestKeyHeader", "lblItem10Text", lowerBy(30), "lblItem10Text needs 549 twips, has 540"},
        {"BarnwellForm540", "ManifestKeyHeader", "lblItem11", [](ReportControl& c) { c.setRect(c.rect().adjusted(0, 0, -2500, 0)); },
         "lblItem11 needs 549 twips, has 420"},
        // The caption would fit the check box's width, but not the room beside its square.
        {"NRCForm540", "ManifestKeyHeader", "chkGenType", [](ReportControl& c) { c.setRect(QRect(c.rect().topLeft(), QSize(2000, 195))); },
         "chkGenType needs 318 twips, has 195"},
        {"MaterialsShippingRecord", "PageNumHeader", "PageNumHeader_Label23", lowerBy(20),
         "PageNumHeader_Label23 needs 135 twips, has 130"},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<Report> layout = FormLayouts::create(QLatin1String(c.layout));
        putPrintedTexts(*layout);
        c.change(layout->section(QLatin1String(c.section)).control(QLatin1String(c.control)));
        EXPECT_EQ(textsTallerThanTheirBoxes(*layout), QStringList(QLatin1String(c.section) + '/' + c.flagged)) << c.layout;
    }
}

}
