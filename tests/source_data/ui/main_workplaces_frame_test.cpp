/*
 * Exercises the main-workplaces tab through the same grid fixture on 6 employees and 4 workplaces,
 * with replacement policy 2. Grid row r is workplace r − 1 and column c is employee c − 2, past
 * two header rows and three fixed columns. Tests mark pairs with ГЛ, ВТ or НК, show the tab, then
 * drive double clicks, Enter, the menu item and the clear button. They check codes, the Глв
 * counts, fills, change flags and the recorded dialogs. Policy 1 hides the table.
 */
#include "source_data/ui/main_workplaces_frame.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <cstdlib>
#include <memory>

#include "core/control_state.h"
#include "grid_tab_fixture.h"
#include "support/ui_events.h"
#include "core/core_state.h"

namespace {

// Codes read from Матрица_главных_рабочих_мест. ГЛ and ВТ fill ГЛАВНОЕ and ВТОРОЕ, and both count
// in the Глв column and the employee's header count. НК fills НЕ_КОМПЕТЕНТЕН and blocks marking,
// and 0 is unmarked.
constexpr i32 НК = 10000000;
constexpr i32 ГЛ = -99999;
constexpr i32 ВТ = -9999;
constexpr unsigned БЕЗ_ОТМЕТКИ = 0xADA709;
constexpr unsigned НЕ_КОМПЕТЕНТЕН = 0xDA242C;
constexpr unsigned ГЛАВНОЕ = 0x317510;
constexpr unsigned ВТОРОЕ = 0xFFE93A;
// Appears on the cursor cell only in a month not yet computed.
constexpr unsigned ТЕКУЩАЯ = 0x818B14;
const std::string ЗАПРЕТ = "График за этот месяц уже рассчитан. Редактирование этих данных невозможно.";

using MainWorkplacesTabBase =
    GridTabTest<TFrame_vkladki_tablisa_glavnih_rabochih_mest,
                &TFrame_vkladki_tablisa_glavnih_rabochih_mest::Таблица_главных_рабочих_мест>;

class MainWorkplacesTab : public MainWorkplacesTabBase {
protected:
    void SetUp() override {
        MainWorkplacesTabBase::SetUp();
        Открыть(6, 4);
    }
    // Policy 2 is reapplied after every reload, the screenshot's Открыть(40, 6) included, because
    // the base Открыть replaces the whole month.
    void Открыть(int сотрудников, int мест) override {
        MainWorkplacesTabBase::Открыть(сотрудников, мест);
        Состояние_ядра.Данные_текущей_группы.Политика_замены_рабочих_мест = 2;
    }
    // Index order is workplace then employee, both from 1.
    i32& Код(int wp, int e) { return Состояние_ядра.Данные_текущей_группы.Матрица_главных_рабочих_мест[wp][e]; }
};

TEST_F(MainWorkplacesTab, FillShowsTheMarks) {
    // Employee 2 gets ГЛ at workplace 1 and ВТ at workplace 2, employee 5 gets ГЛ at workplace 1,
    // and employee 4 is not competent at workplace 3. So Глв reads 2, 1 and 0 for workplaces 1, 2
    // and 4, and employee 2's header count is 2.
    Код(1, 2) = ГЛ;
    Код(2, 2) = ВТ;
    Код(1, 5) = ГЛ;
    Код(3, 4) = НК;
    Показать();
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "Таблица главных рабочих мест");
    EXPECT_EQ(вкладка->Надпись_таблица_главных_рабочих_мест_для_сотрудников->text().toStdString(),
              "Таблица главных рабочих мест для сотрудников (Июнь 2026)");
    // 6 rows are 2 header rows plus 4 workplaces; 9 columns are 3 fixed columns plus 6 employees.
    ASSERT_EQ(таблица->rowCount(), 6);
    ASSERT_EQ(таблица->columnCount(), 9);
    EXPECT_EQ(таблица->fixedRows(), 2);
    EXPECT_EQ(таблица->fixedColumns(), 3);
    // Laid-out column widths are checked here, unlike the requested widths on the competence tab.
    for (auto [столбец, ширина] : {std::pair{0, 25}, {1, 242}, {2, 30}, {3, 158}})
        EXPECT_EQ(таблица->columnWidth(столбец), ширина);
    EXPECT_EQ(Текст(1, 1), "                Название рабочего места");
    EXPECT_EQ(Текст(1, 2), "Глв");
    EXPECT_EQ(Текст(2, 0), "  1");
    EXPECT_EQ(Текст(2, 1), "Касса");
    EXPECT_EQ(Текст(2, 2), "    2");
    EXPECT_EQ(Текст(3, 2), "    1");
    EXPECT_EQ(Текст(5, 2), "    0");
    EXPECT_EQ(Текст(0, 4), "2.  Сотрудник 2");
    EXPECT_EQ(Текст(1, 4), std::string(21, ' ') + "2");
    EXPECT_EQ(Текст(1, 3), std::string(21, ' ') + "0");
    EXPECT_TRUE(Текст(2, 4).empty());
    // (2, 3), workplace 1 of employee 1, is the starting current cell.
    EXPECT_EQ(таблица->fill(2, 3), ТЕКУЩАЯ);
    EXPECT_EQ(таблица->fill(2, 4), ГЛАВНОЕ);
    EXPECT_EQ(таблица->fill(3, 4), ВТОРОЕ);
    EXPECT_EQ(таблица->fill(4, 6), НЕ_КОМПЕТЕНТЕН);
    EXPECT_EQ(таблица->fill(4, 5), БЕЗ_ОТМЕТКИ);
    таблица->setCurrentCell(4, 5);
    EXPECT_EQ(таблица->fill(2, 3), БЕЗ_ОТМЕТКИ);
    EXPECT_EQ(таблица->fill(4, 5), ТЕКУЩАЯ);
    EXPECT_TRUE(вкладка->Кнопка_очистить_всю_таблицу->isEnabled());
    // Recomputed control state must leave the clear button enabled.
    вкладка->Применить_состояние_управления(Расчет_состояния_управления(Входы_из_глобального_состояния()));
    EXPECT_TRUE(вкладка->Кнопка_очистить_всю_таблицу->isEnabled());
}

TEST_F(MainWorkplacesTab, PolicyOneShowsNoTable) {
    Состояние_ядра.Данные_текущей_группы.Политика_замены_рабочих_мест = 1;
    Показать();
    EXPECT_EQ(вкладка->Надпись_таблица_главных_рабочих_мест_для_сотрудников->text().toStdString(),
              "В этом месяце таблица главных рабочих мест не использовалась (Июнь 2026)");
    EXPECT_FALSE(таблица->isVisible());
    EXPECT_FALSE(вкладка->Кнопка_очистить_всю_таблицу->isVisible());
    // Switching back to policy 2 and refilling shows the table again in the same frame.
    Состояние_ядра.Данные_текущей_группы.Политика_замены_рабочих_мест = 2;
    вкладка->refill();
    EXPECT_TRUE(таблица->isVisible());
}

TEST_F(MainWorkplacesTab, DoubleClicksCycleACell) {
    auto& м = Состояние_ядра.Данные_текущей_группы;
    // Priorities 4 to 7 by workplace make 4 the smallest, the value a cleared mark resets to.
    for (int wp = 1; wp <= 4; ++wp)
        for (int e = 1; e <= 6; ++e) м.Матрица_приоритетов[wp][e] = 3 + wp;
    Показать();
    Состояние_ядра.Исходные_данные_проверены = 1;
    const u64 правок = Состояние_ядра.Счетчик_изменений_данных.load();
    двойной_щелчок(таблица->bodyView()->viewport(), Центр(3, 5));  // workplace 2, employee 3
    // The first double click turns 0 into ГЛ. Both it and the next step to ВТ keep employee 3's
    // count at 1.
    EXPECT_EQ(Код(2, 3), ГЛ);
    EXPECT_EQ(Текст(1, 5), std::string(21, ' ') + "1");
    EXPECT_EQ(Текст(3, 2), "    1");
    EXPECT_EQ(Состояние_ядра.Исходные_данные_проверены, 0);
    EXPECT_EQ(Состояние_ядра.Данные_таблиц_изменены, 1);
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 1);
    EXPECT_EQ(Состояние_ядра.Счетчик_изменений_данных.load(), правок + 1);
    вкладка->Таблица_главных_рабочих_местDblClick(3, 5);
    EXPECT_EQ(Код(2, 3), ВТ);
    EXPECT_EQ(Текст(1, 5), std::string(21, ' ') + "1");
    таблица->setCurrentCell(2, 3);
    EXPECT_EQ(таблица->fill(3, 5), ВТОРОЕ);
    таблица->setCurrentCell(3, 5);
    // Enter on the cursor cell completes the cycle 0, ГЛ, ВТ, 0. The mark and both counts drop to
    // 0.
    QTest::keyClick(таблица->bodyView(), Qt::Key_Return);
    EXPECT_EQ(Код(2, 3), 0);
    EXPECT_EQ(Текст(1, 5), std::string(21, ' ') + "0");
    EXPECT_EQ(Текст(3, 2), "    0");
    EXPECT_EQ(м.Матрица_приоритетов[2][3], 4);  // reset to the smallest priority
    EXPECT_TRUE(диалоги().показы.empty());
}

TEST_F(MainWorkplacesTab, RefusalsShowTheirTexts) {
    // Employee 1 already holds two marks, half of the four workplaces, so a third one is refused.
    // Employee 2 is struck from workplace 3, so marking it there is refused as well.
    Код(1, 1) = ГЛ;
    Код(2, 1) = ВТ;
    Код(3, 2) = НК;
    Показать();
    Состояние_ядра.Исходные_данные_проверены = 1;
    вкладка->Таблица_главных_рабочих_местDblClick(4, 3);  // a third mark of four workplaces
    вкладка->Таблица_главных_рабочих_местDblClick(4, 4);  // not competent
    EXPECT_EQ(диалоги().тексты(),
              (std::vector<std::string>{
                  "Количество главных рабочих мест не должно превышать половины = 2  от всего количества рабочих мест.",
                  "Нельзя сотруднику назначить рабочее место главным, если он не компетентен трудиться на этом "
                  "рабочем месте."}));
    // Neither refusal writes a code or touches the flags.
    EXPECT_EQ(Код(3, 1), 0);
    EXPECT_EQ(Состояние_ядра.Исходные_данные_проверены, 1);
    EXPECT_EQ(Состояние_ядра.Данные_таблиц_изменены, 0);
}

TEST_F(MainWorkplacesTab, ComputedMonthRefusesEdits) {
    Состояние_ядра.Данные_текущей_группы.График_составлен = 1;
    Показать();
    EXPECT_FALSE(вкладка->Кнопка_очистить_всю_таблицу->isEnabled());
    EXPECT_EQ(таблица->fill(2, 3), БЕЗ_ОТМЕТКИ);  // no cursor colour in a computed month
    вкладка->Таблица_главных_рабочих_местDblClick(2, 3);
    таблица->setLastPressed(2, 3);
    EXPECT_FALSE(вкладка->Контекстное_меню_таблицы_главных_рабочих_местPopup());
    // Both the double click and the popup show the refusal text, so it is logged twice.
    EXPECT_EQ(диалоги().тексты(), (std::vector<std::string>{ЗАПРЕТ, ЗАПРЕТ}));
    EXPECT_EQ(Код(1, 1), 0);
    EXPECT_EQ(Состояние_ядра.Данные_таблиц_изменены, 0);
}

TEST_F(MainWorkplacesTab, MenuOpensOnBodyCellsOnly) {
    Показать();
    // Row 0 holds employee names, so no menu opens there.
    таблица->setLastPressed(0, 4);
    EXPECT_FALSE(вкладка->Контекстное_меню_таблицы_главных_рабочих_местPopup());
    таблица->setLastPressed(3, 4);
    EXPECT_TRUE(вкладка->Контекстное_меню_таблицы_главных_рабочих_местPopup());
    EXPECT_TRUE(диалоги().показы.empty());
}

TEST_F(MainWorkplacesTab, ClearColumnAsksFirst) {
    Код(1, 2) = ГЛ;
    Код(2, 2) = ВТ;
    Код(1, 3) = ГЛ;
    Показать();
    таблица->setLastPressed(3, 4);  // employee 2
    диалоги().ответить(1);
    вкладка->Пункт_контекстного_меню_очистить_столбецClick();
    // Declining keeps every mark.
    EXPECT_EQ(Код(1, 2), ГЛ);
    EXPECT_EQ(Состояние_ядра.Данные_таблиц_изменены, 0);
    диалоги().ответить(0);
    вкладка->Пункт_контекстного_меню_очистить_столбецClick();
    // Accepting clears only employee 2's column. Employee 3's ГЛ at workplace 1 stays, so Глв for
    // workplace 1 falls from 2 to 1.
    EXPECT_EQ(Код(1, 2), 0);
    EXPECT_EQ(Код(2, 2), 0);
    EXPECT_EQ(Код(1, 3), ГЛ);
    EXPECT_EQ(Текст(1, 4), std::string(21, ' ') + "0");
    EXPECT_EQ(Текст(2, 2), "    1");
    EXPECT_EQ(Состояние_ядра.Данные_таблиц_изменены, 1);
    // The same question is logged for the declined and the accepted attempt.
    EXPECT_EQ(диалоги().тексты(),
              (std::vector<std::string>(2, "Вы действительно хотите очистить столбец 2  от всех главных рабочих мест?")));
}

TEST_F(MainWorkplacesTab, ClearAll) {
    Показать();
    // Nothing to clear: no question, no flag.
    QTest::mouseClick(вкладка->Кнопка_очистить_всю_таблицу, Qt::LeftButton);
    EXPECT_EQ(диалоги().тексты(), std::vector<std::string>{"Таблица главных рабочих мест уже полностью очищена."});
    EXPECT_EQ(Состояние_ядра.Данные_таблиц_изменены, 0);
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 0);

    Код(1, 2) = ГЛ;
    Код(3, 5) = ВТ;
    // refill makes the tab read the marks set after showing. The log is cleared so only the next
    // question is checked.
    вкладка->refill();
    диалоги().показы.clear();
    диалоги().ответить(0);
    QTest::mouseClick(вкладка->Кнопка_очистить_всю_таблицу, Qt::LeftButton);
    EXPECT_EQ(диалоги().тексты(),
              std::vector<std::string>{"Вы действительно хотите очистить всю таблицу от главных рабочих мест?"});
    EXPECT_EQ(диалоги().показы[0].по_умолчанию, Ответ_по_умолчанию::Нет);
    EXPECT_EQ(Код(1, 2), 0);
    EXPECT_EQ(Код(3, 5), 0);
    // (4, 7) is workplace 3, employee 5, where the ВТ was.
    EXPECT_EQ(таблица->fill(4, 7), БЕЗ_ОТМЕТКИ);
    EXPECT_EQ(Состояние_ядра.Данные_таблиц_изменены, 1);
}

TEST_F(MainWorkplacesTab, DamagedCountsReachTheReporter) { Проверить_поврежденные_количества(); }

// A realistic month for a look at the tab: KORVAN_SCREENSHOT=<file.png>.
TEST_F(MainWorkplacesTab, Screenshot) {
    const char* снимок = std::getenv("KORVAN_SCREENSHOT");
    if (!снимок) GTEST_SKIP();
    Открыть(40, 6);
    Назвать_сотрудников(40);
    for (int e = 1; e <= 40; ++e) {
        // Offsets 0, 2 and 4 mod 6 put one employee's ГЛ, ВТ and НК on different workplaces.
        // Employee 12 gets ГЛ at 1, ВТ at 3 and НК at 5.
        Код(e % 6 + 1, e) = ГЛ;
        if (e % 3 == 0) Код((e + 2) % 6 + 1, e) = ВТ;
        if (e % 4 == 0) Код((e + 4) % 6 + 1, e) = НК;
    }
    Состояние_ядра.Запись_поддержки_каталога.Показывать_помощь = 1;
    Показать();
    // Pending events are processed so layout and fill are complete before grab renders the frame.
    QApplication::processEvents();
    вкладка->grab().save(снимок);
}

}  // namespace
