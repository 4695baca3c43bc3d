// The combos of the profile windows: filled with texts, and the linked province, city and area
// combos of an address or home town. UI thread.
#pragma once

#include <string>
#include <vector>

#include "dui/UIlib.h"
#include "utilix/AreaList.h"

// Replaces the items (null: nothing).
void FillComboTexts(DuiLib::CComboUI* combo, const std::vector<std::string>& items);
void SelectFirstComboItem(DuiLib::CComboUI* combo);

struct AreaComboTriple {
    DuiLib::CComboUI* province;
    DuiLib::CComboUI* city;
    DuiLib::CComboUI* area;
};
// A choice in the province combo fills its cities and the first city's areas and selects the
// first of each; one in the city combo fills its areas and selects the first. Other senders,
// or an incomplete triple: nothing.
void CascadeAreaCombos(const AreaList& list, const AreaComboTriple& combos, const DuiLib::CControlUI* sender);
