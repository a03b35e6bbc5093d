/*
 * Exercises the availability tab frame against the June month of availability_month.h, opened as
 * the current group's data in the core state. The fixture builds the frame after that state is set
 * and registers the frame with refill as its refresh. Each test edits the month through м() and
 * код(), then refills or shows the frame. It drives double clicks, Return, buttons and the
 * carry-over box, answering dialogs through диалоги(), which records each text shown. It then
 * checks the grid's texts, fills and pictures, the stored codes and the core change flags.
 */
#include "source_data/ui/availability_frame.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../availability_month.h"
#include "core/control_state.h"
#include "core/core_state.h"
#include "core/refresh.h"
#include "platform/ui/color_grid.h"
#include "source_data/availability_edits.h"
#include "source_data/ui/availability_dialogs.h"
#include "support/test_env.h"
#include "support/ui_events.h"

namespace {

using Строки = std::vector<std::string>;

// The month of availability_month.h, open; the month after the group's first.
class AvailabilityTab : public KorvanTest {
protected:
    // The month, first-file year and month and group number are set before the frame is built, so
    // its constructor and first fill read them. First month 5 makes June the month after the
    // first; HandSetStatusRefusals sets 6 to make June the first month.
    void SetUp() override {
        KorvanTest::SetUp();
        Открыть_июнь_доступности();
        Состояние_ядра.Год_первого_файла = 2026;
        Состояние_ядра.Месяц_первого_файла = 5;
        Состояние_ядра.Запись_поддержки_каталога.Номер_текущей_группы = 1;
        вкладка = std::make_unique<TFrame_vkladki_tablisa_dostupnosti>();
        таблица = вкладка->Таблица_доступности;
        Зарегистрировать_вкладку("Таблица доступности", [this] { вкладка->refill(); });
    }
    // The tab table is cleared before the frame is destroyed, because the registered lambda
    // captures this and calls вкладка.
    void TearDown() override {
        Очистить_таблицу_вкладок();
        вкладка.reset();
        KorvanTest::TearDown();
    }
    // Resetting the first-paint counter just before activate makes activate take the first-paint
    // path on each call. processEvents lets pending paint and focus events run, which the focus
    // check in ShowsTheMonth relies on.
    void показать() {
        вкладка->resize(1280, 600);
        вкладка->show();
        Состояние_ядра.Счетчик_первой_отрисовки_вкладок = 0;
        ASSERT_TRUE(вкладка->activate());
        QApplication::processEvents();
    }
    // A reference into core state, so edits made here reach the frame only on its next refill or
    // click.
    auto& м() { return Состояние_ядра.Данные_текущей_группы; }
    // Employee e and day d are used 1-based throughout: employees 1 to 10, days 1 to 30 of June.
    u16& код(int e, int d) { return м().Матрица_доступности[e][d]; }
    // Double click on employee e's cell of day d (d = 31: the column "Ручная").
    void щелкнуть(int e, int d) { вкладка->Таблица_доступностиDblClick(вкладка->Строка_сотрудника(e), d + 1); }
    // Sets a known baseline (checked, nothing changed), so a test can see whether an action
    // cleared or set each flag.
    void сбросить_флаги() {
        Состояние_ядра.Исходные_данные_проверены = 1;
        Состояние_ядра.Данные_изменены = 0;
        Состояние_ядра.Данные_таблиц_изменены = 0;
    }
    std::unique_ptr<TFrame_vkladki_tablisa_dostupnosti> вкладка;
    // Points into вкладка's grid, so it is valid only while вкладка lives.
    ColorGrid* таблица = nullptr;
};

}  // namespace

TEST_F(AvailabilityTab, ShowsTheMonth) {
    код(1, 5) = коды::ОТПУСК;
    код(2, 6) = коды::ОТКАЗ_ОТ_ДНЯ_НЕДЕЛИ;
    код(4, 7) = коды::ПОД_ЗАМЕНУ;
    м().Вектор_с_ручной_расстановкой[3] = 1;
    код(3, 8) = коды::РУЧНОЙ_ВЫХОДНОЙ;
    м().Переносить_дни_отказа = 1;
    показать();
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "Таблица доступности");
    EXPECT_EQ(вкладка->Надпись_таблица_доступности->text().toStdString(), "Таблица доступности (Июнь 2026)");
    EXPECT_TRUE(вкладка->Фдажок_переноса_дней_отказа_от_работы->isChecked());
    // 12 rows are 2 header rows plus 10 employees. 33 columns are the number, the name, 30 days
    // and "Ручная".
    ASSERT_EQ(таблица->rowCount(), 12);
    ASSERT_EQ(таблица->columnCount(), 33);
    EXPECT_EQ(таблица->fixedRows(), 2);
    EXPECT_EQ(таблица->fixedColumns(), 2);
    EXPECT_EQ(таблица->columnWidth(1), 136);
    EXPECT_EQ(таблица->columnWidth(31), 25);
    EXPECT_EQ(таблица->columnWidth(32), 48);
    EXPECT_EQ(таблица->text(0, 1).toStdString(), "       Планируемые сутки:");
    EXPECT_EQ(таблица->text(1, 1).toStdString(), " Доступно сотрудников:");
    // Header numbers are padded: the day as "  1", the counts to width 2, as in " 0" and "10".
    EXPECT_EQ(таблица->text(0, 2).toStdString(), "  1");
    EXPECT_EQ(таблица->text(1, 2).toStdString(), "10");
    EXPECT_EQ(таблица->text(1, 4).toStdString(), " 0");  // day 3 is not planned
    // Column 6 is day 5. Employee 1's vacation leaves 10 − 1 = 9 available.
    EXPECT_EQ(таблица->text(1, 6).toStdString(), " 9");
    EXPECT_EQ(таблица->text(1, 8).toStdString(), "10");  // under replacement still counts
    EXPECT_EQ(таблица->text(1, 32).toStdString(), "Ручная");
    // The employee number is right-aligned to width 5. Day cells carry no text; the code shows
    // only as the fill.
    EXPECT_EQ(таблица->text(2, 0).toStdString(), "    1");
    EXPECT_EQ(таблица->text(2, 1).toStdString(), "Сотрудник 1");
    EXPECT_EQ(таблица->text(2, 6).toStdString(), "");
    EXPECT_EQ(таблица->fill(2, 2), цвета_доступности::ДОСТУПЕН);
    EXPECT_EQ(таблица->fill(2, 6), цвета_доступности::ОТПУСК);
    EXPECT_EQ(таблица->fill(2, 4), цвета_доступности::НЕ_ПЛАНИРУЕТСЯ);
    EXPECT_EQ(таблица->fill(3, 7), цвета_доступности::ОТКАЗ_ОТ_ДНЯ_НЕДЕЛИ);
    EXPECT_EQ(таблица->fill(5, 8), цвета_доступности::ПОД_ЗАМЕНУ);
    // Employee 3 is hand-set, so his row 4 carries the hand-set day-off fill on day 8 and a
    // picture in the "Ручная" column, which employee 1's row 2 lacks.
    EXPECT_EQ(таблица->fill(4, 9), цвета_доступности::РУЧНОЙ_ВЫХОДНОЙ);
    EXPECT_EQ(таблица->fill(4, 32), цвета_доступности::СТОЛБЕЦ_РУЧНАЯ);
    EXPECT_FALSE(таблица->picture(4, 32).isNull());
    EXPECT_TRUE(таблица->picture(2, 32).isNull());
    EXPECT_TRUE(вкладка->Кнопка_установить_сотрудников_под_замену->isVisible());
    EXPECT_TRUE(таблица->bodyView()->hasFocus());
}

// Each case sets the refusal flag, the one-shift mode and the shift count together, then refills.
// Shift refusals add one row per shift to the 2 header rows. The one-shift mode drops the "Ручная"
// column and hides the substitute button.
TEST_F(AvailabilityTab, ShapeFollowsShiftRefusalsAndOneShiftMode) {
    struct Случай {
        const char* что;
        bool отказы;
        bool один_режим;
        int смен;
        int шапка, столбцов;
        bool кнопка_под_замену;
    };
    const Случай случаи[] = {
        {"plain", false, false, 2, 2, 33, true},
        {"shift refusals", true, false, 2, 4, 33, true},
        {"one shift", false, true, 1, 2, 32, false},
        {"one shift with refusals", true, true, 1, 3, 32, false},
    };
    показать();
    for (const auto& с : случаи) {
        м().Есть_отказы_от_смен = с.отказы;
        м().Режим_два_через_два = с.один_режим;
        м().Количество_смен = с.смен;
        // With refusals, employee 1 is entered as not working shift 2; the counts below depend on
        // this.
        м().Матрица_отказов_от_смен[1][2] = с.отказы ? 0 : 1;
        вкладка->refill();
        EXPECT_EQ(таблица->fixedRows(), с.шапка) << с.что;
        EXPECT_EQ(таблица->rowCount(), с.шапка + 10) << с.что;
        EXPECT_EQ(таблица->columnCount(), с.столбцов) << с.что;
        EXPECT_EQ(вкладка->Кнопка_установить_сотрудников_под_замену->isVisible(), с.кнопка_под_замену) << с.что;
        // The first employee row comes right after the header, so its index equals the number of
        // header rows.
        EXPECT_EQ(таблица->text(с.шапка, 1).toStdString(), "Сотрудник 1") << с.что;
    }
    // With the shift rows: per shift the available employees who work it.
    м().Есть_отказы_от_смен = 1;
    м().Режим_два_через_два = 0;
    м().Количество_смен = 2;
    м().Матрица_отказов_от_смен[1][2] = 0;
    код(2, 5) = коды::ОТПУСК;
    вкладка->refill();
    EXPECT_EQ(таблица->text(2, 1).toStdString(), "        Доступно в смену 1:");
    EXPECT_EQ(таблица->text(3, 1).toStdString(), "        Доступно в смену 2:");
    EXPECT_EQ(таблица->text(1, 6).toStdString(), " 9");
    EXPECT_EQ(таблица->text(2, 6).toStdString(), " 9");
    // Day 5 count: 10 employees, minus employee 2 on vacation, gives 9 overall and 9 for shift 1.
    // Shift 2 also loses employee 1, giving 8.
    EXPECT_EQ(таблица->text(3, 6).toStdString(), " 8");
    EXPECT_EQ(таблица->text(3, 32).toStdString(), "Ручная");
    // A double click on a header row does nothing; employee 2 is on row 5.
    сбросить_флаги();
    // Row 3 is the second shift row here, a header, so no dialog is shown and nothing changes.
    вкладка->Таблица_доступностиDblClick(3, 6);
    EXPECT_TRUE(диалоги().показы.empty());
    // With 4 header rows, employee 2 is on row 4 + 1 = 5, and column 6 is day 5.
    EXPECT_EQ(вкладка->Строка_сотрудника(2), 5);
    вкладка->Таблица_доступностиDblClick(5, 6);
    EXPECT_EQ(код(2, 5), коды::ДОСТУПЕН);
}

// For employees without hand-set status, a double click on day 10 turns vacation, weekday refusal
// and a left-over hand-set day off into available. It leaves under-replacement and available as
// they are. For reduced-time employees it only shows a message.
TEST_F(AvailabilityTab, SingleDaysOfOrdinaryEmployees) {
    struct Случай {
        const char* что;
        int e;
        u16 было, стало;
        bool сокращенный;
        Строки тексты;
    };
    const Случай случаи[] = {
        {"vacation", 1, коды::ОТПУСК, коды::ДОСТУПЕН, false, {}},
        {"weekday refusal", 2, коды::ОТКАЗ_ОТ_ДНЯ_НЕДЕЛИ, коды::ДОСТУПЕН, false, {}},
        {"left-over hand-set day off", 3, коды::РУЧНОЙ_ВЫХОДНОЙ, коды::ДОСТУПЕН, false, {}},
        {"under replacement", 4, коды::ПОД_ЗАМЕНУ, коды::ПОД_ЗАМЕНУ, false, {}},
        {"available", 5, коды::ДОСТУПЕН, коды::ДОСТУПЕН, false, {}},
        {"reduced time", 6, коды::ОТПУСК, коды::ОТПУСК, true, {ТЕКСТ_СОКРАЩЕННЫЙ_ОТПУСК}},
        {"reduced time, weekday refusal", 7, коды::ОТКАЗ_ОТ_ДНЯ_НЕДЕЛИ, коды::ОТКАЗ_ОТ_ДНЯ_НЕДЕЛИ, true,
         {ТЕКСТ_СОКРАЩЕННЫЙ_ОТПУСК}},
    };
    показать();
    for (const auto& с : случаи) {
        // Each case uses its own employee, because the loop never restores the month and earlier
        // edits stay in place.
        код(с.e, 10) = с.было;
        м().Вектор_с_сокращенным[с.e] = с.сокращенный;
        вкладка->refill();
        сбросить_флаги();
        диалоги().показы.clear();
        щелкнуть(с.e, 10);
        EXPECT_EQ(код(с.e, 10), с.стало) << с.что;
        EXPECT_EQ(диалоги().тексты(), с.тексты) << с.что;
        // Only a real change sets the table-changed flag and clears the checked flag.
        const bool изменен = с.было != с.стало;
        EXPECT_EQ(Состояние_ядра.Данные_таблиц_изменены, изменен) << с.что;
        EXPECT_EQ(Состояние_ядра.Исходные_данные_проверены, !изменен) << с.что;
        // Column 11 is day 10.
        if (изменен) EXPECT_EQ(таблица->fill(вкладка->Строка_сотрудника(с.e), 11), цвета_доступности::ДОСТУПЕН);
    }
}

// With the schedule computed, both a day cell and the "Ручная" cell answer with the same message
// and change nothing. Day 3, not planned, answers with the non-working-day message.
TEST_F(AvailabilityTab, ComputedMonthAndDaysNotPlannedRefuse) {
    показать();
    код(1, 5) = коды::ОТПУСК;
    м().График_составлен = 1;
    щелкнуть(1, 5);
    щелкнуть(1, 31);
    м().График_составлен = 0;
    щелкнуть(1, 3);
    EXPECT_EQ(диалоги().тексты(), (Строки{ТЕКСТ_ГРАФИК_РАССЧИТАН, ТЕКСТ_ГРАФИК_РАССЧИТАН, ТЕКСТ_НЕРАБОЧИЙ_ДЕНЬ}));
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Информационное_сообщение);
    EXPECT_EQ(код(1, 5), коды::ОТПУСК);
    EXPECT_EQ(м().Вектор_с_ручной_расстановкой[1], 0);
}

// Turning hand-set status on, after "Да" to the substitute question, resets the employee's row.
// That drops his vacation and weekday refusals and clears the lowered mark. It also marks the data
// changed and unchecked.
TEST_F(AvailabilityTab, HandSetStatusOnAndOff) {
    for (int wp = 1; wp <= 2; ++wp)
        for (int e = 1; e <= 10; ++e) м().Матрица_компетентности[wp][e] = e;
    код(2, 5) = коды::ОТПУСК;
    м().Матрица_отказов_по_дням_недели[2][1] = 1;
    м().Вектор_с_пониженным[2] = 1;
    показать();
    сбросить_флаги();
    диалоги().ответить(0);  // "Да": drop the substitute status
    щелкнуть(2, 31);
    EXPECT_EQ(м().Вектор_с_ручной_расстановкой[2], 1);
    EXPECT_EQ(код(2, 5), коды::ДОСТУПЕН);  // his row is reset
    // Day 3 is not planned and keeps the ОТПУСК code it already holds through the reset.
    EXPECT_EQ(код(2, 3), коды::ОТПУСК);
    EXPECT_EQ(м().Матрица_отказов_по_дням_недели[2][1], 0);
    EXPECT_EQ(диалоги().тексты(), Строки{Текст_снять_статус_подменного(2)});
    EXPECT_EQ(м().Вектор_с_пониженным[2], 0);
    EXPECT_FALSE(таблица->picture(вкладка->Строка_сотрудника(2), 32).isNull());
    EXPECT_EQ(Состояние_ядра.Исходные_данные_проверены, 0);
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 1);

    // His days off by hand, then the status withdrawn: the row is reset again.
    щелкнуть(2, 7);
    EXPECT_EQ(код(2, 7), коды::РУЧНОЙ_ВЫХОДНОЙ);
    EXPECT_EQ(таблица->fill(вкладка->Строка_сотрудника(2), 8), цвета_доступности::РУЧНОЙ_ВЫХОДНОЙ);
    EXPECT_EQ(таблица->text(1, 8).toStdString(), " 9");
    щелкнуть(2, 31);
    EXPECT_EQ(м().Вектор_с_ручной_расстановкой[2], 0);
    EXPECT_EQ(код(2, 7), коды::ДОСТУПЕН);
    EXPECT_TRUE(таблица->picture(вкладка->Строка_сотрудника(2), 32).isNull());
    // With values 1 to 10 and employee 2 left out, the largest of the others' values is 10.
    EXPECT_EQ(м().Матрица_компетентности[1][2], 10);  // the ordinary state: the others' largest cost
}

// Each case reloads the June month and first month 5 before its preparation, because the
// preparations change shared state. After every refusal, employee 1's status, his vacation on day
// 5 and the data-changed flag must stay as they were.
TEST_F(AvailabilityTab, HandSetStatusRefusals) {
    struct Случай {
        const char* что;
        std::function<void()> подготовить;
        std::string текст;
    };
    const std::vector<Случай> случаи = {
        {"first month, count not fixed",
         [] {
             // First month 6 makes June the group's first month, where the count must be fixed
             // before hand-set status is allowed.
             Состояние_ядра.Месяц_первого_файла = 6;
             Состояние_ядра.Данные_текущей_группы.Рекомендованное_количество_подсчитано = 1;
             Состояние_ядра.Запись_поддержки_каталога.Количество_сотрудников_зафиксировано[1] = 0;
         },
         ТЕКСТ_ПРЕЖДЕ_ЗАФИКСИРОВАТЬ},
        {"two in a row", [] { Состояние_ядра.Данные_текущей_группы.Вектор_желающих[1] = 1; }, ТЕКСТ_РУЧНАЯ_ДВА_ПОДРЯД},
        {"reduced time", [] { Состояние_ядра.Данные_текущей_группы.Вектор_с_сокращенным[1] = 1; },
         ТЕКСТ_РУЧНАЯ_СОКРАЩЕННЫЙ},
        {"too many",
         [] {
             // Employees 5 and 6 already have hand-set status, so employee 1 would be one too
             // many.
             Состояние_ядра.Данные_текущей_группы.Вектор_с_ручной_расстановкой[5] = 1;
             Состояние_ядра.Данные_текущей_группы.Вектор_с_ручной_расстановкой[6] = 1;
         },
         ТЕКСТ_РУЧНАЯ_СЛИШКОМ_МНОГО},
    };
    показать();
    for (const auto& с : случаи) {
        Состояние_ядра.Данные_текущей_группы = *Июнь_доступности();
        Состояние_ядра.Месяц_первого_файла = 5;
        с.подготовить();
        код(1, 5) = коды::ОТПУСК;
        вкладка->refill();
        сбросить_флаги();
        диалоги().показы.clear();
        щелкнуть(1, 31);
        EXPECT_EQ(диалоги().тексты(), Строки{с.текст}) << с.что;
        EXPECT_EQ(м().Вектор_с_ручной_расстановкой[1], 0) << с.что;
        EXPECT_EQ(код(1, 5), коды::ОТПУСК) << с.что;
        EXPECT_EQ(Состояние_ядра.Данные_изменены, 0) << с.что;
    }
}

// Days 1 to 28 without day 3 give 27 hand-set days off, so day 29 is refused with the limit
// message. Taking back day 10 leaves 26, and day 29 is then accepted without another dialog.
TEST_F(AvailabilityTab, HandSetDaysOffUpToTheLimit) {
    м().Вектор_с_ручной_расстановкой[1] = 1;
    for (int d = 1; d <= 28; ++d)
        if (d != 3) код(1, d) = коды::РУЧНОЙ_ВЫХОДНОЙ;  // 27 days off by hand
    показать();
    сбросить_флаги();
    щелкнуть(1, 29);
    EXPECT_EQ(диалоги().тексты(), Строки{Текст_предела_ручных_выходных()});
    EXPECT_EQ(код(1, 29), коды::ДОСТУПЕН);
    EXPECT_EQ(Состояние_ядра.Данные_таблиц_изменены, 0);
    // One taken back, another one placed.
    щелкнуть(1, 10);
    EXPECT_EQ(код(1, 10), коды::ДОСТУПЕН);
    щелкнуть(1, 29);
    EXPECT_EQ(код(1, 29), коды::РУЧНОЙ_ВЫХОДНОЙ);
    EXPECT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(Состояние_ядра.Данные_таблиц_изменены, 1);
}

// With employees 2 to 7 on vacation on day 12, employee 1's hand-set day off there breaks a
// requirement of that day. The edit is undone, one message names day 12, and both flags keep their
// baseline.
TEST_F(AvailabilityTab, HandSetDayOffThatBreaksTheMonthIsRolledBack) {
    м().Вектор_с_ручной_расстановкой[1] = 1;
    for (int e = 2; e <= 7; ++e) код(e, 12) = коды::ОТПУСК;
    показать();
    сбросить_флаги();
    щелкнуть(1, 12);
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_NE(диалоги().показы[0].текст.find("в день планирования 12 не выполняется"), std::string::npos);
    EXPECT_EQ(код(1, 12), коды::ДОСТУПЕН);
    EXPECT_EQ(таблица->fill(вкладка->Строка_сотрудника(1), 13), цвета_доступности::ДОСТУПЕН);
    EXPECT_EQ(Состояние_ядра.Данные_таблиц_изменены, 0);
    EXPECT_EQ(Состояние_ядра.Исходные_данные_проверены, 1);
}

// Return on the current cell acts like a double click: row of employee 4, column 10, which is day
// 9.
TEST_F(AvailabilityTab, EnterActsOnTheCurrentCell) {
    код(4, 9) = коды::ОТПУСК;
    показать();
    таблица->setCurrentCell(вкладка->Строка_сотрудника(4), 10);
    QTest::keyClick(таблица->bodyView(), Qt::Key_Return);
    EXPECT_EQ(код(4, 9), коды::ДОСТУПЕН);
    // A real double click on a body cell.
    код(5, 9) = коды::ОТПУСК;
    вкладка->refill();
    QTableView* v = таблица->bodyView();
    // The body view's model leaves out the 2 fixed rows and 2 fixed columns, so both grid indices
    // are reduced by 2 to find the cell.
    const QPoint p = v->visualRect(v->model()->index(вкладка->Строка_сотрудника(5) - 2, 10 - 2)).center();
    двойной_щелчок(v->viewport(), p);
    EXPECT_EQ(код(5, 9), коды::ДОСТУПЕН);
}

// Clearing an empty table only reports that it is already clear. Otherwise it asks, with "Нет" as
// the default answer. "Нет" keeps everything, and "Да" resets codes, weekday refusals and hand-set
// status.
TEST_F(AvailabilityTab, ClearButton) {
    показать();
    вкладка->Кнопка_очистить_таблицу_доступностиClick();
    EXPECT_EQ(диалоги().тексты(), Строки{ТЕКСТ_ТАБЛИЦА_УЖЕ_ОЧИЩЕНА});

    код(1, 5) = коды::ОТПУСК;
    код(2, 6) = коды::ОТКАЗ_ОТ_ДНЯ_НЕДЕЛИ;
    м().Матрица_отказов_по_дням_недели[2][6] = 1;
    м().Вектор_с_ручной_расстановкой[3] = 1;
    диалоги().показы.clear();
    диалоги().ответить(1);  // "Нет"
    вкладка->Кнопка_очистить_таблицу_доступностиClick();
    EXPECT_EQ(диалоги().тексты(), Строки{ТЕКСТ_ОЧИСТИТЬ_ТАБЛИЦУ});
    EXPECT_EQ(диалоги().показы[0].по_умолчанию, Ответ_по_умолчанию::Нет);
    EXPECT_EQ(код(1, 5), коды::ОТПУСК);

    диалоги().показы.clear();
    Состояние_ядра.Данные_изменены = 0;
    Состояние_ядра.Исходные_данные_проверены = 1;
    диалоги().ответить(0);
    вкладка->Кнопка_очистить_таблицу_доступностиClick();
    EXPECT_EQ(Состояние_ядра.Исходные_данные_проверены, 0);
    EXPECT_EQ(диалоги().тексты(), (Строки{ТЕКСТ_ОЧИСТИТЬ_ТАБЛИЦУ, ТЕКСТ_ОТКАЗЫ_АННУЛИРОВАНЫ}));
    EXPECT_EQ(код(1, 5), коды::ДОСТУПЕН);
    EXPECT_EQ(код(2, 6), коды::ДОСТУПЕН);
    // Day 3, not planned, keeps its ОТПУСК through the clear.
    EXPECT_EQ(код(1, 3), коды::ОТПУСК);
    EXPECT_EQ(м().Матрица_отказов_по_дням_недели[2][6], 0);
    EXPECT_EQ(м().Вектор_с_ручной_расстановкой[3], 0);
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 1);
    EXPECT_EQ(таблица->fill(2, 6), цвета_доступности::ДОСТУПЕН);
    // After the clear the focus returns to the grid body.
    EXPECT_TRUE(таблица->bodyView()->hasFocus());
}

// Unchecking the box clears the carry-over flag and the weekday refusals and announces it once.
// Checking it again only sets the flag, with no second dialog.
TEST_F(AvailabilityTab, CarryOverBox) {
    м().Переносить_дни_отказа = 1;
    м().Матрица_отказов_по_дням_недели[4][2] = 1;
    показать();
    auto* флажок = вкладка->Фдажок_переноса_дней_отказа_от_работы;
    Состояние_ядра.Данные_изменены = 0;
    флажок->click();
    EXPECT_EQ(м().Переносить_дни_отказа, 0);
    EXPECT_EQ(м().Матрица_отказов_по_дням_недели[4][2], 0);
    EXPECT_EQ(диалоги().тексты(), Строки{ТЕКСТ_ОТКАЗЫ_АННУЛИРОВАНЫ});
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 1);
    флажок->click();
    EXPECT_EQ(м().Переносить_дни_отказа, 1);
    EXPECT_EQ(диалоги().показы.size(), 1u);
    // The fill sets the box without running the handler.
    м().Переносить_дни_отказа = 0;
    вкладка->refill();
    EXPECT_FALSE(флажок->isChecked());
    EXPECT_EQ(м().Переносить_дни_отказа, 0);
}

// Editing permission drives the one-employee button, the clear button and the carry-over box.
// Substitute permission drives only the substitute button.
TEST_F(AvailabilityTab, StateApplication) {
    показать();
    for (bool составлен : {false, true}) {
        Состояние_управления с;
        с.дост_редактирование = !составлен;
        с.дост_под_замену = составлен;
        вкладка->Применить_состояние_управления(с);
        EXPECT_EQ(вкладка->Кнопка_установить_для_одного_сотрудника->isEnabled(), !составлен);
        EXPECT_EQ(вкладка->Кнопка_очистить_таблицу_доступности->isEnabled(), !составлен);
        EXPECT_EQ(вкладка->Фдажок_переноса_дней_отказа_от_работы->isEnabled(), !составлен);
        EXPECT_EQ(вкладка->Кнопка_установить_сотрудников_под_замену->isEnabled(), составлен);
    }
}

// click returns only after the dialog closes, so the zero-delay timer runs inside the dialog's own
// event loop. There it records the visibility and rejects the dialog; without the reject the click
// would not return.
TEST_F(AvailabilityTab, ButtonsOpenTheDialogsModally) {
    показать();
    bool показан = false;
    QTimer::singleShot(0, [&] {
        показан = вкладка->Forma_ustanovit_dlya_sotrudnika->isVisible();
        вкладка->Forma_ustanovit_dlya_sotrudnika->reject();
    });
    вкладка->Кнопка_установить_для_одного_сотрудника->click();
    EXPECT_TRUE(показан);
    EXPECT_EQ(вкладка->Forma_ustanovit_dlya_sotrudnika->windowTitle().toStdString(),
              "Установка для сотрудников времени недоступности");
    показан = false;
    QTimer::singleShot(0, [&] {
        показан = вкладка->Forma_ustanovit_cotrudnikov_pod_zamenu->isVisible();
        вкладка->Forma_ustanovit_cotrudnikov_pod_zamenu->reject();
    });
    вкладка->Кнопка_установить_сотрудников_под_замену->click();
    EXPECT_TRUE(показан);
}

// Runs only when the environment variable names an output file. It saves the tab and then the
// one-employee dialog, with "_dialog.png" replacing ".png" in the name.
TEST_F(AvailabilityTab, Screenshot) {
    const char* снимок = std::getenv("KORVAN_SCREENSHOT_AVAILABILITY");
    if (!снимок) GTEST_SKIP();
    auto м2 = Небольшой_месяц({40, 6, 3, 2026, 6});
    Сделать_выходным(*м2, 7);
    Сделать_выходным(*м2, 14);
    Состояние_ядра.Данные_текущей_группы = *м2;
    for (int d = 10; d <= 20; ++d) код(3, d) = коды::ОТПУСК;
    for (int d : {1, 8, 15, 22, 29}) код(5, d) = коды::ОТКАЗ_ОТ_ДНЯ_НЕДЕЛИ;
    м().Вектор_с_ручной_расстановкой[6] = 1;
    for (int d : {2, 5, 9}) код(6, d) = коды::РУЧНОЙ_ВЫХОДНОЙ;
    for (int d = 22; d <= 25; ++d) код(9, d) = коды::ПОД_ЗАМЕНУ;
    м().Есть_отказы_от_смен = 1;
    м().Матрица_отказов_от_смен[2][3] = 0;
    Состояние_ядра.Запись_поддержки_каталога.Показывать_помощь = 1;
    вкладка->resize(1600, 700);
    вкладка->show();
    // Events from show are processed before the first-paint counter is reset, so activate does the
    // first paint on a frame already laid out.
    QApplication::processEvents();
    Состояние_ядра.Счетчик_первой_отрисовки_вкладок = 0;
    ASSERT_TRUE(вкладка->activate());
    QApplication::processEvents();
    вкладка->grab().save(снимок);
    auto* форма = вкладка->Forma_ustanovit_dlya_sotrudnika;
    форма->show();
    // A double click on the dialog's employee table, row 3 column 1, puts the dialog in a
    // non-initial state before it is grabbed.
    форма->Таблица_с_сотрудникамиDblClick(3, 1);
    QApplication::processEvents();
    форма->grab().save(QString(снимок).replace(".png", "_dialog.png"));
    форма->hide();
}
