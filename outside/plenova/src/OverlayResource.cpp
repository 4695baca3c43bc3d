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
    m_resources.insert(name, resource);
}

bool OverlayResource::findResource(const QString& name, Resource& resource) const {
    auto it = m_resources.find(name);
    if (it == m_resources.end())
        return false;
    resource = *it;
    return true;
}
