/*
 * Turns keywords into like patterns and bound SQL conditions, runs them on the account's tables
 * and converts the matching rows into result objects. Member, room and contact searches create a
 * table object for the call. Message searches use one shared table instead, so they hold its lock
 * from Get until the rows or the count have been read out of it. SearchMessage,
 * GetSectionRecordCount and GetCountAfterDatetime build their filter with MakeMessageSearchFilter,
 * so a list and its counts agree on what matches. Failure is reported differently from search to
 * search: some give an empty list, others a null pointer, false or 0.
 */
#include "Data/SearchStore.h"

#include <strings.h>

#include <algorithm>
#include <memory>

#include "LogFile/LogLine.h"
#include "Records/MessageKinds.h"
#include "Rows.h"

using namespace datarows;

namespace {

// Page 1 is a preview of 5 rows; later pages hold 10 and continue after it.
std::pair<int, int> LimitAndOffset(int page) {
    // Zero and negative pages count as page 1, which keeps the offset from going below zero.
    if (page <= 1)
        return {5, 0};
    // Page 2 starts at 10 * 2 - 15 = 5, right after the preview, and page 3 at 15.
    return {10, 10 * page - 15};
}

// "(a like ? escape '\' or b like ? ...)" with the same pattern bound for each column.
sql::Condition AnyLike(std::initializer_list<const char*> columns, const std::string& pattern) {
    // The brackets keep the or-group whole when a caller adds a further condition with andAlso;
    // without them "and" would bind to the last column alone.
    std::string text = "(";
    sql::Params params;
    for (const char* c : columns) {
        // A pattern already bound means this is not the first column, so " or " is due.
        if (params.size())
            text += " or ";
        text += sql::quoteName(c) + " like ? escape '\\'";
        params.emplace_back(pattern);
    }
    return sql::Condition(text + ")", params);
}

// The keyword is escaped before the wildcards are put around it, to match the escape character
// that AnyLike declares.
std::string Contains(const std::string& keyword) { return "%" + sql::escapeLike(keyword) + "%"; }

// Gives the byte count of a UTF-8 character from its first byte: 0xE4 masked with 0xF0 is 0xE0, so
// 3.
size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    // A stray continuation byte counts as one, so a loop over malformed text still moves forward.
    return 1;
}

}  // namespace

// Puts a wildcard after each character except a vowel that has more text behind it, so a vowel
// stays joined to what follows. "zhang" becomes "z%h%an%g%" and "li" becomes "l%i%". Only
// lower-case vowels are treated this way. There is no leading wildcard; the callers put one in
// front.
std::string CSearchStore::MakeFuzzyPattern(const std::string& keyword) {
    std::string pattern;
    for (size_t i = 0; i < keyword.size();) {
        // The length is cut to the bytes left, for a keyword that ends in the middle of a
        // character.
        size_t len = std::min(Utf8Length(static_cast<unsigned char>(keyword[i])), keyword.size() - i);
        std::string ch = keyword.substr(i, len);
        i += len;
        // Escaping is done per character, before the pattern's own wildcards are added, so those
        // stay active.
        pattern += sql::escapeLike(ch);
        bool vowel = ch.size() == 1 && std::string("aeiou").find(ch[0]) != std::string::npos;
        if (!vowel) {
            pattern += '%';
        } else if (i >= keyword.size()) {
            pattern += '%';
            break;
        }
    }
    return pattern;
}

// The condition is taken by value, so the order and limit appended here do not reach the caller's
// object. A failed query gives an empty list, never null.
std::unique_ptr<std::vector<std::shared_ptr<stMemberSummary>>> CSearchStore::FindMembers(sql::Condition where,
                                                                                         int page) {
    auto list = std::make_unique<std::vector<std::shared_ptr<stMemberSummary>>>();
    sql::Table t(m_account.getHandle(), "member_profile", definition_member_profile);
    auto [limit, offset] = LimitAndOffset(page);
    where.append(" order by name limit ? offset ?", {limit, offset});
    if (!t.query("select * from member_profile where " + where.text(), where.params()))
        return list;
    for (int i = 0; i < t.recordCount(); ++i)
        list->push_back(MemberSummaryFromRow(t.getRecord(i)));
    return list;
}

std::unique_ptr<std::vector<std::shared_ptr<stMemberSummary>>> CSearchStore::SearchSessionMembers(
    const std::string& keyword, int page) {
    // AnyLike comes first and the session test is joined to it, so the bound patterns keep the
    // order of their question marks.
    sql::Condition where = AnyLike({"name", "phoneticize", "userdata"}, Contains(keyword));
    where.andAlso(sql::Condition("jid in (select jid from session)"));
    return FindMembers(where, page);
}

std::unique_ptr<std::vector<std::shared_ptr<stMemberSummary>>> CSearchStore::SearchMembers(
    const std::string& keyword, int page) {
    return FindMembers(AnyLike({"name", "phoneticize", "userdata"}, Contains(keyword)), page);
}

std::unique_ptr<std::vector<std::shared_ptr<stMUCRoomInfo>>> CSearchStore::SearchMucRooms(
    const std::string& keyword, int page) {
    auto list = std::make_unique<std::vector<std::shared_ptr<stMUCRoomInfo>>>();
    sql::Table t(m_account.getHandle(), "mucroom", definition_mucroom);
    auto [limit, offset] = LimitAndOffset(page);
    // MakeFuzzyPattern leaves the start anchored; the added "%" lets a match begin anywhere in the
    // column. An empty keyword leaves just "%", which matches whatever is not null.
    sql::Condition where = AnyLike({"name", "subject", "phoneticize"}, "%" + MakeFuzzyPattern(keyword));
    where.append(" order by name limit ? offset ?", {limit, offset});
    if (!t.query("select jid,type,subject,avatar from mucroom where " + where.text(), where.params()))
        return list;
    for (int i = 0; i < t.recordCount(); ++i)
        list->push_back(RoomSummaryFromRow(t.getRecord(i)));
    return list;
}

std::unique_ptr<std::vector<std::shared_ptr<stPhoneContactStruct>>> CSearchStore::SearchPhoneContacts(
    const std::string& keyword, int page) {
    auto list = std::make_unique<std::vector<std::shared_ptr<stPhoneContactStruct>>>();
    sql::Table t(m_account.getHandle(), "phoneContact", definition_phoneContact);
    auto [limit, offset] = LimitAndOffset(page);
    // The limit and offset are appended after the three patterns, and their values must follow in
    // that same order.
    sql::Condition where = AnyLike({"name", "phoneticize", "PYJC"}, Contains(keyword));
    where.append(" order by name limit ? offset ?", {limit, offset});
    if (!t.query("select luid,name,primaryProfileID,detailInfo from phoneContact where " + where.text(),
                 where.params()))
        return list;
    for (int i = 0; i < t.recordCount(); ++i)
        list->push_back(PhoneContactSummaryFromRow(t.getRecord(i)));
    return list;
}

// Pages count from 0 here, unlike the other searches: index 2 with size 20 skips 40 rows. No
// table, a failed query and no match all give null.
std::unique_ptr<std::vector<std::shared_ptr<stTavloMember>>> CSearchStore::SearchTavloMembers(
    const std::string& keyword, int pageIndex, int pageSize) {
    // The last argument keeps a search from creating the table when it does not exist.
    auto t = CallTable(m_account, "tavlo_member", definition_tavlo_member, false);
    if (!t)
        return nullptr;
    sql::Condition where = AnyLike({"name", "pyName", "pyjcName"}, Contains(keyword));
    where.append(" limit ? offset ?", {pageSize, static_cast<int64_t>(pageIndex) * pageSize});
    if (!t->open(where) || t->recordCount() == 0)
        return nullptr;
    auto list = std::make_unique<std::vector<std::shared_ptr<stTavloMember>>>();
    for (int i = 0; i < t->recordCount(); ++i) {
        auto m = std::make_shared<stTavloMember>();
        ReadTavloMember(t->getRecord(i), *m);
        list->push_back(m);
    }
    return list;
}

// Builds the condition shared by the message list and the message counts. An empty conversation id
// leaves out that test, a content type of -1 means any type, and an empty keyword leaves out the
// text test. With all three left out the result is empty, and the caller must then not write
// "where".
sql::Condition CSearchStore::MakeMessageSearchFilter(const std::string& conversationId, int contentType,
                                                     const std::string& keyword) {
    sql::Condition filter;
    if (!conversationId.empty())
        filter = sql::Condition::equals("conversationid", conversationId);
    if (contentType != -1) {
        if (!keyword.empty()) {
            // With a keyword the type is matched exactly; the pairing of file kinds applies only
            // when there is none.
            sql::Condition c = sql::Condition::equals("contenttype", contentType)
                                   .andAlso(sql::Condition::contains("searchkey", keyword));
            filter.andAlso(sql::Condition("(" + c.text() + ")", c.params()));
        } else {
            // The two kinds of file message are found together.
            const int file = static_cast<int>(ContentType::File);
            const int peerFile = static_cast<int>(ContentType::PeerFile);
            // Each file kind names the other as its partner; any other type gets -1 and is matched
            // alone.
            int other = contentType == file ? peerFile : contentType == peerFile ? file : -1;
            if (other == -1)
                filter.andAlso(sql::Condition("(contenttype=?)", {contentType}));
            else
                filter.andAlso(sql::Condition("(contenttype=? or contenttype=?)", {contentType, other}));
        }
    } else if (!keyword.empty()) {
        sql::Condition c = sql::Condition::contains("searchkey", keyword);
        filter.andAlso(sql::Condition("(" + c.text() + ")", c.params()));
    }
    return filter;
}

// Pages count from 1 and run from the newest message to the oldest, with sequence deciding between
// equal times.
std::unique_ptr<MessageList> CSearchStore::SearchMessage(const std::string& conversationId, int page,
                                                         int pageSize, int* pageCount, int contentType,
                                                         const std::string& keyword) {
    if (pageSize < 1 || page < 1)
        return nullptr;
    sql::Condition filter = MakeMessageSearchFilter(conversationId, contentType, keyword);
    const std::string where = filter.empty() ? std::string() : " where " + filter.text();
    // The lock covers both the count and the page, as both go through the same table object and
    // ReadMessages still reads rows from it.
    CAutoLock lock(m_messages.Lock());
    sql::Table* t = m_messages.Get();
    if (!t)
        return nullptr;
    const std::string table = sql::quoteName(t->name());
    // The caller passes -1 in pageCount to skip the count. Otherwise the division rounds up: 41
    // rows at 20 a page give (41 + 19) / 20 = 3. A failed count gives 0 pages, and the page itself
    // is still read.
    if (pageCount && *pageCount != -1) {
        int64_t rows = 0;
        if (t->query("select count(*) from " + table + where, filter.params()) && t->getTopRecord())
            rows = t->getTopRecord()->getValue(0)->asInteger();
        *pageCount = static_cast<int>((rows + pageSize - 1) / pageSize);
    }
    sql::Params params = filter.params();
    params.emplace_back(pageSize);
    // Page 3 of size 20 skips 40 rows; the product is widened first so that it cannot overflow an
    // int.
    params.emplace_back(static_cast<int64_t>(pageSize) * (page - 1));
    const std::string sql =
        "select * from " + table + where + " order by datetime desc,sequence desc limit ? offset ?";
    bool ok = t->query(sql, params);
    VT_LOG_DEBUG("nRow = " << t->recordCount() << ",sql = " << sql);
    if (!ok)
        return nullptr;
    return ReadMessages(*t);
}

// Counts messages per section of sectionLength, from start up to but not including end. Sections
// without messages get no entry, and entries already in counts are not cleared.
bool CSearchStore::GetSectionRecordCount(const std::string& conversationId, int64_t start, int64_t end,
                                         uint32_t sectionLength, std::map<int64_t, int32_t>& counts,
                                         int contentType, const std::string& keyword) {
    // The length is a divisor in the grouping below.
    if (sectionLength == 0)
        return false;
    sql::Condition filter = MakeMessageSearchFilter(conversationId, contentType, keyword);
    // The range makes the filter non-empty, so " where " can be written below without a test.
    filter.andAlso(sql::Condition("datetime>=?", {start})).andAlso(sql::Condition("datetime<?", {end}));
    filter.append(" group by (datetime-?)/?", {start, static_cast<int64_t>(sectionLength)});
    CAutoLock lock(m_messages.Lock());
    sql::Table* t = m_messages.Get();
    if (!t)
        return false;
    const std::string sql =
        "select datetime,count(1) from " + sql::quoteName(t->name()) + " where " + filter.text();
    VT_LOG_DEBUG("sql = " << sql);
    if (!t->query(sql, filter.params()))
        return false;
    for (int i = 0; i < t->recordCount(); ++i) {
        const sql::Record* r = t->getRecord(i);
        // The key is a datetime from within the section, not the section's start. With start 1000
        // and length 60, a key of 1075 belongs to section (1075 - 1000) / 60 = 1.
        counts[r->getValue(0)->asInteger()] = static_cast<int32_t>(r->getValue(1)->asInteger());
    }
    return true;
}

// A message exactly at datetime is counted too. The result 0 also stands for a missing table or a
// failed query.
int32_t CSearchStore::GetCountAfterDatetime(const std::string& conversationId, uint32_t datetime,
                                            int contentType, const std::string& keyword) {
    sql::Condition filter = MakeMessageSearchFilter(conversationId, contentType, keyword);
    filter.andAlso(sql::Condition("datetime>=?", {datetime}));
    CAutoLock lock(m_messages.Lock());
    sql::Table* t = m_messages.Get();
    if (!t)
        return 0;
    VT_LOG_DEBUG("sql = " << filter.text());
    if (!t->query("select count(*) from " + sql::quoteName(t->name()) + " where " + filter.text(),
                  filter.params()) ||
        !t->getTopRecord())
        return 0;
    return static_cast<int32_t>(t->getTopRecord()->getValue(0)->asInteger());
}

std::unique_ptr<std::vector<std::tuple<std::string, std::string, std::string>>>
CSearchStore::SearchMucRoomMembers(const std::string& roomJid, const std::string& keyword) {
    sql::Table t(m_account.getHandle(), "member_profile", definition_member_profile);
    // The same pattern is bound twice, once for the name and once for phoneticize, after the
    // room's jid.
    const std::string pattern = "%" + MakeFuzzyPattern(keyword);
    if (!t.query("select profileid,name,phoneticize from member_profile where jid in (select memberjid from "
                 "mucroommember where mucroomjid=?) and (name like ? escape '\\' or phoneticize like ? "
                 "escape '\\')",
                 {roomJid, pattern, pattern}) ||
        t.recordCount() == 0)
        return nullptr;
    auto list = std::make_unique<std::vector<std::tuple<std::string, std::string, std::string>>>();
    for (int i = 0; i < t.recordCount(); ++i) {
        const sql::Record* r = t.getRecord(i);
        list->emplace_back(Text(r, 0), Text(r, 1), Text(r, 2));
    }
    std::sort(list->begin(), list->end(), [](const auto& a, const auto& b) {
        // Sorts by the third element, phoneticize, without regard to ASCII case. Entries that
        // compare equal come in no fixed order.
        return strcasecmp(std::get<2>(a).c_str(), std::get<2>(b).c_str()) < 0;
    });
    return list;
}
