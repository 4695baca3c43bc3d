// The chat input on a 10,000-character message with 200 faces and 20 pictures: rendering it from
// face codes (AppendFaceText) and reading it back into sections (GetMsgToSend), each reported as a
// ratio ("ratio") to ReplaceSel of the same text without its objects in the same iteration.
#include <chrono>
#include <string>

#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "Face/RichEditEx.h"
#include "FaceLogic/FaceList.h"
#include "Bodies/NormalBody.h"
#include "QtBenchMain.h"

namespace {

constexpr int kChars = 10000;
constexpr int kFaces = 200;
constexpr int kPictures = 20;

struct Input {
    std::string coded;  // face names and picture codes
    std::string plain;  // the same length of text, no objects
};

Input MakeInput(const std::string& picture) {
    Input in;
    const int runs = kFaces + kPictures;
    const int runLength = (kChars - runs) / runs;
    const std::string words = "今天下午三点开会，请准时参加。Meeting at three, room 12. ";
    const QString q = QString::fromStdString(words);
    for (int i = 0; i < runs; ++i) {
        const std::string run = q.mid(0, std::min<int>(runLength, q.size())).toStdString() +
                                std::string(std::max(0, runLength - int(q.size())), 'x');
        in.coded += run;
        in.plain += run + "_";
        if (i % 11 == 10)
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

BENCHMARK(BM_AppendFaceText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetMsgToSend)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
