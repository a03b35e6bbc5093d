/*
 * Exercises the window that merges the planned month's schedules of several employee groups. The
 * fixture writes four groups for March 2025. The third one, "Без файла", has no schedule for that
 * month, which the refusal ОТКАЗ_БЕЗ_ФАЙЛА reports. It then builds the window with callbacks that
 * only count their calls. Ticks, select-all and merge are checked against the dialogs in
 * диалоги(), the chosen groups in Состояние_ядра and the merged data. The result and print tabs
 * are then checked as they fill from the merged month. A second fixture uses December 2030, a
 * month the window refuses to merge at once.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "core/core_state.h"
#include "core/merged_groups.h"
#include "core/merged_schedules.h"
#include "core/ui/merge_form.h"
#include "plan_execution/program_effects.h"
#include "plan_execution/release_replacement.h"
#include "platform/ui/color_grid.h"
#include "results/ui/result_containers.h"
#include "results/ui/shift_numbers_frame.h"

namespace {

constexpr int ГОД = 2025, МЕСЯЦ = 3;
const std::string ОТКАЗ_БЕЗ_ФАЙЛА =
    "В группе сотрудников: «Без файла», график на текущий месяц планирования еще не составлен.";

class MergeForm : public MergeGroupsTest {
protected:
    void SetUp() override {
        MergeGroupsTest::SetUp();
        // The third numbers, 10 and 8, add up to the 18 employees the merged month of the first
        // two groups holds below.
        Записать_группы({{"Первая группа сотрудников", 3, 10, 2},
                         {"Вторая группа", 2, 8, 3},
                         {"Без файла", 2, 4, 1, true, false},
                         {"Четвертая группа", 1, 3, 1}},
                        ГОД, МЕСЯЦ);
        действия.на_результаты = [this] { ++на_результаты; };
        действия.запретить_исходные_данные = [this] { ++запрещено; };
        // The window is built after the groups are written, since it reads them when it is shown.
        форма = std::make_unique<TForma_obedenit_grafiki>(действия);
        форма->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        // The window goes before the base fixture tears down the state it reads.
        форма.reset();
        MergeGroupsTest::TearDown();
    }
    QListWidgetItem* элемент(int i) const { return форма->Список_групп_сотрудников->item(i); }
    // Ticks an item as the user's click does.
    void отметить(int i) { элемент(i)->setCheckState(Qt::Checked); }
    std::vector<bool> отметки() const {
        std::vector<bool> v;
        for (int i = 0; i < форма->Список_групп_сотрудников->count(); ++i) v.push_back(элемент(i)->checkState() == Qt::Checked);
        return v;
    }
    // True only while the list, select-all and merge are all enabled.
    bool выбор_разрешен() const {
        return форма->Список_групп_сотрудников->isEnabled() && форма->Кнопка_выделить_все->isEnabled() &&
               форма->Кнопка_объединить_отмеченные_графики->isEnabled();
    }
    void снимок(const char* имя) const {
        if (const char* папка = std::getenv("KORVAN_SCREENSHOT_DIR")) {
            QDir().mkpath(папка);
            форма->grab().save(QString(папка) + "/" + имя + ".png");
        }
    }

    Действия_окна_объединения действия;
    int на_результаты = 0, запрещено = 0;
    std::unique_ptr<TForma_obedenit_grafiki> форма;
};

TEST_F(MergeForm, ShowsTheGroupsOfTheOpenMonth) {
    EXPECT_EQ(форма->windowTitle(), "Объединение графиков разных групп сотрудников");
    EXPECT_EQ(форма->Надпись->text(), "Таблица выобора объединяемых графиков ( 2025  Март )");
    ASSERT_EQ(форма->Список_групп_сотрудников->count(), 4);
    EXPECT_EQ(элемент(3)->text(), "Четвертая группа");
    EXPECT_EQ(отметки(), std::vector<bool>(4, false));
    EXPECT_TRUE(выбор_разрешен());
    EXPECT_TRUE(форма->Label1->text().isEmpty());

    // The pseudo-group is never offered.
    Добавить_группу_с_объединенным_графиком(Состояние_ядра.Запись_поддержки_каталога);
    форма->FormShow();
    EXPECT_EQ(форма->Список_групп_сотрудников->count(), 4);
    // One group alone cannot be merged with anything.
    Состояние_ядра.Запись_поддержки_каталога.Количество_групп = 1;
    форма->FormShow();
    EXPECT_FALSE(форма->Кнопка_выделить_все->isEnabled());
}

TEST_F(MergeForm, AGroupWithoutItsMonthCannotBeTicked) {
    отметить(1);
    // The trace names the group as i = 2, a 1-based number for row 1.
    EXPECT_EQ(форма->Label1->text(), "Установили ...1  Попали... i = 2   Год = 2025");
    // A tick on the group without its month is undone and a single refusal is shown.
    отметить(2);
    EXPECT_EQ(отметки(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(диалоги().тексты(), std::vector<std::string>{ОТКАЗ_БЕЗ_ФАЙЛА});
    // Taking a tick back asks nothing.
    элемент(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(диалоги().показы.size(), 1u);
    EXPECT_TRUE(форма->Label1->text().isEmpty());
}

TEST_F(MergeForm, SelectAllStopsAtTheFirstRefusedGroup) {
    // Ticks go in list order and stop at the refused third row, so the fourth stays unticked
    // although it has its month; the suppress flag is back at 0 afterwards.
    форма->Кнопка_выделить_все->click();
    EXPECT_EQ(отметки(), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(диалоги().тексты(), std::vector<std::string>{ОТКАЗ_БЕЗ_ФАЙЛА});
    EXPECT_EQ(Состояние_ядра.Подавить_переключение_отметки, 0);
    снимок("merge-select-all");
}

TEST_F(MergeForm, MergeNeedsTwoTickedGroups) {
    отметить(0);
    // One tick gives Мало_групп and a message, and the group count stays 4.
    форма->Кнопка_объединить_отмеченные_графики->click();
    EXPECT_EQ(форма->Последний_итог(), Итог_объединения::Мало_групп);
    EXPECT_EQ(диалоги().тексты(),
              std::vector<std::string>{"Количество выбранных групп для объединения графиков не может быть меньше двух."});
    EXPECT_TRUE(выбор_разрешен());
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Количество_групп, 4u);

    отметить(1);
    форма->Кнопка_объединить_отмеченные_графики->click();
    EXPECT_EQ(форма->Последний_итог(), Итог_объединения::Объединено);
    // The chosen groups are stored by 1-based slot: slots 1 and 2 hold 1, and slot 4 holds 0.
    EXPECT_EQ(Состояние_ядра.Выбранные_группы_для_объединения[1], 1u);
    EXPECT_EQ(Состояние_ядра.Выбранные_группы_для_объединения[2], 1u);
    EXPECT_EQ(Состояние_ядра.Выбранные_группы_для_объединения[4], 0u);
    EXPECT_EQ(форма->Label1->text(), "Объединенный график сформирован.");
    // After a merge the choice is locked, both callbacks have run once, and no further dialog has
    // appeared.
    EXPECT_FALSE(форма->Список_групп_сотрудников->isEnabled());
    EXPECT_FALSE(форма->Кнопка_объединить_отмеченные_графики->isEnabled());
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Количество_сотрудников, 18);
    EXPECT_EQ(на_результаты, 1);
    EXPECT_EQ(запрещено, 1);
    EXPECT_EQ(диалоги().показы.size(), 1u);
    снимок("merge-done");

    // Merging the month again, the user keeps the old merge: the window stays without a choice.
    форма->FormShow();
    отметить(0);
    отметить(1);
    диалоги().ответить(1);
    форма->Кнопка_объединить_отмеченные_графики->click();
    // The question opens on "Нет", nothing is merged, the trace stays empty, the choice stays
    // locked and на_результаты is not called again.
    EXPECT_EQ(форма->Последний_итог(), Итог_объединения::Не_обновлять);
    // Asked before the edits of the merged month are thrown away: it opens on "Нет".
    EXPECT_EQ(диалоги().показы.back().по_умолчанию, Ответ_по_умолчанию::Нет);
    // Nothing is merged: no line says a merge is coming.
    EXPECT_TRUE(форма->Label1->text().isEmpty()) << форма->Label1->text().toStdString();
    EXPECT_FALSE(выбор_разрешен());
    EXPECT_EQ(на_результаты, 1);
}

// A refused merge (the open month's edits cannot be saved) leaves the choice
// open and no line saying a merge is coming.
TEST_F(MergeForm, ARefusedMergeLeavesNoLineOfAComingMerge) {
    // With the open month marked as changed, the merge must save it first. The full-disk object
    // makes that month's file unwritable while it lives, so the merge ends in Отказ with a single
    // dialog.
    Состояние_ядра.Данные_изменены = 1;
    const Полный_диск_для_файла полный_диск(Путь_к_файлу_месяца(Папка_группы("Первая группа сотрудников"), ГОД, МЕСЯЦ));
    отметить(0);
    отметить(1);
    форма->Кнопка_объединить_отмеченные_графики->click();
    EXPECT_EQ(форма->Последний_итог(), Итог_объединения::Отказ);
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_TRUE(форма->Label1->text().isEmpty()) << форма->Label1->text().toStdString();
    EXPECT_TRUE(выбор_разрешен());
}

// Every result and print tab fills itself from a merged month made by the
// window; the tab with shift numbers names the groups and warns once a
// taking-part group changed its month.
TEST_F(MergeForm, ResultTabsShowTheMergedMonth) {
    отметить(0);
    отметить(1);
    форма->Кнопка_объединить_отмеченные_графики->click();
    ASSERT_EQ(форма->Последний_итог(), Итог_объединения::Объединено);
    форма->close();

    TFrame_vkladki_rezultati_rascheta результаты;
    TFrame_vkladki_peshat_grafikov печать;
    // Every tab of both containers is opened once, with the first-draw counter reset before each,
    // so each tab runs its first fill; none of them may show a dialog.
    for (TabContainer* контейнер : {static_cast<TabContainer*>(&результаты), static_cast<TabContainer*>(&печать)}) {
        контейнер->resize(1280, 720);
        контейнер->show();
        for (int i = 0; i < контейнер->pages()->count(); ++i) {
            контейнер->pages()->setCurrentIndex(i);
            Состояние_ядра.Счетчик_первой_отрисовки_вкладок = 0;
            контейнер->activateCurrent();
            QApplication::processEvents();
        }
        контейнер->hide();
    }
    EXPECT_TRUE(диалоги().показы.empty()) << диалоги().показы[0].текст;

    результаты.pages()->setCurrentIndex(0);
    результаты.show();
    Состояние_ядра.Счетчик_первой_отрисовки_вкладок = 0;
    результаты.activateCurrent();
    auto* вкладка = результаты.Frame_vkladki_s_nomerami_smen1;
    auto* таблица = вкладка->Таблица_график_с_номерами_смен;
    // Nineteen rows are the header plus 18 employees: row 10 is group 1's tenth, tagged [1], and
    // row 11 is group 2's first, tagged [2].
    ASSERT_EQ(таблица->rowCount(), 19);
    EXPECT_EQ(таблица->text(10, 1).toStdString(), Имя_сотрудника(1, 10) + "[1]");
    EXPECT_EQ(таблица->text(11, 1).toStdString(), Имя_сотрудника(2, 1) + "[2]");
    // While the taking-part groups are unchanged the tab's timer stays off.
    EXPECT_FALSE(вкладка->Таймер_вкладки_график_с_номерами_смен->isActive());
    if (const char* папка = std::getenv("KORVAN_SCREENSHOT_DIR")) результаты.grab().save(QString(папка) + "/merged-results.png");

    // Group 2 replaces an employee in its own month: the merged month is outdated.
    const auto объединенный = Состояние_ядра.Данные_текущей_группы;
    auto& п = Состояние_ядра.Запись_поддержки_каталога;
    п.Название_текущей_группы = п.Названия_групп[2];
    п.Номер_текущей_группы = 2;
    Читать_файл_с_данными_текущей_группы(ГОД, МЕСЯЦ);
    Замена_отсутствующего_сотрудника(Состояние_ядра.Данные_текущей_группы, п, Действия_плана_программы(), ГОД, МЕСЯЦ,
                                     true, 15, {2, 5, 2, 1, 2, 3}, {2, 7, 2, 1, 2, 3});
    п.Название_текущей_группы = п.Названия_групп[5];
    п.Номер_текущей_группы = 5;
    Состояние_ядра.Данные_текущей_группы = объединенный;
    вкладка->refill();
    // The refill finds a taking-part group changed and starts the timer; running its handler
    // directly shows exactly one warning.
    ASSERT_TRUE(вкладка->Таймер_вкладки_график_с_номерами_смен->isActive());
    вкладка->Таймер_вкладки_график_с_номерами_сменTimer();
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Предупреждение);
}

// A month past the years the support record keeps merges for: the window
// says at once that no merge is possible and offers nothing to tick.
class MergeFormLaterYears : public MergeGroupsTest {};

TEST_F(MergeFormLaterYears, SaysAtOnceThatNoMergeIsPossible) {
    // Both groups are written for December 2030, the month the window refuses.
    Записать_группы({{"Склад ночь", 2, 5, 1}, {"Склад день", 2, 6, 2}}, 2030, 12);
    TForma_obedenit_grafiki форма(Действия_окна_объединения{});
    форма.show();
    QApplication::processEvents();
    const QString надпись = форма.Надпись->text();
    EXPECT_TRUE(надпись.startsWith("Таблица выобора объединяемых графиков ( 2030  Декабрь )")) << надпись.toStdString();
    EXPECT_TRUE(надпись.contains("Для месяца 12.2030 объединение невозможно.")) << надпись.toStdString();
    EXPECT_FALSE(форма.Список_групп_сотрудников->isEnabled());
    EXPECT_FALSE(форма.Кнопка_выделить_все->isEnabled());
    EXPECT_FALSE(форма.Кнопка_объединить_отмеченные_графики->isEnabled());
    EXPECT_TRUE(форма.Кнопка_закрыть->isEnabled());
    // Nothing to tick, nothing refused afterwards.
    QTest::mouseClick(форма.Кнопка_объединить_отмеченные_графики, Qt::LeftButton);
    EXPECT_TRUE(диалоги().показы.empty()) << диалоги().показы[0].текст;
    EXPECT_TRUE(форма.Label1->text().isEmpty());
    if (const char* папка = std::getenv("KORVAN_SCREENSHOT_DIR")) {
        QDir().mkpath(папка);
        форма.grab().save(QString(папка) + "/merge-2030.png");
    }
}

}  // namespace
