/*
 * Turns each incoming text into MeetingRequests, picks the first rule that fits each one, runs its
 * responder on the caller's thread and queues the answers. Receive and Accept share that path;
 * Push puts its text into the same queue. One thread, started by the constructor and joined by the
 * destructor, hands the queued texts to the delivery function in order. One mutex guards the
 * rules, the log, the queue and the delivery function, and one condition variable announces both
 * new requests and new queue entries.
 */
#include "testing/ScriptedMeetingService.h"

#include <chrono>

#include <gloox/parser.h>
#include <gloox/taghandler.h>

namespace vt::test {
namespace {

class Collector : public gloox::TagHandler {
public:
    // The parser deletes the tag after this call, so a copy is kept.
    void handleTag(gloox::Tag* tag) override { tags.emplace_back(tag->clone()); }
    std::vector<std::shared_ptr<gloox::Tag>> tags;
};

std::string Reply(const MeetingRequest& r, const char* type, const std::string& inner,
                  const std::string& from) {
    gloox::Tag iq("iq");
    iq.addAttribute("type", type);
    iq.addAttribute("id", r.id);
    if (!r.from.empty())
        iq.addAttribute("to", r.from);
    iq.addAttribute("from", from.empty() ? r.to : from);
    // The inner text is the test's own XML, kept as written.
    std::string xml = iq.xml();
    const std::string close = "/>";
    // An iq without children is written as "<iq .../>"; replacing the last two characters opens it
    // for the inner text: "<iq ...>inner</iq>".
    if (xml.size() >= 2 && xml.compare(xml.size() - 2, 2, close) == 0)
        xml = xml.substr(0, xml.size() - 2) + ">" + inner + "</iq>";
    return xml;
}

}  // namespace

std::string MeetingRequest::childText(const std::string& name) const {
    const gloox::Tag* child = payload ? payload->findChild(name) : nullptr;
    return child ? child->cdata() : std::string();
}

// m_thread is the last member declared, so the mutex, condition variable and queue exist before
// the loop uses them.
ScriptedMeetingService::ScriptedMeetingService() : m_thread([this] { DeliveryLoop(); }) {}

ScriptedMeetingService::~ScriptedMeetingService() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void ScriptedMeetingService::SetDelivery(std::function<void(const std::string&)> deliver) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_deliver = std::move(deliver);
}

void ScriptedMeetingService::On(Matcher match, Responder respond, int times) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rules.push_back(Rule{std::move(match), std::move(respond), times});
}

ScriptedMeetingService::Matcher ScriptedMeetingService::Match(const std::string& element,
                                                              const std::string& action) {
    return [element, action](const MeetingRequest& r) {
        return r.element == element && (action.empty() || r.action == action);
    };
}

void ScriptedMeetingService::Receive(const std::string& xml) { Take(xml, false); }

bool ScriptedMeetingService::Accept(const std::string& xml) { return Take(xml, true); }

bool ScriptedMeetingService::Take(const std::string& xml, bool onlyMatched) {
    bool matched = false;
    Collector collector;
    gloox::Parser parser(&collector);
    std::string copy = xml;
    parser.feed(copy);
    for (const auto& tag : collector.tags) {
        MeetingRequest r;
        r.xml = tag->xml();
        r.type = tag->findAttribute("type");
        r.to = tag->findAttribute("to");
        r.from = tag->findAttribute("from");
        r.id = tag->findAttribute("id");
        if (!tag->children().empty()) {
            const gloox::Tag* child = tag->children().front();
            r.element = child->name();
            r.xmlns = child->xmlns();
            r.action = child->findAttribute("action");
            r.dataId = child->findAttribute("data-id");
            r.payload.reset(child->clone());
        }
        Responder respond;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (Rule& rule : m_rules) {
                // Matchers run with the mutex held, so they must not call back into this object.
                if (rule.left < 0 || !rule.match(r))
                    continue;
                respond = rule.respond;
                // 0 means unlimited, so a used-up rule becomes -1 instead: with times 2, left goes
                // from 2 to 1, then to -1.
                if (rule.left > 0 && --rule.left == 0)
                    rule.left = -1;
                break;
            }
            if (respond || !onlyMatched)
                m_requests.push_back(r);
        }
        // The request is logged before its responder runs, so WaitForRequests can return before
        // the answers are queued.
        m_changed.notify_all();
        if (respond) {
            matched = true;
            // The mutex is free here, so a responder may call Push or On. An empty answer list
            // still counts as matched.
            for (const std::string& answer : respond(r))
                Enqueue(answer);
        }
    }
    return matched;
}

void ScriptedMeetingService::Push(const std::string& xml) { Enqueue(xml); }

void ScriptedMeetingService::Enqueue(const std::string& xml) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_outbox.push_back(xml);
    }
    // It has to be notify_all: WaitForRequests sleeps on the same variable, and a single wake-up
    // could go to it instead of the delivery thread.
    m_changed.notify_all();
}

void ScriptedMeetingService::DeliveryLoop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stop || !m_outbox.empty(); });
        // Stopping comes first, so texts still queued are dropped.
        if (m_stop)
            return;
        std::string xml = std::move(m_outbox.front());
        m_outbox.pop_front();
        // Copied under the lock and called without it, so the function may itself call Receive or
        // SetDelivery. With none set, the text just taken is lost.
        auto deliver = m_deliver;
        lock.unlock();
        if (deliver)
            deliver(xml);
        lock.lock();
    }
}

std::vector<MeetingRequest> ScriptedMeetingService::Requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

size_t ScriptedMeetingService::RequestCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests.size();
}

bool ScriptedMeetingService::WaitForRequests(size_t n, int timeoutMs) const {
    std::unique_lock<std::mutex> lock(m_mutex);
    // Counts from construction, so an n already reached returns at once.
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_requests.size() >= n; });
}

std::string ScriptedMeetingService::Result(const MeetingRequest& r, const std::string& inner,
                                           const std::string& from) {
    return Reply(r, "result", inner, from);
}

std::string ScriptedMeetingService::Error(const MeetingRequest& r, const std::string& inner,
                                          const std::string& from) {
    return Reply(r, "error", inner, from);
}

}  // namespace vt::test
