// Stanzas the service pushes on its own, built for ScriptedService::Push: the session service's
// "synAlert", the friends' "negotiate", a reliable notice's read acknowledgement, the school and
// class change notices ("inform" in "inform.solvar") and chat messages of service senders.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vt::svc {

struct InformInfo {
    std::string notifytype;
    std::map<std::string, std::string> params;
};

// An IQ set from "session.<domain>"; the anchor is left out when empty.
std::string SynAlertPush(const std::string& to, const std::string& anchor = {},
                         const std::string& domain = "z");
// An IQ set from "contact.<domain>" asking the client to negotiate its friends again.
std::string FriendsNegotiatePush(const std::string& to, const std::string& domain = "z");
// A headline from "relnotice.<domain>" telling the sender that reader read the notice.
std::string NoticeAckPush(const std::string& to, const std::string& noticeId, const std::string& reader,
                          const std::string& domain = "z");
// An IQ set from the domain with the infos in order.
std::string InformPush(const std::string& to, const std::vector<InformInfo>& infos,
                       const std::string& domain = "z");

// A chat message (body type 1, numbered with sequence) from a sender of the service's own, e.g. the
// live-class notices of "schnotice.z" or a look-alike domain; from is taken as given. An empty id
// gets a new one.
std::string ServiceChatPush(const std::string& from, const std::string& to, const std::string& body,
                            int64_t sequence = 1, const std::string& id = {});

// An IQ set from "workline.<domain>" with the unread counts of the moment messages.
std::string MomentsUnreadPush(const std::string& to, int unsend, int recNewMsg,
                              const std::string& domain = "z");

}  // namespace vt::svc
