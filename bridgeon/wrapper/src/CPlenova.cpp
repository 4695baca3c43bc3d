#include "CPlenova.h"

#include <sstream>

#include <QCoreApplication>

#include "Conversions.h"
#include "SdkCall.h"
#include "plenova/Plenova.h"

namespace {

void UninitAtAppEnd() {
    if (CPlenova::instance().isRunning())
        CPlenova::instance().uninit();
}

std::string Pointer(const void* p) {
    std::ostringstream out;
    out << p;
    return out.str();
}

}  // namespace

CPlenova& CPlenova::instance() {
    static CPlenova plenova;
    return plenova;
}

CPlenova::CPlenova() : m_sdkThread(this) {
    setObjectName(QStringLiteral("BridgeonSDK"));
    bridgeon::RegisterMetaTypes();
}

CPlenova::~CPlenova() {
    // Never destroyed running: the thread is asked to end and joined.
    quit();
    wait();
}

void CPlenova::setSDKThread() { m_sdkThread = QThread::currentThread(); }

const char* CPlenova::getSDKVer() { return getPlenova_Ver(); }

int CPlenova::initialize(const Bridgeon::SDKInitDat& data, NBlogger* logger) {
    if (!m_sdkThread)
        m_sdkThread = this;
    QThread* sdk = m_sdkThread;
    if (sdk == this && !isRunning()) {
        start(QThread::InheritPriority);
        static bool routineAdded = false;
        if (!routineAdded && QCoreApplication::instance()) {
            routineAdded = true;
            qAddPostRoutine(UninitAtAppEnd);
        }
    }
    bridgeon::SetLogger(logger);
    BRIDGEON_LOG(0, "CPlenova::initialize",
                 "currentThread = " + Pointer(QThread::currentThread()) + ",mainThread = " + Pointer(sdk));
    if (thread() != sdk)
        moveToThread(sdk);

    Plenova::SDKInitDat record;
    record.terminalType = bridgeon::ToStd(data.terminalType);
    record.deviceType = bridgeon::ToStd(data.deviceType);
    record.s2 = bridgeon::ToStd(data.f2);
    record.s3 = bridgeon::ToStd(data.f3);
    record.s4 = bridgeon::ToStd(data.f4);
    record.language = bridgeon::ToStd(data.language);
    record.dataDir = bridgeon::ToStd(data.dataDir);
    record.s7 = bridgeon::ToStd(data.f9);
    record.flag = 1;
    BRIDGEON_LOG(0, "CPlenova::initialize", "data directory is " + record.dataDir);

    int result = 0;
    bridgeon::SdkCall(this, "CPlenova::initialize", [&] { slot_init(record, logger, result); });
    return result;
}

void CPlenova::slot_init(const Plenova::SDKInitDat& record, NBlogger* logger, int& result) {
    BRIDGEON_LOG(0, "CPlenova::slot_init", record.deviceType + " ---- " + record.terminalType);
    result = getPlenova()->init(record, logger);
}

bool CPlenova::uninit() {
    if (thread() == QThread::currentThread())
        return getPlenova()->uninit();
    bridgeon::SdkCall(this, "CPlenova::uninit", [] { getPlenova()->uninit(); });
    if (m_sdkThread != this)
        return true;
    quit();
    return wait();
}

void CPlenova::run() {
    if (QCoreApplication::instance())
        QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath() + "/plugins");
    exec();
}
