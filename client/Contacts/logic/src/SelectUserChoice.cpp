#include "ContactsLogic/SelectUserChoice.h"

#include <algorithm>
#include <map>
#include <utility>

#include "Records/Jid.h"
#include "Services/OrgService.h"

namespace {

std::string UserPart(const std::string& jid) {
    return CJid(jid).username().empty() ? jid : CJid(jid).username();
}

}  // namespace

CSelectUserChoice::CSelectUserChoice(std::shared_ptr<stSelectUserParam> param, IOrgService* org,
                                     std::function<std::string(const std::string&)> deptName)
    : m_param(param ? std::move(param) : std::make_shared<stSelectUserParam>()),
      m_org(org),
      m_deptName(std::move(deptName)) {
    if (!m_param->selection)
        m_param->selection = std::make_shared<stSelection>();
    // a preselection the caller did not count
    if (m_param->chosen == 0)
        m_param->chosen = CountChosenPeople(*m_param->selection, DeptCounter());
}

stSelectUserParam::DeptCount CSelectUserChoice::DeptCounter() const {
    return [org = m_org](const std::string& deptId) -> std::optional<int> {
        int n = 0;
        if (org && org->GetDeptMemberCount(deptId, &n))
            return n;
        return std::nullopt;
    };
}

bool CSelectUserChoice::HasItem(const std::string& id) const {
    return std::any_of(m_items.begin(), m_items.end(), [&](const stChosenItem& i) { return i.id == id; });
}

int CSelectUserChoice::Add(int kind, const std::string& id, const std::string& avatar,
                           const std::string& name) {
    int r = m_param->AddSelected(kind, id, DeptCounter());
    if (r != 0)
        return r;
    if (!HasItem(id)) {
        m_items.push_back({kind, id, name, avatar});
        if (m_view)
            m_view->ItemAdded(m_items.back());
    }
    return 0;
}

int CSelectUserChoice::AddChosenItem(int kind, const std::string& id, const std::string& avatar,
                                     const std::string& name) {
    return Add(kind, id, avatar, name);
}

void CSelectUserChoice::RemoveChosen(const std::string& id) {
    m_param->RemoveSelected(id, DeptCounter());
    auto it = std::find_if(m_items.begin(), m_items.end(), [&](const stChosenItem& i) { return i.id == id; });
    if (it == m_items.end())
        return;
    m_items.erase(it);
    if (m_view)
        m_view->ItemRemoved(id);
}

void CSelectUserChoice::Refuse(int result) {
    if (m_view)
        m_view->Refused(result == 1 ? kSelectFullText : kSelectFailedText);
}

bool CSelectUserChoice::ToggleListItem(int kind, const std::string& id, const std::string& avatar,
                                       const std::string& name, bool checked) {
    if (!checked) {
        RemoveChosen(id);
        if (m_view)
            m_view->ChecksChanged(id, false);
        return true;
    }
    int r = Add(kind, id, avatar, name);
    if (r != 0) {
        Refuse(r);
        if (m_view)
            m_view->ChecksChanged(id, false);
        return false;
    }
    if (m_view)
        m_view->ChecksChanged(id, true);
    return true;
}

void CSelectUserChoice::DeleteItem(const std::string& id) {
    RemoveChosen(id);
    if (m_view)
        m_view->ChecksChanged(id, false);
}

std::string CSelectUserChoice::PersonAvatar(const std::string& jid) const {
    std::string avatar;
    if (m_org)
        m_org->MemberNameAndAvatar(UserPart(jid), &avatar, true);
    return avatar;
}

void CSelectUserChoice::Record(ISelectTree& tree, ISelectTree::Node node) {
    const std::string id = tree.Id(node);
    if (m_param->chosenNames)
        (*m_param->chosenNames)[id] = tree.FullName(node);
    if (m_param->chosenTrees)
        (*m_param->chosenTrees)[id] = tree.TreeId(node);
}

int CSelectUserChoice::AddTreeRow(ISelectTree& tree, ISelectTree::Node node) {
    const std::string id = tree.Id(node);
    const bool person = tree.IsPerson(node);
    int r = Add(person ? SelectKind::Person : SelectKind::Department, id,
                person ? PersonAvatar(id) : std::string(), tree.FullName(node));
    if (r == 0)
        Record(tree, node);
    return r;
}

void CSelectUserChoice::ForEachDescendant(ISelectTree& tree, ISelectTree::Node node,
                                          const std::function<void(ISelectTree::Node)>& f) const {
    for (ISelectTree::Node child : tree.Children(node)) {
        f(child);
        ForEachDescendant(tree, child, f);
    }
}

struct CSelectUserChoice::Snapshot {
    int chosen = 0;
    stSelection selection;
    stChosenMap names, trees;
    std::vector<stChosenItem> items;
};

bool CSelectUserChoice::ToggleTreeNode(ISelectTree& tree, ISelectTree::Node node, bool checked) {
    if (!node)
        return false;
    Snapshot before;
    before.selection = *m_param->selection;
    if (m_param->chosenNames)
        before.names = *m_param->chosenNames;
    if (m_param->chosenTrees)
        before.trees = *m_param->chosenTrees;
    before.chosen = m_param->chosen;
    before.items = m_items;
    std::map<ISelectTree::Node, bool> touched;
    auto setBox = [&](ISelectTree::Node n, bool state) {
        bool was = tree.IsChecked(n);
        touched.emplace(n, was);
        if (was == state)
            return;
        tree.SetChecked(n, state);
        if (m_view && tree.IsPerson(n))
            m_view->ChecksChanged(tree.Id(n), state);
    };
    touched.emplace(node, !checked);  // the click has set the row's own box already
    setBox(node, checked);

    // 1. the rows below follow the row and leave the chosen list
    ForEachDescendant(tree, node, [&](ISelectTree::Node d) {
        RemoveChosen(tree.Id(d));
        setBox(d, checked);
    });

    // 2. the departments above take the state their rows share
    ISelectTree::Node top = node;
    for (ISelectTree::Node below = node, up = tree.Parent(node); up && tree.IsBoxEnabled(up);
         below = up, up = tree.Parent(up)) {
        bool same = true;
        for (ISelectTree::Node c : tree.Children(up))
            if (c != below && tree.IsChecked(c) != checked)
                same = false;
        const bool state = same && checked;
        if (tree.IsChecked(up) == state)
            break;
        setBox(up, state);
        top = up;
    }

    int result = 0;
    if (top == node) {
        // 3.
        if (checked)
            result = AddTreeRow(tree, node);
        else
            RemoveChosen(tree.Id(node));
    } else if (checked) {
        // 4. a department became whole: it stands for everything below it
        ForEachDescendant(tree, top, [&](ISelectTree::Node d) { RemoveChosen(tree.Id(d)); });
        result = AddTreeRow(tree, top);
    } else {
        // 5. a whole department lost a row: every department on the way down to the row's parent
        // is split into its rows, so only the row itself is released
        std::vector<ISelectTree::Node> path;  // from the row's parent up to the top
        for (ISelectTree::Node up = tree.Parent(node); up; up = tree.Parent(up)) {
            path.push_back(up);
            if (up == top)
                break;
        }
        for (auto level = path.rbegin(); level != path.rend() && result == 0; ++level) {
            RemoveChosen(tree.Id(*level));
            for (ISelectTree::Node c : tree.Children(*level)) {
                if (c == node || std::find(path.begin(), path.end(), c) != path.end())
                    continue;
                result = AddTreeRow(tree, c);
                if (result != 0)
                    break;
            }
        }
        RemoveChosen(tree.Id(node));
    }
    if (result == 0)
        return true;

    // refused: everything as it was
    Refuse(result);
    *m_param->selection = before.selection;
    if (m_param->chosenNames)
        *m_param->chosenNames = before.names;
    if (m_param->chosenTrees)
        *m_param->chosenTrees = before.trees;
    m_param->chosen = before.chosen;
    for (const stChosenItem& item : m_items)
        if (m_view && std::none_of(before.items.begin(), before.items.end(),
                                   [&](const stChosenItem& i) { return i.id == item.id; }))
            m_view->ItemRemoved(item.id);
    std::vector<stChosenItem> now = std::move(m_items);
    m_items = before.items;
    for (const stChosenItem& item : m_items)
        if (m_view &&
            std::none_of(now.begin(), now.end(), [&](const stChosenItem& i) { return i.id == item.id; }))
            m_view->ItemAdded(item);
    for (const auto& [n, was] : touched) {
        if (tree.IsChecked(n) == was)
            continue;
        tree.SetChecked(n, was);
        if (m_view && tree.IsPerson(n))
            m_view->ChecksChanged(tree.Id(n), was);
    }
    return false;
}

void CSelectUserChoice::ShowChosen() {
    const stSelection entries = *m_param->selection;
    for (const auto& [kind, id] : entries) {
        std::string name, avatar;
        if (kind == SelectKind::Department) {
            if (m_param->chosenNames && m_param->chosenNames->count(id))
                name = m_param->chosenNames->at(id);
            else if (m_deptName)
                name = m_deptName(id);
        } else if (kind == SelectKind::Room && m_org) {
            std::shared_ptr<stMUCRoomInfo> room = m_org->FindRoom(id);
            name = room ? room->subject : id;
            if (room)
                avatar = m_org->RoomAvatarAttr(*room);
        } else if (kind == SelectKind::Phone) {
            name = id;
        } else if (m_org) {
            name = m_org->MemberNameAndAvatar(UserPart(CJid(id).bare()), &avatar, true);
        }
        Add(kind, id, avatar, name);
        if (m_view)
            m_view->ChecksChanged(id, true);
    }
}

void CSelectUserChoice::Cancel() {
    m_param->ClearSelected();
    std::vector<stChosenItem> items = std::move(m_items);
    m_items.clear();
    for (const stChosenItem& item : items)
        if (m_view)
            m_view->ItemRemoved(item.id);
}

bool CSelectUserChoice::CanConfirm() const { return static_cast<int>(m_items.size()) >= m_param->minPeople; }

std::string CSelectUserChoice::SelectedTip() const {
    return "已选人数（" + std::to_string(m_param->chosen) + "）";
}

std::string CSelectUserChoice::MeetingTitle() const {
    if (m_items.empty())
        return "请选择联系人";
    return "已选择 " + std::to_string(m_items.size()) + " 个成员";
}

std::string CSelectUserChoice::ProposedGroupName() const {
    std::string name = m_param->groupNameLabel;
    int n = 0;
    for (const stChosenItem& item : m_items) {
        if (n == 5)
            break;
        ++n;  // the first five rows, named or not
        if (!item.name.empty())
            name += "、" + item.name;
    }
    return name;
}
