#include "platform/ui/print_document.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QTextOption>

namespace platform {

namespace {

std::shared_ptr<TextPrinter>& printer_slot() {
    static std::shared_ptr<TextPrinter> printer = std::make_shared<DialogTextPrinter>();
    return printer;
}

void printOn(QPrinter& printer, const QString& text, const QString& title) {
    printer.setDocName(title);
    printer.setCreator(QStringLiteral("Korvan: Scheduler"));
    auto document = printDocument(text);
    document->print(&printer);
}

}  // namespace

QFont printFont() {
    QFont font(QStringLiteral("Liberation Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

std::unique_ptr<QTextDocument> printDocument(const QString& text) {
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(printFont());
    QTextOption option = document->defaultTextOption();
    option.setWrapMode(QTextOption::NoWrap);
    document->setDefaultTextOption(option);
    document->setPlainText(text);
    return document;
}

bool printTextToPdf(const QString& text, const QString& title, const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    if (!printer.isValid()) return false;
    printOn(printer, text, title);
    return printer.printerState() != QPrinter::Error;
}

bool DialogTextPrinter::print(const QString& text, const QString& title, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted) return false;
    printOn(printer, text, title);
    return printer.printerState() != QPrinter::Error;
}

bool PdfFileTextPrinter::print(const QString& text, const QString& title, QWidget*) {
    ++jobs_;
    lastTitle_ = title;
    lastText_ = text;
    return printTextToPdf(text, title, path_);
}

TextPrinter& textPrinter() { return *printer_slot(); }

void setTextPrinter(std::shared_ptr<TextPrinter> printer) {
    printer_slot() = printer ? std::move(printer) : std::make_shared<DialogTextPrinter>();
}

}  // namespace platform
