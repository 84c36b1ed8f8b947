// Lists of tens of thousands of rows must stay responsive: one keystroke of type-ahead and
// one header click that sorts should each take well under 50 ms on 50,000 rows.
#include "controls/windows/ComboTypeAhead.h"
#include "controls/windows/ListView.h"
#include "controls/windows/ListViewHelpers.h"
#include "controls/windows/altCombo.h"
#include "controls/windows/ctlAutoFill.h"

#include <QComboBox>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kRows = 50000;

// Mixed-case words with numbers, in no order; the last one alone begins with "zz".
QStringList generatedTexts()
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> letter(0, 24);   // 'a' to 'y'
    std::uniform_int_distribution<int> number(0, 99999);
    QStringList texts;
    texts.reserve(kRows);
    for (int r = 0; r < kRows - 1; ++r) {
        QString word;
        for (int i = 0; i < 8; ++i) {
            const QChar c(char16_t(u'a' + letter(random)));
            word.append(i % 3 == 0 ? c.toUpper() : c);
        }
        texts.append(word + QLatin1Char(' ') + QString::number(number(random)));
    }
    texts.append(QStringLiteral("zz last row"));
    return texts;
}

const QStringList& texts()
{
    static const QStringList generated = generatedTexts();
    return generated;
}

// A keystroke that only the last row completes: both searches walk every row.
void BM_altComboKeystroke(benchmark::State& state)
{
    RowArray rows(2, kRows);
    for (int r = 0; r < kRows; ++r) {
        rows(0, r) = Value(r);
        rows(1, r) = Value(texts().at(r));
    }
    altCombo combo(altCombo::Settings{false, 0, 1});
    combo.setDataArray(rows);
    auto* text = combo.findChild<QLineEdit*>();
    bool flip = false;
    for (auto _ : state) {
        text->setText(flip ? QStringLiteral("zz") : QStringLiteral("Zz"));
        flip = !flip;
        benchmark::DoNotOptimize(combo.Value());
    }
    if (combo.Text() != QStringLiteral("zz last row"))
        state.SkipWithError("the keystroke was not completed");
}
BENCHMARK(BM_altComboKeystroke)->Unit(benchmark::kMillisecond);

void BM_ComboAutoCompleteKeystroke(benchmark::State& state)
{
    QComboBox combo;
    combo.addItems(texts());
    InstallComboTypeAhead(&combo);
    bool flip = false;
    for (auto _ : state) {
        combo.setEditText(flip ? QStringLiteral("zz") : QStringLiteral("Zz"));
        flip = !flip;
        ComboAutoComplete(&combo);
    }
    if (combo.currentText() != QStringLiteral("zz last row"))
        state.SkipWithError("the keystroke was not completed");
}
BENCHMARK(BM_ComboAutoCompleteKeystroke)->Unit(benchmark::kMillisecond);

void BM_ctlAutoFillKeystroke(benchmark::State& state)
{
    ctlAutoFill autoFill;
    for (const QString& text : texts())
        autoFill.AddItem(text);
    bool flip = false;
    for (auto _ : state) {
        autoFill.setText(flip ? QStringLiteral("zz") : QStringLiteral("Zz"));
        flip = !flip;
    }
    if (autoFill.Text() != QStringLiteral("zz last row"))
        state.SkipWithError("the keystroke was not completed");
}
BENCHMARK(BM_ctlAutoFillKeystroke)->Unit(benchmark::kMillisecond);

// Clicks on the same header reverse the order of all rows (state.range(0) == 0), clicks on
// alternating headers sort by a column whose texts were not taken yet (1).
void BM_SortListViewColumnClick(benchmark::State& state)
{
    const bool alternate = state.range(0) != 0;
    ListView list;
    list.setColumnCount(2);
    QList<QTreeWidgetItem*> items;
    items.reserve(kRows);
    for (int r = 0; r < kRows; ++r)
        items.append(new ListViewItem(QStringList{texts().at(r), QString::number(r)}));
    list.addTopLevelItems(items);
    list.resize(600, 400);
    list.show();
    int column = 0;
    for (auto _ : state) {
        SortListViewColumn(&list, column, true);
        if (alternate)
            column = 1 - column;
    }
}
BENCHMARK(BM_SortListViewColumnClick)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
