// A document holds its table of contents packed, the texts of many entries compressed together.
// Here random sequences of what the program does with a table of contents (a report adds entries
// and places them, documents are joined, the preview and a save read them, a new run clears them)
// run on a packed table and on a plain list, and the two must read alike after every step.
#include "platform/report/TableOfContents.h"

#include <gtest/gtest.h>

#include <random>

namespace {

class RandomEntries
{
public:
    explicit RandomEntries(unsigned seed) : m_random(seed) {}

    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(m_random); }

    // Null and empty texts, container numbers, and texts up to past the longest a report gives,
    // of letters of both directions and of surrogate pairs.
    QString text()
    {
        switch (below(6)) {
        case 0:
            return QString();
        case 1:
            return QStringLiteral("");
        case 2:
            return QStringLiteral("C-%1").arg(below(100000), 6, 10, QLatin1Char('0'));
        case 3:
            return QString(below(300), QChar(u'a' + below(26)));
        case 4:
            return QString::fromUtf16(u"\u05d0\U0001F600 ").repeated(below(40));
        default:
            return QStringLiteral("UN%1 %2").arg(2900 + below(100)).arg(QString(below(80), u'g'));
        }
    }

    TocEntry entry() { return TocEntry{text(), below(20000), below(15840)}; }

private:
    std::mt19937 m_random;
};

void expectAlike(const TableOfContents& packed, const QList<TocEntry>& plain, const std::string& where)
{
    ASSERT_EQ(packed.size(), plain.size()) << where;
    ASSERT_EQ(packed.isEmpty(), plain.isEmpty()) << where;
    qsizetype i = 0;
    for (const TocEntry& entry : packed) {
        ASSERT_EQ(entry, plain.at(i)) << where << ", entry " << i;
        ASSERT_EQ(entry.text.isNull(), plain.at(i).text.isNull()) << where << ", entry " << i;
        ++i;
    }
}

TEST(TableOfContents, RandomUsesReadAsThePlainListTheyStandFor)
{
    for (unsigned seed = 1; seed <= 3000; ++seed) {
        RandomEntries random(seed);
        TableOfContents packed;
        QList<TocEntry> plain;
        for (int step = 0; step < 16; ++step) {
            const std::string where = "seed " + std::to_string(seed) + ", step " + std::to_string(step);
            switch (random.below(8)) {
            case 0:
            case 1: {   // a report's sections add entries, a few or some blocks' worth
                for (int e = random.below(4) ? random.below(4) : random.below(400); e > 0; --e) {
                    const TocEntry entry = random.entry();
                    packed.append(entry);
                    plain.append(entry);
                }
                break;
            }
            case 2:   // the runner places the entries its section added
                if (!plain.isEmpty()) {
                    const int i = random.below(int(plain.size()));
                    const int page = random.below(20000);
                    const int top = random.below(15840);
                    packed.setPlace(i, page, top);
                    plain[i].page = page;
                    plain[i].top = top;
                }
                break;
            case 3: {   // another document's contents joined on, or the document's own
                const int offset = random.below(100);
                const bool own = random.below(4) == 0 && plain.size() < 1000;
                TableOfContents other;
                QList<TocEntry> joined = own ? plain : QList<TocEntry>();
                for (int e = own ? 0 : random.below(300); e > 0; --e) {
                    const TocEntry entry = random.entry();
                    other.append(entry);
                    joined.append(entry);
                }
                packed.append(own ? packed : other, offset);
                for (TocEntry entry : joined) {
                    entry.page += offset;
                    plain.append(entry);
                }
                break;
            }
            case 4:   // the preview reads entries as their rows are drawn, anywhere in the list
                for (int r = 0; r < 8 && !plain.isEmpty(); ++r) {
                    const int i = random.below(int(plain.size()));
                    ASSERT_EQ(packed.at(i), plain.at(i)) << where << ", entry " << i;
                }
                break;
            case 5: {   // a copy changed leaves the table it was copied from as it was
                TableOfContents copy = packed;
                copy.append(random.entry());
                if (!copy.isEmpty())
                    copy.setPlace(0, -1, -1);
                break;
            }
            case 6:
                ASSERT_TRUE(TableOfContents(packed) == packed) << where;
                break;
            case 7:
                if (random.below(4) == 0) {
                    packed.clear();
                    plain.clear();
                }
                break;
            }
            expectAlike(packed, plain, where);
        }
    }
}

} // namespace
