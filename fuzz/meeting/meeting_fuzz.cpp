// Elements the meeting service sends, into the meeting core's stanza readers: each registered
// reader takes the children it filters for, and the readers built from an element directly
// (transparent channel, white data) take the element and its children; what they read is written
// back out. The text is also read as an additional-information map, which written out and read
// again gives the same map.
//
// The elements also reach the core's XMPP engine as the host hands them in, after it asked three
// questions (ids "q1".."q3": to the meeting service, to a member, to the own server): a reply
// reaches the one who asked only from the question's target, a push reaches the handlers of its
// kind only from that kind's service. A call's members read from the items of the input are split
// into those called and those dialled, each into one list; its numbers and times are read as the
// core reads them.
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gloox/parser.h>
#include <gloox/tag.h>
#include <gloox/taghandler.h>

#include "FuzzSupport.h"

#include "Packets/Namespaces.h"
#include "VideoCallManager.h"
#include "Web/WebHelpers.h"
#include "XmppEngine.h"

#include "Packets/ErrorStanza.h"
#include "Packets/StanzaCommand.h"
#include "Packets/StanzaLive.h"
#include "Packets/StanzaMeeting.h"
#include "Packets/StanzaSystemConfig.h"
#include "Packets/StanzaTransparent.h"
#include "Packets/StanzaWhiteData.h"
#include "kernova_data/MapXmlParser.h"

namespace {

struct Keep : gloox::TagHandler {
    void handleTag(gloox::Tag* tag) override { tags.emplace_back(tag->clone()); }
    std::vector<std::unique_ptr<gloox::Tag>> tags;
};

template <class Stanza>
void ReadAndWrite(const gloox::Tag* tag) {
    Stanza stanza(tag);
    delete stanza.tag();
}

void Read(const gloox::Tag* root) {
    static const std::vector<std::unique_ptr<gloox::StanzaExtension>> prototypes = [] {
        std::vector<std::unique_ptr<gloox::StanzaExtension>> v;
        v.emplace_back(new ErrorStanza());
        v.emplace_back(new StanzaMeeting());
        v.emplace_back(new StanzaCommand());
        v.emplace_back(new StanzaLive());
        v.emplace_back(new StanzaSystemConfig());
        return v;
    }();
    for (const auto& prototype : prototypes)
        for (const gloox::Tag* child : root->findTagList(prototype->filterString()))
            if (std::unique_ptr<gloox::StanzaExtension> ext{prototype->newInstance(child)})
                delete ext->tag();
    std::vector<const gloox::Tag*> elements{root};
    for (const gloox::Tag* child : root->children())
        elements.push_back(child);
    for (const gloox::Tag* tag : elements) {
        ReadAndWrite<StanzaTransparent>(tag);
        ReadAndWrite<StanzaWhiteData>(tag);
    }
}

void ReadMap(const std::string& text) {
    MapXmlParser::TextMap map;
    MapXmlParser().toMap(text, map);
    MapXmlParser::TextMap again;
    MapXmlParser().toMap(MapXmlParser().toXml(map), again);
    fuzz::Check(again == map, "an additional-information map written out reads back otherwise");
}

constexpr char kOwnJid[] = "u1002@z/pc_win";
// The questions asked, by context: their targets.
const char* const kTargets[] = {"meeting.z", "u1003@z/pc", ""};

// Whether a reply from `from` is one the question to `target` may get: from the target, or for a
// question to the own server from the server, the own account or no one.
bool FromAsked(const gloox::JID& from, const std::string& target) {
    if (target.empty())
        return from.bare().empty() || from.bare() == "z" || from.bare() == gloox::JID(kOwnJid).bare();
    return from.bare() == gloox::JID(target).bare();
}

// A handler of one kind of push, and of the replies to the questions asked.
struct Recorder : gloox::IqHandler {
    explicit Recorder(int t) : type(t) {}
    bool handleIq(const gloox::IQ& iq) override {
        const char* service = serviceOfExtension(type);
        fuzz::Check(iq.findExtension(type) != nullptr, "a push reached the handler of another kind");
        fuzz::Check(
            !service || (iq.from().username().empty() && iq.from().server() == std::string(service) + ".z"),
            "a push taken from another address than its service");
        return false;
    }
    void handleIqID(const gloox::IQ& iq, int context) override {
        fuzz::Check(context >= 0 && context < 3 && FromAsked(iq.from(), kTargets[context]),
                    "a reply taken from another address than the question's target");
    }
    int type;
};

void ThroughEngine(const std::vector<std::unique_ptr<gloox::Tag>>& tags) {
    XmppEngine& engine = XmppEngine::instance();
    static Recorder* const recorders = [&engine] {
        engine.setJid(gloox::JID(kOwnJid));
        engine.registerStanzaExtension(new StanzaMeeting());
        engine.registerStanzaExtension(new StanzaCommand());
        engine.registerStanzaExtension(new StanzaLive());
        engine.registerStanzaExtension(new StanzaSystemConfig());
        static Recorder r[] = {Recorder(kExtMeeting), Recorder(kExtCommand), Recorder(kExtLive),
                               Recorder(kExtSystemConfig)};
        for (Recorder& one : r)
            engine.registerIqHandler(&one, one.type);
        return r;
    }();
    Recorder& asker = recorders[0];
    for (int i = 0; i < 3; ++i) {
        gloox::IQ iq(gloox::IQ::Get, gloox::JID(kTargets[i]), "q" + std::to_string(i + 1));
        engine.send(iq, &asker, i, false);
    }
    for (const auto& tag : tags)
        engine.handleTag(tag.get());
    engine.removeIDHandler(&asker);
}

// A call's members from the input's items, split as a call splits them; their numbers and times.
void ReadCall(const gloox::Tag* root) {
    std::map<CVT::Account, int> members;
    for (const gloox::Tag* item : root->findChildren("item")) {
        const std::string kind = item->findAttribute("kind");
        const int value = VideoCallManager::readInt(item->findAttribute("tel"));
        const long long wide = std::strtoll(kind.c_str(), nullptr, 10);
        fuzz::Check(VideoCallManager::readInt(kind) == (wide > INT_MAX   ? INT_MAX
                                                        : wide < INT_MIN ? INT_MIN
                                                                         : wide),
                    "a number read as another number");
        members[CVT::Account{item->findAttribute("jid"), VideoCallManager::readInt(kind)}] = value;
        parseTimeText(item->findAttribute("time").c_str());
    }
    VideoCallManager::AddressMap recipients, telephones;
    VideoCallManager::splitCallMembers(members, recipients, telephones);
    fuzz::Check(recipients.size() + telephones.size() == members.size(), "a member called twice or never");
    for (const auto& [account, value] : members)
        fuzz::Check(recipients.count(account.account) != telephones.count(account.account),
                    "a member both called and dialled");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Keep keep;
    gloox::Parser parser(&keep);
    std::string text(reinterpret_cast<const char*>(data), size);
    parser.feed(text);
    for (const auto& tag : keep.tags) {
        Read(tag.get());
        ReadCall(tag.get());
    }
    ThroughEngine(keep.tags);
    ReadMap(text);
    return 0;
}
