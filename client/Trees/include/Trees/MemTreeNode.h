// A member row of an organisation tree: the avatar in the folder button with the presence
// overlay, the name, the selection box in the selector modes and the inactive badge when browsing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Trees/CreatTreeHelper.h"

struct stMemberDept;
struct stMemberInfo;

class CreatTreeHelper::CMemTreeNode : public DuiLib::CTreeNodeUI {
public:
    static constexpr char kClass[] = "MemTreeNodeUI";

    CMemTreeNode(CreatTreeHelper* owner, const stMemberInfo& member, int mode);
    ~CMemTreeNode() override;

    const char* GetClass() const override { return kClass; }

    void InitMemberInfo(const stMemberInfo* member);
    void InitSelectMode(int mode);
    // A new record changes the name shown; a membership in another department moves the row
    // there. Either may be null.
    void UpdateMember(const std::shared_ptr<stMemberInfo>& member, const stMemberDept* membership);
    void SetChecked(bool checked);
    // Set: while browsing, the ext button shows (as the call mark) while the pointer is over the row.
    void SetHoverButton(bool hover);
    bool IsHoverButton() const { return m_hover; }
    // The horizontal layout of the row, named "MemberNode".
    DuiLib::CHorizontalLayoutUI* GetMemberRow() const { return m_row; }
    bool IsOnline() const { return m_online; }
    int64_t GetProfileId() const;
    const stMemberInfo* GetMember() const { return m_member.get(); }
    // Up to directly below the department row (plus offset) once the member comes online.
    void MoveToOnlineBlock(int offset);
    // Down to the last member position of the department once the member goes offline.
    void MoveToOfflineBlock();

private:
    void ShowName(const std::string& name);
    void OnRowHover(bool over);

    DuiLib::CHorizontalLayoutUI* m_row;
    std::shared_ptr<stMemberInfo> m_member;
    CreatTreeHelper* m_owner;
    bool m_browse = true;  // the tree mode is neither selector mode
    bool m_hover = false;
    bool m_online = false;
};
