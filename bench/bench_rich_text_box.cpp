// Rich text shown in a window's rich-text box: a note of bold words and paragraphs, of half the
// characters one text may lay out and of all of them, is read and laid out once; on inputs of
// 1 MB and 10 MB, such a note of more characters than one text may lay out and a word of
// thousands of format changes are refused before the box lays anything out. Each takes about as
// many times as long as its input is larger, never the square. A box of plain text filled from a
// record (a sticky note, a description) shows notes of one word, of a letter and its marks, of
// lone surrogate halves and of words, at half the characters one text may lay out and at all of
// them, and refuses twice as many in its place. A one-line box filled from a record shows such
// values, lone halves alternating with marks and right-to-left letters with their points, at
// half and all of the characters one line may show, and refuses twice as many and the 150,000
// and 300,000 of a note in its place. Notes and values of the layout's runs (letters of both
// directions alternating, words of 99 direction changes) are shown or refused as rich text is,
// and the plain-text box narrowed as far as it goes and widened again lays them out in time.
#include "platform/error/VsError.h"
#include "platform/rtf/FontFamilies.h"
#include "platform/text/TextCeiling.h"
#include "platform/windows/PlainTextBox.h"
#include "platform/windows/RichTextBox.h"

#include "support/HostileInputBounds.h"

#include <QLineEdit>
#include <QTextDocument>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <limits>

namespace {

constexpr qint64 kBoxMegabyte = 1024 * 1024;

void boxSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(kBoxMegabyte)->Arg(10 * kBoxMegabyte)->Unit(benchmark::kMillisecond)->Iterations(2);
}

QString repeatedToSize(const QString& piece, qint64 size)
{
    return QStringLiteral("{\\rtf1\\ansi ") + piece.repeated(qMax<qint64>(1, size / piece.size())) + u'}';
}

const QFont& boxFont()
{
    static const QFont font = FontFamilies::twipFont(QStringLiteral("Arial"), 10, false, false, false);
    return font;
}

QString boxNoteOfSize(qint64 size)
{
    return repeatedToSize(QStringLiteral("\\b bold\\b0  plain text of a note\\par "), size);
}

void BM_RichTextBoxShowsNote(benchmark::State& state)
{
    const QString rtf = boxNoteOfSize(state.range(0));
    for (auto _ : state) {
        QTextEdit box;
        ShowRichText(&box, rtf, boxFont());
        benchmark::DoNotOptimize(box.document()->size());
    }
}
// Each piece of 37 characters of RTF shows 31.
BENCHMARK(BM_RichTextBoxShowsNote)
    ->Arg(TextCeiling::kMostCharactersInALayout / 2)
    ->Arg(TextCeiling::kMostCharactersInALayout)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// Shows the text in a new box in every iteration; the box must refuse it.
void measureRefusal(benchmark::State& state, const QString& rtf)
{
    for (auto _ : state) {
        QTextEdit box;
        try {
            ShowRichText(&box, rtf, boxFont());
            state.SkipWithError("the text was shown");
        } catch (const VsError&) {
        }
    }
}

void BM_RichTextBoxRefusesTallNote(benchmark::State& state)
{
    measureRefusal(state, boxNoteOfSize(state.range(0)));
}
BENCHMARK(BM_RichTextBoxRefusesTallNote)->Apply(boxSizes);

void BM_RichTextBoxRefusesOverformattedWord(benchmark::State& state)
{
    measureRefusal(state, repeatedToSize(QStringLiteral("\\b x\\b0 y"), state.range(0)));
}
BENCHMARK(BM_RichTextBoxRefusesOverformattedWord)->Apply(boxSizes);

// Texts of n characters of the shapes a database from elsewhere may hold.
QString lettersWithoutASpace(qsizetype n) { return QString(n, u'x'); }
QString aLetterAndCombiningMarks(qsizetype n) { return u'a' + QString(n - 1, QChar(0x0301)); }
QString loneLowSurrogates(qsizetype n) { return QString(n, QChar(0xDC00)); }
QString loneLowSurrogatesAndMarks(qsizetype n) { return (QChar(0xDC00) + QString(QChar(0x0301))).repeated(n / 2); }
QString hebrewLettersAndPoints(qsizetype n) { return QStringLiteral("\u05D0\u05B8").repeated(n / 2); }
QString words(qsizetype n) { return QStringLiteral("Drums sealed. ").repeated(n / 14); }
// Runs of the layout: letters of both directions alternating, which rich text refuses, and words
// of 256 units whose letters change direction 99 times each, which it lays out.
QString latinAndHebrewLetters(qsizetype n) { return QStringLiteral(u"a\u05D0").repeated(n / 2 + 1).first(n - 1); }
QString wordsOf99DirectionChanges(qsizetype n)
{
    const QString changes = QStringLiteral(u"a\u05D0").repeated(50).chopped(1);
    return (changes + QString(255 - changes.size(), u'a') + u' ').repeated(n / 256);
}

// A note of the characters given, shown in a plain-text box as the sticky-note window shows it:
// the box is painted, which lays out the lines it shows; narrowedAndWidened, the box is then made as
// narrow as it goes, as the note window narrowed to its least, and as wide again, painted each
// time, laying its text out again at each width. The input is the note as a database holds it,
// two bytes a character.
void BM_PlainTextBoxShowsNote(benchmark::State& state, QString (*note)(qsizetype), bool narrowedAndWidened = false)
{
    const QString text = note(state.range(0));
    MeasureHostileInput(state, 2 * text.size(), [&] {
        PlainTextBox box;
        box.resize(384, 200);
        box.setText(text);
        benchmark::DoNotOptimize(box.grab());
        if (!narrowedAndWidened)
            return;
        box.resize(box.minimumSizeHint().width(), 200);
        benchmark::DoNotOptimize(box.grab());
        box.resize(384, 200);
        benchmark::DoNotOptimize(box.grab());
    });
}
void noteSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(TextCeiling::kMostCharactersInALayout / 2)
        ->Arg(TextCeiling::kMostCharactersInALayout)
        ->Arg(2 * TextCeiling::kMostCharactersInALayout)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}
BENCHMARK_CAPTURE(BM_PlainTextBoxShowsNote, letters_without_a_space, lettersWithoutASpace)->Apply(noteSizes);
BENCHMARK_CAPTURE(BM_PlainTextBoxShowsNote, a_letter_and_combining_marks, aLetterAndCombiningMarks)->Apply(noteSizes);
BENCHMARK_CAPTURE(BM_PlainTextBoxShowsNote, lone_low_surrogates, loneLowSurrogates)->Apply(noteSizes);
BENCHMARK_CAPTURE(BM_PlainTextBoxShowsNote, words, words)->Apply(noteSizes);
BENCHMARK_CAPTURE(BM_PlainTextBoxShowsNote, latin_and_hebrew_letters, latinAndHebrewLetters)->Apply(noteSizes);
BENCHMARK_CAPTURE(BM_PlainTextBoxShowsNote, words_of_99_direction_changes, wordsOf99DirectionChanges)->Apply(noteSizes);

BENCHMARK_CAPTURE(BM_PlainTextBoxShowsNote, latin_and_hebrew_letters_narrowed_and_widened, latinAndHebrewLetters, true)
    ->Apply(noteSizes);
BENCHMARK_CAPTURE(BM_PlainTextBoxShowsNote, words_of_99_direction_changes_narrowed_and_widened, wordsOf99DirectionChanges, true)
    ->Apply(noteSizes);
BENCHMARK_CAPTURE(BM_PlainTextBoxShowsNote, words_narrowed_and_widened, words, true)->Apply(noteSizes);

// A value of the characters given, shown in a one-line box as a record window shows it, and the
// box painted. The box has no length limit, as the MSR defaults' boxes; Qt's own limit would cut
// a longer value to 32,767 characters. Two bytes a character, as for a note.
void BM_LineBoxShowsValue(benchmark::State& state, QString (*value)(qsizetype))
{
    const QString text = value(state.range(0));
    MeasureHostileInput(state, 2 * text.size(), [&] {
        QLineEdit box;
        box.setMaxLength(std::numeric_limits<int>::max());
        box.resize(384, 24);
        SetInputText(&box, text);
        benchmark::DoNotOptimize(box.grab());
    });
}
void lineSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(TextCeiling::kMostCharactersInALine / 2)
        ->Arg(TextCeiling::kMostCharactersInALine)
        ->Arg(2 * TextCeiling::kMostCharactersInALine)
        ->Arg(TextCeiling::kMostCharactersInALayout)
        ->Arg(2 * TextCeiling::kMostCharactersInALayout)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}
BENCHMARK_CAPTURE(BM_LineBoxShowsValue, letters_without_a_space, lettersWithoutASpace)->Apply(lineSizes);
BENCHMARK_CAPTURE(BM_LineBoxShowsValue, a_letter_and_combining_marks, aLetterAndCombiningMarks)->Apply(lineSizes);
BENCHMARK_CAPTURE(BM_LineBoxShowsValue, lone_low_surrogates, loneLowSurrogates)->Apply(lineSizes);
BENCHMARK_CAPTURE(BM_LineBoxShowsValue, lone_low_surrogates_and_marks, loneLowSurrogatesAndMarks)->Apply(lineSizes);
BENCHMARK_CAPTURE(BM_LineBoxShowsValue, hebrew_letters_and_points, hebrewLettersAndPoints)->Apply(lineSizes);
BENCHMARK_CAPTURE(BM_LineBoxShowsValue, words, words)->Apply(lineSizes);
BENCHMARK_CAPTURE(BM_LineBoxShowsValue, latin_and_hebrew_letters, latinAndHebrewLetters)->Apply(lineSizes);
BENCHMARK_CAPTURE(BM_LineBoxShowsValue, words_of_99_direction_changes, wordsOf99DirectionChanges)->Apply(lineSizes);

} // namespace
