// Writes a report document reproducer too large to keep in the repository, a letter page of
// text, or a title or contents, that expands to millions of characters: make_rdf_reproducer <target>/<file> <output>.
#include "support/CraftedReportDocument.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <cstdio>
#include <optional>

namespace {

using CraftedReportDocument::codeUnits;
using CraftedReportDocument::halfPointWordsNote;
using CraftedReportDocument::narrowRichTextCell;
using CraftedReportDocument::repeatedTo;
using CraftedReportDocument::runsPattern;
using CraftedReportDocument::textCell;

constexpr int k22Inches = 22 * 1440;

// Rich text in cells far narrower than a line, page high, side by side: "rdf/rich-text-cell-<width>-
// twips-wide-at-<size>-of-<count>-<characters>.rdf", or "rdf/<cells>-rich-text-cells-..." for more
// than one.
std::optional<QList<DrawOp>> narrowCellsOf(const QString& name)
{
    static const QRegularExpression shape(QStringLiteral(
        R"(^rdf/(?:(\d+)-rich-text-cells|rich-text-cell)-(\d+)-twips-wide-at-(half-a-point|2-points|10-points)-of-(\d+)-([a-z0-9-]+)\.rdf$)"));
    const QRegularExpressionMatch match = shape.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    const QHash<QString, QString> patterns{
        {QStringLiteral("lone-low-surrogates"), codeUnits(u"\xdc00")},
        {QStringLiteral("low-surrogates-and-accents"), codeUnits(u"\xdc00\u0301")},
        {QStringLiteral("latin-and-hebrew-letters"), codeUnits(u"a\u05d0")},
    };
    const QString pattern = patterns.value(match.captured(5), runsPattern(match.captured(5)));
    if (pattern.isEmpty())
        return std::nullopt;
    const QHash<QString, double> sizes{
        {QStringLiteral("half-a-point"), 0.5}, {QStringLiteral("2-points"), 2}, {QStringLiteral("10-points"), 10}};
    DrawOp cell = narrowRichTextCell(match.captured(2).toInt(), sizes.value(match.captured(3)),
                                     repeatedTo(pattern, match.captured(4).toLongLong()));
    QList<DrawOp> cells;
    for (int c = match.captured(1).isEmpty() ? 1 : match.captured(1).toInt(); c > 0; --c) {
        cells.append(cell);
        cell.rect.translate(1440, 0);
    }
    return cells;
}

// Control names and font families far longer than any the program gives.
std::optional<QList<DrawOp>> longStringsOf(const QString& name)
{
    DrawOp cell = textCell(QRect(1440, 1440, 1440, 200), 10, 4);
    if (name == QLatin1String("rdf/control-name-of-16M-characters.rdf")
        || name == QLatin1String("rdf/control-name-of-32M-characters.rdf")) {
        cell.name = QString((name.contains(QLatin1String("16M")) ? 16 : 32) << 20, u'n');
        return QList<DrawOp>{cell};
    }
    if (name == QLatin1String("rdf/font-family-of-32M-characters.rdf")
        || name == QLatin1String("rdf/font-family-of-64M-characters.rdf")) {
        cell.font.family = QString((name.contains(QLatin1String("32M")) ? 32 : 64) << 20, u'f');
        return QList<DrawOp>{cell};
    }
    static const QRegularExpression pictures(QStringLiteral(R"(^rdf/(\d+)-pictures?-of-(\d+)M-bytes\.rdf$)"));
    if (const QRegularExpressionMatch match = pictures.match(name); match.hasMatch()) {
        DrawOp picture;
        picture.kind = DrawOp::Kind::Image;
        picture.rect = QRect(1440, 1440, 1440, 1440);
        picture.image = QByteArray(match.captured(2).toInt() << 20, '\0');
        return QList<DrawOp>(match.captured(1).toInt(), picture);
    }
    if (name == QLatin1String("rdf/200-controls-named-in-100000-characters.rdf")
        || name == QLatin1String("rdf/400-controls-named-in-100000-characters.rdf")) {
        QList<DrawOp> cells;
        for (int c = name.startsWith(QLatin1String("rdf/200")) ? 200 : 400; c > 0; --c) {
            cell.name = QString::number(c) + QString(100000, u'n');
            cells.append(cell);
        }
        return cells;
    }
    return std::nullopt;
}

// The operations of the one letter page of the document named.
std::optional<QList<DrawOp>> pageOf(const QString& name)
{
    const QRect page(0, 0, 12240, 15840);
    if (name == QLatin1String("rdf/22-inch-cell-at-a-tenth-of-a-point-of-8M-characters.rdf"))
        return QList<DrawOp>{textCell(QRect(0, 0, k22Inches, k22Inches), 0.1, 8 << 20)};
    if (name == QLatin1String("rdf/22-inch-cell-at-a-tenth-of-a-point-of-64M-characters.rdf"))
        return QList<DrawOp>{textCell(QRect(0, 0, k22Inches, k22Inches), 0.1, 64 << 20)};
    if (name == QLatin1String("rdf/page-size-cell-at-1-point-of-64M-characters.rdf"))
        return QList<DrawOp>{textCell(page, 1, 64 << 20)};
    if (name == QLatin1String("rdf/127-page-size-cells-of-1M-characters-at-1-point.rdf"))
        return QList<DrawOp>(127, textCell(page, 1, 1 << 20));
    if (name == QLatin1String("rdf/3-page-size-cells-of-100000-characters-at-1-point.rdf"))
        return QList<DrawOp>(3, textCell(page, 1, 100000));
    if (name == QLatin1String("rdf/rich-text-operation-of-8-MB-of-words-at-half-a-point.rdf"))
        return QList<DrawOp>{halfPointWordsNote(8 << 20)};
    if (auto ops = narrowCellsOf(name))
        return ops;
    return longStringsOf(name);
}

// A title, or table-of-contents entries, far longer than any a report gives, over a page of
// one cell: "rdf/title-of-<n>M-characters.rdf", "rdf/<n>-contents-entries-of-<m>-characters.rdf".
std::optional<Document> longTitlesOf(const QString& name)
{
    static const QRegularExpression title(QStringLiteral(R"(^rdf/title-of-(\d+)M-characters\.rdf$)"));
    static const QRegularExpression entries(QStringLiteral(R"(^rdf/(\d+)-contents-entries-of-(\d+)-characters\.rdf$)"));
    Document document = CraftedReportDocument::letterPageOf({textCell(QRect(1440, 1440, 1440, 200), 10, 4)});
    if (const QRegularExpressionMatch match = title.match(name); match.hasMatch()) {
        document.setTitle(QString(match.captured(1).toInt() << 20, u't'));
        return document;
    }
    if (const QRegularExpressionMatch match = entries.match(name); match.hasMatch()) {
        for (int e = match.captured(1).toInt(); e > 0; --e)
            document.addTocEntry(TocEntry{QString::number(e) + QString(match.captured(2).toInt(), u'e'), 0, 0});
        return document;
    }
    return std::nullopt;
}

std::optional<Document> documentOf(const QString& name)
{
    if (const std::optional<QList<DrawOp>> ops = pageOf(name))
        return CraftedReportDocument::letterPageOf(*ops);
    return longTitlesOf(name);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3)
        return 2;
    const std::optional<Document> document = documentOf(QString::fromLocal8Bit(argv[1]));
    if (!document) {
        std::fprintf(stderr, "No report document reproducer is named %s\n", argv[1]);
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    const QByteArray bytes = CraftedReportDocument::fileOf(*document);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() ? 0 : 1;
}
