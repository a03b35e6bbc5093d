/*
 * Tests two plan-execution tabs: the schedule change journal and the time sheet. PlanExecutionTabs
 * starts on December 2025 and names workplaces 3 and 4 and nine employees. Its helpers write
 * journal records through the journal file, list the released employee of each stored record, and
 * save a screenshot when an environment variable names a folder. The journal tests build the table
 * with fill, then mark, delete through a confirmation form answered from a zero-delay timer, and
 * check damaged and shortened files. TimeSheetTab saves a month with three working employees and a
 * 40-hour week, then checks the month list, the built sheet, failed saves and the weekly hours.
 */
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/data_files.h"
#include "core/file_io.h"
#include "core/month_defaults.h"
#include "core/startup_sequence.h"
#include "core/core_state.h"
#include "plan_execution/journal_rows.h"
#include "plan_execution/time_sheet.h"
#include "plan_execution/ui/journal_frame.h"
#include "plan_execution/ui/time_sheet_frame.h"
#include "platform/date.h"
#include "platform/ui/color_grid.h"
#include "platform/ui/ui_text.h"
#include "support/test_env.h"

namespace {

class PlanExecutionTabs : public KorvanStartedTest {
protected:
    void SetUp() override {
        KorvanStartedTest::SetUp();
        Запустить(2025, 11, 15);  // opens December 2025
        auto& м = Состояние_ядра.Данные_текущей_группы;
        м.Названия_рабочих_мест[3].assign("Касса");
        м.Названия_рабочих_мест[4].assign("Склад");
        for (int e = 1; e <= 9; ++e) м.ФИО_сотрудников[e].assign("Сотрудник " + std::to_string(e));
    }
    // Appends records whose released employee is 1..n through the journal file.
    void Записать_журнал(int n) {
        for (int i = 1; i <= n; ++i) {
            тип_Запись_журнала_изменений з{};
            // Record i is dated December i, so file order and date order match; the table tests
            // read rows in that order.
            з.Дата_изменения = platform::to_day_number(platform::Date{2025, 12, i});
            з.Освобожденный = i;
            з.Рабочее_место_освобожденного = 3;
            з.Смена_освобожденного = 1;
            // Even records also carry an assigned employee, 9, at workplace 4 on shift 2. Odd
            // records leave the assigned fields zero, which is why row 1 shows "Нет" and row 2
            // shows "Склад".
            if (i % 2 == 0) {
                з.Назначенный = 9;
                з.Рабочее_место_назначенного = 4;
                з.Смена_назначенного = 2;
            }
            Добавить_запись_журнала_изменений(Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц, з);
        }
    }
    // The released employee is unique per record here, so this list identifies both which records
    // are stored and their order.
    std::vector<int> Освобожденные_в_файле() {
        std::vector<int> р;
        for (const auto& з : Читать_журнал_изменений(Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц))
            р.push_back(з.Освобожденный);
        return р;
    }
    void Снимок(QWidget* w, const char* имя) {
        // Without the variable the widget is neither resized nor shown, so a normal run tests an
        // unshown frame.
        if (const char* папка = std::getenv("KORVAN_SCREENSHOT")) {
            w->resize(1400, 700);
            w->show();
            QApplication::processEvents();
            w->grab().save(QString(папка) + "/" + имя + ".png");
        }
    }
};

// Confirms (or refuses) the delete form as soon as it is shown.
void Ответить_форме(TFrame_vkladki_gurnal_izmeneniy_grafika& в, bool подтвердить) {
    // A zero timer fires only once the event loop runs, here inside the modal loop of the delete
    // form, so it must be armed before the delete click. The ASSERT in the lambda leaves only the
    // lambda, not the test.
    QTimer::singleShot(0, [&в, подтвердить] {
        ASSERT_NE(в.Forma_udalit_zapis_v_gurnale, nullptr);
        if (подтвердить)
            в.Forma_udalit_zapis_v_gurnale->Кнопка_подтвердить_удаление->click();
        else
            в.Forma_udalit_zapis_v_gurnale->Кнопка_отказаться->click();
    });
}

TEST_F(PlanExecutionTabs, JournalShowsTheRecordsInFileOrder) {
    Записать_журнал(4);
    TFrame_vkladki_gurnal_izmeneniy_grafika в;
    в.fill();
    Снимок(&в, "journal");
    auto* т = в.Таблица_журнала_изменений_графика;
    // Header row plus 4 records.
    ASSERT_EQ(т->rowCount(), 5);
    EXPECT_EQ(т->columnCount(), 9);
    // The requested width is checked exactly, while the actual width only has to be at least that,
    // because the grid may widen the column.
    EXPECT_EQ(т->requestedColumnWidth(2), 242);
    EXPECT_GE(т->columnWidth(2), 242);
    EXPECT_EQ(т->text(0, 1).toStdString(), "     Дата");
    EXPECT_EQ(т->text(1, 4).toStdString(), "Сотрудник 1");
    EXPECT_EQ(т->text(1, 7).toStdString(), "Нет");
    EXPECT_EQ(т->text(2, 5).toStdString(), "Склад");
    EXPECT_EQ(т->text(2, 6).toStdString(), "    2");
    EXPECT_TRUE(в.Кнопка_удалить_строку_из_жулнала->isEnabled());
    EXPECT_TRUE(в.Надпись_таблица_журнала_изменений_графика->text().startsWith("Таблица журнала изменений графика"));
}

TEST_F(PlanExecutionTabs, EmptyJournal) {
    TFrame_vkladki_gurnal_izmeneniy_grafika в;
    в.fill();
    auto* т = в.Таблица_журнала_изменений_графика;
    // An empty journal still shows one blank body row under the header, and the delete button is
    // disabled.
    EXPECT_EQ(т->rowCount(), 2);
    for (int c = 0; c < 8; ++c) EXPECT_TRUE(т->text(1, c).isEmpty());
    EXPECT_FALSE(в.Кнопка_удалить_строку_из_жулнала->isEnabled());
    // With no records, both a double-click and a delete must do nothing, and the file stays empty.
    в.Таблица_журнала_изменений_графикаDblClick(1);
    в.Кнопка_удалить_строку_из_жулналаClick();
    EXPECT_TRUE(Освобожденные_в_файле().empty());
}

TEST_F(PlanExecutionTabs, MarkGoesToTheFileAndBack) {
    Записать_журнал(4);
    TFrame_vkladki_gurnal_izmeneniy_grafika в;
    в.fill();
    const auto до = Читать_журнал_изменений(Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц);
    // Table row r shows record r-1: double-clicking row 3 toggles the mark of record index 2 in
    // the file and in the tab's mark array.
    в.Таблица_журнала_изменений_графикаDblClick(3);
    auto после = Читать_журнал_изменений(Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц);
    EXPECT_EQ(после[2].Отметка, 1);
    EXPECT_EQ(в.Отметки_строк_журнала[3], 1);
    EXPECT_FALSE(в.Таблица_журнала_изменений_графика->picture(3, 8).isNull() &&
                 !в.Таблица_журнала_изменений_графика->picture(2, 8).isNull());
    // Once that one mark is set back, the records compare byte for byte with those read before, so
    // the double-click changed nothing else in the file.
    после[2].Отметка = 0;
    EXPECT_EQ(std::memcmp(после.data(), до.data(), до.size() * sizeof до[0]), 0);
    // A second double-click on the same row clears the mark again.
    в.Таблица_журнала_изменений_графикаDblClick(3);
    EXPECT_EQ(Читать_журнал_изменений(Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц)[2].Отметка, 0);
}

TEST_F(PlanExecutionTabs, DeleteThroughTheForm) {
    Записать_журнал(5);
    TFrame_vkladki_gurnal_izmeneniy_grafika в;
    в.fill();
    в.Выбранная_строка_журнала = 2;
    Ответить_форме(в, false);
    в.Кнопка_удалить_строку_из_жулналаClick();
    // A refused form leaves all five records as they were.
    EXPECT_EQ(Освобожденные_в_файле(), (std::vector<int>{1, 2, 3, 4, 5}));
    Ответить_форме(в, true);
    в.Кнопка_удалить_строку_из_жулналаClick();
    // The confirmed deletion of row 2 puts the last record in the freed slot rather than shifting
    // the rest: 1,2,3,4,5 becomes 1,5,3,4, and row 2 now shows employee 5.
    EXPECT_EQ(Освобожденные_в_файле(), (std::vector<int>{1, 5, 3, 4}));
    EXPECT_EQ(в.Таблица_журнала_изменений_графика->rowCount(), 5);
    EXPECT_EQ(в.Таблица_журнала_изменений_графика->text(2, 4).toStdString(), "Сотрудник 5");
    EXPECT_EQ(в.Выбранная_строка_журнала, 2);
}

// The delete form opens with the focus and the default on "Отказаться от
// удаления": Enter as it opens keeps the row.
TEST_F(PlanExecutionTabs, EnterInTheFreshDeleteFormKeepsTheRow) {
    Записать_журнал(3);
    TFrame_vkladki_gurnal_izmeneniy_grafika в;
    в.fill();
    в.Выбранная_строка_журнала = 2;
    QTimer::singleShot(0, [&в] {
        auto* форма = в.Forma_udalit_zapis_v_gurnale;
        ASSERT_NE(форма, nullptr);
        EXPECT_EQ(форма->focusWidget(), форма->Кнопка_отказаться);
        EXPECT_TRUE(форма->Кнопка_отказаться->isDefault());
        EXPECT_FALSE(форма->Кнопка_подтвердить_удаление->isDefault());
        // Falls back to the form when it has no focus widget, so the key event always has a
        // receiver; sendEvent delivers it at once.
        QWidget* фокус = форма->focusWidget() ? форма->focusWidget() : форма;
        QKeyEvent нажатие(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(фокус, &нажатие);
        // A window Enter left open is closed here, so the test never hangs.
        if (форма->isVisible()) форма->reject();
    });
    в.Кнопка_удалить_строку_из_жулналаClick();
    EXPECT_EQ(Освобожденные_в_файле(), (std::vector<int>{1, 2, 3}));
}

// The journal is damaged under the tab: the deletion and the mark are told
// once and write nothing over it.
TEST_F(PlanExecutionTabs, AJournalDamagedUnderTheTabIsNeverWrittenOver) {
    Записать_журнал(3);
    TFrame_vkladki_gurnal_izmeneniy_grafika в;
    в.fill();
    в.Выбранная_строка_журнала = 2;
    const std::string путь = Путь_к_журналу_изменений(Папка_текущей_группы(), Состояние_ядра.Планируемый_год,
                                                      Состояние_ядра.Планируемый_месяц);
    QByteArray поврежденный = Байты_файла(путь);
    // With the last 10 bytes gone the file no longer reads as the journal. Both the confirmed
    // deletion and the double-click must leave exactly these bytes, and the two actions together
    // raise a single dialog naming the path.
    поврежденный.chop(10);
    Записать_байты_файла(путь, поврежденный);
    Ответить_форме(в, true);
    в.Кнопка_удалить_строку_из_жулналаClick();
    в.Таблица_журнала_изменений_графикаDblClick(1);
    EXPECT_EQ(Байты_файла(путь), поврежденный);
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_NE(диалоги().показы[0].текст.find(путь), std::string::npos) << диалоги().показы[0].текст;
}

TEST_F(PlanExecutionTabs, AJournalShortenedUnderTheTabDeletesOnlyARowOnShow) {
    Записать_журнал(5);
    TFrame_vkladki_gurnal_izmeneniy_grafika в;
    в.fill();
    auto* т = в.Таблица_журнала_изменений_графика;
    // The last row chosen with the mouse.
    т->setCurrentCell(5, 1);
    // The release point is in the top-left corner, yet the chosen row becomes 5: the tab takes its
    // choice from the current cell, not from the point of the release.
    QMouseEvent отпускание(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton,
                           Qt::NoModifier);
    QApplication::sendEvent(т->bodyView()->viewport(), &отпускание);
    ASSERT_EQ(в.Выбранная_строка_журнала, 5);

    // Another month with a shorter journal is shown on the same tab.
    auto записи = Читать_журнал_изменений(Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц);
    // The stored journal is cut to 2 records and the tab is shown again. Its 3 rows must still
    // hold the chosen row, which was 5, inside the body.
    записи.resize(2);
    Записать_журнал_открытого_месяца(записи);
    в.Отображение_вкладки_журнала_изменений_графика();
    ASSERT_EQ(т->rowCount(), 3);
    EXPECT_TRUE(т->isBodyCell(в.Выбранная_строка_журнала, 1));

    Ответить_форме(в, true);
    // The Delete key on the grid body opens the same confirmation form as the button, and the
    // queued timer confirms it.
    QKeyEvent удалить(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(т->bodyView(), &удалить);
    // One of the two records is left, the table shrinks to header plus one row, and the chosen row
    // is again kept inside the body.
    EXPECT_EQ(Освобожденные_в_файле().size(), 1u);
    EXPECT_EQ(т->rowCount(), 2);
    EXPECT_TRUE(т->isBodyCell(в.Выбранная_строка_журнала, 1));
}

class TimeSheetTab : public PlanExecutionTabs {
protected:
    void SetUp() override {
        PlanExecutionTabs::SetUp();
        auto& м = Состояние_ядра.Данные_текущей_группы;
        м.Количество_сотрудников = 3;
        м.Количество_смен = 1;
        for (int e = 1; e <= 3; ++e) {
            м.Табельные_номера[e] = 100 + e;
            // Odd days 1, 3, …, 31 get shift 1 with 8 hours worked; even days stay empty, which
            // gives the empty day-2 cell checked later.
            for (int d = 1; d <= 31; d += 2) {
                м.Матрица_номеров_смен[e][d] = 1;
                м.Отработано_часов[e][d] = 8;
            }
        }
        // The month is saved so that the time sheet, which reads month files, sees these values.
        Сохранить_файл_с_данными_текущей_группы(Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц);
        Состояние_ядра.Последний_месяц_составлен = 1;
        // The weekly norm of the current group is set to 40, the value the hours field shows after
        // fill.
        Состояние_ядра.Запись_поддержки_каталога
            .Продолжительность_НРВ_групп[Состояние_ядра.Запись_поддержки_каталога.Номер_текущей_группы] = 40;
    }
    // A composed month of the group written as its file, the group's newest.
    void Записать_месяц(int год, int месяц) {
        // Builds a month with the default initialisation, marks it composed, writes it to the
        // month's file path and records it as the newest file month, so the tab's list reaches up
        // to it.
        auto м = std::make_unique<тип_Данные_группы_на_месяц>();
        Первоначальная_инициализация_расписания(*м, Состояние_ядра.Запись_поддержки_каталога, static_cast<u16>(год),
                                                static_cast<u16>(месяц), 0);
        м->График_составлен = 1;
        Записать_файл_месяца(Путь_к_файлу_месяца(Папка_текущей_группы(), год, месяц), *м);
        Состояние_ядра.Год_последнего_файла = static_cast<u16>(год);
        Состояние_ядра.Месяц_последнего_файла = static_cast<u16>(месяц);
    }
};

// The list offers the months whose files are there: a month missing inside
// the group's months is not offered.
TEST_F(TimeSheetTab, OnlyTheMonthsWhoseFilesAreThereAreOffered) {
    // February and March 2026 are written while January is not, so the list has December 2025,
    // February and March, with no January.
    Записать_месяц(2026, 2);
    Записать_месяц(2026, 3);
    TFrame_vkladki_tabel в;
    в.fill();
    QStringList месяцы;
    for (int i = 0; i < в.Список_флажков_вкладки_табель->count(); ++i)
        месяцы << в.Список_флажков_вкладки_табель->item(i)->text();
    const auto& названия = Состояние_ядра.Названия_месяцев_шедулера;
    EXPECT_EQ(месяцы, (QStringList{Текст("2025  " + названия[12]), Текст("2026  " + названия[2]),
                                   Текст("2026  " + названия[3])}));
}

TEST_F(TimeSheetTab, BuildsTheWholeMonthAndTheFirstHalf) {
    TFrame_vkladki_tabel в;
    в.fill();
    ASSERT_EQ(в.Список_флажков_вкладки_табель->count(), 1);
    EXPECT_EQ(в.Поле_ввода_продолжительность_рабочего_времени_в_часах->text(), "40");
    EXPECT_FALSE(в.Кнопка_сформировать_табель->isEnabled());
    // Ticking the only month enables the build button and turns the mark-all button into "Снять
    // отметки".
    в.Список_флажков_вкладки_табель->item(0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(в.Кнопка_сформировать_табель->isEnabled());
    EXPECT_EQ(в.Кнопка_отметить_все_месяцы->text(), "Снять отметки");
    в.Кнопка_сформировать_табельClick();
    Снимок(&в, "time_sheet");
    auto* т = в.Таблица_под_табель_вкладки_табель;
    // Header plus 3 employees; the whole month has 8 fixed columns plus one per day, 31 in
    // December.
    EXPECT_EQ(т->rowCount(), 4);
    EXPECT_EQ(т->columnCount(), 8 + 31);
    EXPECT_EQ(т->text(1, 2).toStdString(), "101");
    // Column 8 is day 1, a worked day; column 9 is day 2, which has no shift, so it is empty.
    EXPECT_EQ(т->text(1, 8).toStdString(), "07:30");  // 8 hours less the group's 30-minute break
    EXPECT_EQ(т->text(1, 9).toStdString(), "");
    EXPECT_TRUE(в.Надпись_заголовок_таблицы->text().startsWith("Табель учета рабочего времени (норма "));
    EXPECT_FALSE(в.Кнопка_сформировать_табель->isEnabled());

    // Switching to the first half clears the table. The rebuilt sheet has 7 + 15 columns and a
    // heading without the norm.
    в.Переключатель_первая_половина->click();
    EXPECT_TRUE(в.Таблица_табеля_очищена);
    в.Кнопка_сформировать_табельClick();
    EXPECT_EQ(т->columnCount(), 7 + 15);
    EXPECT_EQ(в.Надпись_заголовок_таблицы->text().toStdString(), "Табель учета рабочего времени");
}

// The tab's fill saves what is unsaved through the one save: when the month
// cannot be saved, the support file is not written either.
TEST_F(TimeSheetTab, AMonthThatCannotBeSavedAtTheFillKeepsTheSupportFileAsItWas) {
    auto& п = Состояние_ядра.Запись_поддержки_каталога;
    // The support file is written first so its bytes, and the month's, can be compared after the
    // failed fill.
    Записать_файл_поддержки(Путь_к_файлу_поддержки(), п);
    const std::string месяц = Путь_к_файлу_месяца(Папка_текущей_группы(), 2025, 12);
    const QByteArray поддержка_до = Байты_файла(Путь_к_файлу_поддержки()), месяц_до = Байты_файла(месяц);
    п.Ширина_панели_помощи = 321;
    Состояние_ядра.Данные_поддержки_изменены = 1;
    Состояние_ядра.Данные_текущей_группы.Дни_отпуска = 7;
    Состояние_ядра.Данные_изменены = 1;
    {
        // While диск lives, saving the month file fails. Fill must then write neither file and
        // keep both change flags set. After the block, the same fill saves both and clears the
        // flags.
        Полный_диск_для_файла диск(месяц);
        TFrame_vkladki_tabel в;
        в.fill();
        ASSERT_EQ(диалоги().показы.size(), 1u) << ::testing::PrintToString(диалоги().тексты());
        EXPECT_NE(диалоги().показы[0].текст.find(месяц), std::string::npos) << диалоги().показы[0].текст;
        EXPECT_EQ(Байты_файла(месяц), месяц_до);
        EXPECT_EQ(Байты_файла(Путь_к_файлу_поддержки()), поддержка_до);
        EXPECT_EQ(Состояние_ядра.Данные_изменены, 1);
        EXPECT_EQ(Состояние_ядра.Данные_поддержки_изменены, 1);
    }
    TFrame_vkladki_tabel в;
    в.fill();
    тип_Запись_поддержки_каталога с_диска;
    ASSERT_TRUE(Читать_файл_поддержки(Путь_к_файлу_поддержки(), с_диска));
    EXPECT_EQ(с_диска.Ширина_панели_помощи, 321);
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 0);
    EXPECT_EQ(Состояние_ядра.Данные_поддержки_изменены, 0);
}

// A copy of the composed month put under December 9999 is the group's newest
// month file: the start tells of the real month left far before it, and the
// tab lists December 9999 only (its list never grows past what a chain holds,
// so its fill never raises).
TEST_F(TimeSheetTab, AMonthCopiedUnderTheLastYearIsTheOnlyMonthInTheList) {
    Состояние_ядра.Данные_текущей_группы.График_составлен = 1;
    Сохранить_файл_с_данными_текущей_группы(2025, 12);
    const std::string настоящий = Путь_к_файлу_месяца(Папка_текущей_группы(), 2025, 12);
    // A byte copy of the real December file, stored under the year 9999 and month 12 name.
    const std::string копия = Папка_текущей_группы() + "/999912.rspdat";
    ASSERT_TRUE(QFile::copy(В_путь(настоящий), В_путь(копия)));
    // Releasing the single instance and resetting the modules lets the startup sequence run again
    // from scratch over the folder that now holds the copy.
    Освободить_единственный_экземпляр();
    Сбросить_состояние_связанных_модулей();
    диалоги().показы.clear();
    ASSERT_EQ(Последовательность_запуска(), Итог_запуска::Продолжить);
    Показ_главного_окна();
    // Startup shows exactly one message, and it names the real December file.
    EXPECT_EQ(диалоги().тексты().size(), 1u);
    if (!диалоги().тексты().empty())
        EXPECT_NE(диалоги().тексты()[0].find(настоящий), std::string::npos) << диалоги().тексты()[0];
    EXPECT_EQ(Состояние_ядра.Год_последнего_файла, 9999);

    TFrame_vkladki_tabel в;
    в.fill();
    ASSERT_EQ(в.Список_флажков_вкладки_табель->count(), 1);
    EXPECT_TRUE(в.Список_флажков_вкладки_табель->item(0)->text().startsWith("9999  "));
    EXPECT_TRUE(QFile::exists(В_путь(копия)));
    EXPECT_TRUE(QFile::exists(В_путь(настоящий)));
}

TEST_F(TimeSheetTab, SeveralMonthsForceTheWholeMonth) {
    Записать_месяц(2026, 1);
    TFrame_vkladki_tabel в;
    в.fill();
    ASSERT_EQ(в.Список_флажков_вкладки_табель->count(), 2);
    // First half is chosen before marking all months. With two ticked months the half choice is
    // disabled and whole month is forced back on.
    в.Переключатель_первая_половина->setChecked(true);
    в.Кнопка_отметить_все_месяцыClick();
    EXPECT_FALSE(в.Группа_выбора_вкладки_табель->isEnabled());
    EXPECT_TRUE(в.Переключатель_весь_месяц->isChecked());
    // January's file is gone since the list was made: it is left out with a
    // warning; December's employees are listed.
    ASSERT_TRUE(QFile::remove(В_путь(Путь_к_файлу_месяца(Папка_текущей_группы(), 2026, 1))));
    в.Кнопка_сформировать_табельClick();
    ASSERT_FALSE(диалоги().тексты().empty());
    EXPECT_NE(диалоги().тексты().back().find("не будет включен в табель"), std::string::npos);
    auto* т = в.Таблица_под_табель_вкладки_табель;
    // With January left out the sheet still has the several-month layout, 9 columns, and
    // December's 3 employees.
    EXPECT_EQ(т->columnCount(), 9);
    EXPECT_EQ(т->rowCount(), 4);
    EXPECT_EQ(т->text(2, 2).toStdString(), "102");
    // Unticking January leaves one month, and the half choice is enabled again.
    в.Список_флажков_вкладки_табель->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(в.Группа_выбора_вкладки_табель->isEnabled());
}

// A damaged month is told once, as damaged, naming its file and the reason,
// and is left out of the ticked list and the count as it is left out of the
// sheet; ticked alone it builds no sheet and is unticked all the same.
TEST_F(TimeSheetTab, ADamagedMonthIsToldOnceAsDamagedAndUnticked) {
    // January 2026 is made the newest file month so the list offers it beside December.
    Состояние_ядра.Год_последнего_файла = 2026;
    Состояние_ядра.Месяц_последнего_файла = 1;
    const std::string декабрь = Путь_к_файлу_месяца(Папка_текущей_группы(), 2025, 12);
    const std::string январь = Путь_к_файлу_месяца(Папка_текущей_группы(), 2026, 1);
    // January's file is the first 552912 bytes of December's, half of the 1105824 bytes a month
    // file has, as the expected message states.
    Записать_байты_файла(январь, Байты_файла(декабрь).left(552912));
    const std::string поврежден =
        "График за Январь 2026 года поврежден и поэтому не будет включен в табель.\nФайл данных поврежден: " +
        Путь_для_показа(январь) + " (размер 552912 байт вместо 1105824)";
    TFrame_vkladki_tabel в;
    в.fill();
    ASSERT_EQ(в.Список_флажков_вкладки_табель->count(), 2);
    auto* список = в.Список_флажков_вкладки_табель;

    диалоги().показы.clear();
    // All months are ticked and the sheet is built: one error names January. January alone is
    // unticked and leaves the tick count, and the sheet is built from December.
    в.Кнопка_отметить_все_месяцыClick();
    в.Кнопка_сформировать_табельClick();
    ASSERT_EQ(диалоги().показы.size(), 1u) << ::testing::PrintToString(диалоги().тексты());
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Сообщение_об_ошибке);
    EXPECT_EQ(диалоги().показы[0].текст, поврежден);
    EXPECT_EQ(список->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(список->item(1)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(в.Месяцы_табеля[1].Отмечен);
    EXPECT_EQ(в.Количество_отмеченных_месяцев, 1);
    auto* т = в.Таблица_под_табель_вкладки_табель;
    ASSERT_EQ(т->rowCount(), 4);
    EXPECT_EQ(т->text(1, 2).toStdString(), "101");
    EXPECT_EQ(т->text(1, 3).trimmed().toStdString(), "1");
    EXPECT_FALSE(в.Кнопка_сформировать_табель->isEnabled());

    // January alone.
    список->item(0)->setCheckState(Qt::Unchecked);
    список->item(1)->setCheckState(Qt::Checked);
    ASSERT_EQ(в.Количество_отмеченных_месяцев, 1);
    диалоги().показы.clear();
    в.Кнопка_сформировать_табельClick();
    ASSERT_EQ(диалоги().показы.size(), 1u) << ::testing::PrintToString(диалоги().тексты());
    EXPECT_EQ(диалоги().показы[0].текст, поврежден);
    EXPECT_EQ(список->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(в.Количество_отмеченных_месяцев, 0);
    EXPECT_EQ(в.Кнопка_отметить_все_месяцы->text().toStdString(), "Отметить все месяцы");
    EXPECT_FALSE(в.Кнопка_сформировать_табель->isEnabled());
    EXPECT_EQ(Байты_файла(январь).size(), 552912);
}

TEST_F(TimeSheetTab, WeeklyHours) {
    TFrame_vkladki_tabel в;
    в.fill();
    auto* поле = в.Поле_ввода_продолжительность_рабочего_времени_в_часах;
    const auto группа = Состояние_ядра.Запись_поддержки_каталога.Номер_текущей_группы;
    // Pressing change with the field still at 40 only reports that nothing changed.
    в.Кнопка_изменитьClick();
    EXPECT_EQ(диалоги().тексты().back(), "Продолжительность рабочего времени за неделю осталась без изменения.");
    // 90 is refused: the field goes back to 40 and the group's stored value stays 40.
    поле->setText("90");
    в.Кнопка_изменитьClick();
    EXPECT_NE(диалоги().тексты().back().find("не может быть меньше 16-ти часов"), std::string::npos);
    EXPECT_EQ(поле->text(), "40");
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Продолжительность_НРВ_групп[группа], 40);
    поле->setText("36");
    // The support change flag is cleared first, so the next assert proves the accepted change to
    // 36 sets it.
    Состояние_ядра.Данные_поддержки_изменены = 0;
    в.Кнопка_изменитьClick();
    EXPECT_EQ(диалоги().тексты().back(), "Продолжительность рабочего времени за неделю успешно изменена.");
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Продолжительность_НРВ_групп[группа], 36);
    EXPECT_EQ(Состояние_ядра.Данные_поддержки_изменены, 1);
}

}  // namespace

namespace {

TEST_F(PlanExecutionTabs, JournalWithoutAMonthFile) {
    Записать_журнал(2);
    // With no month data file, the heading says the merged schedule is not formed, the table stays
    // blank, delete is disabled and a double-click does not mark record 0 in the file.
    Состояние_ядра.Нет_файла_данных_месяца = 1;
    TFrame_vkladki_gurnal_izmeneniy_grafika в;
    в.fill();
    EXPECT_TRUE(в.Надпись_таблица_журнала_изменений_графика->text().startsWith(
        "Объединенный график разных групп на этот месяц еще не сформирован"));
    auto* т = в.Таблица_журнала_изменений_графика;
    EXPECT_EQ(т->rowCount(), 2);
    EXPECT_TRUE(т->text(0, 1).isEmpty());
    EXPECT_FALSE(в.Кнопка_удалить_строку_из_жулнала->isEnabled());
    в.Таблица_журнала_изменений_графикаDblClick(1);
    EXPECT_EQ(Читать_журнал_изменений(Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц)[0].Отметка, 0);
}

TEST_F(TimeSheetTab, MergedMonthNotFormedIsRefused) {
    // A month flagged as merged is refused at build time: the button is disabled and the table is
    // left cleared.
    Состояние_ядра.Данные_текущей_группы.Объединенный_график = 1;
    TFrame_vkladki_tabel в;
    в.fill();
    в.Список_флажков_вкладки_табель->item(0)->setCheckState(Qt::Checked);
    в.Кнопка_сформировать_табельClick();
    EXPECT_EQ(диалоги().тексты().back(), "Для этого месяца «Объединенный график разных групп» еще не составлен.");
    EXPECT_FALSE(в.Кнопка_сформировать_табель->isEnabled());
    EXPECT_TRUE(в.Таблица_табеля_очищена);
}

}  // namespace
