// A gloox client on a connection that records what is sent and never answers by itself, a host
// that runs queued work at once and records what reaches it, a recording window and XML helpers.
// The tests feed answers to the client as the XMPP thread would.
#pragma once

#include <QObject>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include <gloox/client.h>
#include <gloox/connectionbase.h>
#include <gloox/parser.h>
#include <gloox/tag.h>
#include <gloox/taghandler.h>

#include "FakeAccountDatabase.h"
#include "tallyra/IAccountClient.h"
#include "tallyra/logic/AccountEntry.h"
#include "tallyra/services/AccountMessages.h"
#include "testing/EventLoop.h"
#include "win/Text.h"

namespace tytest {

// Parses one XML element; null when it is not well formed.
inline std::unique_ptr<gloox::Tag> ParseXml(std::string xml) {
    struct Collector : gloox::TagHandler {
        void handleTag(gloox::Tag* tag) override {
            if (!result)
                result.reset(tag->clone());
        }
        std::unique_ptr<gloox::Tag> result;
    } collector;
    gloox::Parser parser(&collector);
    if (parser.feed(xml) >= 0)
        return nullptr;
    return std::move(collector.result);
}

// Two elements are the same when their names, namespaces, attributes, texts and children are;
// the order of attributes does not count, that of children does.
inline std::string SameXml(const gloox::Tag& a, const gloox::Tag& b, const std::string& path = "") {
    const std::string here = path + "/" + a.name();
    if (a.name() != b.name())
        return here + ": name " + b.name();
    if (a.xmlns() != b.xmlns())
        return here + ": xmlns '" + b.xmlns() + "' instead of '" + a.xmlns() + "'";
    auto attrs = [](const gloox::Tag& t) {
        std::map<std::string, std::string> m;
        for (const auto* at : t.attributes())
            if (at->name() != "xmlns")
                m[at->name()] = at->value();
        return m;
    };
    if (attrs(a) != attrs(b))
        return here + ": attributes " + b.xml();
    if (a.cdata() != b.cdata())
        return here + ": text '" + b.cdata() + "' instead of '" + a.cdata() + "'";
    auto ca = a.children(), cb = b.children();
    if (ca.size() != cb.size())
        return here + ": " + std::to_string(cb.size()) + " children instead of " + std::to_string(ca.size()) +
               " in " + b.xml();
    for (auto ia = ca.begin(), ib = cb.begin(); ia != ca.end(); ++ia, ++ib) {
        std::string diff = SameXml(**ia, **ib, here);
        if (!diff.empty())
            return diff;
    }
    return "";
}

class RecordingConnection : public gloox::ConnectionBase {
public:
    RecordingConnection() : gloox::ConnectionBase(nullptr) { m_state = gloox::StateConnected; }
    gloox::ConnectionError connect() override { return gloox::ConnNoError; }
    gloox::ConnectionError recv(int) override { return gloox::ConnNoError; }
    bool send(const std::string& data) override {
        std::lock_guard lock(m_mutex);
        m_sent.push_back(data);
        return true;
    }
    gloox::ConnectionError receive() override { return gloox::ConnNoError; }
    void disconnect() override {}
    void getStatistics(long int& in, long int& out) override { in = out = 0; }
    gloox::ConnectionBase* newInstance() const override { return new RecordingConnection(); }

    std::vector<std::string> Sent() {
        std::lock_guard lock(m_mutex);
        return m_sent;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_sent;
};

// The client of "u1001@z/pc_win" on a recording connection.
class FakeXmppClient : public gloox::Client {
public:
    FakeXmppClient() : gloox::Client(gloox::JID("u1001@z/pc_win"), "pw") {
        m_conn = new RecordingConnection();
        setConnectionImpl(m_conn);
    }
    // The stanzas sent so far, parsed.
    std::vector<std::unique_ptr<gloox::Tag>> SentStanzas() {
        std::vector<std::unique_ptr<gloox::Tag>> out;
        for (const std::string& xml : m_conn->Sent())
            if (auto tag = ParseXml(xml))
                out.push_back(std::move(tag));
        return out;
    }
    std::unique_ptr<gloox::Tag> LastSent() {
        auto all = SentStanzas();
        return all.empty() ? nullptr : std::move(all.back());
    }
    // Hands the stanza to the client as its receive loop would.
    void Receive(const std::string& xml) {
        auto tag = ParseXml(xml);
        if (tag)
            handleTag(tag.get());
    }

private:
    RecordingConnection* m_conn;
};

// The host: tasks and jobs run at once on the calling thread; what reaches the client is recorded.
class FakeAccountClient : public IAccountClient {
public:
    struct Seen {
        std::string op;
        WPARAM w;  // the flag of A118
        std::shared_ptr<MessagePayloadBase> payload;
    };
    explicit FakeAccountClient(gloox::ClientBase* xmpp) : m_xmpp(xmpp) {}
    ~FakeAccountClient() override { Clear(); }

    gloox::ClientBase* GetJabberClient() override { return m_xmpp; }
    int PostTask(std::function<void(void*)> func, void* data) override {
        ++tasks;
        func(data);
        return 0;
    }
    void AddJob(AccountJob* job) override {
        std::unique_ptr<AccountJob> owned(job);
        ++jobs;
        if (owned)
            owned->callback(owned->argument);
    }
    std::string GetAdminOrg() override { return ""; }
    void CollectOrgIds(IdNameList& out) override { out.insert(out.end(), orgs.begin(), orgs.end()); }
    void PostToMainWnd(std::unique_ptr<VoiceRecordList> p) override {
        Record("A116", 0, MakeMessagePayload(std::move(p)));
    }
    void BroadcastVoiceRecords(std::unique_ptr<VoiceRecordList> p) override {
        Record("VoiceRecords", 0, MakeMessagePayload(std::move(p)));
    }
    void BroadcastA118(bool ok, std::unique_ptr<std::string> p) override {
        Record("A118", ok ? 1 : 0, MakeMessagePayload(std::move(p)));
    }
    void SetPhoneAccount(const stPhoneAccount* account) override {
        std::lock_guard lock(m_mutex);
        if (account)
            phoneAccount = *account;
    }
    stPhoneAccount GetPhoneAccount() override {
        std::lock_guard lock(m_mutex);
        return phoneAccount;
    }
    void AddIqRequestor(const std::string& id, HWND hwnd) override {
        std::lock_guard lock(m_mutex);
        requestors[id] = hwnd;
    }
    HWND TakeIqRequestor(const std::string& id) override {
        std::lock_guard lock(m_mutex);
        auto it = requestors.find(id);
        if (it == requestors.end())
            return nullptr;
        HWND h = it->second;
        requestors.erase(it);
        return h;
    }
    void PostToMainWndA122(std::unique_ptr<stAccountBalanceItem> p) override {
        Record("A122", 0, MakeMessagePayload(std::move(p)));
    }
    int64_t GetServerTime64() override { return serverTime; }

    std::vector<Seen> Seen_() {
        std::lock_guard lock(m_mutex);
        return seen;
    }
    // Frees what the host took over, as its windows would.
    void Clear() {
        std::lock_guard lock(m_mutex);
        seen.clear();
    }
    // What a host call carried, as a T; a test failure when it is of another type.
    template <typename T>
    static const T& As(const Seen& s) {
        const T* object = PeekPayloadAs<T>(s.payload.get());
        if (!object)
            throw std::runtime_error("no host payload of the expected type");
        return *object;
    }

    std::atomic<int> tasks{0}, jobs{0};
    IdNameList orgs;
    std::atomic<int64_t> serverTime{20260316120000};
    std::map<std::string, HWND> requestors;
    stPhoneAccount phoneAccount;
    std::vector<Seen> seen;

private:
    void Record(const char* op, WPARAM w, OwnedMessagePayload payload) {
        std::lock_guard lock(m_mutex);
        seen.push_back({op, w, std::move(payload)});
    }
    gloox::ClientBase* m_xmpp;
    std::mutex m_mutex;
};

// A window that records the account messages it receives and takes their payloads.
class RecordingWnd : public IWindowProc {
public:
    struct Msg {
        UINT msg;
        WPARAM w;
        LPARAM l;
        std::shared_ptr<void> payload;  // what the message carried, now owned here
        std::string text;               // a text payload, or a text the test wants to compare
    };

    RecordingWnd() { hwnd = RegisterWindowHandle(&m_context, this); }
    ~RecordingWnd() override { DestroyWindowHandle(hwnd); }

    LRESULT WindowProc(HWND, UINT msg, WPARAM w, LPARAM l) override;

    // Pumps the main thread's events until n messages arrived.
    bool WaitFor(size_t n) {
        return vt::test::PumpUntil([&] { return Count() >= n; }, std::chrono::seconds(10));
    }
    size_t Count() {
        std::lock_guard lock(m_mutex);
        return messages.size();
    }
    std::vector<Msg> Messages() {
        std::lock_guard lock(m_mutex);
        return messages;
    }
    template <typename T>
    static const T& As(const Msg& m) {
        return *static_cast<const T*>(m.payload.get());
    }

    HWND hwnd = nullptr;
    std::vector<Msg> messages;

private:
    template <UINT Id>
    void Take(Msg& m) {
        if (auto p = TakeMessagePayload<Id>(m.w))
            m.payload = std::shared_ptr<MessagePayloadType<Id>>(std::move(p));
    }
    QObject m_context;
    std::mutex m_mutex;
};

inline LRESULT RecordingWnd::WindowProc(HWND, UINT msg, WPARAM w, LPARAM l) {
    using namespace Tallyra;
    if (!InMessageBlock(msg, kTallyraMessages) && msg != WM_CLOSE)
        return 0;
    Msg m{msg, w, l, nullptr, {}};
    switch (msg) {
    case MSG_ACCOUNT_ORDER_LIST: Take<MSG_ACCOUNT_ORDER_LIST>(m); break;
    case MSG_ACCOUNT_ORDER_DETAIL: Take<MSG_ACCOUNT_ORDER_DETAIL>(m); break;
    case MSG_ACCOUNT_GOODS_LIST: Take<MSG_ACCOUNT_GOODS_LIST>(m); break;
    case MSG_ACCOUNT_BALANCES: Take<MSG_ACCOUNT_BALANCES>(m); break;
    case MSG_ACCOUNT_BILL_COUNT: Take<MSG_ACCOUNT_BILL_COUNT>(m); break;
    case MSG_ACCOUNT_VOICE_BILLS: Take<MSG_ACCOUNT_VOICE_BILLS>(m); break;
    case MSG_ACCOUNT_SMS_BILLS: Take<MSG_ACCOUNT_SMS_BILLS>(m); break;
    case MSG_ACCOUNT_PAY_PAGE: Take<MSG_ACCOUNT_PAY_PAGE>(m); break;
    case MSG_ACCOUNT_ORDER_CANCELLED:
    case MSG_ACCOUNT_PAY_NOTICE:
    case MSG_ACCOUNT_INVOICE_CANCELLED:
        if (auto p = TakePayloadAs<std::string>(TakePostedPayload(msg, w), msg))
            m.text = *p;
        break;
    case MSG_ACCOUNT_GOODS_DETAIL: Take<MSG_ACCOUNT_GOODS_DETAIL>(m); break;
    case MSG_ACCOUNT_ERROR:
        if (auto p = TakeMessagePayload<MSG_ACCOUNT_ERROR>(w))
            m.text = Utf16ToUtf8(*p);
        break;
    case MSG_ACCOUNT_ORDER_CREATED:
        if (const std::string* id = SentMessagePayload<MSG_ACCOUNT_ORDER_CREATED>(w))
            m.text = *id;
        break;
    case MSG_ACCOUNT_INVOICE_MAP: Take<MSG_ACCOUNT_INVOICE_MAP>(m); break;
    case MSG_ACCOUNT_INVOICE_MAP_EDITED: Take<MSG_ACCOUNT_INVOICE_MAP_EDITED>(m); break;
    case MSG_ACCOUNT_INVOICABLE_ORDERS: Take<MSG_ACCOUNT_INVOICABLE_ORDERS>(m); break;
    case MSG_ACCOUNT_INVOICE_LIST: Take<MSG_ACCOUNT_INVOICE_LIST>(m); break;
    case MSG_ACCOUNT_INVOICE_DETAIL: Take<MSG_ACCOUNT_INVOICE_DETAIL>(m); break;
    default: break;
    }
    std::lock_guard lock(m_mutex);
    messages.push_back(std::move(m));
    return 0;
}

// The module as the facade sets it up, over the given XMPP client, with its tables in folder and
// the given account window.
struct ModuleUnderTest {
    ModuleUnderTest(gloox::ClientBase* xmpp, const std::filesystem::path& folder, HWND accountWnd = nullptr,
                    std::chrono::milliseconds timeout = Tallyra::CAccountMgr::kAnswerTimeout)
        : db(folder), host(new FakeAccountClient(xmpp)) {
        manager = std::make_shared<Tallyra::CAccountMgr>(host, timeout);
        tables = std::make_shared<CAccountDB>(new FakeAccountDatabase(db));
        Tallyra::SetAccountRefs(manager, tables);
        Tallyra::SetAccountWnd(accountWnd);
    }
    ~ModuleUnderTest() {
        Tallyra::SetAccountWnd(nullptr);
        Tallyra::SetAccountRefs(nullptr, nullptr);
    }

    SharedDatabase db;
    FakeAccountClient* host;  // the manager's
    std::shared_ptr<Tallyra::CAccountMgr> manager;
    std::shared_ptr<CAccountDB> tables;
};

}  // namespace tytest
