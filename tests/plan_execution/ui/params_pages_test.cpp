/*
 * Tests the parameter-change page of the main window and the tabs inside it. The fixture starts on
 * a December month and makes it later than the group's first data file, which opens the page. It
 * gives the group 3 workplaces, 2 shifts and 4 employees, and a need on every working day. Each
 * test opens the window on that page with the dialog record emptied. It then leaves the first tab,
 * adds an employee or removes a workplace, and checks the recorded dialogs and the core state.
 */
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <cstdlib>

#include "app/main_window.h"
#include "core/core_state.h"
#include "core/refresh.h"
#include "plan_execution/ui/params_frames.h"
#include "platform/ui/color_grid.h"
#include "platform/ui/veto_tab_widget.h"
#include "support/test_env.h"

namespace {

// Index of the parameter page in the main window's page set; Окно switches to it and the tests
// check the window stays on it.
constexpr int СТРАНИЦА_ПАРАМЕТРОВ = 4;

class ParamsPages : public KorvanStartedTest {
protected:
    void SetUp() override {
        KorvanStartedTest::SetUp();
        Запустить(2025, 11, 15);  // opens December 2025
        // A later month than the first: the parameter page is open to it.
        Состояние_ядра.Год_первого_файла = 2025;
        Состояние_ядра.Месяц_первого_файла = 11;
        auto& м = Состояние_ядра.Данные_текущей_группы;
        // Both flags are cleared: the schedule counts as not composed and the staff and workplace
        // analysis is not skipped, so leaving a tab runs that analysis.
        м.График_составлен = 0;
        м.Пропустить_анализ_штата_и_рабочих_мест = 0;
        м.Количество_рабочих_мест = 3;
        м.Количество_смен = 2;
        м.Количество_сотрудников = 4;
        for (int e = 1; e <= 4; ++e) м.ФИО_сотрудников[e].assign("Сотрудник " + std::to_string(e));
        // Each workplace, day and shift cell is 1 on a working day and 0 on any other, so a
        // working day asks for 3 workplaces × 2 shifts = 6 shift slots.
        for (int wp = 1; wp <= 3; ++wp)
            for (int d = 1; d <= м.Количество_дней_месяца; ++d)
                for (int s = 1; s <= 2; ++s) м.Массив_потребности[wp][d][s] = м.Вектор_рабочих_дней[d] != 0;
    }
    void TearDown() override {
        Очистить_таблицу_вкладок();
        KorvanStartedTest::TearDown();
    }
    // The window shown on the parameter page, its first tab current.
    std::unique_ptr<TMainForm> Окно() {
        auto w = std::make_unique<TMainForm>();
        w->resize(1366, 768);
        w->show();
        w->Набор_страниц_с_вкладками_главной_формы->setCurrentIndex(СТРАНИЦА_ПАРАМЕТРОВ);
        // Lets the page switch and whatever showing the first tab triggers run before the dialog
        // record is cleared, so tests count only the dialogs their own actions raise.
        QApplication::processEvents();
        диалоги().показы.clear();
        return w;
    }
};

TEST_F(ParamsPages, LeavingWorkplaceAdditionWithTooFewEmployeesLandsOnStaffExpansion) {
    Состояние_ядра.Данные_текущей_группы.Количество_сотрудников = 2;  // the need asks for three a day
    auto w = Окно();
    auto* набор = w->Нобор_с_вкладками_фрейма_изменение_параметров;
    ASSERT_EQ(набор->currentIndex(), 0);
    ASSERT_EQ(Состояние_ядра.Название_текущей_вкладки, "Увеличение рабочих мест");

    // The answer is queued before the click; index 1 is the choice of the warning that goes on to
    // the correction.
    диалоги().ответить(1);  // "Приступить к исправлению"
    // The click lands on the centre of tab 1 in the tab bar, so the switch goes through the bar's
    // own handling, which can refuse it, and not through setCurrentIndex.
    QTest::mouseClick(набор->tabBar(), Qt::LeftButton, {}, набор->tabBar()->tabRect(1).center());
    QApplication::processEvents();

    ASSERT_EQ(диалоги().показы.size(), 1u);  // no other analysis ran
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Предупреждение_с_вариантами);
    EXPECT_NE(диалоги().показы[0].текст.find("во вкладке «Расширение штата»"), std::string::npos);
    // After the warning the window stays on the parameter page, but the inner set shows the staff
    // expansion tab instead of tab 1.
    EXPECT_EQ(w->Набор_страниц_с_вкладками_главной_формы->currentIndex(), СТРАНИЦА_ПАРАМЕТРОВ);
    EXPECT_EQ(набор->tabText(набор->currentIndex()), "Расширение штата");
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "Расширение штатов");
}

TEST_F(ParamsPages, EnoughEmployeesLeaveWithoutWarning) {
    // Twenty employees cover the need, so the same click raises no dialog and tab 1 becomes
    // current.
    Состояние_ядра.Данные_текущей_группы.Количество_сотрудников = 20;
    auto w = Окно();
    auto* набор = w->Нобор_с_вкладками_фрейма_изменение_параметров;
    QTest::mouseClick(набор->tabBar(), Qt::LeftButton, {}, набор->tabBar()->tabRect(1).center());
    EXPECT_TRUE(диалоги().показы.empty());
    EXPECT_EQ(набор->currentIndex(), 1);
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "Уменьшение рабочих мест");
}

TEST_F(ParamsPages, AddingAnEmployeeThroughThePage) {
    auto w = Окно();
    auto* набор = w->Нобор_с_вкладками_фрейма_изменение_параметров;
    набор->setCurrentIndex(2);
    auto* стр = qobject_cast<TFrame_vkladki_rasshirenie_shtata*>(набор->currentWidget());
    ASSERT_TRUE(стр);
    // A header row plus one row for each of the 4 employees.
    ASSERT_EQ(стр->Таблица->rowCount(), 5);
    EXPECT_EQ(стр->Таблица->text(0, 1), "      ФИО сотрудника");
    EXPECT_EQ(стр->Таблица->text(3, 0), "    3");
    // The add button stays disabled until an employee row is chosen.
    EXPECT_FALSE(стр->Кнопка->isEnabled());

    стр->Таблица->setCurrentCell(2, 1);
    // Enter on the grid's body chooses the current row: row 2 becomes the chosen employee, and its
    // name goes to the label.
    QTest::keyClick(стр->Таблица->bodyView(), Qt::Key_Return);
    EXPECT_EQ(стр->Выбранный, 2);
    EXPECT_EQ(стр->Надпись_выбранного->text(), "Сотрудник 2");
    EXPECT_EQ(стр->Таблица->fill(2, 1), 0x369606u);
    EXPECT_EQ(стр->Таблица->fill(1, 1), 0x8BBD00u);
    if (const char* папка = std::getenv("KORVAN_SCREENSHOT")) w->grab().save(QString(папка) + "/params-add-employee.png");

    // Adding inserts the new employee in the chosen row: the count goes from 4 to 5, and the
    // employee chosen before moves down to row 3.
    стр->Кнопка->click();
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Количество_сотрудников, 5);
    EXPECT_EQ(стр->Таблица->rowCount(), 6);
    EXPECT_TRUE(стр->Таблица->text(2, 1).startsWith("Новый сотр. "));
    EXPECT_EQ(стр->Таблица->text(3, 1), "Сотрудник 2");
    // The choice is reset to 0 after the insert, which disables the button again.
    EXPECT_EQ(стр->Выбранный, 0);
    EXPECT_FALSE(стр->Кнопка->isEnabled());
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Предупреждение);
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 1);
}

TEST_F(ParamsPages, RefusedRemovalKeepsTheMonth) {
    // With one workplace left, removing it is refused with an error, and the count stays 1.
    Состояние_ядра.Данные_текущей_группы.Количество_рабочих_мест = 1;
    auto w = Окно();
    auto* набор = w->Нобор_с_вкладками_фрейма_изменение_параметров;
    набор->setCurrentIndex(1);
    auto* стр = qobject_cast<TFrame_vkladki_umenshenie_rabochih_mest*>(набор->currentWidget());
    ASSERT_TRUE(стр);
    стр->Таблица->setCurrentCell(1, 1);
    QTest::keyClick(стр->Таблица->bodyView(), Qt::Key_Return);
    стр->Кнопка->click();
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Количество_рабочих_мест, 1);
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Сообщение_об_ошибке);
    EXPECT_EQ(диалоги().показы[0].текст, "Количество рабочих мест не может быть меньше 1-х.");
}

}  // namespace
