#include "platform/report/LayoutLoader.h"

#include "platform/error/VsError.h"
#include "platform/report/Report.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace LayoutLoader {

namespace {

// Far above any real layout.
constexpr qint64 kMaxLayoutSize = 16 * 1024 * 1024;

class Loader
{
public:
    Loader(Report& report, const QString& layoutName) : m_report(report), m_name(layoutName) {}

    void load(const QByteArray& json)
    {
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
        if (parseError.error != QJsonParseError::NoError || !doc.isObject())
            fail(QStringLiteral("not a layout definition (%1 at offset %2)")
                     .arg(parseError.errorString())
                     .arg(parseError.offset));
        const QJsonObject root = doc.object();
        m_report.setTitle(root.value(QLatin1String("title")).toString(m_report.title()));
        m_report.setPrintWidth(length(root.value(QLatin1String("printWidth")), m_report.printWidth(),
                                      QStringLiteral("printWidth")));
        const QString paper = root.value(QLatin1String("paper")).toString(QStringLiteral("letter"));
        m_report.setPaperSize(choose<PaperSize>(paper, {{"letter", PaperSize::Letter}, {"legal", PaperSize::Legal}},
                                                QStringLiteral("paper")));
        const QString orientation = root.value(QLatin1String("orientation")).toString(QStringLiteral("portrait"));
        m_report.setOrientation(choose<Orientation>(
            orientation, {{"portrait", Orientation::Portrait}, {"landscape", Orientation::Landscape}},
            QStringLiteral("orientation")));
        if (root.contains(QLatin1String("margins"))) {
            const QList<int> m = numbers(root.value(QLatin1String("margins")), 4, QStringLiteral("margins"));
            m_report.margins() = Margins{m[0], m[1], m[2], m[3]};
        }
        for (const QJsonValue& section : root.value(QLatin1String("sections")).toArray())
            loadSection(section.toObject());
    }

private:
    template <typename T>
    T choose(const QString& text, std::initializer_list<std::pair<const char*, T>> choices, const QString& what) const
    {
        for (const auto& [name, value] : choices)
            if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return value;
        fail(QStringLiteral("unknown %1 \"%2\"").arg(what, text));
    }

    // A length or position in twips; anything but a whole number a page can hold is refused.
    int length(const QJsonValue& value, int defaultValue, const QString& what) const
    {
        if (value.isUndefined())
            return defaultValue;
        const double number = value.toDouble(std::numeric_limits<double>::quiet_NaN());
        if (!(number >= -kMaxPageTwips && number <= kMaxPageTwips) || number != std::trunc(number))
            fail(QStringLiteral("%1 is not a length a page can hold").arg(what));
        return int(number);
    }

    QList<int> numbers(const QJsonValue& value, int count, const QString& what) const
    {
        const QJsonArray array = value.toArray();
        if (array.size() != count)
            fail(QStringLiteral("%1 needs %2 numbers").arg(what).arg(count));
        QList<int> result;
        for (const QJsonValue& n : array)
            result.append(length(n, 0, what));
        return result;
    }

    void loadSection(const QJsonObject& object)
    {
        using K = Section::Kind;
        const QString name = object.value(QLatin1String("name")).toString();
        if (name.isEmpty())
            fail(QStringLiteral("a section has no name"));
        const K kind = choose<K>(object.value(QLatin1String("kind")).toString(),
                                 {{"reportHeader", K::ReportHeader}, {"pageHeader", K::PageHeader},
                                  {"groupHeader", K::GroupHeader}, {"detail", K::Detail},
                                  {"groupFooter", K::GroupFooter}, {"pageFooter", K::PageFooter},
                                  {"reportFooter", K::ReportFooter}},
                                 QStringLiteral("section kind"));
        Section& section = m_report.addSection(kind, name);
        section.setHeight(length(object.value(QLatin1String("height")), 0, name + QStringLiteral(" height")));
        section.setGroupField(object.value(QLatin1String("groupField")).toString());
        section.setNewPageBefore(object.value(QLatin1String("newPageBefore")).toBool());
        section.setNewPageAfter(object.value(QLatin1String("newPageAfter")).toBool());
        section.setVisible(object.value(QLatin1String("visible")).toBool(true));
        if (kind == K::GroupHeader && section.groupField().isEmpty())
            fail(QStringLiteral("group header %1 names no group field").arg(name));
        for (const QJsonValue& control : object.value(QLatin1String("controls")).toArray())
            loadControl(section, control.toObject());
    }

    void loadControl(Section& section, const QJsonObject& object)
    {
        using K = ReportControl::Kind;
        const QString name = object.value(QLatin1String("name")).toString();
        if (name.isEmpty())
            fail(QStringLiteral("a control of section %1 has no name").arg(section.name()));
        const K kind = choose<K>(object.value(QLatin1String("type")).toString(),
                                 {{"label", K::Label}, {"textBox", K::TextBox}, {"checkBox", K::CheckBox},
                                  {"richText", K::RichText}, {"line", K::Line}, {"rectangle", K::Rectangle},
                                  {"image", K::Image}, {"subReport", K::SubReport}},
                                 QStringLiteral("control type"));
        ReportControl& control = section.addControl(kind, name);
        if (kind == K::Line) {
            const QList<int> l = numbers(object.value(QLatin1String("line")), 4, name + QStringLiteral(" line"));
            control.setLine(QLine(l[0], l[1], l[2], l[3]));
        } else {
            const QList<int> r = numbers(object.value(QLatin1String("rect")), 4, name + QStringLiteral(" rect"));
            control.setRect(QRect(r[0], r[1], r[2], r[3]));
        }
        const QJsonObject font = object.value(QLatin1String("font")).toObject();
        FontSpec spec;
        spec.family = font.value(QLatin1String("family")).toString(spec.family);
        spec.pointSize = font.value(QLatin1String("size")).toDouble(spec.pointSize);
        if (!IsFontSize(spec.pointSize))
            fail(QStringLiteral("the font size of %1 is not one a font can have").arg(name));
        spec.bold = font.value(QLatin1String("bold")).toBool();
        spec.italic = font.value(QLatin1String("italic")).toBool();
        spec.underline = font.value(QLatin1String("underline")).toBool();
        control.setFont(spec);
        control.setAlignment(choose<TextAlign>(object.value(QLatin1String("align")).toString(QStringLiteral("left")),
                                               {{"left", TextAlign::Left}, {"right", TextAlign::Right},
                                                {"center", TextAlign::Center}},
                                               QStringLiteral("alignment")));
        control.setDataField(object.value(QLatin1String("dataField")).toString());
        control.setOutputFormat(object.value(QLatin1String("format")).toString());
        control.setCanGrow(object.value(QLatin1String("canGrow")).toBool());
        control.setWordWrap(object.value(QLatin1String("wordWrap")).toBool(true));
        control.setVisible(object.value(QLatin1String("visible")).toBool(true));
        control.setPenWidth(length(object.value(QLatin1String("penWidth")), 15, name + QStringLiteral(" penWidth")));
        if (object.contains(QLatin1String("checked")))
            control.setValue(Value(object.value(QLatin1String("checked")).toBool()));
        control.setText(object.value(QLatin1String("text")).toString());
        if (kind == K::Image)
            control.setImage(imageData(object, name));
        if (object.contains(QLatin1String("summary"))) {
            const QJsonObject summary = object.value(QLatin1String("summary")).toObject();
            using S = ReportControl::SummaryType;
            control.setSummary(choose<S>(summary.value(QLatin1String("type")).toString(),
                                         {{"grandTotal", S::GrandTotal}, {"pageCount", S::PageCount}},
                                         QStringLiteral("summary type")),
                               summary.value(QLatin1String("running")).toBool(),
                               summary.value(QLatin1String("distinctField")).toString());
        }
    }

    QByteArray imageData(const QJsonObject& object, const QString& name) const
    {
        if (object.contains(QLatin1String("data")))
            return QByteArray::fromBase64(object.value(QLatin1String("data")).toString().toLatin1());
        // Only a picture of the program's own resources, named without any path.
        const QString resource = object.value(QLatin1String("resource")).toString();
        static const QRegularExpression bareName(QStringLiteral(R"(^[A-Za-z0-9_][A-Za-z0-9_.-]*$)"));
        if (!bareName.match(resource).hasMatch())
            fail(QStringLiteral("the picture of %1 must be named by a resource name, not \"%2\"").arg(name, resource));
        QFile file(QStringLiteral(":/images/") + resource);
        if (!file.open(QIODevice::ReadOnly))
            fail(QStringLiteral("the picture of %1 (%2) is not one of the program's pictures").arg(name, resource));
        return file.readAll();
    }

    [[noreturn]] void fail(const QString& message) const
    {
        throw VsError(VsErrorNumber::InvalidProcedureCall,
                      QStringLiteral("Report layout %1: %2").arg(m_name, message), QStringLiteral("Report"));
    }

    Report& m_report;
    QString m_name;
};

}

void load(Report& report, const QByteArray& json, const QString& layoutName)
{
    Loader(report, layoutName).load(json);
}

void loadFile(Report& report, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw VsError(VsErrorNumber::FileNotFound, QStringLiteral("Report layout %1 cannot be read").arg(path),
                      QStringLiteral("Report"));
    if (file.size() > kMaxLayoutSize)
        throw VsError(VsErrorNumber::InvalidFileFormat,
                      QStringLiteral("Report layout %1 is larger than 16 MB and cannot be read").arg(path),
                      QStringLiteral("Report"));
    load(report, file.readAll(), path);
}

}
