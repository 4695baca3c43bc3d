/*
 * Turns RTF source into paragraphs made of runs of equal formatting, in one forward pass over the
 * bytes. Braces push and pop a State, so formatting set inside a group ends with it, while control
 * words change the State on top. Text bytes are gathered first and decoded later, because the font
 * in force decides their code page. The font and colour tables are filled while their groups are
 * open and looked up by index afterwards, so they have to precede the text that refers to them.
 * Groups that hold no body text are marked as skipped and their content is dropped.
 */
#include "dui/RtfReader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>

#include <QTextCodec>

#include "win/Text.h"

namespace DuiLib {

namespace {

constexpr int kMaxTwips = 31680;  // 22 inches
constexpr size_t kMaxTableEntries = 4096;
constexpr int kMaxWordLength = 32;

// What the content of the current group is used for. OpenGroup copies it with the rest of the
// State, so a skipped group also skips whatever is nested in it, until its own closing brace.
enum class Dest { Text, FontTable, ColorTable, Skip };

// The settings that a closing brace restores. Anything that must survive a brace, such as the
// tables or the document's code page, belongs in Reader instead.
struct State {
    TRtfCharFormat cf;
    // Key into fonts_, kept beside cf.sFace because decoding needs the font's charset and not just
    // its name. -1 means no font, and then the document's code page applies.
    int font = -1;
    TRtfParaFormat pf;
    int uc = 1;
    Dest dest = Dest::Text;
};

struct Font {
    std::string face;
    int charset = -1;
};

// A code page that is not listed, or for which Qt has no codec, falls back to windows-1252, so
// unknown numbers still give readable Latin text.
QTextCodec* FindCodecForCodePage(int cp) {
    QByteArray name;
    switch (cp) {
    case 936: name = "GBK"; break;
    case 950: name = "Big5"; break;
    case 932: name = "Shift_JIS"; break;
    case 949: name = "cp949"; break;
    case 65001: name = "UTF-8"; break;
    case 10000: name = "macintosh"; break;
    case 437: name = "IBM437"; break;
    case 850: name = "IBM850"; break;
    default:
        if (cp >= 1250 && cp <= 1258)
            name = "windows-" + QByteArray::number(cp);
        else if (cp == 874)
            name = "windows-874";
        break;
    }
    QTextCodec* codec = name.isEmpty() ? nullptr : QTextCodec::codecForName(name);
    return codec ? codec : QTextCodec::codecForName("windows-1252");
}

// Codecs are looked up by name among all there are: each code page once (per thread).
QTextCodec* CodecForCodePage(int cp) {
    // The fallback is stored under the number that was asked for, so an unknown code page is not
    // searched for again either. Being per thread, the map needs no lock; the codecs belong to Qt
    // and must not be deleted.
    thread_local std::map<int, QTextCodec*> found;
    auto it = found.find(cp);
    if (it == found.end())
        it = found.emplace(cp, FindCodecForCodePage(cp)).first;
    return it->second;
}

// A font's name decoded in its code page: font tables name the same few fonts again and again.
QString FaceInCodePage(int cp, const std::string& bytes) {
    thread_local std::map<std::pair<int, std::string>, QString> known;
    // The code page is part of the key because the same bytes spell different names in different
    // code pages.
    auto key = std::make_pair(cp, bytes);
    if (auto it = known.find(key); it != known.end())
        return it->second;
    // Bounds the memory: at 256 names the whole map is dropped and fills again from the names
    // still in use.
    if (known.size() >= 256)
        known.clear();
    QString face = CodecForCodePage(cp)->toUnicode(bytes.data(), int(bytes.size()));
    known.emplace(std::move(key), face);
    return face;
}

// \fcharset numbers to code pages; -1: the document's code page.
int CodePageForCharset(int charset) {
    switch (charset) {
    case 0: return 1252;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    default: return -1;
    }
}

class Reader {
public:
    Reader(const std::string& in, TRtfDocument* out) : in_(in), doc_(out) {}

    // Relies on ReadRtf having checked the signature, so byte 0 is known to be the opening brace.
    // The State pushed here stands for that outer group: its closing brace finds one entry left
    // and ends the run, and whatever follows it is ignored. Input that stops early is finished
    // after the loop.
    void Run() {
        doc_->paragraphs.assign(1, TRtfParagraph{});
        // The opening "{" of the document.
        pos_ = 1;
        stack_.push_back(State{});
        while (pos_ < in_.size() && !done_) {
            char c = in_[pos_];
            if (c == '{') {
                ++pos_;
                OpenGroup();
            } else if (c == '}') {
                ++pos_;
                CloseGroup();
            } else if (c == '\\') {
                ++pos_;
                ControlWord();
            } else if (c == '\r' || c == '\n') {
                ++pos_;
            } else {
                ++pos_;
                if (Skipping())
                    continue;
                AddByte(c, false);
            }
        }
        if (!done_)
            Finish();
    }

private:
    // The stack has an entry from the start of Run on, since CloseGroup finishes at the last one
    // rather than popping it.
    State& Cur() { return stack_.back(); }
    bool Dropping() const { return overflow_ > 0 || stack_.back().dest == Dest::Skip; }

    // A \uN fallback being skipped: each character, \'xx or control word counts one.
    bool Skipping() {
        if (skip_ > 0) {
            --skip_;
            return true;
        }
        return false;
    }

    // Groups nested deeper than kRtfMaxDepth are counted, not stacked, and their content is
    // dropped. The count lets CloseGroup match braces: after two such groups, two closing braces
    // bring overflow_ back to 0 before a real State is popped. Flushing has to come first, because
    // Append discards text once overflow_ is above 0.
    void OpenGroup() {
        Flush();
        skip_ = 0;
        if (overflow_ > 0 || int(stack_.size()) >= kRtfMaxDepth) {
            ++overflow_;
            return;
        }
        stack_.push_back(stack_.back());
    }

    void CloseGroup() {
        // Must precede the pop: the gathered bytes still belong to the format and font of the
        // group that is closing.
        Flush();
        skip_ = 0;
        if (overflow_ > 0) {
            --overflow_;
            return;
        }
        if (stack_.size() <= 1) {
            Finish();
            return;
        }
        // Stores a last font entry that has no closing semicolon. If the semicolon was there,
        // fontIndex_ is already -1 and EndFont stores nothing.
        Dest closing = stack_.back().dest;
        if (closing == Dest::FontTable)
            EndFont();
        stack_.pop_back();
    }

    void Finish() {
        Flush();
        // Text sets a paragraph's format as it is appended, so an empty last paragraph has to take
        // it here. For "a\par}" the result is two paragraphs, the second one empty with bEnded
        // still false.
        TRtfParagraph& last = doc_->paragraphs.back();
        if (!last.bEnded && last.runs.empty())
            last.pf = Cur().pf;
        doc_->endFormat = Cur().cf;
        done_ = true;
    }

    void ControlWord() {
        if (pos_ >= in_.size())
            return;
        char c = in_[pos_];
        // The cast matters: std::isalpha is undefined for negative values, which bytes above 127
        // are where char is signed.
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++pos_;
            ControlSymbol(c);
            return;
        }
        size_t start = pos_;
        while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_])) &&
               int(pos_ - start) < kMaxWordLength)
            ++pos_;
        std::string word = in_.substr(start, pos_ - start);
        // Letters beyond the limit belong to no word we know.
        while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_])))
            ++pos_;
        bool hasParam = false;
        bool negative = false;
        int64_t value = 0;
        // A minus is a sign only when a digit follows. In "\b-x" the word is b without a
        // parameter, and "-x" stays text.
        if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() &&
            std::isdigit(static_cast<unsigned char>(in_[pos_ + 1]))) {
            negative = true;
            ++pos_;
        }
        int digits = 0;
        while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_]))) {
            // Ten digits fit easily in 64 bits; further ones are consumed but not added, so the
            // value cannot overflow before it is clamped to 32 bits. For example, 99999999999 is
            // read as 9999999999 and becomes INT32_MAX.
            if (digits++ < 10)
                value = value * 10 + (in_[pos_] - '0');
            hasParam = true;
            ++pos_;
        }
        // One space belongs to the word as its delimiter; a second one is text, so "\b  x" yields
        // " x".
        if (pos_ < in_.size() && in_[pos_] == ' ')
            ++pos_;
        value = std::clamp<int64_t>(negative ? -value : value, INT32_MIN, INT32_MAX);
        int param = int(value);

        // Comes before the fallback check because the raw bytes must be jumped over in either
        // case: read as RTF, a brace among them would upset the nesting. The word and its data
        // together count as one fallback unit.
        if (word == "bin") {
            // Raw bytes follow; never text we show.
            Flush();
            size_t n = hasParam && param > 0 ? size_t(param) : 0;
            // Limits the jump to what is left of the input, so pos_ never passes the end when the
            // stated length is too large.
            pos_ += std::min(n, in_.size() - pos_);
            if (skip_ > 0)
                --skip_;
            return;
        }
        if (Skipping())
            return;
        // Text gathered so far has to be decoded and appended under the old formatting before the
        // word changes it.
        Flush();
        Word(word, hasParam, param);
    }

    void ControlSymbol(char c) {
        if (c == '\'') {
            int hi = pos_ < in_.size() ? HexDigitValue(in_[pos_]) : -1;
            int lo = pos_ + 1 < in_.size() ? HexDigitValue(in_[pos_ + 1]) : -1;
            if (hi < 0 || lo < 0) {
                pos_ += hi < 0 ? 0 : 1;  // a cut-off \'x is dropped
                return;
            }
            // Both digits are consumed before the fallback check, so a skipped \'xx leaves nothing
            // behind as text. For \'e9 the byte is 14 * 16 + 9 = 233.
            pos_ += 2;
            if (Skipping())
                return;
            AddByte(char(hi * 16 + lo), true);
            return;
        }
        if (Skipping())
            return;
        switch (c) {
        // These stand for the literal character and join the unescaped bytes around them.
        case '\\':
        case '{':
        case '}': AddByte(c, false); break;
        // Already Unicode, so these go through AddChar and bypass the codec: a no-break space
        // here, a non-breaking hyphen next.
        case '~': AddChar(QChar(0x00A0)); break;
        case '_': AddChar(QChar(0x2011)); break;
        case ' ': AddChar(QChar(' ')); break;
        case '\r':
        case '\n': Word("par", false, 0); break;
        case '*':
            // The whole group is skipped whatever word follows the mark, even one that Word knows,
            // because Word returns early under Dest::Skip.
            Flush();
            Cur().dest = Dest::Skip;
            break;
        default: break;  // \- \| \: and unknown symbols
        }
    }

    // The order of the tests carries meaning. Table words come first, since "f" names an entry
    // inside the font table but selects a font in body text. Then come the words that change the
    // destination, and only after those the formatting and character words, which apply to body
    // text alone.
    void Word(const std::string& word, bool hasParam, int p) {
        if (overflow_ > 0)
            return;
        const std::string_view w = word;  // compared by length first
        State& s = Cur();
        // A toggle without a number switches on: \b and \b1 set bold, \b0 clears it.
        auto on = [&] { return !hasParam || p != 0; };
        auto twips = [&] { return std::clamp(p, -kMaxTwips, kMaxTwips); };
        // Words that open a group without body text. A field's instruction is listed but its
        // result is not, so the visible text of a field is kept.
        static constexpr std::string_view kSkipped[] = {"stylesheet",
                                                        "info",
                                                        "pict",
                                                        "object",
                                                        "header",
                                                        "headerl",
                                                        "headerr",
                                                        "headerf",
                                                        "footer",
                                                        "footerl",
                                                        "footerr",
                                                        "footerf",
                                                        "footnote",
                                                        "listtable",
                                                        "listoverridetable",
                                                        "themedata",
                                                        "colorschememapping",
                                                        "latentstyles",
                                                        "datastore",
                                                        "xmlnstbl",
                                                        "rsidtbl",
                                                        "filetbl",
                                                        "revtbl",
                                                        "generator",
                                                        "fldinst",
                                                        "bkmkstart",
                                                        "bkmkend",
                                                        "nonshppict",
                                                        "shp",
                                                        "shpinst",
                                                        "pntext",
                                                        "listtext",
                                                        "pn",
                                                        "author",
                                                        "title",
                                                        "operator",
                                                        "company",
                                                        "mmathPr",
                                                        "wgrffmtfilter"};

        if (s.dest == Dest::FontTable) {
            if (w == "f") {
                // The next \f also ends the entry before it, in case that one had no semicolon.
                EndFont();
                fontIndex_ = hasParam ? p : -1;
            } else if (w == "fcharset") {
                fontCharset_ = p;
            }
        } else if (s.dest == Dest::ColorTable) {
            // Puts one channel in its place: \red255\green128\blue0 builds 0x00FF8000, and the
            // alpha is added when the entry is stored. Clamping keeps an oversized channel from
            // spilling into its neighbour.
            auto comp = [&](int shift) {
                colorPart_ |= DWORD(std::clamp(p, 0, 255)) << shift;
                colorSet_ = true;
            };
            if (w == "red")
                comp(16);
            else if (w == "green")
                comp(8);
            else if (w == "blue")
                comp(0);
        }
        if (s.dest == Dest::Skip)
            return;
        for (std::string_view k : kSkipped)
            if (w == k) {
                s.dest = Dest::Skip;
                return;
            }

        if (w == "fonttbl") {
            s.dest = Dest::FontTable;
            fontIndex_ = -1;
            fontCharset_ = -1;
            fontBytes_.clear();
        } else if (w == "colortbl") {
            s.dest = Dest::ColorTable;
            colorPart_ = 0;
            colorSet_ = false;
        } else if (s.dest != Dest::Text) {
            // Keeps words inside the tables from emitting characters or changing the formatting.
            return;
        } else if (w == "ansicpg") {
            codePage_ = p;
        } else if (w == "deff") {
            // Just remembered, as the font table normally comes later. SetFont resolves it when
            // \plain or an unknown font number asks for it.
            deff_ = p;
        } else if (w == "uc") {
            s.uc = std::clamp(p, 0, 16);
        } else if (w == "u" && hasParam) {
            int unit = p < 0 ? p + 65536 : p;
            AddChar(QChar(char16_t(unit & 0xFFFF)));
            skip_ = s.uc;
        } else if (w == "par") {
            Paragraph();
        } else if (w == "line") {
            // A line separator breaks the line without starting a new paragraph.
            AddChar(QChar(0x2028));
        } else if (w == "tab") {
            AddChar(QChar('\t'));
        } else if (w == "emdash") {
            AddChar(QChar(0x2014));
        } else if (w == "endash") {
            AddChar(QChar(0x2013));
        } else if (w == "bullet") {
            AddChar(QChar(0x2022));
        } else if (w == "lquote") {
            AddChar(QChar(0x2018));
        } else if (w == "rquote") {
            AddChar(QChar(0x2019));
        } else if (w == "ldblquote") {
            AddChar(QChar(0x201C));
        } else if (w == "rdblquote") {
            AddChar(QChar(0x201D));
        } else if (w == "f") {
            SetFont(hasParam ? p : -1);
        } else if (w == "fs") {
            // Half-points, so 24 is 12 pt. That is also the size used when the number is missing,
            // zero or negative.
            s.cf.nHalfPoints = hasParam && p > 0 ? std::min(p, 2000) : 24;
        } else if (w == "cf") {
            // An index without a colour clears the flag, so \cf0 takes the text back to having no
            // colour of its own. Test the flag and not dwColor, which is 0 in that case.
            auto c = ColorAt(p);
            s.cf.bHasColor = c.has_value();
            s.cf.dwColor = c.value_or(0);
        } else if (w == "highlight" || w == "cb") {
            auto c = ColorAt(p);
            s.cf.bHasHighlight = c.has_value();
            s.cf.dwHighlight = c.value_or(0);
        } else if (w == "b") {
            s.cf.bBold = on();
        } else if (w == "i") {
            s.cf.bItalic = on();
        } else if (w == "ul") {
            s.cf.bUnderline = on();
        } else if (w == "ulnone") {
            s.cf.bUnderline = false;
        } else if (w == "plain") {
            s.cf = TRtfCharFormat{};
            // SetFont has to follow the reset, which would otherwise wipe the face it sets.
            SetFont(deff_);
        } else if (w == "pard") {
            s.pf = TRtfParaFormat{};
        } else if (w == "ql") {
            s.pf.uAlign = DT_LEFT;
            // Alignment and justification are separate fields, so each alignment word sets both;
            // otherwise \qj would linger after a later \ql.
            s.pf.bJustify = false;
        } else if (w == "qc") {
            s.pf.uAlign = DT_CENTER;
            s.pf.bJustify = false;
        } else if (w == "qr") {
            s.pf.uAlign = DT_RIGHT;
            s.pf.bJustify = false;
        } else if (w == "qj") {
            s.pf.uAlign = DT_LEFT;
            s.pf.bJustify = true;
        } else if (w == "li") {
            s.pf.nLeftTwips = twips();
        } else if (w == "ri") {
            s.pf.nRightTwips = twips();
        } else if (w == "fi") {
            s.pf.nFirstTwips = twips();
        } else if (w == "sa") {
            // Spacing cannot be negative, unlike the indents, where a negative \fi gives a hanging
            // first line.
            s.pf.nAfterTwips = std::max(0, twips());
        } else if (w == "sb") {
            s.pf.nBeforeTwips = std::max(0, twips());
        } else if (w == "sl") {
            s.pf.nLineSpacing = twips();
        } else if (w == "slmult") {
            s.pf.bLineMultiple = on();
        }
    }

    std::optional<DWORD> ColorAt(int index) const {
        // Index 0 gives no colour even if the table defines one there.
        if (index <= 0 || size_t(index) >= colors_.size())
            return std::nullopt;
        return colors_[size_t(index)];
    }

    // Tries the requested font, then the default one, then settles for none. The index stored is
    // the one actually found, so the face and the charset used for decoding come from the same
    // entry.
    void SetFont(int index) {
        auto it = fonts_.find(index);
        if (it == fonts_.end())
            it = fonts_.find(deff_);
        Cur().font = it == fonts_.end() ? -1 : it->first;
        Cur().cf.sFace = it == fonts_.end() ? std::string() : it->second.face;
    }

    QTextCodec* CurrentCodec() const {
        int cp = -1;
        auto it = fonts_.find(stack_.back().font);
        if (it != fonts_.end())
            cp = CodePageForCharset(it->second.charset);
        // The font's charset wins over the document's code page: charset 204 decodes as 1251,
        // while an unlisted one leaves the choice to codePage_.
        return CodecForCodePage(cp > 0 ? cp : codePage_);
    }

    void AddByte(char c, bool escaped) {
        State& s = Cur();
        if (overflow_ > 0 || s.dest == Dest::Skip)
            return;
        if (s.dest == Dest::FontTable) {
            // A semicolon written as an escape is part of the name, not its end.
            if (c == ';' && !escaped)
                EndFont();
            else if (fontBytes_.size() < 256) {
                // Names are cut at 256 bytes; the rest is read and dropped.
                fontBytes_ += c;
                fontEscaped_ |= escaped;
            }
            return;
        }
        if (s.dest == Dest::ColorTable) {
            if (c == ';' && !escaped) {
                // An entry without components is stored as empty rather than left out, to keep
                // later indexes in step: in "{\colortbl;\red255\green0\blue0;}" red is entry 1.
                if (colors_.size() < kMaxTableEntries)
                    colors_.push_back(colorSet_ ? std::optional<DWORD>(0xFF000000 | colorPart_)
                                                : std::nullopt);
                colorPart_ = 0;
                colorSet_ = false;
            }
            return;
        }
        // Raw and escaped bytes are decoded by different rules, so one buffer never mixes them.
        // Consecutive escapes do stay together, which multibyte text needs: in code page 936,
        // \'c4\'e3 is a single character.
        if (!pending_.empty() && pendingEscaped_ != escaped)
            Flush();
        pendingEscaped_ = escaped;
        pending_ += c;
    }

    void AddChar(QChar ch) {
        Flush();
        if (Dropping() || Cur().dest != Dest::Text)
            return;
        Append(QString(ch));
    }

    // Decodes the bytes gathered so far into the current run.
    void Flush() {
        if (pending_.empty())
            return;
        std::string bytes;
        bytes.swap(pending_);
        QString text;
        // Raw bytes are taken as UTF-8 when they are valid as such, which covers plain ASCII.
        // Escaped bytes go through the code page even if they look like UTF-8: \'c3\'a9 in 1252
        // remains two characters.
        if (!pendingEscaped_ && IsValidUtf8(bytes))
            text = QString::fromUtf8(bytes.data(), int(bytes.size()));
        else
            text = CurrentCodec()->toUnicode(bytes.data(), int(bytes.size()));
        Append(text);
    }

    void Append(const QString& text) {
        if (text.isEmpty() || Dropping() || Cur().dest != Dest::Text)
            return;
        TRtfParagraph& para = doc_->paragraphs.back();
        para.pf = Cur().pf;
        // A new run starts only when the format really differs, so a redundant \b0 does not split
        // the text.
        if (para.runs.empty() || !(para.runs.back().cf == Cur().cf))
            para.runs.push_back(TRtfRun{QString(), Cur().cf});
        para.runs.back().text += text;
    }

    // The format in force at \par applies to the whole paragraph, replacing what Append set. The
    // push may move the vector's elements, so para must not be used after it.
    void Paragraph() {
        TRtfParagraph& para = doc_->paragraphs.back();
        para.pf = Cur().pf;
        para.bEnded = true;
        doc_->paragraphs.push_back(TRtfParagraph{});
        doc_->paragraphs.back().pf = Cur().pf;
    }

    // Stores the entry being read and clears the scratch fields. It may be called again for the
    // same entry, as an index of -1 stores nothing. A font number defined twice keeps the later
    // definition.
    void EndFont() {
        if (fontIndex_ >= 0 && fonts_.size() < kMaxTableEntries) {
            std::string name = fontBytes_;
            while (!name.empty() && name.back() == ' ')
                name.pop_back();
            while (!name.empty() && name.front() == ' ')
                name.erase(0, 1);
            QString face;
            int cp = CodePageForCharset(fontCharset_);
            if (!fontEscaped_ && IsValidUtf8(name))
                face = QString::fromUtf8(name.data(), int(name.size()));
            else
                face = FaceInCodePage(cp > 0 ? cp : codePage_, name);
            fonts_[fontIndex_] = Font{face.toStdString(), fontCharset_};
        }
        fontIndex_ = -1;
        fontCharset_ = -1;
        fontEscaped_ = false;
        fontBytes_.clear();
    }

    // A reference, so the source string has to outlive the reader.
    const std::string& in_;
    TRtfDocument* doc_;
    size_t pos_ = 0;
    std::vector<State> stack_;
    int overflow_ = 0;
    int skip_ = 0;
    bool done_ = false;
    // Undecoded text bytes, all raw or all escaped as pendingEscaped_ tells.
    std::string pending_;
    bool pendingEscaped_ = false;
    int codePage_ = 1252;
    int deff_ = 0;
    std::map<int, Font> fonts_;
    std::vector<std::optional<DWORD>> colors_;
    // The font entry being read. It lives here and not in State, so a brace inside the table does
    // not lose it.
    int fontIndex_ = -1;
    int fontCharset_ = -1;
    bool fontEscaped_ = false;
    std::string fontBytes_;
    DWORD colorPart_ = 0;
    bool colorSet_ = false;
};

}  // namespace

// The signature must be at the very start; leading blanks do not pass. Text shorter than five
// characters simply compares unequal.
bool IsRtf(const std::string& text) { return text.compare(0, 5, "{\\rtf") == 0; }

// The old content of out is discarded in any case. For text that is not RTF it returns false but
// leaves one empty paragraph, so paragraphs is never empty. True means that the signature matched,
// not that the document was well formed.
bool ReadRtf(const std::string& rtf, TRtfDocument* out) {
    if (!out)
        return false;
    *out = TRtfDocument{};
    out->paragraphs.assign(1, TRtfParagraph{});
    if (!IsRtf(rtf))
        return false;
    Reader(rtf, out).Run();
    return true;
}

}  // namespace DuiLib
