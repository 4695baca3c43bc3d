// The live-class trees: one tree view per school inside a container of the hosting window (the
// live-class page, the user-selection window), holding the school node, its class nodes and their
// member nodes. The window feeds it the lists and records of the live-class client (0xA160-0xA165);
// the helper asks the client for the classes of each new school and the members of each new class,
// whose answers come back to the window the same way. The container's controls are its state.
//
// UI thread only. It takes no ownership of the lists and records passed to it; nodes belong to
// their tree views once added.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Records/LiveClassRecords.h"
#include "Services/ClientServices.h"
#include "dui/TreeViewUI.h"

namespace DuiLib {
class CButtonUI;
class CHorizontalLayoutUI;
class CContainerUI;
class CPaintManagerUI;
}  // namespace DuiLib

class IOrgService;
class IPresenceService;

class CTavloTreeHelper {
public:
    using SchoolList = std::vector<std::shared_ptr<stSchool>>;
    using ClassList = std::vector<std::shared_ptr<stClass>>;
    using MemberList = std::vector<std::shared_ptr<stTavloMember>>;

    // The kind of the trees' member rows: the live-class page, or the selector's tree modes
    // (CreatTreeHelper::kSelectMembers, CreatTreeHelper::kSelectAll) with a selection box.
    static constexpr int kLiveClassPage = 0;

    // A school: its logo in the folder button, its name; user data and name the school id.
    class CSchoolNode : public DuiLib::CTreeNodeUI {
    public:
        static constexpr const char* kClass = "TavloSchoolTreeNodeUI";
        CSchoolNode();
        ~CSchoolNode() override;
        const char* GetClass() const override { return kClass; }
        void Init(const std::string& schoolId);
        // logoFile: the local file of the school's picture ("" while none is stored).
        void SetSchool(const stSchool* school, const std::string& logoFile);
        // A file that does not exist (or a bare skin picture name) shows "tavloicon.png".
        void SetLogo(const std::string& file);
        DuiLib::CButtonUI* GetManageButton() const { return m_manage; }

    private:
        DuiLib::CButtonUI* m_manage;  // hidden for schools
    };

    // A class: name and member count; user data and name the class id.
    class CClassNode : public DuiLib::CTreeNodeUI {
    public:
        static constexpr const char* kClass = "TavloClassTreeNodeUI";
        CClassNode();
        ~CClassNode() override;
        const char* GetClass() const override { return kClass; }
        void SetClass(const stClass* cls);
        // "management_class_btn", shown to the class's head teacher on the live-class page.
        DuiLib::CButtonUI* GetManageButton() const { return m_manage; }

    private:
        DuiLib::CButtonUI* m_manage;
    };

    // A member of a class: avatar and name; name the membership id, user data the bare JID, tag 1.
    class CMemberNode : public DuiLib::CTreeNodeUI {
    public:
        static constexpr const char* kClass = "TavloMemberTreeNodeUI";
        // A selector's kind gives the row a selection box ("groupTree_MemSelect").
        explicit CMemberNode(int kind = kLiveClassPage);
        ~CMemberNode() override;
        const char* GetClass() const override { return kClass; }
        // Refills the node with the member's avatar from org; a presence cached in presence sets
        // the avatar's overlay, none leaves it. Either service may be null.
        void SetMember(const stTavloMember* member, IOrgService* org, IPresenceService* presence);
        // The avatar (a picture attribute or a file name).
        void SetPicture(const std::string& picture);
        void AddSelectBox();
        // The avatar's fore image for a presence page (GetPresenceStatusOfResources): away, busy,
        // Android, iOS; "" for any other.
        static std::string PresenceOverlay(int status);
        bool HasSelectBox() const { return m_selectBox; }
        // The horizontal layout of the row, named "MemberNode".
        DuiLib::CHorizontalLayoutUI* GetMemberRow() const { return m_row; }

    private:
        DuiLib::CHorizontalLayoutUI* m_row;
        bool m_selectBox = false;
    };

    // services: the live classes the helper asks, the files of the logos, the members' avatars
    // and presences (any may be null).
    void Init(DuiLib::CContainerUI* container, DuiLib::CPaintManagerUI* manager,
              const ClientServices& services);

    // Lists in the client's order: mark -1 removes, 0 and 1 add or refill, others are skipped.
    // A null school list (the user has no schools) empties the container; a null class or member
    // list changes nothing.
    void ApplySchools(const SchoolList* schools);
    void ApplyClasses(const ClassList* classes);
    void ApplyMembers(const MemberList* members, int kind);
    void UpdateSchoolLogo(const std::string& schoolId, const std::string& logoUrl);
    void UpdateSchool(const stSchool* school);
    void UpdateClass(const stClass* cls);
    // The container's height: the sum of its tree views' (1 when that is 0). Also after a node
    // was expanded or collapsed.
    void UpdateTreeHeights();
    void SetMemberSelected(const std::string& jid, bool checked);
    void RemoveMemberNodes(const std::string& jid);
    // The picture file of every member node of that user data (bare JID); a file that does not
    // exist changes nothing.
    void UpdateMemberPicture(const std::string& jid, const std::string& pictureFile);

    CSchoolNode* AddOrUpdateSchool(const stSchool& school);
    CClassNode* AddOrUpdateClass(const stClass& cls);
    CMemberNode* AddOrUpdateMember(const stTavloMember& member, int kind);
    CSchoolNode* GetOrCreateSchoolTree(const std::string& schoolId);
    void RemoveSchoolTree(const std::string& schoolId);
    // Removes the class or member node (nodeClass: CClassNode::kClass or CMemberNode::kClass) of
    // that id; a school node is left alone.
    void RemoveNode(const std::string& name, const char* nodeClass);

    // The node of that class with that name in any tree, or null. School, class and membership
    // ids are separate number spaces: a node of another kind with the same name is no match.
    DuiLib::CTreeNodeUI* FindNode(const std::string& name, const char* nodeClass) const;
    DuiLib::CTreeViewUI* FindSchoolTree(const std::string& schoolId) const;

private:
    // The local file of a logo address, "" while none is stored.
    std::string LogoFile(const std::string& url) const;
    HWND Window() const;
    std::vector<DuiLib::CTreeViewUI*> Trees() const;
    void LoadClassesOfSchool(const std::string& schoolId);
    void LoadMembersOfClass(const std::string& classId);
    void Remove(DuiLib::CTreeNodeUI* node);

    DuiLib::CContainerUI* m_container = nullptr;
    DuiLib::CPaintManagerUI* m_manager = nullptr;
    ClientServices m_services;
};
