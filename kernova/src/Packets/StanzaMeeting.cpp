/*
 * Turns a received "meeting" element into the object that decodes it. The classes share one filter
 * and one extension type, so the element name cannot tell them apart; newInstance hands the
 * element to dispatch, which compares the action attribute and calls the matching class's
 * constructor. In the other direction meetingTag supplies the outer element to which the derived
 * tag() methods add their children.
 */
#include "Packets/StanzaMeeting.h"

#include "Packets/Namespaces.h"
#include "Packets/StanzaChangeStatus.h"
#include "Packets/StanzaCloseMeeting.h"
#include "Packets/StanzaCreateMeeting.h"
#include "Packets/StanzaHangUp.h"
#include "Packets/StanzaMeetInfoUpdate.h"
#include "Packets/StanzaMeetListUpdate.h"
#include "Packets/StanzaMemberUpdate.h"
#include "Packets/StanzaModifyMeetingInfo.h"
#include "Packets/StanzaQueryMeetingInfo.h"
#include "Packets/StanzaQueryStatus.h"
#include "Packets/StanzaReplaceEnd.h"
#include "Packets/StanzaRequestDemonstrate.h"
#include "Packets/StanzaSetRole.h"
#include "Packets/StanzaSyncMeetingMember.h"
#include "Packets/StanzaSyncMeetingRecord.h"
#include "Packets/StanzaTransparent.h"
#include "Packets/StanzaWhiteData.h"

StanzaMeeting::StanzaMeeting() : gloox::StanzaExtension(kExtMeeting) {}

// Keeps the action word as received. Derived classes that start from the default constructor
// instead have to set m_action themselves.
StanzaMeeting::StanzaMeeting(const gloox::Tag* tag) : gloox::StanzaExtension(kExtMeeting) {
    if (tag)
        m_action = tag->findAttribute("action");
}

StanzaMeeting::~StanzaMeeting() = default;

const std::string& StanzaMeeting::filterString() const {
    // Built on the first call and kept for the life of the program, since callers receive a
    // reference to it.
    static const std::string filter = filterPath("meeting", kNsMeeting);
    return filter;
}

gloox::StanzaExtension* StanzaMeeting::newInstance(const gloox::Tag* tag) const { return dispatch(tag); }

// Returns a new object that the caller owns. A null element counts as an empty action and ends in
// the plain StanzaMeeting at the bottom. A new action word needs a branch here before its class
// can be created from received data.
StanzaMeeting* StanzaMeeting::dispatch(const gloox::Tag* tag) {
    const std::string action = tag ? tag->findAttribute("action") : std::string();
    if (action == "create")
        return new StanzaCreateMeeting(tag);
    if (action == "close")
        return new StanzaCloseMeeting(tag);
    if (action == "query-status")
        return new StanzaQueryStatus(tag);
    if (action == "modify-meeting-info")
        return new StanzaModifyMeetingInfo(tag);
    if (action == "query-meeting-info")
        return new StanzaQueryMeetingInfo(tag);
    // Both words carry the same kind of data; StanzaSyncData later tells them apart to learn
    // whether more changes wait. The element cannot be null here, because a null one has an empty
    // action.
    if (action == "syn" || action == "synAlert") {
        const std::string dataId = tag->findAttribute("data-id");
        if (dataId == "001")
            return new StanzaSyncMeetingRecord(tag);
        if (dataId == "002")
            return new StanzaSyncMeetingMember(tag);
        // Without a known data id there is no class to decode the entries, so callers must expect
        // null.
        return nullptr;
    }
    if (action == "change-status")
        return new StanzaChangeStatus(tag);
    if (action == "transparent")
        return new StanzaTransparent(tag);
    if (action == "data-wb")
        return new StanzaWhiteData(tag);
    if (action == "meetlistupdate")
        return new StanzaMeetListUpdate(tag);
    if (action == "memupdate")
        return new StanzaMemberUpdate(tag);
    if (action == "replace")
        return new StanzaReplaceEnd(tag);
    if (action == "meetinfoupdate")
        return new StanzaMeetInfoUpdate(tag);
    if (action == "hangup")
        return new StanzaHangUp(tag);
    if (action == "set-role")
        return new StanzaSetRole(tag);
    if (action == "request-demonstrate")
        return new StanzaRequestDemonstrate(tag);
    // Any other word, "delete-member" for example, gives a base object that still reports it
    // through action().
    return new StanzaMeeting(tag);
}

gloox::Tag* StanzaMeeting::meetingTag(const std::string& action) {
    auto* t = new gloox::Tag("meeting");
    t->setXmlns(kNsMeeting);
    // The base class's tag() passes an empty action and so gets an element without the attribute.
    if (!action.empty())
        t->addAttribute("action", action);
    return t;
}

gloox::Tag* StanzaMeeting::tag() const { return meetingTag(std::string()); }

gloox::StanzaExtension* StanzaMeeting::clone() const {
    // Copies the action alone; derived classes with fields of their own need their own clone.
    auto* copy = new StanzaMeeting();
    copy->m_action = m_action;
    return copy;
}
