// An in-process stand-in for the meeting core's services: records every stanza it receives and
// answers by rules, delivering the answers on a thread of its own.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gloox/tag.h>

namespace vt::test {

struct MeetingRequest {
    std::string xml;
    std::string type, to, from, id;
    std::string element;  // the first child of the iq: "meeting", "command", "systemConfig" ...
    std::string xmlns;
    std::string action;                   // its "action" attribute
    std::string dataId;                   // its "data-id" attribute
    std::shared_ptr<gloox::Tag> payload;  // that child
    // The text of the payload's direct child of that name ("" when missing).
    std::string childText(const std::string& name) const;
};

class ScriptedMeetingService {
public:
    using Responder = std::function<std::vector<std::string>(const MeetingRequest&)>;
    using Matcher = std::function<bool(const MeetingRequest&)>;

    ScriptedMeetingService();
    ~ScriptedMeetingService();

    // Where answers and pushes go (the host hands them to the core).
    void SetDelivery(std::function<void(const std::string&)> deliver);

    // Rules are tried in the order added; a rule with times > 0 is used that many times only.
    void On(Matcher match, Responder respond, int times = 0);
    // The usual match: a payload element and action word (empty: any).
    static Matcher Match(const std::string& element, const std::string& action = std::string());

    void Receive(const std::string& xml);
    // As Receive for a stanza some rule matches; false, and nothing recorded, for any other.
    bool Accept(const std::string& xml);
    void Push(const std::string& xml);

    std::vector<MeetingRequest> Requests() const;
    size_t RequestCount() const;
    // Waits until n stanzas have arrived (bounded); true when they did.
    bool WaitForRequests(size_t n, int timeoutMs = 20000) const;

    // Answer texts: a result (or error) iq to the request's sender with the request's id and the
    // given inner XML; "from" is the request's target unless given.
    static std::string Result(const MeetingRequest& r, const std::string& inner,
                              const std::string& from = "");
    static std::string Error(const MeetingRequest& r, const std::string& inner, const std::string& from = "");

private:
    struct Rule {
        Matcher match;
        Responder respond;
        int left;
    };
    bool Take(const std::string& xml, bool onlyMatched);
    void DeliveryLoop();
    void Enqueue(const std::string& xml);

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<Rule> m_rules;
    std::vector<MeetingRequest> m_requests;
    std::deque<std::string> m_outbox;
    std::function<void(const std::string&)> m_deliver;
    bool m_stop = false;
    std::thread m_thread;
};

}  // namespace vt::test
