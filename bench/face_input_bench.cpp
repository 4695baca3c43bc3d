// The chat input on a 10,000-character message with 200 faces and 20 pictures: rendering it from
// face codes (AppendFaceText) and reading it back into sections (GetMsgToSend), each reported as a
// ratio ("ratio") to ReplaceSel of the same text without its objects in the same iteration. And a
// key typed into the middle of an input holding 200 faces and 5,000 characters until the input is
// painted again, against the same key in a plain text view holding the same characters.
#include <chrono>
#include <string>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <benchmark/benchmark.h>

#include "Face/RichEditEx.h"
#include "FaceLogic/FaceList.h"
#include "Bodies/NormalBody.h"
#include "QtBenchMain.h"

namespace {

constexpr int kChars = 10000;
constexpr int kFaces = 200;
constexpr int kPictures = 20;
constexpr int kKeystrokeChars = 5000;
constexpr int kKeystrokeFaces = 200;

struct Input {
    std::string coded;  // face names and picture codes
    std::string plain;  // the same length of text, no objects
};

// chars characters of text, faces faces and pictures pictures (every eleventh object).
Input MakeInput(const std::string& picture, int chars = kChars, int faces = kFaces,
                int pictures = kPictures) {
    Input in;
    const int runs = faces + pictures;
    const int runLength = (chars - runs) / runs;
    const std::string words = "今天下午三点开会，请准时参加。Meeting at three, room 12. ";
    const QString q = QString::fromStdString(words);
    for (int i = 0; i < runs; ++i) {
        const std::string run = q.mid(0, std::min<int>(runLength, q.size())).toStdString() +
                                std::string(std::max(0, runLength - int(q.size())), 'x');
        in.coded += run;
        in.plain += run + "_";
        if (pictures > 0 && i % 11 == 10)
            in.coded += "/c[\"" + picture + "\"]";
        else
            in.coded += "[" + g_faceList.faces[size_t(i) % g_faceList.faces.size()]->name + "]";
    }
    return in;
}

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

class Fixture {
public:
    Fixture() {
        const QString bin = QCoreApplication::applicationDirPath() + "/../bin/";
        g_faceList.LoadFaceList("Face/FaceConfig.xml", bin.toStdString());
        picture = dir.filePath("photo.png").toStdString();
        QImage img(120, 80, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        img.save(QString::fromStdString(picture));
        input = MakeInput(picture);
    }
    bool Ready() const { return g_faceList.faces.size() >= 10; }
    QTemporaryDir dir;
    std::string picture;
    Input input;
};

void BM_AppendFaceText(benchmark::State& state) {
    Fixture f;
    if (!f.Ready()) {
        state.SkipWithError("no face data beside the program (build face_data)");
        return;
    }
    CRichEditEx edit;
    double own = 0, reference = 0;
    for (auto _ : state) {
        edit.SetText("");
        auto t0 = std::chrono::steady_clock::now();
        edit.AppendFaceText(f.input.coded, "", true);
        auto t1 = std::chrono::steady_clock::now();
        edit.SetText("");
        auto t2 = std::chrono::steady_clock::now();
        edit.ReplaceSel(f.input.plain, false);
        auto t3 = std::chrono::steady_clock::now();
        own += Seconds(t0, t1);
        reference += Seconds(t2, t3);
    }
    state.counters["ratio"] = reference > 0 ? own / reference : 0;
}

void BM_GetMsgToSend(benchmark::State& state) {
    Fixture f;
    if (!f.Ready()) {
        state.SkipWithError("no face data beside the program (build face_data)");
        return;
    }
    CRichEditEx edit;
    CRichEditEx plain;
    edit.AppendFaceText(f.input.coded, "", true);
    if (edit.GetObjectCount() != kFaces + kPictures) {
        state.SkipWithError("the objects were not inserted (libPicvane.so beside the program?)");
        return;
    }
    double own = 0, reference = 0;
    size_t sections = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        stMsgToSend msg;
        edit.GetMsgToSend(msg);
        auto t1 = std::chrono::steady_clock::now();
        plain.SetText("");
        auto t2 = std::chrono::steady_clock::now();
        plain.ReplaceSel(f.input.plain, false);
        auto t3 = std::chrono::steady_clock::now();
        sections = msg.sections.size();
        own += Seconds(t0, t1);
        reference += Seconds(t2, t3);
    }
    state.counters["sections"] = double(sections);
    state.counters["ratio"] = reference > 0 ? own / reference : 0;
}

// Types one key in the middle of the view's text and paints the view again.
double TypeKeyInMiddle(QTextEdit* view) {
    QTextCursor cursor(view->document());
    cursor.setPosition(view->document()->characterCount() / 2);
    view->setTextCursor(cursor);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
    const auto t0 = std::chrono::steady_clock::now();
    QApplication::sendEvent(view, &press);
    QApplication::sendEvent(view, &release);
    view->viewport()->repaint();
    const auto t1 = std::chrono::steady_clock::now();
    // the key taken back, untimed, so every iteration types into the same text
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(view, &back);
    QApplication::processEvents();
    return Seconds(t0, t1);
}

void BM_KeystrokeAmong200Faces(benchmark::State& state) {
    Fixture f;
    if (!f.Ready()) {
        state.SkipWithError("no face data beside the program (build face_data)");
        return;
    }
    const Input input = MakeInput(f.picture, kKeystrokeChars, kKeystrokeFaces, 0);
    CRichEditEx edit;
    edit.AppendFaceText(input.coded, "", true);
    if (edit.GetObjectCount() != kKeystrokeFaces) {
        state.SkipWithError("the faces were not inserted (libPicvane.so beside the program?)");
        return;
    }
    QTextEdit* view = edit.GetTextEdit();
    view->resize(640, 160);
    view->show();
    QTextEdit plain;
    plain.setPlainText(QString::fromStdString(input.plain));
    plain.resize(640, 160);
    plain.show();
    QApplication::processEvents();
    double own = 0, reference = 0;
    for (auto _ : state) {
        const double ownKey = TypeKeyInMiddle(view);
        const double plainKey = TypeKeyInMiddle(&plain);
        state.SetIterationTime(ownKey);
        own += ownKey;
        reference += plainKey;
    }
    state.counters["ratio"] = reference > 0 ? own / reference : 0;
}

BENCHMARK(BM_AppendFaceText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeAmong200Faces)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_GetMsgToSend)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
