// The services a window is handed when it is made. The program fills the bundle once the client
// core exists; the services outlive every window. A service a window does not use may be null.
#pragma once

class CNotifyUI;
class ClientWindows;
class IAccountService;
class IBodyService;
class ICallService;
class IChatService;
class IContactService;
class IDocumentsService;
class IFileService;
class ILiveClassService;
class IMeetingService;
class IMomentsService;
class INoticeService;
class IOrgService;
class IPhoneBindingService;
class IPresenceService;
class IRoomService;
class ISearchService;
class IServiceAccountService;
class ISessionService;

struct ClientServices {
    IAccountService* account = nullptr;
    IOrgService* org = nullptr;
    IPresenceService* presence = nullptr;
    IRoomService* rooms = nullptr;
    ISessionService* sessions = nullptr;
    IChatService* chat = nullptr;
    IFileService* files = nullptr;
    IServiceAccountService* serviceAccounts = nullptr;
    ILiveClassService* liveClasses = nullptr;
    IDocumentsService* documents = nullptr;  // set by the program over the document module
    IBodyService* bodies = nullptr;          // message bodies read from and written to their XML
    ClientWindows* windows = nullptr;        // set by the program before the login window opens
    IMomentsService* moments = nullptr;
    IPhoneBindingService* phoneBinding = nullptr;
    IContactService* contacts = nullptr;
    ISearchService* search = nullptr;     // the search boxes' stored and service searches
    IMeetingService* meetings = nullptr;  // the meeting core
    INoticeService* notices = nullptr;    // reliable notices
    ICallService* calls = nullptr;        // call records, set by the program over the account module
    CNotifyUI* notify = nullptr;          // the signed-in core's notifier, the one windows post through
};
