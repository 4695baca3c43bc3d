// The organisation service ("operate" in "jabber:iq:group" to "group.<domain>"), written from the
// service's side of the protocol: tables of "h" and "r" (a "," in a value as "&#44"), a version
// per row for the entity tags, digests of id sets, and the account requests.
#include "service/GroupService.h"

#include <gloox/tag.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>

#include "Crypto.h"
#include "XmlText.h"

namespace vt::svc {
namespace {

const std::string kXmlns = "jabber:iq:group";
// AddDeptMembers picks from these by remainders of 12 and 15, the lengths of the two lists. A
// changed list needs its number changed there too.
const char* const kSurnames[] = {"王", "李", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴", "徐", "孙"};
const char* const kGiven[] = {"伟", "芳", "娜", "敏", "静", "丽", "强", "磊",
                              "军", "洋", "勇", "艳", "杰", "涛", "明"};

// The IQ type each operation must come with.
const std::map<std::string, std::string> kTypes = {
    {"get-member-summary-jid", "get"},
    {"get-member-profile", "get"},
    {"get-member-mobile", "get"},
    {"modify-member", "set"},
    {"get-org", "get"},
    {"modify-profile", "set"},
    {"get-user-name", "get"},
    {"search-org-summary", "get"},
    {"add-org-join", "set"},
    {"add-member-join", "set"},
    {"add-member-apply", "set"},
    {"remove-member-apply", "set"},
    {"remove-member-join", "set"},
    {"get-org-summary", "get"},
    {"get-login-status", "get"},
    {"get-member-apply-info", "get"},
    {"add-feedback", "set"},
    {"get-profile-summary", "get"},
    {"get-profile", "get"},
    {"get-dept-root", "get"},
    {"search-profile", "get"},
    {"get-all-member-summary-dept", "get"},
    {"get-org-admin-by-profile", "get"},
    {"bind-big", "get"},
    {"get-is-in-same-org", "get"},
    {"get-profile-mobile", "get"},
    {"get-vc", "get"},
    {"confirm-vc", "set"},
    {"add-profile", "set"},
};
// What a client may send while it has no JID. Another operation is noted as a violation by Handle
// but is still answered.
const std::set<std::string> kBeforeLogin = {"get-user-name", "get-vc", "confirm-vc", "add-profile",
                                            "modify-profile"};

// Keeps empty fields and returns at least one: "a,,b" gives three texts, "" gives one empty text.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        out.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return out;
        start = comma + 1;
    }
}

// Must run after Split, or a comma inside a value would count as a separator: "a&#44b,c" is first
// cut into two values, and then the first becomes "a,b". The search goes on from the comma just
// written, which cannot start another match.
std::string Unescape44(std::string s) {
    for (size_t pos = 0; (pos = s.find("&#44", pos)) != std::string::npos;)
        s.replace(pos, 4, ",");
    return s;
}

// Touches nothing but commas; XML escaping is a separate step.
std::string Escape44(const std::string& s) {
    std::string out;
    for (char c : s)
        out += c == ',' ? std::string("&#44") : std::string(1, c);
    return out;
}

// Each attribute brings its own leading blank, so the result can follow an element name directly.
// Empty values are left out, which callers use to drop an attribute: a cleared hash or an unknown
// receiver simply does not appear.
std::string Attrs(const std::vector<std::pair<std::string, std::string>>& attrs) {
    std::string out;
    for (const auto& [k, v] : attrs)
        if (!v.empty())
            out += " " + k + "='" + Escape(v) + "'";
    return out;
}

// A missing column and an empty one look the same here; code that must tell them apart uses count
// on the row.
std::string Get(const GroupRow& row, const std::string& column) {
    auto it = row.find(column);
    return it == row.end() ? std::string() : it->second;
}

// Text without a leading number gives 0, so a missing "count", version or page size reads as 0 and
// does not throw.
int64_t Num(const std::string& s) { return std::strtoll(s.c_str(), nullptr, 10); }

// An answer item: a table of the columns and rows, or none for "204"/"403"/"404".
struct Part {
    // The status of this one item. The "operate" element around it has its own, set through
    // Answer's status argument, and the two can differ.
    std::string status = "200";
    std::string etag;
    std::string hash;
    std::vector<std::string> columns;
    std::vector<GroupRow> rows;

    // Without columns there is no table either, which is how a plain "200" is written. With
    // columns but no rows, as in a full answer of an empty set, the table still goes out with its
    // "h".
    std::string Xml() const {
        std::string inner;
        if (status != "204" && status != "403" && status != "404" && !columns.empty()) {
            std::string h, rowsXml;
            for (size_t i = 0; i < columns.size(); ++i)
                h += (i ? "," : "") + columns[i];
            for (const GroupRow& row : rows) {
                std::string r;
                // Follows the columns, not the row: cells the row lacks become empty, and cells
                // outside the columns, such as an organisation's "admin", are not sent.
                for (size_t i = 0; i < columns.size(); ++i)
                    r += (i ? "," : "") + Escape44(Get(row, columns[i]));
                rowsXml += TextElement("r", r);
            }
            inner = "<table>" + TextElement("h", h) + rowsXml + "</table>";
        }
        const std::string attrs = Attrs({{"status", status}, {"etag", etag}, {"hash", hash}});
        // The self-closed form serves the items that are just a status.
        return inner.empty() ? "<item" + attrs + "/>" : "<item" + attrs + ">" + inner + "</item>";
    }
};

// The order in these lists is the order on the wire. "modify-flag" is not kept with the stored
// rows by Delta; it is worked out for each answer.
const std::vector<std::string> kDeptColumns = {"dept-id", "org-id",    "parent-id", "name",       "type",
                                               "weight",  "root-type", "count",     "modify-flag"};
const std::vector<std::string> kProfileColumns = {
    "profile-id", "user-name", "name",    "avatar",   "sex",      "mobile",     "py-name",
    "type",       "pyjc-name", "tel",     "actived",  "improved", "edu-id",     "s-mobile",
    "email",      "birthday",  "address", "hometown", "school",   "modify-flag"};
const std::vector<std::string> kMemberColumns = {"member-id",
                                                 "org-id",
                                                 "profile-id",
                                                 "user-name",
                                                 "no",
                                                 "name",
                                                 "email",
                                                 "tel-office",
                                                 "call-number",
                                                 "answer-number",
                                                 "call-userid",
                                                 "conf-userid",
                                                 "conf-userpwd",
                                                 "enable-call",
                                                 "enable-conf",
                                                 "enable-notice",
                                                 "join-type",
                                                 "notice-tel",
                                                 "identity-name",
                                                 "children-name",
                                                 "childeren-relationship",
                                                 "modify-flag"};
const std::vector<std::string> kLinkColumns = {"member-dept-id", "profile-id", "member-id",  "org-id",
                                               "dept-id",        "duty-name",  "duty-type",  "weight",
                                               "path-name",      "type",       "modify-flag"};
const std::vector<std::string> kOrgColumns = {
    "org-id",      "name",        "py-name",       "pyjc-name",   "abbr-name",   "type",
    "email",       "logo",        "scale",         "web-address", "description", "contact",
    "tel",         "address",     "review",        "auth",        "reason",      "name-template",
    "enable-call", "enable-conf", "enable-notice", "call-orgid",  "call-orgpwd", "conf-orgid",
    "qr-code",     "key-code",    "agree-type",    "v-name",      "v-code",      "v-license",
    "mbr-count",   "modify-flag"};

}  // namespace

// The answers of the operations, under the service's lock.
class GroupAnswers {
public:
    // Holds the service and the request by reference, so it must not outlive the Handle call that
    // made it; the sender is copied.
    GroupAnswers(GroupService& s, const GroupService::Request& req, const std::string& sender)
        : s_(s), req_(req), sender_(sender) {}

    // A request with fewer items or tables than expected reads as an empty row. That row is static
    // because a reference to it is returned.
    const GroupRow& Cells(size_t item = 0, size_t table = 0) const {
        static const GroupRow empty;
        if (item >= req_.tables.size() || table >= req_.tables[item].size())
            return empty;
        return req_.tables[item][table];
    }
    // Reads the first table of the first item, where most operations have their arguments.
    std::string Cell(const std::string& column) const { return Get(Cells(), column); }

    // The rows of a table changed since the request's tag (all, as "200", for no tag).
    template <typename Pred>
    Part Delta(const GroupService::Table& table, const std::string& etag,
               const std::vector<std::string>& columns, Pred member) const {
        Part p;
        p.columns = columns;
        // The version as of now. Touch and the adding methods raise the counter with each change,
        // so a client that returns this tag gets exactly what came later.
        p.etag = "v" + std::to_string(s_.m_version);
        // A tag is "v" and a number, so "v12" asks for changes after 12. An empty text, a lone "v"
        // or anything with another first letter asks for the full set.
        const bool full = etag.size() < 2 || etag[0] != 'v';
        const int64_t since = full ? 0 : Num(etag.substr(1));
        std::set<int64_t> ids;
        for (const auto& [id, e] : table) {
            if (!member(e.row))
                continue;
            // Taken before the version test on purpose: the digest covers all live rows that
            // match, not just those sent, so the client can compare it with its whole set.
            if (!e.deleted)
                ids.insert(Num(id));
            // A full answer leaves deleted rows out, since the client has nothing to remove. A
            // delta keeps them: with tag "v5", a row of version 5 is skipped and one deleted at
            // version 7 is sent with "modify-flag" "-1".
            if (full ? e.deleted : e.version <= since)
                continue;
            // A copy, so that the flag does not end up in the stored row.
            GroupRow row = e.row;
            row["modify-flag"] = e.deleted ? "-1" : "1";
            p.rows.push_back(row);
        }
        p.hash = GroupService::Digest(ids);
        // "206" tells the client to merge, "204" that nothing changed, "200" to replace. A full
        // answer stays "200" even without rows.
        p.status = full ? "200" : (p.rows.empty() ? "204" : "206");
        return p;
    }
    // The first item's tag holds one tag for each part of the answer, joined by commas: in "v3,v5"
    // part 1 has "v5". Part 2 has none and is therefore sent in full.
    std::string EtagPart(size_t k) const {
        const std::string all = req_.etags.empty() ? std::string() : req_.etags[0];
        std::vector<std::string> parts = Split(all);
        return k < parts.size() ? parts[k] : std::string();
    }
    // A deleted entry counts as missing. The pointer stays good while the entry is in the map, as
    // std::map does not move its nodes.
    const GroupService::Entry* Find(const GroupService::Table& t, const std::string& id) const {
        auto it = t.find(id);
        return it == t.end() || it->second.deleted ? nullptr : &it->second;
    }
    // Scans the profiles in the order of their ids and takes the first live match. An empty value
    // must be refused: Get reads a missing column as "", so a request without the cell would match
    // some profile lacking that column.
    const GroupService::Entry* ProfileBy(const std::string& column, const std::string& value) const {
        if (value.empty())
            return nullptr;
        for (const auto& [id, e] : s_.m_profiles)
            if (!e.deleted && Get(e.row, column) == value)
                return &e;
        return nullptr;
    }
    // The department is recorded in the links, not in the member rows, so it is the links that are
    // searched here and in ProfilesOfDept.
    std::set<std::string> MemberIdsOfDept(const std::string& deptId) const {
        std::set<std::string> out;
        for (const auto& [id, e] : s_.m_links)
            if (!e.deleted && Get(e.row, "dept-id") == deptId)
                out.insert(Get(e.row, "member-id"));
        return out;
    }
    std::set<std::string> ProfilesOfDept(const std::string& deptId) const {
        std::set<std::string> out;
        for (const auto& [id, e] : s_.m_links)
            if (!e.deleted && Get(e.row, "dept-id") == deptId)
                out.insert(Get(e.row, "profile-id"));
        return out;
    }
    // A set, so two memberships in one organisation count once, also in "join-count".
    std::set<std::string> OrgsOf(const std::string& profileId) const {
        std::set<std::string> out;
        for (const auto& [id, e] : s_.m_members)
            if (!e.deleted && Get(e.row, "profile-id") == profileId)
                out.insert(Get(e.row, "org-id"));
        return out;
    }
    // A null row makes the item "404". Called with no columns and a null row it is the usual
    // failure item.
    Part Single(const std::vector<std::string>& columns, const GroupRow* row,
                const std::string& etag = {}) const {
        Part p;
        p.columns = columns;
        p.etag = etag;
        if (row)
            p.rows.push_back(*row);
        else
            p.status = "404";
        return p;
    }
    // No rows means "204". Success without data is therefore written as no columns and one empty
    // row, which gives "200" and no table.
    Part Rows(const std::vector<std::string>& columns, std::vector<GroupRow> rows) const {
        Part p;
        p.columns = columns;
        p.rows = std::move(rows);
        if (p.rows.empty())
            p.status = "204";
        return p;
    }
    std::string SelfProfile() const {
        const std::string node = sender_.substr(0, sender_.find('@'));
        const GroupService::Entry* e = ProfileBy("user-name", node);
        return e ? Get(e->row, "profile-id") : req_.user;
    }

    // Picks the operation by name and returns the items of the answer. A failure takes one of
    // three ways: the status of an item, the status of the whole answer, or error_, for which
    // Handle sends a stanza error and drops the items. Names not matched here go on to Account.
    // The caller holds the service's lock.
    std::vector<Part> Answer(std::string& status, std::string& ser) {
        const std::string& op = req_.oper;
        ser = req_.ser;
        status = "200";
        if (op == "get-member-summary-jid") {
            const GroupService::Entry* e = ProfileBy("user-name", Cell("user-name"));
            return {Single(kProfileColumns, e ? &e->row : nullptr, "v" + std::to_string(s_.m_version))};
        }
        if (op == "get-member-profile" || op == "get-member-mobile") {
            const GroupService::Entry* e = op == "get-member-profile"
                                               ? ProfileBy("profile-id", Cell("profile-id"))
                                               : ProfileBy("mobile", Cell("mobile"));
            // Three items, because the client expects the profile, the memberships and the
            // department links in their places even when nobody was found.
            if (!e) {
                Part none;
                none.status = "404";
                return {none, none, none};
            }
            const std::string id = Get(e->row, "profile-id");
            // A table of just this profile, so Delta can treat it like the other two parts, with
            // tags and all.
            GroupService::Table self{{id, *e}};
            auto mine = [&](const GroupRow& r) { return Get(r, "profile-id") == id; };
            return {Delta(self, EtagPart(0), kProfileColumns, mine),
                    Delta(s_.m_members, EtagPart(1), kMemberColumns, mine),
                    Delta(s_.m_links, EtagPart(2), kLinkColumns, mine)};
        }
        if (op == "modify-member") {
            // ProfileBy is a const method, but the entry belongs to the service, which is held by
            // a non-const reference; that is why it may be changed through the cast.
            GroupService::Entry* e =
                const_cast<GroupService::Entry*>(ProfileBy("profile-id", Cell("profile-id")));
            if (!e) {
                status = "404";
                return {Single({}, nullptr)};
            }
            const std::string id = Get(e->row, "profile-id");
            // Has to come before the cells are copied, since afterwards the old name is gone and
            // no change would be seen. A request without "name" is not a rename.
            if (Cells(0, 0).count("name") && Get(Cells(0, 0), "name") != Get(e->row, "name"))
                Renamed(id);
            // "profile-id" names the profile and is the map's key, so it is not written to the
            // row.
            for (const auto& [k, v] : Cells(0, 0))
                if (k != "profile-id")
                    e->row[k] = v;
            s_.Touch(*e);
            // The first item was the profile; each later one changes a membership, with its cells
            // in the second table of the item. An unknown membership is skipped without an error.
            for (size_t k = 1; k < req_.tables.size(); ++k) {
                const GroupRow& change = Cells(k, 1);
                auto it = s_.m_members.find(Get(change, "member-id"));
                if (it == s_.m_members.end())
                    continue;
                for (const auto& [col, v] : change)
                    if (col != "member-id")
                        it->second.row[col] = v;
                s_.Touch(it->second);
            }
            return {Rows({}, {GroupRow{}})};
        }
        if (op == "get-org") {
            const std::string id = Cell("org-id");
            auto it = s_.m_orgs.find(id);
            if (it == s_.m_orgs.end()) {
                status = "404";
                Part none;
                none.status = "404";
                return {none};
            }
            // As in "get-member-profile", a table of one entry lets Delta do the comparison of
            // tags. The hash is cleared, as a digest of ids says nothing about a single
            // organisation.
            GroupService::Table one{{id, it->second}};
            Part p = Delta(one, req_.etags.empty() ? std::string() : req_.etags[0], kOrgColumns,
                           [](const GroupRow&) { return true; });
            p.hash.clear();
            return {p};
        }
        if (op == "modify-profile") {
            // A "password" column makes this a password request, and other columns in it are not
            // applied.
            if (Cells().count("password"))
                return Password(status);
            GroupService::Entry* e =
                const_cast<GroupService::Entry*>(ProfileBy("profile-id", Cell("profile-id")));
            if (!e) {
                status = "404";
                return {Single({}, nullptr)};
            }
            if (req_.ser == "bind-mobile") {
                // Any live profile with the number blocks it, the asker's own included, so binding
                // the same number twice gives "409".
                if (ProfileBy("mobile", Cell("mobile"))) {
                    status = "409";
                    return {Single({}, nullptr)};
                }
                e->row["mobile"] = Cell("mobile");
            } else {
                for (const auto& [k, v] : Cells())
                    if (k != "profile-id")
                        e->row[k] = v;
                e->row["improved"] = "1";
                // Only a status set to 0 moves, and only for "improve-profile": from then on
                // "get-login-status" reports 3. Other statuses, or none set, are left as they are.
                if (auto st = s_.m_loginStatus.find(Cell("profile-id"));
                    req_.ser == "improve-profile" && st != s_.m_loginStatus.end() && st->second == 0)
                    st->second = 3;
            }
            s_.Touch(*e);
            return {Rows({}, {GroupRow{}})};
        }
        if (op == "get-user-name") {
            const GroupService::Entry* e = ProfileBy("mobile", Cell("mobile"));
            return {Single({"user-name", "profile-id"}, e ? &e->row : nullptr)};
        }
        if (op == "search-org-summary") {
            std::string text = Cell("name");
            // The length is tested first, as front and back must not be called on an empty text.
            if (text.size() < 2 || text.front() != '%' || text.back() != '%')
                s_.m_violations.push_back("search-org-summary name without % around it");
            // Cuts off the first and last character: "%ab%" becomes "ab", and "%%" becomes an
            // empty text, which every name contains. A single character is used as it stands.
            text = text.size() >= 2 ? text.substr(1, text.size() - 2) : text;
            std::vector<GroupRow> found;
            for (const auto& [id, e] : s_.m_orgs)
                if (!e.deleted && Get(e.row, "name").find(text) != std::string::npos)
                    found.push_back(OrgSummary(id, e.row));
            return {Page(found, Num(Cell("start-index")), Num(Cell("page-size")))};
        }
        if (op == "add-org-join") {
            // The asker becomes "admin", the column by which "get-login-status" and
            // "get-org-admin-by-profile" find the organisation later.
            GroupRow org{{"org-id", s_.NextId()},
                         {"name", Cell("name")},
                         {"abbr-name", Cell("abbr-name")},
                         {"contact", Cell("contact")},
                         {"email", Cell("email")},
                         {"type", Cell("type")},
                         {"admin", req_.user},
                         {"auth", "0"}};
            s_.m_orgs[org["org-id"]] = {org, ++s_.m_version, false};
            return {Rows({"org-id"}, {org})};
        }
        if (op == "add-member-join" || op == "add-member-apply") {
            const std::string orgId = Cell("org-id");
            const GroupService::Entry* org = Find(s_.m_orgs, orgId);
            // Tested before the organisation, so a user at the limit gets "403" even for an
            // unknown one. The "403" stands on the item, while the answer as a whole stays "200".
            if (s_.m_joinLimit.count(Cell("profile-id"))) {
                Part limit;
                limit.status = "403";
                status = "200";
                return {limit};
            }
            if (!org) {
                status = "404";
                return {Single({}, nullptr)};
            }
            if (op == "add-member-join") {
                // Joining at once needs the organisation's key code; an application does not.
                if (Get(org->row, "key-code") != Cell("key-code")) {
                    status = "400";
                    return {Single({}, nullptr)};
                }
                // Looks for a live department at the top of the organisation; with several, the
                // last in the order of ids is taken. If there is none, root stays empty and the
                // member gets no department link.
                std::string root;
                for (const auto& [id, d] : s_.m_depts)
                    if (!d.deleted && Get(d.row, "org-id") == orgId && Get(d.row, "parent-id") == "0")
                        root = id;
                s_.AddMemberLocked(Cell("profile-id"), orgId, root);
            } else {
                GroupRow apply{{"member-apply-id", s_.NextId()},
                               {"org-id", orgId},
                               {"profile-id", Cell("profile-id")},
                               {"join-status", "0"}};
                s_.m_applies[apply["member-apply-id"]] = {apply, ++s_.m_version, false};
                data_ = apply["member-apply-id"];  // the answer names the new application
            }
            return {Rows({}, {GroupRow{}})};
        }
        if (op == "remove-member-apply") {
            // Both values of "ser" lead to the same removal; another one is noted and the removal
            // still happens.
            if (req_.ser != "remove-member-apply" && req_.ser != "cancel-member-apply")
                s_.m_violations.push_back(
                    "remove-member-apply ser is neither remove- nor cancel-member-apply");
            auto it = s_.m_applies.find(Cell("member-apply-id"));
            if (it == s_.m_applies.end()) {
                status = "404";
                return {Single({}, nullptr)};
            }
            // Marked as deleted, not erased: the entry stays in the map, and the searches skip it.
            s_.Touch(it->second, true);
            return {Rows({}, {GroupRow{}})};
        }
        if (op == "remove-member-join") {
            // Find treats a removed membership as missing, so removing it a second time answers
            // "404".
            if (!Find(s_.m_members, Cell("member-id"))) {
                status = "404";
                return {Single({}, nullptr)};
            }
            s_.RemoveMemberLocked(Cell("member-id"));
            return {Rows({}, {GroupRow{}})};
        }
        if (op == "get-org-summary") {
            const GroupService::Entry* e = Find(s_.m_orgs, Cell("org-id"));
            GroupRow row = e ? OrgSummary(Cell("org-id"), e->row) : GroupRow{};
            return {Single({"org-id", "name", "logo", "auth", "agree-type", "mbr-count", "py-name", "type"},
                           e ? &row : nullptr)};
        }
        if (op == "get-login-status") {
            const std::string id = Cell("profile-id");
            int admin = 0, applies = 0;
            std::string adminOrg;
            // Counts the organisations this profile administers; with several, "admin-org" is the
            // last in the order of ids.
            for (const auto& [oid, e] : s_.m_orgs)
                if (!e.deleted && Get(e.row, "admin") == id) {
                    ++admin;
                    adminOrg = oid;
                }
            for (const auto& [aid, e] : s_.m_applies)
                applies += !e.deleted && Get(e.row, "profile-id") == id;
            // This status hides the method's argument of the same name, so the answer as a whole
            // keeps its "200". A profile with no status set reports "1".
            auto status = s_.m_loginStatus.find(id);
            GroupRow row{
                {"profile-id", id},
                {"login-status", status == s_.m_loginStatus.end() ? "1" : std::to_string(status->second)},
                {"admin-count", std::to_string(admin)},
                {"apply-count", std::to_string(applies)},
                {"join-count", std::to_string(OrgsOf(id).size())},
                {"admin-org", adminOrg}};
            return {Single(
                {"profile-id", "login-status", "admin-count", "apply-count", "join-count", "admin-org"},
                &row)};
        }
        if (op == "get-member-apply-info") {
            // The filter is checked but not applied: the rows below are the profile's live
            // applications whatever their status.
            if (Cell("join-status") != "0;1;-1")
                s_.m_violations.push_back("get-member-apply-info join-status is not 0;1;-1");
            std::vector<GroupRow> rows;
            for (const auto& [aid, e] : s_.m_applies)
                if (!e.deleted && Get(e.row, "profile-id") == Cell("profile-id"))
                    rows.push_back(e.row);
            return {Rows({"member-apply-id", "org-id", "join-status"}, rows)};
        }
        if (op == "add-feedback") {
            s_.m_feedback.push_back(Cell("text"));
            return {Rows({}, {GroupRow{}})};
        }
        if (op == "get-profile-summary") {
            const GroupService::Entry* e = ProfileBy("profile-id", Cell("profile-id"));
            return {Single(kProfileColumns, e ? &e->row : nullptr)};
        }
        if (op == "get-profile") {
            // a profile whose owner never signed in is "invalid" ("1")
            const GroupService::Entry* e = ProfileBy("profile-id", Cell("profile-id"));
            if (!e)
                return {Single(kProfileColumns, nullptr)};
            // A copy, because operator[] adds a missing "invalid" and the stored profile should
            // not gain that column from being read.
            GroupRow row = e->row;
            if (row["invalid"].empty())
                row["invalid"] = "0";
            std::vector<std::string> columns = kProfileColumns;
            columns.push_back("invalid");
            return {Single(columns, &row)};
        }
        if (op == "search-profile") {
            // The blank at the end belongs to the column name this operation expects, and the page
            // size below is read under the same name. Without it the size would be 0 and the page
            // empty.
            if (!Cells().count("page-size "))
                s_.m_violations.push_back("search-profile without the column \"page-size \"");
            std::vector<GroupRow> found;
            for (const auto& [id, e] : s_.m_profiles)
                if (!e.deleted && Get(e.row, "name").find(Cell("name")) != std::string::npos)
                    found.push_back(e.row);
            return {Page(found, Num(Cell("start-index")), Num(Cell("page-size ")), kProfileColumns)};
        }
        if (op == "get-profile-mobile") {
            // the numbers' users, in the columns asked; a profile whose owner never signed in is
            // "invalid" ("1"); numbers of nobody have no row
            const std::vector<std::string> columns = Split(req_.columns);
            if (req_.columns.empty() || req_.plainRows.empty())
                s_.m_violations.push_back("get-profile-mobile without columns or numbers");
            std::vector<GroupRow> rows;
            // The answer follows the order of the numbers asked, and a number asked twice has two
            // rows. If nobody is found, Rows turns the answer into a "204".
            for (const GroupRow& asked : req_.plainRows) {
                const GroupService::Entry* e = ProfileBy("mobile", Get(asked, "mobile"));
                if (!e)
                    continue;
                GroupRow row = e->row;
                if (row["invalid"].empty())
                    row["invalid"] = "0";
                rows.push_back(row);
            }
            return {Rows(columns, rows)};
        }
        if (op == "get-dept-root") {
            // Works once after each ResetDeptRoot: the first ordinary request is told "301" and
            // the mark is cleared. A request with ser "301" is not stopped, since it is the reload
            // itself.
            if (s_.m_rootReset && req_.ser != "301") {
                s_.m_rootReset = false;
                Part reset;
                reset.status = "301";
                return {reset};
            }
            // Collected before Delta runs, so the organisations are not searched again for each
            // department.
            const std::set<std::string> orgs = OrgsOf(Cell("profile-id"));
            // With ser "301" the tag is ignored, so the client gets the full list even if it still
            // sends its old tag.
            Part p =
                Delta(s_.m_depts, req_.ser == "301" || req_.etags.empty() ? std::string() : req_.etags[0],
                      kDeptColumns, [&](const GroupRow& r) {
                          return Get(r, "parent-id") == "0" && orgs.count(Get(r, "org-id"));
                      });
            p.hash.clear();
            return {p};
        }
        if (op == "get-all-member-summary-dept") {
            const std::string dept = Cell("dept-id");
            // The two are joined without a separator: root type "1" and department "1000" make
            // "11000".
            if (req_.data != Cell("root-type") + dept)
                s_.m_violations.push_back("get-all-member-summary-dept data is not root type and department");
            // Both sets come from live links. Someone whose last link here was removed is no
            // longer in them, so he has no row among the profiles and members; the change shows in
            // their hashes and in the link's own row, sent with "modify-flag" "-1".
            const std::set<std::string> members = MemberIdsOfDept(dept);
            const std::set<std::string> profiles = ProfilesOfDept(dept);
            std::vector<Part> parts;
            // The order of the parts is fixed, as each takes the tag with its number: 0 the
            // department, 1 those directly below it, 2 the profiles, 3 the members, 4 the links.
            parts.push_back(Delta(s_.m_depts, EtagPart(0), kDeptColumns,
                                  [&](const GroupRow& r) { return Get(r, "dept-id") == dept; }));
            parts.back().hash.clear();
            parts.push_back(Delta(s_.m_depts, EtagPart(1), kDeptColumns,
                                  [&](const GroupRow& r) { return Get(r, "parent-id") == dept; }));
            parts.push_back(Delta(s_.m_profiles, EtagPart(2), kProfileColumns, [&](const GroupRow& r) {
                return profiles.count(Get(r, "profile-id")) > 0;
            }));
            parts.push_back(Delta(s_.m_members, EtagPart(3), kMemberColumns,
                                  [&](const GroupRow& r) { return members.count(Get(r, "member-id")) > 0; }));
            parts.push_back(Delta(s_.m_links, EtagPart(4), kLinkColumns,
                                  [&](const GroupRow& r) { return Get(r, "dept-id") == dept; }));
            return parts;
        }
        if (op == "get-org-admin-by-profile") {
            std::vector<GroupRow> rows;
            for (const auto& [oid, e] : s_.m_orgs)
                if (!e.deleted && Get(e.row, "admin") == Cell("profile-id"))
                    rows.push_back({{"org-id", oid}});
            return {Rows({"org-id"}, rows)};
        }
        if (op == "bind-big")
            return {Rows({}, {GroupRow{}})};
        if (op == "get-is-in-same-org") {
            std::set<std::string> a = OrgsOf(Cell("profile-id-1")), b = OrgsOf(Cell("profile-id-2"));
            // One shared organisation is enough. A profile with no membership gives an empty set
            // and thus "0".
            bool same = std::any_of(a.begin(), a.end(), [&](const std::string& o) { return b.count(o) > 0; });
            GroupRow row{{"result", same ? "1" : "0"}};
            return {Single({"result"}, &row)};
        }
        return Account(status);
    }

    // Passwords are kept by mobile number, not by profile, so the profile is looked up first to
    // get its number.
    std::vector<Part> Password(std::string& status) {
        const GroupService::Entry* e = ProfileBy("profile-id", Cell("profile-id"));
        if (!e) {
            status = "404";
            return {Single({}, nullptr)};
        }
        const std::string mobile = Get(e->row, "mobile");
        // The old password is checked if it was sent; a request without that column sets the new
        // one directly. A wrong one ends in a stanza error, and the empty list of items is not
        // used.
        if (Cells().count("old-password") && s_.m_passwords[mobile] != Cell("old-password")) {
            error_ = "not-authorized";
            return {};
        }
        s_.m_passwords[mobile] = Cell("password");
        // A list for Handle, which turns it into sign-in accounts after the answer is worked out.
        s_.m_newPasswords.push_back({mobile, Cell("password"), Get(e->row, "user-name")});
        return {Rows({}, {GroupRow{}})};
    }

    // The operations for a mobile number, and the end of the line for an unknown operation.
    // Failures are told through error_, so the returned list can be empty.
    std::vector<Part> Account(std::string& status) {
        const std::string& op = req_.oper;
        const std::string mobile = Cell("mobile");
        if (op == "get-vc") {
            if (s_.m_refused.count(mobile)) {
                error_ = "forbidden";
                return {};
            }
            // Codes are added, not replaced, so CodesSentTo shows how often one was requested.
            s_.m_codesSent[mobile].push_back(s_.m_code);
            return {Rows({}, {GroupRow{}})};
        }
        if (op == "confirm-vc" || op == "add-profile") {
            const auto& sent = s_.m_codesSent[mobile];
            // The code sent last is the one that counts. It is not used up by "confirm-vc", so
            // "add-profile" can present the same code afterwards.
            if (sent.empty() || sent.back() != Cell("vc")) {
                error_ = "not-acceptable";
                return {};
            }
            if (op == "add-profile") {
                if (ProfileBy("mobile", mobile)) {
                    error_ = "conflict";
                    return {};
                }
                // The new id serves as profile id and user name at once, and the number stands in
                // as the name until the user gives one.
                const std::string id = s_.NextId();
                s_.m_profiles[id] = {
                    {{"profile-id", id}, {"user-name", id}, {"mobile", mobile}, {"name", mobile}},
                    ++s_.m_version,
                    false};
                s_.m_passwords[mobile] = Cell("password");
                s_.m_newPasswords.push_back({mobile, Cell("password"), id});
            }
            return {Rows({}, {GroupRow{}})};
        }
        status = "400";
        // error_ takes precedence in Handle: the client gets the stanza error, not an "operate"
        // with status "400".
        error_ = "feature-not-implemented";
        return {};
    }

    // A profile's new name: his departments and those above them change, so that a tree answer
    // lists them, and the others of his organisations are told (renamedTo_).
    void Renamed(const std::string& profileId) {
        const std::set<std::string> orgs = OrgsOf(profileId);
        std::set<std::string> depts;
        for (const auto& [id, link] : s_.m_links)
            if (!link.deleted && Get(link.row, "profile-id") == profileId)
                depts.insert(Get(link.row, "dept-id"));
        std::set<std::string> touched;
        // Climbs from each department to the top, where the parent is "0". The insert fails for a
        // department already seen, which ends the climb at a shared ancestor: with 30 and 31 both
        // under 20, and 20 under 10, the first climb touches 30, 20 and 10 and the second just 31.
        // It also ends a loop of parents.
        for (std::string dept : depts)
            while (!dept.empty() && dept != "0" && touched.insert(dept).second) {
                auto it = s_.m_depts.find(dept);
                if (it == s_.m_depts.end() || it->second.deleted)
                    break;
                s_.Touch(it->second);
                dept = Get(it->second.row, "parent-id");
            }
        // Someone who shares several organisations with the renamed profile is told once.
        std::set<std::string> told;
        for (const auto& [id, member] : s_.m_members) {
            const std::string other = Get(member.row, "profile-id");
            if (member.deleted || other == profileId || !orgs.count(Get(member.row, "org-id")))
                continue;
            auto profile = s_.m_profiles.find(other);
            if (profile != s_.m_profiles.end() && told.insert(Get(profile->second.row, "user-name")).second)
                renamedTo_.push_back(Get(profile->second.row, "user-name"));
        }
    }

    std::vector<std::string> renamedTo_;  // user names told of a rename (the push "1000017")
    std::string error_;                   // a stanza error condition instead of an answer
    std::optional<std::string> data_;     // the answer's data when not the request's

private:
    // Counts the live memberships at each call and puts the number into a copy of the row, so no
    // stored count has to be kept up to date.
    GroupRow OrgSummary(const std::string& id, const GroupRow& org) const {
        int count = 0;
        for (const auto& [mid, e] : s_.m_members)
            count += !e.deleted && Get(e.row, "org-id") == id;
        GroupRow row = org;
        row["org-id"] = id;
        row["mbr-count"] = std::to_string(count);
        return row;
    }
    // start counts from 0: with 12 rows, start 10 and size 5 give rows 10 and 11. A negative
    // start, a start past the end or a size of 0 gives an empty page, which Rows answers with
    // "204".
    Part Page(const std::vector<GroupRow>& rows, int64_t start, int64_t size,
              const std::vector<std::string>& columns = {"org-id", "name", "logo", "auth", "agree-type",
                                                         "mbr-count", "type", "py-name"}) const {
        std::vector<GroupRow> page;
        for (int64_t i = start; i >= 0 && i < static_cast<int64_t>(rows.size()) && i < start + size; ++i)
            page.push_back(rows[static_cast<size_t>(i)]);
        return Rows(columns, page);
    }

    GroupService& s_;
    const GroupService::Request& req_;
    std::string sender_;
};

GroupService::GroupService() = default;

// One counter serves rows of all kinds, so a member and a department cannot get the same number
// from it. The caller must hold the lock.
std::string GroupService::NextId() { return std::to_string(++m_nextId); }

// The step that makes a change visible to Delta: a row altered without a new version would not
// reach a client that has a tag. A deleted entry keeps its row, so that the removal can be
// reported.
void GroupService::Touch(Entry& e, bool deleted) {
    e.version = ++m_version;
    e.deleted = deleted;
}

// The client has to build the same text, so the order matters: the ids are sorted as numbers and
// joined without a separator, 3 and 12 giving "312". Sorted as texts, 12 would come first. No ids
// give the digest of an empty text.
std::string GroupService::Digest(const std::set<int64_t>& ids) {
    std::string text;
    for (int64_t id : ids)
        text += std::to_string(id);
    return Md5Hex(text);
}

// An organisation with the same id is replaced as a whole. This and the other public methods take
// the lock themselves, so they must not be called from code that already holds it.
void GroupService::AddOrg(GroupRow org) {
    std::lock_guard lock(m_mutex);
    m_orgs[Get(org, "org-id")] = {org, ++m_version, false};
}

void GroupService::AddDept(GroupRow dept) {
    std::lock_guard lock(m_mutex);
    // A department without a parent becomes a root; "get-dept-root" and the join search for
    // exactly this "0".
    if (!dept.count("parent-id"))
        dept["parent-id"] = "0";
    m_depts[Get(dept, "dept-id")] = {dept, ++m_version, false};
}

void GroupService::AddProfile(GroupRow profile) {
    std::lock_guard lock(m_mutex);
    auto password = profile.find("password");
    // The password moves out of the row into its own map under the mobile number, so the stored
    // profile does not contain it.
    if (password != profile.end()) {
        m_passwords[Get(profile, "mobile")] = password->second;
        profile.erase(password);
    }
    m_profiles[Get(profile, "profile-id")] = {profile, ++m_version, false};
}

std::string GroupService::AddMember(const std::string& profileId, const std::string& orgId,
                                    const std::string& deptId) {
    std::lock_guard lock(m_mutex);
    return AddMemberLocked(profileId, orgId, deptId);
}

// Needs the lock held, which is why the join operation calls this form. It makes the membership
// and, if a department is given, the link to it.
std::string GroupService::AddMemberLocked(const std::string& profileId, const std::string& orgId,
                                          const std::string& deptId) {
    // operator[] makes an empty entry for an unknown profile, so the profile should be added
    // first; otherwise the member has no name or user name.
    const GroupRow& profile = m_profiles[profileId].row;
    const std::string memberId = NextId();
    // "no" is the last five digits of the id just given, without leading zeros: 1234567 gives
    // "34567".
    GroupRow member{{"member-id", memberId},          {"org-id", orgId},
                    {"profile-id", profileId},        {"user-name", Get(profile, "user-name")},
                    {"name", Get(profile, "name")},   {"no", std::to_string(m_nextId % 100000)},
                    {"conf-userpwd", "c" + memberId}, {"join-type", "1"}};
    m_members[memberId] = {member, ++m_version, false};
    if (!deptId.empty()) {
        const std::string linkId = NextId();
        // "path-name" is the department's name at this moment; a later change of that name is not
        // carried over.
        GroupRow link{{"member-dept-id", linkId},
                      {"profile-id", profileId},
                      {"member-id", memberId},
                      {"org-id", orgId},
                      {"dept-id", deptId},
                      {"duty-name", "教师"},
                      {"weight", "0"},
                      {"path-name", Get(m_depts[deptId].row, "name")}};
        m_links[linkId] = {link, ++m_version, false};
        Entry& dept = m_depts[deptId];
        // A missing "count" reads as 0, so the first member makes it "1".
        dept.row["count"] = std::to_string(Num(Get(dept.row, "count")) + 1);
    }
    return memberId;
}

// Builds the departments level by level and then fills each with members. depth counts the root:
// depth 3 and fanOut 2 make 1 + 2 + 4 = 7 departments. The ids come back in the order they were
// made, with the root first.
std::vector<std::string> GroupService::AddFixtureOrg(const std::string& orgId, const std::string& name,
                                                     int depth, int fanOut, int membersPerDept) {
    std::vector<std::string> ids;
    {
        // Held for this block alone: AddDeptMembers, called after it, takes the lock itself.
        std::lock_guard lock(m_mutex);
        m_orgs[orgId] = {{{"org-id", orgId},
                          {"name", name},
                          {"py-name", "org" + orgId},
                          {"type", "1"},
                          {"auth", "1"},
                          {"agree-type", "1"},
                          {"key-code", "K" + orgId},
                          {"call-orgpwd", "p" + orgId},
                          {"email", "office@" + orgId + ".edu"},
                          {"tel", "010-" + orgId}},
                         ++m_version,
                         false};
        // level holds the parents for the next round and starts with the root alone.
        std::vector<std::string> level{NextId()};
        m_depts[level[0]] = {{{"dept-id", level[0]},
                              {"org-id", orgId},
                              {"parent-id", "0"},
                              {"name", name},
                              {"type", "school"},
                              {"weight", "0"},
                              {"root-type", "1"},
                              {"count", "0"}},
                             ++m_version,
                             false};
        ids.push_back(level[0]);
        // Begins at 1 as the root is already made; with a depth of 1 the loop does not run. The
        // last level is of type "class", those between it and the root are "grade".
        for (int d = 1; d < depth; ++d) {
            std::vector<std::string> next;
            for (const std::string& parent : level)
                for (int i = 0; i < fanOut; ++i) {
                    const std::string id = NextId();
                    m_depts[id] = {{{"dept-id", id},
                                    {"org-id", orgId},
                                    {"parent-id", parent},
                                    {"name", std::to_string(d) + "级" + std::to_string(i + 1) + "部"},
                                    {"type", d == depth - 1 ? "class" : "grade"},
                                    {"weight", std::to_string(i)},
                                    {"root-type", "-1"},
                                    {"count", "0"}},
                                   ++m_version,
                                   false};
                    next.push_back(id);
                    ids.push_back(id);
                }
            level = next;
        }
    }
    for (const std::string& dept : ids)
        AddDeptMembers(dept, membersPerDept);
    return ids;
}

// Makes new profiles with a membership and a link each, and returns the profile ids, not the
// member ids. The department must exist already, as the organisation is read from its row.
std::vector<std::string> GroupService::AddDeptMembers(const std::string& deptId, int count) {
    std::lock_guard lock(m_mutex);
    const std::string orgId = Get(m_depts[deptId].row, "org-id");
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
        const std::string id = NextId();
        // The name follows from the id, so equal runs give equal names. For id 1000 the surname is
        // number 1000 % 12 = 4 and the given name number 83 % 15 = 8, counted from 0. Each third
        // person, beginning with the first, has one given character, the others two.
        const std::string name = std::string(kSurnames[m_nextId % 12]) + kGiven[(m_nextId / 12) % 15] +
                                 (i % 3 ? kGiven[(m_nextId / 7) % 15] : "");
        // The id must have at least 8 digits: the mobile is "139" and its last 8, so 10000001
        // gives "13910000001", and substr would throw for a shorter one. Each fourth profile,
        // beginning with the first, has an avatar.
        m_profiles[id] = {{{"profile-id", id},
                           {"user-name", id},
                           {"name", name},
                           {"py-name", "py" + id},
                           {"pyjc-name", "p" + id.substr(id.size() - 3)},
                           {"sex", std::to_string(i % 2)},
                           {"mobile", "139" + id.substr(id.size() - 8)},
                           {"type", "1"},
                           {"actived", "1"},
                           {"avatar", i % 4 ? std::string() : "http://127.0.0.1:1/a/" + id + ".png"}},
                          ++m_version,
                          false};
        // Must follow the storing of the profile, from which it copies the name and user name. It
        // takes two more numbers, so the ids of successive profiles here are 3 apart.
        AddMemberLocked(id, orgId, deptId);
        out.push_back(id);
    }
    return out;
}

void GroupService::RemoveMember(const std::string& memberId) {
    std::lock_guard lock(m_mutex);
    RemoveMemberLocked(memberId);
}

// The links go with the membership, because the department lists are read from them. The profile
// itself stays. An unknown id changes nothing, and links already deleted are skipped so that they
// do not get a new version.
void GroupService::RemoveMemberLocked(const std::string& memberId) {
    auto it = m_members.find(memberId);
    if (it == m_members.end())
        return;
    Touch(it->second, true);
    for (auto& [id, link] : m_links)
        if (Get(link.row, "member-id") == memberId && !link.deleted)
            Touch(link, true);
}

// Marks this one department; those below it and the links of its members stay as they are.
void GroupService::RemoveDept(const std::string& deptId) {
    std::lock_guard lock(m_mutex);
    auto it = m_depts.find(deptId);
    if (it != m_depts.end())
        Touch(it->second, true);
}

// Merges the given columns into the row and leaves the others. An unknown id makes a new entry of
// just these columns, and the same holds for UpdateOrg and UpdateMember.
void GroupService::UpdateProfile(const std::string& profileId, const GroupRow& changes) {
    std::lock_guard lock(m_mutex);
    Entry& e = m_profiles[profileId];
    for (const auto& [k, v] : changes)
        e.row[k] = v;
    Touch(e);
}

void GroupService::UpdateOrg(const std::string& orgId, const GroupRow& changes) {
    std::lock_guard lock(m_mutex);
    Entry& e = m_orgs[orgId];
    for (const auto& [k, v] : changes)
        e.row[k] = v;
    Touch(e);
}

void GroupService::UpdateMember(const std::string& memberId, const GroupRow& changes) {
    std::lock_guard lock(m_mutex);
    Entry& e = m_members[memberId];
    for (const auto& [k, v] : changes)
        e.row[k] = v;
    Touch(e);
}

// Stays set until a "get-dept-root" with another ser than "301" uses it up.
void GroupService::ResetDeptRoot() {
    std::lock_guard lock(m_mutex);
    m_rootReset = true;
}

std::string GroupService::AddApplication(const std::string& profileId, const std::string& orgId, int status) {
    std::lock_guard lock(m_mutex);
    GroupRow apply{{"member-apply-id", NextId()},
                   {"org-id", orgId},
                   {"profile-id", profileId},
                   {"join-status", std::to_string(status)}};
    m_applies[apply["member-apply-id"]] = {apply, ++m_version, false};
    return apply["member-apply-id"];
}

// From then on both joining and applying are answered with "403" for this profile; nothing takes
// the mark back.
void GroupService::SetJoinLimitReached(const std::string& profileId) {
    std::lock_guard lock(m_mutex);
    m_joinLimit.insert(profileId);
}

void GroupService::SetLoginStatus(const std::string& profileId, int status) {
    std::lock_guard lock(m_mutex);
    m_loginStatus[profileId] = status;
}

void GroupService::KeepAccount(const std::string& profileId, const std::string& mobile,
                               const std::string& password) {
    // The password is replaced even when the profile is already known. An id of digits alone also
    // raises the counter, so that it is not given out again; the limit of 18 digits keeps the
    // number within 64 bits, as stoll would throw beyond them.
    std::lock_guard lock(m_mutex);
    m_passwords[mobile] = password;
    // the numbers given out after it are new ones
    if (!profileId.empty() && profileId.find_first_not_of("0123456789") == std::string::npos &&
        profileId.size() < 19)
        m_nextId = std::max(m_nextId, static_cast<int64_t>(std::stoll(profileId)));
    // A profile that exists keeps its name, number and version; the short row below is for an
    // account not seen before.
    if (m_profiles.count(profileId))
        return;
    m_profiles[profileId] = {
        {{"profile-id", profileId}, {"user-name", profileId}, {"mobile", mobile}, {"name", mobile}},
        ++m_version,
        false};
}

// Takes effect with the next "get-vc". A number that was sent an earlier code must still present
// that one until it asks again.
void GroupService::SetVerifyCode(const std::string& code) {
    std::lock_guard lock(m_mutex);
    m_code = code;
}

void GroupService::RefuseVerifyCode(const std::string& mobile) {
    std::lock_guard lock(m_mutex);
    m_refused.insert(mobile);
}

std::string GroupService::PasswordOf(const std::string& mobile) const {
    std::lock_guard lock(m_mutex);
    auto it = m_passwords.find(mobile);
    return it == m_passwords.end() ? std::string() : it->second;
}

std::vector<std::string> GroupService::CodesSentTo(const std::string& mobile) const {
    std::lock_guard lock(m_mutex);
    auto it = m_codesSent.find(mobile);
    return it == m_codesSent.end() ? std::vector<std::string>() : it->second;
}

// Returns a copy made under the lock, so a test can go through it while the service takes further
// requests.
std::vector<GroupService::Request> GroupService::Requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<GroupService::Request> GroupService::RequestsOf(const std::string& oper) const {
    std::vector<Request> out;
    // Requests takes the lock, so this method must not. The rows are moved out of the temporary
    // copy, not out of the service's own list.
    for (Request& r : Requests())
        if (r.oper == oper)
            out.push_back(std::move(r));
    return out;
}

std::vector<std::string> GroupService::Violations() const {
    std::lock_guard lock(m_mutex);
    return m_violations;
}

std::vector<std::string> GroupService::Feedback() const {
    std::lock_guard lock(m_mutex);
    return m_feedback;
}

GroupRow GroupService::Profile(const std::string& profileId) const {
    std::lock_guard lock(m_mutex);
    auto it = m_profiles.find(profileId);
    return it == m_profiles.end() ? GroupRow{} : it->second.row;
}

// A deleted organisation reads like an unknown one, as an empty row.
GroupRow GroupService::Org(const std::string& orgId) const {
    std::lock_guard lock(m_mutex);
    auto it = m_orgs.find(orgId);
    return it == m_orgs.end() || it->second.deleted ? GroupRow{} : it->second.row;
}

std::vector<GroupRow> GroupService::Memberships(const std::string& profileId) const {
    std::lock_guard lock(m_mutex);
    std::vector<GroupRow> out;
    for (const auto& [id, e] : m_members)
        if (!e.deleted && Get(e.row, "profile-id") == profileId)
            out.push_back(e.row);
    return out;
}

std::vector<std::string> GroupService::Applications(const std::string& profileId) const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> out;
    for (const auto& [id, e] : m_applies)
        if (!e.deleted && Get(e.row, "profile-id") == profileId)
            out.push_back(id);
    return out;
}

// Returns profile ids, read from the live links; a person linked twice to the department is listed
// twice.
std::vector<std::string> GroupService::DeptMembers(const std::string& deptId) const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> out;
    for (const auto& [id, e] : m_links)
        if (!e.deleted && Get(e.row, "dept-id") == deptId)
            out.push_back(Get(e.row, "profile-id"));
    return out;
}

// Reads the request, notes what breaks the protocol, keeps it, lets GroupAnswers work out the
// answer, updates the sign-in accounts, replies, and last tells others of a rename. Violations do
// not stop it. It returns false for a stanza that is not an IQ and true for the rest.
bool GroupService::Handle(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag& op) {
    if (stanza.name() != "iq")
        return false;
    Request req;
    req.type = stanza.findAttribute("type");
    req.app = op.findAttribute("app");
    req.oper = op.findAttribute("oper");
    req.user = op.findAttribute("user");
    req.ser = op.findAttribute("ser");
    req.data = op.findAttribute("data");
    req.version = op.findAttribute("version");
    // A sender without a JID has not signed in yet.
    req.beforeLogin = ctx.senderJid().empty();
    // Held until the return, over the answer and the sending as well. GroupAnswers works under it
    // and takes no lock, so it must call the Locked forms.
    std::lock_guard lock(m_mutex);
    auto violation = [&](const std::string& what) { m_violations.push_back(req.oper + ": " + what); };
    if (req.beforeLogin && !kBeforeLogin.count(req.oper))
        violation("sent before login");
    if (stanza.findAttribute("to") != "group." + ctx.domain())
        violation("not sent to group." + ctx.domain());
    auto type = kTypes.find(req.oper);
    // An operation missing from kTypes is not judged by its IQ type here.
    if (type != kTypes.end() && type->second != req.type)
        violation("IQ type " + req.type);
    const bool versioned = req.oper == "get-dept-root" || req.oper == "get-all-member-summary-dept";
    // Wrong both ways: one of the two department operations without version "2", and any other
    // operation with it.
    if ((req.version == "2") != versioned)
        violation("version '" + req.version + "'");
    // Each item adds one tag and one list of tables, so the same index finds both.
    for (const gloox::Tag* item : op.findChildren("item")) {
        req.etags.push_back(item->findAttribute("etag"));
        std::vector<GroupRow> tables;
        for (const gloox::Tag* table : item->findChildren("table")) {
            GroupRow cells;
            const gloox::Tag* h = table->findChild("h");
            const gloox::TagList rows = table->findChildren("r");
            // The first table of the first item is also kept row by row, for "get-profile-mobile",
            // which sends many rows. The values stay as sent, with "&#44" not turned back. Both
            // lists are still empty at this point because they are filled at the end of their
            // loops.
            if (h && req.tables.empty() && tables.empty()) {
                req.columns = table->findAttribute("p");
                for (const gloox::Tag* r : rows) {
                    const std::vector<std::string> names = Split(h->cdata()), values = Split(r->cdata());
                    GroupRow row;
                    for (size_t i = 0; i < names.size() && i < values.size(); ++i)
                        row[names[i]] = values[i];
                    req.plainRows.push_back(row);
                }
            }
            // For the other operations the first "r" is the whole argument; further rows are not
            // read into cells.
            if (h && !rows.empty()) {
                const std::vector<std::string> names = Split(h->cdata());
                if (!std::is_sorted(names.begin(), names.end()))
                    violation("columns not in byte order: " + h->cdata());
                const std::vector<std::string> values = Split(rows.front()->cdata());
                if (values.size() != names.size())
                    violation("row of " + std::to_string(values.size()) + " values for " +
                              std::to_string(names.size()) + " columns");
                // Stops at the shorter of the two, so a surplus name gets no cell and a surplus
                // value is dropped; the difference was noted above.
                for (size_t i = 0; i < names.size() && i < values.size(); ++i)
                    cells[names[i]] = Unescape44(values[i]);
            }
            // Added even when empty, since Cells finds a table by its position.
            tables.push_back(cells);
        }
        req.tables.push_back(tables);
    }
    // Stored before the answer is worked out, so a request that ends in an error is listed too.
    m_requests.push_back(req);

    GroupAnswers answers(*this, req, ctx.senderJid());
    std::string status, ser;
    m_newPasswords.clear();
    std::vector<Part> parts = answers.Answer(status, ser);
    // a registered account signs in with its password, a changed one with its new password
    for (const Account& changed : m_newPasswords) {
        // For a known login the whole account is taken over and just the password changed, so its
        // other fields are not lost. An unknown login gets the account as the operation made it.
        Account account = changed;
        if (const Account* known = ctx.FindAccount(changed.login)) {
            account = *known;
            account.password = changed.password;
        }
        ctx.SetAccount(account);
    }
    m_newPasswords.clear();
    // Before login the sender is empty, and Attrs then leaves "to" out.
    const std::string iqAttrs = Attrs(
        {{"id", stanza.findAttribute("id")}, {"from", "group." + ctx.domain()}, {"to", ctx.senderJid()}});
    // A stanza error takes the place of the whole "operate", items and status included.
    if (!answers.error_.empty()) {
        ctx.Reply("<iq type='error'" + iqAttrs + "><error type='cancel'><" + answers.error_ +
                  " xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>");
        return true;
    }
    std::string items;
    for (const Part& p : parts)
        items += p.Xml();
    // "data" is normally the request's own; "add-member-apply" puts the new application's id there
    // instead.
    const std::string operate = "<operate xmlns='" + kXmlns + "'" +
                                Attrs({{"app", req.app},
                                       {"oper", req.oper},
                                       {"ser", ser},
                                       {"status", status},
                                       {"data", answers.data_.value_or(req.data)}}) +
                                ">" + items + "</operate>";
    ctx.Reply("<iq type='result'" + iqAttrs + ">" + operate + "</iq>");
    // Sent after the reply, so the answer to the rename goes out before the notices about it. The
    // list holds bare user names, hence the domain is added, and each notice has an id of its own.
    for (const std::string& user : answers.renamedTo_) {
        const std::string to = user + "@" + ctx.domain();
        ctx.SendTo(to, "<iq type='set' id='" + ctx.NewId() + "'" +
                           Attrs({{"from", "group." + ctx.domain()}, {"to", to}}) + "><notify xmlns='" +
                           kXmlns + "'><item app='org' action-code='1000017'/></notify></iq>");
    }
    return true;
}

}  // namespace vt::svc
