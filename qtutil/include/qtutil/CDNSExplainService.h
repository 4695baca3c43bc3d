// Resolves host names on worker threads and reports each result on the service's thread.
#pragma once

#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QVariant>

#include "qtutil/Namespace.h"
#include "qtutil/QNamedThread.h"

namespace QTUTIL_HIDDEN qtutil {

class ExplainDomainThread;

class CDNSExplainService : public QObject {
    Q_OBJECT
public:
    // One request: who asked, what to resolve, and anything the requester wants back.
    struct ExplainDat {
        ExplainDat() = default;
        ExplainDat(const QString& domain, QObject* requester, const QVariant& userData)
            : requester(requester), domain(domain), userData(userData) {}
        QObject* requester = nullptr;
        QString domain;
        QVariant userData;
    };

    // Built on first use on the calling thread, whose event loop then delivers the results.
    static CDNSExplainService& instance();

    CDNSExplainService();
    // Waits for workers still resolving and deletes them.
    ~CDNSExplainService() override;

    // Starts a worker for a copy of dat; false when none could be made. Any thread.
    bool explain(const ExplainDat& dat);

signals:
    // One per request, on the service's thread: ip is the first IPv4 address (network byte
    // order in memory) or 0, error 0 or the lookup's error code.
    void s_domainExplained(qtutil::CDNSExplainService::ExplainDat dat, int ip, int error);

private slots:
    void slot_explainThreadFinished();

private:
    QMutex mutex_;
    QList<ExplainDomainThread*> workers_;
};

// Resolves one request.
class ExplainDomainThread : public QNamedThread {
    Q_OBJECT
public:
    explicit ExplainDomainThread(const CDNSExplainService::ExplainDat& dat);
    const CDNSExplainService::ExplainDat& request() const { return dat_; }
    int ip() const { return ip_; }
    int error() const { return error_; }

protected:
    void run() override;

private:
    CDNSExplainService::ExplainDat dat_;
    int ip_ = 0;
    int error_ = 0;
};

}  // namespace qtutil

Q_DECLARE_METATYPE(qtutil::CDNSExplainService::ExplainDat)
