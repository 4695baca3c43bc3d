// What the service's directory namespaces serve: the rooms of "conference.solvar", the service
// accounts and advertisement spaces of "service.solvar", the presences of "presence.solvar", the
// values of "systemConfig.solvar", the terminal reports "collection.solvar" received, and the
// moments of "workline.solvar". Tests read
// and change it through ScriptedService::Directory() inside ScriptedService::Locked; the handlers
// use it on the service thread.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vt::svc {

struct DirectoryData {
    struct Room {
        std::string jid, name, subject, avatar, orgid;
        int type = 0;
        bool notice = true;
        bool deleted = false;  // listed with "delete" '1'
        std::vector<std::pair<std::string, int>>
            members;                                // bare JID, affiliation (3 owner, 4 admin, 2 member)
        std::map<std::string, std::string> config;  // configuration fields as set
        int atCount = 0;                            // @all mentions used this month
    };
    std::vector<Room> rooms;
    std::string roomsEtag = "r1";                    // a query with this tag gets no items
    std::map<std::string, std::string> memberEtags;  // room -> tag of its member list ("m1" when unset)
    int nextRoom = 1;

    struct Service {
        std::string jid, name, url, icon, remark;
        std::string oper = "add";
        int64_t sort = 0;
    };
    std::vector<Service> services;
    bool servicesFullScale = true;
    std::string servicesEtag = "s1";

    struct AdPicture {
        std::string id, adurl, url;
        std::string oper = "add";
        int64_t sort = 0;
    };
    std::map<std::string, std::vector<AdPicture>> adPictures;  // location -> pictures
    std::map<std::string, int> adIntervals;
    bool adsFullScale = true;

    std::map<std::string, int> presences;  // full JID -> presence (0 available .. 5 unavailable)

    std::map<std::string, std::string> config;  // system configuration values
    // "$time" when config does not set it: the service's local time as "YYYYMMDDhhmmssSSS"
    bool liveTime = false;

    std::vector<std::string> reports;  // terminal reports received, as their XML

    // The moments service (forms in the README, "Moments").
    struct MomentComment {
        std::string id, jid, toJid, parentId, content, time;  // time: 14 digits
    };
    struct Moment {
        std::string id, publisher, sections, time;  // id: six digits; sections: the content's XML
        std::string transferId, transferJid, transferDetail;
        std::vector<MomentComment> comments;
        std::vector<std::pair<std::string, int64_t>> likes;  // JID, etag
        bool deleted = false;                                // listed with opt "delete"
        std::string etag = "1";
    };
    struct MomentMessage {
        int64_t msgId = 0, nextId = 0;
        int type = 1, flag = 1;
        std::string owner;  // the bare JID whose list holds it
        std::string from, publisher, momentId, id, pid, content, detail, time;
    };
    struct Moments {
        std::vector<Moment> moments;          // ascending ids
        std::vector<MomentMessage> messages;  // ascending msgIds
        // list -> etag: "feed", a publisher's bare JID, "messages:" + the user's bare JID; "1" when
        // unset. A refresh with the list's etag gets an unchanged list ("refresh" with its deleted
        // moments), any other a fresh list ("new").
        std::map<std::string, std::string> etags;
        std::map<std::string, std::pair<int, int>> unread;  // bare JID -> unsend, recnewmsg
        std::string nextError;                              // the next request is refused with this code
        int nextId = 200001;
        Moment* Find(const std::string& id) {
            for (Moment& m : moments)
                if (m.id == id)
                    return &m;
            return nullptr;
        }
    } moments;

    Room* FindRoom(const std::string& jid) {
        for (Room& room : rooms)
            if (room.jid == jid)
                return &room;
        return nullptr;
    }
};

}  // namespace vt::svc
