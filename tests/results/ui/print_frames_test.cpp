/*
 * Checks the three print tabs — for employees, for the manager and of the change journal — on a
 * synthetic 20-employee month of March 2026. It covers both what they show and what they print.
 * The fixture names three workplaces, seats every working cell on one of them, and installs a
 * PDF-writing text printer that the print buttons reach through platform::setTextPrinter. TearDown
 * removes that printer again. Each test shows a tab as the container would, activates a table
 * cell, and compares the output area with the lines read back from the PDF. Setting
 * KORVAN_SCREENSHOT keeps images of the widgets and copies of the PDFs.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextBrowser>
#include <cstdlib>
#include <memory>

#include "core/data_files.h"
#include "core/core_state.h"
#include "platform/date.h"
#include "platform/ui/color_grid.h"
#include "platform/ui/print_document.h"
#include "results/print_texts.h"
#include "results/synthetic_month.h"
#include "results/ui/print_frames.h"
#include "results/ui/result_containers.h"
#include "support/pdf_pages.h"
#include "support/test_env.h"

namespace {

class PrintTabs : public KorvanTest {
protected:
    void SetUp() override {
        KorvanTest::SetUp();
        // The label tables are filled before the month is opened, since the tabs' texts are built
        // from them.
        Заполнить_таблицы_меток();
        Открыть_синтетический_месяц(20);
        auto& м = Состояние_ядра.Данные_текущей_группы;
        м.Количество_рабочих_мест = 3;
        м.Названия_рабочих_мест[1].assign("Касса");
        м.Названия_рабочих_мест[2].assign("Склад");
        м.Названия_рабочих_мест[3].assign("Зал");
        for (int e = 1; e <= 20; ++e)
            for (int d = 1; d <= 31; ++d)
                if (м.Матрица_номеров_смен[e][d] > 0) м.Матрица_рабочих_мест[e][d] = static_cast<i16>(1 + e % 3);
        // The manager test chooses day 4 and shift 3 and then finds employee 4 on workplace 02
        // "Склад".
        м.Расстановка_по_рабочим_местам[2][4][3] = 4;
        Состояние_ядра.Запись_поддержки_каталога.Название_текущей_группы.assign("Кассиры");
        Состояние_ядра.Запись_поддержки_каталога.Показывать_помощь = 1;
        // The PDF goes into the test's home folder, and every print in a test overwrites the same
        // file.
        pdf = QString::fromStdString(home()) + "/print.pdf";
        принтер = std::make_shared<platform::PdfFileTextPrinter>(pdf);
        platform::setTextPrinter(принтер);
    }
    void TearDown() override {
        platform::setTextPrinter(nullptr);
        KorvanTest::TearDown();
    }
    // Resetting the first-paint counter makes activate perform the first fill, and it must report
    // that it did. processEvents then lets layout settle before widths and colours are read.
    static void показать(TabFrame& вкладка) {
        вкладка.resize(1366 - 0, 680);
        вкладка.show();
        Состояние_ядра.Счетчик_первой_отрисовки_вкладок = 0;
        ASSERT_TRUE(вкладка.activate());
        QApplication::processEvents();
    }
    // Writes an image only when KORVAN_SCREENSHOT is set, so a normal run leaves no files behind.
    static void снимок(QWidget& w, const char* имя) {
        if (const char* путь = std::getenv("KORVAN_SCREENSHOT")) w.grab().save(QString(путь) + "." + имя + ".png");
    }
    QByteArray pdf_байты() const {
        QFile f(pdf);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // The printed pages carry the text area under the title on each page, at
    // least 8 points and inside the page; returns the pages.
    std::vector<PdfPage> проверить_страницы(const QPlainTextEdit* область) const {
        if (const char* путь = std::getenv("KORVAN_SCREENSHOT"))
            QFile::copy(pdf, QString(путь) + "." + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                                 ".pdf");
        const auto pages = readPdfFile(pdf);
        EXPECT_EQ(pdfReadingFault(pages, 8.0), QString());
        QStringList ожидается;
        // Trailing spaces and blank lines are dropped from the expected text, so only visible
        // lines are compared.
        for (QString строка : область->toPlainText().split('\n')) {
            while (!строка.isEmpty() && строка.back().isSpace()) строка.chop(1);
            if (!строка.isEmpty()) ожидается << строка;
        }
        QStringList напечатано;
        // Each page's first line must start with the printer's last title; the remaining lines of
        // all pages, in order, must equal the visible text.
        for (const PdfPage& page : pages) {
            const QStringList lines = page.lines();
            if (lines.isEmpty()) continue;
            EXPECT_TRUE(lines.front().startsWith(принтер->lastTitle())) << lines.front().toStdString();
            напечатано += lines.mid(1);
        }
        EXPECT_EQ(напечатано, ожидается);
        return pages;
    }
    QString pdf;
    std::shared_ptr<platform::PdfFileTextPrinter> принтер;
};

}  // namespace

// Row 0 is the header, so 20 employees give 21 rows. Printing stays disabled until an employee has
// been activated.
TEST_F(PrintTabs, EmployeeMonthShownAndPrinted) {
    TFrame_vkladki_pechat_dlya_sotrudnikov вкладка;
    показать(вкладка);
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "Печать для сотрудников");
    auto* список = вкладка.Таблица_со_списком_сотрудников_вкладки_печать_для_сотрудников;
    EXPECT_EQ(вкладка.Надпись_таблица_со_списком_сотрудников->text().toStdString(),
              "Таблица со списком сотрудников (Март 2026)");
    ASSERT_EQ(список->rowCount(), 21);
    EXPECT_EQ(список->text(0, 1).toStdString(), "    ФИО сотрудника");
    EXPECT_EQ(список->text(4, 0).toStdString(), "    4");
    EXPECT_EQ(список->text(12, 0).toStdString(), "  12");
    EXPECT_EQ(список->columnWidth(1), 136);
    EXPECT_EQ(список->width(), 189);
    EXPECT_FALSE(вкладка.Кнопка_напечатать->isEnabled());
    EXPECT_EQ(вкладка.focusWidget(), список->bodyView());
    // The current row and the row of the shown employee carry different fills, and both differ
    // from other rows.
    EXPECT_EQ(список->fill(1, 1), 0xAEA080u);  // the current row
    EXPECT_EQ(список->fill(2, 1), 0x9D9CA9u);

    список->setCurrentCell(4, 1);
    emit список->bodyCellActivated(4, 1);
    EXPECT_EQ(вкладка.Выбранный_сотрудник_для_печати, 4);
    EXPECT_EQ(вкладка.Надпись_выбранный_сотрудник->text().toStdString(), "Кузнецов А.В.");
    const std::string текст = вкладка.Область_вывода_графика_для_выбранного_сотрудника->toPlainText().toStdString();
    // The on-screen text is exactly what Текст_печати_для_сотрудника builds for employee 4 in
    // March 2026.
    EXPECT_EQ(текст, Текст_печати_для_сотрудника(Состояние_ядра.Данные_текущей_группы, 4, 2026, 3, "Март"));
    EXPECT_TRUE(вкладка.Кнопка_напечатать->isEnabled());
    список->setCurrentCell(6, 1);
    EXPECT_EQ(список->fill(4, 1), 0x6B5756u);  // the employee shown
    EXPECT_EQ(список->fill(6, 1), 0xAEA080u);
    снимок(вкладка, "employee");

    // One click makes one print job titled with the employee's name, and printing is disabled
    // again until another choice.
    вкладка.Кнопка_напечатать->click();
    EXPECT_EQ(принтер->jobs(), 1);
    EXPECT_EQ(принтер->lastTitle().toStdString(), "Печать графика. Сотрудник: Кузнецов А.В.");
    EXPECT_FALSE(вкладка.Кнопка_напечатать->isEnabled());
    EXPECT_TRUE(pdf_байты().startsWith("%PDF"));
    const auto pages = проверить_страницы(вкладка.Область_вывода_графика_для_выбранного_сотрудника);
    ASSERT_FALSE(pages.empty());
    EXPECT_LT(pages.front().width, pages.front().height);  // upright: the month fits at full size
    EXPECT_GE(smallestGlyph(pages), 9.9);
}

// Thirty-one days plus the header give 32 rows; the columns are the date and three shifts.
TEST_F(PrintTabs, ManagerDayAndShift) {
    TFrame_vkladki_pechat_dlya_rukovoditelya вкладка;
    показать(вкладка);
    auto* таблица = вкладка.Таблица_дней_планирования_и_смен;
    ASSERT_EQ(таблица->rowCount(), 32);
    ASSERT_EQ(таблица->columnCount(), 4);
    // widthGrowth is subtracted so the check ignores any width the grid added on its own.
    EXPECT_EQ(таблица->width() - таблица->widthGrowth(), 191);
    EXPECT_EQ(таблица->text(0, 0).toStdString(), "Дата");
    EXPECT_EQ(таблица->text(0, 2).toStdString(), "2-я см.");
    EXPECT_EQ(таблица->text(4, 0).toStdString(), "    4");
    EXPECT_EQ(таблица->text(12, 0).toStdString(), "  12");
    EXPECT_EQ(таблица->requestedColumnWidth(0), 37);
    EXPECT_EQ(таблица->requestedColumnWidth(2), 43);
    EXPECT_GE(таблица->columnWidth(2), 43);
    EXPECT_FALSE(вкладка.Кнопка_напечатать->isEnabled());

    // Activating day 4 in shift column 3 fills the date and shift labels and the workplace list
    // for that shift. Workplace 1, with no one seated, is listed as not needed.
    таблица->setCurrentCell(4, 3);
    emit таблица->bodyCellActivated(4, 3);
    EXPECT_EQ(вкладка.Надпись_дата->text().toStdString(), "Дата: 04.03.2026");
    EXPECT_EQ(вкладка.Надпись_смена->text().toStdString(), "Смена: 3-я");
    const std::string текст = вкладка.Область_вывода_графика_для_руководителя->toPlainText().toStdString();
    EXPECT_NE(текст.find("  02 " + Дополнить_пробелами("Склад", 40) + " Кузнецов А.В."), std::string::npos);
    EXPECT_NE(текст.find("  01 " + Дополнить_пробелами("Касса", 40) + " Не востребовано.    "), std::string::npos);
    EXPECT_EQ(таблица->fill(4, 3), 0x9E1901u);
    EXPECT_EQ(таблица->fill(5, 3), 0xBFD4FFu);
    // Moving the current cell to another row does not change the fill of the activated cell.
    таблица->setCurrentCell(6, 1);
    EXPECT_EQ(таблица->fill(6, 1), 0xECBD12u);
    EXPECT_EQ(таблица->fill(4, 3), 0x9E1901u);
    вкладка.Кнопка_напечатать->click();
    EXPECT_EQ(принтер->lastTitle().toStdString(), "Печать графика для руководителя");
    EXPECT_FALSE(вкладка.Кнопка_напечатать->isEnabled());
    проверить_страницы(вкладка.Область_вывода_графика_для_руководителя);
}

TEST_F(PrintTabs, JournalEmptyAndWithRecords) {
    // The journal file is created empty, so the tab shows no text and printing stays disabled.
    QDir().mkpath(QString::fromStdString(Папка_текущей_группы()));
    Создать_файл_журнала_изменений(2026, 3);
    TFrame_vkladki_pechat_gurnala_izmeneniy вкладка;
    показать(вкладка);
    EXPECT_EQ(вкладка.Надпись_текстовая_форма_журнала_изменений->text().toStdString(),
              "Текстовая форма журнала изменений (Март 2026)");
    EXPECT_TRUE(вкладка.Область_вывода_для_журнала_изменений->toPlainText().isEmpty());
    EXPECT_FALSE(вкладка.Кнопка_напечатать->isEnabled());

    // One record for 16 March, with employee 9 leaving workplace 2 on shift 1; refill must show it
    // in the journal text.
    тип_Запись_журнала_изменений з{};
    з.Дата_изменения = platform::to_day_number({2026, 3, 16});
    з.Освобожденный = 9;
    з.Рабочее_место_освобожденного = 2;
    з.Смена_освобожденного = 1;
    Добавить_запись_журнала_изменений(2026, 3, з);
    вкладка.refill();
    const std::string текст = вкладка.Область_вывода_для_журнала_изменений->toPlainText().toStdString();
    EXPECT_NE(текст.find("Журнал изменений графика работы за 03.2026"), std::string::npos);
    EXPECT_NE(текст.find("   1  16.03.2026  Склад  1     Михайлова А.В."), std::string::npos);
    EXPECT_NE(текст.find("Нет"), std::string::npos);
    ASSERT_TRUE(вкладка.Кнопка_напечатать->isEnabled());
    вкладка.Кнопка_напечатать->click();
    EXPECT_EQ(принтер->lastTitle().toStdString(), "Журнал изменений графика работы за 03.2026");
}

// Eighty records with a 40-character workplace and two 20-character names test the widest lines.
// The dates cycle through days 1 to 28 via 1 + k % 28.
TEST_F(PrintTabs, JournalOfTheLongestNamesPrintsOnTurnedPagesAtFullSize) {
    auto& м = Состояние_ядра.Данные_текущей_группы;
    м.Названия_рабочих_мест[2].assign("Склад готовой продукции и комплектующих."); // 40 characters
    м.ФИО_сотрудников[9].assign("Александрова-Щукина.");                        // 20 characters
    м.ФИО_сотрудников[11].assign("Константинопольский.");
    QDir().mkpath(QString::fromStdString(Папка_текущей_группы()));
    Создать_файл_журнала_изменений(2026, 3);
    for (int k = 1; k <= 80; ++k) {
        тип_Запись_журнала_изменений з{};
        з.Дата_изменения = platform::to_day_number({2026, 3, 1 + k % 28});
        з.Освобожденный = 9;
        з.Назначенный = 11;
        з.Рабочее_место_освобожденного = 2;
        з.Смена_освобожденного = 1;
        Добавить_запись_журнала_изменений(2026, 3, з);
    }
    TFrame_vkladki_pechat_gurnala_izmeneniy вкладка;
    показать(вкладка);
    ASSERT_TRUE(вкладка.Кнопка_напечатать->isEnabled());
    вкладка.Кнопка_напечатать->click();
    const auto pages = проверить_страницы(вкладка.Область_вывода_для_журнала_изменений);
    // The text must fit on exactly two pages turned landscape, with glyphs kept at full size; the
    // last page's title line ends with "Лист 2 из 2".
    ASSERT_EQ(pages.size(), 2u);
    for (const PdfPage& page : pages) EXPECT_GT(page.width, page.height);
    EXPECT_GE(smallestGlyph(pages), 9.9);
    EXPECT_TRUE(pages.back().lines().front().endsWith("Лист 2 из 2"));
}

TEST_F(PrintTabs, WithoutAMonthFileTheListsAreDisabled) {
    // With no month file, both tables are disabled, the label explains why, and the manager table
    // shrinks to 103 pixels.
    Состояние_ядра.Нет_файла_данных_месяца = 1;
    TFrame_vkladki_pechat_dlya_sotrudnikov сотрудники;
    показать(сотрудники);
    EXPECT_FALSE(сотрудники.Таблица_со_списком_сотрудников_вкладки_печать_для_сотрудников->isEnabled());
    EXPECT_EQ(сотрудники.Надпись_таблица_со_списком_сотрудников->text().toStdString(),
              "Объединенный график разных групп на этот месяц еще не сформирован (Март 2026)");
    TFrame_vkladki_pechat_dlya_rukovoditelya руководитель;
    показать(руководитель);
    EXPECT_FALSE(руководитель.Таблица_дней_планирования_и_смен->isEnabled());
    EXPECT_EQ(руководитель.Таблица_дней_планирования_и_смен->width(), 103);
}

// The print container hands out each frame by its tab name; the dynamic_casts check each name maps
// to the right frame type.
TEST_F(PrintTabs, ContainerHoldsThePrintFrames) {
    TFrame_vkladki_peshat_grafikov контейнер;
    EXPECT_NE(dynamic_cast<TFrame_vkladki_pechat_dlya_sotrudnikov*>(контейнер.frame("Печать для сотрудников")), nullptr);
    EXPECT_NE(dynamic_cast<TFrame_vkladki_pechat_dlya_rukovoditelya*>(контейнер.frame("Печать для руководителя")),
              nullptr);
    EXPECT_NE(dynamic_cast<TFrame_vkladki_pechat_gurnala_izmeneniy*>(контейнер.frame("Печать журнала изменений")),
              nullptr);
}

// Calls printTextToPdf directly with the employee text, without going through a tab.
TEST_F(PrintTabs, PrintToPdfGivesOnePageNamedByTheTitle) {
    const QString текст =
        QString::fromStdString(Текст_печати_для_сотрудника(Состояние_ядра.Данные_текущей_группы, 4, 2026, 3, "Март"));
    ASSERT_TRUE(platform::printTextToPdf(текст, "Печать графика. Сотрудник: Кузнецов А.В.", pdf));
    const QByteArray байты = pdf_байты();
    ASSERT_TRUE(байты.startsWith("%PDF"));
    // "/Type /Page" is counted only when followed by a newline, a carriage return, a slash or a
    // space, so "/Type /Pages" is not counted.
    EXPECT_EQ(байты.count("/Type /Page\n") + байты.count("/Type /Page\r") + байты.count("/Type /Page/") +
                  байты.count("/Type /Page "),
              1)
        << байты.left(2000).toStdString();
    // The title is stored as UTF-16 in the document information.
    QByteArray utf16;
    // Each QChar is written high byte first, then low byte, to match the UTF-16 form after the FE
    // FF byte-order mark in /Title.
    for (QChar c : QString("Печать графика. Сотрудник: Кузнецов А.В.")) {
        utf16.append(static_cast<char>(c.unicode() >> 8));
        utf16.append(static_cast<char>(c.unicode() & 0xFF));
    }
    EXPECT_TRUE(байты.contains("/Title (\xFE\xFF" + utf16 + ")"));
    // A target in a folder that does not exist makes the call return false.
    EXPECT_FALSE(platform::printTextToPdf(текст, "x", QString::fromStdString(home()) + "/missing/dir/x.pdf"));
}
