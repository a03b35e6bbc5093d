/*
 * Exercises the workplace-withdrawal tab and the working-time tab against a composed December of
 * six employees and three workplaces. The fixture fills the shared core state and saves it as the
 * month file. Each test then opens a frame, drives its grids, buttons and forms, and checks four
 * things: cell texts and colours, the dialogs recorded by `диалоги()`, the in-memory group data,
 * and what reached the month file and the change journal. Forms that run their own event loop are
 * driven by a `QTimer::singleShot` queued before the call that opens them, so the lambda runs
 * while that call is still inside. `WorkTimeUi` reuses the same month for the working-time frame.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTabWidget>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>

#include "app/main_window.h"
#include "core/data_files.h"
#include "core/core_state.h"
#include "core/refresh.h"
#include "core/shift_times.h"
#include "core/ui/tab_frame.h"
#include "plan_execution/ui/replacement_frame.h"
#include "plan_execution/ui/reseating_form.h"
#include "plan_execution/ui/withdrawal_frame.h"
#include "plan_execution/ui/work_time_frame.h"
#include "plan_execution/withdrawal.h"
#include "plan_execution/work_time.h"
#include "platform/ui/color_grid.h"
#include "platform/ui/veto_tab_widget.h"
#include "support/plan_tab_fixture.h"
#include "results/results_state.h"
#include "plan_execution/plan_execution_state.h"

namespace {

// Six employees: grids with a header row therefore have N + 1 rows.
constexpr int N = 6;

// December 2025, composed: employee e works shift (e + d) % 3 + 1 at
// workplace 1 (employees 1..3) or 2 (4..6) except every fourth day, on which
// he is off; workplace 3 stays empty.
class WithdrawalUi : public PlanTabTest<TFrame_vkladki_pereschet_grafika,
                                        &TFrame_vkladki_pereschet_grafika::Таблица_выбора_параметров_пересчета_графика> {
protected:
    // The base setup runs first so the core state exists before the month is composed into it.
    void SetUp() override {
        PlanTabTest::SetUp();
        auto& м = Состояние_ядра.Данные_текущей_группы;
        // The first lambda maps employees 1..3 to workplace 1 and 4..6 to workplace 2 via (e - 1)
        // / 3 + 1. The second records 8 worked hours on every day that is not a day off, which the
        // working-time tests read back as "08:00".
        Составленный_декабрь(N, 3, [](int e) { return (e - 1) / 3 + 1; }, [&м](int e, int d, bool выходной) {
            if (!выходной) м.Отработано_часов[e][d] = 8;
        });
        // Workplace indices start at 1, hence `места[w - 1]`; all three workplaces are put into
        // the catalogue's first group.
        static const char* const места[3] = {"Касса", "Склад", "Зал"};
        for (int w = 1; w <= 3; ++w) {
            м.Названия_рабочих_мест[w].assign(места[w - 1]);
            м.Группы_рабочих_мест[w] =
                static_cast<i16>(Состояние_ядра.Запись_поддержки_каталога.Идентификаторы_групп[1]);
        }
        // Saving here makes the month file exist, so tests can compare `Файл_месяца()` against
        // what the tab writes.
        Сохранить_декабрь();
    }
    // Runs `действие` on the exclusion form once it is shown.
    void При_форме_исключения(std::function<void(TForma_iskluchenie_rabochih_mest&)> действие) {
        // The timer is queued before the click because the form's loop must already be running
        // when the action fires. If the action leaves the form open, it is closed so the opening
        // call can return. A failed ASSERT here only leaves the lambda.
        QTimer::singleShot(0, [this, действие] {
            auto* ф = вкладка->Forma_iskluchenie_rabochih_mest;
            ASSERT_NE(ф, nullptr);
            действие(*ф);
            if (ф->isVisible()) ф->Кнопка_закрыть->click();
        });
        вкладка->Кнопка_выделение_рабочих_мест_и_чиселClick();
    }
};

// Column 0 and 1 precede the days, so day d is column d + 1 and the 31 days fill columns 2..32,
// giving 33 columns.
TEST_F(WithdrawalUi, TabShowsShiftsAndTheBoxOnlyInMergedMonths) {
    // Employee 2 is marked with -1 on day 3; the grid prints it as " -1" in column 4.
    Состояние_ядра.Данные_текущей_группы.Матрица_номеров_смен[2][3] = -1;  // sick
    Открыть_вкладку();
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "Замены на рабочих местах");
    EXPECT_EQ(вкладка->Надпись_таблица_замен_на_рабочих_местах->text().toStdString(),
              "Таблица замены сотрудников при отсутствующих рабочих местах (Декабрь 2025)");
    ASSERT_EQ(т->rowCount(), N + 1);
    ASSERT_EQ(т->columnCount(), 33);
    EXPECT_EQ(т->text(1, 2).toStdString(), " 3");  // (1 + 1) % 3 + 1
    // Employee 3 on day 1: (3 + 1) % 4 == 0, so it is a day off and the cell is blank.
    EXPECT_EQ(т->text(3, 2).toStdString(), "");     // day off
    EXPECT_EQ(т->text(2, 4).toStdString(), " -1");
    // Employee 2, day 2 is a day off ((2 + 2) % 4 == 0); its cell keeps the ordinary colour.
    EXPECT_EQ(т->fill(2, 3), цвета_изъятия::ОБЫЧНАЯ);
    EXPECT_TRUE(вкладка->Кнопка_выделение_рабочих_мест_и_чисел->isEnabled());
    // The shift-length box stays disabled until the month is merged; setting `Объединенный_график`
    // only takes effect after `refill()`.
    EXPECT_FALSE(вкладка->Флажок_отмены_критерия_продолжительности_смен->isEnabled());

    Состояние_ядра.Данные_текущей_группы.Объединенный_график = 1;
    вкладка->refill();
    ASSERT_TRUE(вкладка->Флажок_отмены_критерия_продолжительности_смен->isEnabled());
    // Ticking the box writes the flag into the group data and marks the data as changed.
    вкладка->Флажок_отмены_критерия_продолжительности_смен->click();
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Отменить_критерий_продолжительности_смен, 1);
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 1);
}

TEST_F(WithdrawalUi, ExclusionFormRefusesThenMarksAndSaves) {
    auto& м = Состояние_ядра.Данные_текущей_группы;
    // This stale mark on employee 1, day 30 must be gone afterwards in memory and in the file, so
    // accepting the form replaces all marks rather than adding to them.
    м.Оставшиеся_без_рабочего_места[1][30] = 1;  // an old mark
    Открыть_вкладку();
    bool показана = false;
    При_форме_исключения([&](TForma_iskluchenie_rabochih_mest& ф) {
        показана = true;
        EXPECT_EQ(ф.width(), 860);
        // Four rows: a header plus the three workplaces.
        EXPECT_EQ(ф.Таблица_выбора_рабочих_мест_для_исключения->rowCount(), 4);
        EXPECT_EQ(ф.Таблица_выбора_рабочих_мест_для_исключения->text(2, 1).toStdString(), "Склад");
        // A double click toggles a workplace: the picture in column 2 appears for the chosen row
        // only.
        ф.Таблица_выбора_рабочих_мест_для_исключенияDblClick(2, 1);  // workplace 2 "Склад"
        EXPECT_FALSE(ф.Таблица_выбора_рабочих_мест_для_исключения->picture(2, 2).isNull());
        EXPECT_TRUE(ф.Таблица_выбора_рабочих_мест_для_исключения->picture(1, 2).isNull());
        // No list touched yet.
        ф.Кнопка_выделить_и_закрыть->click();
        EXPECT_EQ(диалоги().показы.back().текст, ТЕКСТ_НЕ_ЗАДАНА_ДАТА);
        // Range 5..10; a start after the end is refused and clears the acceptance.
        ф.Комбинированный_список_начало_пересчета->setCurrentIndex(4);
        ф.Комбинированный_список_начало_пересчетаSelect(4);
        ф.Комбирированный_список_окончание_пересчета->setCurrentIndex(9);
        ф.Комбирированный_список_окончание_пересчетаSelect(9);
        // Picking index 20 (day 21) as the start while the end is day 10 is refused: the start
        // list returns to index 4 and the range stops being accepted.
        ф.Комбинированный_список_начало_пересчетаSelect(20);
        EXPECT_EQ(диалоги().показы.back().текст, ТЕКСТ_НАЧАЛО_БОЛЬШЕ_КОНЦА);
        EXPECT_EQ(ф.Комбинированный_список_начало_пересчета->currentIndex(), 4);
        EXPECT_FALSE(ф.Диапазон_принят());
        ф.Кнопка_выделить_и_закрыть->click();
        EXPECT_EQ(диалоги().показы.back().текст, ТЕКСТ_НЕ_ЗАДАНА_ДАТА);
        // Re-selecting the end restores an accepted range 5..10.
        ф.Комбирированный_список_окончание_пересчетаSelect(9);
        // No workplace chosen.
        ф.Таблица_выбора_рабочих_мест_для_исключенияDblClick(2, 1);
        ф.Кнопка_выделить_и_закрыть->click();
        EXPECT_EQ(диалоги().показы.back().текст, ТЕКСТ_НЕ_ВЫБРАНО_РАБОЧЕЕ_МЕСТО);
        EXPECT_TRUE(ф.isVisible());
        ф.Таблица_выбора_рабочих_мест_для_исключенияDblClick(2, 1);
        ф.Кнопка_выделить_и_закрыть->click();
    });
    ASSERT_TRUE(показана);
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 1);
    // Employees 4..6 sit at workplace 2: days 5..10 except their days off.
    for (int e = 1; e <= N; ++e)
        for (int d = 1; d <= 31; ++d) {
            // Example: employee 4 on day 8 has (4 + 8) % 4 == 0, a day off, so it stays unmarked.
            // Employee 5 on day 6 is marked.
            const bool ожидается = e >= 4 && d >= 5 && d <= 10 && (e + d) % 4 != 0;
            EXPECT_EQ(м.Оставшиеся_без_рабочего_места[e][d], ожидается ? 1 : 0) << e << " " << d;
        }
    // Employee 4, day 5 sits in column 6.
    EXPECT_EQ(т->fill(4, 5 + 1), цвета_изъятия::ОТМЕЧЕНА);
    EXPECT_EQ(т->fill(1, 5 + 1), цвета_изъятия::ОБЫЧНАЯ);
    EXPECT_EQ(Файл_месяца()->Оставшиеся_без_рабочего_места[4][5], 1);
    EXPECT_EQ(Файл_месяца()->Оставшиеся_без_рабочего_места[1][30], 0);
}

TEST_F(WithdrawalUi, ClearingInformsAsksAndSaves) {
    auto& м = Состояние_ядра.Данные_текущей_группы;
    Открыть_вкладку();
    // With no marks the first click only informs; exactly one information dialog is recorded and
    // no question is asked.
    вкладка->Кнопка_очистить_таблицуClick();
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Информационное_сообщение);
    EXPECT_EQ(диалоги().показы[0].текст, ТЕКСТ_ТАБЛИЦА_РАБОЧИХ_МЕСТ_ОЧИЩЕНА);
    м.Оставшиеся_без_рабочего_места[3][7] = 1;
    // The queued answer is consumed by the next question; 1 keeps the mark.
    диалоги().ответить(1);  // "Нет"
    вкладка->Кнопка_очистить_таблицуClick();
    EXPECT_EQ(м.Оставшиеся_без_рабочего_места[3][7], 1);
    // The file is saved with the mark set, so the later zero in the file proves that clearing
    // writes the file itself.
    Сохранить_файл_с_данными_текущей_группы(Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц);
    диалоги().ответить(0);  // "Да"
    вкладка->Кнопка_очистить_таблицуClick();
    EXPECT_EQ(м.Оставшиеся_без_рабочего_места[3][7], 0);
    EXPECT_EQ(Файл_месяца()->Оставшиеся_без_рабочего_места[3][7], 0);
}

TEST_F(WithdrawalUi, DoubleClicksNameTheWorkplaceOrOpenTheReseating) {
    auto& м = Состояние_ядра.Данные_текущей_группы;
    Открыть_вкладку();
    // Employee 1 works on day 1 ((1 + 1) % 4 != 0), so the double click names his workplace.
    вкладка->Таблица_выбора_параметров_пересчета_графикаDblClick(1, 2);  // employee 1, day 1: workplace 1
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].текст, "Рабочее место: Касса");
    // Employee 3, day 1 is a day off: no dialog is added, the count stays at 1.
    вкладка->Таблица_выбора_параметров_пересчета_графикаDblClick(3, 2);  // day off
    EXPECT_EQ(диалоги().показы.size(), 1u);

    // Employee 4 (shift 1 at workplace 2 on day 5) is left without a place; he
    // takes the place of employee 1 (shift 1 at workplace 1).
    м.Оставшиеся_без_рабочего_места[4][5] = 1;
    м.Отменить_критерий_продолжительности_смен = 1;
    // The cells are refilled so the new mark is drawn before the double click that opens the form.
    вкладка->Заполнение_ячеек_таблицы_замен_на_рабочих_местах();
    bool показана = false;
    QTimer::singleShot(0, [&] {
        auto* ф = вкладка->Forma_iziatiia_rabochih_mest;
        ASSERT_NE(ф, nullptr);
        показана = true;
        // While the reseating form is open, the source cell has its own colour; it returns to
        // ordinary after closing.
        EXPECT_EQ(т->fill(4, 6), цвета_изъятия::ФОРМА_ОТКРЫТА);
        EXPECT_EQ(ф->Надпись_ФИО_получающего->text().toStdString(), "Кузнецов М.Н.");
        EXPECT_EQ(ф->Дата_замены->text().toStdString(), "05.12.2025");
        EXPECT_EQ(ф->Надпись_отсутствующее_рабочее_место->text().toStdString(), "Склад");
        // Candidate rows follow the header, so candidate k sits in row k + 1.
        int строка = 0;
        for (std::size_t k = 0; k < ф->Кандидаты.size(); ++k)
            if (ф->Кандидаты[k].Сотрудник == 1) строка = static_cast<int>(k) + 1;
        ASSERT_GT(строка, 0);
        // Assigning stays disabled until a candidate is double-clicked.
        EXPECT_FALSE(ф->Кнопка_назначить_для_освобождения->isEnabled());
        ф->Таблица_поиска_сотрудника_формы_изъятия_рабочего_местаDblClick(строка, 1);
        EXPECT_EQ(ф->Надпись_рабочее_место_выбранного->text().toStdString(), "Касса");
        EXPECT_FALSE(ф->Кнопка_предоставить_выходной->isEnabled());
        // Assigning shows the candidate's release count (1) in column 3 and disables the button
        // again.
        ф->Кнопка_назначить_для_освобождения->click();
        EXPECT_EQ(ф->Таблица_поиска_сотрудника_формы_изъятия_рабочего_места->text(строка, 3).toStdString(),
                  "      1");
        EXPECT_FALSE(ф->Кнопка_назначить_для_освобождения->isEnabled());
        ф->Кнопка_закрыть->click();
    });
    вкладка->Таблица_выбора_параметров_пересчета_графикаDblClick(4, 6);
    ASSERT_TRUE(показана);
    // Opening the form records the employee and the day in the shared execution and results state.
    EXPECT_EQ(Состояние_исполнения_плана.Сотрудник_без_рабочего_места, 4);
    EXPECT_EQ(Состояние_результатов.Выбранный_день, 5);
    EXPECT_EQ(т->fill(4, 6), цвета_изъятия::ОБЫЧНАЯ);
    const auto файл = Файл_месяца();
    // Employee 4 takes workplace 1, shift 1 on day 5. Placement is indexed workplace, day, shift.
    // Workplace 2 is left empty, employee 1 loses his shift and gains a release, and the mark is
    // cleared.
    EXPECT_EQ(файл->Матрица_рабочих_мест[4][5], 1);
    EXPECT_EQ(файл->Матрица_номеров_смен[4][5], 1);
    EXPECT_EQ(файл->Расстановка_по_рабочим_местам[1][5][1], 4);
    EXPECT_EQ(файл->Расстановка_по_рабочим_местам[2][5][1], 0);
    EXPECT_EQ(файл->Матрица_номеров_смен[1][5], 0);
    EXPECT_EQ(файл->Количество_освобождений[1], 1);
    EXPECT_EQ(файл->Оставшиеся_без_рабочего_места[4][5], 0);
    const auto журнал = Читать_журнал_изменений(2025, 12);
    // Two journal entries: employee 4 assigned to himself, then employee 1 released with nobody
    // assigned.
    ASSERT_EQ(журнал.size(), 2u);
    EXPECT_EQ(журнал[0].Освобожденный, 4);
    EXPECT_EQ(журнал[0].Назначенный, 4);
    EXPECT_EQ(журнал[1].Освобожденный, 1);
    EXPECT_EQ(журнал[1].Назначенный, 0);
}

TEST_F(WithdrawalUi, MarkedCellWithoutAShiftOpensNothing) {
    auto& м = Состояние_ядра.Данные_текущей_группы;
    // A hand-over after the marking zeroed the workplace and kept the mark.
    м.Оставшиеся_без_рабочего_места[3][2] = 1;
    м.Матрица_рабочих_мест[3][2] = 0;
    Открыть_вкладку();
    вкладка->Таблица_выбора_параметров_пересчета_графикаDblClick(3, 3);
    EXPECT_TRUE(диалоги().показы.empty());
    EXPECT_EQ(вкладка->Forma_iziatiia_rabochih_mest, nullptr);
    // Without a month file even a working, unmarked cell gives no dialog.
    Состояние_ядра.Нет_файла_данных_месяца = 1;
    вкладка->Таблица_выбора_параметров_пересчета_графикаDblClick(1, 2);
    EXPECT_TRUE(диалоги().показы.empty());
}

// The marking forms' grids: 208 and 310 pixels (more only when a name widens
// its column), and with every column in view, so they never scroll sideways,
// whether or not the rows need the vertical scroll bar.
TEST_F(WithdrawalUi, MarkingFormGridsKeepTheirWidthAndNeverScrollSideways) {
    auto& м = Состояние_ядра.Данные_текущей_группы;
    // Returns the visibility of the grid's own horizontal and vertical scroll bars. Only direct
    // children are searched, so bars inside nested widgets are not counted.
    auto полосы = [](ColorGrid* г) {
        std::pair<bool, bool> видны{false, false};  // horizontal, vertical
        for (auto* b : г->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
            (b->orientation() == Qt::Horizontal ? видны.first : видны.second) = b->isVisible();
        return видны;
    };
    // A short and a long name are tried so `widthGrowth()` covers the case where a name widens its
    // column.
    for (const char* имя : {"Ли А.", "Константинопольская-Щедрина А.В."}) {
        for (int e = 1; e <= 93; ++e) м.ФИО_сотрудников[e].assign(имя);
        for (int w = 1; w <= 12; ++w) м.Названия_рабочих_мест[w].assign(имя);
        // 6 employees fit without a vertical bar; 93 need one. The exclusion grid is only checked
        // for the horizontal bar.
        for (const int сотрудников : {6, 93}) {
            м.Количество_сотрудников = сотрудников;
            м.Количество_рабочих_мест = сотрудников == 6 ? 3 : 12;
            {
                // Each form lives in its own block so it is destroyed before the next size is
                // tried.
                TForma_vibor_sotrudnikov_dlia_perescheta ф;
                ф.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&ф));
                auto* г = ф.Таблица_с_сотрудниками;
                EXPECT_EQ(г->width(), 208 + г->widthGrowth()) << имя;
                EXPECT_EQ(полосы(г), std::make_pair(false, сотрудников == 93)) << имя << " " << сотрудников;
                // Pictures are saved only when the variable names a folder.
                if (const char* снимки = std::getenv("KORVAN_SHOTS"))
                    ф.grab().save(QString("%1/marking-%2.png").arg(снимки).arg(сотрудников));
            }
            {
                TForma_iskluchenie_rabochih_mest ф;
                ф.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&ф));
                auto* г = ф.Таблица_выбора_рабочих_мест_для_исключения;
                EXPECT_EQ(г->width(), 310 + г->widthGrowth()) << имя;
                EXPECT_FALSE(полосы(г).first) << имя;
                if (const char* снимки = std::getenv("KORVAN_SHOTS"))
                    ф.grab().save(QString("%1/exclusion-%2.png").arg(снимки).arg(сотрудников));
            }
        }
    }
}

// ---- Working time -------------------------------------------------------------

class WorkTimeUi : public WithdrawalUi {
protected:
    void Открыть() {
        рамка = std::make_unique<TFrame_vkladki_uchet_rabochego_vremeni>();
        // The first-draw counter is reset before `activate()` so each test's frame starts as if
        // drawn for the first time.
        Состояние_ядра.Счетчик_первой_отрисовки_вкладок = 0;
        ASSERT_TRUE(рамка->activate());
    }
    // Chooses day 5, shift 1: employee 1 at workplace 1, employee 4 at 2, 3 empty.
    void Выбрать_день() {
        // Row 5 is day 5 and column 1 is shift 1; the current cell is set first because the
        // double-click handler is called directly.
        рамка->Таблица_дней_планирования_и_смен->setCurrentCell(5, 1);
        рамка->Таблица_дней_планирования_и_сменDblClick(5, 1);
    }
    void Ввести(const char* часы, const char* минуты) {
        рамка->Поле_ввода_новое_количество_часов->setText(часы);
        рамка->Поле_ввода_новое_количество_минут->setText(минуты);
        // Both fields are filled before the button so the handler reads the new hours and minutes
        // together.
        рамка->Кнопка_изменитьClick();
    }
    std::unique_ptr<TFrame_vkladki_uchet_rabochego_vremeni> рамка;
};

TEST_F(WorkTimeUi, GridsShowTheSeatingOfTheChosenDayAndShift) {
    Открыть();
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "Учет рабочего времени");
    auto* дни = рамка->Таблица_дней_планирования_и_смен;
    auto* места = рамка->Таблица_рабочих_мест_и_сотрудников;
    // 32 rows hold a header plus 31 days; 4 columns hold the day plus three shifts.
    ASSERT_EQ(дни->rowCount(), 32);
    ASSERT_EQ(дни->columnCount(), 4);
    EXPECT_EQ(дни->text(0, 2).toStdString(), "2-я см.");
    EXPECT_EQ(дни->text(9, 0).toStdString(), "    9");
    Выбрать_день();
    EXPECT_EQ(рамка->Надпись_дата->text().toStdString(), "Дата: 05.12.2025");
    EXPECT_EQ(рамка->Надпись_смена->text().toStdString(), "Смена: 1-я");
    EXPECT_EQ(места->text(1, 1).toStdString(), "Касса");
    EXPECT_EQ(места->text(1, 2).toStdString(), "Иванова А.В.");
    // Time cells are right-aligned as 19 spaces followed by HH:MM.
    EXPECT_EQ(места->text(1, 3).toStdString(), std::string(19, ' ') + "08:00");
    EXPECT_EQ(места->text(2, 2).toStdString(), "Кузнецов М.Н.");
    EXPECT_EQ(места->text(3, 1).toStdString(), "Зал");
    EXPECT_EQ(места->text(3, 2).toStdString(), "");
    EXPECT_EQ(дни->fill(5, 1), 0x531955u);

    // Clicking the time column of an occupied workplace selects its employee, shows the change
    // button and prefills the hours.
    рамка->Таблица_рабочих_мест_и_сотрудниковClick(1, 3);
    EXPECT_EQ(рамка->Выбранный_сотрудник(), 1);
    EXPECT_FALSE(рамка->Кнопка_изменить->isHidden());
    EXPECT_EQ(рамка->Поле_ввода_новое_количество_часов->text().toStdString(), "08");
    // An empty workplace clears the selection and hides the button.
    рамка->Таблица_рабочих_мест_и_сотрудниковClick(3, 3);  // the empty workplace
    EXPECT_EQ(рамка->Выбранный_сотрудник(), 0);
    EXPECT_TRUE(рамка->Кнопка_изменить->isHidden());
}

TEST_F(WorkTimeUi, ChangeChecksConfirmsAndWrites) {
    auto& м = Состояние_ядра.Данные_текущей_группы;
    м.Отметки_измененных_дней[1][5] = 1;
    Открыть();
    Выбрать_день();
    рамка->Таблица_рабочих_мест_и_сотрудниковClick(1, 3);
    // 25 hours is refused with an error, while 24:00 is accepted below, so 24 is the largest hour
    // count that passes.
    Ввести("25", "0");
    EXPECT_EQ(диалоги().показы.back().вид, Вид_диалога::Сообщение_об_ошибке);
    Ввести("08", "00");
    // Entering the current time reports no change and leaves the data untouched.
    EXPECT_EQ(диалоги().показы.back().текст, ТЕКСТ_БЕЗ_ИЗМЕНЕНИЯ);
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 0);

    // Answer 0 refuses the confirmation: the hours field reverts to "08" and the data keep 8
    // hours.
    диалоги().ответить(0);  // refused
    Ввести("9", "30");
    EXPECT_EQ(диалоги().показы.back().текст, ТЕКСТ_ПОДТВЕРДИТЬ_ИЗМЕНЕНИЕ);
    EXPECT_EQ(рамка->Поле_ввода_новое_количество_часов->text().toStdString(), "08");
    EXPECT_EQ(м.Отработано_часов[1][5], 8);

    диалоги().ответить(1);  // confirmed
    Ввести("24", "0");
    EXPECT_EQ(м.Отработано_часов[1][5], 24);
    EXPECT_EQ(м.Отработано_минут[1][5], 0);
    // A confirmed change clears the changed-day mark set at the start and refreshes the grid cell.
    EXPECT_EQ(м.Отметки_измененных_дней[1][5], 0);
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 1);
    EXPECT_EQ(рамка->Таблица_рабочих_мест_и_сотрудников->text(1, 3).toStdString(), std::string(19, ' ') + "24:00");
}

TEST_F(WorkTimeUi, WithoutAMonthFileTheGridsShrink) {
    Состояние_ядра.Нет_файла_данных_месяца = 1;
    Открыть();
    // Without a month file both grids shrink to two rows and the day grid is disabled.
    EXPECT_EQ(рамка->Таблица_дней_планирования_и_смен->rowCount(), 2);
    EXPECT_EQ(рамка->Таблица_рабочих_мест_и_сотрудников->rowCount(), 2);
    EXPECT_FALSE(рамка->Таблица_дней_планирования_и_смен->isEnabled());
}

TEST_F(WorkTimeUi, AShiftCountWithoutADayGridClearsWhatWasShown) {
    Открыть();
    Выбрать_день();
    рамка->Таблица_рабочих_мест_и_сотрудниковClick(1, 3);
    ASSERT_EQ(рамка->Выбранный_сотрудник(), 1);
    // Both 0 and 5 shifts count as undefined; each must clear the earlier selection and the date
    // label.
    for (const i16 смен : {i16{0}, i16{5}}) {
        Состояние_ядра.Данные_текущей_группы.Количество_смен = смен;
        рамка->refill();
        EXPECT_EQ(диалоги().показы.back().вид, Вид_диалога::Простое_сообщение);
        EXPECT_EQ(диалоги().показы.back().текст, ТЕКСТ_НЕ_ОПРЕДЕЛЕНО_СМЕН);
        // Nothing of the month before stays to be chosen or changed.
        auto* дни = рамка->Таблица_дней_планирования_и_смен;
        auto* места = рамка->Таблица_рабочих_мест_и_сотрудников;
        EXPECT_EQ(дни->rowCount(), 2);
        EXPECT_FALSE(дни->isEnabled());
        EXPECT_EQ(места->rowCount(), 2);
        EXPECT_EQ(места->text(1, 1).toStdString(), "");
        EXPECT_EQ(рамка->Выбранный_сотрудник(), 0);
        EXPECT_TRUE(рамка->Кнопка_изменить->isHidden());
        EXPECT_EQ(рамка->Надпись_дата->text().toStdString(), "");
        // A double click on the disabled, shrunk day grid must not bring the date back.
        рамка->Таблица_дней_планирования_и_сменDblClick(1, 1);
        EXPECT_EQ(рамка->Надпись_дата->text().toStdString(), "");
    }
    // A valid count brings the grids back.
    Состояние_ядра.Данные_текущей_группы.Количество_смен = 3;
    рамка->refill();
    EXPECT_EQ(рамка->Таблица_дней_планирования_и_смен->columnCount(), 4);
    EXPECT_TRUE(рамка->Таблица_дней_планирования_и_смен->isEnabled());
}

// Pictures for a look at the tabs at 1366x768: KORVAN_SCREENSHOT_DIR names the folder.
TEST_F(WithdrawalUi, Screenshot) {
    const char* папка = std::getenv("KORVAN_SCREENSHOT_DIR");
    if (!папка) GTEST_SKIP() << "KORVAN_SCREENSHOT_DIR not set";
    auto& м = Состояние_ядра.Данные_текущей_группы;
    // Employees 4..6 are marked on every day 8..14 on which they have a shift, so the tab shows
    // coloured cells.
    for (int e = 4; e <= 6; ++e)
        for (int d = 8; d <= 14; ++d)
            if (м.Матрица_номеров_смен[e][d] > 0) м.Оставшиеся_без_рабочего_места[e][d] = 1;
    TMainForm w;
    w.resize(1366, 768);
    w.show();
    // Page 3 is the main form's page holding the frame with these tabs.
    w.Набор_страниц_с_вкладками_главной_формы->setCurrentIndex(3);
    auto* страницы = w.Frame_vkladki_zameni_i_obmeni1->pages();
    auto* вкл = dynamic_cast<TFrame_vkladki_pereschet_grafika*>(
        w.Frame_vkladki_zameni_i_obmeni1->frame("Замены на рабочих местах"));
    ASSERT_NE(вкл, nullptr);
    страницы->setCurrentWidget(вкл);
    QApplication::processEvents();
    w.grab().save(QString(папка) + "/withdrawal-tab.png");
    // Queued before the double click below, which opens the reseating form; the 50 ms delay gives
    // the form time to lay out before it is grabbed.
    QTimer::singleShot(50, [&] {
        auto* ф = вкл->Forma_iziatiia_rabochih_mest;
        ASSERT_NE(ф, nullptr);
        ф->Таблица_поиска_сотрудника_формы_изъятия_рабочего_местаDblClick(1, 1);
        QApplication::processEvents();
        QPixmap всё = w.grab();
        const QPixmap форма = ф->grab();
        форма.save(QString(папка) + "/withdrawal-reseating.png");
        QPainter p(&всё);
        // The form's origin is mapped from screen to window coordinates so its picture lands where
        // it appears over the tab.
        p.drawPixmap(w.mapFromGlobal(ф->mapToGlobal(QPoint(0, 0))), форма);
        p.end();
        всё.save(QString(папка) + "/withdrawal-tab-with-form.png");
        ф->Кнопка_закрыть->click();
    });
    // Employee 4, day 9 is column 10: a working day ((4 + 9) % 4 == 1) inside the marked range, so
    // the double click opens the reseating form.
    вкл->Таблица_выбора_параметров_пересчета_графика->setCurrentCell(4, 10);
    вкл->Таблица_выбора_параметров_пересчета_графикаDblClick(4, 10);
    QTimer::singleShot(50, [&] {
        auto* ф = вкл->Forma_iskluchenie_rabochih_mest;
        ASSERT_NE(ф, nullptr);
        ф->Таблица_выбора_рабочих_мест_для_исключенияDblClick(2, 1);
        QApplication::processEvents();
        ф->grab().save(QString(папка) + "/withdrawal-exclusion.png");
        ф->Кнопка_закрыть->click();
    });
    // The exclusion form's timer is queued just before this click for the same reason.
    вкл->Кнопка_выделение_рабочих_мест_и_чиселClick();

    auto* время = dynamic_cast<TFrame_vkladki_uchet_rabochego_vremeni*>(
        w.Frame_vkladki_zameni_i_obmeni1->frame("Учет рабочего времени"));
    ASSERT_NE(время, nullptr);
    страницы->setCurrentWidget(время);
    QApplication::processEvents();
    // Selects day 5, shift 1 and employee 1, as `Выбрать_день` does in `WorkTimeUi`, before the
    // last picture.
    время->Таблица_дней_планирования_и_смен->setCurrentCell(5, 1);
    время->Таблица_дней_планирования_и_сменDblClick(5, 1);
    время->Таблица_рабочих_мест_и_сотрудниковClick(1, 3);
    QApplication::processEvents();
    w.grab().save(QString(папка) + "/withdrawal-work-time.png");
}

}  // namespace
