// Rich text of legal shape and hostile size, laid out as a rich-text box prints it, each at a
// size and at twice it: line and paragraph breaks at half a point, a font name of tens of
// thousands of characters with words set in it, plain text of line ends alone, paragraphs of the
// largest font shown in a rich-text box, and small type and formats changed word by word (words
// and tabs at half a point, bold toggled between one-letter words, a size changed before each
// word); one word far longer than a line, at 10 points and at half a point, laid out and shown in
// a rich-text box, and the words that a table row of cells, nested-table cells and Unicode
// characters with the longest fallback make; the runs of the layout inside words (letters of both
// directions and digits, embeddings and isolates, letters changing format joined by no-break
// spaces, words of 99 direction changes); runs of one letter at 1,513.5 points; a character no
// font sets at each of many sizes; and a tall note cut into pages and exported to PDF and RTF a
// slice a page. Each is laid out or refused, and cut, in time that grows with the text; the
// process may hold at most 20 times the text's size and 100 MB more (the counters peak_MB and
// allowed_MB), and take max(2 s, 0.2 s per MB) (allowed_s).
// The costliest shapes at the ceiling of one text's characters, laid out and shown in a
// rich-text box, show what the ceiling costs.
#include "platform/error/VsError.h"
#include "platform/report/Document.h"
#include "platform/report/PdfExport.h"
#include "platform/report/RtfExport.h"
#include "platform/rtf/FontFamilies.h"
#include "platform/rtf/RichTextLayout.h"
#include "platform/text/TextCeiling.h"
#include "platform/windows/RichTextBox.h"

#include "support/HostileInputBounds.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextEdit>

#include <algorithm>
#include <functional>

#include <benchmark/benchmark.h>

namespace {

const QFont& shapeFont()
{
    static const QFont font = FontFamilies::twipFont(QStringLiteral("Arial"), 10, false, false, false);
    return font;
}

QString shapeOfSize(const QString& head, const QString& unit, qint64 size)
{
    return head + unit.repeated(qMax<qint64>(1, (size - head.size()) / unit.size())) + u'}';
}

// Runs show on the text in every iteration, a refusal included, with the peak memory of the runs.
void measureShape(benchmark::State& state, const QString& text, const std::function<void(const QString&)>& show)
{
    MeasureHostileInput(state, text.size(), [&] {
        try {
            show(text);
        } catch (const VsError&) {
        }
    });
    state.SetBytesProcessed(state.iterations() * text.size());
}

void layOut(const QString& text)
{
    const RichTextLayout layout(text, 4320, shapeFont());
    layout.sliceText(0, layout.sliceHeight(0, 1440, true));
}

void showInBox(const QString& text)
{
    QTextEdit box;
    ShowRichText(&box, text, shapeFont());
    benchmark::DoNotOptimize(box.document()->size());
}

const QString kHalfPoint = QStringLiteral("{\\rtf1\\ansi\\deff0 \\fs1 ");

void BM_RichTextOfLineBreaksAtHalfAPoint(benchmark::State& state)
{
    measureShape(state, shapeOfSize(kHalfPoint, QStringLiteral("\\line "), state.range(0)), layOut);
}
BENCHMARK(BM_RichTextOfLineBreaksAtHalfAPoint)->Arg(300'000)->Arg(600'000)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_RichTextOfParagraphBreaksAtHalfAPoint(benchmark::State& state)
{
    measureShape(state, shapeOfSize(kHalfPoint, QStringLiteral("\\par "), state.range(0)), layOut);
}
BENCHMARK(BM_RichTextOfParagraphBreaksAtHalfAPoint)->Arg(8 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond)->Iterations(1);

// Half the text is the name of the one font of the table, the other half words set in it.
void BM_RichTextInALongFontName(benchmark::State& state)
{
    const QString head = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 ") + QString(state.range(0) / 2, u'A')
                       + QStringLiteral(";}}\\f0 ");
    measureShape(state, shapeOfSize(head, QStringLiteral("ab "), state.range(0)), layOut);
}
BENCHMARK(BM_RichTextInALongFontName)->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PlainTextOfLineEnds(benchmark::State& state)
{
    measureShape(state, QStringLiteral("\r\n").repeated(state.range(0) / 2), layOut);
}
BENCHMARK(BM_PlainTextOfLineEnds)->Arg(8 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RichTextBoxOfLargestFontParagraphs(benchmark::State& state)
{
    measureShape(state, shapeOfSize(QStringLiteral("{\\rtf1\\fs3276 "), QStringLiteral("\\par "), state.range(0)), showInBox);
}
BENCHMARK(BM_RichTextBoxOfLargestFontParagraphs)->Arg(25'000)->Arg(50'000)->Unit(benchmark::kMillisecond)->Iterations(2);

const QString kPlain = QStringLiteral("{\\rtf1\\ansi\\deff0 ");
const QString kLetters = QStringLiteral("abcdefghij");

// Text of the head and the unit repeated to the size of the run, laid out or shown in a box.
void BM_RichTextOfUnits(benchmark::State& state, const QString& head, const QString& unit,
                        void (*show)(const QString&))
{
    measureShape(state, shapeOfSize(head, unit, state.range(0)), show);
}

void atSizeAndTwice(benchmark::internal::Benchmark* benchmark, int64_t size)
{
    benchmark->Arg(size)->Arg(2 * size)->Unit(benchmark::kMillisecond)->Iterations(1);
}

// One word far longer than a line.
BENCHMARK_CAPTURE(BM_RichTextOfUnits, one_long_word, kPlain, kLetters, layOut)->Apply([](auto* b) {
    atSizeAndTwice(b, 128 << 10);
});
BENCHMARK_CAPTURE(BM_RichTextOfUnits, one_long_word_at_half_a_point, kHalfPoint, kLetters, layOut)->Apply([](auto* b) {
    atSizeAndTwice(b, 1 << 20);
});
BENCHMARK_CAPTURE(BM_RichTextOfUnits, one_long_word_in_a_box, kPlain, kLetters, showInBox)->Apply([](auto* b) {
    atSizeAndTwice(b, 128 << 10);
});
// Cells of one table row, nested-table cells, and Unicode characters whose fallback would
// swallow the spaces up to the next one.
BENCHMARK_CAPTURE(BM_RichTextOfUnits, table_row_of_cells, kPlain + QStringLiteral("\\trowd\\cellx1000\\pard\\intbl "),
                  QStringLiteral("abcdef\\cell "), layOut)
    ->Apply([](auto* b) { atSizeAndTwice(b, 1'900'000); });
BENCHMARK_CAPTURE(BM_RichTextOfUnits, nested_table_cells, kPlain + QStringLiteral("\\pard\\intbl\\itap2 "),
                  QStringLiteral("abcd\\nestcell "), layOut)
    ->Apply([](auto* b) { atSizeAndTwice(b, 1'100'000); });
BENCHMARK_CAPTURE(BM_RichTextOfUnits, unicode_fallback_of_the_largest_count, kPlain + QStringLiteral("\\uc2147483647 "),
                  QStringLiteral("\\u97 b c "), layOut)
    ->Apply([](auto* b) { atSizeAndTwice(b, 1'200'000); });

// Runs that the break rule once never broke: lone low surrogate halves at 20 points, low halves
// and combining marks alternating, and one letter with as many marks, each character an escape
// of eight or six characters; at twice the size the text is refused at the ceiling of one
// text's characters.
const QString kTwentyPoints = QStringLiteral("{\\rtf1\\ansi\\deff0 \\fs40 ");
BENCHMARK_CAPTURE(BM_RichTextOfUnits, lone_low_surrogates_at_20_points, kTwentyPoints, QStringLiteral("\\u-9216?"), layOut)
    ->Apply([](auto* b) { atSizeAndTwice(b, 600'000); });
BENCHMARK_CAPTURE(BM_RichTextOfUnits, lone_low_surrogates_and_marks, kPlain, QStringLiteral("\\u-9216?\\u769?"), layOut)
    ->Apply([](auto* b) { atSizeAndTwice(b, 525'000); });
BENCHMARK_CAPTURE(BM_RichTextOfUnits, a_letter_and_marks, kPlain + u'a', QStringLiteral("\\u769?"), layOut)
    ->Apply([](auto* b) { atSizeAndTwice(b, 450'000); });
BENCHMARK_CAPTURE(BM_RichTextOfUnits, lone_low_surrogates_in_a_box, kTwentyPoints, QStringLiteral("\\u-9216?"), showInBox)
    ->Apply([](auto* b) { atSizeAndTwice(b, 600'000); });
BENCHMARK_CAPTURE(BM_RichTextOfUnits, a_letter_and_marks_in_a_box, kPlain + u'a', QStringLiteral("\\u769?"), showInBox)
    ->Apply([](auto* b) { atSizeAndTwice(b, 450'000); });

// Runs of one letter at 1,513.5 points, each letter far wider than the line, with Unicode escapes
// of negative values and changes of their fallback between them: 317 bytes, and twice that, the
// size of the text the fuzzer found.
const QString kRunOfOneLetterAndEscapes = QString(150, QChar(0x00A2)) + QStringLiteral("\\uc2\\u-391\\ansi\\uc1 C\\u-31)");
BENCHMARK_CAPTURE(BM_RichTextOfUnits, runs_of_one_letter_at_1513_points, QStringLiteral("{\\rtf\\ulnone\\fs3027 "),
                  kRunOfOneLetterAndEscapes, layOut)
    ->Apply([](auto* b) { atSizeAndTwice(b, 317); });

// Private-use characters that only a fallback font of lines six times its size sets, each wider
// than the line, as the fuzzer found them: 360 at 200 points and 450 at 150 points (2,536 and
// 3,166 bytes), and twice as many. With that font among the machine's
// (FONTCONFIG_FILE=build/fallback-fonts/MathJax_WinIE6-Regular.conf, fetched by `build.sh test`)
// each is refused as its lines stack past 200 pages; with the machine's own fonts, laid out.
BENCHMARK_CAPTURE(BM_RichTextOfUnits, private_use_characters_at_200_points, QStringLiteral("{\\rtf1\\uc0\\fs400 "),
                  QStringLiteral("\\u-7680"), layOut)
    ->Apply([](auto* b) { atSizeAndTwice(b, 2536); });
BENCHMARK_CAPTURE(BM_RichTextOfUnits, private_use_characters_at_150_points, QStringLiteral("{\\rtf1\\uc0\\fs300 "),
                  QStringLiteral("\\u-7680"), layOut)
    ->Apply([](auto* b) { atSizeAndTwice(b, 3166); });

// One word at 1 point of 120,000 Javanese letters (845 KB of RTF) and twice it, refused at the
// ceiling of one text's characters: Qt looks for a font for each letter its font lacks among the
// machine's fonts, and the run is given the font it finds once. Run with FONTCONFIG_FILE naming a
// fontconfig file that adds many fonts to see what the search costs. The same word of a Javanese
// vowel sign is held to the 30 marks a base may carry as it is read.
BENCHMARK_CAPTURE(BM_RichTextOfUnits, javanese_letters_at_1_point, QStringLiteral("{\\rtf1\\uc0\\fs2 "),
                  QStringLiteral("\\u43407"), layOut)
    ->Apply([](auto* b) { atSizeAndTwice(b, 845'000); });
BENCHMARK_CAPTURE(BM_RichTextOfUnits, javanese_signs_at_1_point, QStringLiteral("{\\rtf1\\uc0\\fs2 "),
                  QStringLiteral("\\u43456"), layOut)
    ->Apply([](auto* b) { atSizeAndTwice(b, 845'000); });

// Letters of the scripts that Qt sets only with their OpenType tables, as the reproducers hold them:
// one Thaana letter (55 bytes) and three letters of each of 87 Unicode letter groups (1,829 bytes),
// and twice them, laid out and shown in a box. With FONTCONFIG_FILE=build/fallback-fonts/
// fonts-noto-extra.conf (fetched by `build.sh test`) they are among hundreds of families: each
// script's font is looked up once, whatever the sizes and fonts the text is set in.
const QString kArialAt10Points = QStringLiteral("{\\rtf1\\ansi\\uc0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ");
QString lettersOf87Scripts()
{
    QFile file(QStringLiteral(VS_RTF_REGRESSIONS_DIR "/three-letters-of-each-of-87-scripts.rtf"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QString text = QString::fromLatin1(file.readAll()).trimmed();
    return text.mid(kArialAt10Points.size(), text.size() - kArialAt10Points.size() - 1);
}
BENCHMARK_CAPTURE(BM_RichTextOfUnits, one_thaana_letter, kArialAt10Points, QStringLiteral("\\u1920 "), layOut)
    ->Apply([](auto* b) { atSizeAndTwice(b, 55); });
BENCHMARK_CAPTURE(BM_RichTextOfUnits, one_thaana_letter_in_a_box, kArialAt10Points, QStringLiteral("\\u1920 "), showInBox)
    ->Apply([](auto* b) { atSizeAndTwice(b, 55); });
BENCHMARK_CAPTURE(BM_RichTextOfUnits, three_letters_of_87_scripts, kArialAt10Points, lettersOf87Scripts(), layOut)
    ->Apply([](auto* b) { atSizeAndTwice(b, 1829); });
BENCHMARK_CAPTURE(BM_RichTextOfUnits, three_letters_of_87_scripts_in_a_box, kArialAt10Points, lettersOf87Scripts(), showInBox)
    ->Apply([](auto* b) { atSizeAndTwice(b, 1829); });

// A letter and a private-use character, which no installed font sets, at each of 30 and 60 sizes (a
// page asks for at most 64 fonts), laid out and shown in a box. With
// FONTCONFIG_FILE=build/fallback-fonts/fonts-noto-extra.conf Qt would ask for one fallback family
// after another, each matched against every installed font, at every size.
QString privateUseAtSizes(int sizes)
{
    QString text = kArialAt10Points;
    for (int size = 0; size < sizes; ++size)
        text += QStringLiteral("{\\fs%1 a\\u-8192 } ").arg(2 + size);
    return text + u'}';
}
void BM_PrivateUseCharacterAtSizes(benchmark::State& state, const std::function<void(const QString&)>& show)
{
    measureShape(state, privateUseAtSizes(int(state.range(0))), show);
}
BENCHMARK_CAPTURE(BM_PrivateUseCharacterAtSizes, laid_out, layOut)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_PrivateUseCharacterAtSizes, in_a_box, showInBox)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(1);

// Runs of the layout inside words, each character an escape of eight characters of RTF or a letter:
// letters of both directions and digits after them, embeddings and isolates, nested ones, and
// letters changing format joined by no-break spaces, refused; words of 99 direction changes,
// laid out and shown in a box. At twice the size the text is the ceiling of one text's characters.
QString nested(const QString& opening, const QString& closing)
{
    return (opening + u'a').repeated(125) + closing.repeated(125);
}
const QString kWordOf99DirectionChanges = QStringLiteral("a\\u1488?").repeated(50) + QString(155, u'a') + u' ';
BENCHMARK_CAPTURE(BM_RichTextOfUnits, hebrew_letters_and_digits, kPlain, QStringLiteral("\\u1488?1"), layOut)
    ->Apply([](auto* b) { atSizeAndTwice(b, 300'000); });
BENCHMARK_CAPTURE(BM_RichTextOfUnits, latin_letters_and_arabic_indic_digits, kPlain, QStringLiteral("a\\u1633?"), layOut)
    ->Apply([](auto* b) { atSizeAndTwice(b, 300'000); });
BENCHMARK_CAPTURE(BM_RichTextOfUnits, latin_letters_in_embeddings, kPlain, QStringLiteral("a\\u8235?a\\u8236?"), layOut)
    ->Apply([](auto* b) { atSizeAndTwice(b, 300'000); });
BENCHMARK_CAPTURE(BM_RichTextOfUnits, latin_letters_in_isolates, kPlain, QStringLiteral("a\\u8295?a\\u8297?"), layOut)
    ->Apply([](auto* b) { atSizeAndTwice(b, 300'000); });
BENCHMARK_CAPTURE(BM_RichTextOfUnits, nested_embeddings, kPlain, nested(QStringLiteral("\\u8235?"), QStringLiteral("\\u8236?")),
                  layOut)
    ->Apply([](auto* b) { atSizeAndTwice(b, 375'000); });
BENCHMARK_CAPTURE(BM_RichTextOfUnits, nested_isolates, kPlain, nested(QStringLiteral("\\u8295?"), QStringLiteral("\\u8297?")),
                  layOut)
    ->Apply([](auto* b) { atSizeAndTwice(b, 375'000); });
BENCHMARK_CAPTURE(BM_RichTextOfUnits, letters_in_bold_and_not_joined_by_no_break_spaces, kPlain,
                  QStringLiteral("\\b a\\~\\b0 b\\~"), layOut)
    ->Apply([](auto* b) { atSizeAndTwice(b, 243'750); });
BENCHMARK_CAPTURE(BM_RichTextOfUnits, words_of_99_direction_changes, kPlain, kWordOf99DirectionChanges, layOut)
    ->Apply([](auto* b) { atSizeAndTwice(b, 162'500); });
BENCHMARK_CAPTURE(BM_RichTextOfUnits, words_of_99_direction_changes_in_a_box, kPlain, kWordOf99DirectionChanges, showInBox)
    ->Apply([](auto* b) { atSizeAndTwice(b, 162'500); });
BENCHMARK_CAPTURE(BM_RichTextOfUnits, hebrew_letters_and_digits_in_a_box, kPlain, QStringLiteral("\\u1488?1"), showInBox)
    ->Apply([](auto* b) { atSizeAndTwice(b, 300'000); });

// Small type and formats changed word by word: each unit is four or five characters of text,
// or one (a tab).
struct SmallTypeShape {
    QString head;
    QString unit;
    qsizetype characters;
};
const SmallTypeShape kWordsAtHalfAPoint{kHalfPoint, QStringLiteral("word "), 5};
const SmallTypeShape kTabsAtHalfAPoint{kHalfPoint, QStringLiteral("\\tab "), 1};
const SmallTypeShape kBoldToggledBetweenWords{kPlain, QStringLiteral("\\b a \\b0 b "), 4};
const SmallTypeShape kSizeChangedBeforeEachWord{kPlain, QStringLiteral("\\fs1 a \\fs2 b "), 4};

void BM_RichTextOfSmallType(benchmark::State& state, const SmallTypeShape& shape)
{
    measureShape(state, shapeOfSize(shape.head, shape.unit, state.range(0)), layOut);
}
BENCHMARK_CAPTURE(BM_RichTextOfSmallType, words_at_half_a_point, kWordsAtHalfAPoint)
    ->Arg(4 << 20)->Arg(8 << 20)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_RichTextOfSmallType, tabs_at_half_a_point, kTabsAtHalfAPoint)
    ->Arg(8 << 20)->Arg(15 << 20)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_RichTextOfSmallType, bold_toggled_between_one_letter_words, kBoldToggledBetweenWords)
    ->Arg(4 << 20)->Arg(8 << 20)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_RichTextOfSmallType, size_changed_before_each_word, kSizeChangedBeforeEachWord)
    ->Arg(9 << 19)->Arg(9 << 20)->Unit(benchmark::kMillisecond)->Iterations(1);

// The shape at exactly the characters one text may lay out, laid out and shown in a box.
QString atTheCeiling(const SmallTypeShape& shape)
{
    return shape.head + shape.unit.repeated(TextCeiling::kMostCharactersInALayout / shape.characters) + u'}';
}

void BM_RichTextAtTheCeiling(benchmark::State& state, const SmallTypeShape& shape)
{
    measureShape(state, atTheCeiling(shape), state.range(0) ? showInBox : layOut);
}
// Arg 0: laid out as printed; 1: shown in a rich-text box.
BENCHMARK_CAPTURE(BM_RichTextAtTheCeiling, words_at_half_a_point, kWordsAtHalfAPoint)
    ->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_RichTextAtTheCeiling, tabs_at_half_a_point, kTabsAtHalfAPoint)
    ->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_RichTextAtTheCeiling, bold_toggled_between_one_letter_words, kBoldToggledBetweenWords)
    ->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_RichTextAtTheCeiling, size_changed_before_each_word, kSizeChangedBeforeEachWord)
    ->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

constexpr int kPageBody = 12960;

// A note of short paragraphs at 9 points, at the ceiling of one text's characters just under 200
// pages of 22 inches, cut into the pages of a report as the additional-notes pages cut it: each
// page's slice and its text.
void BM_RichTextSlicedIntoPages(benchmark::State& state)
{
    const RichTextLayout layout(shapeOfSize(QStringLiteral("{\\rtf1\\ansi\\deff0 \\fs18 "), QStringLiteral("line\\par "),
                                            state.range(0)),
                                9000, shapeFont());
    for (auto _ : state) {
        for (int top = 0, slice = 0; top < layout.heightTwips(); top += slice) {
            slice = layout.sliceHeight(top, kPageBody, true);
            benchmark::DoNotOptimize(layout.sliceText(top, slice));
        }
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
// Each unit of nine characters of RTF lays out five (four letters and a break): 270,000 are the
// ceiling of one text's characters.
BENCHMARK(BM_RichTextSlicedIntoPages)->Arg(135'000)->Arg(270'000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A document of such a note, one slice a page, exported to PDF and to RTF: the pages share the
// note's layout.
void BM_RichTextNoteExported(benchmark::State& state)
{
    const QString note = shapeOfSize(kHalfPoint, QStringLiteral("line\\par "), state.range(0));
    const RichTextLayout layout(note, 9000, shapeFont());
    Document document;
    for (int top = 0, slice = 0; top < layout.heightTwips(); top += slice) {
        slice = layout.sliceHeight(top, kPageBody, true);
        DrawOp op;
        op.kind = DrawOp::Kind::RichText;
        op.text = note;
        op.rect = QRect(1440, 1440, 9000, slice);
        op.sliceTop = top;
        Page page;
        page.ops = {op};
        document.addPage(page);
    }
    const QTemporaryDir folder;
    for (auto _ : state) {
        PdfExport::write(document, folder.filePath(QStringLiteral("note.pdf")));
        benchmark::DoNotOptimize(RtfExport::toRtf(document));
    }
    state.counters["pages"] = document.pageCount();
}
BENCHMARK(BM_RichTextNoteExported)->Arg(135'000)->Arg(270'000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
