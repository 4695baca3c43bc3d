// One page of slide-animation data: its picture, transition, shapes and effects (in play order).
// The page owns its shapes and effects.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QByteArray>

#include "PPT_Effect.h"
#include "PPT_Shape.h"
#include "PPT_SlideShowTransition.h"

class PPT_Page : public PPT_OBJ {
public:
    bool write(QDataStream& s) const override;
    bool read(QDataStream& s) override;
    void reset() override;

    uint16_t pageNo = 0;
    QByteArray picture;
    PPT_SlideShowTransition transition;
    std::vector<std::unique_ptr<PPT_Shape>> shapes;
    std::vector<std::unique_ptr<PPT_Effect>> effects;
};
