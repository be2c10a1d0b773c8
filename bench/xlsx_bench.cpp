// How fast the workbook writer takes cells: 100 000 rows of 10 columns of mixed kinds (numbers
// with and without a format, integers, date-times, texts) through platform/xlsx in
// constant-memory mode, saved to a temporary folder. Prints cells per second for the writing
// alone (a workbook left unsaved) and for writing plus saving, interleaved, and the peak
// resident memory, which stays flat in that mode.
#include <sys/resource.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

#include "app/LocalTimeZone.h"
#include "bench/Timing.h"
#include "platform/xlsx/Workbook.h"

namespace {

constexpr int kColumns = 10;
constexpr int kRuns = 3;

void writeRows(xlsx::Workbook& book, int rows) {
    const xlsx::CellStyle money = xlsx::CellStyle::withFormat(QStringLiteral("#,##0.00"));
    const QDateTime start(QDate(2024, 1, 1), QTime(8, 0));
    xlsx::Sheet& sheet = book.addSheet(QStringLiteral("Relatório"));
    for (int c = 0; c < kColumns; ++c) sheet.writeText(0, c, QStringLiteral("Coluna %1").arg(c));
    for (int r = 1; r <= rows; ++r) {
        sheet.writeNumber(r, 0, r);
        sheet.writeText(r, 1, QStringLiteral("Produto %1").arg(r));
        sheet.writeNumber(r, 2, r * 1.25, money);
        sheet.writeDateTime(r, 3, start.addSecs(r * 60));
        sheet.writeNumber(r, 4, r % 97);
        sheet.writeText(r, 5, (r % 2) ? QStringLiteral("Entrada") : QStringLiteral("Saída"));
        sheet.writeNumber(r, 6, r / 3.0);
        sheet.writeNumber(r, 7, -r * 0.5, money);
        sheet.writeDateTime(r, 8, QDateTime(start.date().addDays(r % 365), QTime(0, 0)));
        sheet.writeText(r, 9, QStringLiteral("Observação da linha %1").arg(r));
    }
}

}  // namespace

int main(int argc, char** argv) {
    readLocalTimeZoneOnce();  // as dre does
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.xlsx"));
    bench::printLoad();
    const std::vector<bench::Timing> t =
        bench::timeInterleaved(kRuns, {
                                          [&] {
                                              xlsx::Workbook book(path);
                                              writeRows(book, rows);
                                          },
                                          [&] {
                                              xlsx::Workbook book(path);
                                              writeRows(book, rows);
                                              book.save();
                                          },
                                      });

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double cells = double(rows + 1) * kColumns;
    std::printf("rows %d x %d columns = %.0f cells, %d runs each\n", rows, kColumns, cells, kRuns);
    const char* labels[] = {"writing cells:   ", "writing + saving:"};
    for (int i = 0; i < 2; ++i)
        std::printf("%s %.0f cells/s at the median wall time (%s)\n", labels[i],
                    cells / (t[i].medianWallMs / 1e3), qPrintable(t[i].describe()));
    std::printf("file %.1f MB, peak resident memory %.1f MB\n", QFileInfo(path).size() / 1048576.0,
                usage.ru_maxrss / 1024.0);
    bench::printLoad();
    return 0;
}
