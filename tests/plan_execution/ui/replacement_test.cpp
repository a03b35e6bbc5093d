/*
 * Tests the tab for replacing absent employees and the dialogs for additional shifts.
 * ReplacementUi builds on PlanTabTest for the tab and its grid and composes December 2025 for 8
 * employees on 2 workplaces. Every cell is available, off days are free for replacement, and tab
 * numbers and competence are set before the month is saved. Double_click maps employee e and day d
 * to grid row e and column d + 1. The candidate form is modal, so tests arm a zero-delay timer
 * that checks it, acts on it and closes it. AdditionalShiftUi puts employee 2 under replacement on
 * day 12 and drives the assign and cancel forms directly. A layout test measures whether long
 * names fit, and a screenshot test runs only when a folder is named.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>

#include "app/main_window.h"
#include "core/data_files.h"
#include "core/core_state.h"
#include "core/refresh.h"
#include "core/shift_times.h"
#include "plan_execution/replacement_tab.h"
#include "plan_execution/ui/additional_shift_dialogs.h"
#include "plan_execution/ui/replacement_candidates_form.h"
#include "plan_execution/ui/replacement_frame.h"
#include "platform/ui/color_grid.h"
#include "platform/ui/veto_tab_widget.h"
#include "results/ui/result_containers.h"
#include "results/ui/shift_numbers_frame.h"
#include "core/ui/tab_frame.h"
#include "support/plan_tab_fixture.h"
#include "support/text_fit.h"
#include "results/results_state.h"
#include "plan_execution/plan_execution_state.h"

namespace {

// Number of employees in the composed month; the grid has N + 1 rows with its header.
constexpr int N = 8;

// December 2025, the group's first data month, computed: employee e works
// shift (e + d) % 3 + 1 at workplace e % 2 + 1 except every fourth day, on
// which he is off and free to be called in.
class ReplacementUi
    : public PlanTabTest<TFrame_vkladki_zamena_zabolevshih_sotrudnikov,
                         &TFrame_vkladki_zamena_zabolevshih_sotrudnikov::Таблица_вкладки_замена_заболевших_сотрудников> {
protected:
    void SetUp() override {
        PlanTabTest::SetUp();
        auto& м = Состояние_ядра.Данные_текущей_группы;
        // The first lambda gives each employee a workplace. The second runs for every employee and
        // day, and makes a day free for replacement exactly when it is a day off.
        Составленный_декабрь(N, 2, [](int e) { return e % 2 + 1; }, [&м](int e, int d, bool выходной) {
            м.Матрица_доступности[e][d] = коды::ДОСТУПЕН;
            м.Свободен_для_замены[e][d] = выходной;
        });
        for (int e = 1; e <= N; ++e) {
            м.Табельные_номера[e] = 1000 + e;
            for (int w = 1; w <= 2; ++w) м.Матрица_компетентности[w][e] = 3;
        }
        Сохранить_декабрь();
    }
    // Runs `действие` on the form of the tab once it is shown, then closes it.
    void При_форме_кандидатов(std::function<void(TForma_sotrudniki_dlya_zameni&)> действие) {
        // Fires inside the modal loop of the candidate form opened by the double-click. It counts
        // the show, checks that the dialog-open flag is 1 while the form is up, and clicks close
        // so the double-click returns.
        QTimer::singleShot(0, [this, действие] {
            auto* форма = вкладка->Forma_sotrudniki_dlya_zameni;
            ASSERT_NE(форма, nullptr);
            ++показов_формы;
            EXPECT_EQ(Состояние_исполнения_плана.Диалог_замены_открыт, 1);
            действие(*форма);
            форма->Кнопка_закрыть->click();
        });
    }
    void Двойной_щелчок(int e, int d) {
        // Column 0 holds the row number and column 1 the name, so day d is column d + 1. Current
        // and last pressed cell are both set, as a real press would leave them.
        т->setCurrentCell(e, d + 1);
        т->setLastPressed(e, d + 1);
        вкладка->Таблица_вкладки_замена_заболевших_сотрудниковDblClick(e, d + 1);
    }
    int показов_формы = 0;
};

TEST_F(ReplacementUi, TabShowsEveryWorkedShift) {
    auto& м = Состояние_ядра.Данные_текущей_группы;
    м.Матрица_доступности[2][5] = коды::ЗАМЕНЕН;
    м.Отмечен_для_замены[3][6] = 1;
    Открыть_вкладку();
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "Замена заболевших сотрудников");
    EXPECT_EQ(вкладка->Надпись_таблица_замены_заболевших_сотрудников->text().toStdString(),
              "Таблица замены отсутствующих сотрудников (Декабрь 2025)");
    // 33 columns: number, name and 31 days.
    ASSERT_EQ(т->rowCount(), N + 1);
    ASSERT_EQ(т->columnCount(), 33);
    EXPECT_EQ(т->columnWidth(0), 30);
    EXPECT_EQ(т->columnWidth(1), 136);
    EXPECT_EQ(т->columnWidth(5), 25);
    EXPECT_EQ(т->text(0, 1).toStdString(), "     ФИО сотрудника");
    EXPECT_EQ(т->text(0, 2).toStdString(), "  1");
    EXPECT_EQ(т->text(3, 0).toStdString(), "    3");
    EXPECT_EQ(т->text(2, 1).toStdString(), "Петров Е.С.");
    for (int e = 1; e <= N; ++e)
        for (int d = 1; d <= 31; ++d) ASSERT_EQ(т->text(e, d + 1).toStdString(), Текст_ячейки_замены(м, e, d));
    // Employee 2 is replaced on day 5, column 6: the cell is empty and painted in the
    // under-replacement colour. The mark of employee 3 on day 6 shows in column 7.
    EXPECT_EQ(т->text(2, 6).toStdString(), "");  // replaced
    EXPECT_EQ(т->fill(2, 6), цвета_замены::ПОД_ЗАМЕНУ);
    EXPECT_EQ(т->fill(3, 7), цвета_замены::ОТМЕЧЕНА);
    EXPECT_EQ(т->fill(1, 2), цвета_замены::ТЕКУЩАЯ);
    EXPECT_EQ(т->fill(4, 9), цвета_замены::ОБЫЧНАЯ);
    // Moving the current cell repaints the old and the new one.
    т->setCurrentCell(4, 9);
    EXPECT_EQ(т->fill(4, 9), цвета_замены::ТЕКУЩАЯ);
    EXPECT_EQ(т->fill(1, 2), цвета_замены::ОБЫЧНАЯ);
    EXPECT_TRUE(вкладка->Кнопка_очистить_таблицу->isEnabled());
}

TEST_F(ReplacementUi, OnlyAWorkedUncoveredDayOpensTheCandidateForm) {
    auto& м = Состояние_ядра.Данные_текущей_группы;
    // Day 10: employees 1..4 work; 3 replaced, 4 covered, 5 sick; 6 is off.
    м.Матрица_доступности[3][10] = коды::ЗАМЕНЕН;
    м.Матрица_доступности[4][10] = коды::ДОПОЛНИТЕЛЬНАЯ_СМЕНА;
    м.Матрица_номеров_смен[5][10] = коды::БОЛЕН;
    ASSERT_EQ(м.Матрица_номеров_смен[6][10], 0);
    Открыть_вкладку();
    // Of these, 3 is already replaced, 4 is covered by an additional shift, 5 is sick and 6 has no
    // shift. None of the four opens the form or records an absent employee.
    for (int e : {3, 4, 5, 6}) Двойной_щелчок(e, 10);
    EXPECT_EQ(показов_формы, 0);
    EXPECT_EQ(Состояние_исполнения_плана.Отсутствующий_сотрудник, 0);

    ASSERT_EQ(м.Матрица_номеров_смен[1][10], 3);
    При_форме_кандидатов([&](TForma_sotrudniki_dlya_zameni& ф) {
        EXPECT_EQ(т->fill(1, 11), цвета_замены::ДИАЛОГ_ОТКРЫТ);
        EXPECT_EQ(ф.Надпись_фио_заменяемого->text().toStdString(), "Иванова А.В.");
        EXPECT_EQ(ф.Дата_замены->text().toStdString(), "10.12.2025");
    });
    Двойной_щелчок(1, 10);
    // Only employee 1, working shift 3 uncovered, opens the form. The day is recorded as the
    // chosen day, the dialog flag is back to 0 after closing, and no message was shown.
    EXPECT_EQ(показов_формы, 1);
    EXPECT_EQ(Состояние_исполнения_плана.Отсутствующий_сотрудник, 1);
    EXPECT_EQ(Состояние_результатов.Выбранный_день, 10);
    EXPECT_EQ(Состояние_исполнения_плана.Диалог_замены_открыт, 0);
    EXPECT_TRUE(диалоги().показы.empty());

    // Without a month file nothing opens (the placeholder's employee works shift 1).
    Состояние_ядра.Нет_файла_данных_месяца = 1;
    Состояние_исполнения_плана.Отсутствующий_сотрудник = 0;
    Двойной_щелчок(1, 10);
    EXPECT_EQ(показов_формы, 1);
    EXPECT_EQ(Состояние_исполнения_плана.Отсутствующий_сотрудник, 0);
}

TEST_F(ReplacementUi, FirstDayOfTheFirstMonthWarnsAndCountsNovemberAsFree) {
    Открыть_вкладку();
    // Leftovers of another month in the buffer must not count.
    Состояние_ядра.Расписание_на_предыдущий_месяц.Количество_сотрудников = N;
    Состояние_ядра.Расписание_на_предыдущий_месяц.Количество_дней_месяца = 30;
    for (int e = 1; e <= N; ++e) {
        Состояние_ядра.Расписание_на_предыдущий_месяц.Табельные_номера[e] = 1000 + e;
        Состояние_ядра.Расписание_на_предыдущий_месяц.Матрица_номеров_смен[e][30] = 3;
    }
    ASSERT_GT(Состояние_ядра.Данные_текущей_группы.Матрица_номеров_смен[1][1], 0);
    При_форме_кандидатов([&](TForma_sotrudniki_dlya_zameni& ф) {
        ASSERT_FALSE(ф.Кандидаты.empty());
        // Each candidate shows day off for the last day of November.
        for (int k = 1; k <= static_cast<int>(ф.Кандидаты.size()); ++k)
            EXPECT_EQ(ф.Таблица_выбор_сотрудника->text(k, 2).toStdString(), "Вх");
    });
    Двойной_щелчок(1, 1);
    EXPECT_EQ(показов_формы, 1);
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].текст, ТЕКСТ_ПЕРВЫЙ_ДЕНЬ_ГРАФИКА);
    // The buffer keeps its 30 days, but its day-30 shift is cleared.
    EXPECT_EQ(Состояние_ядра.Расписание_на_предыдущий_месяц.Количество_дней_месяца, 30);
    EXPECT_EQ(Состояние_ядра.Расписание_на_предыдущий_месяц.Матрица_номеров_смен[1][30], 0);
}

TEST_F(ReplacementUi, LastDayWithoutTheNextMonthRefuses) {
    Открыть_вкладку();
    int e = 1;
    while (Состояние_ядра.Данные_текущей_группы.Матрица_номеров_смен[e][31] < 1) ++e;
    Двойной_щелчок(e, 31);
    EXPECT_EQ(показов_формы, 0);
    EXPECT_EQ(Состояние_исполнения_плана.Диалог_замены_открыт, 0);
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Сообщение_об_ошибке);
    EXPECT_EQ(диалоги().показы[0].текст, ТЕКСТ_НЕТ_СЛЕДУЮЩЕГО_МЕСЯЦА);
    // The refused cell must not stay painted as if its dialog were open.
    EXPECT_NE(т->fill(e, 32), цвета_замены::ДИАЛОГ_ОТКРЫТ);
}

TEST_F(ReplacementUi, SimpleReplacementSavesJournalsAndRedraws) {
    auto& м = Состояние_ядра.Данные_текущей_группы;
    Открыть_вкладку();
    // Day 10: employees 2 and 6 are off and free; absent employee 1 works shift 3.
    int заменивший = 0;
    При_форме_кандидатов([&](TForma_sotrudniki_dlya_zameni& ф) {
        ASSERT_EQ(ф.Кандидаты.size(), 2u);
        EXPECT_EQ(ф.Таблица_выбор_сотрудника->rowCount(), 3);
        // The header cell of column 2 is checked as given.
        EXPECT_EQ(ф.Таблица_выбор_сотрудника->text(0, 2).toStdString(), "Пр");
        EXPECT_FALSE(ф.Кнопка_заменить->isEnabled());
        EXPECT_TRUE(ф.Кнопка_предоставить_выходной->isEnabled());
        EXPECT_FALSE(ф.Переключатель_способа_замены->isEnabled());
        // Enter chooses the first candidate. That enables the choice of method, disables the
        // day-off button, and keeps replace disabled until a method is picked.
        QTest::keyClick(ф.Таблица_выбор_сотрудника->bodyView(), Qt::Key_Return);
        заменивший = ф.Выбранный_кандидат;
        EXPECT_EQ(заменивший, ф.Кандидаты[0].Сотрудник);
        EXPECT_TRUE(ф.Переключатель_способа_замены->isEnabled());
        EXPECT_FALSE(ф.Кнопка_предоставить_выходной->isEnabled());
        EXPECT_FALSE(ф.Кнопка_заменить->isEnabled());
        ф.Вариант_просто_заменить->click();
        ASSERT_TRUE(ф.Кнопка_заменить->isEnabled());
        const int рабочих = ф.Кандидаты[0].Рабочие_дни;
        ф.Кнопка_заменить->click();
        // The candidate's worked days go up by one and the days left to him drop by one in the
        // 31-day month. For example, 15 worked days become 16, with 31 − 15 − 1 = 15 left.
        EXPECT_EQ(ф.Таблица_выбор_сотрудника->text(1, 6).toInt(), рабочих + 1);
        EXPECT_EQ(ф.Таблица_выбор_сотрудника->text(1, 7).toInt(), 31 - рабочих - 1);
        EXPECT_FALSE(ф.Таблица_выбор_сотрудника->isEnabled());
        EXPECT_FALSE(ф.Кнопка_заменить->isEnabled());
        EXPECT_TRUE(ф.Дата_замены->text().isEmpty());
        EXPECT_EQ(Состояние_исполнения_плана.Замена_выполнена, 1);
        // The tab is redrawn at once.
        EXPECT_EQ(т->text(1, 11).toStdString(), "");
        EXPECT_EQ(т->text(заменивший, 11).toStdString(), " 3");
    });
    Двойной_щелчок(1, 10);
    ASSERT_EQ(показов_формы, 1);
    ASSERT_NE(заменивший, 0);
    // The file shows the swap: employee 1 loses shift 3 and becomes free, and the replacer gets
    // shift 3 and is no longer free. One journal record links the two.
    const auto файл = Файл_месяца();
    EXPECT_EQ(файл->Матрица_номеров_смен[1][10], 0);
    EXPECT_EQ(файл->Матрица_номеров_смен[заменивший][10], 3);
    EXPECT_EQ(файл->Свободен_для_замены[1][10], 1);
    EXPECT_EQ(файл->Свободен_для_замены[заменивший][10], 0);
    const auto журнал = Читать_журнал_изменений(2025, 12);
    ASSERT_EQ(журнал.size(), 1u);
    EXPECT_EQ(журнал[0].Освобожденный, 1);
    EXPECT_EQ(журнал[0].Назначенный, заменивший);
    EXPECT_EQ(м.Составленный_график_запомнен, 0);
    // A click on the table ends the "replacement made" colouring.
    EXPECT_EQ(т->fill(1, 11), цвета_замены::ОБЫЧНАЯ);
    // A press on any cell of the grid ends the "replacement made" state.
    emit т->cellPressed(3, 3);
    EXPECT_EQ(Состояние_исполнения_плана.Замена_выполнена, 0);
}

TEST_F(ReplacementUi, DayOffWithoutAReplacement) {
    Открыть_вкладку();
    При_форме_кандидатов([&](TForma_sotrudniki_dlya_zameni& ф) {
        // Giving the day off with no candidate clears the absent employee's shift. The journal
        // gets a record whose assigned employee is 0.
        ф.Кнопка_предоставить_выходной->click();
        EXPECT_FALSE(ф.Кнопка_предоставить_выходной->isEnabled());
        EXPECT_FALSE(ф.Таблица_выбор_сотрудника->isEnabled());
    });
    Двойной_щелчок(1, 10);
    EXPECT_EQ(Файл_месяца()->Матрица_номеров_смен[1][10], 0);
    ASSERT_EQ(Читать_журнал_изменений(2025, 12).size(), 1u);
    EXPECT_EQ(Читать_журнал_изменений(2025, 12)[0].Назначенный, 0);
    EXPECT_EQ(т->text(1, 11).toStdString(), "");
}

TEST_F(ReplacementUi, NobodyFreeLeavesOnlyTheDayOff) {
    // With nobody free on day 10, the candidate grid has one placeholder row in a single colour,
    // and Enter chooses nobody. Only the day-off button stays enabled.
    for (int e = 1; e <= N; ++e) Состояние_ядра.Данные_текущей_группы.Свободен_для_замены[e][10] = 0;
    Открыть_вкладку();
    При_форме_кандидатов([&](TForma_sotrudniki_dlya_zameni& ф) {
        auto* г = ф.Таблица_выбор_сотрудника;
        EXPECT_EQ(г->rowCount(), 2);
        for (int c = 1; c < 8; ++c) EXPECT_EQ(г->fill(1, c), 0xD26938u);
        QTest::keyClick(г->bodyView(), Qt::Key_Return);
        EXPECT_EQ(ф.Выбранный_кандидат, 0);
        EXPECT_TRUE(ф.Кнопка_предоставить_выходной->isEnabled());
        // The help toggles with F1 and widens the form.
        const int ширина = ф.width();
        // F1 on the grid opens the help and widens the form by 260 pixels; the help button closes
        // it and restores the width.
        QTest::keyClick(г->bodyView(), Qt::Key_F1);
        EXPECT_EQ(ф.width(), ширина + 260);
        EXPECT_EQ(ф.Кнопка_помощь->text().toStdString(), "Убрать помощь");
        ф.Кнопка_помощь->click();
        EXPECT_EQ(ф.width(), ширина);
        // Esc closes the form from the grid.
        QTest::keyClick(г->bodyView(), Qt::Key_Escape);
        EXPECT_FALSE(ф.isVisible());
    });
    Двойной_щелчок(1, 10);
    EXPECT_EQ(показов_формы, 1);
}

TEST_F(ReplacementUi, MarkingFormMarksTheChosenWorkingDays) {
    auto& м = Состояние_ядра.Данные_текущей_группы;
    // A mark left from before; closing the marking form with a choice clears it.
    м.Отмечен_для_замены[5][20] = 1;  // an old mark
    const i16 смены[4] = {0, 2, -1, 1};
    // Employee 2's days 1 to 4 get shifts 0, 2, −1 and 1. Only days with a nonzero shift are
    // marked, so the range 1..4 marks days 2 to 4.
    for (int d = 1; d <= 4; ++d) м.Матрица_номеров_смен[2][d] = смены[d - 1];
    Открыть_вкладку();
    bool показана = false;
    QTimer::singleShot(0, [&] {
        auto* ф = вкладка->Forma_vibor_sotrudnikov_dlia_perescheta;
        ASSERT_NE(ф, nullptr);
        показана = true;
        EXPECT_EQ(ф->width(), 760);
        EXPECT_EQ(ф->Комбинированный_список_начало_выделения->count(), 31);
        EXPECT_EQ(ф->Комбинированный_список_начало_выделения->itemText(0).toStdString(), "     1");
        // The day lists hold days 1 to 31 at indexes 0 to 30; the end starts at index 30, day 31.
        EXPECT_EQ(ф->Комбирированный_список_окончание_выделения->currentIndex(), 30);
        // Nobody chosen: the error, and the form stays.
        ф->Кнопка_выделить_и_закрыть->click();
        EXPECT_TRUE(ф->isVisible());
        ASSERT_EQ(диалоги().показы.size(), 1u);
        EXPECT_EQ(диалоги().показы[0].текст, ТЕКСТ_НИКТО_НЕ_ВЫДЕЛЕН);
        // Range 1..4; an end before the start goes back with the error.
        ф->Комбирированный_список_окончание_выделения->setCurrentIndex(3);
        ф->Комбирированный_список_окончание_выделенияSelect(3);
        // End is set to day 4, then start to day 7. A start after the end goes back to index 0
        // with the error, leaving the selection at days 1 to 4.
        ф->Комбинированный_список_начало_выделения->setCurrentIndex(6);
        ф->Комбинированный_список_начало_выделенияSelect(6);
        EXPECT_EQ(ф->Комбинированный_список_начало_выделения->currentIndex(), 0);
        EXPECT_EQ(диалоги().показы.back().текст, ТЕКСТ_НАЧАЛО_БОЛЬШЕ_ОКОНЧАНИЯ);
        EXPECT_EQ(м.Первый_день_выделения, 1);
        EXPECT_EQ(м.Последний_день_выделения, 4);
        // Employee 2 chosen and unchosen and chosen again.
        ф->Таблица_с_сотрудникамиDblClick(2, 1);
        EXPECT_FALSE(ф->Таблица_с_сотрудниками->picture(2, 2).isNull());
        ф->Таблица_с_сотрудникамиDblClick(2, 1);
        EXPECT_TRUE(ф->Таблица_с_сотрудниками->picture(2, 2).isNull());
        ф->Таблица_с_сотрудникамиDblClick(2, 2);
        ф->Кнопка_выделить_и_закрыть->click();
    });
    вкладка->Кнопка_выделить_сотрудников_и_числа_для_заменClick();
    ASSERT_TRUE(показана);
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 1);
    for (int d = 1; d <= 31; ++d) EXPECT_EQ(м.Отмечен_для_замены[2][d], d >= 2 && d <= 4 ? 1 : 0) << d;
    EXPECT_EQ(м.Отмечен_для_замены[5][20], 0);
    EXPECT_EQ(т->fill(2, 4), цвета_замены::ОТМЕЧЕНА);
    EXPECT_EQ(т->fill(5, 21), цвета_замены::ОБЫЧНАЯ);
}

TEST_F(ReplacementUi, ClearingAsksAndKeepsMarksOnNo) {
    auto& м = Состояние_ядра.Данные_текущей_группы;
    Открыть_вкладку();
    // With no marks, clearing only reports that the table is already clear, and asks nothing.
    вкладка->Кнопка_очистить_таблицуClick();
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Информационное_сообщение);
    EXPECT_EQ(диалоги().показы[0].текст, ТЕКСТ_ТАБЛИЦА_УЖЕ_ОЧИЩЕНА);

    м.Отмечен_для_замены[3][7] = 1;
    // Answer 1 is "Нет": the question defaults to no, the mark stays and the data is not marked
    // changed.
    диалоги().ответить(1);  // "Нет"
    вкладка->Кнопка_очистить_таблицуClick();
    EXPECT_EQ(диалоги().показы.back().текст, ТЕКСТ_ОЧИСТИТЬ_ТАБЛИЦУ);
    EXPECT_EQ(диалоги().показы.back().по_умолчанию, Ответ_по_умолчанию::Нет);
    EXPECT_EQ(м.Отмечен_для_замены[3][7], 1);
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 0);
    диалоги().ответить(0);  // "Да"
    вкладка->Кнопка_очистить_таблицуClick();
    EXPECT_EQ(м.Отмечен_для_замены[3][7], 0);
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 1);
}

TEST_F(ReplacementUi, CompetenceBoxSetsTheMonthByte) {
    Открыть_вкладку();
    вкладка->Флажок_отмены_критерия_компетентности->click();
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Отменить_критерий_компетентности, 1);
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 1);
    Состояние_ядра.Данные_изменены = 0;
    // refill sets the box from the month's byte without marking the data changed.
    вкладка->refill();  // the fill's own setting of the box changes nothing
    EXPECT_TRUE(вкладка->Флажок_отмены_критерия_компетентности->isChecked());
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 0);
}

// ---- Additional shifts ---------------------------------------------------------

class AdditionalShiftUi : public ReplacementUi {
protected:
    void SetUp() override {
        ReplacementUi::SetUp();
        // Employee 2 is on conditional leave on day 12 with his shift.
        Состояние_результатов.Заменяемый_сотрудник = 2;
        Состояние_результатов.Выбранный_день = 12;
        Состояние_ядра.Данные_текущей_группы.Матрица_доступности[2][12] = коды::ПОД_ЗАМЕНУ;
        Состояние_ядра.Данные_текущей_группы.Есть_дни_под_замену = 1;
        // Shift-time filtering is off, so the candidates are limited only by what the form itself
        // checks.
        Состояние_ядра.Данные_текущей_группы.Фильтр_кандидатов_по_времени_смены = 0;
    }
    int обновлений = 0;
};

TEST_F(AdditionalShiftUi, AssignThenCancel) {
    auto& м = Состояние_ядра.Данные_текущей_группы;
    const int смена = м.Матрица_номеров_смен[2][12];
    const int место = м.Матрица_рабочих_мест[2][12];
    TForma_sotrudniki_pod_zamenu форма;
    форма.Обновить_вкладку = [&] { ++обновлений; };
    форма.show();
    EXPECT_EQ(форма.width(), 670);
    EXPECT_EQ(форма.Надпись_дата_замены->text().toStdString(), "12.12.2025");
    EXPECT_EQ(форма.Смена_заменяемого->text().toInt(), смена);
    auto* г = форма.Таблица_выбор_сотрудника;
    ASSERT_FALSE(форма.Кандидаты.empty());
    // No candidate works the replaced employee's shift, and each has a positive shift of his own.
    for (const auto& к : форма.Кандидаты) {
        EXPECT_NE(к.Смена, смена);
        EXPECT_GT(к.Смена, 0);
    }
    EXPECT_EQ(г->text(0, 3).toStdString(), "Кол.зам.");
    EXPECT_EQ(г->text(1, 3).toStdString(), "      0");
    EXPECT_EQ(г->text(1, 4).toStdString(), "");
    EXPECT_FALSE(форма.Кнопка_назначить_для_замены->isEnabled());
    QTest::keyClick(г->bodyView(), Qt::Key_Return);
    const int c = форма.Выбранный_кандидат;
    ASSERT_EQ(c, форма.Кандидаты[0].Сотрудник);
    // Assigning calls the refresh callback once. The candidate's count becomes 1 and the date
    // column shows the day as year, month and day. The grid and the button are then disabled.
    форма.Кнопка_назначить_для_замены->click();
    EXPECT_EQ(обновлений, 1);
    EXPECT_EQ(г->text(1, 3).toStdString(), "      1");
    EXPECT_EQ(г->text(1, 4).toStdString(), "2025.12.12");
    EXPECT_FALSE(форма.Кнопка_назначить_для_замены->isEnabled());
    EXPECT_FALSE(г->isEnabled());
    форма.close();
    {
        // The file shows day 12 as an additional shift, replaced by the candidate, whose count of
        // replacements is 1.
        const auto файл = Файл_месяца();
        EXPECT_EQ(файл->Матрица_доступности[2][12], коды::ДОПОЛНИТЕЛЬНАЯ_СМЕНА);
        EXPECT_EQ(файл->Кем_заменен[2][12], c);
        EXPECT_EQ(файл->Количество_замен[c], 1);
    }

    TForma_otmenit_dop_smenu отмена;
    отмена.Обновить_вкладку = [&] { ++обновлений; };
    отмена.show();
    EXPECT_EQ(отмена.Надпись_ФИО_заменившего->text().toStdString(), м.ФИО_сотрудников[c].str());
    EXPECT_EQ(отмена.Надпись_смена_замененного_сотрудника->text().toInt(), смена);
    ASSERT_TRUE(отмена.Кнопка_отменить_сделанную_замену->isEnabled());
    // Cancelling calls the refresh again and restores employee 2's shift, workplace and
    // under-replacement state. The candidate's count goes back to 0, and the journal stays empty.
    отмена.Кнопка_отменить_сделанную_замену->click();
    EXPECT_EQ(обновлений, 2);
    EXPECT_FALSE(отмена.Кнопка_отменить_сделанную_замену->isEnabled());
    EXPECT_TRUE(отмена.Надпись_ФИО_заменившего->text().isEmpty());
    const auto файл = Файл_месяца();
    EXPECT_EQ(файл->Матрица_доступности[2][12], коды::ПОД_ЗАМЕНУ);
    EXPECT_EQ(файл->Матрица_номеров_смен[2][12], смена);
    EXPECT_EQ(файл->Матрица_рабочих_мест[2][12], место);
    EXPECT_EQ(файл->Количество_замен[c], 0);
    EXPECT_TRUE(Читать_журнал_изменений(2025, 12).empty());
}

TEST_F(AdditionalShiftUi, NothingToHandOverOrToCancel) {
    auto& м = Состояние_ядра.Данные_текущей_группы;
    // Sick with no workplace, employee 2 has nothing to hand over. The form lists no candidates,
    // and its single placeholder row cannot enable assigning.
    м.Матрица_номеров_смен[2][12] = коды::БОЛЕН;
    м.Матрица_рабочих_мест[2][12] = 0;
    TForma_sotrudniki_pod_zamenu форма;
    форма.show();
    EXPECT_TRUE(форма.Кандидаты.empty());
    EXPECT_EQ(форма.Таблица_выбор_сотрудника->rowCount(), 2);
    for (int c = 1; c < 5; ++c) EXPECT_EQ(форма.Таблица_выбор_сотрудника->fill(1, c), 0x766AB0u);
    QTest::keyClick(форма.Таблица_выбор_сотрудника->bodyView(), Qt::Key_Return);
    EXPECT_FALSE(форма.Кнопка_назначить_для_замены->isEnabled());
    форма.close();

    // The cell says additional shift, but no shift is left, so the cancel form offers nothing and
    // shows no replacer.
    м.Матрица_номеров_смен[2][12] = 0;
    м.Матрица_доступности[2][12] = коды::ДОПОЛНИТЕЛЬНАЯ_СМЕНА;
    TForma_otmenit_dop_smenu отмена;
    отмена.show();
    EXPECT_FALSE(отмена.Кнопка_отменить_сделанную_замену->isEnabled());
    EXPECT_TRUE(отмена.Надпись_ФИО_заменившего->text().isEmpty());
}

// The main window puts the tab on its page and the dialogs behind the tab with shift numbers.
TEST_F(AdditionalShiftUi, MainWindowWiresTheDialogs) {
    TMainForm w;
    auto* замены = w.Frame_vkladki_zameni_i_obmeni1;
    EXPECT_NE(dynamic_cast<TFrame_vkladki_zamena_zabolevshih_sotrudnikov*>(замены->frame("Замена заболевших сотрудников")),
              nullptr);
    EXPECT_EQ(замены->pages()->tabText(0).toStdString(), "Замена сотрудников");
    auto* с_номерами = w.Frame_vkladki_rezultati_rascheta1->Frame_vkladki_s_nomerami_smen1;
    // The refill builds the shift-number grid. The double-click then opens the additional-shift
    // search form modally, and the timer reads its title and closes it.
    с_номерами->refill();
    QString показано;
    QTimer::singleShot(0, [&] {
        if (auto* ф = qobject_cast<TForma_sotrudniki_pod_zamenu*>(QApplication::activeModalWidget())) {
            показано = ф->windowTitle();
            ф->Кнопка_закрыть->click();
        }
    });
    с_номерами->Таблица_график_с_номерами_сменDblClick(2, 13);
    EXPECT_EQ(показано.toStdString(), "Поиск сотрудников для работы в дополнительную смену");
}

// What of a candidate list does not show whole: a cell's text, the grid
// beyond the form's edge, or a name beside the grid wider than its label.
QStringList Список_не_вмещается(QDialog& форма, ColorGrid* таблица, std::initializer_list<QLabel*> надписи) {
    // Gathers a message for each thing that does not show whole. An empty list means everything
    // fits.
    QStringList н = Не_вмещаются(таблица);
    // A name stands clear of the focus frame drawn 2 pixels inside its cell,
    // with a pixel of air before it.
    const QFontMetrics fm(таблица->font());
    for (int r = таблица->fixedRows(); r < таблица->rowCount(); ++r) {
        // Space a name needs: the grid's text indent, plus its width in the grid's font, plus 4.
        // With an indent of 3 and a 120-pixel name, 127 pixels fit in a 136-pixel column.
        const int нужно = таблица->bodyTextIndent() + fm.horizontalAdvance(таблица->text(r, 1)) + 4;
        if (нужно > таблица->columnWidth(1))
            н << Нехватка("имя у рамки фокуса", таблица->text(r, 1), нужно, таблица->columnWidth(1));
    }
    // The grid's rectangle in form coordinates must lie wholly inside the form.
    const QRect где(таблица->mapTo(&форма, QPoint()), таблица->size());
    if (!форма.rect().contains(где))
        н << Нехватка("таблица за краем окна", "", где.right(), форма.width() - 1);
    for (QLabel* надпись : надписи) {
        const int нужно = QFontMetrics(надпись->font()).horizontalAdvance(надпись->text());
        if (нужно > надпись->contentsRect().width())
            н << Нехватка("надпись", надпись->text(), нужно, надпись->contentsRect().width());
    }
    // Only a non-empty folder value saves a picture, after a short wait so the form has painted.
    if (const char* папка = std::getenv("KORVAN_SHOTS"); папка && *папка) {
        QTest::qWait(100);
        форма.grab().save(QString("%1/candidates-%2.png").arg(QString::fromLocal8Bit(папка), форма.objectName()));
    }
    return н;
}

// Both candidate lists show names as long as the editor takes (20
// characters) whole, in the grid and beside it, in the shipped fonts.
TEST_F(AdditionalShiftUi, BothCandidateListsShowAWholeNameOf20Characters) {
    auto& м = Состояние_ядра.Данные_текущей_группы;
    const char* const имена[] = {"Шварценеггерова Юлия", "Алексеев Константин", "Шмидт-Шахмаева Жанна",
                                 "Мещерякова Людмила Ю"};
    // Four 20-character names are given to the 8 employees in turn.
    for (int e = 1; e <= N; ++e) м.ФИО_сотрудников[e].assign(имена[(e - 1) % 4]);
    const QFont шрифт_программы = QApplication::font();
    for (const char* семейство : {"DejaVu Sans", "Liberation Sans"}) {
        QFont шрифт = шрифт_программы;
        шрифт.setFamily(семейство);
        // Each font is set for the whole application before both forms are built. The program's
        // own font is restored after the loop.
        QApplication::setFont(шрифт);
        {
            // Set again on each pass, because the candidate form of the pass before sets the
            // chosen day to 10.
            Состояние_результатов.Заменяемый_сотрудник = 2;
            Состояние_результатов.Выбранный_день = 12;
            TForma_sotrudniki_pod_zamenu форма;
            форма.setObjectName(QString("additional-shift-") + семейство);
            форма.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&форма));
            ASSERT_FALSE(форма.Кандидаты.empty());
            QTest::keyClick(форма.Таблица_выбор_сотрудника->bodyView(), Qt::Key_Return);
            ASSERT_FALSE(форма.Надпись_фио_сотрудника->text().isEmpty());
            const QStringList н = Список_не_вмещается(форма, форма.Таблица_выбор_сотрудника,
                                                      {форма.Надпись_фио_заменяемого, форма.Надпись_фио_сотрудника});
            EXPECT_TRUE(н.isEmpty()) << семейство << ":\n" << н.join('\n').toStdString();
        }
        Открыть_вкладку();
        При_форме_кандидатов([&](TForma_sotrudniki_dlya_zameni& ф) {
            ф.setObjectName(QString("replacement-") + семейство);
            ASSERT_FALSE(ф.Кандидаты.empty());
            QTest::keyClick(ф.Таблица_выбор_сотрудника->bodyView(), Qt::Key_Return);
            ASSERT_FALSE(ф.Надпись_фио_сотрудника->text().isEmpty());
            const QStringList н = Список_не_вмещается(ф, ф.Таблица_выбор_сотрудника,
                                                      {ф.Надпись_фио_заменяемого, ф.Надпись_фио_сотрудника});
            EXPECT_TRUE(н.isEmpty()) << семейство << ":\n" << н.join('\n').toStdString();
        });
        Двойной_щелчок(1, 10);
        EXPECT_EQ(показов_формы, 1);
        // Reset so that each font's pass again expects exactly one show of the candidate form.
        показов_формы = 0;
    }
    QApplication::setFont(шрифт_программы);
}

// Pictures for a look at the tab at 1366x768: KORVAN_SCREENSHOT_DIR names the folder.
TEST_F(ReplacementUi, Screenshot) {
    const char* папка = std::getenv("KORVAN_SCREENSHOT_DIR");
    if (!папка) GTEST_SKIP() << "KORVAN_SCREENSHOT_DIR not set";
    auto& м = Состояние_ядра.Данные_текущей_группы;
    Состояние_ядра.Данные_текущей_группы.Количество_сотрудников = N;
    // Employees 3 and 6 are marked on the days 8 to 12 on which they work. Employee 7 is shown as
    // replaced on day 15, with his shift cleared.
    for (int d = 8; d <= 12; ++d)
        for (int e : {3, 6})
            if (м.Матрица_номеров_смен[e][d] != 0) м.Отмечен_для_замены[e][d] = 1;
    м.Матрица_доступности[7][15] = коды::ЗАМЕНЕН;
    м.Матрица_номеров_смен[7][15] = 0;
    TMainForm w;
    w.resize(1366, 768);
    w.show();
    // Page 3 of the main window holds the replacement tab.
    w.Набор_страниц_с_вкладками_главной_формы->setCurrentIndex(3);
    QApplication::processEvents();
    auto* вкл = dynamic_cast<TFrame_vkladki_zamena_zabolevshih_sotrudnikov*>(
        w.Frame_vkladki_zameni_i_obmeni1->frame("Замена заболевших сотрудников"));
    ASSERT_NE(вкл, nullptr);
    QApplication::processEvents();
    w.grab().save(QString(папка) + "/replacement-tab.png");
    QTimer::singleShot(50, [&] {
        auto* ф = вкл->Forma_sotrudniki_dlya_zameni;
        ASSERT_NE(ф, nullptr);
        QApplication::processEvents();
        // The form is drawn over the window picture at its own screen position, giving one picture
        // of the tab with the form open.
        QPixmap всё = w.grab();
        const QPixmap форма = ф->grab();
        ф->grab().save(QString(папка) + "/replacement-candidates.png");
        QPainter p(&всё);
        p.drawPixmap(w.mapFromGlobal(ф->mapToGlobal(QPoint(0, 0))), форма);
        p.end();
        всё.save(QString(папка) + "/replacement-tab-with-form.png");
        ф->Кнопка_закрыть->click();
    });
    вкл->Таблица_вкладки_замена_заболевших_сотрудников->setCurrentCell(1, 11);
    вкл->Таблица_вкладки_замена_заболевших_сотрудниковDblClick(1, 11);
    QTimer::singleShot(50, [&] {
        auto* ф = вкл->Forma_vibor_sotrudnikov_dlia_perescheta;
        ASSERT_NE(ф, nullptr);
        // Employees 3 and 6 are chosen in the marking form before its picture is taken.
        ф->Таблица_с_сотрудникамиDblClick(3, 1);
        ф->Таблица_с_сотрудникамиDblClick(6, 1);
        QApplication::processEvents();
        ф->grab().save(QString(папка) + "/replacement-marking.png");
        ф->Кнопка_закрыть->click();
    });
    вкл->Кнопка_выделить_сотрудников_и_числа_для_заменClick();
}

}  // namespace
