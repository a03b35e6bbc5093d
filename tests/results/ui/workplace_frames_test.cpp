/*
 * Tests the workplaces tab and the manager tab on a 20-employee month with workplaces filled. One
 * template fixture serves both frames: it owns the frame, shows it, can merge the month over
 * groups 100 and 200, and maps grid cells to body-view points for double clicks. The workplaces
 * tab's button toggles a schedule or distribution flag in Состояние_результатов, which the manager
 * tab also reads to decide whether a double click names the replaced colleague. The manager tab
 * writes an HTML file into Documents after a yes/no question.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <cstdlib>

#include "platform/exception_reporter.h"
#include "core/core_state.h"
#include "platform/ui/color_grid.h"
#include "results/synthetic_month.h"
#include "results/ui/manager_frame.h"
#include "results/ui/workplaces_frame.h"
#include "results/workplace_cells.h"
#include "results/workplace_month.h"
#include "support/test_env.h"
#include "support/ui_events.h"
#include "results/results_state.h"

namespace {

// The frame is built in SetUp once the month and group name are in place, and reset in TearDown
// before the base teardown runs.
template <typename Frame>
class ResultTab : public KorvanTest {
protected:
    void SetUp() override {
        KorvanTest::SetUp();
        Открыть_синтетический_месяц(20);
        Заполнить_рабочие_места(Состояние_ядра.Данные_текущей_группы);
        // The group name becomes the start of the manager tab's file name, which the file tests
        // check.
        Состояние_ядра.Запись_поддержки_каталога.Название_текущей_группы.assign("Первая группа сотрудников");
        вкладка = std::make_unique<Frame>();
    }
    void TearDown() override {
        вкладка.reset();
        KorvanTest::TearDown();
    }
    void показать() {
        вкладка->resize(1280, 800);
        вкладка->show();
        Состояние_ядра.Счетчик_первой_отрисовки_вкладок = 0;
        ASSERT_TRUE(вкладка->activate());
        QApplication::processEvents();
    }
    // Merges the month, puts workplaces 1-2 in group 100 and 3-4 in group 200, and records that
    // the colleague covering for employee 9 on day 16 belongs to group 200.
    void объединить() {
        auto& м = Состояние_ядра.Данные_текущей_группы;
        Объединить_синтетический_месяц(20);
        for (int w = 1; w <= 4; ++w) м.Группы_рабочих_мест[w] = w <= 2 ? 100 : 200;
        м.Группа_заменившего[9][16] = 200;
    }
    // The body view leaves out the header row and the number and name columns. So grid (row,
    // column) is model (row-1, column-2): grid (9, 17) is model (8, 15).
    static QPoint центр(ColorGrid* таблица, int row, int column) {
        QTableView* v = таблица->bodyView();
        return v->visualRect(v->model()->index(row - 1, column - 2)).center();
    }
    // Unlike the other files, the variable's value is used as the whole file path.
    void снимок(QWidget* w) {
        if (const char* путь = std::getenv("KORVAN_SCREENSHOT")) w->grab().save(путь);
    }
    std::unique_ptr<Frame> вкладка;
};

using WorkplacesTab = ResultTab<TFrame_vkladki_s_rabochimi_mestami>;
using ManagerTab = ResultTab<TFrame_vkladki_dlya_rukovoditelya>;

TEST_F(WorkplacesTab, ScheduleMode) {
    показать();
    auto* т = вкладка->Таблица_вкладки_с_рабочими_местами;
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "С рабочими местами");
    EXPECT_EQ(вкладка->Надпись_грфик_с_рабочими_местами->text().toStdString(),
              "Грфик с рабочими местами (Март 2026)");
    EXPECT_EQ(вкладка->Кнопка_отобразить_распределение_по_рабочим_местам->text().toStdString(),
              "Отобразить распределение по рабочим местам");
    // 20 employees plus the header row; 31 days plus the number and name columns.
    ASSERT_EQ(т->rowCount(), 21);
    ASSERT_EQ(т->columnCount(), 33);
    EXPECT_EQ(т->columnWidth(2), 242);
    EXPECT_EQ(т->text(0, 1).toStdString(), " ФИО сотрудника/День");
    EXPECT_EQ(т->text(0, 2).toStdString(), std::string(30, ' ') + "День 1");
    // Row numbers are padded differently for one- and two-digit values.
    EXPECT_EQ(т->text(9, 0).toStdString(), "    9");
    EXPECT_EQ(т->text(12, 0).toStdString(), "  12");
    EXPECT_EQ(т->text(1, 2).toStdString(), "Касса 1");
    EXPECT_TRUE(т->text(1, 6).isEmpty());  // a day off
    EXPECT_EQ(т->text(9, 17).toStdString(), "Касса 2");
    EXPECT_EQ(т->fill(9, 17), 0xFECD77u);
    EXPECT_EQ(т->fill(1, 3), 0x74A2F7u);
    EXPECT_EQ(т->fill(1, 2), 0x84C9F6u);
    EXPECT_EQ(вкладка->focusWidget(), т->bodyView());
    снимок(вкладка.get());

    // A double click on the handed-over shift names the colleague; other cells do nothing.
    двойной_щелчок(т->bodyView()->viewport(), центр(т, 1, 2));
    EXPECT_TRUE(диалоги().показы.empty());
    // Employee 9's day 16 is the handed-over shift, so this double click opens exactly one message
    // with the covering colleague's name.
    двойной_щелчок(т->bodyView()->viewport(), центр(т, 9, 17));
    ASSERT_EQ(диалоги().тексты(), std::vector<std::string>{"ФИО заменившего сотрудника: Морозов А.В."});
}

TEST_F(WorkplacesTab, DistributionModeAndBackSurvivingAMonthChange) {
    auto& м = Состояние_ядра.Данные_текущей_группы;
    // Employee 2 gets workplace 3 on days 1-12 and none afterwards, so the distribution count for
    // workplace 3 is 12.
    for (int d = 1; d <= 31; ++d) м.Матрица_рабочих_мест[2][d] = d <= 12 ? 3 : 0;
    показать();
    auto* т = вкладка->Таблица_вкладки_с_рабочими_местами;
    auto* кнопка = вкладка->Кнопка_отобразить_распределение_по_рабочим_местам;
    QTest::mouseClick(кнопка, Qt::LeftButton);
    // The click sets the shared flag to 0 (distribution) and rewrites both the title and the
    // button text.
    EXPECT_EQ(Состояние_результатов.Показывать_график_с_рабочими_местами, 0);
    EXPECT_EQ(вкладка->Надпись_грфик_с_рабочими_местами->text().toStdString(),
              "Распределение по рабочим местам (Март 2026)");
    EXPECT_EQ(кнопка->text().toStdString(), "Отобразить график с рабочими местами");
    // Number, name and one column per workplace: 4 workplaces give 6 columns, with workplace w in
    // column w+1.
    ASSERT_EQ(т->columnCount(), 6);
    EXPECT_EQ(т->columnWidth(2), 34);
    EXPECT_EQ(т->text(0, 1).toStdString(), "ФИО сотрудника/р.место");
    EXPECT_EQ(т->text(0, 4).toStdString(), "   3");
    EXPECT_EQ(т->text(2, 4).toStdString(), "12");
    for (int w : {1, 2, 4}) EXPECT_TRUE(т->text(2, w + 1).isEmpty());
    EXPECT_EQ(т->fill(2, 3), 0x74A2F7u);
    // No double click in this mode.
    вкладка->Таблица_вкладки_с_рабочими_местамиDblClick(9, 5);
    EXPECT_TRUE(диалоги().показы.empty());

    // The mode stays across another month's fill.
    Состояние_ядра.Планируемый_месяц = 4;
    // The April refill keeps the flag at 0, so the title stays the distribution one with the new
    // month.
    вкладка->refill();
    EXPECT_EQ(вкладка->Надпись_грфик_с_рабочими_местами->text().toStdString(),
              "Распределение по рабочим местам (Апрель 2026)");
    QTest::mouseClick(кнопка, Qt::LeftButton);
    // A second click returns to schedule mode and its 33 columns.
    EXPECT_EQ(Состояние_результатов.Показывать_график_с_рабочими_местами, 1);
    EXPECT_EQ(т->columnCount(), 33);
}

TEST_F(WorkplacesTab, MergedMonthAndNoMonthFile) {
    объединить();
    показать();
    auto* т = вкладка->Таблица_вкладки_с_рабочими_местами;
    EXPECT_EQ(т->text(2, 1).toStdString(), "Петров А.В.[2]");
    EXPECT_EQ(т->text(9, 17).toStdString(), "Касса 2[2]");
    // The handler is called directly with grid coordinates. In the merged month the colleague's
    // name carries group index 2.
    вкладка->Таблица_вкладки_с_рабочими_местамиDblClick(9, 17);
    EXPECT_EQ(диалоги().тексты(), std::vector<std::string>{"ФИО заменившего сотрудника: Морозов А.В.[2]"});

    // Both modes show the same no-file title and two blank rows.
    Состояние_ядра.Нет_файла_данных_месяца = 1;
    for (u8 режим : {1, 0}) {
        Состояние_результатов.Показывать_график_с_рабочими_местами = режим;
        вкладка->refill();
        EXPECT_EQ(вкладка->Надпись_грфик_с_рабочими_местами->text().toStdString(),
                  "Объединенный график разных групп на этот месяц еще не сформирован (Март 2026)");
        ASSERT_EQ(т->rowCount(), 2);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < т->columnCount(); ++c) EXPECT_TRUE(т->text(r, c).isEmpty());
    }
}

TEST_F(WorkplacesTab, DamagedWorkplaceReachesTheReporter) {
    // Workplace number 90 makes activate throw the reported exception.
    Состояние_ядра.Данные_текущей_группы.Матрица_рабочих_мест[1][1] = 90;
    вкладка->show();
    Состояние_ядра.Счетчик_первой_отрисовки_вкладок = 0;
    EXPECT_THROW(вкладка->activate(), Сообщенное_исключение);
}

TEST_F(ManagerTab, ShowsOnePagePerShift) {
    показать();
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "Для руководителя");
    EXPECT_EQ(вкладка->Надпись_сводное_расписание_для_руководителя->text().toStdString(),
              "График работы сотрудников для руководителя (Март 2026)");
    EXPECT_TRUE(вкладка->Кнопка_вывод_файла->isEnabled());
    auto* страницы = вкладка->Набор_страниц_с_вкладками_вкладки_для_руководителя;
    EXPECT_EQ(страницы->currentIndex(), 0);
    // The month has three shifts, so pages 1-3 are visible and the fourth is hidden but keeps its
    // title.
    for (int s = 0; s < 4; ++s) EXPECT_EQ(страницы->isTabVisible(s), s < 3) << s;
    EXPECT_EQ(страницы->tabText(3).toStdString(), "Четвертая смена");
    // The second page is the shift-2 grid.
    auto* т = вкладка->Таблицы_смен[1];
    // Four workplaces plus the header row.
    ASSERT_EQ(т->rowCount(), 5);
    ASSERT_EQ(т->columnCount(), 33);
    EXPECT_EQ(т->columnWidth(0), 25);
    EXPECT_EQ(т->columnWidth(1), 242);
    EXPECT_EQ(т->columnWidth(2), 136);
    EXPECT_EQ(т->text(0, 1).toStdString(), std::string(13, ' ') + "Название рабочего места");
    EXPECT_EQ(т->text(0, 2).toStdString(), std::string(14, ' ') + "День 1");
    EXPECT_EQ(т->text(3, 0).toStdString(), "  3");
    EXPECT_EQ(т->text(4, 1).toStdString(), "Склад");
    // Workplace 2 on day 16 shows the colleague who covered the shift, in a marked fill.
    EXPECT_EQ(т->text(2, 17).toStdString(), "Морозов А.В.");
    EXPECT_EQ(т->fill(2, 17), 0xFECD77u);
    EXPECT_EQ(т->fill(1, 3), 0x47B0FBu);
    EXPECT_EQ(вкладка->Таблицы_смен[0]->fill(1, 2), 0x4981EDu);
    снимок(вкладка.get());

    // The marked cell names the replaced colleague, only in the workplaces tab's schedule mode.
    страницы->setCurrentIndex(1);
    QApplication::processEvents();
    двойной_щелчок(т->bodyView()->viewport(), центр(т, 2, 17));
    EXPECT_EQ(диалоги().тексты(), std::vector<std::string>{"ФИО замененного сотрудника: Михайлова А.В."});
    // With the flag switched to distribution mode, the same cell opens nothing and the count stays
    // at one.
    Состояние_результатов.Показывать_график_с_рабочими_местами = 0;
    вкладка->Таблица_сменыDblClick(2, 2, 17);
    EXPECT_EQ(диалоги().показы.size(), 1u);

    // Two shifts leave only the first two pages visible.
    Состояние_ядра.Данные_текущей_группы.Количество_смен = 2;
    вкладка->refill();
    for (int s = 0; s < 4; ++s) EXPECT_EQ(страницы->isTabVisible(s), s < 2) << s;
}

TEST_F(ManagerTab, MergedMonthShowsTheCoveringEmployeeWithHisNumberOnTheFirstShift) {
    объединить();
    // Entry [3][16][1] set to 12 makes the first-shift page show "12" before the name at workplace
    // 3 on day 16. The second-shift page shows the name alone.
    Состояние_ядра.Данные_текущей_группы.Расстановка_по_рабочим_местам[3][16][1] = 12;
    показать();
    EXPECT_EQ(вкладка->Таблицы_смен[0]->text(3, 17).toStdString(), "12  Морозов А.В.[2]");
    EXPECT_EQ(вкладка->Таблицы_смен[1]->text(2, 17).toStdString(), "Морозов А.В.[2]");
    EXPECT_EQ(вкладка->Таблицы_смен[0]->text(1, 0 + 1).toStdString(), "Касса 1[1]");
}

TEST_F(ManagerTab, WithoutAMonthFileTheButtonIsDisabled) {
    Состояние_ядра.Нет_файла_данных_месяца = 1;
    показать();
    EXPECT_FALSE(вкладка->Кнопка_вывод_файла->isEnabled());
    EXPECT_EQ(вкладка->Надпись_сводное_расписание_для_руководителя->text().toStdString(),
              "Объединенный график разных групп на этот месяц еще не сформирован (Март 2026)");
    auto* страницы = вкладка->Набор_страниц_с_вкладками_вкладки_для_руководителя;
    // Only the first page remains visible, and its grid holds two blank rows.
    for (int s = 0; s < 4; ++s) EXPECT_EQ(страницы->isTabVisible(s), s == 0) << s;
    auto* т = вкладка->Таблицы_смен[0];
    ASSERT_EQ(т->rowCount(), 2);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < т->columnCount(); ++c) EXPECT_TRUE(т->text(r, c).isEmpty());
}

TEST_F(ManagerTab, DamagedShiftCountReachesTheReporter) {
    Состояние_ядра.Данные_текущей_группы.Количество_смен = 5;
    вкладка->show();
    Состояние_ядра.Счетчик_первой_отрисовки_вкладок = 0;
    EXPECT_THROW(вкладка->activate(), Сообщенное_исключение);
}

TEST_F(ManagerTab, FileButtonAsksThenWritesIntoDocuments) {
    показать();
    const QString путь = QString::fromStdString(home()) +
                         "/Documents/Первая группа сотрудников (Март 2026) График сотрудников для "
                         "руководителя.html";
    const std::string вопрос =
        "Будет создан файл с именем: Первая группа сотрудников (Март 2026) График сотрудников для "
        "руководителя.html и помещен в папку «Документы». Вы действительно хотите создать такой файл?";
    // The dialog double answers the next question with button 1, "Нет": only the question is shown
    // and no file is written.
    диалоги().ответить(1);  // "Нет"
    QTest::mouseClick(вкладка->Кнопка_вывод_файла, Qt::LeftButton);
    EXPECT_EQ(диалоги().тексты(), std::vector<std::string>{вопрос});
    EXPECT_FALSE(QFile::exists(путь));

    // Answer 0, "Да": the question is the only new dialog, and the file now exists.
    диалоги().ответить(0);  // "Да"
    QTest::mouseClick(вкладка->Кнопка_вывод_файла, Qt::LeftButton);
    EXPECT_EQ(диалоги().показы.size(), 2u);
    ASSERT_TRUE(QFile::exists(путь));
}

TEST_F(ManagerTab, TheWrittenFileIsNamedInTheStatusBar) {
    показать();
    QMainWindow окно;
    // The frame is taken out of the fixture's pointer and given to the window, which deletes it;
    // TearDown's reset then has nothing left to free.
    auto* рамка = вкладка.release();
    окно.setCentralWidget(рамка);
    диалоги().ответить(0);
    рамка->Кнопка_вывод_файлаClick();
    // The status bar message is this prefix followed by the written file's path, which must exist.
    const QString начало = "График записан в файл ";
    const QString сообщение = окно.statusBar()->currentMessage();
    ASSERT_TRUE(сообщение.startsWith(начало)) << сообщение.toStdString();
    EXPECT_TRUE(QFile::exists(сообщение.mid(начало.size())));
}

TEST_F(ManagerTab, AFailedWriteIsShownAndTheProgramGoesOn) {
    показать();
    // A plain file created where the Documents folder would be makes the write fail.
    QFile заглушка(QString::fromStdString(home()) + "/Documents");
    ASSERT_TRUE(заглушка.open(QIODevice::WriteOnly));
    заглушка.close();
    диалоги().ответить(0);
    вкладка->Кнопка_вывод_файлаClick();
    // First the yes/no question, then an error message; the test keeps running after the failed
    // write.
    ASSERT_EQ(диалоги().показы.size(), 2u);
    EXPECT_EQ(диалоги().показы[1].вид, Вид_диалога::Сообщение_об_ошибке);
}

}  // namespace
