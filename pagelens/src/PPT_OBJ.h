// The base of the records of slide-animation data: each reads and writes itself on a data stream
// made by preparePptStream (PptStream.h).
#pragma once

#include <QDataStream>

class PPT_OBJ {
public:
    virtual ~PPT_OBJ() = default;
    // True when the stream is still good afterwards.
    virtual bool write(QDataStream&) const { return true; }
    // On a failed read the record resets itself and answers false.
    virtual bool read(QDataStream&) { return true; }
    virtual void reset() {}

protected:
    // Finishes a read: true when the stream is good, else the record is reset.
    bool readDone(QDataStream& s) {
        if (s.status() == QDataStream::Ok)
            return true;
        reset();
        return false;
    }
};
