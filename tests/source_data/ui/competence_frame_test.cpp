/*
 * Drives the competence tab through the shared grid fixture on a month of 8 employees and 3
 * workplaces. Grid row r is workplace r − 1 and column c is employee c − 3, past two header rows
 * and four fixed columns. Each test edits Состояние_ядра directly, then calls Показать to build
 * and fill a fresh frame. It then acts through real mouse and key events or the frame's handlers,
 * and checks the matrices, cell texts, fills, change flags and the dialogs the fixture records.
 * Answers to questions are set with диалоги().ответить before the action that asks: 0 for Да, 1
 * for Нет.
 */
#include "source_data/ui/competence_frame.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <cstdlib>
#include <memory>

#include "core/control_state.h"
#include "grid_tab_fixture.h"
#include "support/ui_events.h"
#include "core/core_state.h"

namespace {

// Cell value of a pair struck out of the table. A pair holding it fills КРАСНЫЙ and drops out of
// both count columns, so workplace 2 shows 7 available where workplace 1 shows 8 in the fill test.
constexpr i32 НК = 10000000;
// Fills are compared as plain integers against ColorGrid::fill. ТЕКУЩАЯ replaces a pair's own
// colour on the cursor cell only while the month is not computed.
constexpr unsigned ЗЕЛЕНЫЙ = 0x01675A;
constexpr unsigned КРАСНЫЙ = 0xDA242C;
constexpr unsigned ТЕКУЩАЯ = 0x809ED0;
// Refusal text for any edit of a computed month. The main workplaces test holds its own copy, so
// both must change together.
const std::string ЗАПРЕТ = "График за этот месяц уже рассчитан. Редактирование этих данных невозможно.";

using CompetenceTabBase =
    GridTabTest<TFrame_vkladki_tablisa_kompetentnosti, &TFrame_vkladki_tablisa_kompetentnosti::Таблица_компетентности>;

// SetUp only loads the month and shows nothing, so a test may alter the month before calling
// Показать. Calling Открыть again resets the month.
class CompetenceTab : public CompetenceTabBase {
protected:
    void SetUp() override {
        CompetenceTabBase::SetUp();
        Открыть(8, 3);
    }
    // Reference into the live competence matrix, indexed workplace first and then employee, both
    // from 1. Tests write it before Показать or refill so the fill reads the new value.
    i32& Стоимость(int wp, int e) { return Состояние_ядра.Данные_текущей_группы.Матрица_компетентности[wp][e]; }
};

TEST_F(CompetenceTab, FillShowsWorkplacesByEmployees) {
    // Striking employee 3 from workplace 2 gives the fill one red cell, (3, 6). It lowers employee
    // 3's header count from 3 to 2 and workplace 2's available count from 8 to 7.
    Стоимость(2, 3) = НК;
    Состояние_ядра.Данные_текущей_группы.Сократить_минимальное_количество_сотрудников = 1;
    Показать();
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "Таблица компетентности");
    EXPECT_EQ(вкладка->Надпись_таблица_компетентности->text().toStdString(), "Таблица компетентности (Июнь 2026)");
    // 5 rows are 2 header rows plus 3 workplaces; 12 columns are 4 fixed columns plus 8 employees.
    ASSERT_EQ(таблица->rowCount(), 5);
    ASSERT_EQ(таблица->columnCount(), 12);
    EXPECT_EQ(таблица->fixedRows(), 2);
    EXPECT_EQ(таблица->fixedColumns(), 4);
    // Requested widths are checked rather than laid-out ones. The first and last employee columns,
    // 4 and 11, both ask for 158.
    for (auto [столбец, ширина] : {std::pair{0, 25}, {1, 242}, {2, 35}, {3, 35}, {4, 158}, {11, 158}})
        EXPECT_EQ(таблица->requestedColumnWidth(столбец), ширина);
    EXPECT_EQ(Текст(1, 1), "                Название рабочего места");
    EXPECT_EQ(Текст(1, 2), " Мин.");
    EXPECT_EQ(Текст(1, 3), " Нал.");
    EXPECT_EQ(Текст(2, 0), "  1");
    EXPECT_EQ(Текст(3, 1), "Склад");
    EXPECT_EQ(Текст(3, 2), "    2");  // two shifts, reduced by one
    EXPECT_EQ(Текст(2, 3), "    8");
    EXPECT_EQ(Текст(3, 3), "    7");
    EXPECT_EQ(Текст(0, 6), "3.  Сотрудник 3");
    // Row 1 of an employee column counts the workplaces that employee is competent at,
    // right-aligned in 22 characters: employee 3 keeps 2 of 3, employee 1 has all 3.
    EXPECT_EQ(Текст(1, 6), std::string(21, ' ') + "2");
    EXPECT_EQ(Текст(1, 4), std::string(21, ' ') + "3");
    EXPECT_TRUE(Текст(3, 6).empty());
    EXPECT_EQ(таблица->fill(3, 6), КРАСНЫЙ);
    EXPECT_EQ(таблица->fill(3, 5), ЗЕЛЕНЫЙ);
    // The current cell has a colour of its own while the month is not computed.
    EXPECT_EQ(таблица->currentRow(), 2);
    EXPECT_EQ(таблица->currentColumn(), 4);
    EXPECT_EQ(таблица->fill(2, 4), ТЕКУЩАЯ);
    // Moving the cursor gives the old cell its own green back and the new cell the cursor colour,
    // even though (3, 6) is red.
    таблица->setCurrentCell(3, 6);
    EXPECT_EQ(таблица->fill(2, 4), ЗЕЛЕНЫЙ);
    EXPECT_EQ(таблица->fill(3, 6), ТЕКУЩАЯ);
    // The checkbox mirrors the month's option set before Показать; the other option stays at the
    // month's default.
    EXPECT_TRUE(вкладка->Флажок_сократить_минимальное_количество_сотрудников->isChecked());
    EXPECT_FALSE(вкладка->Флажок_отмены_проверки_на_связность_графа->isChecked());
}

// Which controls the fill enables: the paint-all buttons only in the group's
// first month, the options not in one-shift mode, nothing in a computed month;
// the check button only shows when somebody refuses a shift.
TEST_F(CompetenceTab, FillSetsTheControls) {
    // Inputs are the month's computed flag, whether it is the group's first month,
    // Режим_два_через_два and Есть_отказы_от_смен. The remaining fields are the expected enabled
    // or visible states.
    struct Случай {
        const char* имя;
        bool составлен, первый, один_режим, отказы;
        bool закраска, флажки, проверка_видна, проверка;
    };
    for (const Случай& с : {Случай{"first month", false, true, false, true, true, true, true, true},
                            Случай{"later month", false, false, false, false, false, true, false, true},
                            Случай{"one-shift mode", false, true, true, true, true, false, true, true},
                            Случай{"computed", true, true, false, true, false, false, true, false}}) {
        SCOPED_TRACE(с.имя);
        // Открыть reloads the month on each pass, so flags from the previous case do not carry
        // over. Месяц_первого_файла must be set after it, because Открыть writes that field too.
        Открыть(8, 3);
        auto& м = Состояние_ядра.Данные_текущей_группы;
        м.График_составлен = с.составлен;
        м.Режим_два_через_два = с.один_режим;
        м.Есть_отказы_от_смен = с.отказы;
        // A first month of 5, before the planned month 6 that Открыть set, makes the shown month a
        // later one of the group.
        if (!с.первый) Состояние_ядра.Месяц_первого_файла = 5;
        Показать();
        EXPECT_EQ(вкладка->Кнопка_закрасить_все_зеленым->isEnabled(), с.закраска);
        EXPECT_EQ(вкладка->Кнопка_закрасить_все_красным->isEnabled(), с.закраска);
        EXPECT_EQ(вкладка->Флажок_отмены_проверки_на_связность_графа->isEnabled(), с.флажки);
        EXPECT_EQ(вкладка->Флажок_сократить_минимальное_количество_сотрудников->isEnabled(), с.флажки);
        EXPECT_EQ(вкладка->Кнопка_проверить_правильность_таблицы_компетентности->isVisible(), с.проверка_видна);
        EXPECT_EQ(вкладка->Кнопка_проверить_правильность_таблицы_компетентности->isEnabled(), с.проверка);
        // The cursor colour at the default current cell (2, 4) is present exactly when the month
        // is not computed.
        EXPECT_EQ(таблица->fill(2, 4) == ТЕКУЩАЯ, !с.составлен);
        // The state timer leaves the tab's controls as the fill set them.
        вкладка->Применить_состояние_управления(Расчет_состояния_управления(Входы_из_глобального_состояния()));
        EXPECT_EQ(вкладка->Кнопка_закрасить_все_зеленым->isEnabled(), с.закраска);
        EXPECT_EQ(вкладка->Флажок_отмены_проверки_на_связность_графа->isEnabled(), с.флажки);
    }
}

TEST_F(CompetenceTab, DoubleClickTogglesACellAndItsCounts) {
    Показать();
    // The flags are set after Показать, so the asserts see what the toggle itself changed and not
    // what filling did.
    Состояние_ядра.Исходные_данные_проверены = 1;
    Состояние_ядра.Данные_изменены = 0;
    // The edit counter must rise by exactly one for one accepted toggle.
    const u64 правок = Состояние_ядра.Счетчик_изменений_данных.load();
    двойной_щелчок(таблица->bodyView()->viewport(), Центр(3, 6));  // workplace 2, employee 3
    auto& м = Состояние_ядра.Данные_текущей_группы;
    // A toggle to red writes НК into the cost, priority and main-workplace matrices of the same
    // pair at once.
    EXPECT_EQ(Стоимость(2, 3), НК);
    EXPECT_EQ(м.Матрица_приоритетов[2][3], НК);
    EXPECT_EQ(м.Матрица_главных_рабочих_мест[2][3], НК);
    EXPECT_EQ(Текст(1, 6), std::string(21, ' ') + "2");
    EXPECT_EQ(Текст(3, 3), "    7");
    EXPECT_EQ(Состояние_ядра.Исходные_данные_проверены, 0);
    EXPECT_EQ(Состояние_ядра.Данные_таблиц_изменены, 1);
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 1);
    EXPECT_EQ(Состояние_ядра.Счетчик_изменений_данных.load(), правок + 1);
    // The cursor is moved off (3, 6) so the cell's own fill, not the cursor colour, is read.
    таблица->setCurrentCell(2, 4);
    EXPECT_EQ(таблица->fill(3, 6), КРАСНЫЙ);

    // Enter on the current cell makes the pair competent again.
    таблица->setCurrentCell(3, 6);
    // Toggling back restores cost 1 and sets the main-workplace entry to 0 rather than keeping НК.
    // The counts climb back to 3 and 8.
    QTest::keyClick(таблица->bodyView(), Qt::Key_Return);
    EXPECT_EQ(Стоимость(2, 3), 1);
    EXPECT_EQ(м.Матрица_главных_рабочих_мест[2][3], 0);
    EXPECT_EQ(Текст(1, 6), std::string(21, ' ') + "3");
    EXPECT_EQ(Текст(3, 3), "    8");
    // Neither toggle asks a question.
    EXPECT_TRUE(диалоги().показы.empty());
}

TEST_F(CompetenceTab, ARefusedRemovalShowsWhyAndChangesNothing) {
    // Employee 1 is left competent only at workplace 1, so removing cell (2, 4) would leave the
    // employee no workplace at all.
    Стоимость(2, 1) = Стоимость(3, 1) = НК;
    Показать();
    Состояние_ядра.Исходные_данные_проверены = 1;
    // Both change flags are cleared so that an untouched state can be told apart.
    Состояние_ядра.Данные_изменены = Состояние_ядра.Данные_таблиц_изменены = 0;
    вкладка->Таблица_компетентностиDblClick(2, 4);
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Сообщение_об_ошибке);
    EXPECT_EQ(диалоги().показы[0].текст,
              "Нельзя у сотрудника отметить все рабочие места, как недоступрые для назначения.");
    // The pair keeps cost 1, and every flag keeps the value set above.
    EXPECT_EQ(Стоимость(1, 1), 1);
    EXPECT_EQ(Состояние_ядра.Исходные_данные_проверены, 1);
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 0);
    EXPECT_EQ(Состояние_ядра.Данные_таблиц_изменены, 0);
}

TEST_F(CompetenceTab, ComputedMonthRefusesToggleAndMenu) {
    Состояние_ядра.Данные_текущей_группы.График_составлен = 1;
    Показать();
    вкладка->Таблица_компетентностиDblClick(2, 4);
    // The only dialog shown is the refusal text.
    EXPECT_EQ(диалоги().тексты(), std::vector<std::string>{ЗАПРЕТ});
    EXPECT_EQ(Стоимость(1, 1), 1);
    EXPECT_EQ(Состояние_ядра.Данные_таблиц_изменены, 0);
    // The popup handler decides from the last pressed cell; a false return means the menu was
    // refused.
    таблица->setLastPressed(2, 4);
    EXPECT_FALSE(вкладка->Контекстное_меню_таблицы_компетентностиPopup());
}

TEST_F(CompetenceTab, MenuOpensOnlyOnABodyCellWithPaintingAllowed) {
    Показать();
    // Row 1 is a header row, so no menu opens there.
    таблица->setLastPressed(1, 5);
    EXPECT_FALSE(вкладка->Контекстное_меню_таблицы_компетентностиPopup());
    таблица->setLastPressed(3, 5);
    EXPECT_TRUE(вкладка->Контекстное_меню_таблицы_компетентностиPopup());
    // Making the month a later one forbids painting; refill is needed for the tab to read the
    // change.
    Состояние_ядра.Месяц_первого_файла = 5;
    вкладка->refill();
    EXPECT_FALSE(вкладка->Контекстное_меню_таблицы_компетентностиPopup());
    // Both refusals happen without a dialog.
    EXPECT_TRUE(диалоги().показы.empty());
}

TEST_F(CompetenceTab, PaintingAColumnAsksFirst) {
    auto& м = Состояние_ядра.Данные_текущей_группы;
    // A main mark on employee 2 at workplace 1 lets the test see green painting clear it to 0.
    м.Матрица_главных_рабочих_мест[1][2] = -99999;
    м.Матрица_приоритетов[1][2] = 4;
    Показать();
    таблица->setLastPressed(3, 5);  // employee 2
    диалоги().ответить(1);          // "Нет"
    вкладка->Пункт_всплывающего_меню_закрасить_столбец_краснымClick();
    // Declining leaves the cost and the change flag untouched.
    EXPECT_EQ(Стоимость(2, 2), 1);
    EXPECT_EQ(Состояние_ядра.Данные_таблиц_изменены, 0);

    Состояние_ядра.Исходные_данные_проверены = 1;
    диалоги().ответить(0);  // "Да"
    вкладка->Пункт_всплывающего_меню_закрасить_столбец_краснымClick();
    // Accepting red writes НК to all 3 workplaces of employee 2, and the employee's header count
    // becomes 0.
    for (int wp = 1; wp <= 3; ++wp) EXPECT_EQ(Стоимость(wp, 2), НК);
    EXPECT_EQ(таблица->fill(3, 5), КРАСНЫЙ);
    EXPECT_EQ(Текст(1, 5), std::string(21, ' ') + "0");
    EXPECT_EQ(Состояние_ядра.Данные_таблиц_изменены, 1);
    EXPECT_EQ(Состояние_ядра.Исходные_данные_проверены, 0);

    диалоги().ответить(0);
    вкладка->Пункт_всплывающего_меню_закрасить_столбец_зеленымClick();
    // Green writes 2, not 1, into each pair of this column.
    for (int wp = 1; wp <= 3; ++wp) EXPECT_EQ(Стоимость(wp, 2), 2);
    EXPECT_EQ(м.Матрица_главных_рабочих_мест[1][2], 0);
    EXPECT_EQ(таблица->fill(3, 5), ЗЕЛЕНЫЙ);
    // The dialog log keeps the declined question too, so the red question appears twice.
    EXPECT_EQ(диалоги().тексты(),
              (std::vector<std::string>{
                  "Вы действительно хотите закрасить весь столбец под номером: 2  красным цветом?",
                  "Вы действительно хотите закрасить весь столбец под номером: 2  красным цветом?",
                  "Вы действительно хотите закрасить весь столбец под номером: 2  зеленым цветом?"}));
}

TEST_F(CompetenceTab, PaintingTheWholeTable) {
    Показать();
    Состояние_ядра.Исходные_данные_проверены = 1;
    диалоги().ответить(0);
    // A real click with Да set paints every pair red. The last body cell, (4, 11), is workplace 3,
    // employee 8, and workplace 3's available count falls to 0.
    QTest::mouseClick(вкладка->Кнопка_закрасить_все_красным, Qt::LeftButton);
    EXPECT_EQ(Стоимость(3, 8), НК);
    EXPECT_EQ(таблица->fill(4, 11), КРАСНЫЙ);
    EXPECT_EQ(Текст(4, 3), "    0");
    EXPECT_EQ(Состояние_ядра.Исходные_данные_проверены, 0);
    EXPECT_EQ(Состояние_ядра.Данные_таблиц_изменены, 1);

    диалоги().ответить(0);
    QTest::mouseClick(вкладка->Кнопка_закрасить_все_зеленым, Qt::LeftButton);
    // Green does not write one value everywhere: at workplace 3, employee 8 gets 2 and employee 7
    // gets 1.
    EXPECT_EQ(Стоимость(3, 8), 2);
    EXPECT_EQ(Стоимость(3, 7), 1);
    EXPECT_EQ(таблица->fill(4, 11), ЗЕЛЕНЫЙ);
    EXPECT_EQ(диалоги().тексты(),
              (std::vector<std::string>{"Вы действительно хотите закрасить всю таблицу красным цветом?",
                                        "Вы действительно хотите закрасить всю таблицу зеленым цветом?"}));
    // Every painting question defaults to Нет.
    for (const auto& показ : диалоги().показы) EXPECT_EQ(показ.по_умолчанию, Ответ_по_умолчанию::Нет);
}

TEST_F(CompetenceTab, OptionsAreStoredInTheMonth) {
    Показать();
    Состояние_ядра.Исходные_данные_проверены = 1;
    // Each checkbox click writes the month's option at once and marks the data changed. The reduce
    // option also refills the Мин. column, so workplace 1 goes from 3 to 2 and back.
    QTest::mouseClick(вкладка->Флажок_сократить_минимальное_количество_сотрудников, Qt::LeftButton);
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Сократить_минимальное_количество_сотрудников, 1);
    EXPECT_EQ(Текст(2, 2), "    2");
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 1);
    EXPECT_EQ(Состояние_ядра.Исходные_данные_проверены, 0);
    QTest::mouseClick(вкладка->Флажок_отмены_проверки_на_связность_графа, Qt::LeftButton);
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Отменить_проверку_на_связность_графа, 1);
    QTest::mouseClick(вкладка->Флажок_сократить_минимальное_количество_сотрудников, Qt::LeftButton);
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Сократить_минимальное_количество_сотрудников, 0);
    EXPECT_EQ(Текст(2, 2), "    3");
}

TEST_F(CompetenceTab, CheckReportShowsTheShortShifts) {
    auto& м = Состояние_ядра.Данные_текущей_группы;
    м.Есть_отказы_от_смен = 1;
    // Zeroing entry 2 of the refusal rows of employees 2 to 8, and striking employee 1 from
    // workplace 3, leaves exactly one shortfall. The report names it as workplace 3, shift 2, with
    // 0 competent where 1 is needed.
    for (int e = 2; e <= 8; ++e) м.Матрица_отказов_от_смен[e][2] = 0;
    м.Матрица_компетентности[3][1] = НК;
    Показать();
    QString отчет, заголовок;
    // The button opens a modal form whose own event loop runs this zero-delay timer. The lambda
    // copies the title and text and closes the form; without that, click() would not return.
    // ASSERT_NE inside the lambda only leaves the lambda.
    QTimer::singleShot(0, [&] {
        auto* форма = qobject_cast<TForma_proverka_tablici_kompetentnosti*>(QApplication::activeModalWidget());
        ASSERT_NE(форма, nullptr);
        заголовок = форма->windowTitle();
        отчет = форма->Область_вывода_проверки->toPlainText();
        форма->Кнопка_закрыть->click();
    });
    вкладка->Кнопка_проверить_правильность_таблицы_компетентности->click();
    EXPECT_EQ(заголовок, "Проверка таблицы компетентности");
    const QStringList строки = отчет.split('\n');
    // The report has exactly 6 lines; only the separator, the shortfall line and the closing
    // advice are pinned.
    ASSERT_EQ(строки.size(), 6);
    EXPECT_EQ(строки[0], "---");
    EXPECT_EQ(строки[3], "На рабочем месте = 3, в смену = 2, количество компетентных для работы сотрудников = 0, "
                         "хотя должно быть = 1.");
    EXPECT_EQ(строки[5], "Исправьте «Таблицу компетентности» или «Таблицу с сотрудниками».");
}

TEST_F(CompetenceTab, DamagedCountsReachTheReporter) { Проверить_поврежденные_количества(); }

// A realistic month for a look at the tab: KORVAN_SCREENSHOT=<file.png>.
TEST_F(CompetenceTab, Screenshot) {
    const char* снимок = std::getenv("KORVAN_SCREENSHOT");
    if (!снимок) GTEST_SKIP();
    Открыть(40, 6);
    auto& м = Состояние_ядра.Данные_текущей_группы;
    Назвать_сотрудников(40);
    for (int e = 1; e <= 40; ++e) {
        for (int wp = 1; wp <= 6; ++wp)
            if ((e * 7 + wp * 3) % 5 == 0) м.Матрица_компетентности[wp][e] = НК;
    }
    м.Есть_отказы_от_смен = 1;
    Состояние_ядра.Запись_поддержки_каталога.Показывать_помощь = 1;
    Показать();
    // Pending events are processed so layout and fill are complete before grab renders the frame.
    QApplication::processEvents();
    вкладка->grab().save(снимок);
}

}  // namespace
