// When and how long an effect runs. Only duration and trigger are played; the rest is carried.
#pragma once

#include <cstdint>

#include "PPT_OBJ.h"
#include "PptStream.h"

class PPT_Timing : public PPT_OBJ {
public:
    // What starts an effect.
    enum Trigger : int8_t { TRIGGER_CLICK = 1, TRIGGER_AFTER_PREVIOUS = 3 };

    // Six reals and seven single bytes make 6 * 8 + 7 = 55 bytes. With the 9 bytes an effect
    // writes before its timing this gives the 64 of kEffectBytes, so a changed field changes that
    // constant too.
    bool write(QDataStream& s) const override {
        pagelens::writeReal(s, real1);
        s << byte2;
        pagelens::writeReal(s, real3);
        pagelens::writeReal(s, duration);
        pagelens::writeReal(s, real5);
        s << byte6;
        pagelens::writeReal(s, real7);
        s << byte8 << byte9 << byte10 << byte11;
        pagelens::writeReal(s, real12);
        s << trigger;
        return s.status() == QDataStream::Ok;
    }
    // Must mirror write field by field, since the wire carries no field names.
    bool read(QDataStream& s) override {
        pagelens::readReal(s, real1);
        s >> byte2;
        pagelens::readReal(s, real3);
        pagelens::readReal(s, duration);
        pagelens::readReal(s, real5);
        s >> byte6;
        pagelens::readReal(s, real7);
        s >> byte8 >> byte9 >> byte10 >> byte11;
        pagelens::readReal(s, real12);
        s >> trigger;
        return readDone(s);
    }

    float real1 = 0;
    int8_t byte2 = 0;
    float real3 = 0;
    // A read can leave it negative, infinite or NaN; check the range before converting it to whole
    // milliseconds.
    float duration = 0;  // seconds
    float real5 = 0;
    int8_t byte6 = 0;
    float real7 = 0;
    int8_t byte8 = 0;
    int8_t byte9 = 0;
    int8_t byte10 = 0;
    int8_t byte11 = 0;
    float real12 = 0;
    // Kept as a raw byte, so values outside Trigger survive reading and writing.
    int8_t trigger = 0;
};
