/*
 * Adds a plain table form to the group payload: a parameter, a header and rows kept as split text
 * instead of named cells. Building a request records its oper in a process-wide set, and the base
 * class's newInstance asks that set which class should read a reply. The request must therefore be
 * constructed before its reply arrives, which building it ahead of sending ensures. Entries are
 * not removed, so later replies with the same oper are read this way too.
 */
#include "Logic/GroupPayload.h"

#include <mutex>
#include <set>

#include <gloox/tag.h>

#include "Codec/TextTree.h"
#include "Codec/XmlText.h"
#include "GroupPayloadText.h"

namespace {

// Opers whose replies are read as plain tables: written when a request is built (task thread),
// read when a reply arrives (receive thread).
std::mutex g_extendedMutex;
std::set<std::string> g_extendedOpers;

}  // namespace

CGroupMgr::CGroupEx::CGroupEx(const char* app, const char* oper, const char* user, int kind,
                              const std::string& ser, const char* data)
    : CGroup(app, oper, user, kind, ser, data) {
    std::lock_guard lock(g_extendedMutex);
    // Uses the member, which the base constructor has already turned from a possibly null pointer
    // into a string.
    g_extendedOpers.insert(m_oper);
}

// The base constructor reads the items first, so a reply offers both the parsed items and the
// plain table.
CGroupMgr::CGroupEx::CGroupEx(const gloox::Tag* tag) : CGroup(tag) {
    if (tag)
        ReadTagOrText(tag, [this](const auto* node) { ReadPlainTable(node); });
}

// Looks at the first table of the first item only; without one the header and rows stay empty. A
// repeated header replaces the earlier one, while rows add up.
template <class Node>
void CGroupMgr::CGroupEx::ReadPlainTable(const Node* tag) {
    const Node* item = tag->findChild("item");
    const Node* table = item ? item->findChild("table") : nullptr;
    if (!table)
        return;
    m_p = table->findAttribute("p");
    for (const Node* child : table->children()) {
        if (child->name() == "h")
            m_header = grouppayload::Split(child->cdata());
        else if (child->name() == "r")
            m_rows.push_back(grouppayload::Split(child->cdata()));
    }
}

CGroupMgr::CGroupEx::~CGroupEx() = default;

bool CGroupMgr::CGroupEx::IsExtendedOper(const std::string& oper) {
    std::lock_guard lock(g_extendedMutex);
    return g_extendedOpers.count(oper) > 0;
}

// The header element is written even when no names were set, and there is always exactly one item
// with one table.
gloox::Tag* CGroupMgr::CGroupEx::tag() const {
    gloox::Tag* op = OperateTag(false);
    auto* item = new gloox::Tag(op, "item");
    auto* table = new gloox::Tag(item, "table");
    grouppayload::AddAttr(table, "p", m_p);
    new gloox::Tag(table, "h", CleanXmlText(grouppayload::Join(m_header)));
    for (const auto& row : m_rows)
        new gloox::Tag(table, "r", CleanXmlText(grouppayload::Join(row)));
    return op;
}
