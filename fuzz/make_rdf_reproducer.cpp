// Writes a report document reproducer too large to keep in the repository, a letter page of
// text that expands to millions of characters: make_rdf_reproducer <target>/<file> <output>.
#include "support/CraftedReportDocument.h"

#include <QFile>

#include <cstdio>
#include <optional>

namespace {

using CraftedReportDocument::halfPointWordsNote;
using CraftedReportDocument::textCell;

constexpr int k22Inches = 22 * 1440;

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
    return std::nullopt;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3)
        return 2;
    const std::optional<QList<DrawOp>> ops = pageOf(QString::fromLocal8Bit(argv[1]));
    if (!ops) {
        std::fprintf(stderr, "No report document reproducer is named %s\n", argv[1]);
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    const QByteArray bytes = CraftedReportDocument::fileOf(CraftedReportDocument::letterPageOf(*ops));
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() ? 0 : 1;
}
