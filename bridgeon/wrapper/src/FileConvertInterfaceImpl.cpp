/*
 * Connects the engine's document conversion with the wrapper's callback interface. Calls go down
 * through the SDK call helpers to the engine object that Mgr returns; results come back as engine
 * signals, connected once in the constructor, and reach the callback only while one is registered.
 */
#include "FileConvertInterfaceImpl.h"

#include "plenova/Plenova.h"

using C = IFileConvertCallback;

namespace {

FileSvrCover* Mgr() { return getFileSvrCoverInstance(); }

}  // namespace

FileConvertInterfaceImpl::FileConvertInterfaceImpl() {
    FileSvrCover* m = Mgr();
    OnEvent(m, &FileSvrCover::s_coverStateChange, "FileConvertInterfaceImpl::slot_coverStateChange",
            [this](const FileSvrCover::COVER_INFO& info) {
                // The engine's pair is unpacked into the callback's own record type, so the
                // callback sees no engine type.
                Notify([&](C* c) { c->coverStateChange({info.first, info.second}); });
            });
    Forward(m, &FileSvrCover::s_localfailed, "FileConvertInterfaceImpl::slot_localfailed", &C::localFailure);
    Forward(m, &FileSvrCover::s_coverfailed, "FileConvertInterfaceImpl::slot_coverfailed", &C::coverFailure);
    OnEvent(m, &FileSvrCover::s_coverSuccess, "FileConvertInterfaceImpl::slot_coverSuccess",
            [this](const Plenova::DocConvertResponse& response) {
                Notify([&](C* c) {
                    // The record is built inside Notify, so no conversion is done when no callback
                    // is registered.
                    Bridgeon::DocConvertResponse record;
                    record.result1 = response.result1;
                    record.result2 = response.result2;
                    record.result3 = response.result3;
                    bridgeon::ToZ(response.texts, record.texts);
                    c->coverSuccess(record);
                });
            });
}

void FileConvertInterfaceImpl::setCallback(IFileConvertCallback* callback) { StoreCallback(callback); }

// A null file is ignored without any notification. The parameters are only read, although the
// reference is not const.
void FileConvertInterfaceImpl::convertFile(const char* file, ZMap<ZString, ZString>& parameters) {
    if (!file)
        return;
    Plenova::ParamDict params;
    bridgeon::ToStd(parameters, params);
    const QString path = QString::fromUtf8(file);
    // The lambda refers to the locals path and params, so it has to finish before this method
    // returns.
    bridgeon::SdkCallLogged(this, "FileConvertInterfaceImpl::convertFile", "strFile = " + path.toStdString(),
                            [&] { Mgr()->convertFile(path, params); });
}

BRIDGEON_DO(FileConvertInterfaceImpl, cancelConvert, Mgr)
BRIDGEON_ASK(FileConvertInterfaceImpl, bool, isConverting, Mgr)
