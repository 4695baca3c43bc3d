// The slide-animation player: one page of slide-animation data, its effects split into steps (one
// per click) and groups (effects that start together), a position (step, milliseconds into it)
// and the frame for that position.
//
// Operations are called on one thread at a time. The timer is made on the thread that calls play,
// ticks there while that thread runs a Qt event loop, and the two signals come on it.
#pragma once

#include <cstdint>
#include <memory>

#include <QByteArray>
#include <QImage>
#include <QObject>

class PPTAnimDisplayBase : public QObject {
    Q_OBJECT
public:
    // Loads the page numbered page from the data; the timer ticks fps times a second.
    virtual bool loadPage(int page, QByteArray data, int fps) = 0;
    // The loaded page, -1 when none.
    virtual int curPageNo() = 0;
    virtual void reset() = 0;
    virtual uint32_t getStepCount() = 0;
    // On: keep decoded pictures and decode the page's pictures now. Off: forget them.
    virtual void setCacheImage(bool on) = 0;
    virtual bool isCacheImage() = 0;
    virtual bool isAtBegin() = 0;
    virtual bool isAtEnd() = 0;
    virtual void gotoBegin() = 0;
    virtual void gotoEnd() = 0;
    // Stops the timer; the step time becomes 0.
    virtual void setStep(uint32_t step) = 0;
    virtual void setStepTime(uint32_t ms) = 0;
    virtual uint32_t getStepDuration(uint32_t step) = 0;
    virtual uint32_t getStep() = 0;
    virtual uint32_t getStepTime() = 0;
    virtual bool nextStep() = 0;
    virtual bool prevStep() = 0;
    virtual bool forward(uint32_t ms) = 0;
    virtual bool backward(uint32_t ms) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() = 0;
    // The page picture with the shapes where the position puts them; null when nothing is loaded.
    virtual QImage getFrame() = 0;

signals:
    // Every timer tick, before the tick advances the position.
    void s_AnimUpdate();
    // The running step has reached its end and the timer has stopped.
    void s_AnimFnished();

protected:
    using QObject::QObject;
};

// A new player, owned by the caller.
std::unique_ptr<PPTAnimDisplayBase> createAnimPlayer();
