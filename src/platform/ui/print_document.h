#pragma once
// The program's one way of printing: a fixed-width text (so that padded
// columns line up) printed under a title, which becomes the print job's (and a
// PDF file's) document name.
//
// A page is set like a line printer's: Liberation Mono (Courier New's
// metrics), bold, 10 points, the title at the head of every page with the
// sheet number when there are several. A line wider than a portrait page
// turns the page to landscape; one still wider shrinks the whole text to the
// page width, never below 6 points; a line wider than that at 6 points goes on
// in the next line. The user picks the printer, or a PDF file, in Qt's print
// dialog. Tests install a printer that writes a PDF file without asking, or
// replace the dialog's run.
#include <QFont>
#include <QString>
#include <functional>
#include <memory>

class QPrintDialog;
class QPrinter;
class QWidget;

namespace platform {

// The font of the text areas that show on screen what will be printed:
// Liberation Mono, bold, 13 pixels.
QFont printAreaFont();

// The font of a printed page: Liberation Mono (or Courier New), bold, in points.
QFont printPageFont(qreal points);

inline constexpr qreal PRINT_POINTS = 10.0;      // the size a page is set in
inline constexpr qreal PRINT_MIN_POINTS = 6.0;   // the smallest a wide line shrinks to

// How a text was set on the pages.
struct PrintLayout {
    qreal points = PRINT_POINTS;  // the size of the text
    bool landscape = false;       // turned to fit a wide line
    bool wrapped = false;         // a line went on in the next line even at the smallest size
    int linesPerPage = 0;         // lines of text under the title
    int pages = 0;
};

// Sets the text on the printer's pages under the title; the printer's page is
// turned to landscape when a line needs it. Returns how the text was set
// (pages = 0 when the printer could not be opened).
PrintLayout printText(QPrinter& printer, const QString& text, const QString& title);

// Prints the text into a PDF file (A4) with the title as its document name;
// false when the file cannot be written.
bool printTextToPdf(const QString& text, const QString& title, const QString& path);

// The file name the print dialog offers for printing into a file: the title
// without the characters a file name cannot hold (a colon, slashes, ...), with
// ".pdf" added.
QString printFileName(const QString& title);

class TextPrinter {
public:
    virtual ~TextPrinter() = default;
    // Prints the text under the title; false when nothing was printed (the
    // dialog was cancelled or the printer failed).
    virtual bool print(const QString& text, const QString& title, QWidget* parent) = 0;
};

// Qt's print dialog, then the chosen printer or PDF file.
class DialogTextPrinter : public TextPrinter {
public:
    // Shows the dialog and returns its result (QDialog::Accepted or
    // Rejected); tests replace it to answer without a window.
    using DialogRun = std::function<int(QPrintDialog&)>;
    DialogTextPrinter() = default;
    explicit DialogTextPrinter(DialogRun run) : run_(std::move(run)) {}
    bool print(const QString& text, const QString& title, QWidget* parent) override;

private:
    DialogRun run_;
};

// Prints every job into one PDF file, replacing it (for tests and scripts).
class PdfFileTextPrinter : public TextPrinter {
public:
    explicit PdfFileTextPrinter(QString path) : path_(std::move(path)) {}
    bool print(const QString& text, const QString& title, QWidget* parent) override;
    int jobs() const { return jobs_; }
    const QString& lastTitle() const { return lastTitle_; }
    const QString& lastText() const { return lastText_; }

private:
    QString path_;
    int jobs_ = 0;
    QString lastTitle_;
    QString lastText_;
};

// The printer in use (the dialog one unless replaced); nullptr restores it.
TextPrinter& textPrinter();
void setTextPrinter(std::shared_ptr<TextPrinter> printer);

}  // namespace platform
