// Stanzas of logged-in clients: scripted answers, namespace handlers, routing between users and the
// numbering of chat messages.
#include <gloox/tag.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "ServiceImpl.h"
#include "ext/Extensions.h"
#include "testing/ScriptedMeetingService.h"
#include "XmlText.h"

namespace vt::svc {
namespace {

std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
    for (size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += to.size())
        s.replace(pos, from.size(), to);
    return s;
}

std::string Field(const std::string& var, const std::string& value) {
    return Element("field", {{"var", var}}, TextElement("value", value));
}

class Context : public ServiceContext {
public:
    Context(ScriptedService::Impl& impl, Conn& c) : impl_(impl), c_(c) {}
    const std::string& domain() const override { return impl_.options.domain; }
    const std::string& senderJid() const override { return c_.fullJid; }
    void Reply(const std::string& xml) override { impl_.Send(c_, xml); }
    bool SendTo(const std::string& jid, const std::string& xml) override {
        auto sessions = impl_.OnlineSessions(jid);
        for (Conn* s : sessions)
            impl_.Send(*s, xml);
        return !sessions.empty();
    }
    std::string NewId() override { return RandomHex(16); }
    void Violation(const std::string& what) override { impl_.Violation(what); }
    const Account* FindAccount(const std::string& loginOrNode) const override {
        return impl_.FindAccount(loginOrNode);
    }
    void SetAccount(const Account& account) override {
        impl_.PutAccount(account);
        if (impl_.accountObserver)
            impl_.accountObserver(account);
    }
    const std::map<int64_t, std::string>& StoredMessages(const std::string& userBare,
                                                         const std::string& conversation) override {
        return impl_.StoredFor(userBare, conversation);
    }
    void ReplaceStoredMessage(const std::string& userBare, const std::string& conversation, int64_t sequence,
                              const std::string& xml) override {
        impl_.Keep(userBare, impl_.KeyOf(userBare, conversation), sequence, xml);
        if (impl_.messageObserver)
            impl_.messageObserver(userBare, conversation, sequence, xml);
    }
    void CommandsChanged(const std::string& userBare) override {
        if (impl_.commandObserver)
            impl_.commandObserver(userBare, impl_.scripted.commands[userBare]);
    }
    void WriteBatch(bool begin) override {
        if (impl_.writeBatch)
            impl_.writeBatch(begin);
    }
    std::vector<std::string> RoomMembers(const std::string& roomBare) const override {
        return impl_.RoomMembers(roomBare).value_or(std::vector<std::string>());
    }
    SyncData& Sync() override { return impl_.sync; }
    ScriptValues& Scripted() override { return impl_.scripted; }
    void SetCarbons(bool enabled) override {
        if (enabled)
            impl_.carbonsEnabled.insert(c_.id);
        else
            impl_.carbonsEnabled.erase(c_.id);
    }
    void ShowConversation(const std::string& jid, bool shown) override {
        const std::string conversation = impl_.Bare(jid);
        if (!shown) {
            impl_.shown[c_.id].erase(conversation);
            return;
        }
        impl_.shown[c_.id].insert(conversation);
        impl_.SetUnread(impl_.Bare(c_.fullJid), conversation, 0);
    }
    DirectoryData& directory() override { return impl_.directory; }

private:
    ScriptedService::Impl& impl_;
    Conn& c_;
};

}  // namespace

std::string RewriteStanza(const gloox::Tag& tag, const std::string& from, const std::string& inner,
                          const std::string& toOverride) {
    std::string out = "<" + tag.name();
    for (const gloox::Tag::Attribute* a : tag.attributes()) {
        if (a->name() == "from" || (!toOverride.empty() && a->name() == "to"))
            continue;
        std::string attr = a->xml();
        out += " " + attr.substr(attr.find_first_not_of(' '));
    }
    if (!toOverride.empty())
        out += " to='" + Escape(toOverride) + "'";
    out += " from='" + Escape(from) + "'";
    if (inner.empty())
        return out + "/>";
    return out + ">" + inner + "</" + tag.name() + ">";
}

std::optional<std::vector<std::string>> ScriptedService::Impl::RoomMembers(
    const std::string& roomBare) const {
    if (auto it = rooms.find(roomBare); it != rooms.end())
        return it->second;
    for (const DirectoryData::Room& r : directory.rooms) {
        if (r.jid != roomBare || r.deleted)
            continue;
        std::vector<std::string> members;
        for (const auto& [jid, affiliation] : r.members)
            if (affiliation >= 2)
                members.push_back(jid);
        return members;
    }
    return std::nullopt;
}

void ScriptedService::Impl::SetUnread(const std::string& userBare, const std::string& conversation,
                                      int64_t count) {
    int64_t& now = unread[{userBare, conversation}];
    if (now == count)
        return;
    now = count;
    if (unreadObserver)
        unreadObserver(userBare, conversation, count);
}

bool ScriptedService::Impl::Shows(const std::string& userBare, const std::string& conversation) {
    for (Conn* s : OnlineSessions(userBare))
        if (auto it = shown.find(s->id); it != shown.end() && it->second.count(conversation))
            return true;
    return false;
}

std::string ScriptedService::ConversationKey(const std::string& a, const std::string& b) {
    return a < b ? a + "|" + b : b + "|" + a;
}

void ScriptedService::Impl::CheckChatForm(const gloox::Tag& tag) {
    auto hex32 = [](const std::string& s) {
        return s.size() == 32 && s.find_first_not_of("0123456789ABCDEF") == std::string::npos;
    };
    if (!hex32(tag.findAttribute("id")))
        Violation("chat message id is not 32 upper-case hex digits: " + tag.findAttribute("id"));
    const gloox::Tag* body = tag.findChild("body");
    const std::string type = body ? body->findAttribute("type") : std::string();
    if (type.empty() || type.find_first_not_of("0123456789") != std::string::npos)
        Violation("chat message body without a decimal type");
    const gloox::Tag* thread = tag.findChild("thread");
    const std::string t = thread ? thread->cdata() : std::string();
    if (t.rfind("gloox", 0) != 0 || !hex32(t.substr(5)))
        Violation("chat message thread is not gloox and 32 upper-case hex digits");
}

bool ScriptedService::Impl::TakeAnswer(Conn& c, const gloox::Tag& tag) {
    for (auto it = answers.begin(); it != answers.end(); ++it) {
        for (const gloox::Tag* child : tag.children()) {
            if (child->name() != it->name || child->xmlns() != it->xmlns)
                continue;
            std::string xml = ReplaceAll(it->xml, "{id}", Escape(tag.findAttribute("id")));
            xml = ReplaceAll(xml, "{from}", Escape(c.fullJid));
            xml = ReplaceAll(xml, "{to}", Escape(tag.findAttribute("to")));
            Millis delay = it->delay;
            answers.erase(it);
            SendLater(c.id, xml, delay);
            return true;
        }
    }
    return false;
}

bool ScriptedService::Impl::OnPreLoginIq(Conn& c, const gloox::Tag& tag) {
    const gloox::Tag* upgrade = tag.findChild("upgrade", "xmlns", "upgrade.solvar");
    if (tag.name() != "iq" || !upgrade)
        return false;
    Context ctx(*this, c);
    auto it = handlers.find({"upgrade", "upgrade.solvar"});
    if (it != handlers.end())
        for (const auto& h : it->second)
            if (h->Handle(ctx, tag, *upgrade))
                return true;
    return false;
}

bool ScriptedService::Impl::OnStanzaBeforeLogin(Conn& c, const gloox::Tag& tag) {
    Context ctx(*this, c);
    for (const gloox::Tag* child : tag.children()) {
        auto it = handlers.find({child->name(), child->xmlns()});
        if (it == handlers.end())
            continue;
        for (const auto& h : it->second)
            if (h->AcceptsBeforeLogin() && h->Handle(ctx, tag, *child))
                return true;
    }
    return false;
}

void ScriptedService::Impl::OnStanza(Conn& c, const gloox::Tag& tag, const std::string& raw) {
    const std::string& name = tag.name();
    if (name != "iq" && name != "message" && name != "presence") {
        Violation("unknown stanza: " + name);
        return;
    }
    if (TakeAnswer(c, tag))
        return;
    if (meetings && name == "iq") {
        const std::string to = tag.findAttribute("to");
        const std::string type = tag.findAttribute("type");
        if (type == "get" || type == "set") {
            std::string inner;
            for (const XmlChild& ch : ChildSlices(raw))
                inner += ch.raw;
            const std::string stamped = RewriteStanza(tag, c.fullJid, inner);
            if (to == "meeting." + options.domain) {
                meetings->Receive(stamped);
                return;
            }
            if ((to == "command." + options.domain || to == "system." + options.domain) &&
                meetings->Accept(stamped))
                return;
        }
    }
    Context ctx(*this, c);
    for (const gloox::Tag* child : tag.children()) {
        auto it = handlers.find({child->name(), child->xmlns()});
        if (it == handlers.end())
            continue;
        for (const auto& h : it->second)
            if (h->Handle(ctx, tag, *child))
                return;
    }

    const std::string to = tag.findAttribute("to");
    const std::string toBare = Bare(to);
    const std::string type = tag.findAttribute("type");
    const bool toRoom = RoomMembers(toBare).has_value();
    const bool toUser = toBare.find('@') != std::string::npos && !toRoom;
    std::string inner;
    for (const XmlChild& ch : ChildSlices(raw))
        inner += ch.raw;

    if (name == "presence" && to.empty() && options.relayPresence) {
        const bool first = c.presence.empty();
        c.presence = RewriteStanza(tag, c.fullJid, inner);
        RelayPresence(c, c.presence);
        // a session's first presence hears the other users' sessions, as the service tells a
        // client signing in of its contacts
        for (auto& [id, other] : conns)
            if (first && other.get() != &c && other->fd >= 0 && other->state == Conn::State::Online &&
                !other->presence.empty() && Bare(other->fullJid) != Bare(c.fullJid))
                Send(c, other->presence);
        return;
    }
    if (name == "message" && type != "error" && tag.findChild("body") && (toUser || toRoom)) {
        RouteChat(c, tag, raw, to);
        return;
    }
    if (toUser) {
        auto sessions = OnlineSessions(OnlineSessions(to).empty() ? toBare : to);
        for (Conn* s : sessions)
            Send(*s, RewriteStanza(tag, c.fullJid, inner));
        if (sessions.empty() && name == "iq" && (type == "get" || type == "set"))
            Send(c, Element(
                        "iq",
                        {{"type", "error"}, {"id", tag.findAttribute("id")}, {"from", to}, {"to", c.fullJid}},
                        Element("error", {{"type", "cancel"}},
                                Element("service-unavailable",
                                        {{"xmlns", "urn:ietf:params:xml:ns:xmpp-stanzas"}}, ""))));
        return;
    }
    if (name == "iq" && (type == "get" || type == "set"))
        Send(c, Element("iq",
                        {{"type", "error"},
                         {"id", tag.findAttribute("id")},
                         {"from", to.empty() ? options.domain : to},
                         {"to", c.fullJid}},
                        Element("error", {{"type", "cancel"}},
                                Element("service-unavailable",
                                        {{"xmlns", "urn:ietf:params:xml:ns:xmpp-stanzas"}}, ""))));
}

void ScriptedService::Impl::SendMessageError(Conn& c, const gloox::Tag& tag, const std::string& raw,
                                             const std::string& code, const std::string& desp) {
    std::string inner;
    for (const XmlChild& ch : ChildSlices(raw))
        if (ch.name == "body" || ch.name == "thread")
            inner += ch.raw;
    std::vector<std::pair<std::string, std::string>> attrs{{"xmlns", "error.solvar"}, {"code", code}};
    if (!desp.empty())
        attrs.push_back({"desp", desp});
    inner += Element("error", attrs, "");
    Send(c, Element("message",
                    {{"type", "error"},
                     {"id", tag.findAttribute("id")},
                     {"from", tag.findAttribute("to")},
                     {"to", c.fullJid}},
                    inner));
}

void ScriptedService::Impl::Keep(const std::string& userBare, const std::string& key, int64_t sequence,
                                 std::string xml) {
    // the id attribute of the stanza's own tag
    const std::string_view head = std::string_view(xml).substr(0, xml.find('>'));
    for (const char* quote : {"'", "\""}) {
        const std::string mark = std::string(" id=") + quote;
        const size_t at = head.find(mark);
        if (at == std::string::npos)
            continue;
        const size_t start = at + mark.size();
        const size_t end = head.find(quote, start);
        if (end != std::string::npos && end > start)
            numbered[{userBare, std::string(head.substr(start, end - start))}] = {key, sequence};
        break;
    }
    stored[{userBare, key}][sequence] = std::move(xml);
}

void ScriptedService::Impl::RouteChat(Conn& c, const gloox::Tag& tag, const std::string& raw,
                                      const std::string& to) {
    const std::string sender = Bare(c.fullJid);
    const std::string toBare = Bare(to);
    CheckChatForm(tag);
    auto queued = messageErrors.find(sender);
    if (queued != messageErrors.end() && !queued->second.empty()) {
        auto [code, desp] = queued->second.front();
        queued->second.pop_front();
        SendMessageError(c, tag, raw, code, desp);
        return;
    }
    const std::optional<std::vector<std::string>> room = RoomMembers(toBare);
    const bool isRoom = room.has_value();
    std::vector<std::string> recipients;
    if (isRoom) {
        if (std::find(room->begin(), room->end(), sender) == room->end()) {
            SendMessageError(c, tag, raw, "0001002", "not a member");
            return;
        }
        for (const std::string& m : *room)
            if (m != sender)
                recipients.push_back(m);
    } else {
        // a user of the domain the script does not know is taken as one who is offline
        const size_t at = toBare.find('@');
        if (at == std::string::npos || at == 0 || toBare.substr(at + 1) != options.domain) {
            SendMessageError(c, tag, raw, "0001002", "no such user");
            return;
        }
        recipients.push_back(toBare);
    }

    const std::string key = isRoom ? toBare : ScriptedService::ConversationKey(sender, toBare);
    // sent again (its echo was lost with the connection): the numbered copy once more, nothing new
    const auto again = numbered.find({sender, tag.findAttribute("id")});
    if (again != numbered.end() && again->second.first == key) {
        const auto& copies = stored[{sender, key}];
        if (const auto copy = copies.find(again->second.second); copy != copies.end()) {
            Send(c, copy->second);
            return;
        }
    }
    int64_t& next = nextSequence[key];
    if (next <= 0)
        next = 1;
    const int64_t sequence = next++;
    const std::string date = DateText(fixedTime ? *fixedTime : std::time(nullptr));

    std::string children;
    for (const XmlChild& ch : ChildSlices(raw))
        if (ch.name != "operator" && !(ch.name == "x" && ch.raw.find("jabber:x:data") != std::string::npos))
            children += ch.raw;
    if (isRoom)
        children += TextElement("operator", sender);
    auto deliver = [&](int64_t status, const std::string& toAttr) {
        std::string form = Element("x", {{"xmlns", "jabber:x:data"}, {"type", "result"}},
                                   Field("date", date) + Field("sequence", std::to_string(sequence)) +
                                       Field("status", std::to_string(status)));
        return RewriteStanza(tag, isRoom ? toBare : c.fullJid, children + form, toAttr);
    };
    // every copy is kept before any is sent: a message someone got is in the history
    if (writeBatch)
        writeBatch(true);
    std::vector<std::pair<std::string, std::string>> copies;  // recipient, stanza
    for (const std::string& r : recipients) {
        // what comes into a conversation the user has in front of them is read
        const std::string conversation = isRoom ? toBare : sender;
        SetUnread(r, conversation, Shows(r, conversation) ? 0 : unread[{r, conversation}] + 1);
        const int64_t status = unread[{r, conversation}];
        std::string xml = deliver(status, isRoom ? r : std::string());
        Keep(r, key, sequence, xml);
        if (messageObserver)
            messageObserver(r, isRoom ? toBare : sender, sequence, xml);
        copies.emplace_back(r, std::move(xml));
    }
    const std::string echo = deliver(unread[{sender, toBare}], isRoom ? sender : std::string());
    Keep(sender, key, sequence, echo);
    if (messageObserver)
        messageObserver(sender, toBare, sequence, echo);
    if (writeBatch)
        writeBatch(false);
    for (const auto& [r, xml] : copies) {
        auto sessions = OnlineSessions(isRoom ? r : to);
        if (sessions.empty() && !isRoom)
            sessions = OnlineSessions(r);
        if (sessions.empty())
            offline[r].push_back(xml);
        for (Conn* s : sessions)
            if (s != &c)
                Send(*s, xml);
    }
    Send(c, echo);
    // the sender's other connections with carbons get a copy of what it sent
    for (Conn* s : OnlineSessions(sender))
        if (s != &c && carbonsEnabled.count(s->id))
            Send(*s, Element("message", {{"from", sender}, {"to", s->fullJid}, {"type", "chat"}},
                             Element("sent", {{"xmlns", "urn:xmpp:carbons:2"}},
                                     Element("forwarded", {{"xmlns", "urn:xmpp:forward:0"}}, echo))));
}

void ScriptedService::Impl::DeliverOffline(Conn& c) {
    // commands kept for the user (a recall while it was away or the service was down) are told of
    // at each sign-in: the client asks for them only when told
    if (auto pending = scripted.commands.find(Bare(c.fullJid));
        pending != scripted.commands.end() && !pending->second.empty())
        Send(c, CommandNotice(options.domain, RandomHex(16)));
    auto it = offline.find(Bare(c.fullJid));
    if (it == offline.end())
        return;
    for (const std::string& xml : it->second)
        Send(c, xml);
    offline.erase(it);
}

}  // namespace vt::svc
