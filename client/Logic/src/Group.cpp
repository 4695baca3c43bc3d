/*
 * Turns the organisation service's stanzas into items and tables and builds the requests sent to
 * it. gloox hands a matching "operate" or "notify" element to newInstance, whose constructor runs
 * Read over the attributes and children; Read passes each table to ReadTable. On the way out
 * SetCell and SetItemEtag fill the request, and tag() writes it as items, tables, names and
 * values. The parsed items and the cells to send are kept apart, so setting cells never changes
 * what was read.
 */
#include "Logic/GroupPayload.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <gloox/tag.h>

#include "Codec/TextTree.h"
#include "Codec/XmlText.h"
#include "GroupPayloadText.h"
#include "Logic/GroupRequestKind.h"
#include "utilix/StringUtil.h"

namespace {

const std::string kXmlns = kXmlnsGroupService;

std::string Text(const char* s) { return s ? s : std::string(); }

// The first child gives the column names, whatever its tag is called, and each later child is
// added as a row. A table with a header alone therefore comes back with columns and no rows.
template <class Node>
std::shared_ptr<stTable> ReadTable(const Node* table) {
    auto out = std::make_shared<stTable>();
    bool header = true;
    for (const Node* child : table->children()) {
        if (header) {
            std::vector<std::string> names = grouppayload::Split(child->cdata());
            for (size_t i = 0; i < names.size(); ++i)
                out->columns.emplace(names[i], i);
            // The subtraction cannot wrap, since this runs inside the loop over the children and
            // so at least one exists.
            out->Reserve(table->children().size() - 1, names.size());
            header = false;
            continue;
        }
        out->AddRow(child->cdata());
    }
    return out;
}

}  // namespace

CGroupMgr::CGroup::CGroup(const char* app, const char* oper, const char* user, int kind,
                          const std::string& ser, const char* data)
    : gloox::StanzaExtension(kExtGroup),
      m_app(Text(app)),
      m_oper(Text(oper)),
      m_user(Text(user)),
      m_ser(ser),
      m_data(Text(data)),
      m_kind(kind),
      m_items(std::make_shared<std::vector<stItem>>()) {}

CGroupMgr::CGroup::CGroup(const gloox::Tag* tag)
    : gloox::StanzaExtension(kExtGroup), m_items(std::make_shared<std::vector<stItem>>()) {
    if (tag)
        ReadTagOrText(tag, [this](const auto* node) { Read(node); });
}

CGroupMgr::CGroup::~CGroup() = default;

template <class Node>
void CGroupMgr::CGroup::Read(const Node* tag) {
    // Pushes and replies carry different item attributes, so this flag decides below which of them
    // are read.
    m_push = tag->name() == "notify";
    m_app = tag->findAttribute("app");
    m_oper = tag->findAttribute("oper");
    m_user = tag->findAttribute("user");
    m_ser = tag->findAttribute("ser");
    m_status = tag->findAttribute("status");
    m_data = tag->findAttribute("data");
    for (const Node* child : tag->children()) {
        stItem item;
        bool readTable = true;
        if (m_push) {
            item.app = child->findAttribute("app");
            item.schema = child->findAttribute("schema");
            item.type = child->findAttribute("type");
            item.actionCode = child->findAttribute("action-code");
            item.orgId = child->findAttribute("org-id");
        } else {
            item.hash = child->findAttribute("hash");
            // A missing hash becomes "-1", which the parsers in the manager take as "no digest to
            // compare".
            if (item.hash.empty())
                item.hash = "-1";
            item.status = child->findAttribute("status");
            item.etag = child->findAttribute("etag");
            // These three statuses come without usable rows, so the item keeps its status and hash
            // but its children are not read.
            readTable = item.status != "204" && item.status != "404" && item.status != "403";
        }
        // Empty table elements are skipped, and with several filled ones the last replaces the
        // others.
        if (readTable)
            for (const Node* table : child->children())
                if (!table->children().empty())
                    item.table = ReadTable(table);
        m_items->push_back(std::move(item));
    }
}

// An index past the end appends one entry and does not fill a gap: with two items present, item 5
// becomes item 2. Callers that need table 1 must therefore create table 0 first.
void CGroupMgr::CGroup::SetCell(const std::string& column, const std::string& value, unsigned item,
                                unsigned table) {
    if (item >= m_cells.size()) {
        m_cells.emplace_back();
        item = static_cast<unsigned>(m_cells.size() - 1);
    }
    std::vector<Table>& tables = m_cells[item];
    if (table >= tables.size()) {
        tables.emplace_back();
        table = static_cast<unsigned>(tables.size() - 1);
    }
    tables[table].emplace(column, value);
}

// Tags are kept apart from the cells, and the list grows with empty tags up to the index, so items
// may be given theirs in any order.
void CGroupMgr::CGroup::SetItemEtag(size_t item, const std::string& etag) {
    if (m_etags.size() <= item)
        m_etags.resize(item + 1);
    m_etags[item] = etag;
}

const stItem* CGroupMgr::CGroup::Item(size_t i) const {
    return m_items && i < m_items->size() ? &(*m_items)[i] : nullptr;
}

std::string CGroupMgr::CGroup::GetAttr(int index) const {
    switch (index) {
    case 0: return m_app;
    case 1: return m_oper;
    case 2: return m_ser;
    case 3: return m_status;
    case 4: return m_data;
    default: return {};
    }
}

const std::string& CGroupMgr::CGroup::filterString() const {
    static const std::string filter =
        "/iq/operate[@xmlns='" + kXmlns + "']|/iq/notify[@xmlns='" + kXmlns + "']";
    return filter;
}

// The reply's own "oper" picks the class, so a reply to an extended request is also read as a
// plain table.
gloox::StanzaExtension* CGroupMgr::CGroup::newInstance(const gloox::Tag* tag) const {
    if (tag && CGroupEx::IsExtendedOper(tag->findAttribute("oper")))
        return new CGroupEx(tag);
    return new CGroup(tag);
}

// Builds the outer element with no items; the caller owns it and adds the children. Only the two
// department kinds get a version, and only when asked for.
gloox::Tag* CGroupMgr::CGroup::OperateTag(bool withVersion) const {
    auto* op = new gloox::Tag("operate");
    grouppayload::AddAttr(op, "app", m_app);
    grouppayload::AddAttr(op, "oper", m_oper);
    grouppayload::AddAttr(op, "user", m_user);
    grouppayload::AddAttr(op, "ser", m_ser);
    grouppayload::AddAttr(op, "data", m_data);
    op->setXmlns(kXmlns);
    if (withVersion && (m_kind == GroupRequestKind::DeptRoot || m_kind == GroupRequestKind::DeptMembers))
        op->addAttribute("version", "2");
    return op;
}

// Items go out in the order they were created, with tags matched by index. Each element made with
// a parent belongs to that parent, so the caller frees just the returned one.
gloox::Tag* CGroupMgr::CGroup::tag() const {
    gloox::Tag* op = OperateTag(true);
    for (size_t i = 0; i < m_cells.size(); ++i) {
        auto* item = new gloox::Tag(op, "item");
        if (i < m_etags.size())
            grouppayload::AddAttr(item, "etag", m_etags[i]);
        for (const Table& cells : m_cells[i]) {
            auto* table = new gloox::Tag(item, "table");
            std::vector<std::string> names, values;
            // Names and values are collected in one pass, so both lists line up position by
            // position.
            for (const auto& [name, value] : cells) {
                names.push_back(name);
                values.push_back(value);
                // The replacement works on the copy in the list and leaves the stored cell as it
                // was set.
                StringReplace(values.back(), ",", "&#44");
            }
            const std::string h = CleanXmlText(grouppayload::Join(names));
            const std::string r = CleanXmlText(grouppayload::Join(values));
            // A table with nothing to name or nothing to say is still sent, but bare, so it holds
            // its place for the tables after it.
            if (!h.empty() && !r.empty()) {
                new gloox::Tag(table, "h", h);
                new gloox::Tag(table, "r", r);
            }
        }
    }
    return op;
}
