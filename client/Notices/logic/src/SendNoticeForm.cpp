/*
 * Translates between the contact selector's choice and a notice's receivers, and decides whether a
 * notice may go out. PreselectionOf turns receivers into the selector's form and ReceiversOfChoice
 * turns the answer back, with deptNames carrying department names from one round to the next.
 * CheckNoticeSend yields a code and NoticeSendRefusal its text.
 */
#include "NoticesLogic/SendNoticeForm.h"

#include "Common/ClientText.h"

namespace {

// The hint is compared as ordinary text, so a title typed exactly like it counts as blank too.
bool IsBlank(const std::string& text, const char* hint) { return text.empty() || text == hint; }

// Without an '@' find gives npos, and substr then returns the whole string.
std::string UserPart(const std::string& jid) { return jid.substr(0, jid.find('@')); }

}  // namespace

NoticeSendCheck CheckNoticeSend(bool online, bool haveReceivers, const std::string& title,
                                const std::string& body) {
    // The order decides which message appears when several things are missing: offline comes
    // first, then receivers, title and body.
    if (!online)
        return NoticeSendCheck::Offline;
    if (!haveReceivers)
        return NoticeSendCheck::NoReceivers;
    if (IsBlank(title, kNoticeTitleHint))
        return NoticeSendCheck::NoTitle;
    if (IsBlank(body, kNoticeBodyHint))
        return NoticeSendCheck::NoBody;
    return NoticeSendCheck::Send;
}

const char* NoticeSendRefusal(NoticeSendCheck check) {
    switch (check) {
    case NoticeSendCheck::Offline: return "您的Veltis处于离线状态，无法使用该功能，请检查网络后重新登录";
    case NoticeSendCheck::NoReceivers: return "请选择接收人";
    case NoticeSendCheck::NoTitle: return "请先输入标题";
    case NoticeSendCheck::NoBody: return "请先输入内容";
    case NoticeSendCheck::Send: break;
    }
    return "";
}

std::string PresetDepartment(const std::string& roomJid, const std::string& domain) {
    return roomJid.empty() ? std::string() : RoomDepartmentId(roomJid, domain);
}

stSelection PreselectionOf(const std::map<std::string, int>& receivers,
                           const std::map<std::string, std::string>& deptNames, const std::string& domain,
                           stChosenMap* chosenNames) {
    stSelection out;
    // A receiver of neither kind is dropped from the preselection.
    for (const auto& [id, kind] : receivers) {
        if (kind == NoticeReceiver::Person) {
            out.emplace(SelectKind::Person, id + "@" + domain);
        } else if (kind == NoticeReceiver::Department) {
            out.emplace(SelectKind::Department, id);
            if (chosenNames) {
                // A department whose name is unknown still gets an entry, with an empty name.
                auto it = deptNames.find(id);
                (*chosenNames)[id] = it == deptNames.end() ? std::string() : it->second;
            }
        }
    }
    return out;
}

stNoticeReceiverChoice ReceiversOfChoice(
    const stSelection& chosen, const stChosenMap* chosenNames,
    const std::function<std::string(const std::string& userPart)>& memberName,
    std::map<std::string, std::string>* deptNames) {
    stNoticeReceiverChoice out;
    // Departments are taken before people so that their names lead the summary.
    auto [deptFrom, deptTo] = chosen.equal_range(SelectKind::Department);
    for (auto it = deptFrom; it != deptTo; ++it) {
        out.receivers[it->second] = NoticeReceiver::Department;
        // A department without a name remains a receiver; just its name is left out.
        if (!chosenNames)
            continue;
        auto name = chosenNames->find(it->second);
        if (name == chosenNames->end())
            continue;
        out.names.push_back(name->second);
        if (deptNames)
            (*deptNames)[it->second] = name->second;
    }
    auto [personFrom, personTo] = chosen.equal_range(SelectKind::Person);
    for (auto it = personFrom; it != personTo; ++it) {
        // The domain added by PreselectionOf comes off again: u7@z is kept as u7.
        const std::string id = UserPart(it->second);
        out.receivers[id] = NoticeReceiver::Person;
        // An empty memberName function counts as an unknown name. The person is already among the
        // receivers, so names can be shorter than receivers.
        const std::string name = memberName ? memberName(id) : std::string();
        if (!name.empty())
            out.names.push_back(name);
    }
    return out;
}
