// Special nuclear material of a weight below the fourth decimal of a gram, as the nuclide window
// weighs a small plutonium activity, printed by every layout family: Form 541 item 1 states it,
// never as 0 or "not present", and Form 542 item 11B with it.
#include "Form541PageFixture.h"
#include "FormLayouts.h"

#include "container_editor/NuclideEntry.h"
#include "containers/clsPackageNuclide.h"
#include "manifest_editor/Form542AutoFill.h"
#include "manifests/clsManifest.h"
#include "platform/report/PdfExport.h"
#include "platform/value/ValueConvert.h"

#include "support/SampleReport.h"
#include "support/TestFolder.h"

#include <QRegularExpression>

namespace {

using SmallMaterialWeights = Form541PageFixture;

// The printout's first page that holds the control.
Page firstPageWith(const Document& printout, const QString& control)
{
    for (int p = 0; p < printout.pageCount(); ++p) {
        Page page = printout.page(p);
        if (page.find(control))
            return page;
    }
    ADD_FAILURE() << "no page holds " << control.toStdString();
    return Page();
}

// The words of a PDF page that draws only the named controls of the page, in their places.
QStringList printedWordsOf(const Page& page, const QStringList& controls, const QString& pdf)
{
    Page only = page;
    only.ops.clear();
    for (const DrawOp& op : page.ops)
        if (controls.contains(op.name))
            only.ops.append(op);
    Document document;
    document.addPage(only);
    PdfExport::write(document, pdf);
    return pdfText(pdf).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

TEST_F(SmallMaterialWeights, PlutoniumOfHundredThousandthsOfAGramPrintsInEveryFamily)
{
    clsPackageNuclide weighed;
    weighed.setNuclideName(Value(QStringLiteral("Pu-241")));
    weighed.setActivityCi(Value(0.003));
    CalcSourceAndSnmWeights(weighed);
    ASSERT_EQ(CStr(weighed.Weight()), "3.00000E-05");
    ASSERT_EQ(CStr(weighed.WeightUnit()), "gms");
    const Value container = manifest.addContainer(Value());
    addNuclide(container, "Pu-241", 0.003, {{"Weight", weighed.Weight()}, {"WeightUnit", weighed.WeightUnit()}});
    addWasteDesc(container, {{"GenKey", manifest.genKey()}});
    clsManifest record;
    record.Load(manifest.key());
    const auto grouping = Form542AutoFill::Grouping::Generator;
    ASSERT_EQ(Form542AutoFill::Append(record, Form542AutoFill::Rows(manifest.key(), grouping), grouping), 1);
    record.Save(false);

    TestFolder folder;
    for (const QString& type : FormLayouts::kTypeOfEachFamily) {
        SCOPED_TRACE(type.toStdString());
        const Document printout = FormLayouts::printForms(manifest.key(), type);
        const Page form541 = firstPageWith(printout, QStringLiteral("txtSNM"));
        EXPECT_EQ(form541.text("txtPuWeight"), "3.0000E-05");
        EXPECT_EQ(form541.text("txtPuCount"), "1 Container");
        EXPECT_EQ(form541.text("txtSNM"), "3.0000E-05");
        EXPECT_EQ(form541.text("txtU235Weight"), "NP") << "no uranium: not present";
        EXPECT_EQ(printedWordsOf(form541, {"txtPuWeight", "txtSNM"}, folder.filePath(type + ".pdf")),
                  QStringList({"3.0000E-05", "3.0000E-05"}));
        EXPECT_EQ(firstPageWith(printout, QStringLiteral("txtBlock11B")).text("txtBlock11B"), "3.0000E-05");
    }
}

} // namespace
