#include "PagelensLog.h"
#include "Pagelens_Imp.h"

PagelensMgr* CreateDisplayMgr(NBlogger* logger) {
    pagelens::setLogger(logger);
    return new Pagelens_Imp;
}
