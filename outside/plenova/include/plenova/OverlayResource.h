// The engine's store of overlay pictures, filed by name. Called on the engine's thread.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QSize>
#include <QString>

#include "plenova_export.h"

class PLENOVA_API OverlayResource {
public:
    struct Resource {
        QString name;
        QSize size{-1, -1};
        int value = -1;
        QByteArray data;
    };

    virtual ~OverlayResource() = default;
    // Replaces a resource of the same name.
    virtual void addResource(const QString& name, const Resource& resource);
    virtual bool findResource(const QString& name, Resource& resource) const;

private:
    QHash<QString, Resource> m_resources;
};
