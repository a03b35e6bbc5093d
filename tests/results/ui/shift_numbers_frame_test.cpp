/*
 * Checks the shift-numbers tab inside the results container on a synthetic 66-employee month. It
 * covers the grid it fills, its behaviour with no month file, in a merged month and with a damaged
 * employee count, and what double clicks and Enter do. It also tests the candidate filter box, the
 * rule of filling once per round, and the help panel. The fixture builds the container and takes
 * the tab and its ColorGrid from it; показать shows and activates them as on a page change.
 * Messages shown are read back from диалоги().показы. The candidate and cancellation dialogs are
 * swapped for lambdas that count calls.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <cstdlib>

#include "platform/exception_reporter.h"
#include "core/core_state.h"
#include "platform/ui/color_grid.h"
#include "results/shift_number_cells.h"
#include "results/synthetic_month.h"
#include "results/workplace_month.h"
#include "results/ui/result_containers.h"
#include "results/ui/shift_numbers_frame.h"
#include "support/test_env.h"
#include "support/ui_events.h"
#include "results/results_state.h"

namespace {

class ShiftNumbersTab : public KorvanTest {
protected:
    void SetUp() override {
        KorvanTest::SetUp();
        Открыть_синтетический_месяц(66);
        Состояние_ядра.Запись_поддержки_каталога.Показывать_помощь = 1;
        контейнер = std::make_unique<TFrame_vkladki_rezultati_rascheta>();
        вкладка = контейнер->Frame_vkladki_s_nomerami_smen1;
        таблица = вкладка->Таблица_график_с_номерами_смен;
    }
    // Shows the container as the main window does when its page becomes current.
    void показать() {
        контейнер->resize(1280, 800);
        контейнер->show();
        Состояние_ядра.Счетчик_первой_отрисовки_вкладок = 0;
        ASSERT_TRUE(контейнер->activateCurrent());
        QApplication::processEvents();
    }
    // The grid has one fixed row and two fixed columns outside the body view, so grid cell (r, c)
    // is body index (r−1, c−2). For example, (9,19) is employee 9, day 18.
    QPoint центр_ячейки(int row, int column) {
        QTableView* v = таблица->bodyView();
        return v->visualRect(v->model()->index(row - 1, column - 2)).center();
    }
    std::unique_ptr<TFrame_vkladki_rezultati_rascheta> контейнер;
    TFrame_vkladki_s_nomerami_smen* вкладка = nullptr;
    ColorGrid* таблица = nullptr;
};

// Sixty-six employees plus the header give 67 rows, and two name columns plus 31 days give 33
// columns. Grid column d+1 holds day d.
TEST_F(ShiftNumbersTab, ShowsTheComputedMonth) {
    показать();
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "С номерами смен");
    EXPECT_EQ(вкладка->Надпись_график_с_номерами_смен->text().toStdString(),
              "График работы с номерами смен (Март 2026)");
    ASSERT_EQ(таблица->rowCount(), 67);
    ASSERT_EQ(таблица->columnCount(), 33);
    EXPECT_EQ(таблица->fixedRows(), 1);
    EXPECT_EQ(таблица->fixedColumns(), 2);
    EXPECT_EQ(таблица->columnWidth(0), 30);
    EXPECT_EQ(таблица->columnWidth(1), 136);
    EXPECT_EQ(таблица->columnWidth(2), 25);
    EXPECT_EQ(таблица->text(0, 1).toStdString(), "        ФИО / Дата");
    EXPECT_EQ(таблица->text(0, 2).toStdString(), "  1");
    EXPECT_EQ(таблица->text(0, 32).toStdString(), "31");
    EXPECT_EQ(таблица->text(9, 0).toStdString(), "    9");
    EXPECT_EQ(таблица->text(66, 0).toStdString(), "  66");
    EXPECT_EQ(таблица->text(1, 1).toStdString(), "Иванова А.В.");
    // Every body cell as the cell logic gives it.
    for (int e = 1; e <= 66; ++e)
        for (int d = 1; d <= 31; ++d) {
            const auto я = Ячейка_вкладки_с_номерами_смен(Состояние_ядра.Данные_текущей_группы,
                                                          Состояние_результатов.Вектор_чередования_недель, e, d, false);
            ASSERT_EQ(таблица->text(e, d + 1).toStdString(), я.текст) << e << " " << d;
            ASSERT_EQ(таблица->fill(e, d + 1), я.цвет) << e << " " << d;
        }
    EXPECT_EQ(таблица->text(3, 12).toStdString(), "Бо");
    EXPECT_EQ(таблица->text(20, 9).toStdString(), "Нр");
    EXPECT_EQ(таблица->fill(20, 9), цвета_смен::НЕ_ПЛАНИРУЕТСЯ);
    // The bottom panel carries the candidate filter: the month has days under replacement.
    EXPECT_TRUE(вкладка->Флажок_фильтрации_списка_кандидатов_под_замену->isVisible());
    // With the filter box shown, the bottom panel is 42 pixels high; the merged test shows 23
    // without it.
    EXPECT_EQ(вкладка->Нижняя_панель_вкладки_с_номерами_смен->height(), 42);
    EXPECT_EQ(вкладка->focusWidget(), таблица->bodyView());
    EXPECT_FALSE(вкладка->Таймер_вкладки_график_с_номерами_смен->isActive());

    if (const char* путь = std::getenv("KORVAN_SCREENSHOT")) контейнер->grab().save(путь);
}

TEST_F(ShiftNumbersTab, WithoutAMonthFileShowsOneEmptyRow) {
    Состояние_ядра.Нет_файла_данных_месяца = 1;
    показать();
    EXPECT_EQ(вкладка->Надпись_график_с_номерами_смен->text().toStdString(),
              "Объединенный график разных групп на этот месяц еще не сформирован (Март 2026)");
    // Only a header row and one empty row remain; pressing Enter on them chooses no one and shows
    // no message.
    ASSERT_EQ(таблица->rowCount(), 2);
    for (int c = 0; c < таблица->columnCount(); ++c) {
        EXPECT_TRUE(таблица->text(0, c).isEmpty());
        EXPECT_TRUE(таблица->text(1, c).isEmpty());
    }
    QTest::keyClick(таблица->bodyView(), Qt::Key_Return);
    EXPECT_EQ(Состояние_результатов.Заменяемый_сотрудник, 0);
    EXPECT_TRUE(диалоги().показы.empty());
}

TEST_F(ShiftNumbersTab, DamagedEmployeeCountReachesTheReporter) {
    // Six hundred employees exceed the record, so activation throws through the reporter instead
    // of filling.
    Состояние_ядра.Данные_текущей_группы.Количество_сотрудников = 600;
    контейнер->show();
    Состояние_ядра.Счетчик_первой_отрисовки_вкладок = 0;
    EXPECT_THROW(контейнер->activateCurrent(), Сообщенное_исключение);
}

TEST_F(ShiftNumbersTab, MergedMonthNamesGroupsAndWarnsWhenOutdated) {
    auto& п = Состояние_ядра.Запись_поддержки_каталога;
    Объединить_синтетический_месяц(66);
    п.Объединенные_графики[2026][3].Сформирован = 1;
    п.Объединенные_графики[2026][3].Устарел = 1;
    показать();
    // In a merged month, each name carries its group's slot number in brackets.
    EXPECT_EQ(таблица->text(1, 1).toStdString(), "Иванова А.В.[1]");
    EXPECT_EQ(таблица->text(2, 1).toStdString(), "Петров А.В.[2]");
    EXPECT_FALSE(вкладка->Флажок_фильтрации_списка_кандидатов_под_замену->isVisible());
    EXPECT_EQ(вкладка->Нижняя_панель_вкладки_с_номерами_смен->height(), 23);

    // An outdated merged month starts a single-shot 500 ms timer. The warning comes from the
    // timer's handler, not from showing the tab.
    QTimer* таймер = вкладка->Таймер_вкладки_график_с_номерами_смен;
    ASSERT_TRUE(таймер->isActive());
    EXPECT_EQ(таймер->interval(), 500);
    EXPECT_TRUE(таймер->isSingleShot());
    EXPECT_TRUE(диалоги().показы.empty());
    вкладка->Таймер_вкладки_график_с_номерами_сменTimer();
    EXPECT_FALSE(таймер->isActive());
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Предупреждение);
    EXPECT_EQ(диалоги().показы[0].текст,
              "«Объединенный график для разных групп» устарел, по причине внесенных изменений в "
              "график какой-либо из групп. Рекомендуется создать новый.");

    // Marked up to date before the timer fires: no warning.
    вкладка->refill();
    п.Объединенные_графики[2026][3].Устарел = 0;
    вкладка->Таймер_вкладки_график_с_номерами_сменTimer();
    EXPECT_EQ(диалоги().показы.size(), 1u);

    // The conditional-leave cells are refused in a merged month.
    QTest::mouseClick(таблица->bodyView()->viewport(), Qt::LeftButton, {}, центр_ячейки(9, 19));
    // Enter acts on the clicked cell (9,19), which waits for a replacement, and the merged month
    // refuses it with an information message.
    QTest::keyClick(таблица->bodyView(), Qt::Key_Return);
    ASSERT_EQ(диалоги().показы.size(), 2u);
    EXPECT_EQ(диалоги().показы[1].вид, Вид_диалога::Информационное_сообщение);
    EXPECT_EQ(диалоги().показы[1].текст,
              "Для сотрудников с условным отпуском, искать им замену или отменять сделанную для "
              "них замену, в «Объединенном графике разных групп» запрещено. Ищите им замену или "
              "отмену сделанной замены, в соответствующей группе.");
}

// The year 2031 lies outside the merge table, so no timer starts and even a direct call to the
// handler shows nothing.
TEST_F(ShiftNumbersTab, MonthOutsideTheMergeTableStartsNoTimer) {
    Состояние_ядра.Планируемый_год = 2031;
    Состояние_ядра.Данные_текущей_группы.Объединенный_график = 1;
    показать();
    EXPECT_FALSE(вкладка->Таймер_вкладки_график_с_номерами_смен->isActive());
    вкладка->Таймер_вкладки_график_с_номерами_сменTimer();
    EXPECT_TRUE(диалоги().показы.empty());
}

TEST_F(ShiftNumbersTab, DoubleClickOnAWaitingCellRunsTheCandidateDialogWithTheCellGreen) {
    показать();
    int показов = 0;
    unsigned цвет_во_время_диалога = 0;
    // The hook records the cell's fill while the dialog runs, so the colour during the dialog can
    // be compared with the one after.
    вкладка->Диалог_поиска_замены = [&] {
        ++показов;
        цвет_во_время_диалога = таблица->fill(9, 19);
    };
    int отмен = 0;
    вкладка->Диалог_отмены_дополнительной_смены = [&] { ++отмен; };

    двойной_щелчок(таблица->bodyView()->viewport(), центр_ячейки(9, 19));
    // The employee and day are stored before the dialog runs; day 18 comes from grid column 19.
    EXPECT_EQ(Состояние_результатов.Заменяемый_сотрудник, 9);
    EXPECT_EQ(Состояние_результатов.Выбранный_день, 18);
    EXPECT_EQ(показов, 1);
    EXPECT_EQ(цвет_во_время_диалога, цвета_смен::ВЫБРАН_ДЛЯ_ЗАМЕНЫ);
    // Once the dialog is closed, the cell returns to the waiting colour, since no replacement was
    // made.
    EXPECT_EQ(таблица->fill(9, 19), цвета_смен::ПОД_ЗАМЕНУ_НЕ_ПЕРЕДАНА);

    // Day 19 waits while day 18 is not handed over yet.
    двойной_щелчок(таблица->bodyView()->viewport(), центр_ячейки(9, 20));
    EXPECT_EQ(показов, 1);
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Сообщение_об_ошибке);
    EXPECT_EQ(диалоги().показы[0].текст,
              "Для предыдущего рабочего дня еще не всем сотрудникам с усвовным отпуском найдена "
              "замена. Сначала найдите змену для них.");

    // A handed-over shift offers its cancellation; Enter acts on the current cell.
    таблица->setCurrentCell(9, 17);
    QTest::keyClick(таблица->bodyView(), Qt::Key_Return);
    EXPECT_EQ(отмен, 1);
    EXPECT_EQ(Состояние_результатов.Выбранный_день, 16);

    // An ordinary shift does nothing.
    двойной_щелчок(таблица->bodyView()->viewport(), центр_ячейки(1, 2));
    EXPECT_EQ(показов, 1);
    EXPECT_EQ(отмен, 1);
    EXPECT_EQ(диалоги().показы.size(), 1u);
}

// Double clicks on the fixed header views must not reach the cell decision, even with a waiting
// cell current.
TEST_F(ShiftNumbersTab, DoubleClickOnHeadersDoesNothing) {
    показать();
    int показов = 0;
    вкладка->Диалог_поиска_замены = [&] { ++показов; };
    таблица->setCurrentCell(9, 19);
    Состояние_результатов.Заменяемый_сотрудник = Состояние_результатов.Выбранный_день = 0;
    for (QTableView* v : таблица->findChildren<QTableView*>()) {
        if (v == таблица->bodyView()) continue;
        двойной_щелчок(v->viewport(), QPoint(5, 5));
        // Each click landed in the header row or a name column, so the test really hit a header.
        EXPECT_EQ(таблица->lastPressedRow() == 0 || таблица->lastPressedColumn() < 2, true);
    }
    EXPECT_EQ(показов, 0);
    EXPECT_EQ(Состояние_результатов.Заменяемый_сотрудник, 0);
}

// The box writes the filter into the month and marks the data changed, but only while
// Вкладка_заполнена is set. With the flag cleared, a click changes neither.
TEST_F(ShiftNumbersTab, CandidateFilterBoxActsOnlyOutsideAFill) {
    показать();
    QCheckBox* флажок = вкладка->Флажок_фильтрации_списка_кандидатов_под_замену;
    ASSERT_FALSE(флажок->isChecked());
    флажок->click();
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Фильтр_кандидатов_по_времени_смены, 1);
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 1);

    Состояние_ядра.Данные_изменены = 0;
    Состояние_ядра.Вкладка_заполнена = 0;
    флажок->click();
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Фильтр_кандидатов_по_времени_смены, 1);
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 0);

    // The fill shows the stored value without counting as an edit.
    Состояние_ядра.Данные_текущей_группы.Фильтр_кандидатов_по_времени_смены = 1;
    вкладка->refill();
    EXPECT_TRUE(флажок->isChecked());
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 0);
}

// A second activation in the same round does nothing, so changed data stays unseen until a new
// round.
TEST_F(ShiftNumbersTab, ContainerFillsTheNewPageOncePerRound) {
    показать();
    EXPECT_EQ(таблица->text(1, 2).toStdString(), "2");
    // Data change without a new round: a second activation does not refill.
    Состояние_ядра.Данные_текущей_группы.Матрица_номеров_смен[1][1] = -1;
    EXPECT_FALSE(контейнер->activateCurrent());
    EXPECT_FALSE(вкладка->activate());
    EXPECT_EQ(таблица->text(1, 2).toStdString(), "2");

    // A computed month seats everyone who works (the workplaces tab reads it).
    Заполнить_рабочие_места(Состояние_ядра.Данные_текущей_группы);
    // Page 4 is the workplaces tab; visiting it and coming back makes page 0 fill again and show
    // the changed cell as "Бо".
    контейнер->pages()->setCurrentIndex(4);
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "С рабочими местами");
    EXPECT_EQ(Состояние_ядра.Счетчик_первой_отрисовки_вкладок, 1);
    контейнер->pages()->setCurrentIndex(0);
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "С номерами смен");
    EXPECT_EQ(таблица->text(1, 2).toStdString(), "Бо");
    EXPECT_EQ(Состояние_ядра.Вкладка_заполнена, 1);

    // The refresh dispatcher finds the frame by its tab name.
    EXPECT_EQ(контейнер->frame("С номерами смен"), вкладка);
    EXPECT_EQ(контейнер->frame("С номерами дополнительных смен"),
              контейнер->Frame_grafik_s_nomerami_dopolnitelnih_smen1);
    EXPECT_EQ(контейнер->frame("График с номерами смен"), nullptr);
}

TEST_F(ShiftNumbersTab, PrintContainerKeepsItsTabNames) {
    // Choosing page 2 makes its tab name the current one in the core state; the tabs sit at the
    // bottom.
    TFrame_vkladki_peshat_grafikov печать;
    печать.show();
    печать.pages()->setCurrentIndex(2);
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "Печать журнала изменений");
    EXPECT_EQ(печать.pages()->tabPosition(), QTabWidget::South);
    EXPECT_EQ(печать.pages()->tabText(0).toStdString(), "Печать для сотрудников");
}

// A stored width of 8 is replaced by 260 when the tab is shown, and the panel is drawn at that
// width.
TEST_F(ShiftNumbersTab, HelpPanelTakesTheStoredWidth) {
    Состояние_ядра.Запись_поддержки_каталога.Ширина_панели_помощи = 8;
    показать();
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Ширина_панели_помощи, 260);
    ASSERT_TRUE(вкладка->helpPanel()->isVisible());
    EXPECT_EQ(вкладка->helpPanel()->width(), 260);
    EXPECT_TRUE(вкладка->helpText()->toPlainText().contains("Обозначения"));
    EXPECT_FALSE(вкладка->picture()->pixmap().isNull());

    // With help turned off and the first-paint counter cleared, the next activation hides the
    // panel whatever width is stored.
    Состояние_ядра.Запись_поддержки_каталога.Показывать_помощь = 0;
    Состояние_ядра.Запись_поддержки_каталога.Ширина_панели_помощи = 300;
    Состояние_ядра.Счетчик_первой_отрисовки_вкладок = 0;
    вкладка->activate();
    EXPECT_FALSE(вкладка->helpPanel()->isVisible());
}

}  // namespace
