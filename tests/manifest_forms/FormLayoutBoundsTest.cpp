// Every control of every printed form layout lies inside its section and the layout's print
// width: a control beyond its section's height prints over the next section's rules, one
// beyond the print width off the paper's printable area.
#include "FormLayouts.h"

#include "manifest_forms/ManifestFormLayout.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>

namespace {

// The width the layout's controls may take: its print width, or when it gives none the
// paper's width between the margins.
int usableWidth(const Report& layout)
{
    if (layout.printWidth() > 0)
        return layout.printWidth();
    return paperDimensions(layout.paperSize(), layout.orientation()).width - layout.margins().left
        - layout.margins().right;
}

// "Section/control" for each control that leaves the area from (0, 0) to the usable width
// and its section's height; a line by either end.
QStringList controlsOutsideTheirSections(const Report& layout)
{
    QStringList outside;
    const int width = usableWidth(layout);
    for (const auto& section : layout.sections()) {
        const QRect area(0, 0, width + 1, section->height() + 1);
        for (const auto& control : section->controls()) {
            const bool inside = control->kind() == ReportControl::Kind::Line
                ? area.contains(control->line().p1()) && area.contains(control->line().p2())
                : area.contains(QRect(control->rect().topLeft(), control->rect().size() - QSize(1, 1)));
            if (!inside)
                outside << section->name() + QLatin1Char('/') + control->name();
        }
    }
    return outside;
}

TEST(FormLayoutBounds, EveryControlInsideItsSectionAndThePrintWidth)
{
    for (const auto& [name, create] : FormLayouts::everyFormLayout()) {
        const std::unique_ptr<Report> layout = create();
        ASSERT_FALSE(layout->sections().empty()) << name.toStdString();
        EXPECT_EQ(controlsOutsideTheirSections(*layout), QStringList()) << name.toStdString();
    }
}

// The check sees a control pushed past either edge of its section or the print width,
// and a rule that runs into the next section.
TEST(FormLayoutBounds, ReportsAControlThatLeavesItsSection)
{
    struct Case {
        const char* layout;
        const char* section;
        const char* control;
        std::function<void(ReportControl&, const Section&, int width)> move;
    };
    const QList<Case> cases{
        {"NRCForm541", "Detail", "lblNucName5",
         [](ReportControl& c, const Section& s, int) { c.setRect(c.rect().translated(0, s.height() - c.rect().top())); }},
        {"BarnwellForm540", "Detail", "linRow15",
         [](ReportControl& c, const Section& s, int) { c.setLine(QLine(c.line().p1(), QPoint(c.line().x2(), s.height() + 15))); }},
        {"WCSForm542", "ManifestKeyHeader", "txtManifestNumber",
         [](ReportControl& c, const Section&, int width) { c.setRect(c.rect().translated(width - c.rect().left() - 10, 0)); }},
        {"ATGForm541", "PageNumHeader", "lblManifestTitle2",
         [](ReportControl& c, const Section&, int) { c.setRect(c.rect().translated(0, -c.rect().top() - 1)); }},
    };
    for (const Case& c : cases) {
        const auto layout = CreateManifestFormLayout(QLatin1String(c.layout));
        const Section& section = layout->section(QLatin1String(c.section));
        c.move(section.control(QLatin1String(c.control)), section, usableWidth(*layout));
        EXPECT_EQ(controlsOutsideTheirSections(*layout), QStringList(QLatin1String(c.section) + '/' + c.control)) << c.layout;
    }
}

}
