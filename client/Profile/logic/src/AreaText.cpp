/*
 * Converts between the area names picked in linked combos and the one stored text. The Compose
 * functions join names and leave out those the province makes redundant; the Display functions
 * split a stored text with AreaTextPieces and build labels. SelectAreaText goes the other way,
 * walking the pieces against the area list. Composing and reading must agree on how many names a
 * province needs, so both ask IsSingleNameRegion and IsMunicipality.
 */
#include "ProfileLogic/AreaText.h"

namespace {

bool OneOf(const std::string& name, std::initializer_list<const char*> names) {
    for (const char* candidate : names)
        if (name == candidate)
            return true;
    return false;
}

// Matches by substring, so a stored short name still finds the longer list name: "北京" selects
// "北京市". The first hit in list order wins, and an empty piece matches the first item.
template <class Items, class Text>
int FirstContaining(const Items& items, const std::string& piece, Text text) {
    for (size_t i = 0; i < items.size(); ++i)
        if (text(items[i]).find(piece) != std::string::npos)
            return int(i);
    return -1;
}

}  // namespace

bool IsMunicipality(const std::string& province) {
    return OneOf(province, {"北京市", "上海市", "天津市", "重庆市"});
}

bool IsSingleNameRegion(const std::string& province) {
    return OneOf(province, {"香港", "澳门", "台湾", "钓鱼岛"});
}

std::vector<std::string> ProvinceNames(const AreaList& list) {
    std::vector<std::string> names;
    for (const AreaProvince& province : list)
        names.push_back(province.name);
    return names;
}

std::string ComposeAreaText(const std::string& province, const std::string& city, const std::string& area,
                            const std::optional<std::string>& detail) {
    std::string text = province;
    if (!IsSingleNameRegion(province)) {
        // 北京市, 北京市, 朝阳区 become "北京市@/朝阳区"; 香港 stays "香港" whatever the other two combos hold.
        if (!IsMunicipality(province))
            text += kAreaSeparator + city;
        text += kAreaSeparator + area;
    }
    if (detail && !detail->empty())
        text += kAreaSeparator + *detail;
    return text;
}

std::string ComposeCompleteAreaText(const std::string& province, const std::string& city,
                                    const std::string& area, const std::optional<std::string>& detail) {
    // City and area are required even for a single-name region, although the composed text then
    // drops them.
    if (province.empty() || city.empty() || area.empty())
        return std::string();
    std::string text = ComposeAreaText(province, city, area, std::nullopt);
    if (detail)
        text += kAreaSeparator + *detail;
    return text;
}

AddressLabels AddressDisplay(const std::string& stored) {
    const std::vector<std::string> pieces = AreaTextPieces(stored);
    AddressLabels labels;
    if (pieces.empty())
        return labels;
    // Counts the leading pieces that are names, mirroring ComposeAreaText; the piece after them is
    // the detail.
    const size_t names = IsSingleNameRegion(pieces[0]) ? 1 : IsMunicipality(pieces[0]) ? 2 : 3;
    for (size_t i = 0; i < names && i < pieces.size(); ++i)
        labels.area += names == 1 ? pieces[i] : pieces[i] + " ";
    if (names < pieces.size())
        labels.detail = pieces[names];
    return labels;
}

std::string HometownDisplay(const std::string& stored) {
    std::string label;
    for (const std::string& piece : AreaTextPieces(stored))
        label += piece + " ";
    return label;
}

AreaSelection SelectAreaText(const AreaList& list, const std::string& stored, bool hometown,
                             int currentProvince, int currentCity) {
    const std::vector<std::string> pieces = AreaTextPieces(stored);
    AreaSelection selection;
    if (pieces.empty())
        return selection;
    size_t k = 0;
    int province = currentProvince, city = currentCity;
    const int found =
        FirstContaining(list, pieces[0], [](const AreaProvince& p) -> const std::string& { return p.name; });
    if (found >= 0) {
        selection.province = province = found;
        const bool cities = !list[found].cities.empty();
        selection.city = city = cities ? 0 : -1;
        selection.area = cities && !list[found].cities[0].areas.empty() ? 0 : -1;
        // k is the next unread piece; it moves on only when a piece has matched a list.
        ++k;
    } else if (!hometown) {
        // An address with an unknown province is taken as free detail. A home town instead goes on
        // with k still 0, trying the same piece in the current province's lists.
        selection.detail = pieces[0];
        return selection;
    }
    static const std::vector<AreaCity> kNoCities;
    static const std::vector<std::string> kNoAreas;
    // The static empty lists give the references something lasting to bind to, so an index of -1
    // or one out of range simply finds nothing.
    const auto& cities = province >= 0 && province < int(list.size()) ? list[province].cities : kNoCities;
    auto areasOf = [&](int c) -> const std::vector<std::string>& {
        return c >= 0 && c < int(cities.size()) ? cities[c].areas : kNoAreas;
    };
    auto sameText = [](const std::string& s) -> const std::string& { return s; };
    if (k < pieces.size()) {
        const int c = FirstContaining(cities, pieces[k],
                                      [](const AreaCity& c) -> const std::string& { return c.name; });
        if (c >= 0) {
            selection.city = city = c;
            selection.area = areasOf(c).empty() ? -1 : 0;
            ++k;
        } else {
            // A municipality's text has no city, so the piece may be an area of the selected city.
            // For "北京市@/朝阳区@/x", 朝阳区 is no city name, is found among the first city's areas, and
            // "x" becomes the detail.
            const int a = FirstContaining(areasOf(city), pieces[k], sameText);
            if (a >= 0) {
                selection.area = a;
                ++k;
            }
            // Without a match k still points at the unmatched piece, which becomes the detail;
            // after a match it points at the next piece, which has to exist.
            if (!hometown && (a < 0 || k < pieces.size()))
                selection.detail = pieces[k];
            if (!hometown || a < 0)
                return selection;
        }
    }
    if (k < pieces.size()) {
        const int a = FirstContaining(areasOf(city), pieces[k], sameText);
        if (a >= 0) {
            selection.area = a;
            ++k;
            if (!hometown && k < pieces.size())
                selection.detail = pieces[k];
        } else if (!hometown) {
            selection.detail = pieces[k];
        }
    }
    return selection;
}
