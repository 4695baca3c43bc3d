/*
 * Keeps a chat's message elements and the time tips between them, and finds elements by message id
 * or by a control inside them. m_timeTips maps a tip's control pointer to its message time:
 * AddTimeTip fills it and compares later messages with it, and the removal overrides clear entries
 * before the base class removes the controls.
 */
#include "ChatUI/OutputLayout.h"

#include <algorithm>

#include "ChatUILogic/ChatItemRules.h"
#include "utilix/TimeUtil.h"

using namespace DuiLib;

COutputLayout::~COutputLayout() = default;

const char* COutputLayout::GetClass() const { return "OutputLayout"; }

CControlUI* COutputLayout::FindMessage(const std::string& stanzaId) const {
    // Elements without a name would match an empty id.
    if (stanzaId.empty())
        return nullptr;
    for (int i = 0; i < GetCount(); ++i)
        if (CControlUI* element = GetItemAt(i); element->GetName() == stanzaId)
            return element;
    return nullptr;
}

// Compares with the nearest tip: the first one when adding at the top, the last one otherwise.
// With no tip yet, or with force, it adds one unconditionally. True means a tip was inserted.
bool COutputLayout::AddTimeTip(const CMessageStruct& msg, bool atTop, bool force) {
    const int64_t t = msg.datetime;
    if (!force) {
        CControlUI* reference = nullptr;
        if (atTop) {
            reference = FindSubControl(kTimeItemName);
        } else {
            for (int i = GetCount() - 1; i >= 0 && !reference; --i)
                if (GetItemAt(i)->GetName() == kTimeItemName)
                    reference = GetItemAt(i);
        }
        if (reference && !NeedsTimeTip(true, TimeOf(reference).value_or(0), t))
            return false;
    }
    CDialogBuilder builder;
    CControlUI* item = builder.Create("skin\\lastmsgtime.xml", nullptr, nullptr, m_pManager);
    if (!item)
        return false;
    if (auto* container = static_cast<CContainerUI*>(item->GetInterface("Container")))
        if (CControlUI* label = container->FindSubControl("lastmsgtime"))
            label->SetText(TransDateTime(t));
    // The scans above recognise tips by this name.
    item->SetName(kTimeItemName);
    // after the older-messages row, which stays first
    if (!(atTop ? AddAt(item, std::min(1, GetCount())) : Add(item))) {
        delete item;
        return false;
    }
    // Recorded only after insertion, so a deleted item never leaves its pointer in the map.
    m_timeTips[item] = t;
    return true;
}

std::optional<int64_t> COutputLayout::TimeOf(const CControlUI* item) const {
    auto it = m_timeTips.find(item);
    return it == m_timeTips.end() ? std::nullopt : std::optional<int64_t>(it->second);
}

bool COutputLayout::Remove(CControlUI* control, bool doNotDestroy) {
    // Erased first, because the control may be destroyed below and a later one at the same address
    // would inherit its time.
    m_timeTips.erase(control);
    return CVerticalLayoutUI::Remove(control, doNotDestroy);
}

bool COutputLayout::RemoveAt(int index, bool doNotDestroy) {
    m_timeTips.erase(GetItemAt(index));
    return CVerticalLayoutUI::RemoveAt(index, doNotDestroy);
}

void COutputLayout::RemoveAll() {
    m_timeTips.clear();
    CVerticalLayoutUI::RemoveAll();
}

// Climbs until the parent is a message list and returns that list's direct child, or null if no
// list is above the control.
CControlUI* COutputLayout::ElementHolding(CControlUI* control) {
    while (control && control->GetParent() && !dynamic_cast<COutputLayout*>(control->GetParent()))
        control = control->GetParent();
    return control && control->GetParent() ? control : nullptr;
}

void COutputLayout::RefreshUserAvatar(const stAvatarRequest& request) {
    SetUserAvatarImage(request.ownerKey, "file='" + request.extra + "' corner='2,2,2,2'");
}

void COutputLayout::SetUserAvatarImage(const std::string& key, const std::string& image) {
    if (key.empty())
        return;
    for (int i = 0; i < GetCount(); ++i) {
        auto* element = static_cast<CContainerUI*>(GetItemAt(i)->GetInterface("Container"));
        if (!element || element->GetUserData() != key)
            continue;
        CControlUI* avatar = element->FindSubControl("avatar");
        if (!avatar)
            continue;
        const std::string owner = avatar->GetUserData();
        // a school's avatar ("<id>@schnotice.z") is never a member's whose id it starts with
        const bool school = owner.find(kSchoolNoticeDomain) != std::string::npos;
        // rfind from position 0 tests for a prefix: key "1001" matches owner "1001@z", but not a
        // school notice owner beginning with the same id.
        if (owner == key || (!school && owner.rfind(key, 0) == 0))
            avatar->SetBkImage(image);
    }
}
