#include "updater_ui/HtmlStringDraw.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cctype>
#include <cstring>

namespace launchet {

namespace {

constexpr int kMaxFaceChars = 31;
constexpr int kMaxNameChars = 8;

int Right(const QRect& r) { return r.x() + r.width(); }
int Bottom(const QRect& r) { return r.y() + r.height(); }

// Tag and attribute names compare by the low byte of each character.
bool NameIs(const QString& name, const char* expected) {
    int n = static_cast<int>(strlen(expected));
    if (name.size() != n || n > kMaxNameChars)
        return false;
    for (int i = 0; i < n; ++i)
        if (name[i].cell() != static_cast<uchar>(expected[i]))
            return false;
    return true;
}

// The leading decimal number of a value, 0 when there is none.
int LeadingInt(const QString& s) {
    int i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    long long v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        v = v * 10 + (s[i].unicode() - '0');
        if (v > 1000000)
            v = 1000000;
    }
    return static_cast<int>(negative ? -v : v);
}

struct Attribute {
    QString name, value;
};

// "name=value name=\"a value\" ..." after the tag name.
std::vector<Attribute> ParseAttributes(const QString& s, int pos) {
    std::vector<Attribute> list;
    while (pos < s.size()) {
        while (pos < s.size() && s[pos] == ' ')
            ++pos;
        int eq = s.indexOf('=', pos);
        if (eq < 0)
            break;
        Attribute a;
        a.name = s.mid(pos, eq - pos);
        pos = eq + 1;
        if (pos < s.size() && s[pos] == '"') {
            int close = s.indexOf('"', pos + 1);
            if (close < 0)
                close = s.size();
            a.value = s.mid(pos + 1, close - pos - 1);
            pos = close + 1;
        } else {
            int blank = s.indexOf(' ', pos);
            if (blank < 0)
                blank = s.size();
            a.value = s.mid(pos, blank - pos);
            pos = blank;
        }
        list.push_back(a);
    }
    return list;
}

const QString* Find(const std::vector<Attribute>& list, const char* name) {
    for (const Attribute& a : list)
        if (NameIs(a.name, name))
            return &a.value;
    return nullptr;
}

// Exactly six hexadecimal digits, RRGGBB.
bool IsRgbHex(const QString& s) {
    if (s.size() != 6)
        return false;
    for (QChar c : s)
        if (c.unicode() > 127 || !isxdigit(c.unicode()))
            return false;
    return true;
}

QChar FirstLetter(const QString* value) { return value && !value->isEmpty() ? value->at(0) : QChar(); }

}  // namespace

struct CHtmlStringDraw::State {
    QFont font;
    QColor colour = Qt::black;
    int x = 0, y = 0;
    int block = 0, line = 0;
    int alignH = kLeft, alignL = kTop, alignV = kTop;
    int lineSpacing = 0;
    int lineWidth = 0, lineHeight = 0;
};

void CHtmlStringDraw::SetText(const QString& text, const std::optional<QFont>& font) {
    text_ = text;
    font_ = font ? *font : QApplication::font("QStatusBar");
}

QString CHtmlStringDraw::ReplaceEntities(const QString& run) {
    if (!run.contains('&'))
        return run;
    QString s = run;
    s.replace(QLatin1String("&lt"), QLatin1String("<"));
    s.replace(QLatin1String("&gt"), QLatin1String(">"));
    s.replace(QLatin1String("&amp"), QLatin1String("&"));
    return s;
}

void CHtmlStringDraw::Layout(const QRect& rect) {
    runs_.clear();
    rect_ = rect;
    State s;
    s.font = font_;
    s.x = rect.x();
    s.y = rect.y();
    int p = 0;
    while (p < text_.size()) {
        int open = text_.indexOf('<', p);
        int end = open < 0 ? text_.size() : open;
        if (!PlaceRun(s, p, end - p))
            break;
        if (open < 0)
            break;
        int close = text_.indexOf('>', open);
        if (close < 0)
            break;
        DoTag(s, text_.mid(open + 1, close - open - 1));
        p = close + 1;
    }
}

bool CHtmlStringDraw::PlaceRun(State& s, int start, int length) {
    if (Right(rect_) < s.x || Bottom(rect_) < s.y)
        return false;
    if (length <= 0)
        return true;
    Run run;
    run.block = s.block;
    run.line = s.line;
    run.start = start;
    run.length = length;
    run.colour = s.colour;
    run.font = s.font;
    run.text = ReplaceEntities(text_.mid(start, length));
    QFontMetrics metrics(s.font);
    int width = metrics.horizontalAdvance(run.text);
    int height = metrics.height();
    run.rect = QRect(s.x, s.y, width, height);
    s.lineHeight = std::max(s.lineHeight, height);
    s.lineWidth += width;
    s.x += width;
    runs_.push_back(std::move(run));
    return true;
}

void CHtmlStringDraw::DoTag(State& s, const QString& tag) {
    bool closing = tag.startsWith('/');
    int from = closing ? 1 : 0;
    int nameEnd = from;
    while (nameEnd < tag.size() && tag[nameEnd] != ' ')
        ++nameEnd;
    QString name = tag.mid(from, nameEnd - from);
    if (NameIs(name, "br")) {
        if (!closing)
            CloseLine(s);
    } else if (NameIs(name, "b")) {
        s.font.setWeight(closing ? font_.weight() : QFont::Bold);
    } else if (NameIs(name, "i")) {
        s.font.setItalic(closing ? font_.italic() : true);
    } else if (NameIs(name, "u")) {
        s.font.setUnderline(closing ? font_.underline() : true);
    } else if (NameIs(name, "s")) {
        s.font.setStrikeOut(closing ? font_.strikeOut() : true);
    } else if (NameIs(name, "font")) {
        if (closing) {
            s.font = font_;
            return;
        }
        auto attrs = ParseAttributes(tag, nameEnd);
        if (const QString* face = Find(attrs, "face"))
            s.font.setFamily(face->left(kMaxFaceChars));
        if (const QString* size = Find(attrs, "size")) {
            int height = std::abs(LeadingInt(*size));
            if (height > 0)
                s.font.setPixelSize(height);
        }
        if (const QString* colour = Find(attrs, "color")) {
            if (IsRgbHex(*colour)) {
                uint rgb = colour->toUInt(nullptr, 16);
                s.colour = QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
            }
        }
    } else if (closing) {
        return;
    } else if (NameIs(name, "spacer")) {
        auto attrs = ParseAttributes(tag, nameEnd);
        if (const QString* size = Find(attrs, "size")) {
            int n = LeadingInt(*size);
            if (size->endsWith('%'))
                n = static_cast<int>(static_cast<long long>(rect_.width()) * n / 100);
            s.x += n;
            s.lineWidth += n;
        }
    } else if (NameIs(name, "lhi")) {
        auto attrs = ParseAttributes(tag, nameEnd);
        if (const QString* size = Find(attrs, "size"))
            s.lineSpacing = LeadingInt(*size);
    } else if (NameIs(name, "align")) {
        CloseLine(s);
        CloseBlock(s);
        auto attrs = ParseAttributes(tag, nameEnd);
        QChar h = FirstLetter(Find(attrs, "typeh"));
        QChar l = FirstLetter(Find(attrs, "typel"));
        QChar v = FirstLetter(Find(attrs, "typev"));
        s.alignH = h == 'l' ? kLeft : h == 'c' ? kCentre : kRight;
        s.alignL = l == 't' ? kTop : l == 'm' ? kMiddle : kBottom;
        s.alignV = v == 't' ? kTop : v == 'm' ? kMiddle : kBottom;
    }
}

void CHtmlStringDraw::CloseLine(State& s) {
    auto inLine = [&s](const Run& r) { return r.block == s.block && r.line == s.line; };
    if (s.alignH != kLeft) {
        int free = rect_.width() - s.lineWidth;
        if (free > 0) {
            int shift = s.alignH == kCentre ? free / 2 : free;
            for (Run& r : runs_)
                if (inLine(r))
                    r.rect.translate(shift, 0);
        }
    }
    if (s.alignL != kTop) {
        for (Run& r : runs_) {
            if (!inLine(r))
                continue;
            int down = s.lineHeight - r.rect.height();
            r.rect.translate(0, s.alignL == kMiddle ? down / 2 : down);
        }
    }
    s.y += s.lineHeight + s.lineSpacing;
    s.x = rect_.x();
    s.lineWidth = 0;
    s.lineHeight = 0;
    ++s.line;
}

void CHtmlStringDraw::CloseBlock(State& s) {
    if (s.alignV != kTop) {
        int free = rect_.height() - (s.y - rect_.y());
        if (free > 0) {
            int shift = s.alignV == kMiddle ? free / 2 : free;
            for (Run& r : runs_)
                if (r.block == s.block)
                    r.rect.translate(0, shift);
        }
    }
    ++s.block;
}

void CHtmlStringDraw::Draw(QPainter& painter, const QRect* clip) const {
    for (const Run& r : runs_) {
        if (clip && !r.rect.intersects(*clip))
            continue;
        painter.save();
        painter.setClipRect(clip ? *clip : rect_, Qt::IntersectClip);
        painter.setFont(r.font);
        painter.setPen(r.colour);
        painter.setBackgroundMode(Qt::TransparentMode);
        painter.drawText(r.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                         r.text);
        painter.restore();
    }
}

void CHtmlStringDraw::Offset(int dx, int dy, bool runsOnly) {
    for (Run& r : runs_)
        r.rect.translate(dx, dy);
    if (!runsOnly)
        rect_.translate(dx, dy);
}

}  // namespace launchet
