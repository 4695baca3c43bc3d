// What the service's directory namespaces serve: the rooms of "conference.solvar", the service
// accounts and advertisement spaces of "service.solvar", the presences of "presence.solvar", the
// values of "systemConfig.solvar", and the terminal reports "collection.solvar" received. Tests read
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

    Room* FindRoom(const std::string& jid) {
        for (Room& room : rooms)
            if (room.jid == jid)
                return &room;
        return nullptr;
    }
};

}  // namespace vt::svc
