#include <QDialog>
#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <functional>

#include "platform/ui/print_document.h"
#include "support/pdf_pages.h"
#include "support/test_env.h"

namespace {

class PrintDocument : public KorvanTest {
protected:
    void SetUp() override {
        KorvanTest::SetUp();
        pdf = QDir(QString::fromStdString(home())).filePath("print.pdf");
    }
    std::vector<PdfPage> напечатать(const QString& текст, const QString& заголовок) {
        EXPECT_TRUE(platform::printTextToPdf(текст, заголовок, pdf));
        return readPdfFile(pdf);
    }
    QString pdf;
};

// A line of n characters that ends in a letter, so that a cut-off end shows.
QString строка(int n, int номер = 1) {
    QString s = QString("%1 Смена: 2  Касса Склад Зал 0123456789 ").arg(номер, 3, 10, QChar('0'));
    while (s.size() < n) s += s;
    s.truncate(n - 1);
    return s + QChar(u'Я');
}

// The page's text under its title.
QStringList тело(const PdfPage& page) { return page.lines().mid(1); }

TEST_F(PrintDocument, WideLinesTurnThePageThenShrinkThenGoOn) {
    const QString заголовок = "Печать графика. Сотрудник: Кузнецов А.В.";
    struct Case {
        int ширина;         // characters in the widest line
        bool альбомная;     // the page turned
        double наименьший;  // the text's size on the page, points
        double наибольший;
        bool перенос;       // the line went on in the next one
    };
    const Case cases[] = {
        {70, false, 9.9, 10.1, false},   // a month of one employee: 10 points upright
        {84, false, 9.9, 10.1, false},   // the widest line an upright page holds at 10 points
        {110, true, 9.9, 10.1, false},   // a journal with the longest names: the page turns
        {180, true, 6.5, 7.5, false},    // shrinks to the page width
        {400, true, 5.99, 6.01, true},   // never below 6 points: the rest goes on in the next line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ширина);
        QStringList строки{"", строка(40), "", строка(c.ширина, 2), строка(20, 3)};
        const auto pages = напечатать(строки.join('\n'), заголовок);
        ASSERT_EQ(pages.size(), 1u);
        const PdfPage& page = pages.front();
        EXPECT_EQ(page.width > page.height, c.альбомная);
        EXPECT_EQ(pdfReadingFault(pages, 6.0), QString());
        EXPECT_GE(smallestGlyph(pages), c.наименьший);
        EXPECT_LE(largestGlyph(pages), c.наибольший);
        const QStringList lines = page.lines();
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.front(), заголовок);
        if (c.перенос) {
            ASSERT_GE(lines.size(), 5);
            EXPECT_EQ(lines.at(1), строка(40));
            EXPECT_GT(lines.at(2).size(), 150);
            EXPECT_EQ(lines.mid(2, lines.size() - 3).join(""), строка(c.ширина, 2));
            EXPECT_EQ(lines.back(), строка(20, 3));
        } else {
            EXPECT_EQ(тело(page), (QStringList{строка(40), строка(c.ширина, 2), строка(20, 3)}));
        }
    }
}

TEST_F(PrintDocument, LongTextGoesOnOverPagesUnderTheTitle) {
    const QString заголовок = "Журнал изменений графика работы за 03.2026";
    QStringList строки;
    for (int i = 1; i <= 150; ++i) строки << строка(60, i);
    const auto pages = напечатать(строки.join('\n') + '\n', заголовок);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pdfReadingFault(pages, 9.9), QString());
    QStringList все;
    for (size_t p = 0; p < pages.size(); ++p) {
        const QStringList lines = pages[p].lines();
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.front().startsWith(заголовок)) << lines.front().toStdString();
        EXPECT_TRUE(lines.front().endsWith(QString("Лист %1 из 3").arg(p + 1))) << lines.front().toStdString();
        все += lines.mid(1);
    }
    EXPECT_EQ(все, строки);
}

TEST_F(PrintDocument, FileNameOfferedForATitle) {
    const std::pair<QString, QString> cases[] = {
        {"Печать графика. Сотрудник: Кузнецов А.В.", "Печать графика. Сотрудник - Кузнецов А.В.pdf"},
        {"Печать графика для руководителя", "Печать графика для руководителя.pdf"},
        {"Журнал изменений графика работы за 03.2026", "Журнал изменений графика работы за 03.2026.pdf"},
        {"a/b\\c*d?e\"f<g>h|i:", "a - b - c - d - e - f - g - h - i.pdf"},
        {"..скрытый\tфайл ", "скрытый файл.pdf"},
        {"", "print.pdf"},
        {":::", "print.pdf"},
    };
    for (const auto& [заголовок, имя] : cases) EXPECT_EQ(platform::printFileName(заголовок), имя);
}

TEST_F(PrintDocument, DialogOffersTheFileNameAndACancelPrintsNothing) {
    const QString заголовок = "Печать графика. Сотрудник: Кузнецов А.В.";
    QString предложено;
    platform::DialogTextPrinter отменяющий([&](QPrintDialog& dialog) {
        предложено = dialog.printer()->docName();
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(отменяющий.print(строка(70), заголовок, nullptr));
    EXPECT_EQ(предложено, "Печать графика. Сотрудник - Кузнецов А.В.pdf");
    EXPECT_FALSE(предложено.contains(':'));
    EXPECT_FALSE(QFile::exists(pdf));

    // The user chose a file in the dialog: the pages are set as for any printer.
    platform::DialogTextPrinter в_файл([&](QPrintDialog& dialog) {
        dialog.printer()->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(в_файл.print(строка(70) + "\n" + строка(110, 2), заголовок, nullptr));
    const auto pages = readPdfFile(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pdfReadingFault(pages, 9.9), QString());
    EXPECT_EQ(pages.front().lines(), (QStringList{заголовок, строка(70), строка(110, 2)}));

    // Pages chosen in the dialog: only they are printed, numbered as in the whole.
    QStringList длинный;
    for (int i = 1; i <= 150; ++i) длинный << строка(60, i);
    platform::DialogTextPrinter второй_лист([&](QPrintDialog& dialog) {
        dialog.printer()->setOutputFileName(pdf);
        dialog.printer()->setPrintRange(QPrinter::PageRange);
        dialog.printer()->setFromTo(2, 2);
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(второй_лист.print(длинный.join('\n'), заголовок, nullptr));
    const auto лист = readPdfFile(pdf);
    ASSERT_EQ(лист.size(), 1u);
    const QStringList строки_листа = лист.front().lines();
    ASSERT_GT(строки_листа.size(), 2);
    EXPECT_TRUE(строки_листа.front().endsWith("Лист 2 из 3"));
    EXPECT_EQ(строки_листа.at(1), длинный.at(строки_листа.size() - 1));
}

}  // namespace
