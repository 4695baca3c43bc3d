// Reading and writing the .xlsx container of a workbook's sheets.
#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "sheetkit/Workbook.h"

namespace sheetkit {

using SheetList = std::vector<std::unique_ptr<Sheet>>;

bool readXlsxFile(const QString& path, SheetList& sheets, QString& error);
// Writes file (which must not be the user's file: callers pass a temporary name).
bool writeXlsxFile(const QString& file, const SheetList& sheets, QString& error);

}  // namespace sheetkit
