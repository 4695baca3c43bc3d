/*
 * Reads the meeting lines of a script and answers the clients' meeting requests from them.
 * ReadMeetingScript checks the text and fills a DemoMeetingScript; FillMeetings then registers one
 * handler per action on the ScriptedMeetingService. The handlers share one MeetingsState, guarded
 * by its mutex, for the running and created meetings, while the script's ended records stay fixed.
 * Creating, entering or closing a meeting raises the state's version and sends a "meetlistupdate"
 * notice, and the next "syn" with an older anchor gets the full list again.
 */
#include "DemoMeetings.h"

#include <algorithm>
#include <atomic>
#include <ctime>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include <gloox/tag.h>
#include <gloox/util.h>

#include "DemoData.h"

namespace demo {

namespace {

using vt::test::MeetingRequest;
using vt::test::ScriptedMeetingService;

// Splits at any white space, so a blank line gives no words and the carriage return of a CRLF line
// disappears, which matters because the script file is opened in binary mode.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// The words from index from on, joined by single spaces.
std::string Rest(const std::vector<std::string>& words, size_t from) {
    // A start past the last word gives an empty text: a "meeting" line with only an id ends up
    // with an empty subject.
    std::string out;
    for (size_t i = from; i < words.size(); ++i)
        out += (out.empty() ? "" : " ") + words[i];
    return out;
}

// Checks the shape, not the ranges: month 13 passes here. The length test comes first so that the
// fixed positions below exist.
bool IsDateTime(const std::string& t) {
    if (t.size() != 19 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' || t[16] != ':')
        return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18})
        if (t[i] < '0' || t[i] > '9')
            return false;
    return true;
}

// An empty result means that no demo account has this login; ReadMeetingScript relies on that to
// reject a line. The guest is looked up apart from Users().
std::string NodeOf(const std::string& login) {
    for (const DemoUser& u : Users())
        if (u.account.login == login)
            return u.account.node;
    if (Guest().account.login == login)
        return Guest().account.node;
    return {};
}

std::string Escaped(const std::string& text) { return gloox::util::escape(text); }

// Only the text is escaped, so "a & b" becomes "a &amp; b". Markup that is already built must be
// joined on outside, or its brackets would be escaped as well.
std::string Child(const std::string& name, const std::string& text) {
    return "<" + name + ">" + Escaped(text) + "</" + name + ">";
}

// Uses the machine's time zone. localtime_r fills the local tm instead of the C library's shared
// one, so handlers on different threads do not disturb each other.
std::string LocalTime(std::time_t when) {
    std::tm tm{};
    localtime_r(&when, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

// Without a slash, find gives npos and substr returns the whole text, so a JID that is already
// bare passes through unchanged: "a@z/pc" and "a@z" both give "a@z".
std::string BareOf(const std::string& jid) { return jid.substr(0, jid.find('/')); }
std::string NodeOfJid(const std::string& jid) { return jid.substr(0, jid.find('@')); }

// A meeting the service knows: the running one and those the clients created.
struct Meeting {
    // FillMeetings initialises a Meeting by position, so the order of the fields, down to endTime,
    // is part of its use.
    std::string id, subject, startTime, hostJid;
    std::vector<std::string> memberJids;  // host first
    std::string endTime;                  // empty while it runs
};

// State shared by the handlers. Its methods take no lock themselves: the handler locks the mutex
// once, before its first use of the state, and a second lock inside a method would deadlock.
// Closed meetings stay in the vector, as they are still listed as ended records.
struct MeetingsState {
    std::mutex mutex;
    std::vector<Meeting> meetings;
    int created = 0;
    int pushes = 0;
    int version = 1;  // of the record lists: a sync from an older anchor gets them again
    // A version of 1 gives "demo-1". Whatever changes which meetings an account's list holds, or
    // whether one has ended, has to raise version, or clients with the current anchor get an empty
    // list.
    std::string Anchor() const { return "demo-" + std::to_string(version); }
    std::string Notice(const std::string& from, const std::string& to, const std::string& action,
                       const std::string& inner) {
        // The counter gives each pushed stanza its own id, "demo-t1" first. Since it changes the
        // state, callers hold the lock. The inner text goes in as it is and must already be
        // escaped XML, such as the result of Child.
        return "<iq type='set' id='demo-t" + std::to_string(++pushes) + "' from='" + from + "' to='" +
               Escaped(to) + "'><meeting xmlns='meeting.solvar' action='" + action + "'>" + inner +
               "</meeting></iq>";
    }
    // The pointer leads into the vector, so it holds only until the next push_back and must not be
    // kept beyond the lock.
    const Meeting* Find(const std::string& id) const {
        for (const Meeting& m : meetings)
            if (m.id == id)
                return &m;
        return nullptr;
    }
    Meeting* Find(const std::string& id) {
        // The cast to const picks the other overload; without it this method would call itself.
        // Removing const from the result is allowed because the state is not const here.
        return const_cast<Meeting*>(static_cast<const MeetingsState*>(this)->Find(id));
    }
};

// The accounts (bare JIDs) whose records hold the meeting, in the order of the lines.
std::vector<std::string> RecordMembers(const DemoMeetingScript& script, const std::string& id) {
    // Accounts share an ended meeting by having a "record" line with the same id. Lines for a and
    // then b give a's JID first, which makes a the host; an id without records gives an empty
    // list.
    std::vector<std::string> jids;
    for (const DemoMeetingRecord& rec : script.records)
        if (rec.id == id)
            jids.push_back(NodeOf(rec.login) + "@z");
    return jids;
}

// "yyyy-MM-dd HH:mm:ss" minutes later.
std::string PlusMinutes(const std::string& when, int minutes) {
    // Reads and writes the time as UTC, so no zone or clock change gets into the sum: "2024-01-31
    // 23:30:00" plus 45 gives "2024-02-01 00:15:00". Text that does not parse, such as one with
    // month 13, comes back unchanged.
    std::tm tm{};
    if (!strptime(when.c_str(), "%Y-%m-%d %H:%M:%S", &tm))
        return when;
    const std::time_t later = timegm(&tm) + minutes * 60;
    gmtime_r(&later, &tm);
    char text[32] = {};
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

// The link and the two passwords repeat those of the "create" answer, so a client sees the same
// values whichever way it learns of the meeting.
std::string InfoItem(const Meeting& m) {
    return "<item>" + Child("meet-id", m.id) + Child("meet-subject", m.subject) + Child("jid", m.hostJid) +
           Child("start-time", m.startTime) + Child("m-status", "1") +
           Child("member-count", std::to_string(m.memberJids.size())) +
           Child("public-url", "https://meet.example.com/r/" + m.id) + Child("meet-pswd", "demo") +
           Child("host-pswd", "demo-host") + "</item>";
}

}  // namespace

bool ReadMeetingScript(const std::string& text, DemoMeetingScript* out, std::string* error) {
    // Filled apart from the caller's object, which is assigned only after the last check, so a
    // failed read leaves *out as it was.
    DemoMeetingScript script;
    std::istringstream in(text);
    int number = 0;
    auto fail = [&](const std::string& what) {
        if (error)
            *error = "line " + std::to_string(number) + ": " + what;
        return false;
    };
    for (std::string line; std::getline(in, line);) {
        // Counted before blank and comment lines are skipped, so the number in an error is the
        // line's place in the file.
        ++number;
        const std::vector<std::string> words = Words(line);
        if (words.empty() || words[0][0] == '#')
            continue;
        // A later "meeting" line replaces an earlier one, and one without an id is passed over.
        if (words[0] == "meeting" && words.size() > 1) {
            script.runningId = words[1];
            script.runningSubject = Rest(words, 2);
        } else if (words[0] == "record") {
            // The word count is tested first, so words[3] exists when its form is checked; five
            // words leave at least one for the subject.
            if (words.size() < 5 || !IsDateTime(words[3]))
                return fail("a record needs a login, a meeting id, a yyyy-MM-ddTHH:mm:ss time and a subject");
            if (NodeOf(words[1]).empty())
                return fail("no demo account " + words[1]);
            // The script writes a T so that the time stays one word; the records and PlusMinutes
            // use a blank there: "2024-03-05T09:30:00" becomes "2024-03-05 09:30:00".
            std::string when = words[3];
            when[10] = ' ';
            script.records.push_back({words[1], words[2], when, Rest(words, 4)});
        } else if (words[0] == "running") {
            // A list that is already filled means a second "running" line, which is refused rather
            // than merged, as the first login decides the host.
            if (words.size() < 2 || !script.runningLogins.empty())
                return fail("one running line with the host's login first");
            for (size_t i = 1; i < words.size(); ++i) {
                if (NodeOf(words[i]).empty())
                    return fail("no demo account " + words[i]);
                script.runningLogins.push_back(words[i]);
            }
        }
    }
    // Tested after the loop so that the two lines may come in either order; the error then carries
    // the number of the last line read.
    if (!script.runningLogins.empty() && script.runningId.empty())
        return fail("a running line needs the meeting line");
    *out = std::move(script);
    return true;
}

DemoMeetingScript DemoMeetingScriptFile() {
    std::ifstream file(VT_DEMO_MEETING_SCRIPT, std::ios::binary);
    if (!file)
        throw std::runtime_error(std::string("cannot read ") + VT_DEMO_MEETING_SCRIPT);
    std::ostringstream text;
    text << file.rdbuf();
    DemoMeetingScript script;
    std::string error;
    if (!ReadMeetingScript(text.str(), &script, &error))
        throw std::runtime_error(std::string(VT_DEMO_MEETING_SCRIPT) + ": " + error);
    return script;
}

// Each handler that needs the state holds the shared pointer, and "syn" its own copy of the
// script, so both outlive this call. The logins should have passed ReadMeetingScript, since NodeOf
// gives an empty node for an unknown one.
void FillMeetings(ScriptedMeetingService& meetings, const DemoMeetingScript& script, std::time_t started) {
    auto state = std::make_shared<MeetingsState>();
    if (!script.runningLogins.empty()) {
        Meeting running{script.runningId, script.runningSubject, LocalTime(started), {}, {}, {}};
        for (const std::string& login : script.runningLogins)
            running.memberJids.push_back(NodeOf(login) + "@z");
        running.hostJid = running.memberJids.front();
        state->meetings.push_back(running);
    }
    meetings.On(ScriptedMeetingService::Match("meeting", "syn"), [state, script](const MeetingRequest& r) {
        // The same action has two uses: with a meeting id it asks for that meeting's members,
        // without one for the account's own list.
        const std::string meetId = r.childText("meet-id");
        std::lock_guard lock(state->mutex);
        if (!meetId.empty()) {
            // the members of a meeting: its host first (role 0), then the others
            std::string list;
            // A meeting in the state comes first, then the script's records; for an id found in
            // neither, the asking account is the only member.
            std::vector<std::string> members{BareOf(r.from)};
            if (const Meeting* m = state->Find(meetId))
                members = m->memberJids;
            else if (std::vector<std::string> held = RecordMembers(script, meetId); !held.empty())
                members = held;
            for (size_t i = 0; i < members.size(); ++i)
                list += "<member-info flag='1'>" + Child("jid", members[i]) + Child("resource", "pc_win") +
                        Child("role", i == 0 ? "0" : "1") + Child("p-m-status", "0") + "</member-info>";
            return std::vector<std::string>{ScriptedMeetingService::Result(
                r, "<meeting xmlns='meeting.solvar' action='syn' data-id='" + Escaped(r.dataId) + "'>" +
                       Child("meet-id", meetId) + "<lastAnchor>M1</lastAnchor><member-list>" + list +
                       "</member-list></meeting>")};
        }
        // the records again whenever they changed since the anchor the sync gave
        std::string list;
        // Sends the complete list, not the differences. After one create the anchor is "demo-2": a
        // client still holding "demo-1" gets everything, one holding "demo-2" an empty list.
        if (r.childText("lastAnchor") != state->Anchor()) {
            const std::string node = NodeOfJid(r.from);
            for (const Meeting& m : state->meetings)
                for (const std::string& jid : m.memberJids) {
                    // Only the node is compared, so the domain and resource of the asking client
                    // do not matter.
                    if (NodeOfJid(jid) != node)
                        continue;
                    list += "<meet-info>" + Child("meet-id", m.id) + Child("meet-subject", m.subject) +
                            Child("jid", m.hostJid) + Child("start-time", m.startTime);
                    // A running meeting has no end time yet; these fields appear once "close" has
                    // set one, and the status below turns from 1 to 0 with it.
                    if (!m.endTime.empty())
                        list += Child("end-time", m.endTime) +
                                Child("member-count", std::to_string(m.memberJids.size())) +
                                Child("meet-tag", m.subject);
                    list += Child("m-status", m.endTime.empty() ? "1" : "0") +
                            Child("role", m.hostJid == jid ? "0" : "1") + "</meet-info>";
                }
            for (const DemoMeetingRecord& rec : script.records)
                if (NodeOf(rec.login) == node) {
                    // ended: its members are the accounts holding it, the first its host; the
                    // meetings of one subject form a series
                    const std::vector<std::string> held = RecordMembers(script, rec.id);
                    // The member list holds at least this record's own account, so front() is
                    // valid. The script gives no end, so each record lasts 45 minutes: 09:30:00
                    // ends at 10:15:00.
                    list += "<meet-info>" + Child("meet-id", rec.id) + Child("meet-subject", rec.subject) +
                            Child("start-time", rec.startTime) +
                            Child("end-time", PlusMinutes(rec.startTime, 45)) + Child("jid", held.front()) +
                            Child("member-count", std::to_string(held.size())) +
                            Child("meet-tag", rec.subject) + Child("m-status", "0") +
                            Child("p-m-status", "1") +
                            Child("role", held.front() == node + "@z" ? "0" : "1") + "</meet-info>";
                }
        }
        // The anchor is read under the same lock as the list, so it belongs to exactly the
        // meetings sent.
        return std::vector<std::string>{ScriptedMeetingService::Result(
            r, "<meeting xmlns='meeting.solvar' action='syn' data-id='" + Escaped(r.dataId) +
                   "'><lastAnchor>" + state->Anchor() + "</lastAnchor><meet-list>" + list +
                   "</meet-list></meeting>")};
    });
    meetings.On(
        ScriptedMeetingService::Match("meeting", "query-meeting-info"), [state](const MeetingRequest& r) {
            std::string items;
            std::lock_guard lock(state->mutex);
            // One request can name several meetings; ids the state does not hold are left out, so
            // the answer may have fewer items than were asked for.
            if (r.payload)
                for (const gloox::Tag* item : r.payload->findChildren("item"))
                    if (const gloox::Tag* id = item->findChild("meet-id"))
                        if (const Meeting* m = state->Find(id->cdata()))
                            items += InfoItem(*m);
            return std::vector<std::string>{ScriptedMeetingService::Result(
                r, "<meeting xmlns='meeting.solvar' action='query-meeting-info'>" + items + "</meeting>")};
        });
    meetings.On(ScriptedMeetingService::Match("meeting", "create"), [state](const MeetingRequest& r) {
        std::lock_guard lock(state->mutex);
        Meeting m;
        m.id = "demo-c" + std::to_string(++state->created);
        m.subject = r.childText("meet-subject");
        m.startTime = LocalTime(std::time(nullptr));
        m.hostJid = BareOf(r.from);
        m.memberJids = {m.hostJid};
        // Stores a copy, so m can still be used for the answer below. Growing the vector can move
        // the meetings, which is why pointers from Find stay within one lock.
        state->meetings.push_back(m);
        ++state->version;
        // the host's record list holds it from now on
        return std::vector<std::string>{
            ScriptedMeetingService::Result(r, "<meeting xmlns='meeting.solvar' action='create'>" +
                                                  Child("meet-id", m.id) + Child("meet-subject", m.subject) +
                                                  Child("public-url", "https://meet.example.com/r/" + m.id) +
                                                  Child("meet-pswd", "demo") +
                                                  Child("host-pswd", "demo-host") + "</meeting>"),
            state->Notice(r.to, m.hostJid, "meetlistupdate", "")};
    });
    // a transparent message goes on to each account it names, from the sender
    meetings.On(ScriptedMeetingService::Match("meeting", "transparent"), [state](const MeetingRequest& r) {
        std::vector<std::string> out{ScriptedMeetingService::Result(r, "")};
        const gloox::Tag* tos = r.payload ? r.payload->findChild("tos") : nullptr;
        const gloox::Tag* params = r.payload ? r.payload->findChild("params") : nullptr;
        // Without receivers or content nothing is relayed, and the sender still gets its result.
        if (!tos || !params)
            return out;
        std::lock_guard lock(state->mutex);
        for (const gloox::Tag* to : tos->findChildren("jid")) {
            const std::string target = BareOf(to->cdata());
            // The params element is already XML and is joined on unchanged, while the sender's
            // full JID goes through Child to be escaped.
            out.push_back(
                state->Notice(r.to, target, "transparent", Child("operator", r.from) + params->xml()));
        }
        return out;
    });
    // an account entering a meeting (status 0) is one of its members from then on, and its record list
    // holds the meeting
    meetings.On(ScriptedMeetingService::Match("meeting", "change-status"), [state](const MeetingRequest& r) {
        std::vector<std::string> out{ScriptedMeetingService::Result(r, "")};
        std::lock_guard lock(state->mutex);
        // Other status values, and ids the state does not hold, get the plain result. A member who
        // leaves is not taken out, so the meeting stays in that account's list.
        if (Meeting* m = state->Find(r.childText("meet-id")); m && r.childText("p-m-status") == "0") {
            const std::string jid = BareOf(r.from);
            // Entering again adds no second entry, raises no version and sends no notice, which
            // keeps the member count right.
            if (std::find(m->memberJids.begin(), m->memberJids.end(), jid) == m->memberJids.end()) {
                m->memberJids.push_back(jid);
                ++state->version;
                out.push_back(state->Notice(r.to, jid, "meetlistupdate", ""));
            }
        }
        return out;
    });
    // a closed meeting is told to each of its other members, as their meeting windows end with it; it
    // is an ended record of every member from then on
    meetings.On(ScriptedMeetingService::Match("meeting", "close"), [state](const MeetingRequest& r) {
        std::vector<std::string> out{ScriptedMeetingService::Result(r, "")};
        std::lock_guard lock(state->mutex);
        const std::string id = r.childText("meet-id");
        Meeting* m = state->Find(id);
        // An unknown or already ended meeting changes nothing, so a repeated close keeps the first
        // end time and sends no second round of notices.
        if (!m || !m->endTime.empty())
            return out;
        for (const std::string& jid : m->memberJids)
            if (jid != BareOf(r.from))
                out.push_back(
                    state->Notice(r.to, jid, "close", Child("meet-id", id) + Child("operator", r.from)));
        m->endTime = LocalTime(std::time(nullptr));
        ++state->version;
        // The closing account is included this time, as its list changes too. With three members,
        // one of them closing, the answer holds the result, two "close" notices and three
        // "meetlistupdate" notices.
        for (const std::string& jid : m->memberJids)
            out.push_back(state->Notice(r.to, jid, "meetlistupdate", ""));
        return out;
    });
    // a renamed meeting keeps its new subject; its members, the renaming one too, are told to ask for
    // its information
    meetings.On(ScriptedMeetingService::Match("meeting", "modify-meeting-info"),
                [state](const MeetingRequest& r) {
                    std::vector<std::string> out{ScriptedMeetingService::Result(r, "")};
                    // Each step yields null when the one before is missing, so an incomplete
                    // request reaches the test below and gets only the plain result.
                    const gloox::Tag* item = r.payload ? r.payload->findChild("item") : nullptr;
                    const gloox::Tag* id = item ? item->findChild("meet-id") : nullptr;
                    const gloox::Tag* subject = item ? item->findChild("meet-subject") : nullptr;
                    std::lock_guard lock(state->mutex);
                    Meeting* m = id ? state->Find(id->cdata()) : nullptr;
                    if (!m || !subject)
                        return out;
                    // Changed before the notices are built, so a member who then sends
                    // "query-meeting-info" finds the new subject.
                    m->subject = subject->cdata();
                    for (const std::string& jid : m->memberJids)
                        out.push_back(state->Notice(r.to, jid, "meetinfoupdate", Child("meet-id", m->id)));
                    return out;
                });
    // These actions are only acknowledged; they read and change no state, so the handler captures
    // nothing and takes no lock.
    for (const char* action : {"delete-member", "change-phone-status", "set-role"})
        meetings.On(ScriptedMeetingService::Match("meeting", action), [](const MeetingRequest& r) {
            return std::vector<std::string>{ScriptedMeetingService::Result(r, "")};
        });
}

}  // namespace demo

namespace demo {
void FillMeetings(vt::test::ScriptedMeetingService& meetings) {
    // The running meeting starts at the moment of this call. A script that cannot be read or
    // parsed throws from DemoMeetingScriptFile before any handler is registered.
    FillMeetings(meetings, DemoMeetingScriptFile(), std::time(nullptr));
}
}  // namespace demo
