// Label markup: parsing into styled runs, line layout and drawing, without the paint manager (its
// fonts and colours come in a MarkupLook), so the markup can be laid out on its own.
#include "HtmlMarkup.h"

#include <algorithm>
#include <limits>
#include <vector>

#include <QFontMetrics>
#include <QPainter>

#include "UIUtil.h"

namespace DuiLib::detail {

namespace {

// A stretch of content in one style. It carries text, a line break or an offset; the parser gives
// break and offset runs no text. link is an index into Parser::links, or -1 outside a link.
struct Run {
    QString text;
    QFont font;
    QColor color;
    int link = -1;
    bool selected = false;
    bool newline = false;
    int xOffset = 0;  // {x n}
};

// For "{c #FF0000}" name is 'c', arg is "#FF0000" and length is 11, both brackets included.
// ReadTag may set closing before it rejects the text, so each attempt needs a new Tag.
struct Tag {
    bool closing = false;
    char name = 0;
    QString arg;
    int length = 0;  // characters consumed
};

// Reads a tag at text[i] ('{' or '<'); false when it is not one of ours.
bool ReadTag(const QString& text, int i, Tag& tag) {
    QChar open = text[i];
    QChar close = open == '{' ? QChar('}') : QChar('>');
    int j = i + 1;
    if (j < text.size() && text[j] == '/') {
        tag.closing = true;
        ++j;
    }
    if (j >= text.size())
        return false;
    char name = text[j].toLatin1();
    if (!QString("abcfinpsuxy").contains(QChar(name)))
        return false;
    ++j;
    // The letter must stand alone: "{b}" and "{f 2}" are accepted, while "{color}" is rejected and
    // stays in the text as typed.
    if (j >= text.size() || (text[j] != ' ' && text[j] != close))
        return false;
    int end = text.indexOf(close, j);
    if (end < 0)
        return false;
    tag.name = name;
    tag.arg = text.mid(j, end - j).trimmed();
    tag.length = end - i + 1;
    return true;
}

struct Parser {
    // Held by reference, so the look must outlive the parser. Callers initialise the struct by
    // position, which makes the order of the fields matter.
    const MarkupLook& look;
    QColor baseColor;
    std::vector<Run> runs;
    std::vector<std::string> links;

    QFont FontOf(int index) const { return look.font ? look.font(index) : look.baseFont; }

    // Walks the text once. Fonts and colours are stacks and the on/off styles are counters, so
    // nested tags unwind one level at a time. Plain characters gather in pending until a
    // recognised tag or the end of the text turns them into a run.
    void Parse(const QString& text) {
        std::vector<QFont> fonts{look.baseFont};
        std::vector<QColor> colors{baseColor};
        int bold = 0, italic = 0, underline = 0, selected = 0;
        int link = -1;
        QString pending;
        auto currentFont = [&] {
            // Bold, italic and underline are laid over the font on top of the stack, so {f n}
            // inside {b} is still bold.
            QFont f = fonts.back();
            if (bold > 0)
                f.setBold(true);
            if (italic > 0)
                f.setItalic(true);
            if (underline > 0)
                f.setUnderline(true);
            return f;
        };
        auto flush = [&] {
            if (pending.isEmpty())
                return;
            Run r;
            r.text = pending;
            r.font = currentFont();
            // The link colour applies only while no {c} is open, that is while the stack holds
            // just the base colour; an explicit colour wins over it.
            r.color = link >= 0 && colors.size() == 1 ? look.link : colors.back();
            r.link = link;
            r.selected = selected > 0;
            runs.push_back(r);
            pending.clear();
        };
        for (int i = 0; i < text.size();) {
            QChar ch = text[i];
            // Tested before ReadTag, so "{{b}" yields the text "{b}": the pair adds one '{' and
            // "b}" follows as ordinary characters.
            if ((ch == '{' || ch == '<') && i + 1 < text.size() && text[i + 1] == ch) {
                pending += ch;  // doubled bracket: the bracket itself
                i += 2;
                continue;
            }
            Tag tag;
            if ((ch == '{' || ch == '<') && ReadTag(text, i, tag)) {
                // The gathered text belongs to the style before this tag, so it must become a run
                // before the switch changes any state.
                flush();
                i += tag.length;
                switch (tag.name) {
                case 'b': bold += tag.closing ? -1 : 1; break;
                case 'i': italic += tag.closing ? -1 : 1; break;
                case 'u': underline += tag.closing ? -1 : 1; break;
                case 's': selected += tag.closing ? -1 : 1; break;
                case 'c':
                    if (tag.closing) {
                        // The bottom entry stays on the stack, so a stray closing tag does nothing
                        // and back() has an element to return.
                        if (colors.size() > 1)
                            colors.pop_back();
                    } else if (tag.arg.isEmpty()) {
                        // {c} without a value returns to the base colour inside another colour. It
                        // still counts as an open colour, so a link within it is drawn in the base
                        // colour too.
                        colors.push_back(baseColor);
                    } else {
                        colors.push_back(
                            PenColor(ParseColor(FromQ(tag.arg.startsWith('#') ? tag.arg : "#" + tag.arg))));
                    }
                    break;
                case 'f':
                    if (tag.closing) {
                        if (fonts.size() > 1)
                            fonts.pop_back();
                    } else {
                        fonts.push_back(FontOf(tag.arg.toInt()));
                    }
                    break;
                case 'a':
                    if (tag.closing) {
                        link = -1;
                    } else {
                        // The index is taken before the push, so it names the new entry. Links do
                        // not nest: a second {a} replaces the first, and {/a} ends linking
                        // altogether.
                        link = int(links.size());
                        links.push_back(FromQ(tag.arg));
                    }
                    break;
                case 'n':
                case 'p':
                    if (!tag.closing) {
                        Run r;
                        r.newline = true;
                        r.font = currentFont();
                        runs.push_back(r);
                    }
                    break;
                case 'x':
                    if (!tag.closing) {
                        Run r;
                        r.xOffset = tag.arg.toInt();
                        r.font = currentFont();
                        runs.push_back(r);
                    }
                    break;
                default: break;
                }
                continue;
            }
            pending += ch;
            ++i;
        }
        // Text after the last tag is still pending and would be lost without this.
        flush();
        // A link without text of its own shows nothing; one with text keeps the text as its
        // content when no target was given.
        for (auto& r : runs)
            if (r.link >= 0 && links[size_t(r.link)].empty())
                links[size_t(r.link)] = FromQ(r.text);
    }
};

// x is measured from the start of the line; DrawMarkup adds the rectangle's left edge and the
// alignment. run indexes the vector passed to Layout, which must stay unchanged until drawing is
// done.
struct Placed {
    size_t run;
    QString text;
    int x = 0;
    int width = 0;
};

// Ascent and descent are maximised separately so that mixed fonts share a baseline. Fonts of 12+4
// and 20+3 give a line of 20+4 = 24, taller than either alone.
struct Line {
    std::vector<Placed> items;
    int width = 0;
    int ascent = 0;
    int descent = 0;
    int height() const { return ascent + descent; }
};

int ClampInt(long long v) {
    return static_cast<int>(
        std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
// A coordinate far enough from the int limits that adding an extent cannot overflow.
int Coordinate(long long v) { return static_cast<int>(std::clamp<long long>(v, -(1LL << 30), 1LL << 30)); }

// Longest prefix of s that fits in width (at least one character).
int FitChars(const QFontMetrics& fm, const QString& s, int width) {
    int lo = 1, hi = s.size();
    while (lo < hi) {
        // Rounding up lets lo = mid make progress when hi is lo + 1. With 5 characters of which 3
        // fit, mid is 3 (fits), then 4 (too wide), and the result is 3.
        int mid = (lo + hi + 1) / 2;
        if (fm.horizontalAdvance(s.left(mid)) <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

// Widths and offsets stay within [0, kMaxMarkupExtent], so no sum of a few of them overflows.
int Extent(long long v) { return static_cast<int>(std::clamp<long long>(v, 0, kMaxMarkupExtent)); }

// Places the runs from left to right and starts a new line at a break or, with wrap, when the
// width is used up. There is at least one line in the result, even without runs, so callers may
// use back().
std::vector<Line> Layout(const std::vector<Run>& runs, int width, bool wrap) {
    std::vector<Line> lines(1);
    int x = 0;
    auto grow = [&](const QFont& f) {
        QFontMetrics fm(f);
        lines.back().ascent = std::max(lines.back().ascent, fm.ascent());
        lines.back().descent = std::max(lines.back().descent, fm.descent());
    };
    auto newLine = [&] {
        lines.back().width = x;
        lines.emplace_back();
        x = 0;
    };
    for (size_t i = 0; i < runs.size(); ++i) {
        const Run& r = runs[i];
        // Done before the newline test so that a line holding nothing but a break still gets the
        // height of its font.
        grow(r.font);
        if (r.newline) {
            newLine();
            grow(r.font);
            continue;
        }
        // Negative offsets count as 0 and large ones stop at the control's width: with a width of
        // 200, {x 500} moves by 200.
        if (r.xOffset) {
            // an offset moves right within the control
            x = Extent(static_cast<long long>(x) + std::clamp(r.xOffset, 0, width));
            continue;
        }
        QFontMetrics fm(r.font);
        QString rest = r.text;
        while (!rest.isEmpty()) {
            int w = Extent(fm.horizontalAdvance(rest));
            // Without wrapping the whole run stays on this line even if it passes the width;
            // DrawMarkup then elides or clips it.
            if (!wrap || x + w <= width) {
                lines.back().items.push_back(Placed{i, rest, x, w});
                x = Extent(static_cast<long long>(x) + w);
                break;
            }
            int room = width - x;
            // With text already on the line, the rest moves to a new line and is tried again. At x
            // == 0 a new line would offer no more room, so one character is placed regardless,
            // which keeps the loop advancing.
            if (room <= 0 || fm.horizontalAdvance(rest.left(1)) > room) {
                if (x == 0) {  // not even one character fits: place one anyway
                    int w1 = Extent(fm.horizontalAdvance(rest.left(1)));
                    lines.back().items.push_back(Placed{i, rest.left(1), x, w1});
                    x += w1;
                    rest = rest.mid(1);
                }
                newLine();
                grow(r.font);
                continue;
            }
            int n = FitChars(fm, rest, room);
            // Prefer breaking after a space.
            int space = rest.left(n).lastIndexOf(' ');
            // If "hello wo" is what fits of "hello world", the last space is at 5, so n becomes 6
            // and "world" moves down whole. A space at index 0 is ignored, since breaking there
            // would place only the space.
            if (space > 0 && n < rest.size())
                n = space + 1;
            QString part = rest.left(n);
            int pw = Extent(fm.horizontalAdvance(part));
            lines.back().items.push_back(Placed{i, part, x, pw});
            x = Extent(static_cast<long long>(x) + pw);
            rest = rest.mid(n);
            // A new line is opened only while text remains, so the next run can continue on this
            // one.
            if (!rest.isEmpty()) {
                newLine();
                grow(r.font);
            }
        }
    }
    // newLine records the width of the lines it closes; the last line has to be recorded here.
    lines.back().width = x;
    return lines;
}

}  // namespace

// Uses the same parser as drawing, so doubled brackets and rejected tags come out as they would be
// shown. Offset runs add nothing because their text is empty.
std::string StripMarkup(const std::string& text, const QFont& font) {
    MarkupLook look;
    look.baseFont = font;
    Parser p{look, Qt::black, {}, {}};
    p.Parse(ToQ(text));
    QString out;
    for (const auto& r : p.runs)
        out += r.newline ? QString("\n") : r.text;
    return FromQ(out);
}

// Parses, lays out, then either measures or draws. With DT_CALCRECT only rc changes and the link
// outputs are left as they were. Otherwise the link rectangles are filled from the same boxes that
// are drawn, so hit testing matches the picture.
void DrawMarkup(QPainter* painter, const MarkupLook& look, RECT& rc, const std::string& text, QColor color,
                UINT style, std::vector<RECT>* linkRects, std::vector<std::string>* linkTexts,
                int hoverLink) {
    Parser parser{look, color, {}, {}};
    parser.Parse(ToQ(text));
    // DT_SINGLELINE overrides DT_WORDBREAK. Breaks from {n} and {p} are honoured with either.
    bool wrap = !(style & DT_SINGLELINE) && (style & DT_WORDBREAK);
    int width = std::max(1, Extent(static_cast<long long>(rc.right) - rc.left));
    std::vector<Line> lines = Layout(parser.runs, width, wrap);
    if (lines.back().items.empty() && lines.size() > 1 && lines.back().height() == 0)
        lines.pop_back();
    long long total = 0;
    int widest = 0;
    for (auto& l : lines) {
        // Empty text produces a line without metrics; giving it the base font's height makes it
        // measure as one line instead of zero.
        if (l.height() == 0) {
            QFontMetrics fm(look.baseFont);
            l.ascent = fm.ascent();
            l.descent = fm.descent();
        }
        total += l.height();
        widest = std::max(widest, l.width);
    }
    if (style & DT_CALCRECT) {
        // Wrapped text reports at most the width it was given, unwrapped text its full width: a
        // widest line of 240 in a width of 200 gives 200 or 240.
        rc.right = ClampInt(static_cast<long long>(rc.left) + std::min(widest, wrap ? width : widest));
        rc.bottom = ClampInt(rc.top + total);
        return;
    }
    long long y = rc.top;
    long long height = static_cast<long long>(rc.bottom) - rc.top;
    // Text of height 16 in a rectangle of 40 starts 12 down. Text taller than the rectangle gets a
    // negative shift and overhangs both edges equally, where the clip cuts it.
    if (style & DT_VCENTER)
        y += (height - total) / 2;
    else if (style & DT_BOTTOM)
        y += height - total;
    // Starting from empty rectangles matters, because the union below takes an empty one to mean
    // that no box was added yet. A link that places no text keeps its empty rectangle.
    if (linkRects)
        linkRects->assign(parser.links.size(), RECT{});
    if (linkTexts)
        *linkTexts = parser.links;
    if (painter) {
        painter->save();
        painter->setClipRect(QRect(Coordinate(rc.left), Coordinate(rc.top), width, Extent(height)),
                             Qt::IntersectClip);
    }
    for (const auto& line : lines) {
        long long x0 = rc.left;
        if (style & DT_CENTER)
            x0 += (width - line.width) / 2;
        else if (style & DT_RIGHT)
            x0 += width - line.width;
        int top = Coordinate(y);
        int baseline = Coordinate(y + line.ascent);
        for (const auto& item : line.items) {
            const Run& r = parser.runs[item.run];
            QRect box(Coordinate(x0 + item.x), top, item.width, line.height());
            QString shown = item.text;
            // QRect::right() is the last pixel inside the box while rc.right is the first one
            // outside. A box at 10 with width 90 ends at 99 and fits when rc.right is 100.
            if ((style & DT_END_ELLIPSIS) && !wrap && box.right() >= rc.right) {
                QFontMetrics fm(r.font);
                shown = fm.elidedText(shown, Qt::ElideRight,
                                      Extent(static_cast<long long>(rc.right) - box.left()));
            }
            if (r.link >= 0 && linkRects) {
                RECT& lr = (*linkRects)[size_t(r.link)];
                RECT b = ToRECT(box);
                // A link spread over several runs or lines gets one bounding rectangle around all
                // its boxes.
                if (IsRectEmpty(lr))
                    lr = b;
                else
                    lr = RECT{std::min(lr.left, b.left), std::min(lr.top, b.top), std::max(lr.right, b.right),
                              std::max(lr.bottom, b.bottom)};
            }
            if (!painter)
                continue;
            if (r.selected)
                painter->fillRect(box, look.selectedBk);
            QFont f = r.font;
            QColor c = r.color;
            // The first test keeps plain text, whose link is -1, from matching a hoverLink of -1,
            // which means no hover.
            if (r.link >= 0 && r.link == hoverLink) {
                f.setUnderline(true);
                c = look.linkHover;
            }
            painter->setFont(f);
            painter->setPen(c);
            painter->drawText(QPoint(box.left(), baseline), shown);
        }
        y += line.height();
    }
    if (painter)
        painter->restore();
}

}  // namespace DuiLib::detail
