// Live-class records of the live-class manager, as the store reads and writes them.
#pragma once

#include <string>

struct stSchool {
    std::string id;
    std::string profileid;
    std::string orgid;
    std::string name;
    std::string type;
    std::string description;
    std::string imageurl;
    std::string status;
    std::string liveservicestatus;
    int updateFlag = 0;  // not stored: -1 deleted, 0 or 1 present
};

struct stClass {
    std::string id;
    std::string profileid;
    std::string schoolid;
    std::string name;
    int membercount = 0;
    int weight = 0;  // not stored
    std::string hash;
    int updateFlag = 0;  // not stored
};

struct stTavloMember {
    std::string id;
    std::string reserved;  // not stored
    std::string profileid;
    std::string schoolid;
    std::string classid;
    std::string name;
    std::string role;
    int weight = 0;  // not stored
    std::string hash;
    std::string pyName;
    std::string pyjcName;
    int updateFlag = 0;  // not stored
};
