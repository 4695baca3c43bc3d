/*
 * Keeps the pointer to the registered main window interface and gives the optional virtual methods
 * neutral defaults, so an implementation overrides what it needs. It also finds the folder to
 * offer for saving.
 */
#include "confera_services/UIInterface.h"

#include "qtutil/AppFolder.h"
#include "qtutil/NBIniDatFile.h"
#include "qtutil/PathText.h"

namespace {
UIInterface* g_mainUiInterface = nullptr;
}

UIInterface* UIInterface::instance() { return g_mainUiInterface; }

void UIInterface::setInstance(UIInterface* ui) { g_mainUiInterface = ui; }

UIInterface::~UIInterface() {
    // An object that is not the registered one must leave the pointer alone when it goes.
    if (g_mainUiInterface == this)
        g_mainUiInterface = nullptr;
}

void UIInterface::showSystemMessage(const QString&, short) {}

QString UIInterface::getSaveDir(int) { return QString(); }

QString UIInterface::meetingDirName() { return QString(); }

bool UIInterface::isUiFollowing() { return true; }

void UIInterface::flashMainWnd(int) {}

int UIInterface::uiKind() { return 0; }

QString UIInterface::lastSavePath() {
    QString path =
        qtutil::NBIniDatFile::instance().readString(QStringLiteral("lastSavePath"), QStringLiteral("CFG"));
    // An absent or empty setting falls back to the Documents folder.
    if (path.isEmpty())
        path = qtutil::getDocumentsDir();
    return qtutil::toNativePathWithSlash(path);
}
