/*
 * Reads an .xlsx file, a zip of XML parts, into a list of sheets with text cells. readXlsxFile
 * first finds the sheet names and parts, then loads the shared strings, and then parses each
 * sheet, whose cells may refer to those strings by index. Elements and attributes are matched by
 * local name, so files that prefix them read the same. The first failure stops the read, with its
 * reason in error.
 */
#include <unzip.h>

#include <cmath>

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include "XlsxIo.h"

namespace sheetkit {

namespace {

// No part of a lucky-draw workbook comes near this; a larger size is a broken or hostile file.
constexpr uLong kSheetkitMaxPartBytes = 512u * 1024u * 1024u;

// Owns the zip handle; copying is off because two owners would close it twice.
class SheetkitZip {
public:
    explicit SheetkitZip(const QString& path) : m_zip(unzOpen64(QFile::encodeName(path).constData())) {}
    ~SheetkitZip() {
        if (m_zip)
            unzClose(m_zip);
    }
    SheetkitZip(const SheetkitZip&) = delete;
    SheetkitZip& operator=(const SheetkitZip&) = delete;

    bool isOpen() const { return m_zip != nullptr; }
    // A successful search also makes the part the current one, which read relies on for the calls
    // that follow. The 1 asks for a case-sensitive match.
    bool has(const QString& name) { return unzLocateFile(m_zip, name.toUtf8().constData(), 1) == UNZ_OK; }

    // False with error when the part is missing, too large or damaged.
    bool read(const QString& name, QByteArray& out, QString& error) {
        out.clear();
        if (!has(name)) {
            error = QStringLiteral("the workbook has no %1").arg(name);
            return false;
        }
        // The declared size is checked before the buffer is allocated, and the limit also keeps it
        // within the int used below.
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
            info.uncompressed_size > kSheetkitMaxPartBytes) {
            error = QStringLiteral("%1 of the workbook is damaged or too large").arg(name);
            return false;
        }
        if (unzOpenCurrentFile(m_zip) != UNZ_OK) {
            error = QStringLiteral("%1 of the workbook cannot be read").arg(name);
            return false;
        }
        out.resize(int(info.uncompressed_size));
        int total = 0;
        bool ok = true;
        while (total < out.size()) {
            const int n = unzReadCurrentFile(m_zip, out.data() + total, unsigned(out.size() - total));
            // Zero here means the data ended before the declared size, which counts as damage just
            // like a negative error code.
            if (n <= 0) {
                ok = false;
                break;
            }
            total += n;
        }
        // Closing checks the part's CRC once it was read whole.
        if (unzCloseCurrentFile(m_zip) != UNZ_OK)
            ok = false;
        if (!ok) {
            error = QStringLiteral("%1 of the workbook is damaged").arg(name);
            out.clear();
        }
        return ok;
    }

private:
    unzFile m_zip;
};

// Element and attribute names without their namespace prefix ("x:row" is "row").
QStringView sheetkitLocal(QStringView name) {
    // With no colon the whole name is already local.
    const auto colon = name.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? name : name.mid(colon + 1);
}

// Returns the first match, so "id" finds r:id but not sheetId. The result is a view, to be used or
// copied while the attributes live; a missing attribute gives an empty one.
QStringView sheetkitAttribute(const QXmlStreamAttributes& attributes, QLatin1String local) {
    for (const auto& a : attributes)
        if (sheetkitLocal(a.qualifiedName()) == local)
            return a.value();
    return {};
}

// "AB12" -> column 28, row 12; false when it is no cell reference.
bool sheetkitCellRef(QStringView ref, int& row, int& column) {
    // The letters count in base 26 with A as 1. For "AB12", A gives 1, B gives 1 * 26 + 2 = 28,
    // and the remaining "12" is the row.
    int i = 0;
    column = 0;
    while (i < ref.size() && ref[i].isLetter()) {
        const int letter = ref[i].toUpper().unicode() - 'A' + 1;
        // Letters outside A to Z are refused. The column is checked before it is multiplied, so a
        // long run of letters cannot overflow it.
        if (letter < 1 || letter > 26 || column > 100000)
            return false;
        column = column * 26 + letter;
        ++i;
    }
    bool ok = false;
    row = ref.mid(i).toInt(&ok);
    // "AB" fails for lack of a row and "12" for lack of a column. row and column may already have
    // changed by then, so callers must not use them after false.
    return ok && column > 0 && row > 0 && row <= 1048576;
}

// Numbers as a spreadsheet shows them in a general cell: whole numbers as their digits.
QString sheetkitNumberText(const QString& raw) {
    bool ok = false;
    const double value = raw.toDouble(&ok);
    // Text that is no number, empty text included, comes back as it is.
    if (!ok)
        return raw;
    // "3.0" becomes "3" and "1E3" becomes "1000". The bound keeps the value well inside qlonglong
    // and within the whole numbers a double holds exactly.
    if (std::floor(value) == value && std::fabs(value) < 1e15)
        return QString::number(qlonglong(value));
    // Fifteen digits hide binary rounding: 0.30000000000000004 shows as 0.3.
    return QString::number(value, 'g', 15);
}

// The text of an element holding <t> runs (a shared string or an inline string), phonetic runs
// left out; the reader ends on the element's end.
QString sheetkitRunText(QXmlStreamReader& xml) {
    QString text;
    const QString end = xml.qualifiedName().toString();
    // Above zero while inside rPh, where <t> holds a reading aid and not the cell's text. A string
    // with the run "Ab" and a phonetic run "x" gives "Ab".
    int phonetic = 0;
    // atEnd is also true after a parse error, so damaged XML ends the loop; the caller checks
    // hasError.
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const auto name = sheetkitLocal(xml.qualifiedName());
            if (name == QLatin1String("rPh"))
                ++phonetic;
            else if (name == QLatin1String("t") && phonetic == 0)
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (token == QXmlStreamReader::EndElement) {
            if (sheetkitLocal(xml.qualifiedName()) == QLatin1String("rPh"))
                --phonetic;
            else if (xml.qualifiedName() == end)
                break;
        }
    }
    return text;
}

bool sheetkitSharedStrings(const QByteArray& data, QStringList& out, QString& error) {
    QXmlStreamReader xml(data);
    // Prefixes then stay in the qualified names, where sheetkitLocal strips them, and need not be
    // declared.
    xml.setNamespaceProcessing(false);
    while (!xml.atEnd()) {
        // Cells refer to a string by its position, so an empty one is appended too; skipping it
        // would shift all that follow.
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            sheetkitLocal(xml.qualifiedName()) == QLatin1String("si"))
            out.append(sheetkitRunText(xml));
    }
    if (xml.hasError()) {
        error = QStringLiteral("the shared strings are damaged (%1)").arg(xml.errorString());
        return false;
    }
    return true;
}

bool sheetkitReadSheet(const QByteArray& data, const QStringList& shared, Sheet& sheet, QString& error) {
    QXmlStreamReader xml(data);
    xml.setNamespaceProcessing(false);
    int row = 0;
    int column = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = sheetkitLocal(xml.qualifiedName());
        if (name == QLatin1String("row")) {
            bool ok = false;
            const int r = sheetkitAttribute(xml.attributes(), QLatin1String("r")).toInt(&ok);
            // A row without a usable number follows the one before it.
            row = ok && r > 0 && r <= 1048576 ? r : row + 1;
            // Starting at 0 makes the first cell without a reference column 1.
            column = 0;
        } else if (name == QLatin1String("c")) {
            const auto attributes = xml.attributes();
            int r = 0;
            int c = 0;
            // A reference sets the position outright; a cell without one goes to the right of the
            // last. After C5, such a cell lands in D5.
            if (sheetkitCellRef(sheetkitAttribute(attributes, QLatin1String("r")), r, c)) {
                row = r;
                column = c;
            } else {
                // A cell that comes before any numbered row goes to row 1.
                row = row > 0 ? row : 1;
                ++column;
            }
            const QString type = sheetkitAttribute(attributes, QLatin1String("t")).toString();
            QString value;
            QString inlineText;
            bool hasInline = false;
            // Each branch below reads its child through to the end tag, so the first end tag this
            // loop sees is the cell's own.
            while (!xml.atEnd()) {
                const auto token = xml.readNext();
                if (token == QXmlStreamReader::StartElement) {
                    const auto child = sheetkitLocal(xml.qualifiedName());
                    if (child == QLatin1String("v")) {
                        value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                    } else if (child == QLatin1String("is")) {
                        inlineText = sheetkitRunText(xml);
                        hasInline = true;
                    } else {
                        xml.skipCurrentElement();
                    }
                } else if (token == QXmlStreamReader::EndElement) {
                    break;
                }
            }
            QString text;
            if (type == QLatin1String("s")) {
                bool ok = false;
                const int index = value.toInt(&ok);
                // A missing or non-numeric value fails here too, and the whole read stops instead
                // of leaving a wrong text in the cell.
                if (!ok || index < 0 || index >= shared.size()) {
                    error = QStringLiteral("cell %1 names no shared string").arg(value);
                    return false;
                }
                text = shared[index];
            } else if (type == QLatin1String("inlineStr")) {
                // Some cells of this type may carry <v> instead of <is>, so that value is the
                // fallback.
                text = hasInline ? inlineText : value;
            } else if (type == QLatin1String("b")) {
                text = value == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            } else if (type == QLatin1String("str") || type == QLatin1String("e") ||
                       type == QLatin1String("d")) {
                // Formula text, error codes and dates are kept exactly as the file has them.
                text = value;
            } else {
                // Cells with no type or another one are treated as numbers, and anything that does
                // not parse keeps its raw text.
                text = sheetkitNumberText(value);
            }
            // Empty cells are not stored, as Sheet::cell returns empty text for them anyway, and
            // the rows stay short.
            if (!text.isEmpty())
                sheet.setCell(row, column, text);
        }
    }
    // Cells read before the damage are already in the sheet, so on false the caller has to drop
    // it.
    if (xml.hasError()) {
        error = QStringLiteral("sheet %1 is damaged (%2)").arg(sheet.name(), xml.errorString());
        return false;
    }
    return true;
}

// The workbook's sheets in order: their names and the parts that hold them.
bool sheetkitSheetParts(SheetkitZip& zip, QList<QPair<QString, QString>>& parts, QString& error) {
    QByteArray workbook;
    QByteArray relations;
    if (!zip.read(QStringLiteral("xl/workbook.xml"), workbook, error) ||
        !zip.read(QStringLiteral("xl/_rels/workbook.xml.rels"), relations, error))
        return false;
    // Maps a relationship's id to its part; workbook.xml names sheets by these ids, not by file.
    QHash<QString, QString> targets;
    QXmlStreamReader rels(relations);
    rels.setNamespaceProcessing(false);
    while (!rels.atEnd()) {
        if (rels.readNext() == QXmlStreamReader::StartElement &&
            sheetkitLocal(rels.qualifiedName()) == QLatin1String("Relationship")) {
            QString target = sheetkitAttribute(rels.attributes(), QLatin1String("Target")).toString();
            // Zip names have no leading slash. "/xl/worksheets/sheet1.xml" loses its slash, while
            // "worksheets/sheet1.xml" is relative to the workbook's folder and gets "xl/" in
            // front.
            target = target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
            targets.insert(sheetkitAttribute(rels.attributes(), QLatin1String("Id")).toString(), target);
        }
    }
    QXmlStreamReader xml(workbook);
    xml.setNamespaceProcessing(false);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            sheetkitLocal(xml.qualifiedName()) == QLatin1String("sheet")) {
            const QString id = sheetkitAttribute(xml.attributes(), QLatin1String("id")).toString();
            if (!targets.contains(id)) {
                error = QStringLiteral("sheet %1 has no part").arg(id);
                return false;
            }
            // The order in workbook.xml is kept and becomes the 1-based index of Workbook::sheet.
            parts.append(
                {sheetkitAttribute(xml.attributes(), QLatin1String("name")).toString(), targets.value(id)});
        }
    }
    if (xml.hasError() || rels.hasError()) {
        error = QStringLiteral("the workbook's parts are damaged");
        return false;
    }
    return true;
}

}  // namespace

// Appends to sheets as it goes, so after a failure the list may hold the sheets read so far.
// Workbook::open passes a local list and drops it in that case.
bool readXlsxFile(const QString& path, SheetList& sheets, QString& error) {
    SheetkitZip zip(path);
    if (!zip.isOpen()) {
        error = QStringLiteral("%1 is no .xlsx workbook").arg(path);
        return false;
    }
    QList<QPair<QString, QString>> parts;
    if (!sheetkitSheetParts(zip, parts, error))
        return false;
    QStringList shared;
    // This part is optional: a workbook of numbers or inline strings can do without it. A cell
    // that then names a shared string fails, since the list is empty.
    if (zip.has(QStringLiteral("xl/sharedStrings.xml"))) {
        QByteArray data;
        if (!zip.read(QStringLiteral("xl/sharedStrings.xml"), data, error) ||
            !sheetkitSharedStrings(data, shared, error))
            return false;
    }
    for (const auto& part : parts) {
        QByteArray data;
        if (!zip.read(part.second, data, error))
            return false;
        auto sheet = std::make_unique<Sheet>(part.first);
        if (!sheetkitReadSheet(data, shared, *sheet, error))
            return false;
        sheets.push_back(std::move(sheet));
    }
    return true;
}

}  // namespace sheetkit
