#include "Data/DataMgr.h"
#include "Rows.h"
#include "LogLine.h"

using namespace datarows;

bool CDataMgr::AddMemberInfo(stMemberInfo& info)
{
    CAutoLock lock(m_lockMembers);
    if (!m_tbMembers) {
        VT_LOG_ERROR("m_tbMembers == nullptr");
        return false;
    }
    if (!m_tbMembers->open(sql::Condition::equals("profileid", info.profileid)))
        return false;
    sql::Record fresh(m_tbMembers->fields());
    sql::Record* row = m_tbMembers->getTopRecord();
    const bool exists = row != nullptr;
    if (!exists) {
        row = &fresh;
        row->setInteger(kProfileId, info.profileid);
    }
    if (info.phoneticize.empty())
        getChsPhoneticize(info.name, info.phoneticize);
    row->setString(kJid, info.jid);
    row->setString(kAvatar, info.avatar);
    row->setString(kName, info.name);
    row->setInteger(kGender, info.gender);
    row->setString(kMobile, info.mobile);
    row->setString(kActived, info.actived);
    row->setString(kPhoneticize, info.phoneticize);
    row->setString(kType, info.type);
    row->setString(kImproved, info.improved);
    row->setString(kEduId, info.eduId);
    row->setString(kUserdata, info.userdata);
    return exists ? m_tbMembers->updateRecord(row) : m_tbMembers->addRecord(row);
}

bool CDataMgr::AddOrUpdateMemberProfile(stMemberDetailInfo& info)
{
    CAutoLock lock(m_lockMembers);
    if (!m_tbMembers || !m_tbMembers->open(sql::Condition::equals("profileid", info.profileid)))
        return false;
    std::string keptEduId;
    if (const sql::Record* stored = m_tbMembers->getTopRecord())
        keptEduId = Text(stored, kEduId);
    if (info.phoneticize.empty())
        getChsPhoneticize(info.name, info.phoneticize);
    sql::Record r(m_tbMembers->fields());
    r.setInteger(kProfileId, info.profileid);
    r.setString(kJid, info.jid);
    r.setString(kAvatar, info.avatar);
    r.setString(kName, info.name);
    r.setInteger(kGender, info.gender);
    r.setString(kEmail, info.email);
    r.setString(kMobile, info.mobile);
    r.setString(kBirthday, info.birthday);
    r.setString(kTel, info.tel);
    r.setString(kAddress, info.address);
    r.setString(kActived, info.actived);
    r.setString(kPhoneticize, info.phoneticize);
    r.setString(kType, info.type);
    r.setString(kImproved, info.improved);
    r.setString(kEduId, info.eduId);
    r.setString(kSchool, info.school);
    r.setString(kHometown, info.hometown);
    r.setString(kUserdata, info.userdata);
    if (!keptEduId.empty())
        r.setInteger(kEduId, sql::Value(keptEduId).asInteger());  // a profile keeps its eduId
    return m_tbMembers->updateoraddRecord(&r, kProfileId) != 0;
}

stMemberInfo* CDataMgr::GetMemberProfileByJid(const std::string& jid)
{
    CAutoLock lock(m_lockMembers);
    if (!m_tbMembers || !m_tbMembers->open(sql::Condition::equals("jid", jid)))
        return nullptr;
    const sql::Record* r = m_tbMembers->getTopRecord();
    if (!r)
        return nullptr;
    auto* m = new stMemberInfo;
    m->profileid = Int(r, kProfileId);
    m->jid = Text(r, kJid);
    m->avatar = Text(r, kAvatar);
    m->name = Text(r, kName);
    m->gender = static_cast<int>(Int(r, kGender));
    m->mobile = Text(r, kMobile);
    m->actived = Text(r, kActived);
    return m;
}

stDetailMembers* CDataMgr::GetMemberInfo(const std::string& value, const std::string& key)
{
    sql::Condition where = key == "profileid" ? sql::Condition::equals("profileid", value)
                                              : sql::Condition::equals("mobile", value);
    auto detail = std::make_unique<stDetailMembers>();
    {
        CAutoLock lock(m_lockMembers);
        if (!m_tbMembers || !m_tbMembers->open(where))
            return nullptr;
        const sql::Record* r = m_tbMembers->getTopRecord();
        if (!r)
            return nullptr;
        auto m = std::make_shared<stMemberDetailInfo>();
        m->profileid = Int(r, kProfileId);
        m->jid = Text(r, kJid);
        m->avatar = Text(r, kAvatar);
        m->name = Text(r, kName);
        m->gender = static_cast<int>(Int(r, kGender));
        m->email = Text(r, kEmail);
        m->mobile = Text(r, kMobile);
        m->birthday = Text(r, kBirthday);
        m->tel = Text(r, kTel);
        m->address = Text(r, kAddress);
        if (const sql::Value* actived = r->getValue(kActived); actived && !actived->isNull())
            m->actived = actived->asString();
        m->type = Text(r, kType);
        m->improved = Text(r, kImproved);
        m->eduId = Text(r, kEduId);
        m->school = Text(r, kSchool);
        m->hometown = Text(r, kHometown);
        detail->member = m;
        if (key == "mobile")
            where = sql::Condition::equals("profileid", m->profileid);
    }
    {
        CAutoLock lock(m_lockMemberOrg);
        if (m_tbMemberOrg && m_tbMemberOrg->open(where)) {
            for (int i = 0; i < m_tbMemberOrg->recordCount(); ++i)
                detail->memberOrgs.push_back(MemberOrgFromRow(m_tbMemberOrg->getRecord(i)));
        }
    }
    {
        CAutoLock lock(m_lockMemberDept);
        if (m_tbMemberDept && m_tbMemberDept->open(where)) {
            for (int i = 0; i < m_tbMemberDept->recordCount(); ++i)
                detail->memberDepts.push_back(MemberDeptFromRow(m_tbMemberDept->getRecord(i)));
        }
    }
    return detail.release();
}

std::vector<std::shared_ptr<stMemberInfo>>* CDataMgr::GetAllMemberProfiles()
{
    CAutoLock lock(m_lockMembers);
    if (!m_tbMembers || !m_tbMembers->open())
        return nullptr;
    auto* list = new std::vector<std::shared_ptr<stMemberInfo>>;
    list->reserve(static_cast<size_t>(m_tbMembers->recordCount()));
    for (int i = 0; i < m_tbMembers->recordCount(); ++i)
        list->push_back(MemberFromRow(m_tbMembers->getRecord(i)));
    return list;
}
