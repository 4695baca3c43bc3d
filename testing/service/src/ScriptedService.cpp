#include "service/ScriptedService.h"

#include <algorithm>

#include "ServiceImpl.h"
#include "XmlText.h"
#include "testing/ScriptedMeetingService.h"

namespace vt::svc {

ScriptedService::ScriptedService() : ScriptedService(Options{}) {}
ScriptedService::ScriptedService(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {}
ScriptedService::~ScriptedService() { Stop(); }

bool ScriptedService::Start(std::string* error) { return impl_->Start(error); }
void ScriptedService::Stop() { impl_->Stop(); }

int ScriptedService::xmppPort() const {
    std::lock_guard lk(impl_->mu);
    return impl_->xmppPort;
}

int ScriptedService::lookupPort(int balancer) const {
    std::lock_guard lk(impl_->mu);
    return balancer >= 0 && static_cast<size_t>(balancer) < impl_->lookupPorts.size()
               ? impl_->lookupPorts[static_cast<size_t>(balancer)]
               : 0;
}

int ScriptedService::otherLookupPort() const {
    std::lock_guard lk(impl_->mu);
    return impl_->otherLookupPort;
}

std::string ScriptedService::publicKeyPem() const {
    std::lock_guard lk(impl_->mu);
    return impl_->pem;
}

void ScriptedService::SetLoginServers(std::vector<ServerAddr> servers) {
    std::lock_guard lk(impl_->mu);
    impl_->loginServers = std::move(servers);
}

void ScriptedService::SetFileServer(std::optional<ServerAddr> server) {
    std::lock_guard lk(impl_->mu);
    impl_->fileServer = std::move(server);
}

void ScriptedService::QueueLookupReply(LookupReply reply, int balancer) {
    std::lock_guard lk(impl_->mu);
    if (balancer >= 0 && static_cast<size_t>(balancer) < impl_->lookupQueues.size())
        impl_->lookupQueues[static_cast<size_t>(balancer)].push_back(std::move(reply));
}

std::vector<LookupRequest> ScriptedService::LookupRequests() const {
    std::lock_guard lk(impl_->mu);
    return impl_->lookupRequests;
}

void ScriptedService::AddAccount(Account account) {
    std::lock_guard lk(impl_->mu);
    impl_->PutAccount(std::move(account));
}

void ScriptedService::SetAccountObserver(AccountObserver fn) {
    std::lock_guard lk(impl_->mu);
    impl_->accountObserver = std::move(fn);
}

void ScriptedService::SetNeedParams(std::string commaList) {
    std::lock_guard lk(impl_->mu);
    impl_->needParams = std::move(commaList);
}

void ScriptedService::SetChallengeTType(std::optional<std::string> tType, bool omit) {
    std::lock_guard lk(impl_->mu);
    impl_->challengeTType = std::move(tType);
    impl_->omitTType = omit;
}

void ScriptedService::SetTokenResultLineBreaks(bool on) {
    std::lock_guard lk(impl_->mu);
    impl_->tokenLineBreaks = on;
}

void ScriptedService::SetTokenResultTail(TokenResultTail tail) {
    std::lock_guard lk(impl_->mu);
    impl_->tokenTail = tail;
}

void ScriptedService::QueueStepAction(Step step, StepAction action) {
    std::lock_guard lk(impl_->mu);
    impl_->stepActions[step].push_back(std::move(action));
}

void ScriptedService::SetGrant(Grant grant) {
    std::lock_guard lk(impl_->mu);
    std::erase_if(impl_->grants, [&](const GrantState& g) { return g.grant.login == grant.login; });
    impl_->grants.push_back({std::move(grant), false, {}});
}

std::optional<Grant> ScriptedService::GrantFor(const std::string& login) const {
    std::lock_guard lk(impl_->mu);
    for (const GrantState& g : impl_->grants)
        if (g.grant.login == login)
            return g.grant;
    return std::nullopt;
}

void ScriptedService::ExpireGrant(const std::string& login) {
    std::lock_guard lk(impl_->mu);
    for (GrantState& g : impl_->grants)
        if (g.grant.login == login)
            g.expired = true;
}

void ScriptedService::SetRoom(const std::string& roomJid, std::vector<std::string> members) {
    std::lock_guard lk(impl_->mu);
    impl_->rooms[roomJid] = std::move(members);
}

void ScriptedService::SetMessageTime(std::optional<std::time_t> fixed) {
    std::lock_guard lk(impl_->mu);
    impl_->fixedTime = fixed;
}

void ScriptedService::SetNextSequence(const std::string& conversationKey, int64_t next) {
    std::lock_guard lk(impl_->mu);
    impl_->nextSequence[conversationKey] = next;
}

void ScriptedService::StoreMessage(const std::string& userBare, const std::string& conversation,
                                   int64_t sequence, std::string xml) {
    std::lock_guard lk(impl_->mu);
    impl_->Keep(userBare, impl_->KeyOf(userBare, conversation), sequence, std::move(xml));
}

void ScriptedService::SetUnread(const std::string& userBare, const std::string& conversation, int64_t count) {
    std::lock_guard lk(impl_->mu);
    impl_->unread[{userBare, conversation}] = count;
}

int64_t ScriptedService::Unread(const std::string& userBare, const std::string& conversation) {
    std::lock_guard lk(impl_->mu);
    auto it = impl_->unread.find({userBare, conversation});
    return it == impl_->unread.end() ? 0 : it->second;
}

void ScriptedService::SetUnreadObserver(UnreadObserver fn) {
    std::lock_guard lk(impl_->mu);
    impl_->unreadObserver = std::move(fn);
}

void ScriptedService::SetMessageObserver(MessageObserver fn) {
    std::lock_guard lk(impl_->mu);
    impl_->messageObserver = std::move(fn);
}

void ScriptedService::SetWriteBatch(WriteBatch fn) {
    std::lock_guard lk(impl_->mu);
    impl_->writeBatch = std::move(fn);
}

void ScriptedService::QueueMessageError(const std::string& fromBare, std::string code, std::string desp) {
    std::lock_guard lk(impl_->mu);
    impl_->messageErrors[fromBare].emplace_back(std::move(code), std::move(desp));
}

void ScriptedService::QueueAnswer(const std::string& childName, const std::string& xmlns, std::string xml,
                                  Millis delay) {
    std::lock_guard lk(impl_->mu);
    impl_->answers.push_back({childName, xmlns, std::move(xml), delay});
}

void ScriptedService::AddHandler(const std::string& childName, const std::string& xmlns,
                                 std::shared_ptr<StanzaHandler> handler) {
    std::lock_guard lk(impl_->mu);
    impl_->handlers[{childName, xmlns}].push_back(std::move(handler));
}

SyncData& ScriptedService::Sync() { return impl_->sync; }
DirectoryData& ScriptedService::Directory() { return impl_->directory; }

void ScriptedService::SetUpgradeOffer(std::string itemXml, bool silent) {
    std::lock_guard lk(impl_->mu);
    impl_->scripted.upgradeItem = std::move(itemXml);
    impl_->scripted.upgradeSilent = silent;
}

void ScriptedService::SetShopAnswer(const std::string& xmlns, const std::string& action,
                                    std::string payloadXml) {
    std::lock_guard lk(impl_->mu);
    impl_->scripted.shopAnswers[xmlns + " " + action] = std::move(payloadXml);
}

void ScriptedService::AddCommand(const std::string& userBare, std::string itemXml) {
    std::lock_guard lk(impl_->mu);
    impl_->scripted.commands[userBare].push_back(std::move(itemXml));
}

void ScriptedService::SetCommandObserver(CommandObserver fn) {
    std::lock_guard lk(impl_->mu);
    impl_->commandObserver = std::move(fn);
}

std::vector<std::string> ScriptedService::PendingCommands(const std::string& userBare) const {
    std::lock_guard lk(impl_->mu);
    auto it = impl_->scripted.commands.find(userBare);
    return it == impl_->scripted.commands.end() ? std::vector<std::string>() : it->second;
}

void ScriptedService::QueueCallError(std::string code) {
    std::lock_guard lk(impl_->mu);
    impl_->scripted.callError = std::move(code);
}

void ScriptedService::SetFileProxyHosts(std::string childrenXml) {
    std::lock_guard lk(impl_->mu);
    impl_->scripted.fileProxyHosts = std::move(childrenXml);
}

bool ScriptedService::StartStreamProxy(std::string* error) {
    auto proxy = std::make_unique<StreamProxy>();
    if (!proxy->Start(error))
        return false;
    std::lock_guard lk(impl_->mu);
    impl_->scripted.fileProxyHosts = Element("streamhost",
                                             {{"jid", "proxy." + impl_->options.domain},
                                              {"host", "127.0.0.1"},
                                              {"port", std::to_string(proxy->port())}},
                                             "");
    impl_->streamProxy = std::move(proxy);
    impl_->scripted.streamProxy = impl_->streamProxy.get();
    return true;
}

StreamProxy* ScriptedService::streamProxy() {
    std::lock_guard lk(impl_->mu);
    return impl_->streamProxy.get();
}

void ScriptedService::Locked(const std::function<void()>& fn) {
    std::lock_guard lk(impl_->mu);
    fn();
}

std::vector<ConnectionInfo> ScriptedService::Connections() const {
    std::lock_guard lk(impl_->mu);
    std::vector<ConnectionInfo> out = impl_->closedConns;
    for (const auto& [id, c] : impl_->conns)
        out.push_back(
            {id, c->peerPort, c->fd >= 0, c->fd >= 0 && c->state == Conn::State::Online, c->fullJid});
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return out;
}

std::vector<Received> ScriptedService::ReceivedFrom(int conn) const {
    std::lock_guard lk(impl_->mu);
    std::vector<Received> out;
    for (const Received& r : impl_->received)
        if (r.conn == conn)
            out.push_back(r);
    return out;
}

std::vector<Received> ScriptedService::AllReceived() const {
    std::lock_guard lk(impl_->mu);
    return impl_->received;
}

void ScriptedService::SetMeetingService(vt::test::ScriptedMeetingService* meetings) {
    if (meetings)
        meetings->SetDelivery([this](const std::string& xml) {
            // to the sessions the answer or push names
            const size_t at = xml.find(" to=");
            if (at == std::string::npos || at + 5 >= xml.size())
                return;
            const char quote = xml[at + 4];
            const size_t end = xml.find(quote, at + 5);
            if (end != std::string::npos)
                Push(xml.substr(at + 5, end - at - 5), xml);
        });
    std::lock_guard lk(impl_->mu);
    impl_->meetings = meetings;
}

bool ScriptedService::Push(const std::string& jid, const std::string& xml) {
    std::lock_guard lk(impl_->mu);
    auto sessions = impl_->OnlineSessions(jid);
    for (Conn* c : sessions)
        impl_->Send(*c, xml);
    impl_->Wake();
    return !sessions.empty();
}

bool ScriptedService::PushTo(int conn, const std::string& xml) {
    std::lock_guard lk(impl_->mu);
    Conn* c = impl_->FindConn(conn);
    if (c)
        impl_->Send(*c, xml);
    impl_->Wake();
    return c != nullptr;
}

bool ScriptedService::Drop(int conn) {
    std::lock_guard lk(impl_->mu);
    Conn* c = impl_->FindConn(conn);
    if (c)
        impl_->Close(*c, false);
    return c != nullptr;
}

bool ScriptedService::Reset(int conn) {
    std::lock_guard lk(impl_->mu);
    Conn* c = impl_->FindConn(conn);
    if (c)
        impl_->Close(*c, true);
    return c != nullptr;
}

std::vector<std::string> ScriptedService::Violations() const {
    std::lock_guard lk(impl_->mu);
    return impl_->violations;
}

bool ScriptedService::WaitFor(const std::function<bool()>& pred, Millis timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::unique_lock lk(impl_->mu);
    for (;;) {
        const uint64_t seen = impl_->generation;
        lk.unlock();
        if (pred())
            return true;
        lk.lock();
        if (!impl_->cv.wait_until(lk, deadline, [&] { return impl_->generation != seen; })) {
            lk.unlock();
            return pred();
        }
    }
}

std::optional<Received> ScriptedService::WaitForReceived(const std::function<bool(const Received&)>& match,
                                                         Millis timeout) {
    std::optional<Received> found;
    WaitFor(
        [&] {
            std::lock_guard lk(impl_->mu);
            for (const Received& r : impl_->received)
                if (match(r)) {
                    found = r;
                    return true;
                }
            return false;
        },
        timeout);
    return found;
}

std::optional<Received> ScriptedService::WaitForElement(int conn, const std::string& name, Millis timeout) {
    return WaitForReceived([&](const Received& r) { return r.conn == conn && r.name == name; }, timeout);
}

bool ScriptedService::WaitForOnline(const std::string& bareJid, Millis timeout) {
    return WaitFor(
        [&] {
            std::lock_guard lk(impl_->mu);
            return !impl_->OnlineSessions(bareJid).empty();
        },
        timeout);
}

std::optional<int> ScriptedService::WaitForConnection(size_t count, Millis timeout) {
    std::optional<int> id;
    WaitFor(
        [&] {
            auto all = Connections();
            if (all.size() < count || count == 0)
                return false;
            id = all[count - 1].id;
            return true;
        },
        timeout);
    return id;
}

}  // namespace vt::svc
