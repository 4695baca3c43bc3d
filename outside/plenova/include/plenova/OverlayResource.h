// The engine's store of overlay pictures, filed by name. Called on the engine's thread.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QSize>
#include <QString>
#include <QStringList>

#include "plenova_export.h"

class PLENOVA_API OverlayResource {
public:
    struct Resource {
        QString name;
        QSize size{-1, -1};
        int value = -1;
        QByteArray data;
    };

    // A named picture as the live layout hands it over: 32-bit pixels, rows top to bottom without
    // padding; format 30 with an alpha channel (bytes B, G, R, A), 298 without (B, G, R, unused).
    struct ResourceInfo {
        QString name;
        int width = 0;
        int height = 0;
        int format = -1;
        QByteArray data;
    };

    virtual ~OverlayResource() = default;
    // Replaces a resource of the same name.
    virtual void addResource(const QString& name, const Resource& resource);
    virtual bool findResource(const QString& name, Resource& resource) const;
    // The live layout's names for the same store: a record is filed as a resource of its size
    // and format; removing a name that is not there does nothing.
    virtual void setResource(const QString& name, const ResourceInfo& info);
    virtual void removeResource(const QString& name);
    QStringList resourceNames() const;

private:
    QHash<QString, Resource> m_resources;
};
