// The room service ("query" in "conference.solvar" to "conference.<domain>"): the room list and
// member lists with their change tags, the @all count, configuration, creation, membership,
// administrators, owner transfer, invitations and destruction, over DirectoryData's rooms. Every
// change gives the room list (and a changed member list) a new tag.
#include <gloox/tag.h>

#include <cstdlib>

#include "XmlText.h"
#include "ext/Extensions.h"
#include "service/Directory.h"

namespace vt::svc {
namespace {

// A JID without a resource has no slash, so find gives npos and substr returns the whole string:
// "a@b/pc" and "a@b" both give "a@b".
std::string BareOf(const std::string& jid) { return jid.substr(0, jid.find('/')); }

// Tags are compared for equality alone, so a longer string is enough to make a new one: "m1"
// becomes "m1+", then "m1++". A tag therefore does not come back to an earlier value while it is
// changed through here.
std::string Next(const std::string& tag) { return tag + "+"; }

// Builds one entry of the room list, for querymucs and for the reply to create. A deleted room is
// reduced to its JID and a delete mark, which tells the client to drop it; its other fields are
// left out. "numbers" is the current member count, so a membership change alters this entry too.
std::string RoomItem(const DirectoryData::Room& room) {
    if (room.deleted)
        return Element("item", {{"jid", room.jid}, {"delete", "1"}}, "");
    return Element("item",
                   {{"jid", room.jid},
                    {"name", room.name},
                    {"subject", room.subject},
                    {"type", std::to_string(room.type)},
                    {"numbers", std::to_string(room.members.size())},
                    {"notice", room.notice ? "1" : "0"},
                    {"avatar", room.avatar},
                    {"orgid", room.orgid}},
                   "");
}

// Sets, adds or removes one member, keeping the order of the others. Affiliation 0 means removal,
// so a member with value 0 is not stored by this function; 0 for a JID that is not in the room
// changes nothing. The JID is matched as exact text, so callers pass it bare.
void SetMember(DirectoryData::Room& room, const std::string& jid, int affiliation) {
    for (auto it = room.members.begin(); it != room.members.end(); ++it) {
        if (it->first != jid)
            continue;
        if (affiliation == 0)
            room.members.erase(it);
        else
            it->second = affiliation;
        // Leaving at once is required: after erase the iterator is invalid and the loop must not
        // advance it.
        return;
    }
    if (affiliation != 0)
        room.members.emplace_back(jid, affiliation);
}

// Keeps no state of its own: rooms, tags and the room counter live in DirectoryData, so every
// change made by one request is seen by the next.
class RoomHandler : public StanzaHandler {
public:
    bool Handle(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag& query) override {
        const std::string type = stanza.findAttribute("type");
        if (stanza.name() != "iq" || (type != "get" && type != "set"))
            return false;
        const std::string service = "conference." + ctx.domain();
        ExpectAddress(ctx, stanza, service, "room request");
        DirectoryData& d = ctx.directory();
        const std::string action = query.findAttribute("action");
        const std::string roomJid = query.findAttribute("roomjid");
        // The reply's "query" repeats the action and, when one was given, the room JID; the
        // branches below add their attributes here and their children to inner.
        std::vector<std::pair<std::string, std::string>> attrs{{"xmlns", "conference.solvar"},
                                                               {"action", action}};
        if (!roomJid.empty())
            attrs.emplace_back("roomjid", roomJid);
        std::string inner;
        // Null when no room was named or none was found. "querymucs" and "create" are tested
        // before the null check because they need no existing room; every branch after that check
        // uses the pointer without testing it again, so a new action on a room belongs below it.
        DirectoryData::Room* room = roomJid.empty() ? nullptr : d.FindRoom(roomJid);
        if (action == "querymucs") {
            // A client whose tag is current gets the tag and no items. Otherwise the whole list is
            // sent, including deleted rooms as delete marks.
            if (query.findAttribute("etag") != d.roomsEtag)
                for (const auto& r : d.rooms)
                    inner += RoomItem(r);
            attrs.emplace_back("etag", d.roomsEtag);
        } else if (action == "create") {
            DirectoryData::Room created;
            // The counter moves on with each room, so JIDs are not reused: with nextRoom at 7 the
            // room is "g7@conference.<domain>" and the next one "g8@...".
            created.jid = "g" + std::to_string(d.nextRoom++) + "@" + service;
            created.name = created.subject = query.findAttribute("name");
            created.type = std::atoi(query.findAttribute("createtype").c_str());
            // The creator is stored bare with affiliation 3, the same value transferowner gives a
            // new owner; invited members follow with 2.
            created.members.emplace_back(BareOf(ctx.senderJid()), 3);
            for (const gloox::Tag* item : query.findChildren("item")) {
                if (item->findAttribute("affiliation") != "2" ||
                    item->findAttribute("jid").find('/') != std::string::npos)
                    ctx.Violation("room member not a bare JID with value 2");
                created.members.emplace_back(item->findAttribute("jid"), 2);
            }
            d.rooms.push_back(created);
            // Only the room list's tag is raised. The new room has no member tag yet; the first
            // querymems or member change starts it.
            d.roomsEtag = Next(d.roomsEtag);
            inner = RoomItem(created);
        } else if (!room) {
            ctx.Reply(Element(
                "iq",
                {{"type", "error"},
                 {"id", stanza.findAttribute("id")},
                 {"from", service},
                 {"to", ctx.senderJid()}},
                Element("error", {{"type", "cancel"}},
                        Element("item-not-found", {{"xmlns", "urn:ietf:params:xml:ns:xmpp-stanzas"}}, ""))));
            return true;
        } else if (action == "querymems") {
            // The reference matters: operator[] creates a missing entry, and the "m1" set below is
            // stored in the directory, so the next query compares with the same tag.
            std::string& etag = d.memberEtags[roomJid];
            if (etag.empty())
                etag = "m1";
            if (query.findAttribute("etag") != etag)
                for (const auto& [jid, affiliation] : room->members)
                    inner += Element(
                        "item", {{"jid", jid}, {"affiliation", std::to_string(affiliation)}, {"flag", "0"}},
                        "");
            attrs.emplace_back("etag", etag);
        } else if (action == "atcount") {
            attrs.emplace_back("count", std::to_string(room->atCount));
        } else if (action == "queryconfig") {
            // Avatar and subject come from the room's own fields and are skipped in the loop
            // below; otherwise a room whose config map holds them too would get the same attribute
            // twice, which XML forbids.
            std::vector<std::pair<std::string, std::string>> config{{"avatar", room->avatar},
                                                                    {"subject", room->subject}};
            for (const auto& [field, value] : room->config)
                if (field != "avatar" && field != "subject")
                    config.emplace_back(field, value);
            inner = Element("config", config, "");
        } else if (action == "memmanage" || action == "setadmin" || action == "transferowner") {
            if (action == "transferowner") {
                // The sender is lowered before the new owner is raised, so someone who names
                // himself still ends with 3.
                SetMember(*room, BareOf(ctx.senderJid()), 2);
                SetMember(*room, query.findAttribute("owner"), 3);
            }
            for (const gloox::Tag* item : query.findChildren("item")) {
                // For setadmin, "1" gives 4 and anything else gives 2. The other actions take the
                // number sent: atoi turns a missing or non-numeric affiliation into 0, and
                // SetMember then removes the member.
                const int value = action == "setadmin"
                                      ? (item->findAttribute("admin") == "1" ? 4 : 2)
                                      : std::atoi(item->findAttribute("affiliation").c_str());
                SetMember(*room, item->findAttribute("jid"), value);
            }
            // Starts from the same "m1" as querymems, so a list that was never queried goes to
            // "m1+" and differs from the tag a first query would have given.
            d.memberEtags[roomJid] = Next(d.memberEtags[roomJid].empty() ? "m1" : d.memberEtags[roomJid]);
            // The room list changes as well, because its items carry the member count.
            d.roomsEtag = Next(d.roomsEtag);
        } else if (action == "config" || action == "memconfig") {
            if (const gloox::Tag* config = query.findChild("config")) {
                for (const gloox::Tag::Attribute* a : config->attributes()) {
                    // Each attribute goes into the map that queryconfig reads; the three also
                    // copied to fields below are those RoomItem shows. Without the copies the room
                    // list would keep the old values.
                    room->config[a->name()] = a->value();
                    if (a->name() == "subject")
                        room->subject = a->value();
                    if (a->name() == "avatar")
                        room->avatar = a->value();
                    // Any value except "0" switches the notice on, an empty one included.
                    if (a->name() == "notice")
                        room->notice = a->value() != "0";
                }
            }
            d.roomsEtag = Next(d.roomsEtag);
        } else if (action == "destroy") {
            // The room is marked and not erased, so that querymucs can still report the deletion
            // to clients with an older tag.
            room->deleted = true;
            d.roomsEtag = Next(d.roomsEtag);
        } else if (action != "invite") {
            // "invite" has no branch of its own: for a known room it changes nothing and gets the
            // plain result below.
            ctx.Violation("unknown room action " + action);
        }
        ReplyResult(ctx, stanza, service, Element("query", attrs, inner));
        return true;
    }
};

}  // namespace

// The handler is appended to the list for this element name and namespace, so others registered
// under the same key stay in place.
void RegisterRooms(HandlerMap& handlers) {
    handlers[{"query", "conference.solvar"}].push_back(std::make_shared<RoomHandler>());
}

}  // namespace vt::svc
