#include "FaceLogic/FaceText.h"

#include "FaceLogic/Utils.h"

namespace {

const std::string kOpener = "[\"";
const std::string kCloser = "\"]";

// The code body after position at (just past "/s" or "/c") and where the code ends.
bool SlashCode(const std::string& text, size_t at, std::string* body, size_t* end) {
    size_t open = text.find(kOpener, at);
    if (open == std::string::npos)
        return false;
    size_t close = text.find(kCloser, open + kOpener.size());
    if (close == std::string::npos)
        return false;
    *body = text.substr(open + kOpener.size(), close - open - kOpener.size());
    *end = close + kCloser.size();
    return true;
}

}  // namespace

std::vector<FaceTextPiece> SplitFaceText(const std::string& text, bool codes, const CFaceList& faces) {
    std::vector<FaceTextPiece> out;
    std::string run;
    auto emit = [&](FaceTextPiece piece) {
        if (!run.empty()) {
            FaceTextPiece t;
            t.text = std::move(run);
            out.push_back(std::move(t));
            run.clear();
        }
        out.push_back(std::move(piece));
    };
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '/' && codes && i + 1 < text.size() && (text[i + 1] == 's' || text[i + 1] == 'c')) {
            std::string body;
            size_t end = 0;
            if (SlashCode(text, i + 2, &body, &end)) {
                FaceTextPiece piece;
                if (text[i + 1] == 's') {
                    if (!body.empty() && IsAllDigits(body) && body.size() <= 9)
                        piece.face = faces.FindFaceInfoById(std::stoi(body));
                    if (piece.face) {
                        piece.kind = FaceTextPiece::kFaceById;
                        emit(std::move(piece));
                        i = end;
                        continue;
                    }
                } else if (!body.empty()) {
                    piece.kind = FaceTextPiece::kPicture;
                    piece.text = body;
                    emit(std::move(piece));
                    i = end;
                    continue;
                }
            }
        } else if (c == '[') {
            size_t close = text.find(']', i + 1);
            if (close != std::string::npos) {
                FaceTextPiece piece;
                piece.face = faces.FindFaceInfoByName(text.substr(i + 1, close - i - 1));
                if (piece.face) {
                    piece.kind = FaceTextPiece::kFaceByName;
                    emit(std::move(piece));
                    i = close + 1;
                    continue;
                }
            }
        }
        run += c;
        ++i;
    }
    if (!run.empty()) {
        FaceTextPiece t;
        t.text = std::move(run);
        out.push_back(std::move(t));
    }
    return out;
}

std::string FaceIdCode(int id) { return "/s" + kOpener + std::to_string(id) + kCloser; }

std::string PicturePathCode(const std::string& path) { return "/c" + kOpener + path + kCloser; }
