// A document holds its pages packed, several to a block, as a run finishes them or a file is read,
// and expands them when used. Here random sequences of what the program does with a document's
// pages run on such a document and on the same pages held in a plain list, and the two must read
// alike after every step.
#include "platform/report/Document.h"
#include "platform/report/DrawOpStream.h"
#include "platform/report/PagePacker.h"
#include "platform/report/ReportDocumentFile.h"

#include "support/CraftedReportDocument.h"

#include <QBuffer>
#include <QFile>

#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace {

class RandomPages
{
public:
    explicit RandomPages(unsigned seed) : m_random(seed) {}

    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(m_random); }

    // An operation of any kind but a picture, with null and empty strings, text beyond Latin-1
    // and numbers of either sign, in fewer fonts than a page may ask for.
    DrawOp op()
    {
        static const QString texts[] = {QString(), QStringLiteral(""), QStringLiteral("Co-60"), QStringLiteral("3.7E+10"),
                                        QStringLiteral("Manifest\r\nnotes"), QStringLiteral("\u00b5Ci \u2264 \U0001F4E6")};
        DrawOp op;
        op.kind = DrawOp::Kind(below(int(DrawOp::Kind::Image)));
        op.name = below(8) ? QStringLiteral("txt%1").arg(below(5)) : texts[below(2)];
        op.text = texts[below(6)];
        op.rect = QRect(below(10000) - 500, below(14000), 1 + below(3000), 1 + below(600));
        op.line = QLine(op.rect.topLeft(), op.rect.bottomRight());
        op.font.family = below(2) ? QStringLiteral("Arial") : QStringLiteral("Courier New");
        op.font.pointSize = 8 + below(5) + (below(2) ? 0.5 : 0);
        op.font.bold = below(2) == 1;
        op.align = TextAlign(below(3));
        op.penWidth = below(60);
        op.sliceTop = below(2) ? 0 : below(20000);
        op.wordWrap = below(2) == 1;
        op.checked = below(2) == 1;
        return op;
    }

    // Most pages are of a few operations, some of hundreds: a block holds many or a few.
    Page page()
    {
        Page page;
        page.width = below(2) ? 12240 : 15840;
        page.height = page.width == 12240 ? 15840 : 12240;
        const int count = below(8) ? below(6) : 256 + below(16);
        for (int i = 0; i < count; ++i)
            page.ops.append(op());
        return page;
    }

    TocEntry tocEntry(int pages) { return TocEntry{QStringLiteral("entry %1").arg(below(100)), below(qMax(1, pages)), below(15000)}; }

private:
    std::mt19937 m_random;
};

// The pages and contents of a document, as the plain lists every document once held.
struct PlainPages {
    QString title;
    QList<Page> pages;
    QList<TocEntry> toc;

    Document document(qsizetype mostUncompressedBytes) const
    {
        Document document(mostUncompressedBytes);
        document.setTitle(title);
        for (const Page& page : pages)
            document.addPage(page);
        for (const TocEntry& entry : toc)
            document.addTocEntry(entry);
        return document;
    }
};

// The pages as a run holds them: each packed once the next begins, the last when the run ends.
Document packedAsARun(const PlainPages& plain, qsizetype mostUncompressedBytes)
{
    Document document(mostUncompressedBytes);
    document.setTitle(plain.title);
    for (const Page& page : plain.pages) {
        if (document.pageCount() > 0)
            document.packPage(document.pageCount() - 1);
        document.addPage(page);
    }
    if (document.pageCount() > 0)
        document.packPage(document.pageCount() - 1);
    document.finishPacking();
    for (const TocEntry& entry : plain.toc)
        document.addTocEntry(entry);
    return document;
}

// The document saved and opened again: its file as the program writes it or compressed otherwise,
// its pages held in excerpts of the file's stream that start as far apart as the program's or at
// every block's end, or packed afresh.
Document savedAndOpened(const Document& document, const QTemporaryDir& dir, RandomPages& random)
{
    const QString path = dir.filePath(QStringLiteral("pages.rdf"));
    ReportDocumentFile::save(document, path);
    if (random.below(2)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        file.write(CraftedReportDocument::fileOf(document, CraftedReportDocument::kCompressions[random.below(6)]));
    }
    static const ReportDocumentFile::Excerpts excerpts[] = {ReportDocumentFile::kExcerpts, {0, 1 << 20}, {0, 0}};
    return ReportDocumentFile::open(path, {ReportDocumentFile::kMostPages, ReportDocumentFile::kMostContentBytes,
                                           ReportDocumentFile::kProportions, excerpts[random.below(3)]});
}

void expectAlike(const Document& held, const PlainPages& plain, const std::string& where)
{
    ASSERT_EQ(held.pageCount(), plain.pages.size()) << where;
    for (int p = 0; p < held.pageCount(); ++p)
        ASSERT_EQ(held.page(p), plain.pages.at(p)) << where << ", page " << p + 1;
    ASSERT_EQ(QList<TocEntry>(held.tableOfContents().begin(), held.tableOfContents().end()), plain.toc) << where;
    ASSERT_EQ(held.title(), plain.title) << where;
}

TEST(DocumentPages, RandomUsesOfAPackedDocumentReadAsThePlainPagesTheyStandFor)
{
    const QTemporaryDir dir;
    for (unsigned seed = 1; seed <= 2000; ++seed) {
        RandomPages random(seed);
        PlainPages plain;
        plain.title = QStringLiteral("Report %1").arg(seed);
        for (int p = random.below(6) + 1; p > 0; --p)
            plain.pages.append(random.page());
        for (int e = random.below(4); e > 0; --e)
            plain.toc.append(random.tocEntry(int(plain.pages.size())));
        // Blocks compressed as they close, once a few have, or never.
        const qsizetype most = std::array<qsizetype, 3>{0, 100 * 1024, PagePacker::kMostUncompressedBytes}[random.below(3)];
        // A run's pages, an opened file's, or pages drawn and packed one by one as steps go.
        const int start = random.below(3);
        Document held = start == 0   ? packedAsARun(plain, most)
                        : start == 1 ? savedAndOpened(plain.document(most), dir, random)
                                     : plain.document(most);

        for (int step = 0; step < 12; ++step) {
            const std::string where = "seed " + std::to_string(seed) + ", step " + std::to_string(step);
            const int pages = held.pageCount();
            const int p = pages > 0 ? random.below(pages) : 0;
            switch (random.below(11)) {
            case 0:   // a runner or the printing wizard changes a page in place
                if (pages > 0) {
                    const DrawOp added = random.op();
                    held.editablePage(p).ops.append(added);
                    plain.pages[p].ops.append(added);
                }
                break;
            case 1:
                if (pages > 0 && !plain.pages[p].ops.isEmpty()) {
                    const int o = random.below(int(plain.pages[p].ops.size()));
                    const QString text = QStringLiteral("changed %1").arg(step);
                    held.editablePage(p).ops[o].text = text;
                    plain.pages[p].ops[o].text = text;
                }
                break;
            case 2: {
                const int position = random.below(pages + 1);
                const Page inserted = random.page();
                held.insertPage(position, inserted);
                plain.pages.insert(position, inserted);
                break;
            }
            case 3: {   // pages of another document joined on, with its contents or without
                PlainPages other;
                other.pages.append(random.page());
                other.pages.append(random.page());
                other.toc.append(random.tocEntry(1));
                const Document joined =
                    random.below(4) == 0 ? savedAndOpened(other.document(most), dir, random) : packedAsARun(other, most);
                if (random.below(2)) {
                    held.append(joined);
                    for (TocEntry entry : other.toc) {
                        entry.page += int(plain.pages.size());
                        plain.toc.append(entry);
                    }
                } else {
                    held.appendPages(joined);
                }
                plain.pages.append(other.pages);
                break;
            }
            case 4:   // saved and opened again, now and then: a save writes its file out
                if (random.below(4) == 0)
                    held = savedAndOpened(held, dir, random);
                break;
            case 5: {   // a copy changed leaves the document it was copied from as it was
                Document copy = held;
                if (copy.pageCount() > 0) {
                    copy.editablePage(0).ops.clear();
                    copy.packPage(copy.pageCount() - 1);
                    copy.setPageSize(0, 1, 1);
                }
                break;
            }
            case 6:
                if (random.below(8) == 0) {
                    held.clear();
                    plain.pages.clear();
                    plain.toc.clear();
                }
                break;
            case 7:   // a run packs the page it finished
                if (pages > 0)
                    held.packPage(p);
                break;
            case 8:
                held.finishPacking();
                break;
            case 9:   // a run fills in a value known at its end, on a page packed or not
                if (pages > 0 && !plain.pages[p].ops.isEmpty()) {
                    const int o = random.below(int(plain.pages[p].ops.size()));
                    DrawOp filled = plain.pages[p].ops[o];
                    filled.text = QStringLiteral("of %1").arg(step);
                    filled.align = TextAlign(random.below(3));
                    held.replaceOperation(p, o, filled);
                    plain.pages[p].ops[o] = filled;
                }
                break;
            case 10:   // the printing wizard gives a form's pages legal paper
                if (pages > 0) {
                    held.setPageSize(p, 20160, 12240);
                    plain.pages[p].width = 20160;
                    plain.pages[p].height = 12240;
                }
                break;
            }
            expectAlike(held, plain, where);
        }
        EXPECT_EQ(held.pages(), plain.pages) << "seed " << seed;
        EXPECT_TRUE(held == plain.document(most)) << "seed " << seed;
        EXPECT_TRUE(plain.document(most) == held) << "seed " << seed;
    }
}

// A page is packed in the bytes a report document holds it in, so that a file's pages are held
// packed as they are read: the packer writes what QDataStream writes, and reads both back alike,
// null and empty strings apart.
TEST(DocumentPages, RandomPagesPackInTheBytesOfAReportDocument)
{
    for (unsigned seed = 1; seed <= 2000; ++seed) {
        RandomPages random(seed);
        QList<DrawOp> ops;
        for (int count = random.below(8) ? random.below(40) : 0; count > 0; --count) {
            ops.append(random.op());
            static const QString families[] = {QString(), QStringLiteral(""), QStringLiteral("Liberation Serif")};
            ops.last().font.family = families[random.below(3)];
            ops.last().font.italic = random.below(2) == 1;
            ops.last().font.underline = random.below(2) == 1;
            if (random.below(4) == 0) {   // the bytes of a picture, null, empty or not
                static const QByteArray images[] = {QByteArray(), QByteArray(""), QByteArray("\x89PNG\r\n\x1a\n\0\xff", 10)};
                ops.last().kind = DrawOp::Kind::Image;
                ops.last().image = images[random.below(3)];
            }
        }
        QByteArray streamed;
        {
            QBuffer buffer(&streamed);
            buffer.open(QIODevice::WriteOnly);
            QDataStream out(&buffer);
            out.setVersion(kReportStreamVersion);
            out << qint32(ops.size());
            for (const DrawOp& op : ops)
                out << op;
        }
        QByteArray packed("before");
        PagePacker::appendSerialized(packed, ops);
        ASSERT_EQ(packed.sliced(6), streamed) << "seed " << seed;

        const QList<DrawOp> read = PagePacker::operationsOf(streamed);
        ASSERT_EQ(read, ops) << "seed " << seed;
        for (qsizetype o = 0; o < ops.size(); ++o) {
            ASSERT_EQ(read[o].name.isNull(), ops[o].name.isNull()) << "seed " << seed << ", operation " << o;
            ASSERT_EQ(read[o].text.isNull(), ops[o].text.isNull()) << "seed " << seed << ", operation " << o;
            ASSERT_EQ(read[o].font.family.isNull(), ops[o].font.family.isNull()) << "seed " << seed;
            ASSERT_EQ(read[o].image.isNull(), ops[o].image.isNull()) << "seed " << seed << ", operation " << o;
        }
        // Bytes cut short give the operations whole before the cut, and never read past it.
        const qsizetype cut = random.below(int(streamed.size()));
        const QList<DrawOp> before = PagePacker::operationsOf(QByteArrayView(streamed).first(cut));
        ASSERT_LE(before.size(), ops.size());
        ASSERT_EQ(before, ops.first(before.size())) << "seed " << seed;
    }
}

// A run's blocks of pages are compressed once a document's pass a size: whatever pages a block
// holds, from none to more than a block's bytes, it expands to its own bytes; cut short or stating
// another size, it expands to nothing rather than to other pages.
TEST(DocumentPages, RandomBlocksOfPagesExpandToTheBytesTheyWereCompressedFrom)
{
    for (unsigned seed = 1; seed <= 3000; ++seed) {
        RandomPages random(seed);
        QByteArray block;
        for (int p = random.below(8) ? random.below(12) : 0; p > 0; --p)
            PagePacker::appendSerialized(block, random.page().ops);
        const QByteArray compressed = PagePacker::compressed(block);
        ASSERT_EQ(PagePacker::expanded(compressed), block) << "seed " << seed;

        const qsizetype cut = random.below(int(compressed.size()));
        EXPECT_TRUE(PagePacker::expanded(compressed.first(cut)).isEmpty()) << "seed " << seed << ", cut at " << cut;
        QByteArray otherSize = compressed;
        qToBigEndian(quint32(block.size() + 1 + random.below(1000)), otherSize.data());
        EXPECT_TRUE(PagePacker::expanded(otherSize).isEmpty()) << "seed " << seed;
    }
}

// What packing saves: a block of a form's pages, drawn alike with values of their own, is held in
// a small share of its bytes.
TEST(DocumentPages, ABlockOfPagesDrawnAlikeIsHeldInASmallShareOfItsBytes)
{
    RandomPages random(7);
    Page form;
    for (int o = 0; o < 40; ++o)
        form.ops.append(random.op());
    QByteArray block;
    while (block.size() < PagePacker::kBlockBytes) {
        Page page = form;
        for (DrawOp& op : page.ops)
            if (random.below(4) == 0)
                op.text = QStringLiteral("C-%1").arg(random.below(1000000), 7, 10, QLatin1Char('0'));
        PagePacker::appendSerialized(block, page.ops);
    }
    const QByteArray compressed = PagePacker::compressed(block);
    EXPECT_LT(compressed.size(), block.size() / 5);
    EXPECT_EQ(PagePacker::expanded(compressed), block);
}

} // namespace
