// New ZIP archives. Entries are deflated, except names ending in .Z .zip .zoo .arc .lzh .arj .gz
// .tgz (any case), which are stored. Entry names are UTF-8 (at most 518 bytes) with "/" in place
// of "\"; an existing archive file is replaced.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "utilix_export.h"

// Adds the source under entryName (its file name when empty) and once more as "b.xxx".
// 1 when both were added.
UTILIX_API int Zip(const std::string& zipPath, const std::string& sourcePath,
                   const std::string& entryName = std::string());
// Adds each source file under its entry name, in the map's order; 1 when every file was added.
// A file that cannot be read is left out and the rest still added.
UTILIX_API int Zip(const std::string& zipPath, const std::map<std::string, std::string>& files);
// As the map form, each file under its own file name, in list order.
UTILIX_API int Zip(const std::string& zipPath, const std::vector<std::string>& files);
