// Spreadsheets a user uploads for the lucky-draw lists: a workbook whose parts come from the input
// opens or is refused, never writes the file it read, and every cell of its used range reads.
#include <fuzzer/FuzzedDataProvider.h>

#include <fstream>
#include <iterator>
#include <string>

#include <minizip/zip.h>

#include "FuzzSupport.h"
#include "sheetkit/Workbook.h"

namespace {

// Builds a zip with four fixed part names and fuzzed contents, opens it as a workbook, walks its
// sheets and compares the file's bytes before and after. Fixed names let the input reach the
// parsing of the parts instead of being spent on guessing paths.
const char* const kSheetParts[] = {"xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                                   "xl/worksheets/sheet1.xml", "xl/sharedStrings.xml"};

bool writeSheetZip(const std::string& path, FuzzedDataProvider& in) {
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    for (const char* name : kSheetParts) {
        // Parts take their bytes in array order, up to 65536 each; once the input runs out, the
        // remaining parts are written empty.
        const std::string body = in.ConsumeRandomLengthString(1 << 16);
        zip_fileinfo info{};
        if (zipOpenNewFileInZip64(zip, name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 1, 0) !=
                ZIP_OK ||
            zipWriteInFileInZip(zip, body.data(), unsigned(body.size())) != ZIP_OK ||
            zipCloseFileInZip(zip) != ZIP_OK) {
            // The handle is released on failure too; the caller then skips this input.
            zipClose(zip, nullptr);
            return false;
        }
    }
    // Closing writes the zip's central directory, so the file is complete only if this succeeds.
    return zipClose(zip, nullptr) == ZIP_OK;
}

std::string sheetFileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string path = fuzz::PrivateFolder() + "/book.xlsx";
    if (!writeSheetZip(path, in))
        return 0;
    const std::string before = sheetFileBytes(path);

    {
        // The inner scope destroys the workbook before the final comparison, so a write from its
        // destructor would show as well.
        sheetkit::Workbook book;
        if (book.open(QString::fromStdString(path), false)) {
            // Sheets, rows and columns count from 1.
            for (int i = 1; i <= book.sheetCount(); ++i) {
                sheetkit::Sheet* sheet = book.sheet(i);
                fuzz::Check(sheet != nullptr, "a counted sheet is missing");
                const int rows = sheet->usedRowCount();
                const int columns = sheet->usedColumnCount();
                fuzz::Check(rows >= 0 && columns >= 0, "a negative used range");
                // With no used rows this reads row 1, which must then be empty.
                fuzz::Check(sheet->cell(rows + 1, 1).isEmpty(), "a cell below the used range");
                // Caps the work at 64 by 64 cells per sheet, however large the used range: 1000
                // rows by 3 columns gives 192 reads.
                for (int r = 1; r <= rows && r <= 64; ++r)
                    for (int c = 1; c <= columns && c <= 64; ++c)
                        sheet->cell(r, c);
            }
            fuzz::Check(!book.save(), "a workbook opened to read was saved");
            book.close();
        } else {
            fuzz::Check(!book.lastError().isEmpty(), "a refused workbook gives no reason");
        }
    }
    fuzz::Check(sheetFileBytes(path) == before, "reading a workbook changed its file");
    return 0;
}
