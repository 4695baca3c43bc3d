// The player of PPTAnimDisplayBase.h.
#pragma once

#include <map>
#include <memory>
#include <unordered_map>

#include <QSize>

#include "AnimStep.h"
#include "PPTAnimDisplayBase.h"
#include "PPT_fileDat.h"
#include "ShapeAnimState.h"

class QTimer;

// The position is the pair m_step and m_stepTime, in ms. It indexes steps built from the loaded
// page, so steps, shape states and position all belong to one page.
class PPTAnimDisplay : public PPTAnimDisplayBase {
    Q_OBJECT
public:
    PPTAnimDisplay();
    ~PPTAnimDisplay() override;

    bool loadPage(int page, QByteArray data, int fps) override;
    int curPageNo() override { return m_loadedPage; }
    void reset() override;
    // Counts the map's entries, so it is 0 while no steps have been built.
    uint32_t getStepCount() override { return uint32_t(m_steps.size()); }
    void setCacheImage(bool on) override;
    bool isCacheImage() override { return m_cacheImage; }
    bool isAtBegin() override;
    bool isAtEnd() override;
    void gotoBegin() override;
    void gotoEnd() override;
    void setStep(uint32_t step) override;
    void setStepTime(uint32_t ms) override;
    uint32_t getStepDuration(uint32_t step) override;
    uint32_t getStep() override { return m_step; }
    uint32_t getStepTime() override { return m_stepTime; }
    bool nextStep() override;
    bool prevStep() override;
    bool forward(uint32_t ms) override;
    bool backward(uint32_t ms) override;
    void play() override;
    void stop() override;
    bool isPlaying() override;
    QImage getFrame() override;

    // The timer's interval in ms (tests).
    int interval() const { return m_interval; }

public slots:
    void slot_AnimTimeout();

private:
    void buildSteps();
    void buildShapeStates();
    void updateShapeStates();
    QRect shapeRect(const ShapeAnimState& st) const;
    QImage picture(const QByteArray& bytes);
    void dropTimer();

    int m_loadedPage = -1;
    PPT_fileDat m_data;
    // Owns nothing. A page found through m_data dies when m_data is reset or reads another page
    // with the same number, so this pointer must not outlive either.
    const PPT_Page* m_page = nullptr;
    QSize m_slideSize{1, 1};
    uint32_t m_step = 0;
    uint32_t m_stepTime = 0;
    std::map<uint32_t, AnimStep> m_steps;
    // Keyed by a 16-bit id, so shapes sharing an id share one state.
    std::map<uint16_t, ShapeAnimState> m_shapeStates;
    // Made on the thread that plays, so that it ticks where the player is driven.
    QTimer* m_timer = nullptr;
    // In ms. An rate of 25 ticks a second means 1000 / 25 = 40.
    int m_interval = 1000;
    qint64 m_lastTick = 0;
    bool m_cacheImage = false;
    // The key is the address of the byte array, not its content. Entries must go before the page
    // that holds the arrays does, or a new array at an old address would find the wrong picture.
    std::unordered_map<const QByteArray*, QImage> m_pictureCache;
};
