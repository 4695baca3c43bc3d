// The account module's answers and notices: each "ecommerce" payload (goods, orders, accounts and
// bills, invoices) and "epay" payload of an <iq> read by the module's prototypes and written back,
// and every element's children read as a result table, row by row. The input then comes to the
// account manager through a gloox client, after the manager asked each of its questions on a
// connection that records them ("#a".."#x" stand for their ids, in the order of kAccountAsked), so
// each answer reaches the result handler that waits for it; the manager and its tables (an SQLite
// database in memory) are registered as the module registers them, since the client's IQ router
// hands every answer to the registered manager; the host runs the list and detail jobs at once and
// takes every message for a window.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gloox/client.h>
#include <gloox/tag.h>

#include "FuzzSupport.h"
#include "FuzzXml.h"
#include "sql/Sql.h"
#include "tallyra/IAccountClient.h"
#include "tallyra/IAccountDatabase.h"
#include "tallyra/data/AccountDB.h"
#include "tallyra/logic/AccountBase.h"
#include "tallyra/logic/AccountEntry.h"
#include "tallyra/logic/AccountMgr.h"
#include "tallyra/logic/EPay.h"
#include "tallyra/logic/ResultTable.h"

namespace {

// What is asked before the input comes, one id each: "#a" is the first.
constexpr const char* kAccountAsked[] = {
    "order list",      "invoicable orders", "order detail",   "create order",  "call pay",
    "cancel order",    "order count",       "goods",          "product",       "bill count",
    "voice bills",     "sms bills",         "accounts",       "set config",    "config",
    "consume account", "my phone records",  "phone details",  "invoice map",   "edit invoice map",
    "create invoice",  "invoice list",      "invoice detail", "cancel invoice"};
constexpr size_t kAccountAskedCount = sizeof kAccountAsked / sizeof kAccountAsked[0];

void WriteBack(const gloox::StanzaExtension& ext) {
    std::unique_ptr<gloox::Tag> back(ext.tag());
    if (back)
        back->xml();
    std::unique_ptr<gloox::StanzaExtension> copy(ext.clone());
}

void ReadTable(const gloox::Tag* tag) {
    const gloox::TagList& children = tag->children();
    Tallyra::ResultTable table(children);
    fuzz::Check(table.RowCount() == (children.empty() ? 0 : children.size() - 1),
                "a result table of another row count than its rows");
    const std::string header = children.empty() ? std::string() : children.front()->cdata();
    for (size_t row = 0; row <= table.RowCount(); ++row) {
        table.Value(row, header);
        table.Value(row, "\x01none");
    }
}

void ReadAll(const gloox::Tag* root) {
    static const Tallyra::CAccountBase account("", "");
    static const Tallyra::CEPay pay("");
    for (const gloox::StanzaExtension* prototype : {static_cast<const gloox::StanzaExtension*>(&account),
                                                    static_cast<const gloox::StanzaExtension*>(&pay)})
        for (const gloox::Tag* child : root->findTagList(prototype->filterString()))
            if (std::unique_ptr<gloox::StanzaExtension> ext{prototype->newInstance(child)})
                WriteBack(*ext);
    std::vector<const gloox::Tag*> pending{root};
    while (!pending.empty()) {
        const gloox::Tag* tag = pending.back();
        pending.pop_back();
        ReadTable(tag);
        for (const gloox::Tag* child : tag->children())
            pending.push_back(child);
    }
}

// The module's tables in a database in memory, kept for the run.
class MemoryDatabase : public IAccountDatabase {
public:
    MemoryDatabase() { m_db.open(":memory:"); }
    sql::Database* GetDatabase() override { return &m_db; }
    void TransactionBegin() override { m_db.transactionBegin(); }
    void TransactionCommit() override { m_db.transactionCommit(); }
    void SetETag(const std::string& key, const std::string& value) override { m_etags[key] = value; }
    void GetETag(const std::string& key, std::string& value) override {
        auto it = m_etags.find(key);
        if (it != m_etags.end())
            value = it->second;
    }

private:
    sql::Database m_db;
    std::map<std::string, std::string> m_etags;
};

const std::shared_ptr<CAccountDB>& Tables() {
    static const auto* tables =
        new std::shared_ptr<CAccountDB>(std::make_shared<CAccountDB>(new MemoryDatabase));
    return *tables;
}

class Host : public IAccountClient {
public:
    explicit Host(gloox::ClientBase* client) : m_client(client) {}
    gloox::ClientBase* GetJabberClient() override { return m_client; }
    int PostTask(std::function<void(void*)> func, void* data) override {
        func(data);
        return 0;
    }
    void AddJob(AccountJob* job) override {
        std::unique_ptr<AccountJob> owned(job);
        if (owned->callback)
            owned->callback(owned->argument);
    }
    std::string GetAdminOrg() override { return {}; }
    void CollectOrgIds(IdNameList& out) override { out.emplace_back("School", "9"); }
    void PostToMainWnd(std::unique_ptr<VoiceRecordList>) override {}
    void BroadcastVoiceRecords(std::unique_ptr<VoiceRecordList>) override {}
    void BroadcastA118(bool, std::unique_ptr<std::string>) override {}
    void SetPhoneAccount(const stPhoneAccount*) override {}
    stPhoneAccount GetPhoneAccount() override { return {"org", "9"}; }
    void AddIqRequestor(const std::string&, HWND) override {}
    HWND TakeIqRequestor(const std::string&) override { return nullptr; }
    void PostToMainWndA122(std::unique_ptr<stAccountBalanceItem>) override {}
    int64_t GetServerTime64() override { return 20261218120000; }

private:
    gloox::ClientBase* m_client;
};

void AskEverything(Tallyra::CAccountMgr& mgr) {
    mgr.QueryOrderList("", true);
    mgr.QueryInvoicableOrders(nullptr, 1);
    mgr.QueryOrderDetail("o1");
    stOrderDetail order;
    mgr.CreateOrder(order, nullptr);
    stPayInfo payment;
    payment.orderid = "o1";
    mgr.CallPay(nullptr, payment);
    mgr.CancelOrder("o1");
    mgr.QueryOrderCount(0);
    mgr.QueryGoods(0);
    mgr.QueryProduct(nullptr, "p1");
    mgr.QueryBillCount("voice", "org", "9");
    mgr.QueryVoiceBills("org", "9", "");
    mgr.QuerySmsBills("org", "9", "");
    mgr.QueryAccounts({{"School", "9"}});
    mgr.SetAccountConfig("account", "9");
    mgr.QueryAccountConfig();
    mgr.QueryConsumeAccount();
    mgr.QueryMyPhoneRecords("13800000001", "");
    mgr.QueryPhoneRecordDetails("13800000001", "13800000002", "");
    mgr.QueryInvoiceMap(nullptr);
    stInvoiceBasicInfo invoiceMap;
    invoiceMap.invoicetitle = "School";
    mgr.EditInvoiceMap(nullptr, invoiceMap);
    mgr.CreateInvoice(nullptr, CreateInvoiceStruct{});
    mgr.QueryInvoiceList("", true);
    mgr.QueryInvoiceDetail("i1");
    mgr.CancelInvoice("i1");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ForEachElement(data, size, [](const gloox::Tag* tag) { ReadAll(tag); });

    auto* connection = new fuzz::RecordingConnection();
    gloox::Client client(gloox::JID("u1001@z/pc_win"), "");
    client.setConnectionImpl(connection);  // the client owns it
    {
        // Takes the host.
        auto mgr = std::make_shared<Tallyra::CAccountMgr>(new Host(&client));
        Tallyra::SetAccountRefs(mgr, Tables());
        AskEverything(*mgr);
        fuzz::Check(connection->sentIds.size() == kAccountAskedCount, "a question was not sent");
        const std::string answers =
            fuzz::WithIds(std::string(reinterpret_cast<const char*>(data), size), connection->sentIds);
        fuzz::ForEachElement(reinterpret_cast<const uint8_t*>(answers.data()), answers.size(),
                             [&](const gloox::Tag* tag) { client.handleTag(const_cast<gloox::Tag*>(tag)); });
        Tallyra::SetAccountRefs(nullptr, Tables());
    }
    return 0;
}
