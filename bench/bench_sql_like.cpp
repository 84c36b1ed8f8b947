// The maintenance windows' search matcher against SQLite's own LIKE on the rows that once made
// it try every position again after a later '%' had failed: a text of 30 zeros against '%0'
// eight times then '%1%'. Over the same rows the matcher must take at most a few times
// SQLite's time, and twice the rows about twice the time.
#include "core/SqlLike.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <benchmark/benchmark.h>

namespace {

const QString kZeros(30, u'0');
const QString kPattern = QStringLiteral("%0").repeated(8) + QStringLiteral("%1%");

void rows(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
}

void BM_SqlLikePatternOverZeros(benchmark::State& state)
{
    const QStringList texts(state.range(0), kZeros);
    for (auto _ : state) {
        const SqlLikePattern pattern(kPattern);
        qint64 matched = 0;
        for (const QString& text : texts)
            matched += pattern.matches(text);
        benchmark::DoNotOptimize(matched);
    }
}
BENCHMARK(BM_SqlLikePatternOverZeros)->Apply(rows);

void BM_SqliteLikeOverZeros(benchmark::State& state)
{
    const QString connection = QStringLiteral("bench_sqlite_like");
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(QStringLiteral(":memory:"));
        database.open();
        QSqlQuery query(database);
        query.exec(QStringLiteral("CREATE TABLE t (x TEXT)"));
        query.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                                  " INSERT INTO t SELECT '%2' FROM n")
                       .arg(state.range(0))
                       .arg(kZeros));
        query.prepare(QStringLiteral("SELECT COUNT(*) FROM t WHERE x LIKE ?"));
        query.addBindValue(kPattern);
        for (auto _ : state) {
            query.exec();
            query.next();
            benchmark::DoNotOptimize(query.value(0).toLongLong());
        }
    }
    QSqlDatabase::removeDatabase(connection);
}
BENCHMARK(BM_SqliteLikeOverZeros)->Apply(rows);

} // namespace
