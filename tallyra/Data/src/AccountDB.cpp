/*
 * Stores orders and invoices through one sql::Table each, made in the constructor and left null
 * when the host has no open database; reads then return null and writes false. Writes go through
 * Upsert, which numbers columns by the table definition; reads run a select and number them by its
 * column list, so the two indexes differ. A query leaves its rows in the table object, so a reader
 * keeps the lock until it has copied the last one. Change marks and transactions skip tables and
 * locks and go straight to the host's facade.
 */
#include "tallyra/data/AccountDB.h"

#include <array>

#include <sql/Sql.h>

namespace {

const char kOrderTable[] = "orderBill";
const char kInvoiceTable[] = "InvoiceTable";

// Places of the columns in kOrderDefinition, counted from 1 because the key field takes place 0;
// kOrderContent comes out as 15. A column inserted in only one of the two lists would shift values
// into the wrong columns without a compile error.
enum OrderColumn {
    kOrderID = 1,
    kOrderName,
    kProductionID,
    kPayStatus,
    kPaidType,
    kIsPromotion,
    kAmount,
    kOrderdetail,
    kTotalFee,
    kGeneralFee,
    kCreateData,
    kPaidData,
    kCurrentDate,
    kOrderTimeout,
    kOrderContent,
};

const sql::Field kOrderDefinition[] = {
    sql::Field(sql::FIELD_KEY),
    sql::Field("orderID", sql::type_text),
    sql::Field("orderName", sql::type_text),
    sql::Field("productionID", sql::type_text),
    sql::Field("payStatus", sql::type_int),
    sql::Field("paidType", sql::type_int),
    sql::Field("isPromotion", sql::type_bool),
    sql::Field("amount", sql::type_int),
    sql::Field("orderdetail", sql::type_text),
    sql::Field("totalFee", sql::type_text),
    sql::Field("generalFee", sql::type_text),
    sql::Field("createData", sql::type_text),
    sql::Field("paidData", sql::type_text),
    sql::Field("currentDate", sql::type_text),
    sql::Field("orderTimeout", sql::type_text),
    sql::Field("orderContent", sql::type_text),
    sql::Field("strUserdata", sql::type_text),
    sql::Field("nTag", sql::type_int),
    sql::Field(sql::DEFINITION_END),
};

// The invoice detail's text columns after createDate, in table order.
const char* const kInvoiceDetailTexts[] = {
    "issueDate",  "IssueUser", "IssueUserName",  "sendDate",    "comment",    "orgId",
    "orgname",    "creator",   "creatorFullJid", "creatorName", "logCompany", "trackingNo",
    "recipients", "phone",     "address",        "area",        "content",
};

// Places in kInvoiceDefinition, again after the key at 0. kFirstDetailText is 9, the place of
// issueDate, and the 17 detail texts run from there to content at 25.
enum InvoiceColumn {
    kInvoiceID = 1,
    kType,
    kInvoiceTitle,
    kInvoiceTypeId,
    kInvoiceTypeName,
    kInvoiceMoney,
    kStatus,
    kCreateDate,
    kFirstDetailText,
};

// From issueDate to content the fields must keep the order of kInvoiceDetailTexts, because writes
// reach them by counting up from kFirstDetailText and not by name.
const sql::Field kInvoiceDefinition[] = {
    sql::Field(sql::FIELD_KEY),
    sql::Field("invoiceID", sql::type_text),
    sql::Field("type", sql::type_text),
    sql::Field("invoiceTitle", sql::type_text),
    sql::Field("invoiceTypeId", sql::type_text),
    sql::Field("invoiceTypeName", sql::type_text),
    sql::Field("invoiceMoney", sql::type_text),
    sql::Field("status", sql::type_int),
    sql::Field("createDate", sql::type_text),
    sql::Field("issueDate", sql::type_text),
    sql::Field("IssueUser", sql::type_text),
    sql::Field("IssueUserName", sql::type_text),
    sql::Field("sendDate", sql::type_text),
    sql::Field("comment", sql::type_text),
    sql::Field("orgId", sql::type_text),
    sql::Field("orgname", sql::type_text),
    sql::Field("creator", sql::type_text),
    sql::Field("creatorFullJid", sql::type_text),
    sql::Field("creatorName", sql::type_text),
    sql::Field("logCompany", sql::type_text),
    sql::Field("trackingNo", sql::type_text),
    sql::Field("recipients", sql::type_text),
    sql::Field("phone", sql::type_text),
    sql::Field("address", sql::type_text),
    sql::Field("area", sql::type_text),
    sql::Field("content", sql::type_text),
    sql::Field("strUserdata", sql::type_text),
    sql::Field("nTag", sql::type_int),
    sql::Field(sql::DEFINITION_END),
};

// The detail texts of an invoice in the order of kInvoiceDetailTexts.
template <typename Detail>
auto DetailTexts(Detail& d) {
    // Pointers let one function serve both directions: a const invoice yields texts to store, a
    // mutable one yields places to read into. They point into d and are valid only while it lives.
    auto fields = std::array{
        &d.issueDate,  &d.IssueUser, &d.IssueUserName,  &d.sendDate,    &d.comment,    &d.orgId,
        &d.orgname,    &d.creator,   &d.creatorFullJid, &d.creatorName, &d.logCompany, &d.trackingNo,
        &d.recipients, &d.phone,     &d.address,        &d.area,        &d.content};
    // Stops the build when a text is added to one list and not the other. It compares counts, not
    // order: two swapped entries would still compile and exchange their columns.
    static_assert(fields.size() == std::size(kInvoiceDetailTexts));
    return fields;
}

// The index is a place in the select list, from 0. Null and absent values both come back as an
// empty string, so an order stored by a list write alone reads with empty detail texts.
std::string Text(sql::Record* row, int index) {
    const sql::Value* v = row->getValue(index);
    return v && !v->isNull() ? v->asString() : std::string();
}

// A null becomes 0, which a caller cannot tell from a stored 0.
int Int(sql::Record* row, int index) {
    const sql::Value* v = row->getValue(index);
    return v && !v->isNull() ? static_cast<int>(v->asInteger()) : 0;
}

// Finds the row of the id (or makes a new record), lets fill set its columns and writes it.
template <typename Fill>
bool Upsert(sql::Table& table, const char* idColumn, const std::string& id, Fill fill) {
    // Look-up and write are separate steps, so the caller must hold the table's lock across the
    // whole call; otherwise two threads could both miss the id and add it twice.
    if (!table.open(sql::Condition::equals(idColumn, id)))
        return false;
    if (sql::Record* row = table.getTopRecord()) {
        // The loaded record already carries the stored values, so columns that fill leaves alone
        // keep them through the update.
        fill(*row);
        return table.updateRecord(row);
    }
    sql::Record row(table.fields());
    fill(row);
    return table.addRecord(&row);
}

// Builds the select for one page and adds the cursor to params only together with its placeholder,
// so the two stay in step. Table and column names cannot be bound in SQL; they are joined in and
// must come from constants, as both callers do.
std::string PageStatement(const std::string& columns, const char* table, const char* timeColumn,
                          const std::string& cursor, sql::Params& params) {
    std::string text = "select " + columns + " from " + table;
    if (!cursor.empty()) {
        // Strictly less, so the row whose time served as the cursor is not shown again. The column
        // is text, and its order follows time only while the stamps share one fixed-width,
        // year-first format.
        text += std::string(" where ") + timeColumn + "<?";
        params.push_back(cursor);
    }
    return text + " order by " + timeColumn + " desc limit " + std::to_string(CAccountDB::kPageSize);
}

}  // namespace

CAccountDB::CAccountDB(IAccountDatabase* database) : m_database(database) { OpenTables(); }

// Members are destroyed in reverse order of declaration, so both tables go before the facade that
// supplied their database handle.
CAccountDB::~CAccountDB() = default;

// Runs once, from the constructor. An early return leaves both pointers null, which is what the
// table methods test under their lock.
void CAccountDB::OpenTables() {
    sql::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    if (!db || !db->getHandle())
        return;
    {
        // The block releases this lock before the invoice lock is taken, so there is no lock order
        // to keep.
        std::lock_guard lock(m_orderLock);
        m_orders = std::make_shared<sql::Table>(db->getHandle(), kOrderTable, kOrderDefinition);
        m_orders->create();
    }
    std::lock_guard lock(m_invoiceLock);
    m_invoices = std::make_shared<sql::Table>(db->getHandle(), kInvoiceTable, kInvoiceDefinition);
    m_invoices->create();
}

bool CAccountDB::IsOpen() const {
    std::lock_guard lock(m_orderLock);
    // Both table objects are made in the same call, so the order table stands for the pair.
    return m_orders != nullptr;
}

bool CAccountDB::AddOrUpdateOrder(const stOrder& order, bool full) {
    // Null when full is false and also when the record is a plain stOrder; either way the list
    // columns are still written and the detail columns left out.
    const auto* detail = full ? dynamic_cast<const stOrderDetail*>(&order) : nullptr;
    std::lock_guard lock(m_orderLock);
    if (!m_orders)
        return false;
    return Upsert(*m_orders, "orderID", order.orderID, [&](sql::Record& row) {
        row.setString(kOrderID, order.orderID);
        row.setString(kOrderName, order.orderName);
        row.setString(kProductionID, order.productionID);
        row.setInteger(kPayStatus, order.payStatus);
        row.setInteger(kPaidType, order.paidType);
        row.setInteger(kAmount, order.amount);
        row.setString(kOrderdetail, order.orderdetail);
        row.setString(kGeneralFee, order.generalFee);
        row.setString(kCreateData, order.createData);
        // Skipping these columns, rather than writing empty texts, preserves the detail that an
        // earlier full write stored.
        if (detail) {
            row.setBool(kIsPromotion, detail->isPromotion);
            row.setString(kTotalFee, detail->totalFee);
            row.setString(kPaidData, detail->paidData);
            row.setString(kCurrentDate, detail->currentDate);
            row.setString(kOrderTimeout, detail->orderTimeout);
            row.setString(kOrderContent, detail->orderContent);
        }
    });
}

bool CAccountDB::DeleteOrder(const std::string& orderId) {
    std::lock_guard lock(m_orderLock);
    return m_orders && m_orders->deleteRecords(kOrderID, sql::Value(orderId));
}

bool CAccountDB::TruncateOrders() {
    std::lock_guard lock(m_orderLock);
    return m_orders && m_orders->truncate();
}

std::unique_ptr<OrderList> CAccountDB::GetOrderPage(const std::string& cursor) {
    sql::Params params;
    // The column order here fixes the numbers used below, from orderID at 0 to paidType at 8.
    // Building the text touches no shared state, so it happens before the lock.
    std::string text = PageStatement(
        "orderID,orderName,payStatus,createData,generalFee,orderdetail,productionID,amount,paidType",
        kOrderTable, "createData", cursor, params);
    std::lock_guard lock(m_orderLock);
    // A missing table, a failed query and an empty result all give the caller the same null.
    if (!m_orders || !m_orders->query(text, params) || m_orders->recordCount() == 0)
        return nullptr;
    auto list = std::make_unique<OrderList>();
    for (int i = 0; i < m_orders->recordCount(); ++i) {
        sql::Record* row = m_orders->getRecord(i);
        if (!row)
            continue;
        auto o = std::make_shared<stOrder>();
        o->orderID = Text(row, 0);
        o->orderName = Text(row, 1);
        o->payStatus = Int(row, 2);
        o->createData = Text(row, 3);
        o->generalFee = Text(row, 4);
        o->orderdetail = Text(row, 5);
        o->productionID = Text(row, 6);
        o->amount = Int(row, 7);
        o->paidType = Int(row, 8);
        list->push_back(std::move(o));
    }
    return list;
}

std::unique_ptr<stOrderDetail> CAccountDB::GetOrderDetail(const std::string& orderId) {
    // The order differs from the page's select: amount is 6 and productionID 8 here, against 7 and
    // 6 there, so the reading lines cannot be copied from one to the other.
    const std::string text =
        "select orderID,orderName,payStatus,createData,generalFee,orderdetail,amount,paidData,productionID,"
        "paidType,currentDate,orderTimeout,orderContent from " +
        std::string(kOrderTable) + " where orderID=?";
    std::lock_guard lock(m_orderLock);
    if (!m_orders || !m_orders->query(text, {orderId}))
        return nullptr;
    sql::Record* row = m_orders->getTopRecord();
    if (!row)
        return nullptr;
    auto d = std::make_unique<stOrderDetail>();
    d->orderID = Text(row, 0);
    d->orderName = Text(row, 1);
    d->payStatus = Int(row, 2);
    d->createData = Text(row, 3);
    d->generalFee = Text(row, 4);
    d->orderdetail = Text(row, 5);
    d->amount = Int(row, 6);
    d->paidData = Text(row, 7);
    d->productionID = Text(row, 8);
    d->paidType = Int(row, 9);
    d->currentDate = Text(row, 10);
    d->orderTimeout = Text(row, 11);
    d->orderContent = Text(row, 12);
    return d;
}

bool CAccountDB::AddOrUpdateInvoice(const stInvoiceDetail& invoice, bool full) {
    std::lock_guard lock(m_invoiceLock);
    if (!m_invoices)
        return false;
    return Upsert(*m_invoices, "invoiceID", invoice.invoiceID, [&](sql::Record& row) {
        row.setString(kInvoiceID, invoice.invoiceID);
        row.setString(kInvoiceTitle, invoice.invoiceTitle);
        row.setString(kInvoiceMoney, invoice.invoiceMoney);
        row.setInteger(kStatus, invoice.status);
        row.setString(kCreateDate, invoice.createDate);
        // A list write ends here. type, invoiceTypeId and invoiceTypeName stand among the first
        // eight columns of the table but count as detail.
        if (!full)
            return;
        row.setString(kType, invoice.type);
        row.setString(kInvoiceTypeId, invoice.invoiceTypeId);
        row.setString(kInvoiceTypeName, invoice.invoiceTypeName);
        // Counts along the table: trackingNo, the twelfth text, lands in column 9 + 11 = 20.
        int column = kFirstDetailText;
        for (const std::string* text : DetailTexts(invoice))
            row.setString(column++, *text);
    });
}

bool CAccountDB::DeleteInvoice(const std::string& invoiceId) {
    std::lock_guard lock(m_invoiceLock);
    return m_invoices && m_invoices->deleteRecords(kInvoiceID, sql::Value(invoiceId));
}

bool CAccountDB::TruncateInvoices() {
    std::lock_guard lock(m_invoiceLock);
    return m_invoices && m_invoices->truncate();
}

std::unique_ptr<InvoiceList> CAccountDB::GetInvoicePage(const std::string& cursor) {
    sql::Params params;
    std::string text = PageStatement("invoiceID,createDate,invoiceTitle,status,invoiceMoney", kInvoiceTable,
                                     "createDate", cursor, params);
    std::lock_guard lock(m_invoiceLock);
    if (!m_invoices || !m_invoices->query(text, params) || m_invoices->recordCount() == 0)
        return nullptr;
    auto list = std::make_unique<InvoiceList>();
    for (int i = 0; i < m_invoices->recordCount(); ++i) {
        sql::Record* row = m_invoices->getRecord(i);
        if (!row)
            continue;
        auto v = std::make_shared<stInvoice>();
        v->invoiceID = Text(row, 0);
        v->createDate = Text(row, 1);
        v->invoiceTitle = Text(row, 2);
        v->status = Int(row, 3);
        v->invoiceMoney = Text(row, 4);
        list->push_back(std::move(v));
    }
    return list;
}

std::unique_ptr<stInvoiceDetail> CAccountDB::GetInvoiceDetail(const std::string& invoiceId) {
    std::string text =
        "select invoiceID,type,invoiceTitle,invoiceTypeId,invoiceTypeName,invoiceMoney,status,createDate";
    // Taking the names from the same array as the fields puts detail text i at place 8 + i of the
    // result.
    for (const char* column : kInvoiceDetailTexts)
        text += std::string(",") + column;
    text += std::string(" from ") + kInvoiceTable + " where invoiceID=?";
    std::lock_guard lock(m_invoiceLock);
    if (!m_invoices || !m_invoices->query(text, {invoiceId}))
        return nullptr;
    sql::Record* row = m_invoices->getTopRecord();
    if (!row)
        return nullptr;
    auto d = std::make_unique<stInvoiceDetail>();
    d->invoiceID = Text(row, 0);
    d->type = Text(row, 1);
    d->invoiceTitle = Text(row, 2);
    d->invoiceTypeId = Text(row, 3);
    d->invoiceTypeName = Text(row, 4);
    d->invoiceMoney = Text(row, 5);
    d->status = Int(row, 6);
    d->createDate = Text(row, 7);
    // The eight columns named above fill 0 to 7. The start is one less than kFirstDetailText
    // because the select leaves out the key, so trackingNo is read at 19 though it is stored in
    // column 20.
    int column = 8;
    for (std::string* text : DetailTexts(*d))
        *text = Text(row, column++);
    return d;
}

std::string CAccountDB::GetETag(const std::string& key) {
    // Stays empty when there is no facade or the host leaves it untouched.
    std::string value;
    if (m_database)
        m_database->GetETag(key, value);
    return value;
}

void CAccountDB::SetETag(const std::string& key, const std::string& value) {
    if (m_database)
        m_database->SetETag(key, value);
}

// Takes neither table lock; writes made between begin and commit lock for themselves.
void CAccountDB::TransactionBegin() {
    if (m_database)
        m_database->TransactionBegin();
}

// Nothing here tracks an open transaction, so pairing begin with commit is up to the caller.
void CAccountDB::TransactionCommit() {
    if (m_database)
        m_database->TransactionCommit();
}
