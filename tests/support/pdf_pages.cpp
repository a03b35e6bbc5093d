/*
 * Extracts positioned text from PDF files so that tests can check layout. Reader finds objects
 * through the cross-reference table that the last startxref points at, and returns their
 * dictionaries and inflated streams. readPdfPages walks the page tree from the trailer's Root and
 * reads each page's media box, its fonts (ToUnicode maps and default width) and its joined content
 * streams. readContent replays the text operators through the matrices to give glyphs with
 * position, size and advance. PdfPage::lines regroups the glyphs into rows, and pdfReadingFault
 * checks them against a minimum size and the page bounds. Every parse failure throws
 * std::runtime_error.
 */
#include "support/pdf_pages.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <functional>
#include <cmath>
#include <map>
#include <stdexcept>

namespace {

// Every failure carries the "PDF: " prefix, so a caller can catch one exception type for all of
// them.
[[noreturn]] void fail(const QString& what) { throw std::runtime_error(("PDF: " + what).toStdString()); }

// Row-vector matrices as PDF writes them: [a b c d e f].
using Matrix = std::array<double, 6>;
constexpr Matrix IDENTITY{1, 0, 0, 1, 0, 0};

// times(m, n) applies m first and then n. For example, translate by 5 times scale by 2 gives e =
// 5·2 = 10.
Matrix times(const Matrix& m, const Matrix& n) {
    return {m[0] * n[0] + m[1] * n[2],        m[0] * n[1] + m[1] * n[3],
            m[2] * n[0] + m[3] * n[2],        m[2] * n[1] + m[3] * n[3],
            m[4] * n[0] + m[5] * n[2] + n[4], m[4] * n[1] + m[5] * n[3] + n[5]};
}

class Reader {
public:
    // The xref is read at once. Reader keeps only a reference to the bytes, so `pdf` must outlive
    // it.
    explicit Reader(const QByteArray& pdf) : pdf_(pdf) { readXref(); }

    // The object's text up to "stream" or "endobj".
    QString dictionary(int id) const {
        const qsizetype start = bodyStart(id);
        qsizetype end = pdf_.indexOf("endobj", start);
        const qsizetype stream = pdf_.indexOf("stream", start);
        // The body ends at whichever of "endobj" and "stream" comes first, so a dictionary never
        // includes stream data.
        if (stream >= 0 && (end < 0 || stream < end)) end = stream;
        if (end < 0) fail(QString("object %1 has no end").arg(id));
        return QString::fromLatin1(pdf_.mid(start, end - start));
    }

    QByteArray stream(int id) const {
        const QString dict = dictionary(id);
        const qsizetype start = bodyStart(id);
        qsizetype data = pdf_.indexOf("stream", start);
        if (data < 0) fail(QString("object %1 has no stream").arg(id));
        // This skips the six letters of "stream" and then an optional CR and an LF, the
        // end-of-line before the data.
        data += 6;
        if (pdf_.at(data) == '\r') ++data;
        if (pdf_.at(data) == '\n') ++data;
        // /Length is either direct or an indirect "n 0 R". In the second form the length is object
        // n's body, e.g. "/Length 12 0 R" with object 12 holding "345" gives 345.
        static const QRegularExpression lengthRe(R"(/Length\s+(\d+)(\s+\d+\s+R)?)");
        const auto m = lengthRe.match(dict);
        if (!m.hasMatch()) fail(QString("stream %1 has no length").arg(id));
        qsizetype length = m.captured(1).toLongLong();
        if (!m.captured(2).isEmpty()) length = dictionary(static_cast<int>(length)).trimmed().toLongLong();
        QByteArray bytes = pdf_.mid(data, length);
        if (dict.contains("/FlateDecode")) {
            // qUncompress wants the expected size in front; it grows the buffer when short.
            QByteArray framed(4, '\0');
            // The declared size is only an estimate of four times the input plus 1024. An empty
            // result counts as a failure.
            qToBigEndian<quint32>(static_cast<quint32>(bytes.size() * 4 + 1024), framed.data());
            framed += bytes;
            bytes = qUncompress(framed);
            if (bytes.isEmpty()) fail(QString("stream %1 does not inflate").arg(id));
        }
        return bytes;
    }

    int trailerRoot() const {
        static const QRegularExpression rootRe(R"(/Root\s+(\d+)\s+\d+\s+R)");
        // Only the text after the last "trailer" keyword is searched for /Root.
        const auto m = rootRe.match(QString::fromLatin1(pdf_.mid(pdf_.lastIndexOf("trailer"))));
        if (!m.hasMatch()) fail("no root");
        return m.captured(1).toInt();
    }

private:
    void readXref() {
        const qsizetype at = pdf_.lastIndexOf("startxref");
        if (at < 0) fail("no startxref");
        // The +9 skips "startxref"; the offset is the first line of the next 24 bytes.
        const qsizetype xref = pdf_.mid(at + 9, 24).trimmed().split('\n').first().trimmed().toLongLong();
        if (!pdf_.mid(xref).startsWith("xref")) fail("no cross-reference table");
        // Each subsection is a "first count" line followed by count entries of 20 bytes. Byte 17
        // is 'n' for an object in use, and the first 10 digits are its offset, e.g. "0000000017
        // 00000 n" gives offset 17. Free entries are skipped.
        qsizetype pos = pdf_.indexOf('\n', xref) + 1;
        while (true) {
            const qsizetype eol = pdf_.indexOf('\n', pos);
            const QList<QByteArray> head = pdf_.mid(pos, eol - pos).trimmed().split(' ');
            // A line that does not split into two fields, such as "trailer", ends the table.
            if (head.size() != 2) break;
            const int first = head[0].toInt();
            const int count = head[1].toInt();
            pos = eol + 1;
            for (int i = 0; i < count; ++i, pos += 20) {
                const QByteArray entry = pdf_.mid(pos, 20);
                if (entry.size() > 17 && entry.at(17) == 'n') offsets_[first + i] = entry.left(10).toLongLong();
            }
        }
    }

    qsizetype bodyStart(int id) const {
        const auto it = offsets_.find(id);
        if (it == offsets_.end()) fail(QString("no object %1").arg(id));
        // The body starts just past "obj": "12 0 obj <<" found at 100 gives 108.
        const qsizetype obj = pdf_.indexOf("obj", it->second);
        if (obj < 0) fail(QString("object %1 is damaged").arg(id));
        return obj + 3;
    }

    const QByteArray& pdf_;
    std::map<int, qsizetype> offsets_;
};

// This returns the object id of /key's value when that value is an indirect reference, and 0 when
// the value is missing or inline; callers treat 0 as none, and object 0 is never in use in PDF.
int reference(const QString& dict, const QString& key) {
    const QRegularExpression re("/" + key + R"(\s+(\d+)\s+\d+\s+R)");
    const auto m = re.match(dict);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

std::vector<int> references(const QString& text) {
    std::vector<int> ids;
    static const QRegularExpression re(R"((\d+)\s+\d+\s+R)");
    // Every "n g R" in the text is collected, in order of appearance.
    for (auto it = re.globalMatch(text); it.hasNext();) ids.push_back(it.next().captured(1).toInt());
    return ids;
}

// The text of a dictionary entry whose value is an inline << ... >> or [ ... ].
QString inlineValue(const QString& dict, const QString& key) {
    const qsizetype at = dict.indexOf("/" + key);
    if (at < 0) return {};
    // Whitespace after the key is skipped; the value must open with '<' or '['. Only that bracket
    // kind is counted, so "<<" adds two and ">>" takes two. E.g. "/Kids [3 0 R 5 0 R]" gives "[3 0
    // R 5 0 R]". An unbalanced value gives an empty string.
    qsizetype pos = at + key.size() + 1;
    while (pos < dict.size() && dict.at(pos).isSpace()) ++pos;
    if (pos >= dict.size()) return {};
    const QChar open = dict.at(pos);
    if (open != '<' && open != '[') return {};
    const QChar close = open == '<' ? '>' : ']';
    int depth = 0;
    for (qsizetype i = pos; i < dict.size(); ++i) {
        if (dict.at(i) == open) ++depth;
        if (dict.at(i) == close && --depth == 0) return dict.mid(pos, i - pos + 1);
    }
    return {};
}

// unicode maps two-byte glyph codes to text. defaultWidth is in thousandths of the text size and
// is used for every glyph's advance.
struct Font {
    QMap<int, QString> unicode;
    double defaultWidth = 1000;
};

Font readFont(const Reader& reader, int id) {
    Font font;
    const QString dict = reader.dictionary(id);
    // The default width comes from /DW of the first font in the DescendantFonts array, when there
    // is one.
    if (const int descendant = [&] {
            const auto ids = references(inlineValue(dict, "DescendantFonts"));
            return ids.empty() ? 0 : ids.front();
        }()) {
        static const QRegularExpression dwRe(R"(/DW\s+([\d.]+))");
        const auto m = dwRe.match(reader.dictionary(descendant));
        if (m.hasMatch()) font.defaultWidth = m.captured(1).toDouble();
    }
    const int map = reference(dict, "ToUnicode");
    // Without a ToUnicode map every code shows as U+FFFD later.
    if (!map) return font;
    const QString cmap = QString::fromLatin1(reader.stream(map));
    // hex strips the angle brackets and reads base 16, e.g. "<01A3>" gives 419. chars reads each
    // four hex digits as one UTF-16 unit, e.g. "<00410042>" gives "AB".
    auto hex = [](const QString& h) { return h.mid(1, h.size() - 2).toInt(nullptr, 16); };
    auto chars = [](const QString& h) {
        QString s;
        const QString digits = h.mid(1, h.size() - 2);
        for (qsizetype i = 0; i + 4 <= digits.size(); i += 4) s += QChar(digits.mid(i, 4).toUShort(nullptr, 16));
        return s;
    };
    static const QRegularExpression rangeBlock(R"(beginbfrange(.*?)endbfrange)",
                                               QRegularExpression::DotMatchesEverythingOption);
    // A bfrange entry is "lo hi" followed by either an array with one destination per code, or one
    // destination whose last unit counts up.
    static const QRegularExpression rangeEntry(R"((<[0-9A-Fa-f]+>)\s*(<[0-9A-Fa-f]+>)\s*(<[0-9A-Fa-f]+>|\[[^\]]*\]))");
    static const QRegularExpression hexRe(R"(<[0-9A-Fa-f]+>)");
    for (auto b = rangeBlock.globalMatch(cmap); b.hasNext();) {
        const QString block = b.next().captured(1);
        for (auto e = rangeEntry.globalMatch(block); e.hasNext();) {
            const auto m = e.next();
            const int lo = hex(m.captured(1));
            const int hi = hex(m.captured(2));
            if (m.captured(3).startsWith('[')) {
                int code = lo;
                // The array form stops at hi or when the array runs out, whichever comes first.
                for (auto h = hexRe.globalMatch(m.captured(3)); h.hasNext() && code <= hi; ++code)
                    font.unicode[code] = chars(h.next().captured(0));
            } else {
                // E.g. <0003> <0005> <0041> maps 3 to A, 4 to B and 5 to C. An empty destination
                // maps nothing.
                const QString first = chars(m.captured(3));
                for (int code = lo; code <= hi && !first.isEmpty(); ++code)
                    font.unicode[code] = QString(first.left(first.size() - 1)) +
                                         QChar(first.back().unicode() + (code - lo));
            }
        }
    }
    static const QRegularExpression charBlock(R"(beginbfchar(.*?)endbfchar)",
                                              QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression charEntry(R"((<[0-9A-Fa-f]+>)\s*(<[0-9A-Fa-f]+>))");
    // bfchar blocks are read after the ranges, so for the same code they overwrite a range's
    // entry.
    for (auto b = charBlock.globalMatch(cmap); b.hasNext();)
        for (auto e = charEntry.globalMatch(b.next().captured(1)); e.hasNext();) {
            const auto m = e.next();
            font.unicode[hex(m.captured(1))] = chars(m.captured(2));
        }
    return font;
}

// The tokens of a content stream: numbers, names, hex strings and operators
// (literal strings and inline images do not occur in what Qt writes for text).
std::vector<QByteArray> tokens(const QByteArray& content) {
    std::vector<QByteArray> out;
    qsizetype i = 0;
    // A delimiter ends a bare token. The token's own first character is not tested, so a name
    // keeps its leading '/'.
    auto delimiter = [](char c) { return std::isspace(static_cast<unsigned char>(c)) || std::strchr("[]<>()/%", c); };
    while (i < content.size()) {
        const char c = content.at(i);
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '%') {
            while (i < content.size() && content.at(i) != '\n') ++i;
        } else if (c == '<' && i + 1 < content.size() && content.at(i + 1) != '<') {
            // This is a hex string up to the next '>'. "<<" is excluded by the check above, so
            // dictionary brackets go to the two-character branch.
            const qsizetype end = content.indexOf('>', i);
            out.push_back(content.mid(i, end - i + 1));
            i = end + 1;
        } else if (c == '(') {
            // Literal strings are skipped by balancing parentheses and passing over backslash
            // escapes. A "()" placeholder keeps the operand count right, e.g. "(a\)b)" is one
            // token.
            int depth = 0;
            qsizetype j = i;
            for (; j < content.size(); ++j) {
                if (content.at(j) == '\\') { ++j; continue; }
                if (content.at(j) == '(') ++depth;
                if (content.at(j) == ')' && --depth == 0) break;
            }
            out.push_back("()");
            i = j + 1;
        } else if (c == '[' || c == ']') {
            out.push_back(QByteArray(1, c));
            ++i;
        } else if (c == '<' || c == '>') {
            out.push_back(content.mid(i, 2));
            i += 2;
        } else {
            // Everything else, such as numbers, names and operators, runs to the next delimiter.
            qsizetype j = i + 1;
            while (j < content.size() && !delimiter(content.at(j))) ++j;
            out.push_back(content.mid(i, j - i));
            i = j;
        }
    }
    return out;
}

void readContent(const QByteArray& content, const std::map<QString, Font>& fonts, PdfPage& page) {
    // Operands pile up until an operator and are cleared after it. ctm is saved and restored by
    // q/Q, tm is the text matrix and tlm the line matrix.
    std::vector<Matrix> saved;
    Matrix ctm = IDENTITY;
    Matrix tm = IDENTITY;
    Matrix tlm = IDENTITY;
    const Font* font = nullptr;
    double size = 0;
    std::vector<QByteArray> operands;
    // number(1) is the last operand and number(6) the sixth from last, so matrix reads the six
    // operands before the operator as a..f.
    auto number = [&](size_t back) { return operands.at(operands.size() - back).toDouble(); };
    auto matrix = [&] { return Matrix{number(6), number(5), number(4), number(3), number(2), number(1)}; };
    auto show = [&](const QByteArray& hex) {
        if (!font) fail("text without a font");
        const QByteArray digits = hex.mid(1, hex.size() - 2);
        // Each four hex digits are one glyph code. tm·ctm gives the position in its e and f
        // entries; size is scaled by the length of the transformed y axis and advance by the x
        // axis. Every glyph moves tm by defaultWidth/1000·size, e.g. tm at (72, 700), size 12 and
        // width 600 give 7.2, so the next glyph is at 79.2.
        for (qsizetype i = 0; i + 4 <= digits.size(); i += 4) {
            const int code = digits.mid(i, 4).toInt(nullptr, 16);
            const Matrix trm = times(tm, ctm);
            PdfGlyph g;
            // An unmapped code and an empty mapping both give U+FFFD, and only the first character
            // of a mapping is kept.
            const QString text = font->unicode.value(code, QString(QChar(0xFFFD)));
            g.ch = text.isEmpty() ? QChar(0xFFFD) : text.front();
            if (g.ch == QChar('\t')) g.ch = QChar(' ');  // Qt maps the space glyph back to a tab
            g.x = trm[4];
            g.y = trm[5];
            g.size = size * std::hypot(trm[2], trm[3]);
            const double width = font->defaultWidth / 1000.0 * size;
            g.advance = width * std::hypot(trm[0], trm[1]);
            page.glyphs.push_back(g);
            tm = times(Matrix{1, 0, 0, 1, width, 0}, tm);
        }
    };
    for (const QByteArray& t : tokens(content)) {
        const char c = t.at(0);
        // A token that starts like a number, name, string or array bracket is an operand, and so
        // is a boolean or ">>"; "<<" starts with '<'. Any other token is an operator.
        const bool operand = std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.' ||
                             c == '/' || c == '<' || c == '[' || c == ']' || c == '(' || t == "true" ||
                             t == "false" || t == ">>";
        if (operand) {
            operands.push_back(t);
            continue;
        }
        if (t == "q") {
            // Only ctm is saved, so the font and the text matrices carry across Q.
            saved.push_back(ctm);
        } else if (t == "Q") {
            if (saved.empty()) fail("Q without q");
            ctm = saved.back();
            saved.pop_back();
        } else if (t == "cm") {
            ctm = times(matrix(), ctm);
        } else if (t == "BT") {
            tm = tlm = IDENTITY;
        } else if (t == "Tf") {
            // Tf's operands are /Name size; the name without its slash is looked up in the page's
            // font resources.
            const auto it = fonts.find(QString::fromLatin1(operands.at(operands.size() - 2).mid(1)));
            if (it == fonts.end()) fail("unknown font " + operands.at(operands.size() - 2));
            font = &it->second;
            size = number(1);
        } else if (t == "Tm") {
            tm = tlm = matrix();
        } else if (t == "Td" || t == "TD") {
            // Td and TD both only move the line matrix by (tx, ty), and the text matrix restarts
            // there.
            tlm = times(Matrix{1, 0, 0, 1, number(2), number(1)}, tlm);
            tm = tlm;
        } else if (t == "Tj") {
            // Only a hex string is shown; a "()" placeholder shows nothing.
            if (operands.back().startsWith('<')) show(operands.back());
        } else if (t == "TJ") {
            // Every hex string in the array is shown in order; the kerning numbers between them
            // are never applied.
            for (const QByteArray& o : operands)
                if (o.startsWith('<')) show(o);
        } else if (t == "'" || t == "\"" || t == "T*") {
            // The text leading is never tracked, so these line-moving operators end the read with
            // an error.
            fail("text operator " + t + " is not read");
        }
        // Any other operator, such as colour or path drawing, only discards its operands.
        operands.clear();
    }
}

}  // namespace

QStringList PdfPage::lines() const {
    std::vector<const PdfGlyph*> order;
    for (const PdfGlyph& g : glyphs) order.push_back(&g);
    // Rows run top to bottom, since a higher y is higher on the page, and left to right within a
    // row; y values within 0.5 count as one row.
    std::sort(order.begin(), order.end(), [](const PdfGlyph* a, const PdfGlyph* b) {
        if (std::abs(a->y - b->y) > 0.5) return a->y > b->y;
        return a->x < b->x;
    });
    QStringList out;
    double lineY = 0;
    double nextX = 0;
    for (const PdfGlyph* g : order) {
        if (out.isEmpty() || std::abs(g->y - lineY) > 0.5) {
            out << QString();
            lineY = g->y;
            nextX = g->x;
        }
        // A gap of whole glyphs (a bold copy drawn again over the same place is skipped).
        if (g->x < nextX - g->advance / 2) continue;
        // One space is added per whole advance of gap. E.g. nextX 15, advance 5 and the glyph at
        // 25 give two spaces, since at x = 15 and x = 20 the gap exceeds 2.5.
        for (double x = nextX; g->x - x > g->advance / 2; x += g->advance) out.back() += ' ';
        out.back() += g->ch;
        nextX = g->x + g->advance;
    }
    return out;
}

std::vector<PdfPage> readPdfPages(const QByteArray& pdf) {
    if (!pdf.startsWith("%PDF")) fail("not a PDF file");
    const Reader reader(pdf);
    // The catalog is the trailer's Root, and its /Pages is the root of the page tree.
    const int pagesRoot = reference(reader.dictionary(reader.trailerRoot()), "Pages");
    std::vector<int> pageIds;
    // Depth first, in the order of the kids.
    std::function<void(int)> walk = [&](int id) {
        const QString dict = reader.dictionary(id);
        // A node with /Type /Pages is walked into; any other node is taken as a page.
        if (dict.contains(QRegularExpression(R"(/Type\s*/Pages\b)"))) {
            for (int kid : references(inlineValue(dict, "Kids"))) walk(kid);
        } else {
            pageIds.push_back(id);
        }
    };
    walk(pagesRoot);

    std::vector<PdfPage> pages;
    for (int id : pageIds) {
        const QString dict = reader.dictionary(id);
        PdfPage page;
        static const QRegularExpression boxRe(R"(/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\])");
        const auto box = boxRe.match(dict);
        if (!box.hasMatch()) fail("a page without a media box");
        // The size is the difference of the box corners, e.g. [0 0 595 842] gives 595 × 842.
        page.width = box.captured(3).toDouble() - box.captured(1).toDouble();
        page.height = box.captured(4).toDouble() - box.captured(2).toDouble();

        const int resourcesId = reference(dict, "Resources");
        // /Resources and its /Font entry may each be inline or an indirect reference, so both
        // forms are tried.
        const QString resources = resourcesId ? reader.dictionary(resourcesId) : inlineValue(dict, "Resources");
        QString fontDict = inlineValue(resources, "Font");
        if (fontDict.isEmpty()) {
            if (const int fontsId = reference(resources, "Font")) fontDict = reader.dictionary(fontsId);
        }
        std::map<QString, Font> fonts;
        static const QRegularExpression fontRe(R"(/(\w+)\s+(\d+)\s+\d+\s+R)");
        // Each "/Name n 0 R" entry reads font n, and this happens again for every page.
        for (auto it = fontRe.globalMatch(fontDict); it.hasNext();) {
            const auto m = it.next();
            fonts[m.captured(1)] = readFont(reader, m.captured(2).toInt());
        }

        std::vector<int> contents;
        if (const int single = reference(dict, "Contents"))
            contents.push_back(single);
        else
            contents = references(inlineValue(dict, "Contents"));
        QByteArray content;
        // The streams are joined with a newline, so a token cannot run on across the end of a
        // stream.
        for (int c : contents) content += reader.stream(c) + '\n';
        readContent(content, fonts, page);
        pages.push_back(std::move(page));
    }
    return pages;
}

std::vector<PdfPage> readPdfFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) fail("cannot open " + path);
    return readPdfPages(file.readAll());
}

// This returns the first fault it finds as text, or an empty string when there is none.
QString pdfReadingFault(const std::vector<PdfPage>& pages, double minPoints) {
    if (pages.empty()) return "no page";
    for (size_t p = 0; p < pages.size(); ++p) {
        const PdfPage& page = pages[p];
        if (page.glyphs.empty()) return QString("page %1 holds no text").arg(p + 1);
        for (const PdfGlyph& g : page.glyphs) {
            const QString where = QString("page %1, '%2' at %3, %4 (%5 pt)")
                                      .arg(p + 1)
                                      .arg(g.ch)
                                      .arg(g.x, 0, 'f', 1)
                                      .arg(g.y, 0, 'f', 1)
                                      .arg(g.size, 0, 'f', 2);
            if (g.size < minPoints - 0.01) return "too small: " + where;
            // A glyph is taken to span x to x+advance, and 0.3 of its size below the baseline to
            // 0.9 above it. This box is checked against a page from 0 to width and 0 to height,
            // e.g. x 590 with advance 7 on a 595-wide page is outside.
            if (g.x < -0.01 || g.x + g.advance > page.width + 0.01 || g.y - g.size * 0.3 < 0 ||
                g.y + g.size * 0.9 > page.height)
                return QString("outside the %1 x %2 page: ").arg(page.width).arg(page.height) + where;
        }
    }
    return {};
}

double smallestGlyph(const std::vector<PdfPage>& pages) {
    // With no glyphs this gives 1e9.
    double size = 1e9;
    for (const PdfPage& page : pages)
        for (const PdfGlyph& g : page.glyphs) size = std::min(size, g.size);
    return size;
}

double largestGlyph(const std::vector<PdfPage>& pages) {
    // With no glyphs this gives 0.
    double size = 0;
    for (const PdfPage& page : pages)
        for (const PdfGlyph& g : page.glyphs) size = std::max(size, g.size);
    return size;
}
