/*
 * Exercises the source-data check tab, which runs the numbered checks in a background task and
 * writes their lines into a read-only log. The fixture opens a small June 2026 month with May as
 * the first file, fixes today's date through platform::set_today, creates the data folder and
 * personnel-numbers file, and then shows and activates the frame. Проверить clicks the button and
 * waits for the run to end. Ожидаемый_журнал rebuilds the expected log by calling the same check
 * functions on the current month. Tests cover the run's flags, repeated and double clicks,
 * failures, edits made mid-run, the planning horizon, teardown during a run, and the first-paint
 * count recommendation.
 */
#include "source_data/ui/check_frame.h"

#include <QDir>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "../month_fixture.h"
#include "core/control_state.h"
#include "core/data_files.h"
#include "core/core_state.h"
#include "core/personnel_numbers.h"
#include "platform/clock.h"
#include "platform/ui/activity_indicator.h"
#include "source_data/check_run.h"
#include "source_data/check_task.h"
#include "source_data/need_edits.h"
#include "source_data/planning_days.h"
#include "source_data/recommended.h"
#include "support/test_env.h"

namespace {

using Строки = std::vector<std::string>;

class CheckFrameTest : public KorvanTest {
protected:
    void SetUp() override {
        KorvanTest::SetUp();
        Открыть(*Небольшой_месяц(), 2026, 6);
        Состояние_ядра.Год_первого_файла = 2026;
        Состояние_ядра.Месяц_первого_файла = 5;
        Состояние_ядра.Год_последнего_файла = 2026;
        Состояние_ядра.Месяц_последнего_файла = 6;
        // Today is 10 May. Two months on is 10 July, not before 1 June, so a run on June is
        // allowed.
        Сегодня(2026, 5, 10);
        // A passing run issues personnel numbers into the month, which needs the data folder and
        // the numbers file to exist.
        QDir().mkpath(QString::fromStdString(Папка_данных()));
        Создать_файл_табельных_номеров();
        вкладка = std::make_unique<TFrame_vkladki_proverka_ishodnih_dannih>();
        вкладка->resize(1046, 465);
        вкладка->show();
        Показать_вкладку();
    }
    void TearDown() override {
        вкладка.reset();
        // An empty function clears the date override, so later tests do not inherit a fixed today.
        platform::set_today({});
        KorvanTest::TearDown();
    }

    void Открыть(const тип_Данные_группы_на_месяц& м, int год, int месяц) {
        Состояние_ядра.Данные_текущей_группы = м;
        Состояние_ядра.Планируемый_год = static_cast<u16>(год);
        Состояние_ядра.Планируемый_месяц = static_cast<u16>(месяц);
        Состояние_ядра.Запись_поддержки_каталога.Номер_текущей_группы = 1;
    }
    static void Сегодня(int год, int месяц, int день) {
        platform::set_today([=] { return platform::Date{год, месяц, день}; });
    }
    // The page is shown (again): a new first paint.
    void Показать_вкладку() {
        // A zero counter makes activate a first paint. In the tests below this clears the log,
        // releases a failed run's lock and repeats the first-month count comparison.
        Состояние_ядра.Счетчик_первой_отрисовки_вкладок = 0;
        ASSERT_TRUE(вкладка->activate());
    }
    void Проверить() {
        вкладка->Кнопка_проверить_исходные_данные->click();
        // The wait makes the log and flags final before a test reads them.
        вкладка->Дождаться_окончания_проверки();
    }
    QStringList Журнал() const { return вкладка->Область_вывода_вкладки_проверка_данных->toPlainText().split('\n'); }

    // The log of a run stopped by check k (0: all passed).
    static QStringList Ожидаемый_журнал(int k) {
        // The expected lines come from the month as it stands when this is called, so it is called
        // after the run.
        const auto дп = Дни_планирования_месяца(Состояние_ядра.Данные_текущей_группы);
        Строки s = Строки_начала_проверки();
        // k = 0 runs all КОЛИЧЕСТВО_ПРОВЕРОК checks and adds the success lines. k = 7 includes
        // check 7's failing lines and stops there.
        for (int i = 1; i <= (k ? k : КОЛИЧЕСТВО_ПРОВЕРОК); ++i) {
            const auto итог = Проверка_исходных_данных(i, Состояние_ядра.Данные_текущей_группы, *дп);
            s.insert(s.end(), итог.строки.begin(), итог.строки.end());
        }
        if (k == 0) {
            const Строки успех = Строки_успешной_проверки();
            s.insert(s.end(), успех.begin(), успех.end());
        }
        QStringList q;
        for (const auto& x : s) q << QString::fromStdString(x);
        return q;
    }

    // Lines joined, for readable failures.
    static std::string Текст(const QStringList& строки) { return строки.join('\n').toStdString(); }

    std::unique_ptr<TFrame_vkladki_proverka_ishodnih_dannih> вкладка;
};

TEST_F(CheckFrameTest, FirstPaintShowsTheMonthAndAnEmptyLog) {
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "Проверка исходных данных");
    EXPECT_EQ(вкладка->Надпись_результат_проверки_исходных_данных->text(), "Результат проверки исходных данных (Июнь 2026)");
    EXPECT_TRUE(вкладка->Область_вывода_вкладки_проверка_данных->toPlainText().isEmpty());
    EXPECT_TRUE(вкладка->Область_вывода_вкладки_проверка_данных->isReadOnly());
    EXPECT_EQ(вкладка->Область_вывода_вкладки_проверка_данных->font().family(), "Liberation Mono");
    EXPECT_FALSE(вкладка->Индикатор_активности->isVisible());
}

TEST_F(CheckFrameTest, AGoodMonthPrintsEveryCheckAndEnablesCompose) {
    Проверить();
    // A passing run fills the log, sets the checked and can-compose flags, clears the running flag
    // and stops the activity indicator.
    EXPECT_EQ(Текст(Журнал()), Текст(Ожидаемый_журнал(0)));
    EXPECT_EQ(Состояние_ядра.Исходные_данные_проверены, 1);
    EXPECT_EQ(Состояние_ядра.Можно_составлять_график, 1);
    EXPECT_EQ(Состояние_ядра.Идет_проверка_исходных_данных, 0);
    EXPECT_FALSE(вкладка->Индикатор_активности->isAnimating());
    EXPECT_TRUE(Расчет_состояния_управления(Входы_из_глобального_состояния()).составить);
    // Personnel numbers were issued into the open month, which is to be saved.
    for (int e = 1; e <= 10; ++e) EXPECT_GE(Состояние_ядра.Данные_текущей_группы.Табельные_номера[e], 100000);
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 1);
    EXPECT_TRUE(диалоги().показы.empty());

    // A second run appends below the first.
    Состояние_ядра.Исходные_данные_проверены = 0;
    Проверить();
    // The log is not cleared between runs, so the expected text is two full logs in a row.
    EXPECT_EQ(Текст(Журнал()), Текст(Ожидаемый_журнал(0) + Ожидаемый_журнал(0)));
}

TEST_F(CheckFrameTest, ADoubleClickWhoseRunEndedBeforeTheSecondPressRunsOnce) {
    // The press and release of a double click's first click start a run; the
    // run ends before the window system delivers the second press (a double
    // click) and its release, which Qt would take for a second click.
    QPushButton* кнопка = вкладка->Кнопка_проверить_исходные_данные;
    const QPoint место = кнопка->rect().center();
    const QPointF глобально = кнопка->mapToGlobal(место);
    auto послать = [&](QEvent::Type тип) {
        QMouseEvent e(тип, место, глобально, Qt::LeftButton,
                      тип == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(кнопка, &e);
    };
    послать(QEvent::MouseButtonPress);
    послать(QEvent::MouseButtonRelease);
    вкладка->Дождаться_окончания_проверки();
    // The run just ended set the checked flag, which locks the button until it is cleared again.
    Состояние_ядра.Исходные_данные_проверены = 0;  // as after an edit: the button is free again
    послать(QEvent::MouseButtonDblClick);
    послать(QEvent::MouseButtonRelease);
    вкладка->Дождаться_окончания_проверки();
    // Only one full log: the double-click press and its release did not start a second run.
    EXPECT_EQ(Текст(Журнал()), Текст(Ожидаемый_журнал(0)));

    // A click after that is a click of its own.
    Проверить();
    EXPECT_EQ(Текст(Журнал()), Текст(Ожидаемый_журнал(0) + Ожидаемый_журнал(0)));
}

TEST_F(CheckFrameTest, AFailedCheckStopsTheRunUntilThePageIsShownAgain) {
    // A huge competence value for employee 3 on both workplaces makes check 7 fail, after 6
    // passing checks.
    for (int wp = 1; wp <= 2; ++wp)
        Состояние_ядра.Данные_текущей_группы.Матрица_компетентности[wp][3] = 10000000;  // check 7
    Проверить();
    const QStringList журнал = Журнал();
    EXPECT_EQ(Текст(журнал), Текст(Ожидаемый_журнал(7)));
    EXPECT_EQ(журнал.filter(": OK!").size(), 6);
    EXPECT_EQ(журнал.last(), "ПОСТРОЕНИЕ ГРАФИКА НЕ МОЖЕТ БЫТЬ ВЫПОЛНЕНО ...");
    EXPECT_EQ(Состояние_ядра.Исходные_данные_проверены, 0);
    EXPECT_EQ(Состояние_ядра.Можно_составлять_график, 0);
    // A failed run keeps the running flag at 1, which keeps the check button locked until the page
    // is shown again.
    EXPECT_EQ(Состояние_ядра.Идет_проверка_исходных_данных, 1);
    EXPECT_FALSE(Расчет_состояния_управления(Входы_из_глобального_состояния()).кнопка_проверить);
    EXPECT_FALSE(вкладка->Индикатор_активности->isAnimating());

    Показать_вкладку();
    EXPECT_EQ(Состояние_ядра.Идет_проверка_исходных_данных, 0);
    EXPECT_TRUE(вкладка->Область_вывода_вкладки_проверка_данных->toPlainText().isEmpty());
    EXPECT_TRUE(Расчет_состояния_управления(Входы_из_глобального_состояния()).кнопка_проверить);
}

TEST_F(CheckFrameTest, AnEditDuringTheRunLeavesTheMonthUnapproved) {
    // A need cell toggled on the main thread while the task is between two checks.
    auto& м = Состояние_ядра.Данные_текущей_группы;
    int d = 1;
    while (м.Вектор_рабочих_дней[d] != 1) ++d;
    int строк = 0;
    QObject::connect(вкладка->Область_вывода_вкладки_проверка_данных, &QPlainTextEdit::textChanged, [&] {
        // On the fourth change of the log text, a need cell is toggled from the main thread while
        // the task runs. The run then ends with the changed-data line instead of approval.
        if (++строк != 4) return;
        auto дп = Дни_планирования_месяца(м);
        Переключение_потребности(м, *дп, 1, d, 1);
    });
    Проверить();
    const QStringList журнал = Журнал();
    EXPECT_EQ(журнал.last(), ТЕКСТ_ДАННЫЕ_ИЗМЕНЕНЫ_ВО_ВРЕМЯ_ПРОВЕРКИ);
    EXPECT_FALSE(журнал.contains("Все исходные данные в порядке. Можно составлять график."));
    EXPECT_EQ(Состояние_ядра.Исходные_данные_проверены, 0);
    EXPECT_EQ(Состояние_ядра.Можно_составлять_график, 0);
    // Unlike a failed check, this run clears the running flag, so the button is free again.
    EXPECT_EQ(Состояние_ядра.Идет_проверка_исходных_данных, 0);
    EXPECT_FALSE(Расчет_состояния_управления(Входы_из_глобального_состояния()).составить);
    EXPECT_TRUE(Расчет_состояния_управления(Входы_из_глобального_состояния()).кнопка_проверить);
}

TEST_F(CheckFrameTest, BeyondTheHorizonOnlyOffersToDeleteTheLastMonth) {
    // 31 March moved on two months is 31 May, before 1 June, so no run starts.
    Сегодня(2026, 3, 31);  // moved on two months: 31 May, before 1 June
    вкладка->Область_вывода_вкладки_проверка_данных->setPlainText("прежний вывод");
    Состояние_ядра.Можно_составлять_график = 1;
    int удалений = 0;
    // The delete callback runs once, after the information message, and asserts that exactly one
    // dialog has been shown by then.
    вкладка->Удалить_последний_месяц = [&] {
        ++удалений;
        ASSERT_EQ(диалоги().показы.size(), 1u);  // after the information closed
    };
    вкладка->Кнопка_проверить_исходные_данные->click();
    EXPECT_FALSE(вкладка->Проверка_выполняется());
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Информационное_сообщение);
    EXPECT_EQ(диалоги().показы[0].текст,
              "Графики можно составлять не более чем на 2 месяца вперед. Рекомендуем удалить данные для последнего месяца.");
    EXPECT_EQ(удалений, 1);
    // The old log text, the can-compose flag and the personnel numbers stay untouched, because no
    // check ran.
    EXPECT_EQ(вкладка->Область_вывода_вкладки_проверка_данных->toPlainText(), "прежний вывод");
    EXPECT_EQ(Состояние_ядра.Исходные_данные_проверены, 0);
    EXPECT_EQ(Состояние_ядра.Можно_составлять_график, 1);
    EXPECT_EQ(Состояние_ядра.Идет_проверка_исходных_данных, 0);
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Табельные_номера[1], 0);
}

TEST_F(CheckFrameTest, TheThirtyFirstMovedTwoMonthsLandsOnTheLastDay) {
    // September is planned. 31 July moved on two months lands on 30 September, inside the horizon,
    // so the run goes ahead with no dialog.
    Открыть(*Небольшой_месяц({.месяц = 9}), 2026, 9);
    Сегодня(2026, 7, 31);  // moved on: 30 September
    Проверить();
    EXPECT_TRUE(диалоги().показы.empty());
    EXPECT_EQ(Текст(Журнал()), Текст(Ожидаемый_журнал(0)));
    EXPECT_EQ(Состояние_ядра.Исходные_данные_проверены, 1);
}

TEST_F(CheckFrameTest, ShowingThePageAgainDuringARunKeepsTheButtonLocked) {
    // Five shifts make check 1 fail.
    Состояние_ядра.Данные_текущей_группы.Количество_смен = 5;  // check 1 fails
    вкладка->Кнопка_проверить_исходные_данные->click();
    // The run cannot end before the main thread serves its reports.
    Показать_вкладку();
    EXPECT_TRUE(вкладка->Проверка_выполняется());
    EXPECT_EQ(Состояние_ядра.Идет_проверка_исходных_данных, 1);
    EXPECT_FALSE(Расчет_состояния_управления(Входы_из_глобального_состояния()).кнопка_проверить);
    вкладка->Кнопка_проверить_исходные_данные->click();  // a second click starts nothing
    вкладка->Дождаться_окончания_проверки();
    // The log holds one run stopped at check 1, so the second click started nothing.
    EXPECT_EQ(Текст(Журнал()), Текст(Ожидаемый_журнал(1)));
}

TEST_F(CheckFrameTest, ClosingTheTabDuringARunWaitsForIt) {
    вкладка->Кнопка_проверить_исходные_данные->click();
    EXPECT_TRUE(вкладка->Проверка_выполняется());
    // Destroying the frame mid-run must return rather than block on the task's pending calls.
    вкладка.reset();  // returns: the task's blocking calls are served and dropped
}

// The first paint in the group's first data month, with a recommendation of 60.
class CheckFrameRecommendationTest : public CheckFrameTest {
protected:
    // 66 employees, June as the group's first month, 28 vacation days, an НРВ length of 4 and
    // 8-hour shifts give a recommendation of 60. 66 is 6 above 60, which is the 10 % in the
    // messages.
    void SetUp() override {
        CheckFrameTest::SetUp();
        Открыть(*Небольшой_месяц({.сотрудников = 66}), 2026, 6);
        Состояние_ядра.Месяц_первого_файла = 6;
        auto& м = Состояние_ядра.Данные_текущей_группы;
        auto& п = Состояние_ядра.Запись_поддержки_каталога;
        м.Дни_отпуска = 28;
        п.Продолжительность_НРВ_групп[1] = 4;
        for (int s = 1; s <= 2; ++s) п.Времена_смен_групп[1].Продолжительность_смены_часы[s] = 8;
        const auto рекомендация =
            Значение_рекомендации(Рекомендованное_количество_сотрудников(м, п.Времена_смен_групп[1], 4, 0, 28, 0));
        ASSERT_TRUE(рекомендация);
        ASSERT_EQ(рекомендация->рекомендовано, 60);
    }
};

TEST_F(CheckFrameRecommendationTest, AFixedCountGetsTheWarning) {
    // With the count fixed, first paint only warns; the count stays 66.
    Состояние_ядра.Запись_поддержки_каталога.Количество_сотрудников_зафиксировано[1] = 1;
    Показать_вкладку();
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Предупреждение);
    EXPECT_EQ(диалоги().показы[0].текст,
              "Заданное Вами количество сотрудников отличается от оптимального значения на 10 %. Рекомендуем "
              "возвратиться во вкладку «Количество сотрудников» и рассчитать их оптимальное значение.");
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Количество_сотрудников, 66);
}

// Records the employee count at the moment each dialog is shown.
class Запись_счета : public Сценарий_диалогов {
public:
    // Holds one entry per dialog shown, in showing order.
    std::vector<int> сотрудников;
    void показать(Вид_диалога вид, Ответ_по_умолчанию по_умолчанию) override {
        // The count is read before the base class records the dialog, so each entry is the count
        // at that dialog's moment.
        сотрудников.push_back(Состояние_ядра.Данные_текущей_группы.Количество_сотрудников);
        Сценарий_диалогов::показать(вид, по_умолчанию);
    }
};

TEST_F(CheckFrameRecommendationTest, ACountNotFixedIsAnnouncedThenApplied) {
    auto запись = std::make_shared<Запись_счета>();
    Установить_диалоги(запись);
    // The data-change counter is read before the first paint, so the test can see that applying
    // the count advanced it.
    const u64 правок = Состояние_ядра.Счетчик_изменений_данных.load();
    Показать_вкладку();
    ASSERT_EQ(запись->показы.size(), 1u);
    EXPECT_EQ(запись->показы[0].вид, Вид_диалога::Информационное_сообщение);
    EXPECT_EQ(запись->показы[0].текст,
              "Заданное Вами количество сотрудников отличается от оптимального значения на 10 %. Количество "
              "сотрудников будет изменено на рекомендованное значение = 60.");
    // The message is shown while the count is still 66; 60 is applied after it, and the count is
    // then marked fixed.
    EXPECT_EQ(запись->сотрудников, std::vector<int>{66});  // told before the change
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Количество_сотрудников, 60);
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Количество_сотрудников_зафиксировано[1], 1);
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 1);
    EXPECT_EQ(Состояние_ядра.Данные_поддержки_изменены, 1);
    EXPECT_GT(Состояние_ядра.Счетчик_изменений_данных.load(), правок);

    // Shown again: the count now matches, nothing more is said.
    Показать_вкладку();
    EXPECT_EQ(запись->показы.size(), 1u);
}

TEST_F(CheckFrameRecommendationTest, OutsideTheFirstMonthNothingIsCompared) {
    // With May as the first month, June is not the first month and first paint compares nothing,
    // leaving 66.
    Состояние_ядра.Месяц_первого_файла = 5;
    Показать_вкладку();
    EXPECT_TRUE(диалоги().показы.empty());
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Количество_сотрудников, 66);
}

}  // namespace
