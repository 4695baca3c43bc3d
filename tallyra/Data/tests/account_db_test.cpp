// The order and invoice tables: pages of 20 older than a cursor, one row per id, detail columns
// written only by full writes, and no database at all.
#include <gtest/gtest.h>

#include "FakeAccountDatabase.h"
#include "tallyra/data/AccountDB.h"
#include "testing/TempEnv.h"

namespace {

// A stamp i hours after the start of the month: 44 gives day 1 + 1 and hour 20, "20260302200000".
// Zero padding keeps the width fixed, so text order follows i.
std::string Time(int i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "202603%02d%02d0000", 1 + i / 24, i % 24);
    return buf;
}

class AccountDBTest : public vt::test::TempEnvTest {
protected:
    AccountDBTest() : shared(env.path("acct")) {}
    // The new CAccountDB owns and deletes the facade, while the file and the marks stay in shared,
    // which outlives it.
    std::unique_ptr<CAccountDB> Open() {
        return std::make_unique<CAccountDB>(new tytest::FakeAccountDatabase(shared));
    }

    // Higher numbers are newer, so the ids show the expected order directly. A failed ASSERT
    // leaves only this helper, not the test that called it.
    void AddOrders(CAccountDB& db, int n) {
        for (int i = 0; i < n; ++i) {
            stOrder o;
            o.orderID = "A" + std::to_string(i);
            o.createData = Time(i);
            o.payStatus = 1;
            ASSERT_TRUE(db.AddOrUpdateOrder(o, false));
        }
    }
    // Keeps the list's order, so one comparison checks both which rows came and how they were
    // sorted.
    std::vector<std::string> Ids(const OrderList& list) {
        std::vector<std::string> ids;
        for (const auto& o : list)
            ids.push_back(o->orderID);
        return ids;
    }

    tytest::SharedDatabase shared;
};

TEST_F(AccountDBTest, PagesAreTwentyRowsOlderThanTheCursorNewestFirst) {
    auto db = Open();
    EXPECT_EQ(db->GetOrderPage(""), nullptr) << "an empty table gives no list";
    // 45 rows make two full pages, A44 to A25 and A24 to A5, and a rest of five.
    AddOrders(*db, 45);
    auto first = db->GetOrderPage("");
    ASSERT_TRUE(first);
    ASSERT_EQ(first->size(), 20u);
    EXPECT_EQ(first->front()->orderID, "A44");
    EXPECT_EQ(first->back()->orderID, "A25");
    auto second = db->GetOrderPage(first->back()->createData);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->front()->orderID, "A24") << "a row at the cursor's time is not repeated";
    auto third = db->GetOrderPage(second->back()->createData);
    ASSERT_TRUE(third);
    EXPECT_EQ(Ids(*third), (std::vector<std::string>{"A4", "A3", "A2", "A1", "A0"}));
    // The oldest row's own time is the cursor, and nothing is strictly older.
    EXPECT_EQ(db->GetOrderPage(Time(0)), nullptr);
}

TEST_F(AccountDBTest, OneRowPerIdAndDetailColumnsOnlyFromFullWrites) {
    auto db = Open();
    stOrderDetail d;
    d.orderID = "A1";
    d.orderName = "first";
    d.createData = Time(1);
    d.generalFee = "12.50";
    d.paidType = 2;
    d.amount = 3;
    d.orderContent = "content";
    d.currentDate = Time(2);
    d.orderTimeout = "24";
    // The record carries orderContent, but a write that is not full must leave it out, so it reads
    // back empty below.
    ASSERT_TRUE(db->AddOrUpdateOrder(d, false));
    auto read = db->GetOrderDetail("A1");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->orderContent, "");
    EXPECT_EQ(read->generalFee, "12.50");
    ASSERT_TRUE(db->AddOrUpdateOrder(d, true));
    d.orderName = "renamed";
    ASSERT_TRUE(db->AddOrUpdateOrder(d, false));
    read = db->GetOrderDetail("A1");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->orderName, "renamed");
    EXPECT_EQ(read->orderContent, "content") << "a list write keeps the stored detail";
    EXPECT_EQ(read->orderTimeout, "24");
    EXPECT_EQ(read->paidType, 2);
    EXPECT_EQ(read->amount, 3);
    // Three writes of the same id have left one row, so the later two updated it.
    EXPECT_EQ(db->GetOrderPage("")->size(), 1u);
    ASSERT_TRUE(db->DeleteOrder("A1"));
    EXPECT_EQ(db->GetOrderDetail("A1"), nullptr);
}

TEST_F(AccountDBTest, IdsAndCursorsFromTheServiceAreValuesNotStatements) {
    auto db = Open();
    AddOrders(*db, 3);
    stOrder evil;
    evil.orderID = "x' or '1'='1";
    evil.createData = Time(5);
    ASSERT_TRUE(db->AddOrUpdateOrder(evil, false));
    // Bound as a value, the whole text is compared with the ids and equals none of them; as part
    // of the statement its condition would hold for every row.
    EXPECT_EQ(db->GetOrderDetail("zz' or '1'='1"), nullptr);
    ASSERT_TRUE(db->GetOrderDetail(evil.orderID));
    // A quote sorts before the digit that starts each stored time, so no row is older than this
    // cursor.
    EXPECT_EQ(db->GetOrderPage("' or 1=1 --"), nullptr);
    // A delete that matches no row still reports success, so the row count below is the real
    // check: three orders plus the one with quotes.
    ASSERT_TRUE(db->DeleteOrder("A0' or '1'='1"));
    EXPECT_EQ(db->GetOrderPage("")->size(), 4u);
}

TEST_F(AccountDBTest, InvoicesKeepEveryDetailColumn) {
    auto db = Open();
    stInvoiceDetail d;
    d.invoiceID = "I1";
    d.createDate = Time(3);
    d.invoiceTitle = "Veltis, Inc";
    d.status = 2;
    d.invoiceMoney = "30.00";
    d.type = "01";
    // issueDate and content are the first and last of the detail texts, so a shift anywhere in the
    // run of columns would show at one end.
    d.issueDate = "i";
    d.content = "c";
    // Commas inside a value must come back as they were, as in the title above.
    d.area = "A,B,C";
    d.trackingNo = "T";
    ASSERT_TRUE(db->AddOrUpdateInvoice(d, true));
    auto read = db->GetInvoiceDetail("I1");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->invoiceTitle, "Veltis, Inc");
    EXPECT_EQ(read->status, 2);
    EXPECT_EQ(read->type, "01");
    EXPECT_EQ(read->issueDate, "i");
    EXPECT_EQ(read->area, "A,B,C");
    EXPECT_EQ(read->trackingNo, "T");
    EXPECT_EQ(read->content, "c");
    auto page = db->GetInvoicePage("");
    ASSERT_TRUE(page);
    ASSERT_EQ(page->size(), 1u);
    EXPECT_EQ(page->front()->invoiceMoney, "30.00");
    EXPECT_EQ(db->GetInvoicePage(Time(3)), nullptr);
    ASSERT_TRUE(db->TruncateInvoices());
    EXPECT_EQ(db->GetInvoiceDetail("I1"), nullptr);
}

TEST_F(AccountDBTest, WithoutADatabaseNothingIsMadeAndNothingFails) {
    // Must be set before Open, because the tables are made in the constructor and not looked for
    // again.
    shared.withDatabase = false;
    auto db = Open();
    EXPECT_FALSE(db->IsOpen());
    stOrder o;
    o.orderID = "A1";
    EXPECT_FALSE(db->AddOrUpdateOrder(o, false));
    EXPECT_FALSE(db->DeleteOrder("A1"));
    EXPECT_EQ(db->GetOrderPage(""), nullptr);
    EXPECT_EQ(db->GetInvoiceDetail("I1"), nullptr);
    // Marks go through the facade and not the tables, so they work here too; a key never set reads
    // as empty.
    db->SetETag("query_Order", "E1");
    EXPECT_EQ(db->GetETag("query_Order"), "E1");
    EXPECT_EQ(db->GetETag("query_Invoices"), "");
}

}  // namespace
