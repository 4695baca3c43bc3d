// The live-class service's answers as the client core reads their rows: every object of the
// answer read as a school, a class and a class member.
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Logic/TavloMgr.h"

namespace {

void ReadRows(const rapidjson::Value& value) {
    std::vector<const rapidjson::Value*> pending{&value};
    while (!pending.empty()) {
        const rapidjson::Value* v = pending.back();
        pending.pop_back();
        stSchool school;
        CTavloMgr::ReadSchool(*v, school);
        stClass cls;
        CTavloMgr::ReadClass(*v, cls);
        stTavloMember member;
        CTavloMgr::ReadMember(*v, member);
        if (v->IsObject())
            for (const auto& m : v->GetObject())
                pending.push_back(&m.value);
        else if (v->IsArray())
            for (const auto& item : v->GetArray())
                pending.push_back(&item);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rapidjson::Document doc;
    doc.Parse(reinterpret_cast<const char*>(data), size);
    if (!doc.HasParseError())
        ReadRows(doc);
    return 0;
}
