/*
 * Connects to the source's destroyed signal and clears the stored pointer when it fires.
 */
#include "confera_video_windows/MyDragMimeData.h"

MyDragMimeData::MyDragMimeData(QObject* source) : m_source(source) {
    if (source)
        connect(source, SIGNAL(destroyed(QObject*)), this, SLOT(slot_destroyed()));
}

void MyDragMimeData::slot_destroyed() { m_source = nullptr; }
