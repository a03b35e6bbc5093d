#pragma once
// The program's one way of printing: a fixed-width text (Liberation Mono,
// bold, 13 pixels, so that padded columns line up) laid out as a text
// document and printed under a title, which becomes the print job's (and a
// PDF file's) document name. The user picks the printer, or a PDF file, in
// Qt's print dialog. Tests install a printer that writes a PDF file without
// asking.
#include <QFont>
#include <QString>
#include <memory>

class QTextDocument;
class QWidget;

namespace platform {

// Liberation Mono, bold, 13 pixels.
QFont printFont();

// The text as a document in the print font.
std::unique_ptr<QTextDocument> printDocument(const QString& text);

// Prints the text into a PDF file with the title as its document name; false
// when the file cannot be written.
bool printTextToPdf(const QString& text, const QString& title, const QString& path);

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
    bool print(const QString& text, const QString& title, QWidget* parent) override;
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
