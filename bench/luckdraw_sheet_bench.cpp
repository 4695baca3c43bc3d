// Reading a lucky-draw list of 100,000 rows from an .xlsx file the way the list worker does (the
// spreadsheet controller opens the workbook read-only, every row's name and number are read and the
// number checked), against a reference in the same process: unzipping the sheet's XML part alone
// with minizip, without parsing it.
#include <unzip.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "confera_classroom_logic/CExcelCtrl.h"
#include "qtutil/PhoneNumber.h"
#include "sheetkit/Workbook.h"

namespace {

constexpr int kLuckBenchRows = 100000;

QTemporaryDir& luckBenchFolder() {
    static QTemporaryDir dir;
    return dir;
}

QString luckBenchFile() {
    static const QString path = [] {
        const QString file = luckBenchFolder().filePath("list.xlsx");
        sheetkit::Workbook book;
        sheetkit::Sheet* sheet = book.addSheet("Members");
        sheet->setCell(1, 1, "Lucky draw list");
        sheet->setCell(2, 1, "Name");
        sheet->setCell(2, 2, "Number");
        for (int i = 0; i < kLuckBenchRows; ++i) {
            sheet->setCell(i + 3, 1, QStringLiteral("Member %1").arg(i));
            sheet->setCell(i + 3, 2, QStringLiteral("139%1").arg(i, 8, 10, QLatin1Char('0')));
        }
        if (!book.saveAs(file))
            qFatal("cannot write %s", qPrintable(book.lastError()));
        return file;
    }();
    return path;
}

void BM_ReadListOf100000(benchmark::State& state) {
    const QString file = luckBenchFile();
    for (auto _ : state) {
        CExcelCtrl excel;
        if (!excel.startExcel() || !excel.open(file, false))
            state.SkipWithError("open failed");
        QString name;
        sheetkit::Sheet* sheet = excel.sheet(1, name);
        int kept = 0;
        const int last = sheet ? sheet->usedRowCount() : 0;
        for (int row = 3; row <= last; ++row) {
            QString normalised;
            const QString number = sheet->cell(row, 2);
            const QString member = sheet->cell(row, 1);
            kept += !number.isEmpty() && !member.isNull() && qtutil::checkPhoneNum(number, normalised) == 0;
        }
        if (kept != kLuckBenchRows)
            state.SkipWithError("rows lost");
        excel.quit();
    }
    state.SetItemsProcessed(state.iterations() * kLuckBenchRows);
}

void BM_ReferenceUnzipSheetXml(benchmark::State& state) {
    const QByteArray file = QFile::encodeName(luckBenchFile());
    for (auto _ : state) {
        unzFile zip = unzOpen64(file.constData());
        unz_file_info64 info{};
        if (!zip || unzLocateFile(zip, "xl/worksheets/sheet1.xml", 1) != UNZ_OK ||
            unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
            unzOpenCurrentFile(zip) != UNZ_OK) {
            state.SkipWithError("unzip failed");
            break;
        }
        QByteArray xml(int(info.uncompressed_size), Qt::Uninitialized);
        int total = 0;
        while (total < xml.size()) {
            const int n = unzReadCurrentFile(zip, xml.data() + total, unsigned(xml.size() - total));
            if (n <= 0)
                break;
            total += n;
        }
        unzCloseCurrentFile(zip);
        unzClose(zip);
        benchmark::DoNotOptimize(xml.data());
    }
    state.SetItemsProcessed(state.iterations() * kLuckBenchRows);
}

BENCHMARK(BM_ReadListOf100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceUnzipSheetXml)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    luckBenchFile();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
