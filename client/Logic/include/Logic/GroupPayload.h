// The payload of the organisation service: `operate` (requests and replies) and `notify` (pushes)
// in "jabber:iq:group", with tables of a header and rows ("h": column names, "r": values, each
// joined with ","; a "," inside a value travels as "&#44").
//
// A request is built on one thread and handed to gloox; a received payload is read once and then
// only read, so copies (which share the reply items) may go to other threads.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gloox/stanzaextension.h>

#include "Logic/GroupMgr.h"

struct stTable;

// The positions of the columns asked of one table, in the order first asked: rows read through it
// one after another, each asking for the same columns in the same order, compare each name once
// instead of looking it up. Used by one thread.
class stColumnMemo {
public:
    size_t Position(const stTable& table, std::string_view column) {
        if (m_table == &table && m_next < m_asked.size() && m_asked[m_next].first == column)
            return m_asked[m_next++].second;
        return Find(table, column);
    }

private:
    size_t Find(const stTable& table, std::string_view column);
    const stTable* m_table = nullptr;
    std::vector<std::pair<std::string, size_t>> m_asked;
    size_t m_next = 0;
};

// One row of a reply table; a column the header does not name, or a cell beyond the row, reads "".
class stTableRow {
public:
    stTableRow(const stTable* table, size_t row, stColumnMemo* memo = nullptr)
        : m_table(table), m_row(row), m_memo(memo) {}
    std::string Get(std::string_view column) const;
    int64_t GetInt(std::string_view column) const;  // decimal; "" gives 0

private:
    size_t Position(std::string_view column) const;

    const stTable* m_table;
    size_t m_row;
    stColumnMemo* m_memo;
};

// The rows are kept as their texts, with the ends of their cells.
struct stTable {
    std::map<std::string, size_t, std::less<>> columns;

    size_t RowCount() const { return m_rows.size(); }
    bool IsEmpty() const { return m_rows.empty(); }
    // std::out_of_range beyond the last row; a row of a loop over the table's rows may find its
    // columns through the loop's memo.
    stTableRow Row(size_t i, stColumnMemo* memo = nullptr) const;
    // The position of the column in the header, or npos when it names none such.
    size_t Column(std::string_view name) const;
    void Reserve(size_t rows, size_t cellsPerRow);
    // Adds a row of cells separated by ","; a "&#44" in a cell reads ",".
    void AddRow(std::string text);
    // The cell of the row, or "" beyond the row's last.
    std::string Cell(size_t row, size_t cell) const;
    // The cell as the row's text has it (a "," still "&#44").
    std::string_view CellText(size_t row, size_t cell) const;

private:
    struct RowText {
        std::string text;
        size_t firstCell, cellCount;
    };
    std::vector<RowText> m_rows;
    std::vector<size_t> m_cellEnds;  // in the text of the cell's row
};

// Inline, so a column named by a literal is compared with the memo's name as a constant.
inline size_t stTableRow::Position(std::string_view column) const {
    // a position beyond the row's cells, npos among them, reads ""
    return m_memo ? m_memo->Position(*m_table, column) : m_table->Column(column);
}

inline std::string stTableRow::Get(std::string_view column) const {
    return m_table->Cell(m_row, Position(column));
}

struct stItem {
    std::shared_ptr<stTable> table;
    std::string status;
    std::string etag;
    std::string app, schema, type, actionCode, orgId;  // pushes only
    std::string hash;                                  // "-1" when a reply gives none

    bool HasRows() const { return table && !table->IsEmpty(); }
};

class CGroupMgr::CGroup : public gloox::StanzaExtension {
public:
    using Table = std::map<std::string, std::string>;  // column -> value, columns in byte order

    // A request; null texts are empty.
    CGroup(const char* app, const char* oper, const char* user, int kind, const std::string& ser,
           const char* data = nullptr);
    // A received payload (null: the factory instance).
    explicit CGroup(const gloox::Tag* tag = nullptr);
    ~CGroup() override;

    void SetCell(const std::string& column, const std::string& value, unsigned item = 0, unsigned table = 0);
    void SetItemEtag(size_t item, const std::string& etag);
    size_t ItemCount() const { return m_cells.size(); }

    std::shared_ptr<std::vector<stItem>> GetItems() const { return m_items; }
    // The reply item i, or null.
    const stItem* Item(size_t i) const;
    // 0 app, 1 oper, 2 ser, 3 status, 4 data; others "".
    std::string GetAttr(int index) const;
    const std::string& app() const { return m_app; }
    const std::string& oper() const { return m_oper; }
    const std::string& user() const { return m_user; }
    const std::string& ser() const { return m_ser; }
    const std::string& status() const { return m_status; }
    const std::string& data() const { return m_data; }
    int kind() const { return m_kind; }
    bool isPush() const { return m_push; }

    // gloox
    const std::string& filterString() const override;
    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override;
    gloox::Tag* tag() const override;
    gloox::StanzaExtension* clone() const override { return new CGroup(*this); }

protected:
    CGroup(const CGroup&) = default;
    gloox::Tag* OperateTag(bool withVersion) const;
    // Reads the answer's tag, or its text when the stream reader kept that (CTextNode).
    template <class Node>
    void Read(const Node* tag);

    std::string m_app, m_oper, m_user, m_ser, m_status, m_data;
    int m_kind = 0;
    bool m_push = false;
    std::vector<std::vector<Table>> m_cells;  // request items -> tables
    std::vector<std::string> m_etags;         // request item -> entity tag
    std::shared_ptr<std::vector<stItem>> m_items;
    std::string m_p;
};

// The plain-table form (one item, one table of a header and rows, nothing escaped). Its opers are
// registered when a request is built, so their replies are read in this form too.
class CGroupMgr::CGroupEx : public CGroupMgr::CGroup {
public:
    CGroupEx(const char* app, const char* oper, const char* user, int kind, const std::string& ser,
             const char* data = nullptr);
    explicit CGroupEx(const gloox::Tag* tag);
    ~CGroupEx() override;

    void SetTableParam(const std::string& p) { m_p = p; }
    void SetHeader(std::vector<std::string> header) { m_header = std::move(header); }
    void SetRows(std::vector<std::vector<std::string>> rows) { m_rows = std::move(rows); }
    const std::vector<std::string>& GetHeader() const { return m_header; }
    const std::vector<std::vector<std::string>>& GetRows() const { return m_rows; }

    gloox::Tag* tag() const override;
    gloox::StanzaExtension* clone() const override { return new CGroupEx(*this); }

    static bool IsExtendedOper(const std::string& oper);

private:
    CGroupEx(const CGroupEx&) = default;
    template <class Node>
    void ReadPlainTable(const Node* tag);

    std::vector<std::string> m_header;
    std::vector<std::vector<std::string>> m_rows;
};
