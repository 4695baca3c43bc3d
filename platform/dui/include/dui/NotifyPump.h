// Notification dispatch by message maps: a class lists (type, optional control name, member) and
// NotifyPump calls the first entry that matches, looking in the base classes' maps after its own.
//
//   class CMyWnd : public WindowImplBase { DUI_DECLARE_MESSAGE_MAP() void OnSelect(TNotifyUI&); };
//   DUI_BEGIN_MESSAGE_MAP(CMyWnd, WindowImplBase)
//     DUI_ON_MSGTYPE_CTRNAME(DUI_MSGTYPE_SELECTCHANGED, "tabA", OnSelect)
//   DUI_END_MESSAGE_MAP()
#pragma once

#include "dui/UIDefine.h"

namespace DuiLib {

class CNotifyPump;
typedef void (*DUI_PMSG)(CNotifyPump* pump, TNotifyUI& msg);

// Calls a member of the class that owns the map on the pump it is part of.
template <class T, void (T::*F)(TNotifyUI&)>
void DuiMsgThunk(CNotifyPump* pump, TNotifyUI& msg) {
    (static_cast<T*>(pump)->*F)(msg);
}

struct DUI_MSGMAP_ENTRY {
    const char* sMsgType;
    const char* sCtrlName;  // empty: any control
    DUI_PMSG pfn;
};

struct DUI_MSGMAP {
    const DUI_MSGMAP* (*pfnGetBaseMap)();
    const DUI_MSGMAP_ENTRY* lpEntries;
};

class VTDUI_API CNotifyPump {
public:
    virtual ~CNotifyPump() = default;
    // True when an entry took the notification.
    bool NotifyPump(TNotifyUI& msg);
    static const DUI_MSGMAP* GetThisMessageMap();

protected:
    virtual const DUI_MSGMAP* GetMessageMap() const;
};

}  // namespace DuiLib

#define DUI_DECLARE_MESSAGE_MAP()                         \
public:                                                   \
    static const DuiLib::DUI_MSGMAP* GetThisMessageMap(); \
                                                          \
protected:                                                \
    const DuiLib::DUI_MSGMAP* GetMessageMap() const override;

#define DUI_BEGIN_MESSAGE_MAP(theClass, baseClass)                                                      \
    const DuiLib::DUI_MSGMAP* theClass::GetMessageMap() const { return theClass::GetThisMessageMap(); } \
    const DuiLib::DUI_MSGMAP* theClass::GetThisMessageMap() {                                           \
        typedef theClass ThisClass;                                                                     \
        typedef baseClass TheBaseClass;                                                                 \
        static const DuiLib::DUI_MSGMAP_ENTRY entries[] = {
#define DUI_ON_MSGTYPE(msgtype, memberFxn) \
    {msgtype, "", &DuiLib::DuiMsgThunk<ThisClass, &ThisClass::memberFxn>},
#define DUI_ON_MSGTYPE_CTRNAME(msgtype, ctrname, memberFxn) \
    {msgtype, ctrname, &DuiLib::DuiMsgThunk<ThisClass, &ThisClass::memberFxn>},
#define DUI_ON_CLICK_CTRNAME(ctrname, memberFxn) DUI_ON_MSGTYPE_CTRNAME(DUI_MSGTYPE_CLICK, ctrname, memberFxn)
#define DUI_ON_SELECTCHANGED_CTRNAME(ctrname, memberFxn) \
    DUI_ON_MSGTYPE_CTRNAME(DUI_MSGTYPE_SELECTCHANGED, ctrname, memberFxn)

#define DUI_END_MESSAGE_MAP()                                                          \
    { nullptr, nullptr, nullptr }                                                      \
    }                                                                                  \
    ;                                                                                  \
    static const DuiLib::DUI_MSGMAP map = {&TheBaseClass::GetThisMessageMap, entries}; \
    return &map;                                                                       \
    }
