/*
 * Turns one page into its wire form and back: number, picture, transition, then the counted shapes
 * and the counted effects. Reading relies on the stream's status, which stays failed after the
 * first error, so the later steps find nothing to read and readDone makes the final decision.
 */
#include "PPT_Page.h"

using namespace pagelens;

bool PPT_Page::write(QDataStream& s) const {
    s << pageNo;
    writeBytes(s, picture);
    transition.write(s);
    s << qint32(shapes.size());
    for (const auto& shape : shapes)
        shape->write(s);
    s << qint32(effects.size());
    for (const auto& effect : effects)
        effect->write(s);
    return s.status() == QDataStream::Ok;
}

// Shapes and effects are appended to those already held, so reading expects a fresh or reset page.
bool PPT_Page::read(QDataStream& s) {
    s >> pageNo;
    readBytes(s, picture);
    transition.read(s);
    // Reading stops at the first record that fails; the page is then dropped whole.
    for (qint32 n = readCount(s, kShapeMinBytes); n > 0 && s.status() == QDataStream::Ok; --n) {
        shapes.push_back(std::make_unique<PPT_Shape>());
        shapes.back()->read(s);
    }
    for (qint32 n = readCount(s, kEffectBytes); n > 0 && s.status() == QDataStream::Ok; --n) {
        effects.push_back(std::make_unique<PPT_Effect>());
        effects.back()->read(s);
    }
    return readDone(s);
}

// The page number and the picture keep their values.
void PPT_Page::reset() {
    transition.reset();
    for (auto& shape : shapes)
        shape->reset();
    for (auto& effect : effects)
        effect->reset();
    shapes.clear();
    effects.clear();
}
