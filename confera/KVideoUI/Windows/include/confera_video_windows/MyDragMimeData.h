// The payload of a dragged video window: mime data that also points at the window it came from,
// and forgets it when that window is destroyed, so a drop never meets a dangling pointer.
#pragma once

#include <QMimeData>

class MyDragMimeData : public QMimeData {
    Q_OBJECT
public:
    explicit MyDragMimeData(QObject* source);

    // The source window; null once it was destroyed.
    QObject* source() const { return m_source; }

public slots:
    void slot_destroyed();

private:
    QObject* m_source;
};
