// Addresses and home towns as stored and sent: the names of a province, a city and an area joined
// by "@/", the address followed by a free detail; how they read in the profile's labels and which
// combo items they select. UI-free.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Common/ClientText.h"
#include "utilix/AreaList.h"

inline constexpr char kAreaSeparator[] = "@/";

// 北京市, 上海市, 天津市, 重庆市: their only city (named like them) is left out of a text.
bool IsMunicipality(const std::string& province);
// 香港, 澳门, 台湾, 钓鱼岛: the province alone names the place.
bool IsSingleNameRegion(const std::string& province);

// The names of the provinces, in the list's order (the province combos' items).
std::vector<std::string> ProvinceNames(const AreaList& list);

// The profile window's text of the three combos' texts; detail: the address's detail editor (none
// for a home town), appended when not empty.
std::string ComposeAreaText(const std::string& province, const std::string& city, const std::string& area,
                            const std::optional<std::string>& detail);
// The complete-profile window's: empty when a combo shows nothing; an address always ends in
// "@/" and the detail, even an empty one.
std::string ComposeCompleteAreaText(const std::string& province, const std::string& city,
                                    const std::string& area, const std::optional<std::string>& detail);

// The labels of a stored address: "UserArea" (names each followed by a blank) and "userAdress".
struct AddressLabels {
    std::string area;
    std::string detail;
};
AddressLabels AddressDisplay(const std::string& stored);
// The home-town label: every piece followed by a blank.
std::string HometownDisplay(const std::string& stored);

// What a stored text selects in the linked combos: indexes into the list (-1: that combo stays as
// it was), and for an address the text the detail editor gets (none: it stays). Selecting a
// province fills its cities and the first city's areas and selects the first of each, as the combos
// do; current: the selection before (province, city), whose lists are searched when the province is
// not found.
struct AreaSelection {
    int province = -1;
    int city = -1;
    int area = -1;
    std::optional<std::string> detail;
};
AreaSelection SelectAreaText(const AreaList& list, const std::string& stored, bool hometown,
                             int currentProvince = -1, int currentCity = -1);
