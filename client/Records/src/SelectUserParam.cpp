/*
 * Maintains a selection together with a running count of the people it stands for. Adding and
 * removing weigh an entry through one helper, which asks the caller's callback about departments.
 */
#include "Records/SelectorRecords.h"

#include <algorithm>

namespace {

int PeopleOf(int kind, const std::string& id, const stSelectUserParam::DeptCount& deptCount) {
    if (kind == SelectKind::Person || kind == SelectKind::Room || kind == SelectKind::Phone)
        return 1;
    // No callback, an uncached department and a count not above zero all weigh 0.
    std::optional<int> n = deptCount ? deptCount(id) : std::nullopt;
    return n && *n > 0 ? *n : 0;
}

// The multimap is keyed by kind, so finding an id takes a walk over the values.
stSelection::iterator FindEntry(stSelection& selection, const std::string& id) {
    return std::find_if(selection.begin(), selection.end(), [&](const auto& e) { return e.second == id; });
}

}  // namespace

int stSelectUserParam::AddSelected(int kind, const std::string& id, const DeptCount& deptCount) {
    if (IsSelected(id))
        return 0;
    if (!selection)
        return -1;
    int count = chosen + PeopleOf(kind, id, deptCount);
    // With maxPeople 10 and chosen 8, a department of 3 makes 11 and is refused; one of 2 fits.
    if (maxPeople >= 0 && count > maxPeople)
        return 1;
    chosen = count;
    selection->emplace(kind, id);
    return 0;
}

bool stSelectUserParam::RemoveSelected(const std::string& id, const DeptCount& deptCount) {
    // Names and trees lose the id even when the selection turns out not to hold it.
    if (chosenNames)
        chosenNames->erase(id);
    if (chosenTrees)
        chosenTrees->erase(id);
    if (!selection)
        return false;
    auto it = FindEntry(*selection, id);
    if (it == selection->end())
        return false;
    // The department is weighed anew: added as 5 and now 8, it would give -3 without the floor.
    chosen = std::max(0, chosen - PeopleOf(it->first, id, deptCount));
    selection->erase(it);
    return true;
}

void stSelectUserParam::ClearSelected() {
    chosen = 0;
    if (selection)
        selection->clear();
    if (chosenNames)
        chosenNames->clear();
    if (chosenTrees)
        chosenTrees->clear();
}

bool stSelectUserParam::IsSelected(const std::string& id) const {
    return selection && FindEntry(*selection, id) != selection->end();
}

bool stSelectUserParam::IsExcluded(const std::string& jid) const {
    return std::find(filterNames.begin(), filterNames.end(), jid) != filterNames.end();
}

int CountChosenPeople(const stSelection& selection, const stSelectUserParam::DeptCount& deptCount) {
    int n = 0;
    for (const auto& [kind, id] : selection)
        n += PeopleOf(kind, id, deptCount);
    return n;
}
