/*
 * Keeps named resources in memory, where both ways of adding one end in addResource and lookups
 * hand out copies.
 */
#include "plenova/OverlayResource.h"

#include "plenova/PlenovaControl.h"

void OverlayResource::addResource(const QString& name, const Resource& resource) {
    PlenovaRecord("OverlayResource", "addResource",
                  QStringLiteral("%1,%2x%3,%4,%5 bytes")
                      .arg(name)
                      .arg(resource.size.width())
                      .arg(resource.size.height())
                      .arg(resource.value)
                      .arg(resource.data.size()));
    // A resource already stored under this name is replaced.
    m_resources.insert(name, resource);
}

bool OverlayResource::findResource(const QString& name, Resource& resource) const {
    auto it = m_resources.find(name);
    if (it == m_resources.end())
        return false;
    // Written only on a hit, so after false the caller's resource is unchanged.
    resource = *it;
    return true;
}

// The name argument is the key, while info.name is only kept inside the resource, so the two may
// differ. The call is recorded as addResource.
void OverlayResource::setResource(const QString& name, const ResourceInfo& info) {
    Resource resource;
    resource.name = info.name;
    resource.size = QSize(info.width, info.height);
    resource.value = info.format;
    resource.data = info.data;
    addResource(name, resource);
}

void OverlayResource::removeResource(const QString& name) {
    PlenovaRecord("OverlayResource", "removeResource", name);
    m_resources.remove(name);
}

QStringList OverlayResource::resourceNames() const {
    QStringList names = m_resources.keys();
    // Sorting makes the result independent of the container's own order.
    names.sort();
    return names;
}
