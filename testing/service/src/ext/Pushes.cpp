#include "service/Pushes.h"

#include <atomic>
#include <ctime>

#include "XmlText.h"

namespace vt::svc {
namespace {

std::string PushId() {
    static std::atomic<int> next{1};
    return "push" + std::to_string(next++);
}

std::string IqSet(const std::string& from, const std::string& to, const std::string& inner) {
    return Element("iq", {{"type", "set"}, {"id", PushId()}, {"from", from}, {"to", to}}, inner);
}

}  // namespace

std::string SynAlertPush(const std::string& to, const std::string& anchor, const std::string& domain) {
    return IqSet("session." + domain, to,
                 Element("x", {{"xmlns", "session.solvar"}, {"action", "synAlert"}},
                         anchor.empty() ? std::string() : TextElement("lastAnchor", anchor)));
}

std::string FriendsNegotiatePush(const std::string& to, const std::string& domain) {
    return IqSet(
        "contact." + domain, to,
        Element("x", {{"xmlns", "contact.solvar"}, {"action", "negotiate"}, {"dataid", "0003"}}, ""));
}

std::string NoticeAckPush(const std::string& to, const std::string& noticeId, const std::string& reader,
                          const std::string& domain) {
    return Element("message", {{"type", "headline"}, {"from", "relnotice." + domain}, {"to", to}},
                   Element("relnotice", {{"xmlns", "relnotice.solvar"}, {"type", "ack"}},
                           Element("notice", {{"id", noticeId}, {"from", reader}}, "")));
}

std::string InformPush(const std::string& to, const std::vector<InformInfo>& infos,
                       const std::string& domain) {
    std::string inner;
    for (const InformInfo& info : infos) {
        std::string params;
        for (const auto& [name, value] : info.params)
            params += TextElement(name, value);
        inner +=
            Element("info", {}, TextElement("notifytype", info.notifytype) + Element("param", {}, params));
    }
    return IqSet(
        domain, to,
        Element("inform", {{"xmlns", "inform.solvar"}, {"action", "notify"}}, Element("infos", {}, inner)));
}

std::string ServiceChatPush(const std::string& from, const std::string& to, const std::string& body,
                            int64_t sequence, const std::string& id) {
    auto field = [](const std::string& var, const std::string& value) {
        return Element("field", {{"var", var}}, TextElement("value", value));
    };
    const std::string form = Element("x", {{"xmlns", "jabber:x:data"}, {"type", "result"}},
                                     field("date", DateText(std::time(nullptr))) +
                                         field("sequence", std::to_string(sequence)) + field("status", "1"));
    return Element("message",
                   {{"type", "chat"}, {"id", id.empty() ? PushId() : id}, {"from", from}, {"to", to}},
                   Element("body", {{"type", "1"}}, Escape(body)) + form);
}

std::string MomentsUnreadPush(const std::string& to, int unsend, int recNewMsg, const std::string& domain) {
    return IqSet("workline." + domain, to,
                 Element("workline", {{"xmlns", "workline.solvar"}, {"oper", "querymsgunread"}},
                         Element("item", {{"recnewmsg", std::to_string(recNewMsg)}},
                                 TextElement("unsend", std::to_string(unsend)))));
}

}  // namespace vt::svc
