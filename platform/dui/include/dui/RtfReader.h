// Reads the RTF subset the client builds for its rich edits: \rtf1, \ansicpg, \deff, \fonttbl
// (names in \'xx bytes of the font's character set), \colortbl, \f, \fs, \cf, \highlight, \b, \i,
// \ul, \plain, \par, \line, \tab, \pard, \ql \qc \qr \qj, \li, \ri, \fi, \sa, \sb, \sl, \slmult,
// \uN with \ucN, \'xx, \bin and the escaped characters. Other control words are ignored; \*
// destinations and known non-text destinations are skipped. Raw 8-bit text is UTF-8 when it is
// valid UTF-8, else text of the document's code page. Malformed input never fails: unbalanced
// braces are tolerated and groups nested deeper than kRtfMaxDepth are skipped.
#pragma once

#include <string>
#include <vector>

#include <QString>

#include "dui/UIDefine.h"
#include "vtdui_export.h"

namespace DuiLib {

constexpr int kRtfMaxDepth = 64;

struct TRtfCharFormat {
    std::string sFace;       // empty: the edit's default face
    int nHalfPoints = 0;     // \fs; 0: the edit's default size
    bool bHasColor = false;  // \cf with an entry of the colour table (not the automatic colour)
    DWORD dwColor = 0;       // 0xFFRRGGBB
    bool bHasHighlight = false;
    DWORD dwHighlight = 0;  // 0xFFRRGGBB
    bool bBold = false;
    bool bItalic = false;
    bool bUnderline = false;
    bool operator==(const TRtfCharFormat&) const = default;
};

struct TRtfParaFormat {
    UINT uAlign = DT_LEFT;  // DT_LEFT, DT_CENTER, DT_RIGHT; bJustify for \qj
    bool bJustify = false;
    int nLeftTwips = 0;          // \li
    int nRightTwips = 0;         // \ri
    int nFirstTwips = 0;         // \fi
    int nBeforeTwips = 0;        // \sb
    int nAfterTwips = 0;         // \sa
    int nLineSpacing = 0;        // \sl: 0 single; with bLineMultiple 240ths of a line, else twips
    bool bLineMultiple = false;  // \slmult1; without it a positive \sl is "at least", a negative one exact
    bool operator==(const TRtfParaFormat&) const = default;
};

struct TRtfRun {
    QString text;
    TRtfCharFormat cf;
};

struct TRtfParagraph {
    std::vector<TRtfRun> runs;
    TRtfParaFormat pf;
    bool bEnded = false;  // closed by \par (the last paragraph may be open)
};

struct TRtfDocument {
    std::vector<TRtfParagraph> paragraphs;  // at least one
    TRtfCharFormat endFormat;  // the character format in force at the end (for what is typed next)
};

// True when text starts like RTF ("{\rtf").
VTDUI_API bool IsRtf(const std::string& text);
// Reads rtf into out; false when it does not start like RTF (out then holds one empty paragraph).
VTDUI_API bool ReadRtf(const std::string& rtf, TRtfDocument* out);

}  // namespace DuiLib
