// The feed page of the moments window ("optHome"): the moments in pages with their counters, likes
// and deletion, and the person header above them. Its controls are the window's (the page's part of
// MomentsWnd.xml); the window hands it the clicks, messages and timers that are the page's. UI thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MomentsLogic/MomentsPaging.h"
#include "Records/MomentRecords.h"
#include "dui/UIlib.h"

class CMomentsWnd;
struct ClientServices;
struct stMemberDetailInfo;
struct stMemberSummary;

class CMomentFeedPage {
public:
    CMomentFeedPage(CMomentsWnd& wnd, const ClientServices& services);
    ~CMomentFeedPage();

    // The window's controls are there: the list of the shown key's page.
    void Init();
    DuiLib::CContainerUI* List() const { return m_list; }

    void Refresh();
    void LoadOlder();
    // The refresh's guard ran out, or its answer came.
    void EndRefresh() { m_paging.EndRefresh(); }
    std::string FirstId() const;
    std::string LastId() const;
    DuiLib::CControlUI* FindItem(const std::string& momentId) const;
    int ItemCount() const;
    // A page of moments arrived (kind as the moments service answers).
    void OnPage(int kind, std::vector<stMoment>& list);
    void OnDeleted(const std::string& momentId);

    // The header's person: the details when they came (then kept), else the summary.
    void UpdateHeader(const stMemberDetailInfo* detail, const stMemberSummary* summary);
    bool HasHeaderDetails() const { return m_header != nullptr; }

    // The clicks on a moment's publisher, like and delete buttons.
    void OnPublisherAvatar(const std::string& jid);
    void OnLike(DuiLib::TNotifyUI& msg);
    void OnDelete(const std::string& momentId);
    // The answer whether the publisher asked about shares an organisation with the user.
    void OnSameOrgResult(bool same);

private:
    void InitItem(DuiLib::CControlUI* item, const stMoment& moment);
    void FillText(DuiLib::CControlUI* item, const stMoment& moment, const stMomentContent& content,
                  int* height);
    void FillPictures(DuiLib::CControlUI* item, const stMomentContent& content, int* height);
    void FillFiles(DuiLib::CControlUI* item, const stMomentContent& content, int* height);
    void FillLink(DuiLib::CControlUI* item, const stMomentContent& content, int* height);
    int FillForwarded(DuiLib::CControlUI* item, const stMoment& moment);
    void SetCounters(DuiLib::CControlUI* item, const stMoment& moment);
    void RemoveItem(DuiLib::CControlUI* item);
    // Every item goes; the paging's end goes too unless the paging has cleared it itself.
    void Clear(bool pagingToo = true);

    CMomentsWnd& m_wnd;
    const ClientServices& m_services;
    DuiLib::CContainerUI* m_list = nullptr;
    CListPaging m_paging;
    std::string m_sameOrgMember;  // the user part asked about
    std::shared_ptr<stMemberDetailInfo> m_header;
};
