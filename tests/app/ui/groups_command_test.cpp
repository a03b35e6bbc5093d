/*
 * Tests of the employee-groups command on the main window. Before its modal window opens, the
 * command saves the current month's edits. The window is driven from a zero-delay timer that runs
 * inside the window's own event loop, and choosing a row there switches the current group and the
 * main window's pages. Choosing the merged group opens its results page. When the month cannot be
 * saved, no window opens and the edits stay in memory.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <memory>

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/main_window.h"
#include "core/data_files.h"
#include "core/employee_groups.h"
#include "core/file_io.h"
#include "core/core_state.h"
#include "core/merged_table.h"
#include "core/refresh.h"
#include "core/ui/groups_forms.h"
#include "platform/ui/color_grid.h"
#include "platform/ui/veto_tab_widget.h"
#include "support/test_env.h"

namespace {

class GroupsCommand : public KorvanWindowTest {};

TEST_F(GroupsCommand, SavesTheMonthShowsTheWindowAndChoosingAGroupOpensItsFirstPages) {
    ASSERT_TRUE(Добавить_группу_сотрудников("Склад", {}));
    TMainForm w;
    w.resize(1400, 850);
    w.show();
    w.Таймер_управления_кнопкамиTimer();
    auto* главный = w.Набор_страниц_с_вкладками_главной_формы;
    // Page 0 is disabled and page 1 is current, so the asserts below can see that choosing a group
    // re-enables page 0 and returns to it.
    главный->setTabEnabled(0, false);
    главный->setCurrentIndex(1);
    Состояние_ядра.Данные_текущей_группы.Количество_сотрудников = 7;
    // Marks an unsaved edit of 7 employees, which the command must write out before its window
    // shows.
    Состояние_ядра.Данные_изменены = 1;

    QAction* команда = w.Действие("Действие_группы_сотрудников");
    ASSERT_TRUE(команда->isEnabled());
    bool показано = false;
    QTimer::singleShot(0, [&] {
        auto* окно = qobject_cast<TForma_gruppi_sotrudnikov*>(QApplication::activeModalWidget());
        ASSERT_TRUE(окно);
        показано = true;
        // While the window is up, tab analysis and tab filling are both off; the asserts after
        // trigger show them back at 1.
        EXPECT_EQ(Состояние_ядра.Анализ_вкладок_разрешен, 0);
        EXPECT_EQ(Состояние_ядра.Вкладка_заполнена, 0);
        окно->Таблица_с_группами_сотрудников->setCurrentCell(1, 1);
        окно->Кнопка_выбрать->click();
    });
    команда->trigger();

    // False here would mean no modal groups window ever came up for the timer to find.
    ASSERT_TRUE(показано);
    EXPECT_EQ(Состояние_ядра.Анализ_вкладок_разрешен, 1);
    EXPECT_EQ(Состояние_ядра.Вкладка_заполнена, 1);
    // The edit of the month left behind was saved before the window showed.
    auto склад = std::make_unique<тип_Данные_группы_на_месяц>();
    ASSERT_TRUE(Читать_файл_месяца(Путь_к_файлу_месяца(Папка_группы("Склад"), 2025, 12), *склад));
    EXPECT_EQ(склад->Количество_сотрудников, 7);
    // Row 1 of the table gives group number 1 in the catalog record.
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Номер_текущей_группы, 1u);
    EXPECT_TRUE(главный->isTabEnabled(0));
    EXPECT_EQ(главный->currentIndex(), 0);
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "Время работы организации");
}

TEST_F(GroupsCommand, ChoosingTheMergedGroupOpensItsResults) {
    auto& п = Состояние_ядра.Запись_поддержки_каталога;
    // Two groups are set up, with the merged group in slot 2 under id 0 and its December 2025 cell
    // marked as formed.
    п.Количество_групп = 2;
    п.Названия_групп[2].assign(НАЗВАНИЕ_ОБЪЕДИНЕННОЙ_ГРУППЫ);
    п.Идентификаторы_групп[2] = 0;
    Ячейка_объединенного_графика(п, 2025, 12)->Сформирован = 1;
    auto месяц = std::make_unique<тип_Данные_группы_на_месяц>(Состояние_ядра.Данные_текущей_группы);
    месяц->Объединенный_график = 1;
    // A merged month is always composed: the state timer, should it fire
    // before the checks below, keeps the results page enabled.
    месяц->График_составлен = 1;
    Создать_папку_группы(НАЗВАНИЕ_ОБЪЕДИНЕННОЙ_ГРУППЫ);
    Записать_файл_месяца(Путь_к_файлу_месяца(Папка_группы(НАЗВАНИЕ_ОБЪЕДИНЕННОЙ_ГРУППЫ), 2025, 12), *месяц);

    TMainForm w;
    w.resize(1400, 850);
    w.show();
    QTimer::singleShot(0, [&] {
        auto* окно = qobject_cast<TForma_gruppi_sotrudnikov*>(QApplication::activeModalWidget());
        ASSERT_TRUE(окно);
        // Three rows are shown for a count of two groups, and row 2 is the merged group.
        ASSERT_EQ(окно->Таблица_с_группами_сотрудников->rowCount(), 3);
        окно->Таблица_с_группами_сотрудников->setCurrentCell(2, 1);
        окно->Кнопка_выбрать->click();
    });
    w.Действие("Действие_группы_сотрудников")->trigger();

    EXPECT_TRUE(Текущая_группа_объединенная());
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Объединенный_график, 1);
    auto* главный = w.Набор_страниц_с_вкладками_главной_формы;
    // For the merged group, page 0 stays disabled and the results page is the current one.
    EXPECT_FALSE(главный->isTabEnabled(0));
    EXPECT_EQ(главный->currentIndex(), 2);
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "С номерами смен");
}

// A month whose edits cannot be saved is not left for another group: the
// planner is told why, the window does not open and the edits stay.
TEST_F(GroupsCommand, AMonthThatCannotBeSavedKeepsThePlannerInIt) {
    TMainForm w;
    w.resize(1400, 850);
    w.show();
    Состояние_ядра.Данные_текущей_группы.Количество_сотрудников = 7;
    Состояние_ядра.Данные_изменены = 1;
    const std::string файл =
        Путь_к_файлу_месяца(Папка_группы(Состояние_ядра.Запись_поддержки_каталога.Название_текущей_группы.str()),
                            Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц);
    // While this object lives, saving the month file fails; the message checked below carries the
    // file and the full-disk reason.
    const Полный_диск_для_файла полный_диск(файл);
    bool показано = false;
    QTimer::singleShot(0, [&] {
        // Records only whether any modal window appeared; with none, the callback does nothing and
        // the flag stays false.
        if (auto* окно = QApplication::activeModalWidget()) {
            показано = true;
            окно->close();
        }
    });
    w.Действие("Действие_группы_сотрудников")->trigger();
    // No modal loop ran, so the zero-delay timer gets its turn here.
    QApplication::processEvents();

    EXPECT_FALSE(показано);
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_NE(диалоги().показы[0].текст.find(Файл_и_причина_полного_диска(файл)), std::string::npos)
        << диалоги().показы[0].текст;
    // The edit, its unsaved mark and tab analysis all stay as they were before the command.
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Количество_сотрудников, 7);
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 1);
    EXPECT_EQ(Состояние_ядра.Анализ_вкладок_разрешен, 1);
}

}  // namespace
