// The contact selector's choice: the chosen list of its record, the count of people it stands
// for against the limit, the chosen items the window lists, the checks it mirrors in every list
// and tree, and the rules by which checking a tree row chooses or releases whole departments.
//
// UI thread only. The model keeps the record the caller shared; the window shows what the view
// is told.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Records/SelectorRecords.h"

class IOrgService;

inline constexpr char kSelectFullText[] = "已经到达最大人数，添加失败。";
inline constexpr char kSelectFailedText[] = "添加失败。";

// One row of the chosen list the window shows.
struct stChosenItem {
    int kind = SelectKind::Person;
    std::string id;
    std::string name;
    std::string avatar;  // image attribute
};

// A tree of the window (an organisation or live-class tree) as the choice model walks it. A node
// is an opaque handle of the tree; null is no node.
class ISelectTree {
public:
    using Node = const void*;
    virtual Node Parent(Node node) const = 0;  // null above a tree's top row
    virtual std::vector<Node> Children(Node node) const = 0;
    virtual std::string Id(Node node) const = 0;  // department id in decimal, or bare JID
    virtual bool IsPerson(Node node) const = 0;
    virtual bool IsChecked(Node node) const = 0;
    virtual void SetChecked(Node node, bool checked) = 0;
    // Department boxes are enabled only when departments may be chosen.
    virtual bool IsBoxEnabled(Node node) const = 0;
    virtual std::string FullName(Node node) const = 0;  // the row's tooltip
    virtual std::string TreeId(Node node) const = 0;    // the user data of the row's tree view

protected:
    ~ISelectTree() = default;
};

// What the window does with the model's changes.
class ISelectChoiceView {
public:
    virtual void ItemAdded(const stChosenItem& item) = 0;
    virtual void ItemRemoved(const std::string& id) = 0;
    // Every row of the id, in every list and tree, shows checked.
    virtual void ChecksChanged(const std::string& id, bool checked) = 0;
    // A choice was refused with the text ("提示" box).
    virtual void Refused(const std::string& text) = 0;

protected:
    ~ISelectChoiceView() = default;
};

class CSelectUserChoice {
public:
    // param: the caller's record (its selection is made when missing); org: member names,
    // avatars and department counts (may be null); deptName: the name of a department the window
    // has (decimal id; may be empty).
    CSelectUserChoice(std::shared_ptr<stSelectUserParam> param, IOrgService* org,
                      std::function<std::string(const std::string& deptId)> deptName = {});

    void SetView(ISelectChoiceView* view) { m_view = view; }
    const stSelectUserParam& Param() const { return *m_param; }
    const std::vector<stChosenItem>& Items() const { return m_items; }
    bool HasItem(const std::string& id) const;
    stSelectUserParam::DeptCount DeptCounter() const;

    // Chooses with an item; 0 done (or already chosen), 1 full, -1 failed.
    int AddChosenItem(int kind, const std::string& id, const std::string& avatar, const std::string& name);
    // Releases the id and its item.
    void RemoveChosen(const std::string& id);
    // A row of a source or result list checked or unchecked; false when refused (the view was
    // told why).
    bool ToggleListItem(int kind, const std::string& id, const std::string& avatar, const std::string& name,
                        bool checked);
    // A row of a tree checked or unchecked by the user: its departments follow. Refused: the
    // boxes are as before, the choice unchanged, false.
    bool ToggleTreeNode(ISelectTree& tree, ISelectTree::Node node, bool checked);
    // An item's delete button: released and unchecked everywhere.
    void DeleteItem(const std::string& id);
    // The record's chosen list as items and checks (the preselection, and again after rows came).
    void ShowChosen();
    // Cancel: nothing chosen, the preselection neither.
    void Cancel();

    bool CanConfirm() const;
    // "已选人数（n）" with the people chosen.
    std::string SelectedTip() const;
    // The title in meeting mode.
    std::string MeetingTitle() const;
    // The group name proposed on confirming: the label and up to five chosen names.
    std::string ProposedGroupName() const;

private:
    struct Snapshot;
    int Add(int kind, const std::string& id, const std::string& avatar, const std::string& name);
    void Record(ISelectTree& tree, ISelectTree::Node node);
    // Chooses a tree row as itself (person or department) with its names.
    int AddTreeRow(ISelectTree& tree, ISelectTree::Node node);
    void ForEachDescendant(ISelectTree& tree, ISelectTree::Node node,
                           const std::function<void(ISelectTree::Node)>& f) const;
    std::string PersonAvatar(const std::string& jid) const;
    void Refuse(int result);

    std::shared_ptr<stSelectUserParam> m_param;
    IOrgService* m_org;
    std::function<std::string(const std::string&)> m_deptName;
    ISelectChoiceView* m_view = nullptr;
    std::vector<stChosenItem> m_items;
};
