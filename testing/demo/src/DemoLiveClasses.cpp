// The demo's live classes on its web service: one school with two classes and their members.
#include <string>

#include "DemoData.h"
#include "tavloservice/TavloService.h"

namespace demo {

namespace {

using vt::test::TavloService;

TavloService::Reply Data(const std::string& data) {
    TavloService::Reply reply;
    reply.data = data;
    reply.etag = "demo-1";
    return reply;
}

std::string Member(const std::string& id, const std::string& profile, const std::string& cls,
                   const std::string& name, const std::string& role) {
    return R"({"classMemberId":")" + id + R"(","profileId":")" + profile + R"(","schoolId":")" +
           kDemoSchoolId + R"(","classId":")" + cls + R"(","name":")" + name + R"(","role":")" + role +
           R"(","update":0})";
}

std::string Class(const std::string& id, const std::string& name, int count) {
    return R"({"classId":")" + id + R"(","schoolId":")" + kDemoSchoolId + R"(","name":")" + name +
           R"(","count":)" + std::to_string(count) + R"(,"update":0})";
}

bool Asks(const TavloService::Request& request, const std::string& id) {
    return request.body.find("\"" + id + "\"") != std::string::npos;
}

}  // namespace

void FillLiveClasses(TavloService& web) {
    const std::string logoPath = "/demo/tavlo/school-" + std::string(kDemoSchoolId) + ".bmp";
    web.AddFile(logoPath, DemoAvatarPicture(64, 3, true));
    const std::string school = R"({"schoolId":")" + std::string(kDemoSchoolId) +
                               R"(","name":"晨星艺术学校","introduction":"演示的直播课堂学校",)"
                               R"("imageUrl":)" +
                               TavloService::JsonText(web.base() + logoPath.substr(1)) +
                               R"(,"status":"1","liveServiceStatus":"1","update":0})";
    const std::string alice = Users()[0].account.node;
    const std::string bob = Users()[1].account.node;
    const std::string piano = std::string(kDemoSchoolId) + "01";
    const std::string drawing = std::string(kDemoSchoolId) + "02";
    const DemoPerson& pupil1 = kClassPeople[0];
    const DemoPerson& pupil2 = kClassPeople[1];
    const DemoPerson& teacher = kClassPeople[2];
    web.SetReply("isOpenTavlo", TavloService::Reply{10000200, "true", {}, {}, {}});
    web.SetReply("getSchoolsOfProfile", Data("[" + school + "]"));
    web.SetReply("getSchool", Data(school));
    web.SetResponder("getClassesOfProfile", [=](const TavloService::Request& request) {
        if (!Asks(request, kDemoSchoolId))
            return Data("[]");
        return Data("[" + Class(piano, "钢琴一班", 4) + "," + Class(drawing, "少儿绘画班", 3) + "]");
    });
    web.SetResponder("getClass", [=](const TavloService::Request& request) {
        return Data(Asks(request, piano) ? Class(piano, "钢琴一班", 4) : Class(drawing, "少儿绘画班", 3));
    });
    // Alice teaches the piano class (its "管理" button shows for her); Bob is in both
    web.SetResponder("getClassMembers", [=](const TavloService::Request& request) {
        if (Asks(request, piano))
            return Data("[" + Member(piano + "1", alice, piano, "Alice", "班主任") + "," +
                        Member(piano + "2", bob, piano, "Bob", "学生") + "," +
                        Member(piano + "3", pupil1.node, piano, pupil1.name, "学生") + "," +
                        Member(piano + "4", pupil2.node, piano, pupil2.name, "学生") + "]");
        if (Asks(request, drawing))
            return Data("[" + Member(drawing + "1", teacher.node, drawing, teacher.name, "班主任") + "," +
                        Member(drawing + "2", bob, drawing, "Bob", "学生") + "," +
                        Member(drawing + "3", alice, drawing, "Alice", "家长") + "]");
        return Data("[]");
    });
    web.SetReply("removeClassMember", TavloService::Reply{});
}

}  // namespace demo
