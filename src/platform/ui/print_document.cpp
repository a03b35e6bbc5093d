/*
 * Prints plain fixed-width text under a title, to Qt's print dialog or to a PDF file. printText
 * does all the setting: it cleans the lines, turns the page, shrinks the font and then wraps lines
 * until they fit, splits them into pages, and paints the chosen range. printTextToPdf and
 * DialogTextPrinter::print only prepare a QPrinter before calling it. A single process-wide
 * TextPrinter, reached through textPrinter() and replaced by setTextPrinter, is created on first
 * use as a DialogTextPrinter.
 */
#include "platform/ui/print_document.h"

#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPen>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A function-local static, so the default printer exists from its first use; setTextPrinter writes
// through the same reference.
std::shared_ptr<TextPrinter>& printer_slot() {
    static std::shared_ptr<TextPrinter> printer = std::make_shared<DialogTextPrinter>();
    return printer;
}

// Margins of a printed page, millimetres.
constexpr qreal MARGIN_SIDE = 15.0;
constexpr qreal MARGIN_TOP_BOTTOM = 12.0;
// The title line and the blank line under it head every page.
constexpr int HEADER_LINES = 2;
// Tabs advance to the next column that is a multiple of this.
constexpr int TAB_WIDTH = 8;

void setPageMargins(QPrinter& printer) {
    printer.setPageMargins(QMarginsF(MARGIN_SIDE, MARGIN_TOP_BOTTOM, MARGIN_SIDE, MARGIN_TOP_BOTTOM),
                           QPageLayout::Millimeter);
}

// The text's lines, tabs expanded and trailing blanks dropped (the padded
// columns end in blanks that print nothing but would widen the line).
QStringList textLines(const QString& text) {
    // Carriage returns are dropped, so Windows line ends split like plain newlines.
    QString plain = text;
    plain.remove(QLatin1Char('\r'));
    QStringList lines = plain.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.contains(QLatin1Char('\t'))) {
            QString expanded;
            for (QChar c : line) {
                if (c == QLatin1Char('\t'))
                    expanded += QString(TAB_WIDTH - expanded.size() % TAB_WIDTH, QLatin1Char(' '));
                else
                    expanded += c;
            }
            line = expanded;
        }
        qsizetype end = line.size();
        while (end > 0 && line.at(end - 1).isSpace()) --end;
        line.truncate(end);
    }
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    // An empty or all-blank text comes back as an empty list; printText then prints one empty
    // line.
    return lines;
}

qreal widest(const QStringList& lines, const QFontMetricsF& metrics) {
    qreal width = 0;
    for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
    return width;
}

// Cuts each line that is wider than the page into pieces that fit.
QStringList wrapLines(const QStringList& lines, const QFontMetricsF& metrics, qreal width) {
    QStringList pieces;
    for (const QString& line : lines) {
        QString rest = line;
        while (metrics.horizontalAdvance(rest) > width) {
            // Starts at one character, so a piece holds at least one character even when that
            // character is wider than the page; this keeps the loop moving.
            qsizetype fits = 1;
            while (fits < rest.size() && metrics.horizontalAdvance(rest.left(fits + 1)) <= width) ++fits;
            pieces << rest.left(fits);
            rest = rest.mid(fits);
        }
        pieces << rest;
    }
    return pieces;
}

}  // namespace

QFont printAreaFont() {
    QFont font(QStringLiteral("Liberation Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

QFont printPageFont(qreal points) {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("Courier New")});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSizeF(points);
    font.setBold(true);
    // Kerning off keeps each character's advance the same, so padded columns stay aligned.
    font.setKerning(false);
    return font;
}

PrintLayout printText(QPrinter& printer, const QString& text, const QString& title) {
    PrintLayout layout;
    printer.setDocName(title);
    printer.setCreator(QStringLiteral("Korvan: Scheduler"));
    QStringList lines = textLines(text);

    // The size and the page's turn are settled before the painter opens the
    // printer: the page cannot turn afterwards.
    const qreal wide = widest(lines, QFontMetricsF(printPageFont(PRINT_POINTS), &printer));
    // The width is measured at PRINT_POINTS before any change, and only a portrait page is turned;
    // a page already in landscape is kept.
    if (wide > printer.pageRect(QPrinter::DevicePixel).width() &&
        printer.pageLayout().orientation() == QPageLayout::Portrait) {
        printer.setPageOrientation(QPageLayout::Landscape);
    }
    layout.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    if (wide > page.width()) {
        // First guess scales the size by the width ratio and rounds down to a tenth: page 9000
        // wide against text 12000 gives 7.5 points. The loop then steps down by 0.1 while the text
        // is still too wide.
        qreal points = std::max(PRINT_MIN_POINTS, std::floor(PRINT_POINTS * page.width() / wide * 10) / 10);
        while (points > PRINT_MIN_POINTS &&
               widest(lines, QFontMetricsF(printPageFont(points), &printer)) > page.width())
            points = std::max(PRINT_MIN_POINTS, points - 0.1);
        layout.points = points;
    }
    const QFont font = printPageFont(layout.points);
    const QFontMetricsF metrics(font, &printer);
    // Only when even the smallest size is too wide are the lines cut; layout.points then holds
    // PRINT_MIN_POINTS.
    if (widest(lines, metrics) > page.width()) {
        lines = wrapLines(lines, metrics, page.width());
        layout.wrapped = true;
    }
    if (lines.isEmpty()) lines << QString();

    const qreal step = metrics.lineSpacing();
    // Page height in lines less the two header lines, and never below 1: a height of 65 lines
    // leaves 63.
    layout.linesPerPage = std::max(1, static_cast<int>(page.height() / step) - HEADER_LINES);
    // Rounds up: 130 lines at 63 per page make 3 pages.
    layout.pages = static_cast<int>((lines.size() + layout.linesPerPage - 1) / layout.linesPerPage);

    int first = 1;
    int last = layout.pages;
    // A page range is used only when its start is positive. A start past the end prints just the
    // last page: with 3 pages and a range of 5 to 7, first and last both become 3.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage());
        last = std::min(last, std::max(printer.toPage(), first));
        if (first > last) first = last = layout.pages;
    }

    QPainter painter;
    // A printer that cannot be opened gives pages = 0, which both callers report as failure.
    if (!painter.begin(&printer)) {
        layout.pages = 0;
        return layout;
    }
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int sheet = first; sheet <= last; ++sheet) {
        // A new page only between sheets, so the first sheet uses the page the painter opened on.
        if (sheet != first) printer.newPage();
        const QString number = layout.pages > 1
                                   ? QStringLiteral("Лист %1 из %2").arg(sheet).arg(layout.pages)
                                   : QString();
        // The title is elided to leave room for the sheet number plus two blanks.
        const qreal numberWidth = number.isEmpty() ? 0 : metrics.horizontalAdvance(number + QStringLiteral("  "));
        const QString head = metrics.elidedText(title, Qt::ElideRight, page.width() - numberWidth);
        painter.drawText(QPointF(0, metrics.ascent()), head);
        if (!number.isEmpty())
            painter.drawText(QPointF(page.width() - metrics.horizontalAdvance(number), metrics.ascent()), number);
        // The rule sits a third of a line below the title line, above the first text line at
        // HEADER_LINES steps.
        const qreal rule = step + step / 3;
        // printer.resolution() is in dots per inch, so resolution/144 dots is 1/144 inch, half a
        // point.
        painter.setPen(QPen(Qt::black, printer.resolution() / 144.0));  // half a point
        painter.drawLine(QPointF(0, rule), QPointF(page.width(), rule));
        painter.setPen(Qt::black);
        const int from = (sheet - 1) * layout.linesPerPage;
        const int to = std::min(static_cast<int>(lines.size()), from + layout.linesPerPage);
        for (int i = from; i < to; ++i)
            painter.drawText(QPointF(0, (HEADER_LINES + i - from) * step + metrics.ascent()), lines.at(i));
    }
    painter.end();
    return layout;
}

bool printTextToPdf(const QString& text, const QString& title, const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    setPageMargins(printer);
    // An invalid printer returns false before any file is opened.
    if (!printer.isValid()) return false;
    const PrintLayout layout = printText(printer, text, title);
    return layout.pages > 0 && printer.printerState() != QPrinter::Error;
}

// Unusable characters in title become " - ", control characters become a blank, blank runs
// collapse, and leading or trailing blanks, dots and dashes are stripped. "Plan: week 3" becomes
// "Plan - week 3.pdf"; a title left empty becomes "print.pdf".
QString printFileName(const QString& title) {
    static const QString forbidden = QStringLiteral(":/\\*?\"<>|");
    QString name;
    for (QChar c : title) {
        if (forbidden.contains(c))
            name += QStringLiteral(" - ");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            name += QLatin1Char(' ');
        else
            name += c;
    }
    name = name.simplified();
    // No hidden file, no name ending in a dot or a blank, no dash left over
    // at either end.
    static const QString trimmed = QStringLiteral(" .-");
    while (!name.isEmpty() && trimmed.contains(name.front())) name.remove(0, 1);
    while (!name.isEmpty() && trimmed.contains(name.back())) name.chop(1);
    if (name.isEmpty()) name = QStringLiteral("print");
    return name + QStringLiteral(".pdf");
}

bool DialogTextPrinter::print(const QString& text, const QString& title, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    setPageMargins(printer);
    // The dialog offers the document name, less a last ".xxx", as the name of
    // a file to print into.
    printer.setDocName(printFileName(title));
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // run_ replaces exec when set; anything but Accepted prints nothing and returns false.
    const int result = run_ ? run_(dialog) : dialog.exec();
    if (result != QDialog::Accepted) return false;
    const PrintLayout layout = printText(printer, text, title);
    return layout.pages > 0 && printer.printerState() != QPrinter::Error;
}

bool PdfFileTextPrinter::print(const QString& text, const QString& title, QWidget*) {
    // The job is counted and its title and text are kept before printing, so a failed job is
    // recorded too.
    ++jobs_;
    lastTitle_ = title;
    lastText_ = text;
    return printTextToPdf(text, title, path_);
}

TextPrinter& textPrinter() { return *printer_slot(); }

void setTextPrinter(std::shared_ptr<TextPrinter> printer) {
    // A null printer installs a fresh DialogTextPrinter, so the slot never holds null.
    printer_slot() = printer ? std::move(printer) : std::make_shared<DialogTextPrinter>();
}

}  // namespace platform
