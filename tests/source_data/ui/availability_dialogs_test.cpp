/*
 * Tests drive the two availability dialogs, the per-employee vacation and weekday-refusal form and
 * the replacement-period form, through their Qt widgets and handler methods against the open
 * month, then read back the availability codes and the core state. The shared fixture counts
 * refreshes of the availability tab, and each replacement test also counts calls to its redraw
 * hook. Tests call сбросить_флаги before acting, so the asserted flag values and the recorded
 * dialogs come from that one action. A selection by double-click must come before a click on the
 * set button, because the button stays disabled until an employee is chosen.
 */
#include "source_data/ui/availability_dialogs.h"

#include <QApplication>
#include <cstring>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "../availability_month.h"
#include "core/core_state.h"
#include "core/refresh.h"
#include "platform/ui/color_grid.h"
#include "source_data/availability_edits.h"
#include "support/test_env.h"

namespace {

using Строки = std::vector<std::string>;

// The month of availability_month.h, open.
class AvailabilityDialogs : public KorvanTest {
protected:
    void SetUp() override {
        KorvanTest::SetUp();
        Открыть_июнь_доступности();
        // The callback only counts refreshes. Naming this tab as the current one on the next line
        // is what lets a refresh after a change reach it, so a count of 1 shows exactly one
        // refresh.
        Зарегистрировать_вкладку("Таблица доступности", [this] { ++обновлений; });
        Состояние_ядра.Название_текущей_вкладки = "Таблица доступности";
    }
    void TearDown() override {
        Очистить_таблицу_вкладок();
        KorvanTest::TearDown();
    }
    auto& м() { return Состояние_ядра.Данные_текущей_группы; }
    // A writable reference into the availability matrix, indexed by employee and day from 1, so
    // tests can both seed codes and check them.
    u16& код(int e, int d) { return м().Матрица_доступности[e][d]; }
    // Selects employee e and fills the edits.
    void ввести(TForma_sotrudnik_i_period& форма, int e, const char* начало, const char* конец) {
        форма.Таблица_с_сотрудникамиDblClick(e, 1);
        форма.Область_ввода_начало_отпуска->setText(начало);
        форма.Область_ввода_конец_отпуска->setText(конец);
    }
    // Marks the data as checked and unchanged and empties the dialog log. An action that edits the
    // table must then flip the checked flag back to 0 and the change flags to 1, and an action
    // that only reports leaves them as set here.
    void сбросить_флаги() {
        Состояние_ядра.Исходные_данные_проверены = 1;
        Состояние_ядра.Данные_таблиц_изменены = 0;
        Состояние_ядра.Данные_изменены = 0;
        диалоги().показы.clear();
    }
    int обновлений = 0;
};

class EmployeeDialog : public AvailabilityDialogs {
protected:
    void SetUp() override {
        AvailabilityDialogs::SetUp();
        // The form is shown and events are processed before any test runs, so the focus checks see
        // a live window.
        форма = std::make_unique<TForma_ustanovit_dlya_sotrudnika>();
        форма->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        форма.reset();
        AvailabilityDialogs::TearDown();
    }
    // Флажки is indexed by weekday, starting at 1 for Monday, so 3 is Wednesday and 6 and 7 are
    // the weekend.
    void отметить(int w) { форма->Флажки[static_cast<std::size_t>(w)]->click(); }
    std::unique_ptr<TForma_ustanovit_dlya_sotrudnika> форма;
};

class ReplacementDialog : public AvailabilityDialogs {
protected:
    void SetUp() override {
        AvailabilityDialogs::SetUp();
        // The schedule is marked as made before the form is created.
        м().График_составлен = 1;
        форма = std::make_unique<TForma_ustanovit_cotrudnikov_pod_zamenu>();
        // The hook only counts calls. A successful change redraws the section once, and a rejected
        // input leaves it at 0.
        форма->Вывести_раздел_доступности = [this] { ++разделов; };
        форма->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        форма.reset();
        AvailabilityDialogs::TearDown();
    }
    std::unique_ptr<TForma_ustanovit_cotrudnikov_pod_zamenu> форма;
    int разделов = 0;
};

}  // namespace

TEST_F(EmployeeDialog, ShowsTheEmployeesAndWaitsForASelection) {
    EXPECT_EQ(форма->windowTitle().toStdString(), "Установка для сотрудников времени недоступности");
    auto* т = форма->Таблица_с_сотрудниками;
    // Row 0 holds the headers and rows 1 to 10 hold the ten employees.
    ASSERT_EQ(т->rowCount(), 11);
    EXPECT_EQ(т->text(0, 1).toStdString(), "      ФИО сотрудника");
    EXPECT_EQ(т->text(10, 0).toStdString(), "  10");
    EXPECT_EQ(т->text(2, 1).toStdString(), "Сотрудник 2");
    // The current row 1 is filled differently from the other rows.
    EXPECT_EQ(т->fill(1, 1), 0xCC497Eu);  // the current row
    EXPECT_EQ(т->fill(2, 1), 0xFE76CFu);
    EXPECT_FALSE(форма->Кнопка_установить->isEnabled());
    EXPECT_FALSE(форма->Область_ввода_начало_отпуска->isEnabled());
    EXPECT_FALSE(форма->Панель_группирования_дней_отказов_от_работы->isEnabled());
    EXPECT_TRUE(т->bodyView()->hasFocus());

    форма->Таблица_с_сотрудникамиDblClick(4, 1);
    EXPECT_EQ(форма->Выбранный_сотрудник(), 4);
    EXPECT_EQ(форма->Надпись_с_ФИО_сотрудника->text().toStdString(), "Сотрудник 4");
    EXPECT_TRUE(форма->Кнопка_установить->isEnabled());
    EXPECT_TRUE(форма->Флажок_воскресенье->isEnabled());
    EXPECT_TRUE(форма->Область_ввода_начало_отпуска->hasFocus());
    // Only two digits go in.
    форма->Область_ввода_начало_отпуска->clear();
    // The edit accepts digits only and at most two characters, so "1a23" keeps "12".
    QTest::keyClicks(форма->Область_ввода_начало_отпуска, "1a23");
    EXPECT_EQ(форма->Область_ввода_начало_отпуска->text().toStdString(), "12");
}

TEST_F(EmployeeDialog, HelpToggleWidensTheForm) {
    const int ширина = форма->width();
    форма->Кнопка_помощьClick();
    QApplication::processEvents();
    EXPECT_TRUE(форма->Помощь_показана());
    EXPECT_EQ(форма->Кнопка_помощь->text().toStdString(), "Убрать помощь");
    EXPECT_GT(форма->width(), ширина + 200);
    // Hiding the form clears the help state, so the next show starts narrow.
    форма->hide();  // closing with the help shown narrows it back
    EXPECT_FALSE(форма->Помощь_показана());
    EXPECT_EQ(форма->Кнопка_помощь->text().toStdString(), "Помощь");
}

TEST_F(EmployeeDialog, EscapeClosesFromTheGridAndTheEdits) {
    QTest::keyClick(форма->Таблица_с_сотрудниками->bodyView(), Qt::Key_Escape);
    EXPECT_FALSE(форма->isVisible());
    форма->show();
    форма->Таблица_с_сотрудникамиDblClick(2, 1);
    // F1 from an edit toggles the help, and Escape from the grid or an edit closes the form.
    QTest::keyClick(форма->Область_ввода_конец_отпуска, Qt::Key_F1);
    EXPECT_TRUE(форма->Помощь_показана());
    QTest::keyClick(форма->Область_ввода_конец_отпуска, Qt::Key_Escape);
    EXPECT_FALSE(форма->isVisible());
    EXPECT_FALSE(форма->Помощь_показана());
}

TEST_F(EmployeeDialog, VacationIsSetAndReplacesTheEarlierOne) {
    // These earlier marks lie outside the new period 5 to 9, yet both return to available, so
    // setting a vacation replaces the employee's earlier vacation and refusal marks.
    код(2, 20) = коды::ОТПУСК;
    код(2, 21) = коды::ОТКАЗ_ОТ_ДНЯ_НЕДЕЛИ;
    сбросить_флаги();
    ввести(*форма, 2, "5", "9");
    форма->Кнопка_установитьClick();
    EXPECT_EQ(диалоги().тексты(), Строки{ТЕКСТ_ОТПУСК_УСТАНОВЛЕН});
    for (int d = 5; d <= 9; ++d) EXPECT_EQ(код(2, d), коды::ОТПУСК) << d;
    EXPECT_EQ(код(2, 20), коды::ДОСТУПЕН);
    EXPECT_EQ(код(2, 21), коды::ДОСТУПЕН);
    EXPECT_EQ(Состояние_ядра.Исходные_данные_проверены, 0);
    EXPECT_EQ(Состояние_ядра.Данные_таблиц_изменены, 1);
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 1);
    EXPECT_EQ(обновлений, 1);
    // After a successful set the selection, the enabled button and the edit text are all cleared.
    EXPECT_EQ(форма->Выбранный_сотрудник(), 0);
    EXPECT_FALSE(форма->Кнопка_установить->isEnabled());
    EXPECT_TRUE(форма->Область_ввода_начало_отпуска->text().isEmpty());
}

TEST_F(EmployeeDialog, VacationAndRefusalsTogetherGiveBothNotices) {
    сбросить_флаги();
    ввести(*форма, 3, "1", "4");
    // June 2026 begins on a Monday, so day 3 is a Wednesday. It falls inside the vacation 1 to 4
    // and keeps the vacation code.
    отметить(3);  // Wednesdays: 3 (not planned), 10, 17, 24
    форма->Кнопка_установитьClick();
    EXPECT_EQ(диалоги().тексты(), (Строки{ТЕКСТ_ОТПУСК_УСТАНОВЛЕН, ТЕКСТ_ОТКАЗЫ_УСТАНОВЛЕНЫ}));
    EXPECT_EQ(код(3, 3), коды::ОТПУСК);
    EXPECT_EQ(код(3, 10), коды::ОТКАЗ_ОТ_ДНЯ_НЕДЕЛИ);
    EXPECT_EQ(код(3, 24), коды::ОТКАЗ_ОТ_ДНЯ_НЕДЕЛИ);
    // The weekday refusal is stored for employee 3 under weekday 3.
    EXPECT_EQ(м().Матрица_отказов_по_дням_недели[3][3], 1);
}

TEST_F(EmployeeDialog, InputErrors) {
    struct Случай {
        const char* что;
        const char *начало, *конец;
        int день_недели;
        bool два_подряд;
        std::string текст;
        bool выбор_остается;
    };
    const Случай случаи[] = {
        {"start without end", "5", "", 0, false, ТЕКСТ_НЕ_ЗАДАН_КОНЕЦ_ОТПУСКА, true},
        {"end without start", "", "5", 0, false, ТЕКСТ_НЕ_ЗАДАНО_НАЧАЛО_ОТПУСКА, true},
        {"two in a row with a weekday", "", "", 2, true, ТЕКСТ_ОТКАЗЫ_ПРИ_ДВУХ_ПОДРЯД, true},
        {"start after end", "5", "3", 0, false, ТЕКСТ_НЕВЕРНЫЙ_ОТПУСК, false},
        {"beyond the month", "31", "31", 0, false, ТЕКСТ_НЕВЕРНЫЙ_ОТПУСК, false},
        {"day zero", "0", "2", 0, false, ТЕКСТ_НЕВЕРНЫЙ_ОТПУСК, false},
    };
    for (const auto& с : случаи) {
        // FormShow is called again for each case so that the previous case leaves nothing behind
        // in the form.
        форма->FormShow();
        // Setting Вектор_желающих for employee 1 makes the two-in-a-row case possible, which
        // refuses any weekday refusal.
        м().Вектор_желающих[1] = с.два_подряд;
        сбросить_флаги();
        ввести(*форма, 1, с.начало, с.конец);
        if (с.день_недели) отметить(с.день_недели);
        форма->Кнопка_установитьClick();
        EXPECT_EQ(диалоги().тексты(), Строки{с.текст}) << с.что;
        // Missing start or end keeps the selection so the user can complete it, while an invalid
        // range clears it. June has 30 days, so 31 is out of range.
        EXPECT_EQ(форма->Выбранный_сотрудник(), с.выбор_остается ? 1 : 0) << с.что;
        // Day 3 of employee 1 starts as vacation, and every case must leave the row exactly as it
        // was.
        for (int d = 1; d <= 30; ++d) ASSERT_EQ(код(1, d), d == 3 ? коды::ОТПУСК : коды::ДОСТУПЕН) << с.что;
        EXPECT_EQ(Состояние_ядра.Данные_таблиц_изменены, 0) << с.что;
    }
}

TEST_F(EmployeeDialog, AtMostSixNonWorkingDaysAWeek) {
    м().Рабочие_дни_недели[6] = 0;
    м().Рабочие_дни_недели[7] = 0;
    форма->FormShow();
    форма->Таблица_с_сотрудниками->setCurrentCell(1, 1);
    форма->Таблица_с_сотрудникамиDblClick(1, 1);
    // With Saturday and Sunday already non-working, their boxes are disabled.
    EXPECT_FALSE(форма->Флажок_суббота->isEnabled());
    EXPECT_FALSE(форма->Флажок_воскресенье->isEnabled());
    // Four ticks plus the two non-working weekend days make six with no notice. A fifth tick would
    // make seven, so it is refused and Friday stays unticked.
    for (int w = 1; w <= 4; ++w) отметить(w);
    EXPECT_TRUE(диалоги().показы.empty());
    отметить(5);
    EXPECT_EQ(диалоги().тексты(), Строки{ТЕКСТ_ШЕСТЬ_НЕРАБОЧИХ_ДНЕЙ});
    EXPECT_FALSE(форма->Флажок_пятница->isChecked());
    // Unticking frees a place again.
    отметить(4);
    отметить(5);
    EXPECT_TRUE(форма->Флажок_пятница->isChecked());
    EXPECT_EQ(диалоги().показы.size(), 1u);
}

TEST_F(EmployeeDialog, NothingEnteredMakesEveryDayWorking) {
    // Fully available: only a notice.
    сбросить_флаги();
    // Employee 5 has no vacation, refusals or hand days off, so empty edits change nothing and
    // only inform.
    ввести(*форма, 5, "", "");
    форма->Кнопка_установитьClick();
    EXPECT_EQ(диалоги().тексты(), Строки{ТЕКСТ_ИТАК_ВСЕ_ДНИ_РАБОЧИЕ});
    EXPECT_EQ(Состояние_ядра.Данные_таблиц_изменены, 0);
    EXPECT_FALSE(форма->Кнопка_установить->isEnabled());

    struct Случай {
        bool один_режим;
        std::string текст;
    };
    for (const auto& с : {Случай{false, ТЕКСТ_ВСЕ_ДНИ_РАБОЧИЕ_С_ОТКАЗАМИ}, Случай{true, ТЕКСТ_ВСЕ_ДНИ_РАБОЧИЕ}}) {
        // The mode flag chooses the notice text. False gives the text about refusals, true gives
        // the plain one.
        м().Режим_два_через_два = с.один_режим;
        код(5, 8) = коды::ОТПУСК;
        код(5, 9) = коды::РУЧНОЙ_ВЫХОДНОЙ;
        м().Матрица_отказов_по_дням_недели[5][2] = 1;
        сбросить_флаги();
        ввести(*форма, 5, "", "");
        форма->Кнопка_установитьClick();
        EXPECT_EQ(диалоги().тексты(), Строки{с.текст});
        EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Предупреждение);
        EXPECT_EQ(код(5, 8), коды::ДОСТУПЕН);
        EXPECT_EQ(код(5, 9), коды::ДОСТУПЕН);
        // Day 3 keeps its vacation code while the entered vacation on day 8, the hand day off on
        // day 9 and the weekday refusal are all cleared.
        EXPECT_EQ(код(5, 3), коды::ОТПУСК);
        EXPECT_EQ(м().Матрица_отказов_по_дням_недели[5][2], 0);
        EXPECT_EQ(Состояние_ядра.Данные_таблиц_изменены, 1);
        EXPECT_EQ(Состояние_ядра.Исходные_данные_проверены, 0);
        EXPECT_EQ(форма->Выбранный_сотрудник(), 0);
    }
}

TEST_F(EmployeeDialog, RefusedByTheMonthTestChangesNothing) {
    // Employees 2 to 7 are already away on day 12, so adding employee 1 there makes the month
    // check fail on that day.
    for (int e = 2; e <= 7; ++e) код(e, 12) = коды::ОТПУСК;
    код(1, 25) = коды::ОТПУСК;
    сбросить_флаги();
    ввести(*форма, 1, "10", "14");
    форма->Кнопка_установитьClick();
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_NE(диалоги().показы[0].текст.find("в день планирования 12 не выполняется"), std::string::npos);
    EXPECT_EQ(код(1, 12), коды::ДОСТУПЕН);
    // The earlier vacation on day 25 survives, so the old marks are replaced only after the check
    // passes. The selection is still cleared.
    EXPECT_EQ(код(1, 25), коды::ОТПУСК);
    EXPECT_EQ(Состояние_ядра.Данные_таблиц_изменены, 0);
    EXPECT_EQ(обновлений, 0);
    EXPECT_EQ(форма->Выбранный_сотрудник(), 0);
    EXPECT_FALSE(форма->Кнопка_установить->isEnabled());
}

TEST_F(ReplacementDialog, HandSetEmployeeCannotBeSelected) {
    EXPECT_EQ(форма->windowTitle().toStdString(), "Установка сотрудников под замену (условные отпуска)");
    // A fill that differs from the vacation form's rows.
    EXPECT_EQ(форма->Таблица_с_сотрудниками->fill(2, 1), 0x6BA6FBu);
    // Marked as placed by hand only after the form is shown, yet the double-click still refuses
    // it, so the flag is read when the employee is selected.
    м().Вектор_с_ручной_расстановкой[2] = 1;
    форма->Таблица_с_сотрудникамиDblClick(2, 1);
    EXPECT_EQ(диалоги().тексты(), Строки{ТЕКСТ_РУЧНОЙ_БЕЗ_УСЛОВНЫХ_ОТПУСКОВ});
    EXPECT_EQ(форма->Выбранный_сотрудник(), 0);
    EXPECT_FALSE(форма->Кнопка_установить->isEnabled());
}

TEST_F(ReplacementDialog, PeriodMarksOnlyAvailablePlannedDays) {
    код(1, 5) = коды::ОТПУСК;
    сбросить_флаги();
    ввести(*форма, 1, "2", "7");
    форма->Кнопка_установитьClick();
    EXPECT_EQ(диалоги().тексты(), Строки{ТЕКСТ_ВРЕМЯ_ПОД_ЗАМЕНУ_УСТАНОВЛЕНО});
    // For period 2 to 7 the expected codes are 1 for available, 2 for under replacement, and 0 for
    // day 3 (not planned) and day 5 (vacation). Those two days stay untouched, and days 1 and 8
    // lie outside the period.
    const u16 ожидается[] = {1, 2, 0, 2, 0, 2, 2, 1};
    for (int d = 1; d <= 8; ++d) EXPECT_EQ(код(1, d), ожидается[d - 1]) << d;
    EXPECT_EQ(м().Есть_дни_под_замену, 1);
    EXPECT_EQ(Состояние_ядра.Данные_таблиц_изменены, 1);
    EXPECT_EQ(Состояние_ядра.Исходные_данные_проверены, 0);
    EXPECT_EQ(разделов, 1);
    EXPECT_EQ(форма->Выбранный_сотрудник(), 0);

}

TEST_F(ReplacementDialog, APeriodWithoutAnAvailablePlannedDayChangesNothing) {
    // Employee 4 is under replacement on days 2..3; the new period holds vacation days only.
    код(4, 2) = код(4, 3) = коды::ПОД_ЗАМЕНУ;
    м().Есть_дни_под_замену = 1;
    for (int d = 10; d <= 12; ++d) код(4, d) = коды::ОТПУСК;
    сбросить_флаги();
    // A copy of the whole matrix, compared byte for byte after the click.
    const auto до = м().Матрица_доступности;
    ввести(*форма, 4, "10", "12");
    форма->Кнопка_установитьClick();
    EXPECT_EQ(диалоги().тексты(), Строки{ТЕКСТ_НЕТ_ДНЕЙ_ДЛЯ_ЗАМЕНЫ});
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Сообщение_об_ошибке);
    EXPECT_EQ(std::memcmp(&до, &м().Матрица_доступности, sizeof до), 0) << "the earlier days under replacement stay";
    EXPECT_EQ(код(4, 2), коды::ПОД_ЗАМЕНУ);
    EXPECT_EQ(м().Есть_дни_под_замену, 1);
    EXPECT_EQ(Состояние_ядра.Данные_таблиц_изменены, 0);
    EXPECT_EQ(Состояние_ядра.Исходные_данные_проверены, 1);
    EXPECT_EQ(разделов, 0);
    EXPECT_EQ(форма->Выбранный_сотрудник(), 4) << "the user may correct the period";
}

TEST_F(ReplacementDialog, InputErrors) {
    struct Случай {
        const char *начало, *конец;
        std::string текст;
    };
    const Случай случаи[] = {
        {"5", "", ТЕКСТ_НЕ_ЗАДАН_КОНЕЦ_ПЕРИОДА},
        {"", "5", ТЕКСТ_НЕ_ЗАДАНО_НАЧАЛО_ПЕРИОДА},
        {"9", "2", ТЕКСТ_НЕВЕРНЫЙ_ПЕРИОД_ЗАМЕНЫ},
        {"1", "31", ТЕКСТ_НЕВЕРНЫЙ_ПЕРИОД_ЗАМЕНЫ},
    };
    for (const auto& с : случаи) {
        сбросить_флаги();
        ввести(*форма, 3, с.начало, с.конец);
        форма->Кнопка_установитьClick();
        EXPECT_EQ(диалоги().тексты(), Строки{с.текст}) << с.начало << "-" << с.конец;
        EXPECT_EQ(форма->Выбранный_сотрудник(), 3);
        EXPECT_EQ(Состояние_ядра.Данные_таблиц_изменены, 0);
        EXPECT_EQ(разделов, 0);
    }
}

TEST_F(ReplacementDialog, NothingEnteredTakesTheDaysBack) {
    struct Случай {
        const char* что;
        bool свои_двойки;
        bool замены_у_других;
        std::string текст;
        Вид_диалога вид;
        u8 признак;
    };
    const Случай случаи[] = {
        {"taken back", true, false, ТЕКСТ_ДНИ_ПОД_ЗАМЕНУ_СНЯТЫ, Вид_диалога::Предупреждение, 0},
        {"taken back, replacements elsewhere", true, true, ТЕКСТ_ДНИ_ПОД_ЗАМЕНУ_СНЯТЫ_КРОМЕ_ЗАМЕНЕННЫХ,
         Вид_диалога::Предупреждение, 1},
        {"none", false, false, ТЕКСТ_НЕТ_УСЛОВНЫХ_ОТПУСКОВ, Вид_диалога::Информационное_сообщение, 0},
        {"none, replacements elsewhere", false, true, ТЕКСТ_НЕТ_УСЛОВНЫХ_ОТПУСКОВ_КРОМЕ_ЗАМЕНЕННЫХ,
         Вид_диалога::Информационное_сообщение, 1},
    };
    for (const auto& с : случаи) {
        // Each case restores employees 1 and 6 to day 3 on vacation and every other day available.
        for (int d = 1; d <= 30; ++d)
            for (int e : {1, 6}) код(e, d) = d == 3 ? коды::ОТПУСК : коды::ДОСТУПЕН;
        if (с.свои_двойки) код(1, 5) = код(1, 6) = коды::ПОД_ЗАМЕНУ;
        // Day 7 stays replaced only in the cases with replacements elsewhere. In the others the
        // next line resets it to available.
        код(1, 7) = коды::ЗАМЕНЕН;  // his own replaced day stays
        if (!с.замены_у_других) код(1, 7) = коды::ДОСТУПЕН;
        if (с.замены_у_других) код(6, 9) = коды::ДОПОЛНИТЕЛЬНАЯ_СМЕНА;
        м().Есть_дни_под_замену = 1;
        сбросить_флаги();
        ввести(*форма, 1, "", "");
        форма->Кнопка_установитьClick();
        EXPECT_EQ(диалоги().тексты(), Строки{с.текст}) << с.что;
        EXPECT_EQ(диалоги().показы[0].вид, с.вид) << с.что;
        EXPECT_EQ(код(1, 5), коды::ДОСТУПЕН) << с.что;
        EXPECT_EQ(код(1, 3), коды::ОТПУСК) << с.что;
        if (с.замены_у_других) EXPECT_EQ(код(1, 7), коды::ЗАМЕНЕН) << с.что;
        // The flag stays 1 only while other replacement marks remain: employee 1's replaced day 7
        // and employee 6's extra shift on day 9.
        EXPECT_EQ(м().Есть_дни_под_замену, с.признак) << с.что;
        // The table is marked changed even in the cases with no days under replacement to take
        // back.
        EXPECT_EQ(Состояние_ядра.Данные_таблиц_изменены, 1) << с.что;
    }
}
