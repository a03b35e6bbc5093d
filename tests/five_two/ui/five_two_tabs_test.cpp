// The five-two tabs on a month composed by the service in-process: the
// vacation dialog, the availability grid, the result views and printing.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <cstdlib>

#include "core/dialogs.h"
#include "five_two/composed_month.h"
#include "five_two/five_two_exchange.h"
#include "five_two/five_two_files.h"
#include "five_two/five_two_state.h"
#include "five_two/five_two_views.h"
#include "five_two/ui/five_two_tabs.h"
#include "platform/colors.h"
#include "platform/ui/color_grid.h"
#include "platform/ui/print_document.h"
#include "support/pdf_pages.h"
#include "support/test_env.h"
#include "support/ui_events.h"

namespace {

// Every test starts on February 2027 with a freshly initialised record and a Russian default
// locale. TearDown puts the text printer and the default locale back, since both are process-wide
// and would reach later tests.
class ВкладкиПятьДва : public KorvanTest {
protected:
    void SetUp() override {
        KorvanTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        Состояние_пять_два.Год_графика_52 = 2027;
        Состояние_пять_два.Месяц_графика_52 = 2;
        Первоначальная_инициализация_графика_52(Состояние_пять_два.Данные_графика_пять_два, 2027, 2);
    }
    void TearDown() override {
        platform::setTextPrinter(nullptr);
        QLocale::setDefault(QLocale::c());
        KorvanTest::TearDown();
    }
    // ASSERT in a helper only leaves the helper, so a test calling составить goes on after a
    // failed composition.
    static void составить() { ASSERT_EQ(Составить_показанный_месяц_52(), 0); }
    // Saves nothing unless KORVAN_SHOTS_DIR is set; otherwise the widget is shown at 1240x560 and
    // grabbed as fivetwo2-<имя>.png.
    static void снимок(QWidget& w, const char* имя) {
        const char* папка = std::getenv("KORVAN_SHOTS_DIR");
        if (!папка) return;
        w.resize(1240, 560);
        w.show();
        w.grab().save(QDir(папка).filePath(QString("fivetwo2-%1.png").arg(имя)));
    }
};

TEST_F(ВкладкиПятьДва, ОтпускДляВыбранногоСотрудникаИОбновлениеТаблицы) {
    TFrame_vkladki_tablica_dostupnosti_grafika_52 вкладка;
    вкладка.Отображение_вкладки_таблица_доступности_графика_52();
    // Row 1, column 6 is the count for day 5, since the column is the day plus one; it starts at
    // 17.
    EXPECT_EQ(вкладка.Таблица_доступности->text(1, 6).trimmed(), "17");
    TForma_ustanovit_dlya_sotrudnika_grafika_52 форма(&вкладка);
    // The form calls this after setting a vacation, which is how the grid's count drops to 16
    // without the test redrawing it.
    форма.После_установки = [&] { вкладка.Отображение_вкладки_таблица_доступности_графика_52(); };
    форма.Таблица_с_сотрудниками->setCurrentCell(3, 2);
    форма.Таблица_с_сотрудникамиDblClick();
    EXPECT_EQ(Состояние_пять_два.Выбранный_сотрудник_графика_52, 3u);
    EXPECT_TRUE(форма.Кнопка_установить->isEnabled());
    // The choice was made by the double click on row 3, so the vacation still goes to employee 3
    // and row 7 keeps day 5 at 1.
    форма.Таблица_с_сотрудниками->setCurrentCell(7, 2);  // the cursor moves on
    форма.Область_ввода_начало_отпуска->setText("5");
    форма.Область_ввода_конец_отпуска->setText("9");
    форма.Кнопка_установитьClick();
    ASSERT_FALSE(диалоги().показы.empty());
    EXPECT_EQ(диалоги().показы.back().текст, "Время отпуска для этого сотрудника установлено.");
    EXPECT_EQ(Состояние_пять_два.Данные_графика_пять_два.Матрица_доступности_графика_52[3][5], 65535);
    EXPECT_EQ(Состояние_пять_два.Данные_графика_пять_два.Матрица_доступности_графика_52[7][5], 1);
    EXPECT_EQ(вкладка.Таблица_доступности->text(1, 6).trimmed(), "16");
    EXPECT_FALSE(форма.Кнопка_установить->isEnabled());
    EXPECT_EQ(Состояние_пять_два.Данные_графика_52_изменены, 1);

    // A double click gives the day back.
    вкладка.Таблица_доступностиDblClick(4, 6);
    EXPECT_EQ(Состояние_пять_два.Данные_графика_пять_два.Матрица_доступности_графика_52[3][5], 1);
    EXPECT_EQ(вкладка.Таблица_доступности->text(1, 6).trimmed(), "17");
}

TEST_F(ВкладкиПятьДва, ОкноОтпускаПоказываетКартинкуИВыбираетПоИмени) {
    TForma_ustanovit_dlya_sotrudnika_grafika_52 форма;
    форма.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&форма));
    ASSERT_TRUE(форма.Картинка_формы->isVisible());
    EXPECT_FALSE(форма.Картинка_формы->pixmap().isNull()) << форма.Картинка_формы->text().toStdString();
    // A double click on the name, as on "Выбор", chooses the employee.
    auto* т = форма.Таблица_с_сотрудниками;
    // The body view's index is one less in both row and column, so grid cell (4, 1) is index (3,
    // 0), as computed below.
    ASSERT_EQ(т->fixedColumns(), 1);
    EXPECT_TRUE(т->isBodyCell(4, 1));
    QTableView* v = т->bodyView();
    двойной_щелчок(v->viewport(), v->visualRect(v->model()->index(4 - 1, 1 - 1)).center());
    EXPECT_EQ(Состояние_пять_два.Выбранный_сотрудник_графика_52, 4u);
    EXPECT_EQ(форма.Надпись_с_ФИО_сотрудника->text(), т->text(4, 1));
    EXPECT_TRUE(форма.Кнопка_установить->isEnabled());
    EXPECT_EQ(т->fill(4, 2), platform::from_bgr(0x6E3FB4));
    снимок(форма, "vacation-dialog");
}

TEST_F(ВкладкиПятьДва, РезультатыИПечатьСоставленногоМесяца) {
    составить();
    using В = TFrame_rezultaty_grafika_52::Вид;
    const std::pair<В, const char*> виды[] = {{В::сводный, "summary"},     {В::ежедневный, "daily"},
                                              {В::профиль, "occupancy"},   {В::очереди, "queues"},
                                              {В::отработанное, "worked"}};
    // Day 31 lies past February 2027's 28 days; filling the views brings it down to 28, as checked
    // after the loop.
    Состояние_пять_два.Выбранный_день_графика_52 = 31;
    for (const auto& [вид, имя] : виды) {
        TFrame_rezultaty_grafika_52 f(вид);
        f.Заполнить();
        EXPECT_GT(f.Таблица->rowCount(), 1) << имя;
        снимок(f, имя);
    }
    EXPECT_EQ(Состояние_пять_два.Выбранный_день_графика_52, 28u);

    TFrame_pechat_grafika_52 руководитель(true);
    руководитель.Заполнить();
    // Printing stays off until DblClick picks a line.
    EXPECT_FALSE(руководитель.Кнопка_напечатать->isEnabled());
    руководитель.DblClick(3);  // a Wednesday: people work
    ASSERT_TRUE(руководитель.Кнопка_напечатать->isEnabled());
    EXPECT_TRUE(руководитель.Область_вывода->toPlainText().contains("Очередь прихода сотрудников на работу"));
    const QString pdf = QDir(QString::fromStdString(home())).filePath("five_two.pdf");
    // A printer that writes the job into a PDF under the test home, so the pages can be read back
    // below.
    auto принтер = std::make_shared<platform::PdfFileTextPrinter>(pdf);
    platform::setTextPrinter(принтер);
    руководитель.Кнопка_напечататьClick();
    EXPECT_EQ(принтер->jobs(), 1);
    EXPECT_EQ(принтер->lastTitle(), "Печать графика для руководителя");
    EXPECT_FALSE(руководитель.Кнопка_напечатать->isEnabled());
    QFile файл(pdf);
    ASSERT_TRUE(файл.open(QIODevice::ReadOnly));
    const QByteArray байты = файл.readAll();
    EXPECT_TRUE(байты.startsWith("%PDF"));
    // Counting "/Type /Page" followed by a newline, return or space skips the "/Type /Pages" tree
    // node. The sum is therefore the number of page objects, and it must be 1.
    EXPECT_EQ(байты.count("/Type /Page\n") + байты.count("/Type /Page\r") + байты.count("/Type /Page "), 1);
    if (const char* папка = std::getenv("KORVAN_SHOTS_DIR"))
        QFile::copy(pdf, QDir(папка).filePath("fivetwo2-manager.pdf"));
    const auto страницы = readPdfFile(pdf);
    EXPECT_EQ(pdfReadingFault(страницы, 9.9), QString());
    ASSERT_EQ(страницы.size(), 1u);
    // The heading is printed after two leading spaces.
    EXPECT_TRUE(страницы.front().lines().contains("  Очередь прихода сотрудников на работу"));

    TFrame_pechat_grafika_52 сотрудник(false);
    сотрудник.Заполнить();
    сотрудник.DblClick(2);
    EXPECT_TRUE(сотрудник.Кнопка_напечатать->isEnabled());
    // The same printer takes this job and writes over the same PDF file, which is read again
    // below.
    сотрудник.Кнопка_напечататьClick();
    EXPECT_EQ(принтер->lastTitle(), "Печать графика. Сотрудник: ФИО_сотрудника_2");
    EXPECT_FALSE(сотрудник.Кнопка_напечатать->isEnabled());
    if (const char* папка = std::getenv("KORVAN_SHOTS_DIR"))
        QFile::copy(pdf, QDir(папка).filePath("fivetwo2-employee.pdf"));
    const auto лист = readPdfFile(pdf);
    EXPECT_EQ(pdfReadingFault(лист, 9.9), QString());
    ASSERT_FALSE(лист.empty());
    EXPECT_EQ(лист.front().lines().front(), "Печать графика. Сотрудник: ФИО_сотрудника_2");
}

TEST_F(ВкладкиПятьДва, ОтмененнаяПечатьОставляетКнопкуДоступной) {
    составить();
    int показано = 0;
    // Every print dialog is answered with Rejected, as a cancelling user would; the counter shows
    // one dialog per tab, two in all.
    platform::setTextPrinter(std::make_shared<platform::DialogTextPrinter>([&](QPrintDialog&) {
        ++показано;
        return int(QDialog::Rejected);
    }));
    for (const bool руководитель : {true, false}) {
        SCOPED_TRACE(руководитель);
        TFrame_pechat_grafika_52 вкладка(руководитель);
        вкладка.Заполнить();
        вкладка.DblClick(3);
        ASSERT_TRUE(вкладка.Кнопка_напечатать->isEnabled());
        вкладка.Кнопка_напечатать->click();
        // Unlike a finished print, a cancelled one leaves the button on and the output text in
        // place.
        EXPECT_TRUE(вкладка.Кнопка_напечатать->isEnabled());
        EXPECT_FALSE(вкладка.Область_вывода->toPlainText().isEmpty());
    }
    EXPECT_EQ(показано, 2);
}

}  // namespace
