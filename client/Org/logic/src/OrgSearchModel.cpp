#include "OrgLogic/OrgMgrLogic.h"

#include "Services/OrgService.h"

bool COrgSearchModel::Search(const std::string& text) {
    m_resultsShown = true;
    m_newSearch = true;
    if (text.empty() || text == kOrgSearchPlaceholder || text == m_lastKeyword)
        return false;
    m_page = 0;
    m_org.SearchOrgSummaryAsync(text, m_page);
    m_page = 1;
    m_lastKeyword = text;
    return true;
}

bool COrgSearchModel::OnWheel(int position, int range, const std::string& text) {
    if (!m_more || position <= range * 4 / 5)
        return false;
    m_org.SearchOrgSummaryAsync(text, m_page);
    ++m_page;
    return true;
}

std::vector<stOrgRow> COrgSearchModel::OnPage(const std::vector<std::shared_ptr<stOrgSummary>>* page) {
    std::vector<stOrgRow> rows;
    if (page && !page->empty()) {
        m_newSearch = false;
        m_more = page->size() >= static_cast<size_t>(kOrgSearchPageSize);
        for (const auto& summary : *page) {
            if (!summary)
                continue;
            stOrgRow row;
            row.orgId = summary->orgid;
            row.name = summary->name;
            row.countText = MemberCountText(summary->mbrcount);
            row.logo = summary->logo;
            row.type = std::atoi(summary->agreetype.c_str());
            row.page = m_mgr.MembershipPage(summary->orgid);
            rows.push_back(row);
        }
    } else if (m_newSearch) {
        m_resultsShown = false;
    }
    return rows;
}

JoinStep COrgSearchModel::Join(bool online, const std::string& agreeType) const {
    if (!online)
        return JoinStep::Offline;
    if (m_mgr.Memberships().size() > static_cast<size_t>(kMaxOrgs - 1))
        return JoinStep::Limit;
    return std::atoi(agreeType.c_str()) == 1 ? JoinStep::AskCode : JoinStep::Apply;
}

void COrgSearchModel::Apply(const std::string& orgId, const std::string& code, const stMemberSummary* self) {
    stOrgApplyInfo application;
    application.orgId = orgId;
    application.keyCode = code;
    if (self) {
        application.profileId = std::to_string(self->profileid);
        application.userName = application.profileId;
        application.name = self->name;
    }
    m_pendingOrg = orgId;
    m_org.AddMemberAsync(application);
}

stJoinAnswer COrgSearchModel::OnAnswer(bool withCode, bool ok, const std::string& text) {
    stJoinAnswer answer;
    if (!ok) {
        if (text == kLimitRefusal)
            answer.message = kServiceLimitText;
        else
            answer.message = withCode ? kWrongCodeText : kApplyFailedText;
        return answer;
    }
    if (withCode)
        answer.closeJoined = true;
    else
        answer.appliedOrgId = m_pendingOrg;
    return answer;
}
