// The account module's two tables in the client's account database: "orderBill" (orders) and
// "InvoiceTable" (invoices), one row per id. Each table has its own lock, held around every use of
// it; no operation holds both. Used at once by the host's task thread (page and detail reads) and
// its worker pool (the manager's writes). Every value reaches SQLite bound.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "tallyra/IAccountDatabase.h"
#include "tallyra/InvoiceRecords.h"
#include "tallyra/OrderRecords.h"

namespace sql {
class Table;
}

class CAccountDB {
public:
    static constexpr int kPageSize = 20;

    // Takes the facade (deleted with this object); creates the tables when the host has a database.
    explicit CAccountDB(IAccountDatabase* database);
    ~CAccountDB();
    CAccountDB(const CAccountDB&) = delete;
    CAccountDB& operator=(const CAccountDB&) = delete;

    bool IsOpen() const;

    // Inserts or updates the row of the order's id; full also writes the detail columns from the
    // stOrderDetail the record must then be.
    bool AddOrUpdateOrder(const stOrder& order, bool full);
    bool DeleteOrder(const std::string& orderId);
    // Up to 20 orders created before the cursor (all when it is empty), newest first; null when none.
    std::unique_ptr<OrderList> GetOrderPage(const std::string& cursor);
    std::unique_ptr<stOrderDetail> GetOrderDetail(const std::string& orderId);
    bool TruncateOrders();

    bool AddOrUpdateInvoice(const stInvoiceDetail& invoice, bool full);
    bool DeleteInvoice(const std::string& invoiceId);
    std::unique_ptr<InvoiceList> GetInvoicePage(const std::string& cursor);
    std::unique_ptr<stInvoiceDetail> GetInvoiceDetail(const std::string& invoiceId);
    bool TruncateInvoices();

    // The change mark stored for the key; empty when none.
    std::string GetETag(const std::string& key);
    void SetETag(const std::string& key, const std::string& value);
    void TransactionBegin();
    void TransactionCommit();

private:
    void OpenTables();

    std::unique_ptr<IAccountDatabase> m_database;
    std::shared_ptr<sql::Table> m_orders;
    std::shared_ptr<sql::Table> m_invoices;
    mutable std::mutex m_orderLock;
    mutable std::mutex m_invoiceLock;
};
