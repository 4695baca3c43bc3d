/*
 * Rebuilds combo lists from plain texts and keeps a province, city and area combo in step. A
 * cascade reads the current province as an index into the AreaList, then refills the lists below
 * the sender, emptying each one before its first row is selected.
 */
#include "AreaCombos.h"

using namespace DuiLib;

void FillComboTexts(CComboUI* combo, const std::vector<std::string>& items) {
    if (!combo)
        return;
    combo->RemoveAll();
    for (const std::string& text : items) {
        auto* row = new CListLabelElementUI;
        row->SetText(text);
        combo->Add(row);
    }
}

void SelectFirstComboItem(CComboUI* combo) {
    if (combo && combo->GetCount() > 0)
        combo->SelectItem(0);
}

void CascadeAreaCombos(const AreaList& list, const AreaComboTriple& combos, const CControlUI* sender) {
    if (!combos.province || !combos.city || !combos.area || !sender)
        return;
    const int p = combos.province->GetCurSel();
    // With nothing chosen the index is negative, and the upper bound matters because the combo was
    // filled in a separate step from this list.
    if (p < 0 || p >= int(list.size()))
        return;
    const std::vector<AreaCity>& cities = list[p].cities;
    if (sender == combos.province) {
        std::vector<std::string> names;
        for (const AreaCity& city : cities)
            names.push_back(city.name);
        FillComboTexts(combos.city, names);
        SelectFirstComboItem(combos.city);
        // cities[0] exists only when the province has cities; otherwise the area list just ends up
        // empty.
        FillComboTexts(combos.area, cities.empty() ? std::vector<std::string>() : cities[0].areas);
        SelectFirstComboItem(combos.area);
    } else if (sender == combos.city) {
        const int c = combos.city->GetCurSel();
        FillComboTexts(combos.area,
                       c >= 0 && c < int(cities.size()) ? cities[c].areas : std::vector<std::string>());
        SelectFirstComboItem(combos.area);
    }
}
