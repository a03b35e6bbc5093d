#pragma once
// Reads back what a PDF file written by Qt's PDF printer shows: every glyph
// of every page with its place, its size on the page in points and the
// character it stands for. Enough of PDF for the files our printing writes
// (a classic cross-reference table, Flate-compressed content streams,
// Type 0 fonts with a ToUnicode map), not a general reader.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <ostream>
#include <vector>

struct PdfGlyph {
    QChar ch;        // a blank for a space glyph
    double x = 0;    // the glyph's origin on the page, points from the lower left corner
    double y = 0;
    double size = 0;     // the font size on the page, points
    double advance = 0;  // how far the glyph reaches to the right, points
};

struct PdfPage {
    double width = 0;  // the media box, points
    double height = 0;
    std::vector<PdfGlyph> glyphs;
    // The page's text, line by line from the top, the glyphs of a line in
    // their order from the left.
    QStringList lines() const;
};

// The pages in their order; throws std::runtime_error on what it cannot read.
std::vector<PdfPage> readPdfPages(const QByteArray& pdf);
std::vector<PdfPage> readPdfFile(const QString& path);

// What makes the pages hard to read, or empty when nothing does: a page
// without text, a glyph smaller than `minPoints`, or one that reaches
// outside its page.
QString pdfReadingFault(const std::vector<PdfPage>& pages, double minPoints);

// The smallest and the largest glyph of the pages, points.
double smallestGlyph(const std::vector<PdfPage>& pages);
double largestGlyph(const std::vector<PdfPage>& pages);

// Test failures show texts as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
