// The demo's live classes on its web service: one school with two classes and their members.
#include <string>

#include "DemoData.h"
#include "tavloservice/TavloService.h"

namespace demo {

namespace {

using vt::test::TavloService;

// Wraps finished JSON text; the remaining fields keep the defaults of Reply. One fixed etag is
// enough because the texts passed here are built from values that stay the same once
// FillLiveClasses has run. The text must be a complete JSON list or object, since the page's ask()
// hands on reply.data as an already parsed value.
TavloService::Reply Data(const std::string& data) {
    TavloService::Reply reply;
    reply.data = data;
    reply.etag = "demo-1";
    return reply;
}

// The arguments are pasted in unescaped, so they must hold no quotes or backslashes. The role is
// more than display text: classPage picks the head teachers by comparing it with "班主任", so another
// spelling would leave that person only in the table.
std::string Member(const std::string& id, const std::string& profile, const std::string& cls,
                   const std::string& name, const std::string& role) {
    // Each raw string stops at the first parenthesis followed by a quote, so the quote just before
    // that parenthesis still belongs to the JSON and opens the value that is appended next.
    // Dropping one of them breaks the object without a compile error.
    return R"({"classMemberId":")" + id + R"(","profileId":")" + profile + R"(","schoolId":")" +
           kDemoSchoolId + R"(","classId":")" + cls + R"(","name":")" + name + R"(","role":")" + role +
           R"(","update":0})";
}

// The count is given by the caller, not worked out, and is written as a bare number: Class("x01",
// "A", 4) holds "classId":"x01" and "count":4. The search page shows it, while the class page
// shows the length of the member list, so the two have to agree.
std::string Class(const std::string& id, const std::string& name, int count) {
    return R"({"classId":")" + id + R"(","schoolId":")" + kDemoSchoolId + R"(","name":")" + name +
           R"(","count":)" + std::to_string(count) + R"(,"update":0})";
}

// Looks for the id in quotes anywhere in the request's JSON, whatever its key. The quotes matter
// because class ids start with the school's id: with school "x" and class "x01", a body holding
// only "x01" does not match "x", as the closing quote is missing after the x.
bool Asks(const TavloService::Request& request, const std::string& id) {
    return request.body.find("\"" + id + "\"") != std::string::npos;
}

// The live-class pages of the web service, one page with two routes after "#": "/searchtavlo" (the
// add window's "找课堂": the schools of the signed-in user and their classes, searched by name) and
// "/editclass?classId=ID" (a class's "管理": the class, its school and its members with their
// roles). It asks the service's own operations; the login script names the user.
const char kClassPages[] = R"HTML(<!doctype html>
<html><head><meta charset="utf-8"><title>课堂</title>
<style>
body { margin: 0; font-family: sans-serif; font-size: 14px; color: #333; background: #f4f6f8; }
header { background: #22b8a0; color: #fff; padding: 12px 20px; display: flex; align-items: center; }
header h1 { font-size: 18px; margin: 0; flex: 1; }
header #who { font-size: 13px; }
main { padding: 16px 20px; }
.bar { display: flex; margin-bottom: 14px; }
.bar input { flex: 1; padding: 6px 8px; border: 1px solid #cfd6dc; border-radius: 3px; font-size: 14px; }
button { background: #22b8a0; color: #fff; border: 0; border-radius: 3px; padding: 6px 14px;
         margin-left: 8px; font-size: 14px; cursor: pointer; }
.card { background: #fff; border: 1px solid #e1e6ea; border-radius: 4px; padding: 12px 16px;
        margin-bottom: 12px; }
.school { display: flex; align-items: center; margin-bottom: 6px; }
.school img { width: 40px; height: 40px; border-radius: 20px; margin-right: 10px; }
.school b { font-size: 16px; }
.row { display: flex; align-items: center; padding: 8px 0; border-top: 1px solid #eef1f3; }
.row span { flex: 1; }
.muted { color: #8a929a; font-size: 13px; }
h2 { font-size: 20px; margin: 0 0 6px 0; }
table { width: 100%; border-collapse: collapse; margin-top: 8px; }
th, td { text-align: left; padding: 7px 4px; border-bottom: 1px solid #eef1f3; }
th { color: #8a929a; font-weight: normal; }
a { color: #1a9e89; text-decoration: none; }
</style></head>
<body>
<header><h1 id="title">找课堂</h1><span id="who">未登录</span></header>
<main id="main"></main>
<script>
var profileId = "";
var veltis = window.veltis || {};
veltis.initLoginInfo = function (jid, token, user) {
  document.getElementById("who").textContent = "已登录：" + user;
  profileId = String(jid).split("@")[0];
  route();
};
window.veltis = veltis;

function ask(op, body) {
  return fetch("/Tavlo/complex/" + op + ".do", {
    method: "POST", headers: {"Content-Type": "application/json;charset=UTF-8"}, body: JSON.stringify(body)
  }).then(function (r) { return r.json(); }).then(function (reply) { return reply.data; });
}
function add(parent, tag, text, cls) {
  var e = document.createElement(tag);
  if (text !== undefined) e.textContent = text;
  if (cls) e.className = cls;
  parent.appendChild(e);
  return e;
}
function show(title) {
  document.getElementById("title").textContent = title;
  var main = document.getElementById("main");
  main.innerHTML = "";
  return main;
}

function searchPage() {
  var main = show("找课堂");
  var bar = add(main, "div", undefined, "bar");
  var input = add(bar, "input");
  input.id = "query";
  input.placeholder = "输入学校或班级名称";
  var go = add(bar, "button", "搜索");
  var list = add(main, "div");
  list.id = "results";
  var schools = [];
  function render() {
    var q = input.value.trim();
    list.innerHTML = "";
    var shown = 0;
    schools.forEach(function (s) {
      var classes = s.classes.filter(function (c) {
        return !q || s.name.indexOf(q) >= 0 || c.name.indexOf(q) >= 0;
      });
      if (!classes.length) return;
      var card = add(list, "div", undefined, "card");
      var head = add(card, "div", undefined, "school");
      if (s.imageUrl) add(head, "img").src = s.imageUrl;
      var names = add(head, "div");
      add(names, "b", s.name);
      add(names, "div", s.introduction || "", "muted");
      classes.forEach(function (c) {
        var row = add(card, "div", undefined, "row");
        add(row, "span", c.name);
        add(row, "span", c.count + " 名成员", "muted");
        var open = add(row, "a", "查看班级");
        open.href = "#/editclass?classId=" + encodeURIComponent(c.classId);
        shown++;
      });
    });
    if (!shown) add(list, "div", q ? "没有找到相关课堂" : "暂无课堂", "muted");
  }
  go.onclick = render;
  input.onkeydown = function (e) { if (e.key === "Enter") render(); };
  ask("getSchoolsOfProfile", {etag: "", profileId: profileId}).then(function (found) {
    return Promise.all((found || []).map(function (s) {
      return ask("getClassesOfProfile", {etag: "", profileId: profileId, schoolId: s.schoolId})
        .then(function (classes) { s.classes = classes || []; return s; });
    }));
  }).then(function (all) { schools = all; render(); });
}

function classPage(classId) {
  var main = show("班级管理");
  var card = add(main, "div", undefined, "card");
  card.id = "class";
  add(card, "div", "正在载入…", "muted");
  ask("getClass", {classId: classId}).then(function (c) {
    card.innerHTML = "";
    if (!c || !c.classId) {
      add(card, "div", "没有找到这个班级", "muted");
      return;
    }
    add(card, "h2", c.name);
    var school = add(card, "div", "", "muted");
    var head = add(card, "div", "", "muted");
    var table = add(card, "table");
    var header = add(table, "tr");
    add(header, "th", "姓名");
    add(header, "th", "身份");
    ask("getSchool", {schoolId: c.schoolId}).then(function (s) {
      school.textContent = "学校：" + (s && s.name ? s.name : c.schoolId);
    });
    ask("getClassMembers", {classId: classId, etag: ""}).then(function (members) {
      members = members || [];
      var teachers = members.filter(function (m) { return m.role === "班主任"; })
                            .map(function (m) { return m.name; });
      head.textContent = "班主任：" + (teachers.join("、") || "无") + "　成员：" + members.length + " 人";
      members.forEach(function (m) {
        var row = add(table, "tr");
        add(row, "td", m.name);
        add(row, "td", m.role);
      });
    });
  });
  var back = add(main, "a", "返回找课堂");
  back.href = "#/searchtavlo";
}

function route() {
  var found = decodeURIComponent(location.hash).match(/^#\/editclass\?classId=(.*)$/);
  if (found) classPage(found[1]);
  else searchPage();
}
window.addEventListener("hashchange", route);
route();
</script>
</body></html>
)HTML";

}  // namespace

void FillLiveClasses(TavloService& web) {
    web.AddFile(kClassPagesPath, kClassPages);
    // The same path serves twice: with its leading slash to register the picture, and without it
    // behind web.base() in the school's imageUrl, which fits a base ending in a slash.
    const std::string logoPath = "/demo/tavlo/school-" + std::string(kDemoSchoolId) + ".bmp";
    web.AddFile(logoPath, DemoAvatarPicture(64, 3, true));
    // One school object, sent bare by getSchool and inside a list by getSchoolsOfProfile. No
    // quotes stand around the image address because JsonText supplies the whole JSON string,
    // quotes included.
    const std::string school = R"({"schoolId":")" + std::string(kDemoSchoolId) +
                               R"(","name":"晨星艺术学校","introduction":"演示的直播课堂学校",)"
                               R"("imageUrl":)" +
                               TavloService::JsonText(web.base() + logoPath.substr(1)) +
                               R"(,"status":"1","liveServiceStatus":"1","update":0})";
    // Alice and Bob are taken by position, and their names are typed out again in the member lists
    // below, so reordering Users() would pair the names with the wrong profiles.
    const std::string alice = Users()[0].account.node;
    const std::string bob = Users()[1].account.node;
    // Class ids extend the school's id, and member ids extend the class's id by one more digit:
    // school "x" gives class "x01" and its first member "x011".
    const std::string piano = std::string(kDemoSchoolId) + "01";
    const std::string drawing = std::string(kDemoSchoolId) + "02";
    // The responders below capture by value, which for these references copies the DemoPerson
    // itself. Nothing they hold refers to this function's locals, so they can run after it has
    // returned.
    const DemoPerson& pupil1 = kClassPeople[0];
    const DemoPerson& pupil2 = kClassPeople[1];
    const DemoPerson& teacher = kClassPeople[2];
    web.SetReply("isOpenTavlo", TavloService::Reply{10000200, "true", {}, {}, {}});
    // Whatever profile asks, the answer is this one school; the request's profileId is not looked
    // at.
    web.SetReply("getSchoolsOfProfile", Data("[" + school + "]"));
    web.SetReply("getSchool", Data(school));
    web.SetResponder("getClassesOfProfile", [=](const TavloService::Request& request) {
        // The page asks once for each school it was given, so a request that names another school
        // gets an empty list, which the page leaves out of its results.
        if (!Asks(request, kDemoSchoolId))
            return Data("[]");
        // The counts 4 and 3 are the lengths of the two lists in getClassMembers; adding a member
        // there means changing the number here and in getClass.
        return Data("[" + Class(piano, "钢琴一班", 4) + "," + Class(drawing, "少儿绘画班", 3) + "]");
    });
    // Answers with a single object, not a list, as classPage reads name and schoolId straight from
    // it.
    web.SetResponder("getClass", [=](const TavloService::Request& request) {
        if (Asks(request, piano))
            return Data(Class(piano, "钢琴一班", 4));
        // For an unknown class the empty object has no classId, which is what makes classPage show
        // its "没有找到这个班级" text and skip the school and member requests.
        return Data(Asks(request, drawing) ? Class(drawing, "少儿绘画班", 3) : "{}");
    });
    // Alice teaches the piano class (its "管理" button shows for her); Bob is in both
    web.SetResponder("getClassMembers", [=](const TavloService::Request& request) {
        // Gives the four members behind the piano class's count. The table keeps this order, and
        // the one "班主任" entry also fills the line above it.
        if (Asks(request, piano))
            return Data("[" + Member(piano + "1", alice, piano, "Alice", "班主任") + "," +
                        Member(piano + "2", bob, piano, "Bob", "学生") + "," +
                        Member(piano + "3", pupil1.node, piano, pupil1.name, "学生") + "," +
                        Member(piano + "4", pupil2.node, piano, pupil2.name, "学生") + "]");
        // Alice is a parent here and a teacher in the piano class: the role belongs to the
        // membership, not to the profile, so one account can be seen in both positions.
        if (Asks(request, drawing))
            return Data("[" + Member(drawing + "1", teacher.node, drawing, teacher.name, "班主任") + "," +
                        Member(drawing + "2", bob, drawing, "Bob", "学生") + "," +
                        Member(drawing + "3", alice, drawing, "Alice", "家长") + "]");
        return Data("[]");
    });
    // Acknowledges the request without touching the lists, which the responders build from their
    // captured values, so the class keeps the same members afterwards.
    web.SetReply("removeClassMember", TavloService::Reply{});
}

}  // namespace demo
