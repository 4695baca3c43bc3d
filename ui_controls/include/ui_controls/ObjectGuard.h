// Holds one QObject: forgets it when it is destroyed elsewhere, and deletes it (later) when it is
// replaced or the guard dies. GUI thread only.
#pragma once

#include <QObject>

#include "ui_controls/Namespace.h"

namespace UICTL_HIDDEN ui_controls {

class ObjectGuard : public QObject {
    Q_OBJECT
public:
    explicit ObjectGuard(QObject* parent = nullptr);
    ~ObjectGuard() override;

    // Deletes the present object later, then guards obj (may be null).
    void setObject(QObject* obj);
    QObject* object() const { return m_object; }
    // The guarded object; with forget the guard no longer holds it.
    QObject* release(bool forget);
    void deleteObject();

public slots:
    void slot_ObjectDestroyed(QObject* obj);

private:
    QObject* m_object = nullptr;
};

}  // namespace ui_controls
