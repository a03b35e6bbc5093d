/*
 * Exercises the employee-count tab and the optimal-count form against a June 2026 month of ten
 * named employees, with one status of each kind set. SetUp writes the month and the support record
 * but does not activate the tab, so each test can change flags first and then fill the tab with
 * Показать_вкладку. Tests drive the employee grid by double clicks and typed text, click the
 * option switches and the recommend and fix buttons, then check grid cells and pictures, month
 * fields, change flags and the dialogs in the order shown. Recommendation values are recomputed in
 * the test with the same function and the arguments the tab's results are compared against.
 */
#include "source_data/ui/staff_frame.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../month_fixture.h"
#include "core/control_state.h"
#include "core/core_state.h"
#include "core/month_defaults.h"
#include "platform/ui/color_grid.h"
#include "source_data/recommended.h"
#include "source_data/ui/optimal_count_form.h"
#include "support/test_env.h"
#include "source_data/source_data_state.h"

namespace {

using Строки = std::vector<std::string>;

// Types a text key by key, as the keyboard would (any characters).
void Напечатать(QWidget* w, const QString& текст) {
    // Each character goes as a press and a release with Qt::Key_unknown and the character as event
    // text, so characters with no key of their own, such as CJK ones, reach the widget too;
    // sendEvent delivers them at once.
    for (QChar ch : текст) {
        QKeyEvent нажатие(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &нажатие);
        QKeyEvent отпускание(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &отпускание);
    }
}

// The notice shown when the count is typed before a recommendation has been computed.
const std::string ДО_РЕКОМЕНДАЦИИ =
    "Прежде чем менять количество сотрудников, нужно подсчитать их рекомендованное количество.";

class StaffFrameTest : public KorvanTest {
protected:
    void SetUp() override {
        KorvanTest::SetUp();
        // Ten employees, so the grid has eleven rows with its header.
        auto м = Небольшой_месяц({10, 2, 2});
        м->Дни_отпуска = 28;
        м->Процент_больничных = 5;
        м->Максимум_дней_непрерывной_работы = 5;
        м->Сократить_дни_непрерывной_работы = 1;
        for (int e = 1; e <= 10; ++e)
            м->ФИО_сотрудников[e].assign(std::vector<std::string>{"Иванов И.И.", "Петрова А.С.", "Сидоров П.П.",
                                                                  "Кузнецова Е.В.", "Смирнов А.А.", "Попова О.Н.",
                                                                  "Волков Д.М.", "Морозова Т.Ю.", "Лебедев К.Р.",
                                                                  "Новикова Л.Г."}[e - 1]);
        // One employee per status: employee 2 in Вектор_с_пониженным, 3 in Вектор_желающих and 4
        // in Вектор_с_сокращенным, plus a zero refusal entry for employee 5 on shift 2. Each shows
        // as a picture in its own column.
        м->Вектор_с_пониженным[2] = 1;
        м->Вектор_желающих[3] = 1;
        м->Вектор_с_сокращенным[4] = 1;
        м->Матрица_отказов_от_смен[5][2] = 0;
        м->Есть_отказы_от_смен = 1;
        Состояние_ядра.Данные_текущей_группы = *м;
        auto& п = Состояние_ядра.Запись_поддержки_каталога;
        п.Номер_текущей_группы = 1;
        // Group 1's record: 40 in Продолжительность_НРВ_групп, a fixed employee count and two
        // 12-hour shifts.
        п.Продолжительность_НРВ_групп[1] = 40;
        п.Количество_сотрудников_зафиксировано[1] = 1;
        п.Показывать_помощь = 1;
        for (int s = 1; s <= 2; ++s) п.Времена_смен_групп[1].Продолжительность_смены_часы[s] = 12;
        Состояние_ядра.Планируемый_год = 2026;
        Состояние_ядра.Планируемый_месяц = 6;
        // With the first file in May, June is a later month unless a test calls
        // Первый_месяц(true).
        Первый_месяц(false);
        вкладка = std::make_unique<TFrame_vkladki_kolichestvo_sotrudnikov>();
        вкладка->resize(1440, 560);
        // The tab is shown but not activated; tests fill it with Показать_вкладку after setting
        // their state.
        вкладка->show();
    }
    void TearDown() override {
        вкладка.reset();
        KorvanTest::TearDown();
    }
    // It only writes core state, so it is static. true makes June the first file month; false
    // moves the first file to May.
    static void Первый_месяц(bool да) {
        Состояние_ядра.Год_первого_файла = 2026;
        Состояние_ядра.Месяц_первого_файла = да ? 6 : 5;
    }
    void Показать_вкладку() {
        // Zeroes the first-paint counter before activate; activate must succeed.
        Состояние_ядра.Счетчик_первой_отрисовки_вкладок = 0;
        ASSERT_TRUE(вкладка->activate());
    }
    ColorGrid* Таблица() const { return вкладка->Таблица_с_сотрудниками; }
    // Texts of the header row, left to right.
    Строки Заголовки() const {
        Строки r;
        for (int c = 0; c < Таблица()->columnCount(); ++c) r.push_back(Таблица()->text(0, c).toStdString());
        return r;
    }
    void Применить_состояние() {
        // Builds the control state from the current globals, so a test's flag changes show up on
        // the next call.
        вкладка->Применить_состояние_управления(Расчет_состояния_управления(Входы_из_глобального_состояния()));
    }

    std::unique_ptr<TFrame_vkladki_kolichestvo_sotrudnikov> вкладка;
};

}  // namespace

TEST_F(StaffFrameTest, FillShowsEmployeesStatusesAndOptions) {
    Показать_вкладку();
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "Количество сотрудников");
    EXPECT_EQ(вкладка->Надпись_таблица_с_сотрудниками->text().toStdString(),
              "Таблица с сотрудниками\n" + Показ_текущего_месяца_и_года());
    // Columns: row number, name, the three status columns, then one per shift.
    EXPECT_EQ(Заголовки(), (Строки{"", "      ФИО сотрудника", "П", "&", "С", "1", "2"}));
    ASSERT_EQ(Таблица()->rowCount(), 11);
    EXPECT_EQ(Таблица()->text(7, 0), "    7");
    EXPECT_EQ(Таблица()->text(2, 1), "Петрова А.С.");
    // Name cells: the current row stands out.
    EXPECT_EQ(Таблица()->fill(1, 1), 0xEFA456u);
    EXPECT_EQ(Таблица()->fill(2, 1), 0xD4C79Du);
    // Status cells: fill always, picture only with the status.
    EXPECT_EQ(Таблица()->fill(1, 2), 0x9CB49Fu);
    EXPECT_EQ(Таблица()->fill(1, 3), 0xD8D9D3u);
    EXPECT_EQ(Таблица()->fill(1, 4), 0xFFFFC8u);
    EXPECT_EQ(Таблица()->fill(1, 6), 0xFFD8CBu);
    EXPECT_TRUE(Таблица()->picture(1, 2).isNull());
    EXPECT_FALSE(Таблица()->picture(2, 2).isNull());
    EXPECT_FALSE(Таблица()->picture(3, 3).isNull());
    EXPECT_FALSE(Таблица()->picture(4, 4).isNull());
    // The refusal for shift 2 shows in the column headed "2"; shift 1 has none.
    EXPECT_FALSE(Таблица()->picture(5, 6).isNull());
    EXPECT_TRUE(Таблица()->picture(5, 5).isNull());

    EXPECT_EQ(вкладка->Область_ввода_продолжительность_отпуска->text(), "28");
    EXPECT_EQ(вкладка->Область_предположительный_процент_сотрудников_на_больничном->text(), "5");
    EXPECT_EQ(вкладка->Область_ввода_продолжительность_нормального_рабочего_времени->text(), "40");
    EXPECT_EQ(вкладка->Область_ввода_количество_сотрудников->text(), "10");
    EXPECT_TRUE(вкладка->Включатель_сократить_максимальное_количество_дней_НР->isChecked());
    EXPECT_EQ(вкладка->Комбинированный_список_для_начального_значения->currentIndex(), 2);
    EXPECT_FALSE(вкладка->Включатель_сократить_максимальное_количество_дней_НР->isHidden());
    EXPECT_FALSE(вкладка->Включатель_изменения_ограничений_отказов_от_смен->isHidden());
    EXPECT_FALSE(вкладка->Кнопка_всем_два_выходных_только_подряд->isHidden());
    // A later month: no recommendation labels.
    EXPECT_TRUE(вкладка->Надпись_минимум->text().isEmpty());

    // Processes pending events and saves a picture only when the screenshot variable is set.
    if (const char* снимок = std::getenv("KORVAN_SCREENSHOT")) {
        QApplication::processEvents();
        вкладка->grab().save(снимок);
    }
}

TEST_F(StaffFrameTest, OptionsAndColumnsFollowTheMode) {
    struct Случай {
        bool один_режим;
        int выходных, смен;
        int столбцов;
        bool сократить, не_более, отказы, массово;
    };
    // Outside two-by-two mode, the grid has the number and name columns, then three status columns
    // with no mandatory days off or two with one, then one column per shift only when there is
    // more than one shift. So 0 days off and 4 shifts give 2+3+4 = 9. The shorten,
    // no-more-than-three and bulk options show only with no mandatory days off; the refusal switch
    // shows only with more than one shift.
    for (const auto& с : std::vector<Случай>{{true, 0, 2, 2, false, false, false, false},
                                             {false, 1, 1, 4, false, false, false, false},
                                             {false, 1, 3, 7, false, false, true, false},
                                             {false, 0, 1, 5, true, true, false, true},
                                             {false, 0, 4, 9, true, true, true, true}}) {
        auto& м = Состояние_ядра.Данные_текущей_группы;
        м.Режим_два_через_два = с.один_режим;
        м.Количество_обязательных_выходных = с.выходных;
        м.Количество_смен = с.смен;
        Показать_вкладку();
        EXPECT_EQ(Таблица()->columnCount(), с.столбцов) << с.смен;
        EXPECT_EQ(!вкладка->Включатель_сократить_максимальное_количество_дней_НР->isHidden(), с.сократить);
        EXPECT_EQ(!вкладка->Комбинированный_список_для_начального_значения->isHidden(), с.сократить);
        EXPECT_EQ(!вкладка->Включатель_не_более_трех_дней_подряд->isHidden(), с.не_более);
        EXPECT_EQ(!вкладка->Включатель_изменения_ограничений_отказов_от_смен->isHidden(), с.отказы);
        EXPECT_EQ(!вкладка->Кнопка_всем_два_выходных_только_подряд->isHidden(), с.массово);
    }
    // One-shift mode: double clicks do nothing.
    Состояние_ядра.Данные_текущей_группы.Режим_два_через_два = 1;
    Показать_вкладку();
    // In two-by-two mode a double click does nothing, not even a dialog.
    вкладка->Таблица_с_сотрудникамиDblClick(1, 1);
    EXPECT_TRUE(диалоги().показы.empty());
}

TEST_F(StaffFrameTest, DoubleClickTogglesStatusAndRepaintsRowAndOptions) {
    // The shorten option starts off and no-more-than-three starts on, so the test can show that a
    // new status flips both.
    Состояние_ядра.Данные_текущей_группы.Сократить_дни_непрерывной_работы = 0;
    Состояние_ядра.Данные_текущей_группы.Не_более_трех_дней_подряд = 1;
    Показать_вкладку();
    EXPECT_FALSE(вкладка->Включатель_сократить_максимальное_количество_дней_НР->isChecked());
    Состояние_ядра.Данные_изменены = 0;
    // Giving employee 6 the reduced status turns the shorten option on, clears no-more-than-three,
    // enables the start-value list and sets Данные_изменены.
    вкладка->Таблица_с_сотрудникамиDblClick(6, 2);
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Вектор_с_пониженным[6], 1);
    EXPECT_FALSE(Таблица()->picture(6, 2).isNull());
    EXPECT_TRUE(вкладка->Включатель_сократить_максимальное_количество_дней_НР->isChecked());
    EXPECT_FALSE(вкладка->Включатель_не_более_трех_дней_подряд->isChecked());
    EXPECT_TRUE(вкладка->Комбинированный_список_для_начального_значения->isEnabled());
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 1);

    // A second double click removes the status and its picture.
    вкладка->Таблица_с_сотрудникамиDblClick(6, 2);
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Вектор_с_пониженным[6], 0);
    EXPECT_TRUE(Таблица()->picture(6, 2).isNull());

    // Bulk: every employee without hand-set days off gets the pair mark.
    вкладка->Кнопка_всем_два_выходных_только_подряд->click();
    for (int e = 1; e <= 10; ++e) EXPECT_FALSE(Таблица()->picture(e, 3).isNull()) << e;

    // A computed month refuses every toggle but the name column's.
    Состояние_ядра.Данные_текущей_группы.График_составлен = 1;
    // The two clicks record only one text, and employee 6 gets no Вектор_с_сокращенным mark.
    вкладка->Таблица_с_сотрудникамиDblClick(6, 4);
    вкладка->Таблица_с_сотрудникамиDblClick(6, 1);
    EXPECT_EQ(диалоги().тексты(),
              Строки{"График за этот месяц уже рассчитан. Редактирование этих данных невозможно."});
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Вектор_с_сокращенным[6], 0);
}

TEST_F(StaffFrameTest, NameEditsAreStoredCutAndInCodePage) {
    Состояние_ядра.Данные_текущей_группы.График_составлен = 1;  // names stay editable
    Показать_вкладку();
    Таблица()->setCurrentCell(3, 1);
    Таблица()->editCurrentCell();
    // The cell editor is found as the QLineEdit child of the body view.
    auto* редактор = Таблица()->bodyView()->findChild<QLineEdit*>();
    ASSERT_NE(редактор, nullptr);
    // Selecting all makes the typed text replace the old name.
    редактор->selectAll();
    Состояние_ядра.Данные_изменены = 0;
    Напечатать(редактор, "Александров-Петровский Константин");
    // The 33 typed characters are stored cut to the first 20 without a Return, and Данные_изменены
    // is set.
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.ФИО_сотрудников[3].str(), "Александров-Петровск");
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 1);
    // A character outside code page 1251 is refused as typed.
    QTest::keyClick(редактор, Qt::Key_Backspace);
    Напечатать(редактор, "中");
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.ФИО_сотрудников[3].str(), "Александров-Петровс");
    EXPECT_EQ(редактор->text(), "Александров-Петровс");
}

TEST_F(StaffFrameTest, CountChangesOnlyAfterRecommendationThenFixes) {
    Первый_месяц(true);
    Состояние_ядра.Запись_поддержки_каталога.Количество_сотрудников_зафиксировано[1] = 0;
    Показать_вкладку();
    // Computed from the same month with 40, 0, 28 and 5, the values the tab's label is compared
    // against; the ASSERT stops the test if no value results.
    const auto ожидаемое = Значение_рекомендации(
        Рекомендованное_количество_сотрудников(Состояние_ядра.Данные_текущей_группы, 40, 0, 28, 5));
    ASSERT_TRUE(ожидаемое);
    EXPECT_EQ(вкладка->Надпись_рекомендовано->text(), "Рекомендовано: " + QString::number(ожидаемое->рекомендовано));
    // The fill shows the recommendation but leaves the group minimum at 1.
    EXPECT_EQ(Состояние_ядра.Минимальное_количество_сотрудников_в_группе, 1);

    // Typing before the recommendation is undone with the notice.
    QTest::keyClick(вкладка->Область_ввода_количество_сотрудников, Qt::Key_5);
    EXPECT_EQ(диалоги().тексты(), Строки{ДО_РЕКОМЕНДАЦИИ});
    EXPECT_EQ(вкладка->Область_ввода_количество_сотрудников->text(), "10");
    // The undone attempt is still recorded in Количество_сотрудников_набрано.
    EXPECT_EQ(Состояние_исходных_данных.Количество_сотрудников_набрано, 1);
    // Grants in the first month wait for the fixing.
    диалоги().показы.clear();
    вкладка->Таблица_с_сотрудниками->setFocus();
    // With focus on the grid, a status grant in the first month before the count is fixed is
    // refused with one dialog and writes nothing.
    вкладка->Таблица_с_сотрудникамиDblClick(1, 2);
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Вектор_с_пониженным[1], 0);
    ASSERT_EQ(диалоги().показы.size(), 1u);

    вкладка->Область_ввода_продолжительность_отпуска->setText("30");
    вкладка->Область_предположительный_процент_сотрудников_на_больничном->setText("3");
    диалоги().показы.clear();
    // A sick percentage of 3 is below 5, so the notice comes first. Recommending then stores the
    // vacation and sick values, sets the computed flag and the minimum, and puts the recommended
    // count into the field.
    вкладка->Кнопка_подсчитать_рекомендованное_количество_сотрудников->click();
    EXPECT_EQ(диалоги().тексты(),
              Строки{"При планировании графиков работы сотрудников, как правило, предположительный процент сотрудников "
                     "на больничном составляет не менее 5-ти процентов"});
    const auto после = Значение_рекомендации(
        Рекомендованное_количество_сотрудников(Состояние_ядра.Данные_текущей_группы, 40, 0, 30, 3));
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Дни_отпуска, 30);
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Процент_больничных, 3);
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Рекомендованное_количество_подсчитано, 1);
    EXPECT_EQ(Состояние_ядра.Минимальное_количество_сотрудников_в_группе, после->минимум);
    EXPECT_EQ(вкладка->Область_ввода_количество_сотрудников->text(), QString::number(после->рекомендовано));
    // The count is not fixed yet, but the fix button is now enabled.
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Количество_сотрудников_зафиксировано[1], 0);
    EXPECT_TRUE(вкладка->Кнопка_зафиксировать_количество_сотрудников->isEnabled());

    const int новое = 15;  // not the count at the first paint (10)
    вкладка->Область_ввода_количество_сотрудников->setText(QString::number(новое));
    EXPECT_EQ(Состояние_исходных_данных.Количество_сотрудников_не_зафиксировано, 1);
    // The 9 shows that fixing with a count other than the first-paint one resets this entry, which
    // reads 1 afterwards.
    Состояние_ядра.Данные_текущей_группы.Матрица_компетентности[1][1] = 9;
    // Fixing writes the count, rebuilds the grid to 16 rows, marks the count fixed in the support
    // record, disables its own button, clears the minimum label and makes 15 the new first-paint
    // count.
    вкладка->Кнопка_зафиксировать_количество_сотрудников->click();
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Количество_сотрудников, новое);
    EXPECT_EQ(Таблица()->rowCount(), новое + 1);
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Матрица_компетентности[1][1], 1);
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Количество_сотрудников_зафиксировано[1], 1);
    EXPECT_EQ(Состояние_ядра.Данные_поддержки_изменены, 1);
    EXPECT_FALSE(вкладка->Кнопка_зафиксировать_количество_сотрудников->isEnabled());
    EXPECT_TRUE(вкладка->Надпись_минимум->text().isEmpty());
    EXPECT_EQ(вкладка->Количество_при_первой_отрисовке(), новое);

    // Now grants work in the first month.
    вкладка->Таблица_с_сотрудникамиDblClick(1, 2);
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Вектор_с_пониженным[1], 1);
}

TEST_F(StaffFrameTest, ExitChecksPutBoundedValuesBack) {
    Первый_месяц(true);
    Показать_вкладку();
    auto* количество = вкладка->Область_ввода_количество_сотрудников;
    Состояние_ядра.Минимальное_количество_сотрудников_в_группе = 12;
    // 94 is over the limit of 93. Leaving the field is refused once, the text is cut to 93 and the
    // typed 94 is kept in Введенное_количество_сотрудников; with 93 in place, the next exit is
    // accepted.
    количество->setText("94");
    диалоги().показы.clear();
    EXPECT_FALSE(вкладка->Выход_из_поля(количество));
    EXPECT_EQ(диалоги().тексты(),
              Строки{"В этой верии программы количество сотрудников в группе не должно быть больше 93."});
    EXPECT_EQ(количество->text(), "93");
    EXPECT_EQ(Состояние_исходных_данных.Введенное_количество_сотрудников, 94);
    EXPECT_TRUE(вкладка->Выход_из_поля(количество));

    вкладка->Область_ввода_продолжительность_отпуска->setText("");
    // An empty vacation field fails its exit check with a prompt.
    EXPECT_FALSE(вкладка->Выход_из_поля(вкладка->Область_ввода_продолжительность_отпуска));
    EXPECT_EQ(диалоги().тексты().back(), "Введите продолжительность отпуска.");
    // Without the tab analyses (groups or merge window open) the count is not checked.
    Состояние_ядра.Анализ_вкладок_разрешен = 0;
    количество->setText("");
    EXPECT_TRUE(вкладка->Выход_из_поля(количество));
    // Letters do not type.
    вкладка->Область_ввода_продолжительность_отпуска->setText("");
    // Only the digits arrive, so typing "2ы8" leaves "28".
    Напечатать(вкладка->Область_ввода_продолжительность_отпуска, "2ы8");
    EXPECT_EQ(вкладка->Область_ввода_продолжительность_отпуска->text(), "28");
}

TEST_F(StaffFrameTest, StateApplicationAndOptionBoxes) {
    Первый_месяц(true);
    Состояние_ядра.Запись_поддержки_каталога.Количество_сотрудников_зафиксировано[1] = 0;
    Показать_вкладку();
    // In an unfixed first month, the recommend button, the count field, the fix button and the
    // start-value list are all enabled.
    Применить_состояние();
    EXPECT_TRUE(вкладка->Кнопка_подсчитать_рекомендованное_количество_сотрудников->isEnabled());
    EXPECT_TRUE(вкладка->Область_ввода_количество_сотрудников->isEnabled());
    EXPECT_TRUE(вкладка->Кнопка_зафиксировать_количество_сотрудников->isEnabled());
    EXPECT_TRUE(вкладка->Комбинированный_список_для_начального_значения->isEnabled());

    // The switch cannot go off while a substitute exists.
    вкладка->Включатель_сократить_максимальное_количество_дней_НР->click();
    EXPECT_TRUE(вкладка->Включатель_сократить_максимальное_количество_дней_НР->isChecked());
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Сократить_дни_непрерывной_работы, 1);
    // The refusal is an error dialog, and the month flag stays 1.
    EXPECT_EQ(диалоги().показы.back().вид, Вид_диалога::Сообщение_об_ошибке);
    // "Не более трех" takes the limit off and disables the list.
    Состояние_ядра.Данные_текущей_группы.Вектор_с_пониженным[2] = 0;
    вкладка->Включатель_не_более_трех_дней_подряд->click();
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Не_более_трех_дней_подряд, 1);
    EXPECT_FALSE(вкладка->Включатель_сократить_максимальное_количество_дней_НР->isChecked());
    EXPECT_FALSE(вкладка->Комбинированный_список_для_начального_значения->isEnabled());
    // The refusal-limit switch writes Изменить_ограничения_отказов_от_смен directly.
    вкладка->Включатель_изменения_ограничений_отказов_от_смен->click();
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Изменить_ограничения_отказов_от_смен, 1);

    // A computed month or a later month: the inputs and both buttons are disabled.
    Состояние_ядра.Данные_текущей_группы.График_составлен = 1;
    Применить_состояние();
    EXPECT_FALSE(вкладка->Кнопка_подсчитать_рекомендованное_количество_сотрудников->isEnabled());
    EXPECT_FALSE(вкладка->Область_ввода_продолжительность_отпуска->isEnabled());
    EXPECT_FALSE(вкладка->Кнопка_зафиксировать_количество_сотрудников->isEnabled());
    EXPECT_FALSE(вкладка->Кнопка_всем_два_выходных_только_подряд->isEnabled());
    EXPECT_FALSE(вкладка->Включатель_не_более_трех_дней_подряд->isEnabled());
    Состояние_ядра.Данные_текущей_группы.График_составлен = 0;
    // In a later, uncomputed month the count field is disabled, while no-more-than-three is
    // enabled again.
    Первый_месяц(false);
    Применить_состояние();
    EXPECT_FALSE(вкладка->Область_ввода_количество_сотрудников->isEnabled());
    EXPECT_TRUE(вкладка->Включатель_не_более_трех_дней_подряд->isEnabled());
}

TEST_F(StaffFrameTest, OptimalCountFormShowsRecommendationAndChangesNothing) {
    // The snapshot lets the final memcmp check that the form left the month unchanged in every
    // byte.
    const auto до = std::make_unique<тип_Данные_группы_на_месяц>(Состояние_ядра.Данные_текущей_группы);
    const auto ожидаемое = Значение_рекомендации(
        Рекомендованное_количество_сотрудников(Состояние_ядра.Данные_текущей_группы, 40, 0, 28, 5));
    ASSERT_TRUE(ожидаемое);
    TForma_optimalnoe_kolochestvo_sotrudnikov форма;
    форма.show();
    EXPECT_EQ(форма.windowTitle(), "Рассчет оптимального количество сотрудников");
    // Both labels match the recommendation computed from the month with 40, 0, 28 and 5.
    EXPECT_EQ(форма.Значение_оптимальное->text(), QString::number(ожидаемое->рекомендовано));
    EXPECT_EQ(форма.Значение_минимальное->text(), QString::number(ожидаемое->минимум));
    // The minimum goes to the form only.
    EXPECT_EQ(Состояние_ядра.Минимальное_количество_сотрудников_в_группе, 1);
    // Closing hides the form and clears both labels.
    форма.Кнопка_закрыть->click();
    EXPECT_FALSE(форма.isVisible());
    EXPECT_TRUE(форма.Значение_оптимальное->text().isEmpty());
    EXPECT_TRUE(форма.Значение_минимальное->text().isEmpty());
    EXPECT_EQ(std::memcmp(до.get(), &Состояние_ядра.Данные_текущей_группы, sizeof *до), 0);
}

TEST_F(StaffFrameTest, AFirstMonthCountBelowTheMinimumIsReplacedOnlyWhenNotComputed) {
    Первый_месяц(true);
    auto& м = Состояние_ядра.Данные_текущей_группы;
    // The ASSERT below makes sure two employees are fewer than the minimum the recommendation
    // gives.
    м.Количество_сотрудников = 2;
    // Uses the month's own Процент_сокращенного_времени, vacation and sick values, so the result
    // matches what the tab puts into the field below.
    const auto значение = Значение_рекомендации(Рекомендованное_количество_сотрудников(
        м, 40, м.Процент_сокращенного_времени, м.Дни_отпуска, м.Процент_больничных));
    ASSERT_TRUE(значение);
    ASSERT_GT(значение->минимум, 2);

    // A computed month keeps its count, untouched and unmarked.
    м.График_составлен = 1;
    const auto до = std::make_unique<тип_Данные_группы_на_месяц>(м);
    Состояние_ядра.Данные_изменены = 0;
    // Both flags are preset so the test can see that the computed month leaves them alone.
    Состояние_ядра.Исходные_данные_проверены = 1;
    Показать_вкладку();
    EXPECT_EQ(std::memcmp(до.get(), &м, sizeof м), 0);
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 0);
    EXPECT_EQ(Состояние_ядра.Исходные_данные_проверены, 1);
    EXPECT_TRUE(диалоги().показы.empty());

    // Not computed: the user is told, the count goes through its corrections.
    м.График_составлен = 0;
    // The change counter before the second fill; it must grow.
    const u64 правок = Состояние_ядра.Счетчик_изменений_данных.load();
    Показать_вкладку();
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Информационное_сообщение);
    // The message carries the new count as "= N.", for example "= 7." when seven are recommended.
    EXPECT_NE(диалоги().показы[0].текст.find("= " + std::to_string(значение->рекомендовано) + "."), std::string::npos);
    EXPECT_EQ(м.Количество_сотрудников, значение->рекомендовано);
    EXPECT_EQ(вкладка->Область_ввода_количество_сотрудников->text().toInt(), значение->рекомендовано);
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 1);
    EXPECT_EQ(Состояние_ядра.Исходные_данные_проверены, 0);
    EXPECT_GT(Состояние_ядра.Счетчик_изменений_данных.load(), правок);
}

TEST_F(StaffFrameTest, RecommendAndFixJudgeTheirEditsBeforeWriting) {
    Первый_месяц(true);
    Показать_вкладку();
    диалоги().показы.clear();
    auto& м = Состояние_ядра.Данные_текущей_группы;
    const auto до = std::make_unique<тип_Данные_группы_на_месяц>(м);
    Состояние_ядра.Данные_поддержки_изменены = 0;
    // A zero vacation is invalid for both buttons. The fix button is enabled by hand, because
    // clicking a disabled QPushButton does nothing.
    вкладка->Область_ввода_продолжительность_отпуска->setText("0");
    вкладка->Кнопка_зафиксировать_количество_сотрудников->setEnabled(true);
    // Each button shows the one simple message and writes neither the month nor the support flag,
    // so the check comes before any write.
    for (auto* кнопка : {вкладка->Кнопка_подсчитать_рекомендованное_количество_сотрудников,
                         вкладка->Кнопка_зафиксировать_количество_сотрудников}) {
        SCOPED_TRACE(кнопка->text().toStdString());
        диалоги().показы.clear();
        кнопка->click();
        ASSERT_EQ(диалоги().показы.size(), 1u);
        EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Простое_сообщение);
        EXPECT_EQ(диалоги().показы[0].текст, "Продолжительность отпуска для расчета не может быть нулевой ...");
        EXPECT_EQ(std::memcmp(до.get(), &м, sizeof м), 0);
        EXPECT_EQ(Состояние_ядра.Данные_поддержки_изменены, 0);
    }
}

// A name as long as the editor takes shows whole in its column, one typed in
// as well as one read from the month, and the grid shows the column without
// scrolling.
TEST_F(StaffFrameTest, AWholeTwentyCharacterNameShows) {
    // The source name is one character over the 20 the month keeps, so the cut is exercised.
    ASSERT_EQ(QString("Константинопольская А").size(), 21);
    // Enough employees for the grid's vertical scroll bar.
    Состояние_ядра.Данные_текущей_группы.Количество_сотрудников = 60;
    Состояние_ядра.Данные_текущей_группы.ФИО_сотрудников[1].assign("Константинопольская А");
    // Stored cut to 20 characters.
    ASSERT_EQ(QString::fromStdString(Состояние_ядра.Данные_текущей_группы.ФИО_сотрудников[1].str()).size(), 20);
    // Names stay editable in a computed month, so the second name can be typed in below.
    Состояние_ядра.Данные_текущей_группы.График_составлен = 1;
    Показать_вкладку();
    QApplication::processEvents();
    const QFontMetrics fm(Таблица()->font());
    // A name fits when the indent, the text width and a two-pixel margin lie within column 1 and
    // the grid has no horizontal scrolling at all.
    auto вмещается = [&](int e) {
        const QString текст = Таблица()->text(e, 1);
        return Таблица()->bodyTextIndent() + fm.horizontalAdvance(текст) + 2 <= Таблица()->columnWidth(1) &&
               Таблица()->bodyView()->horizontalScrollBar()->maximum() == 0;
    };
    EXPECT_TRUE(вмещается(1)) << Таблица()->columnWidth(1);
    // Typed in: the widest capitals the code page has, twenty of them.
    Таблица()->setCurrentCell(2, 1);
    Таблица()->editCurrentCell();
    auto* редактор = Таблица()->bodyView()->findChild<QLineEdit*>();
    ASSERT_NE(редактор, nullptr);
    редактор->selectAll();
    Напечатать(редактор, "ЩЖШЮЩЖШЮЩЖШЮЩЖШЮЩЖШЮ");
    // Return commits the edit before the cell text is read.
    QTest::keyClick(редактор, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Таблица()->text(2, 1), "ЩЖШЮЩЖШЮЩЖШЮЩЖШЮЩЖШЮ");
    EXPECT_TRUE(вмещается(2)) << fm.horizontalAdvance(Таблица()->text(2, 1)) << " in " << Таблица()->columnWidth(1);
    // Saves a picture only when the screenshot directory variable is set.
    if (const char* папка = std::getenv("KORVAN_SCREENSHOT_DIR")) вкладка->grab().save(QString(папка) + "/staff-count-long-name.png");
}
