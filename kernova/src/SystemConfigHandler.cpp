#include "SystemConfigHandler.h"

#include "Packets/StanzaSystemConfig.h"
#include "Tasks/TaskGetSystemConfig.h"
#include "Tasks/ZTaskManager.h"
#include "XmppEngine.h"

SystemConfigHandler& SystemConfigHandler::instance() {
    static SystemConfigHandler handler;
    return handler;
}

SystemConfigHandler::SystemConfigHandler() {
    XmppEngine::instance().registerStanzaExtension(new StanzaSystemConfig());
}

void SystemConfigHandler::getSystemConfig(const std::string& key, OnGetSystemConfigResult* result) {
    ZTaskManager::instance().addTask(new TaskGetSystemConfig(key, result), 0);
}
