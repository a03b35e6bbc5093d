/*
 * Tests the workplaces-and-shifts tab against the June 2026 month the fixture loads, driving it
 * the way a user would: through the names table and its editor, the count combo box, the policy
 * buttons, Enter on the working-days grid and activation of the calendar. Each check then reads
 * the group's month data, `Состояние_ядра.Данные_изменены` (zeroed at the end of SetUp, so it
 * counts only the test's own edits) and the dialogs recorded by `диалоги()`. The last test opens
 * the separate calendar window and checks the open flag it keeps in the core state.
 */
#include "source_data/ui/workplaces_frame.h"
#include "source_data/ui/calendar_form.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <cstdlib>

#include "core/control_state.h"
#include "core/core_state.h"
#include "platform/ui/color_grid.h"
#include "tab_fixture.h"

namespace {

// Types the text as key presses carrying it (QTest's own typing knows only ASCII).
void Напечатать(QWidget* w, const QString& текст) {
    for (const QChar ch : текст) {
        // Key_unknown carries only the character as the event's text, so the editor inserts
        // whatever it accepts. No key release is sent.
        QKeyEvent нажатие(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &нажатие);
    }
}

// These are the fill values `ColorGrid::fill` reports in column 1 of the days grid: a day off, a
// working day, and a working day in the current row.
constexpr unsigned КРАСНЫЙ = 0xCD2122, ЗЕЛЕНЫЙ = 0x197D61, ТЕМНО_ЗЕЛЕНЫЙ = 0x1D5715;

class WorkplacesFrameTest : public TabFrameTest<TFrame_vkladki_raboshie_mesta_i_smeni> {
protected:
    // SetUp plans June 2026. With false, the first file becomes May 2026, so the planned month is
    // no longer the group's first month.
    static void Первый_месяц(bool да) {
        Состояние_ядра.Год_первого_файла = 2026;
        Состояние_ядра.Месяц_первого_файла = да ? 6 : 5;
    }
    ColorGrid* дни() const { return вкладка->Таблица_рабочих_дней; }
    // Enter on day d of the working-days grid.
    void Переключить_в_сетке(int d) {
        // Row d-1 holds day d because rows start at 0. Column 1 is the coloured column, and Enter
        // goes to the grid's body view, which toggles the day.
        дни()->setCurrentCell(d - 1, 1);
        QTest::keyClick(дни()->bodyView(), Qt::Key_Return);
    }
};

}  // namespace

TEST_F(WorkplacesFrameTest, FillShowsNamesCountPolicyDaysAndCalendar) {
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "Рабочие места и политика замены");
    EXPECT_EQ(вкладка->Надпись_таблица_названий_рабочих_мест->text(), "Таблица названий рабочих мест (Июнь 2026)");
    auto* имена = вкладка->Таблица_названий_рабочих_мест;
    ASSERT_EQ(имена->rowCount(), 2);
    // Numbers are right-aligned to three characters, so row 0 shows "  1".
    EXPECT_EQ(имена->item(0, 0)->text(), "  1");
    EXPECT_EQ(имена->item(1, 1)->text(), "Склад");
    auto* список = вкладка->Комбинированный_список_количество_рабочих_мест_предприятия;
    // Index i stands for i+1 workplaces. The fixture's 2 workplaces therefore select index 1, and
    // the later setCurrentIndex(4) means 5.
    ASSERT_EQ(список->count(), 12);
    EXPECT_EQ(список->itemText(0), "   1");
    EXPECT_EQ(список->itemText(11), "  12");
    EXPECT_EQ(список->currentIndex(), 1);
    EXPECT_TRUE(вкладка->Политика_1->isChecked());
    ASSERT_EQ(дни()->rowCount(), 30);
    EXPECT_EQ(дни()->text(0, 0), "  1");
    EXPECT_EQ(дни()->text(29, 0), " 30");
    EXPECT_EQ(дни()->fill(6, 1), КРАСНЫЙ);
    EXPECT_EQ(дни()->fill(1, 1), ЗЕЛЕНЫЙ);
    EXPECT_EQ(дни()->fill(0, 1), ТЕМНО_ЗЕЛЕНЫЙ);  // the current row
    EXPECT_EQ(вкладка->Надпись_календарь_на_планируемый_месяц->text(), "Планируемый месяц: Июнь  2026 г.");
    EXPECT_EQ(вкладка->Календарь_на_планируемый_месяц->selectedDate(), QDate(2026, 6, 1));
    EXPECT_EQ(вкладка->Календарь_на_планируемый_месяц->firstDayOfWeek(), Qt::Monday);
    // Filling the tab must not count as an edit.
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 0);  // the fill edits nothing
    if (const char* снимок = std::getenv("KORVAN_SCREENSHOT"))
        вкладка->grab().save(QString(снимок) + "_workplaces.png");
}

// Each key press reaches the month data at once, not only when the edit is committed.
TEST_F(WorkplacesFrameTest, NameEditStoresEveryKeyAndStopsAtFortyCharacters) {
    auto* имена = вкладка->Таблица_названий_рабочих_мест;
    имена->setFocus();
    имена->setCurrentCell(0, 1);
    имена->editItem(имена->item(0, 1));
    auto* редактор = имена->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(редактор, nullptr);
    редактор->selectAll();
    Напечатать(редактор, "Ж");
    EXPECT_EQ(м().Названия_рабочих_мест[1].str(), "Ж");
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 1);
    // After the single "Ж", 44 more would make 45 characters. The editor keeps 40.
    Напечатать(редактор, QString(44, QChar(0x0416)));  // Ж
    EXPECT_EQ(редактор->text().size(), 40);
    // A character outside code page 1251 is refused even below the limit; here the field is full
    // as well.
    Напечатать(редактор, "日");  // outside code page 1251
    EXPECT_EQ(редактор->text().size(), 40);
    // Backspace leaves 39 characters and "7" makes 40 again. The stored name must therefore end in
    // "7".
    QTest::keyClick(редактор, Qt::Key_Backspace);
    QTest::keyClicks(редактор, "7");
    QTest::keyClick(редактор, Qt::Key_Return);
    QApplication::processEvents();  // the editor commits through a queued call
    EXPECT_EQ(м().Названия_рабочих_мест[1].str(), QString(39, QChar(0x0416)).toStdString() + "7");
    EXPECT_EQ(имена->item(0, 1)->text().size(), 40);
    // Names stay editable in a computed month.
    м().График_составлен = 1;
    имена->item(1, 1)->setText("Новый склад");
    EXPECT_EQ(м().Названия_рабочих_мест[2].str(), "Новый склад");
}

TEST_F(WorkplacesFrameTest, CountChangeRunsTheCascadeUnlessComputed) {
    auto* список = вкладка->Комбинированный_список_количество_рабочих_мест_предприятия;
    // Seat [1][3][1] is cleared so the test can see the count change set the need array back to 1.
    м().Массив_потребности[1][3][1] = 0;
    м().Составленный_график_запомнен = 1;
    список->setCurrentIndex(4);
    EXPECT_EQ(м().Количество_рабочих_мест, 5);
    EXPECT_EQ(вкладка->Таблица_названий_рабочих_мест->rowCount(), 5);
    EXPECT_EQ(м().Массив_потребности[1][3][1], 1);
    EXPECT_EQ(м().Составленный_график_запомнен, 0);
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 1);

    // In a computed month the change is refused, and the combo box returns to index 4 (count 5)
    // instead of keeping 2.
    м().График_составлен = 1;
    список->setCurrentIndex(2);
    EXPECT_EQ(м().Количество_рабочих_мест, 5);
    EXPECT_EQ(список->currentIndex(), 4);
    EXPECT_EQ(вкладка->Таблица_названий_рабочих_мест->rowCount(), 5);
}

TEST_F(WorkplacesFrameTest, PolicyTwoRemovesMainMarksAndWarnsOutsideTheFirstMonth) {
    // The warning is expected only outside the first month, so the first file is moved to May.
    Первый_месяц(false);
    м().Матрица_главных_рабочих_мест[1][3] = коды::ГЛАВНОЕ_МЕСТО;
    Состояние_ядра.Исходные_данные_проверены = 1;
    вкладка->Политика_2->click();
    EXPECT_EQ(м().Политика_замены_рабочих_мест, 2);
    EXPECT_EQ(м().Матрица_главных_рабочих_мест[1][3], 0);
    EXPECT_EQ(Состояние_ядра.Исходные_данные_проверены, 0);
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Предупреждение);
    // Going back to policy 1 shows no second dialog.
    вкладка->Политика_1->click();
    EXPECT_EQ(м().Политика_замены_рабочих_мест, 1);
    EXPECT_EQ(диалоги().показы.size(), 1u);
}

TEST_F(WorkplacesFrameTest, DayTogglesFromGridAndCalendar) {
    м().Составленный_график_запомнен = 1;
    // Day 9 is a working Monday. Toggling it off must clear its need, shown here for workplace 2
    // and shift 2, and paint row 8 red.
    Переключить_в_сетке(9);
    EXPECT_EQ(м().Вектор_рабочих_дней[9], 0);
    EXPECT_EQ(м().Массив_потребности[2][9][2], 0);
    EXPECT_EQ(дни()->fill(8, 1), КРАСНЫЙ);
    EXPECT_EQ(м().Составленный_график_запомнен, 0);  // the grid's toggle blocks the remembered schedule

    м().Составленный_график_запомнен = 1;
    // Day 7 is the fixture's day off. Activating it makes it a working day again and restores its
    // need to 1.
    emit вкладка->Календарь_на_планируемый_месяц->activated(QDate(2026, 6, 7));
    EXPECT_EQ(м().Вектор_рабочих_дней[7], 1);
    EXPECT_EQ(м().Массив_потребности[1][7][1], 1);
    EXPECT_EQ(дни()->fill(6, 1), ЗЕЛЕНЫЙ);
    EXPECT_EQ(м().Составленный_график_запомнен, 1);  // the calendar's does not
    EXPECT_TRUE(диалоги().показы.empty());
}

TEST_F(WorkplacesFrameTest, ThreeWorkingDaysCannotLoseOne) {
    // Together with day 7, already off, this leaves only days 1–3 as working days.
    for (int d = 4; d <= 30; ++d) Сделать_выходным(м(), d);
    вкладка->refill();
    // Turning day 2 off would leave two working days. The tab refuses with an error message and
    // the day stays working.
    Переключить_в_сетке(2);
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Сообщение_об_ошибке);
    EXPECT_EQ(диалоги().показы[0].текст, "Слишком много нерабочих дней.");
    EXPECT_EQ(м().Вектор_рабочих_дней[2], 1);
    // Day 20 is off, so toggling it adds a working day and is allowed.
    Переключить_в_сетке(20);
    EXPECT_EQ(м().Вектор_рабочих_дней[20], 1);
}

TEST_F(WorkplacesFrameTest, ComputedMonthRefusesTheToggle) {
    м().График_составлен = 1;
    // Both the grid and the calendar are tried, and each must be refused. The second dialog (index
    // 1) is the calendar's.
    Переключить_в_сетке(3);
    emit вкладка->Календарь_на_планируемый_месяц->activated(QDate(2026, 6, 3));
    ASSERT_EQ(диалоги().показы.size(), 2u);
    EXPECT_EQ(диалоги().показы[1].вид, Вид_диалога::Информационное_сообщение);
    EXPECT_EQ(диалоги().показы[1].текст, "График за этот месяц уже рассчитан. Редактирование этих данных невозможно.");
    EXPECT_EQ(м().Вектор_рабочих_дней[3], 1);
}

TEST_F(WorkplacesFrameTest, StateEnablesCountAndPolicy) {
    struct Случай {
        bool количество, политика, сбросить;
    };
    // Policy is set to 2 before each case, so Политика_1 ends up checked only where the state asks
    // for the reset to 1.
    for (const Случай с : {Случай{true, true, false}, Случай{false, false, true}, Случай{false, true, false}}) {
        м().Политика_замены_рабочих_мест = 2;
        вкладка->refill();
        Состояние_управления состояние;
        состояние.рм_количество_рабочих_мест = с.количество;
        состояние.рм_политика_замены = с.политика;
        состояние.рм_сбросить_политику_в_1 = с.сбросить;
        вкладка->Применить_состояние_управления(состояние);
        EXPECT_EQ(вкладка->Комбинированный_список_количество_рабочих_мест_предприятия->isEnabled(), с.количество);
        EXPECT_EQ(вкладка->Надпись_количество_рабочих_мест->isEnabled(), с.количество);
        EXPECT_EQ(вкладка->Выбор_политики_замены_рабочего_места->isEnabled(), с.политика);
        EXPECT_EQ(вкладка->Политика_1->isChecked(), с.сбросить);
    }
    // The state computed from a computed month.
    м().График_составлен = 1;
    // These are not hand-set flags. The state is computed from the global state, so the computed
    // month must disable both the count and the policy controls.
    вкладка->Применить_состояние_управления(Расчет_состояния_управления(Входы_из_глобального_состояния()));
    EXPECT_FALSE(вкладка->Комбинированный_список_количество_рабочих_мест_предприятия->isEnabled());
    EXPECT_FALSE(вкладка->Выбор_политики_замены_рабочего_места->isEnabled());
}

TEST_F(WorkplacesFrameTest, CalendarWindowMarksItselfOpenUntilClosed) {
    // The calendar window reads the planned month from the core state. It sets `Календарь_открыт`
    // when shown and clears it when closed by Escape or by its close button.
    TForma_kalendar_na_planiruemiy_mesyac окно;
    окно.show();
    EXPECT_EQ(Состояние_ядра.Календарь_открыт, 1);
    EXPECT_EQ(окно.Надпись_формы_календарь_на_планируемый_месяц->text(), "Планируемый месяц: Июнь  2026 г.");
    EXPECT_EQ(окно.Календарь_на_планируемый_месяц_панели->selectedDate(), QDate(2026, 6, 1));
    QTest::keyClick(&окно, Qt::Key_Escape);
    EXPECT_EQ(Состояние_ядра.Календарь_открыт, 0);
    EXPECT_FALSE(окно.isVisible());
    // Showing the window again marks it open again, so the flag follows each show and close, not
    // just the first.
    окно.show();
    EXPECT_EQ(Состояние_ядра.Календарь_открыт, 1);
    окно.Кнопка_календаря_закрыть->click();
    EXPECT_EQ(Состояние_ядра.Календарь_открыт, 0);
}
