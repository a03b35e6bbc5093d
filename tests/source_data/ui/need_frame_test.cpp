/*
 * Drives the need-for-employees tab and its template dialog through their widgets and checks the
 * month data they write. The two grids work as a pair: the count grid's current cell picks a day
 * and shift, and Enter on a workplace row in the other grid toggles that seat. Each test then
 * reads cell texts and fills, the flags in the month and core state, and the dialogs that
 * диалоги() records in the order they were shown.
 */
#include "source_data/ui/need_frame.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <cstdlib>

#include "core/control_state.h"
#include "core/core_state.h"
#include "platform/ui/color_grid.h"
#include "source_data/correction_cascade.h"
#include "source_data/need_edits.h"
#include "source_data/ui/need_template_form.h"
#include "tab_fixture.h"
#include "source_data/source_data_state.h"

namespace {

// Fills of the workplace grid's column 2: НУЖЕН when the workplace has a seat on the count grid's
// current day and shift, НЕ_НУЖЕН when it has none.
constexpr unsigned НУЖЕН = 0x317510, НЕ_НУЖЕН = 0xFF69B3;

class NeedFrameTest : public TabFrameTest<TFrame_vkladki_potrebnost_v_sotrudnikah> {
protected:
    ColorGrid* счетчики() const { return вкладка->Таблица_потребности_в_сотрудниках; }
    ColorGrid* места() const { return вкладка->Цветная_таблица_рабочих_мест; }
    // Enter on workplace wp while the count grid stands on day d, shift s.
    void Переключить(int wp, int d, int s) {
        счетчики()->setCurrentCell(d, s);
        места()->setCurrentCell(wp, 1);
        QTest::keyClick(места()->bodyView(), Qt::Key_Return);
    }
};

}  // namespace

// Row 0 of each grid is a header, so three workplace rows mean two workplaces and 31 count rows
// mean the 30 days of June. Day 5 shows 2 because both workplaces need shift 1; day 7 shows 0.
TEST_F(NeedFrameTest, FillShowsWorkplacesAndCountsOfTheMonth) {
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "Потребность в сотрудниках");
    EXPECT_EQ(вкладка->Надпись_таблица_потребности_в_сотрудниках->text(),
              "Таблица потребности в сотрудниках\n (Июнь 2026)");
    ASSERT_EQ(места()->rowCount(), 3);
    EXPECT_EQ(места()->text(0, 1), QString(16, ' ') + "Название рабочего места");
    EXPECT_EQ(места()->text(2, 0), "  2");
    EXPECT_EQ(места()->text(1, 1), "Касса");
    ASSERT_EQ(счетчики()->rowCount(), 31);
    ASSERT_EQ(счетчики()->columnCount(), 3);
    EXPECT_EQ(счетчики()->text(0, 2), "Смена 2");
    EXPECT_EQ(счетчики()->text(5, 0), "  5.6.2026      Пятница");
    EXPECT_EQ(счетчики()->text(5, 1), "2");
    EXPECT_EQ(счетчики()->text(7, 2), "0");
    EXPECT_EQ(счетчики()->fill(1, 1), 0xA397C7u);  // the current cell
    EXPECT_EQ(счетчики()->fill(2, 1), 0xD6CEE6u);
    EXPECT_EQ(места()->fill(1, 2), НУЖЕН);
    // Moving the count grid's current cell repaints both grids: workplace 1 has no seat on day 7,
    // and the highlight fill moves from row 1 to row 7.
    счетчики()->setCurrentCell(7, 1);
    EXPECT_EQ(места()->fill(1, 2), НЕ_НУЖЕН);
    EXPECT_EQ(счетчики()->fill(7, 1), 0xA397C7u);
    EXPECT_EQ(счетчики()->fill(1, 1), 0xD6CEE6u);
    // Saves a picture only when the screenshot environment variable is set, using its value as the
    // file name prefix.
    if (const char* снимок = std::getenv("KORVAN_SCREENSHOT")) вкладка->grab().save(QString(снимок) + "_need.png");
}

// The button is disabled only when the need is already marked and no new template exists; refill
// makes the tab reread both flags.
TEST_F(NeedFrameTest, MarkingButtonFollowsTheTemplateFlags) {
    struct Случай {
        u8 размечена, новый;
        bool разрешена;
    };
    for (const Случай с : {Случай{1, 0, false}, Случай{1, 1, true}, Случай{0, 0, true}}) {
        м().Потребность_размечена_по_шаблону = с.размечена;
        Состояние_исходных_данных.Создан_новый_шаблон = с.новый;
        вкладка->refill();
        EXPECT_EQ(вкладка->Кнопка_разметить_таблицу_потребности_в_сотрудниках_по_шаблону->isEnabled(), с.разрешена);
    }
}

TEST_F(NeedFrameTest, ToggleChangesTheSeatAndItsCount) {
    // Both flags start at 1, so the test can see that a toggle clears only the checked-data flag.
    м().Составленный_график_запомнен = 1;
    Состояние_ядра.Исходные_данные_проверены = 1;
    Переключить(2, 3, 1);
    EXPECT_EQ(м().Массив_потребности[2][3][1], 0);
    EXPECT_EQ(счетчики()->text(3, 1), "1");
    EXPECT_EQ(места()->fill(2, 2), НЕ_НУЖЕН);
    EXPECT_EQ(места()->fill(1, 2), НУЖЕН);
    EXPECT_EQ(Состояние_ядра.Исходные_данные_проверены, 0);
    EXPECT_EQ(м().Составленный_график_запомнен, 1);
    // Toggling the same seat again restores it, and the day's count goes from 1 back to 2.
    Переключить(2, 3, 1);
    EXPECT_EQ(м().Массив_потребности[2][3][1], 1);
    EXPECT_EQ(счетчики()->text(3, 1), "2");
    EXPECT_TRUE(диалоги().показы.empty());
}

TEST_F(NeedFrameTest, RefusedTogglesShowTheirTexts) {
    // Day 7 is refused before the schedule flag is set, which fixes the order of the two dialogs;
    // neither seat changes.
    Переключить(1, 7, 1);  // a day off
    м().График_составлен = 1;
    Переключить(1, 3, 1);
    ASSERT_EQ(диалоги().показы.size(), 2u);
    EXPECT_EQ(диалоги().показы[0].текст, ТЕКСТ_НЕРАБОЧИЙ_ДЕНЬ);
    EXPECT_EQ(диалоги().показы[1].вид, Вид_диалога::Информационное_сообщение);
    EXPECT_EQ(диалоги().показы[1].текст, ТЕКСТ_ГРАФИК_УЖЕ_РАССЧИТАН);
    EXPECT_EQ(м().Массив_потребности[1][3][1], 1);
    EXPECT_EQ(м().Массив_потребности[1][7][1], 0);
}

TEST_F(NeedFrameTest, MarkingFromTemplateAddsNeedForWeekendWorkAndWarns) {
    // Gives workplace 1 shift 1 and workplace 2 shift 2 on weekdays 1 to 5 only, so any Saturday
    // need must come from the marking itself.
    for (auto& место : м().Шаблон_потребности)
        for (auto& день : место) день.fill(0);
    for (int w = 1; w <= 5; ++w) м().Шаблон_потребности[1][w][1] = м().Шаблон_потребности[2][w][2] = 1;
    Состояние_исходных_данных.Создан_новый_шаблон = 1;
    вкладка->refill();
    auto* кнопка = вкладка->Кнопка_разметить_таблицу_потребности_в_сотрудниках_по_шаблону;
    ASSERT_TRUE(кнопка->isEnabled());
    кнопка->click();
    ASSERT_EQ(диалоги().показы.size(), 2u);
    EXPECT_EQ(диалоги().показы[0].текст, ТЕКСТ_РАЗМЕЧЕНО_ПО_ШАБЛОНУ);
    EXPECT_EQ(диалоги().показы[1].вид, Вид_диалога::Предупреждение);
    EXPECT_EQ(диалоги().показы[1].текст, ТЕКСТ_ДОБАВЛЕН_РАБОЧИЙ_ДЕНЬ);
    EXPECT_EQ(счетчики()->text(1, 1), "1");   // Monday from the template
    EXPECT_EQ(счетчики()->text(6, 2), "2");   // Saturday: every seat
    EXPECT_EQ(счетчики()->text(7, 1), "0");   // the day off
    // Marking disables its own button until the template changes again.
    EXPECT_FALSE(кнопка->isEnabled());

    // The button comes back after a template edit in the dialog.
    вкладка->Показать_форму_шаблона = [] {
        Переключение_шаблона_потребности(Состояние_ядра.Данные_текущей_группы, 1, 2, 2);
    };
    вкладка->Кнопка_создать_шоблон_заново->click();
    EXPECT_TRUE(кнопка->isEnabled());
    EXPECT_EQ(м().Потребность_размечена_по_шаблону, 0);
}

TEST_F(NeedFrameTest, StateDisablesButtonsInComputedMonthAndGivesTheMarkingBack) {
    // Each button's enabled state follows потр_создать_шаблон and the inverse of
    // потр_разметить_запрещено, in both directions.
    Состояние_управления с;
    с.потр_создать_шаблон = false;
    с.потр_разметить_запрещено = true;
    вкладка->Применить_состояние_управления(с);
    EXPECT_FALSE(вкладка->Кнопка_создать_шоблон_заново->isEnabled());
    EXPECT_FALSE(вкладка->Кнопка_разметить_таблицу_потребности_в_сотрудниках_по_шаблону->isEnabled());
    с.потр_создать_шаблон = true;
    с.потр_разметить_запрещено = false;
    вкладка->Применить_состояние_управления(с);
    EXPECT_TRUE(вкладка->Кнопка_создать_шоблон_заново->isEnabled());
    EXPECT_TRUE(вкладка->Кнопка_разметить_таблицу_потребности_в_сотрудниках_по_шаблону->isEnabled());
}

TEST_F(NeedFrameTest, UnknownShiftCountIsReported) {
    // The tab does not handle five shifts, so refill reports this once, with the module name in
    // the text.
    м().Количество_смен = 5;
    вкладка->refill();
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].текст,
              "Модуль: Модуль_фрейма_вкладки_потребность_в_сотрудниках. Не определено количество смен.");
}

TEST_F(NeedFrameTest, TemplateDialogTogglesTheTemplateAndItsHelp) {
    // Sunday becomes a non-working weekday, so the last toggle below is refused.
    м().Рабочие_дни_недели[7] = 0;
    TForma_Shablon форма;
    форма.show();
    auto* места_формы = форма.Таблица_рабочих_мест_формы_шаблон;
    auto* шаблон = форма.Таблица_потребности_в_сотрудниках_формы_шаблон;
    // The eight rows are the header and the seven weekdays; the three columns are the weekday name
    // and two shifts.
    ASSERT_EQ(шаблон->rowCount(), 8);
    ASSERT_EQ(шаблон->columnCount(), 3);
    EXPECT_EQ(шаблон->text(1, 0), "Понедельник");
    EXPECT_EQ(шаблон->text(7, 0), "Воскресенье");
    EXPECT_EQ(шаблон->text(0, 1), "Смена 1");
    EXPECT_EQ(шаблон->text(3, 2), "2");
    EXPECT_EQ(места_формы->fill(1, 1), 0xFEED92u);
    EXPECT_EQ(шаблон->fill(1, 1), 0xD97105u);

    шаблон->setCurrentCell(3, 2);
    места_формы->setCurrentCell(2, 1);
    QTest::keyClick(места_формы->bodyView(), Qt::Key_Return);
    // The form writes Шаблон_потребности and sets Создан_новый_шаблон, the flag that turns the
    // tab's marking button back on.
    EXPECT_EQ(м().Шаблон_потребности[2][3][2], 0);
    EXPECT_EQ(шаблон->text(3, 2), "1");
    EXPECT_EQ(места_формы->fill(2, 2), НЕ_НУЖЕН);
    EXPECT_EQ(Состояние_исходных_данных.Создан_новый_шаблон, 1);

    шаблон->setCurrentCell(7, 1);  // Sunday is not worked
    QTest::keyClick(места_формы->bodyView(), Qt::Key_Return);
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].текст, ТЕКСТ_ВЫХОДНОЙ_ДЕНЬ_НЕДЕЛИ);

    // F1 on the template grid opens the help and widens the form by 254 pixels; closing takes the
    // help away and restores the width.
    const int узкая = форма.width();
    QTest::keyClick(шаблон->bodyView(), Qt::Key_F1);
    EXPECT_TRUE(форма.Помощь_открыта());
    EXPECT_EQ(форма.Кнопка_помощь->text(), "Убрать помощь");
    EXPECT_EQ(форма.width(), узкая + 254);
    if (const char* снимок = std::getenv("KORVAN_SCREENSHOT")) форма.grab().save(QString(снимок) + "_template.png");
    форма.Кнопка_закрыть->click();
    EXPECT_FALSE(форма.Помощь_открыта());
    EXPECT_EQ(форма.width(), узкая);
    EXPECT_EQ(форма.Кнопка_помощь->text(), "Помощь");
}
