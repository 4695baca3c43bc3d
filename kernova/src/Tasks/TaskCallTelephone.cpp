#include "Tasks/TaskCallTelephone.h"

#include "ErrorCodeText.h"
#include "kernova_data/KernovaLog.h"
#include "MemberInviteManager.h"
#include "UniversalPlatform.h"
#include "bridgeon/Bridgeon.h"

namespace {
// The result code of a final call state; -1 while the call is still under way.
int codeOfState(int state) {
    switch (state) {
    case -1:
    case 0:
    case 1:
    case 2: return -1;
    case 3: return 0;
    case 4: return 36;
    case 5: return 37;
    case 6: return 38;
    case 7: return 39;
    case 8: return 40;
    case 100: return 41;
    case 101: return 42;
    case 102: return 43;
    default: KLOG(2, "unknown state " << state); return 1;
    }
}
}  // namespace

TaskCallTelephone::TaskCallTelephone(const std::map<std::string, std::string>& numbers,
                                     IMemberInviteManager::OnCallTelephoneResult* result)
    : m_numbers(numbers), m_result(result) {
    moveToThread(&UniversalPlatform::instance());
}

void TaskCallTelephone::run() {
    m_pending.clear();
    m_succeeded.clear();
    m_failed.clear();
    ConvertInviteCallback& converter = ConvertInviteCallback::instance();
    connect(&converter, &ConvertInviteCallback::s_onInviteStateChanged, this,
            &TaskCallTelephone::slot_onInviteStateChanged, Qt::UniqueConnection);
    connect(&converter, &ConvertInviteCallback::s_onInviteFailure, this,
            &TaskCallTelephone::slot_onInviteFailure, Qt::UniqueConnection);
    // A logout ends a batch still waiting for the SDK; its caller hears "cancelled".
    connect(&UniversalPlatform::instance(), &UniversalPlatform::clearingRunningTasks, this, [this] {
        if (state() == Running)
            abort(22);
    });
    Bridgeon::ContactSeq contacts;
    for (const auto& entry : m_numbers) {
        std::string dialled;
        if (!MemberInviteManager::normalizeNumber(entry.first, dialled)) {
            m_failed.push_back(entry.first);
            continue;
        }
        std::vector<std::string>& requested = m_pending[dialled];
        requested.push_back(entry.first);
        if (requested.size() > 1)
            continue;  // already dialled for an earlier spelling of the number
        Bridgeon::Contact contact;
        contact.id = 0;
        contact.kind = 6;
        contact.text1 = ZString(entry.second.c_str());
        contact.text4 = ZString(dialled.c_str());
        contacts.push_back(contact);
    }
    KLOG(1, "requset to call " << contacts.size() << "(" << m_numbers.size() << ")"
                               << " members");
    if (contacts.size() > 0) {
        getInviteInterface().callInvite(contacts, false);
        return;
    }
    if (m_result)
        m_result->onFailure(34, ErrorCodeText::instance().getText(34), m_failed);
    m_result = nullptr;
    finish();
}

void TaskCallTelephone::abort(int code) {
    if (m_result)
        m_result->onFailure(code, ErrorCodeText::instance().getText(code), m_failed);
    m_result = nullptr;
    finish();
}

void TaskCallTelephone::report(int code) {
    if (m_result) {
        if (m_failed.empty())
            m_result->onSuccess();
        else
            m_result->onFailure(code, ErrorCodeText::instance().getText(code), m_failed);
    }
    m_result = nullptr;
    disconnect(&ConvertInviteCallback::instance(), nullptr, this, nullptr);
    finish();
}

void TaskCallTelephone::slot_onInviteStateChanged(Bridgeon::INVITE_TYPE,
                                                  const Bridgeon::InvitedMember& member) {
    if (state() != Running)
        return;
    auto it = m_pending.find(member.contact.text4.c_str());
    if (it == m_pending.end())
        return;
    const int code = codeOfState(member.state);
    if (code < 0)
        return;
    // One final state per dialled number; a repeated one changes nothing.
    std::vector<std::string> requested;
    requested.swap(it->second);
    m_pending.erase(it);
    for (const auto& number : requested)
        (code == 0 ? m_succeeded : m_failed).push_back(number);
    if (m_succeeded.size() + m_failed.size() < m_numbers.size())
        return;
    KLOG(1, "call " << m_succeeded.size() << "(" << m_numbers.size() << ")"
                    << " members successfully");
    report(code);
}

void TaskCallTelephone::slot_onInviteFailure(Bridgeon::INVITE_TYPE, const Bridgeon::ContactSeq& contacts,
                                             int error) {
    if (state() != Running)
        return;
    const int code = error == 0 ? 0 : (error == 6 || error == 7 || error == 8) ? 3 : 1;
    for (int i = 0; i < contacts.size(); ++i) {
        auto it = m_pending.find(contacts[i].text4.c_str());
        if (it == m_pending.end())
            continue;
        m_failed.insert(m_failed.end(), it->second.begin(), it->second.end());
        m_pending.erase(it);
    }
    KLOG(1, "call " << m_failed.size() << "(" << m_numbers.size() << ")"
                    << " members unsuccessfully(" << error << ")");
    if (m_result)
        m_result->onFailure(code, ErrorCodeText::instance().getText(code), m_failed);
    m_result = nullptr;
    disconnect(&ConvertInviteCallback::instance(), nullptr, this, nullptr);
    finish();
}
