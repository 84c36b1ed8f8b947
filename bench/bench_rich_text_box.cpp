// Rich text shown in a window's rich-text box: a note of bold words and paragraphs, of half the
// characters one text may lay out and of all of them, is read and laid out once; on inputs of
// 1 MB and 10 MB, such a note of more characters than one text may lay out and a word of
// thousands of format changes are refused before the box lays anything out. Each takes about as
// many times as long as its input is larger, never the square.
#include "platform/error/VsError.h"
#include "platform/rtf/FontFamilies.h"
#include "platform/text/TextCeiling.h"
#include "platform/windows/RichTextBox.h"

#include <QTextDocument>
#include <QTextEdit>

#include <benchmark/benchmark.h>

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

} // namespace
