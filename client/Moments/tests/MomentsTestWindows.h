// The window factory of the moments tests: the moments windows as the program keeps them, and the
// other windows they open, recorded.
#pragma once

#include "picvane/Picvane.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Moments/MomentsWindows.h"
#include "Moments/MomentsWnd.h"
#include "Services/ClientWindows.h"
#include "testing/FakeServices.h"
#include "testing/FakeWindows.h"

namespace momentstest {

// The moments service's fake with the contents the test gives by their text.
class ContentMoments : public FakeMomentsService {
public:
    stMomentContent ReadContent(const std::string& text) override {
        auto it = contents.find(text);
        if (it != contents.end())
            return it->second;
        stMomentContent plain;
        plain.text = text;
        return plain;
    }
    std::map<std::string, stMomentContent> contents;
};

class RecordingWindows : public CFakeClientWindows {
public:
    explicit RecordingWindows(const ClientServices* services) : moments(services) {}

    void ShowMoments(const std::string& key) override { moments.Show(key); }
    void ShowMomentsAt(const std::vector<std::shared_ptr<CFileDetail>>& files,
                       const std::string& receiver) override {
        moments.ShowAt(files, receiver);
    }
    void ShareToMoments(HWND, const stShareInfo& share) override {
        stMomentRichText text{
            share.title, share.abstract, share.iconUrl, share.url, share.fromUrl, share.from, ""};
        moments.ShowForShare(text);
    }
    void RefreshMomentsWindows() override {
        ++refreshes;
        moments.RefreshAll();
    }
    void ShowMomentsDetailsWnd(const std::string& momentId, bool forward) override {
        details.emplace_back(momentId, forward);
    }
    void RefreshMomentDetails(const std::string& momentId) override { detailRefreshes.push_back(momentId); }
    void ShowSelfGroupDetailWnd(const std::string& roomJid) override { groupCards.push_back(roomJid); }
    void ShowImage(const std::vector<std::string>& list, const std::string& current) override {
        images.emplace_back(list, current);
    }
    void OpenPage(const std::string& url) override { pages.push_back(url); }
    void ShowMemberCard(const std::string& id, bool) override { cards.push_back(id); }
    void OpenMessageMenu(HWND, int, int, const stMessageMenuRequest& request) override {
        pictureMenus.push_back(request.picturePath);
    }
    void OpenMenu(ClientMenu menu, HWND, int, int) override { menus.push_back(menu); }
    // The moment receivers' selector: the request as the program's preset makes it, minus the
    // count.
    void ShowSelectReceiversForMoment(HWND parent, std::shared_ptr<stSelection> chosen,
                                      std::shared_ptr<stChosenMap> trees,
                                      std::function<void(int result)> done) override {
        auto param = std::make_shared<stSelectUserParam>();
        param->title = "请选择接收人";
        param->maxPeople = -1;
        param->selection = std::move(chosen);
        param->chosenTrees = std::move(trees);
        ShowSelectUserWnd(parent, std::move(param), std::move(done));
    }
    // The selector answers with what selectorAnswer makes of the request (2 without one).
    void ShowSelectUserWnd(HWND, std::shared_ptr<stSelectUserParam> param,
                           std::function<void(int result)> done) override {
        selectorRequests.push_back(*param);
        const int result = selectorAnswer ? selectorAnswer(*param) : 2;
        if (done)
            done(result);
    }

    CMomentsWindows moments;
    std::vector<ClientMenu> menus;
    std::vector<stSelectUserParam> selectorRequests;
    std::function<int(stSelectUserParam&)> selectorAnswer;
    int refreshes = 0;
    std::vector<std::pair<std::string, bool>> details;
    std::vector<std::string> detailRefreshes, groupCards, pages, cards, pictureMenus;
    std::vector<std::pair<std::vector<std::string>, std::string>> images;
};

// The desktop of a moments window, recorded: the files opened and shown in their folder, and the
// path the save dialog answers ("" cancels it).
struct RecordingDesktop {
    template <typename Wnd>
    void Attach(Wnd* wnd) {
        wnd->SetDesktop(
            [this](const std::string& path) {
                opened.push_back(path);
                return true;
            },
            [this](const std::string& path) {
                shownInFolder.push_back(path);
                return true;
            },
            [this](std::string& path) {
                if (savePath.empty())
                    return false;
                path = savePath;
                return true;
            });
    }
    std::vector<std::string> opened, shownInFolder;
    std::string savePath;
};

// The picture control's report of a text it pastes (WM_NOTIFY 0x800) to window, as sent by the
// text services from.
inline void SendPaste(HWND window, const std::string& pasted, UINT_PTR from) {
    NMPICVANETEXT note{};
    note.hdr.hwndFrom = window;
    note.hdr.idFrom = from;
    note.hdr.code = kPicvaneNotifyPaste;
    note.text = pasted.c_str();
    ::SendMessage(window, WM_NOTIFY, from, reinterpret_cast<LPARAM>(&note));
}

}  // namespace momentstest
