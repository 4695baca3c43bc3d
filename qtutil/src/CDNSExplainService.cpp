/*
 * Resolves host names in the background, with one thread per request. explain() starts an
 * ExplainDomainThread and keeps it in workers_. When the thread finishes, a queued signal brings
 * control back to the service's own thread, where the result is emitted and the worker deleted.
 * mutex_ guards workers_, and whoever takes a worker out of that list owns its deletion.
 */
#include "qtutil/CDNSExplainService.h"

#include <QMutexLocker>

#include "qtutil/DnsHelpers.h"

namespace QTUTIL_HIDDEN qtutil {

CDNSExplainService& CDNSExplainService::instance() {
    static CDNSExplainService service;
    return service;
}

CDNSExplainService::CDNSExplainService() {
    // Queued signals look argument types up by name, so both spellings of the type are registered.
    qRegisterMetaType<ExplainDat>("CDNSExplainService::ExplainDat");
    qRegisterMetaType<ExplainDat>();
}

CDNSExplainService::~CDNSExplainService() {
    QList<ExplainDomainThread*> left;
    {
        QMutexLocker lock(&mutex_);
        left.swap(workers_);
    }
    // No thread is ever killed: a lookup still running is waited for.
    for (ExplainDomainThread* w : left) {
        w->disconnect(this);
        w->wait();
        delete w;
    }
}

bool CDNSExplainService::explain(const ExplainDat& dat) {
    QMutexLocker lock(&mutex_);
    auto* worker = new (std::nothrow) ExplainDomainThread(dat);
    if (!worker)
        return false;
    workers_.append(worker);
    connect(worker, &QThread::finished, this, &CDNSExplainService::slot_explainThreadFinished,
            Qt::QueuedConnection);
    worker->start(QThread::InheritPriority);
    return true;
}

void CDNSExplainService::slot_explainThreadFinished() {
    auto* worker = qobject_cast<ExplainDomainThread*>(sender());
    if (!worker)
        return;
    {
        QMutexLocker lock(&mutex_);
        // A worker no longer in the list belongs to the destructor and must not be touched here.
        if (!workers_.removeOne(worker))
            return;
    }
    // Emitted after the lock is released, so a connected slot can call explain() again without
    // deadlock.
    emit s_domainExplained(worker->request(), worker->ip(), worker->error());
    worker->wait();
    delete worker;
}

ExplainDomainThread::ExplainDomainThread(const CDNSExplainService::ExplainDat& dat) : dat_(dat) {
    setObjectName("ExplainDomain");
}

void ExplainDomainThread::run() {
    applyThreadName();
    int error = 0;
    ip_ = resolveHostIPv4(dat_.domain, &error);
    if (ip_ == 0)
        error_ = error;
}

}  // namespace qtutil
