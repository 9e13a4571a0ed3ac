// Writes the benchmark databases: "typical" (50 decisions of 15 + 15
// reasons) or "heavy" (10,000 decisions of 20 + 20, the first 2,000 + 2,000),
// through the program's own storage code.
#include "support/BenchDatabase.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 ||
        (args.at(1) != QLatin1String("typical") && args.at(1) != QLatin1String("heavy"))) {
        std::fputs("usage: tallyra_bench_generate typical|heavy <database file>\n", stderr);
        return 2;
    }
    const BenchDatabase::Shape shape =
        args.at(1) == QLatin1String("typical") ? BenchDatabase::Typical : BenchDatabase::Heavy;
    if (!BenchDatabase::Write(args.at(2), shape)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(args.at(2)));
        return 1;
    }
    return 0;
}
