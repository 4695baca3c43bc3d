// The list of provinces, cities and areas that the address and home-town editors offer, read from
// the program's Res/area_list.xml (UTF-8 with a byte-order mark: root "root", then "province",
// "city" and "area" elements, each with a name attribute). The order is the file's.
#pragma once

#include <string>
#include <vector>

#include "utilix_export.h"

struct AreaCity {
    std::string name;
    std::vector<std::string> areas;
};
struct AreaProvince {
    std::string name;
    std::vector<AreaCity> cities;
};
using AreaList = std::vector<AreaProvince>;

// Reads the list of a file; empty when the file is missing or malformed.
UTILIX_API AreaList ReadAreaList(const std::string& path);
// The program folder's list, read on the first call (also when that fails: no second attempt) and
// never changed afterwards. UI thread.
UTILIX_API const AreaList& ProgramAreaList();
