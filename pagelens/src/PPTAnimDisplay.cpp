#include "PPTAnimDisplay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QBuffer>
#include <QDateTime>
#include <QPainter>
#include <QThread>
#include <QTimer>

#include "PictureLoader.h"

using namespace pagelens;

namespace {

// Coordinates far outside any picture are held at a bound that painting and integer sums bear.
constexpr float kCoordLimit = 1 << 24;

int roundCoord(float v) {
    if (std::isnan(v))
        return 0;
    return int(std::clamp(v + 0.5f, -kCoordLimit, kCoordLimit));
}

float atLeastOne(float v) { return v >= 1.0f ? v : 1.0f; }

// An effect's duration in whole milliseconds.
uint32_t durationMs(const PPT_Effect& e) {
    const double ms = double(e.timing.duration) * 1000.0;
    if (!(ms > 0))
        return 0;
    if (ms >= double(std::numeric_limits<uint32_t>::max()))
        return std::numeric_limits<uint32_t>::max();
    return uint32_t(ms);
}

uint32_t addSaturated(uint32_t a, uint32_t b) {
    return b > std::numeric_limits<uint32_t>::max() - a ? std::numeric_limits<uint32_t>::max() : a + b;
}

bool isDrawable(const QImage& img) {
    const QImage::Format f = img.format();
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
           f == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

std::unique_ptr<PPTAnimDisplayBase> createAnimPlayer() { return std::make_unique<PPTAnimDisplay>(); }

PPTAnimDisplay::PPTAnimDisplay() = default;

PPTAnimDisplay::~PPTAnimDisplay() { dropTimer(); }

void PPTAnimDisplay::dropTimer() {
    if (!m_timer)
        return;
    m_timer->disconnect(this);
    if (m_timer->thread() == QThread::currentThread())
        delete m_timer;
    else
        m_timer->deleteLater();
    m_timer = nullptr;
}

void PPTAnimDisplay::reset() {
    m_slideSize = QSize(1, 1);
    m_data.reset();
    m_loadedPage = -1;
    m_page = nullptr;
    m_step = 0;
    m_stepTime = 0;
    m_steps.clear();
    m_shapeStates.clear();
    stop();
    m_cacheImage = false;
    m_pictureCache.clear();
}

bool PPTAnimDisplay::loadPage(int page, QByteArray data, int fps) {
    reset();
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    QDataStream s(&buffer);
    preparePptStream(s);
    if (!m_data.read(s))
        return false;
    const PPT_Page* found = page >= 0 && page <= 0xFFFF ? m_data.findPage(uint16_t(page)) : nullptr;
    if (!found) {
        m_data.reset();
        return false;
    }
    m_loadedPage = page;
    m_page = found;
    m_slideSize = QSize(roundCoord(atLeastOne(m_data.head.slideWidth)),
                        roundCoord(atLeastOne(m_data.head.slideHeight)));
    buildSteps();
    buildShapeStates();
    m_interval = 1000 / std::max(fps, 1);
    setStep(0);
    return true;
}

void PPTAnimDisplay::buildSteps() {
    if (m_page->effects.empty())
        return;
    AnimStep step;
    AnimGroup group;
    const auto& effects = m_page->effects;
    for (size_t i = 0; i <= effects.size(); ++i) {
        const PPT_Effect* e = i < effects.size() ? effects[i].get() : nullptr;
        const int8_t trigger = e ? e->timing.trigger : 0;
        if (!e || trigger == PPT_Timing::TRIGGER_CLICK || trigger == PPT_Timing::TRIGGER_AFTER_PREVIOUS) {
            if (!group.effects.empty()) {
                step.kind = group.effects.front()->timing.trigger;
                step.total = addSaturated(step.total, group.duration);
                step.groups.push_back(std::move(group));
                group = AnimGroup();
            }
        }
        if (!e || trigger == PPT_Timing::TRIGGER_CLICK) {
            if (!step.groups.empty()) {
                step.number = int32_t(m_steps.size() + 1);
                m_steps[uint32_t(step.number)] = std::move(step);
                step = AnimStep();
            }
        }
        if (!e)
            break;
        group.effects.push_back(e);
        group.duration = std::max(group.duration, durationMs(*e));
    }
}

void PPTAnimDisplay::buildShapeStates() {
    for (const auto& shape : m_page->shapes) {
        ShapeAnimState st;
        st.shape = shape.get();
        m_shapeStates[shape->shapeId] = st;
    }
}

void PPTAnimDisplay::setCacheImage(bool on) {
    m_cacheImage = on;
    if (!on) {
        m_pictureCache.clear();
        return;
    }
    if (!m_page)
        return;
    picture(m_page->picture);
    for (const auto& [id, st] : m_shapeStates)
        if (st.shape && st.state != ShapeAnimState::HIDDEN)
            picture(st.shape->picture);
}

bool PPTAnimDisplay::isAtBegin() { return m_step == 0 && m_stepTime == 0; }

bool PPTAnimDisplay::isAtEnd() { return m_step >= getStepCount() && m_stepTime >= getStepDuration(m_step); }

void PPTAnimDisplay::gotoBegin() { setStep(0); }

void PPTAnimDisplay::gotoEnd() {
    setStep(getStepCount());
    setStepTime(0xFFFFFFFFu);
}

void PPTAnimDisplay::setStep(uint32_t step) {
    m_step = std::min(step, getStepCount());
    m_stepTime = 0;
    stop();
}

void PPTAnimDisplay::setStepTime(uint32_t ms) { m_stepTime = std::min(ms, getStepDuration(m_step)); }

uint32_t PPTAnimDisplay::getStepDuration(uint32_t step) {
    auto it = m_steps.find(step);
    return step == 0 || it == m_steps.end() ? 0 : it->second.total;
}

bool PPTAnimDisplay::nextStep() {
    const uint32_t duration = getStepDuration(m_step);
    if (m_stepTime < duration) {
        m_stepTime = duration;
        return true;
    }
    if (m_step >= getStepCount())
        return false;
    setStep(m_step + 1);
    return true;
}

bool PPTAnimDisplay::prevStep() {
    if (m_step == 0)
        return false;
    --m_step;
    m_stepTime = getStepDuration(m_step);
    stop();
    return true;
}

bool PPTAnimDisplay::forward(uint32_t ms) {
    if (m_step == 0) {
        auto first = m_steps.find(1);
        if (first != m_steps.end() && first->second.kind != PPT_Timing::TRIGGER_CLICK)
            m_step = 1;
    }
    if (m_stepTime >= getStepDuration(m_step))
        return false;
    m_stepTime = addSaturated(m_stepTime, ms);
    return true;
}

bool PPTAnimDisplay::backward(uint32_t ms) {
    if (m_stepTime == 0)
        return false;
    m_stepTime = m_stepTime > ms ? m_stepTime - ms : 0;
    return true;
}

void PPTAnimDisplay::play() {
    m_lastTick = QDateTime::currentMSecsSinceEpoch();
    if (m_timer && m_timer->thread() != QThread::currentThread())
        dropTimer();
    if (!m_timer) {
        m_timer = new QTimer;
        // Direct: the player may belong to another thread than the one that plays it.
        connect(m_timer, &QTimer::timeout, this, &PPTAnimDisplay::slot_AnimTimeout, Qt::DirectConnection);
    }
    m_timer->start(m_interval);
    if (m_stepTime == 0)
        m_stepTime = 1;
}

void PPTAnimDisplay::stop() {
    if (!m_timer)
        return;
    if (m_timer->thread() == QThread::currentThread())
        m_timer->stop();
    else
        dropTimer();
}

bool PPTAnimDisplay::isPlaying() { return m_timer && m_timer->isActive(); }

void PPTAnimDisplay::slot_AnimTimeout() {
    const qint64 last = m_lastTick;
    m_lastTick = QDateTime::currentMSecsSinceEpoch();
    emit s_AnimUpdate();
    const qint64 passed = std::clamp<qint64>(m_lastTick - last, 0, std::numeric_limits<uint32_t>::max());
    if (!forward(uint32_t(passed))) {
        stop();
        emit s_AnimFnished();
    }
}

QImage PPTAnimDisplay::picture(const QByteArray& bytes) {
    auto it = m_pictureCache.find(&bytes);
    if (it != m_pictureCache.end() && !it->second.isNull())
        return it->second;
    QImage img = loadPicture(bytes);
    if (m_cacheImage) {
        if (!img.isNull() && !isDrawable(img))
            img = img.convertToFormat(QImage::Format_ARGB32);
        m_pictureCache[&bytes] = img;
    }
    return img;
}

void PPTAnimDisplay::updateShapeStates() {
    for (const auto& [number, step] : m_steps) {
        if (step.groups.empty())
            continue;
        uint32_t offset = 0;
        for (const AnimGroup& group : step.groups) {
            for (const PPT_Effect* e : group.effects) {
                ShapeAnimState& st = m_shapeStates[e->shapeId];
                enum { PAST, FUTURE, RUNNING } when;
                if (uint32_t(step.number) < m_step) {
                    when = PAST;
                } else if (uint32_t(step.number) > m_step) {
                    when = FUTURE;
                } else if (m_stepTime > addSaturated(offset, group.duration)) {
                    when = PAST;
                } else if (m_stepTime < offset) {
                    when = FUTURE;
                } else {
                    st.duration = durationMs(*e);
                    st.elapsed = m_stepTime - offset;
                    when = st.elapsed < st.duration ? RUNNING : PAST;
                }
                switch (when) {
                case FUTURE:
                    if (st.effect && st.effect->order < e->order)
                        break;
                    st.state = e->isExit() ? ShapeAnimState::SHOWN : ShapeAnimState::HIDDEN;
                    st.effect = e;
                    break;
                case RUNNING:
                    st.state = ShapeAnimState::MOVING;
                    st.effect = e;
                    break;
                case PAST:
                    st.state = e->isExit() ? ShapeAnimState::HIDDEN : ShapeAnimState::SHOWN;
                    st.effect = e;
                    break;
                }
            }
            offset = addSaturated(offset, group.duration);
        }
    }
}

QRect PPTAnimDisplay::shapeRect(const ShapeAnimState& st) const {
    const PPT_Shape& shape = *st.shape;
    const QRect own(roundCoord(shape.x), roundCoord(shape.y), roundCoord(shape.width),
                    roundCoord(shape.height));
    if ((st.state != ShapeAnimState::MOVING && st.state != ShapeAnimState::HIDDEN) || !st.effect)
        return own;
    QRect start = own, end = own;
    if (st.effect->isExit())
        end.moveLeft(m_slideSize.width());
    else
        start.moveLeft(-own.width());
    if (st.elapsed == 0)
        return start;
    if (st.elapsed >= st.duration)
        return end;
    const float f = float(st.elapsed) / float(st.duration);
    QRect at = start;
    at.moveTo(int(float(end.left() - start.left()) * f + float(start.left())),
              int(float(end.top() - start.top()) * f + float(start.top())));
    return at;
}

QImage PPTAnimDisplay::getFrame() {
    if (!m_page)
        return {};
    QImage frame = picture(m_page->picture);
    if (frame.isNull())
        return frame;
    // Indexed and other narrow formats cannot be painted on.
    if (!isDrawable(frame))
        frame = frame.convertToFormat(QImage::Format_ARGB32);
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    updateShapeStates();
    for (const auto& [id, st] : m_shapeStates) {
        if (st.state == ShapeAnimState::HIDDEN || !st.shape)
            continue;
        const QImage img = picture(st.shape->picture);
        if (!img.isNull())
            painter.drawImage(shapeRect(st).topLeft(), img);
    }
    painter.end();
    return frame;
}
