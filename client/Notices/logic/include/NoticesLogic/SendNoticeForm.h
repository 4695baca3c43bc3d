// The send-notice window's decisions: the receivers preset by a department room, what a send is
// refused for, the contact selector's preselection from the receivers and the receivers and
// summary from its choice.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Records/SelectorRecords.h"

inline constexpr char kNoticeTitleHint[] = "限制15字以内";
inline constexpr char kNoticeBodyHint[] = "限制500字以内，只支持文本信息";
inline constexpr int kNoticeSendTimeoutMs = 20000;

// Receiver kinds of a notice.
namespace NoticeReceiver {
constexpr int Person = 0;      // id: the profile id (the user part of the JID)
constexpr int Department = 3;  // id: the department id
}  // namespace NoticeReceiver

enum class NoticeSendCheck { Send, Offline, NoReceivers, NoTitle, NoBody };

// Title and body as the edits hold them (their hints count as empty).
NoticeSendCheck CheckNoticeSend(bool online, bool haveReceivers, const std::string& title,
                                const std::string& body);
// The tooltip or box text of a refusal; "" for Send.
const char* NoticeSendRefusal(NoticeSendCheck check);

// The receivers a department room presets (its department, "" when the JID names none).
std::string PresetDepartment(const std::string& roomJid, const std::string& domain);

// The selector's preselection of the receivers: people as bare JIDs on the domain, departments by
// id with their names (deptNames; "" when unknown) put into chosenNames.
stSelection PreselectionOf(const std::map<std::string, int>& receivers,
                           const std::map<std::string, std::string>& deptNames, const std::string& domain,
                           stChosenMap* chosenNames);

// The receivers of the selector's choice: departments first, then people, in the choice's order;
// other kinds are left out. Names: a department's from the selector's names (then remembered in
// deptNames), a person's from memberName ("" when unknown: left out).
struct stNoticeReceiverChoice {
    std::map<std::string, int> receivers;
    std::vector<std::string> names;
};
stNoticeReceiverChoice ReceiversOfChoice(
    const stSelection& chosen, const stChosenMap* chosenNames,
    const std::function<std::string(const std::string& userPart)>& memberName,
    std::map<std::string, std::string>* deptNames);
