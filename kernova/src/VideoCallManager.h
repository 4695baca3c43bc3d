// Video calls between users' programs (getVideoCallManager): sends the messages 201 to 210 through
// the transparent channel and hands received ones to the host's listener on the platform thread.
// The host side of a member's request to be dialled (207) is answered here (210).
#pragma once

#include <atomic>
#include <map>
#include <string>

#include "kernova/ITransparentListener.h"
#include "kernova/IVideoCallManager.h"

class VideoCallManager : public IVideoCallManager, public ITransparentListener {
public:
    using AddressMap = std::map<std::string, int>;

    static VideoCallManager& instance();

    void sendMemberNotice(const std::string& idMeeting, const std::string& jidMember,
                          CVT::OnResult* result) override;
    void sendMemberListNotice(const std::string& jidMember, const std::string& idMeeting,
                              const AddressMap& members, CVT::OnResult* result) override;
    void requestSwitchToTelephone(const std::string& jidHost, const std::string& idMeeting,
                                  const std::string& jidMember, CVT::OnResult* result) override;
    void switchToTelephone(const std::string& ownJid, CVT::OnResult* result) override;
    void startMeeting(const std::map<CVT::Account, int>& members, const std::string& subject,
                      const std::map<std::string, std::string>& additionInfo,
                      IMeetingManager::OnStartResult* result, int context, bool bEnterDirectly,
                      const std::string& serverAddition) override;
    void videoCall(const std::string& idMeeting, const std::map<CVT::Account, int>& members,
                   CVT::OnResult* result, int context) override;
    void cancelVideoCall(const std::string& idMeeting, const std::map<CVT::Account, int>& members,
                         CVT::OnResult* result) override;
    void sendAccountNotice(const std::string& idMeeting, CVT::OnResult* result) override;
    void acceptVideoCall(const std::string& idMeeting, const std::string& jidCaller,
                         CVT::OnResult* result) override;
    void rejectVideoCall(const std::string& idMeeting, const std::string& jidCaller, int reason,
                         CVT::OnResult* result) override;
    void setVideoCallListener(IVideoCallListener* listener) override;

    void onTransparentMessage(std::string& operatorJid, int code, std::map<std::string, std::string>& params,
                              std::map<std::string, int>& memberList) override;

    void startVideoCallTask(const CVT::MeetingInfo& info, const std::map<CVT::Account, int>& members,
                            CVT::OnResult* result, int context);
    void sendEnableEnter(const std::string& idMeeting, const AddressMap& recipients, CVT::OnResult* result);
    void sendSwitchToTelephoneRequest(const std::string& jidHost, const std::string& idMeeting,
                                      const std::string& jidMember, CVT::OnResult* result);
    void sendSwitchToTelephoneResult(const std::string& idMeeting, const std::string& jidMember,
                                     int errorCode, const std::string& errorText, CVT::OnResult* result);
    // Telephone list: entries to be dialled (value 1 or kind 3); recipients: the others.
    static void splitCallMembers(const std::map<CVT::Account, int>& members, AddressMap& recipients,
                                 AddressMap& telephones);
    // A decimal integer from the start of the text (blanks skipped, optional sign); 0 without digits.
    static int readInt(const std::string& text);

private:
    VideoCallManager();
    void handleSwitchToTelephone(const std::string& idMeeting, const std::string& jidMember);

    std::atomic<IVideoCallListener*> m_listener{nullptr};
};
