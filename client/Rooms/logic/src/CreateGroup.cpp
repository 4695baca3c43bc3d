/*
 * Refuses a missing group name, builds the request for choosing members with fresh, empty result
 * containers, and reads the chosen people back out of the selection.
 */
#include "RoomsLogic/CreateGroup.h"

bool GroupNameMissing(const std::string& text) { return text.empty() || text == kGroupNameHint; }

std::shared_ptr<stSelectUserParam> CreateGroupSelectorRequest(const std::string& ownBareJid) {
    auto param = std::make_shared<stSelectUserParam>();
    param->minPeople = 2;
    param->maxPeople = kCreateGroupMaxChosen;
    param->optionBits = 0x86;
    param->filterNames = {ownBareJid};
    param->selection = std::make_shared<stSelection>();
    param->chosenNames = std::make_shared<stChosenMap>();
    param->chosenTrees = std::make_shared<stChosenMap>();
    return param;
}

std::vector<std::string> ChosenPeople(const stSelection& selection) {
    std::vector<std::string> people;
    // equal_range narrows the walk to the entries filed under Person, so other kinds need no test
    // in the loop.
    auto [from, to] = selection.equal_range(SelectKind::Person);
    for (auto it = from; it != to; ++it)
        people.push_back(it->second);
    return people;
}
