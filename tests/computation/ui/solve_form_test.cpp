// The solve form against the real service on an ephemeral port, against no
// service at all and against a peer that never answers.
#include <gtest/gtest.h>

#include "platform/ui/activity_indicator.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <cstring>
#include <QThreadPool>

#include "protocol/refusal_reasons.h"
#include "computation/solve_writeback.h"
#include "computation/ui/solve_form.h"
#include "core/data_files.h"
#include "core/file_io.h"
#include "core/core_state.h"
#include "core/startup_sequence.h"
#include "core/support_defaults.h"
#include "platform/clock.h"
#include "service/solver.h"
#include "source_data/check_run.h"
#include "support/fake_peer.h"
#include "support/month_fixture.h"
#include "support/service_fixture.h"
#include "support/test_env.h"
#include "computation/computation_state.h"

namespace {

const QString ЖДУ = "Жду связи с «Облаком» расчета расписаний ...";
const QString УСТАНОВЛЕНА = "Связь с «Облаком» расчета расписаний установлена ...";
const QString НАЧИНАЮ = "Начинаю передачу данных в «Облако» расчета расписаний ...";
const QString ПЕРЕДАНЫ = "Данные в «Облако» переданы ...";
const QString ЖДУ_ОТВЕТА = "Жду ответа от «Облака» расчета расписаний ...";
const QString ПРИЧИНА = "Задача не решена. Причина:";

// Each test starts from the started-program state of KorvanStartedTest, with today fixed and the
// host variable removed, so the form reaches whatever port the test writes into
// KORVAN_SERVICE_PORT.
class SolveForm : public KorvanStartedTest {
protected:
    void SetUp() override {
        KorvanStartedTest::SetUp();
        // A fixed today keeps the default data's newest month, and anything dated from it, the
        // same on every run.
        platform::set_today([] { return platform::Date{2025, 12, 15}; });
        // The tests set only the port and listen on the local host, so a host left in the
        // environment must not steer the form elsewhere.
        unsetenv("KORVAN_SERVICE_HOST");
    }
    void TearDown() override {
        // The form goes first, so no exchange it started outlives the service or the port setting
        // it was using.
        форма.reset();
        служба_.остановить();
        unsetenv("KORVAN_SERVICE_PORT");
        KorvanStartedTest::TearDown();
    }

    void Запустить_службу() {
        // A fatal failure while starting returns from this helper before the port is written.
        ASSERT_NO_FATAL_FAILURE(служба_.запустить());
        Порт(служба_.порт());
    }
    // The third argument 1 overwrites any earlier value, so a test can point the form at a closed
    // or silent listener instead of the service.
    static void Порт(std::uint16_t порт) { setenv("KORVAN_SERVICE_PORT", std::to_string(порт).c_str(), 1); }

    // The first data set of a first start, with its newest month open.
    void Данные_по_умолчанию() {
        // The startup sequence must end in Продолжить before the main window is shown over the
        // first data set.
        ASSERT_EQ(Последовательность_запуска(), Итог_запуска::Продолжить);
        Показ_главного_окна();
    }
    // A small month of the fixture as the group's only month file.
    void Открыть_месяц(const тип_Данные_группы_на_месяц& м) {
        // Makes January 2026 the first, last and planned month, clears the no-file flag and saves
        // м as that month's file, so the form and Файл_месяца both see м.
        Заполнить_запись_поддержки_по_умолчанию(Состояние_ядра.Запись_поддержки_каталога, 0);
        QDir().mkpath(В_путь(Папка_текущей_группы()));
        Состояние_ядра.Планируемый_год = Состояние_ядра.Год_первого_файла = Состояние_ядра.Год_последнего_файла = 2026;
        Состояние_ядра.Планируемый_месяц = Состояние_ядра.Месяц_первого_файла = Состояние_ядра.Месяц_последнего_файла =
            1;
        Состояние_ядра.Нет_файла_данных_месяца = 0;
        Состояние_ядра.Данные_текущей_группы = м;
        Сохранить_файл_с_данными_текущей_группы(2026, 1);
    }
    std::unique_ptr<тип_Данные_группы_на_месяц> Файл_месяца() const {
        // Reads the planned month's file into a fresh object; a failed read is a non-fatal
        // failure, and the test still gets an object back.
        auto м = std::make_unique<тип_Данные_группы_на_месяц>();
        EXPECT_TRUE(Читать_файл_месяца(Путь_к_файлу_месяца(Папка_текущей_группы(), Состояние_ядра.Планируемый_год,
                                                           Состояние_ядра.Планируемый_месяц),
                                       *м));
        return м;
    }
    static bool Равны(const тип_Данные_группы_на_месяц& а, const тип_Данные_группы_на_месяц& б) {
        // A byte comparison of the whole structure, so every field and array element has to match.
        return std::memcmp(&а, &б, sizeof а) == 0;
    }

    void Открыть_форму() {
        форма = std::make_unique<TForm_problem>();
        // Counting the calls of На_результаты lets a test check that the switch to results came
        // exactly once, or not at all.
        форма->На_результаты = [this] { ++переходов_на_результаты; };
        форма->show();
        // Waiting for exposure lets the clicks and keys sent later reach a shown window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(форма.get()));
    }
    void Решить() {
        // The flag is raised before each click; the tests then check what the form leaves in it.
        Состояние_ядра.Можно_составлять_график = 1;
        QTest::mouseClick(форма->Кнопка_решить_задачу, Qt::LeftButton);
        // The exchange must already be marked as running when the click returns; the helper then
        // waits up to 30 s for it to end.
        ASSERT_TRUE(форма->Идет_связь());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !форма->Идет_связь(); }, 30000));
    }
    void Закрыть() {
        // Goes through the close-button handler, which is where a refused month gets cleared,
        // rather than through close().
        форма->Кнопка_закрой_меняClick();
        EXPECT_FALSE(форма->isVisible());
        форма.reset();
    }

    // A stand-in service on an in-memory channel: it accepts the task and
    // answers reply 2 with the solver's result passed through правка.
    void Подменная_служба(std::function<void(тип_Результат_расчета&)> правка) {
        пир_.задать({.ответ_2 =
                         [правка](Поток_обмена& поток, const тип_Открытый_вектор& сообщение_1) -> std::optional<std::string> {
                             // Reads the task out of message 1, runs the real solver on it, lets
                             // правка edit the result and sends that result back as reply 2 for
                             // the task's р.
                             const тип_Задача_расчета задача = Прочитать_задачу_пиром(поток, сообщение_1);
                             тип_Результат_расчета р = Составить_расписание(задача).результат;
                             правка(р);
                             return Ответ_2(111, р, задача.р);
                         },
                     .срок = std::chrono::seconds(10)});
        // Swapping the form's connection for the peer's channel keeps the exchange off TCP; it
        // needs a form, so it must come after Открыть_форму.
        форма->Соединение = пир_.соединение();
    }

    Служба_теста служба_;
    std::unique_ptr<TForm_problem> форма;
    int переходов_на_результаты = 0;
    Ложный_пир пир_;
};

TEST_F(SolveForm, CheckedMonthOfDefaultDataIsComposedAndWrittenBack) {
    Данные_по_умолчанию();
    // The month must pass every source check (0) before it is marked checked below; otherwise the
    // run would test a refusal, not the success path.
    ASSERT_EQ(Выполнить_проверки_исходных_данных(Состояние_ядра.Данные_текущей_группы,
                                                 *Дни_планирования_месяца(Состояние_ядра.Данные_текущей_группы)),
              0);
    Состояние_ядра.Исходные_данные_проверены = 1;
    Запустить_службу();
    // Starting on another tab makes the switch to "С номерами смен" after success visible.
    Состояние_ядра.Название_текущей_вкладки = "Проверка";

    Открыть_форму();
    EXPECT_TRUE(форма->Строки_вывода().isEmpty());
    EXPECT_TRUE(форма->Кнопка_решить_задачу->isEnabled());
    Решить();

    EXPECT_EQ(форма->Строки_вывода(), (QStringList{ЖДУ, УСТАНОВЛЕНА, НАЧИНАЮ, ПЕРЕДАНЫ, ЖДУ_ОТВЕТА,
                                                   "Задача успешно решена ...", QString(25, '-')}));
    EXPECT_EQ(переходов_на_результаты, 1);
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "С номерами смен");
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.График_составлен, 1);
    EXPECT_EQ(Состояние_вычисления.Код_возврата, 0);
    EXPECT_EQ(Состояние_ядра.Последний_месяц_составлен, 1);
    // The flag raised by Решить is lowered again once the month is composed.
    EXPECT_EQ(Состояние_ядра.Можно_составлять_график, 0);
    EXPECT_TRUE(Равны(*Файл_месяца(), Состояние_ядра.Данные_текущей_группы)) << "the composed month is saved";
    EXPECT_FALSE(форма->Кнопка_решить_задачу->isEnabled());
    EXPECT_TRUE(форма->Кнопка_закрой_меня->isEnabled());
    EXPECT_FALSE(форма->Индикатор_активности->isAnimating());

    // A copy of the composed month, to show that closing after success leaves it as it is, unlike
    // after a refusal.
    const auto составленный = std::make_unique<тип_Данные_группы_на_месяц>(Состояние_ядра.Данные_текущей_группы);
    Закрыть();
    EXPECT_TRUE(Равны(Состояние_ядра.Данные_текущей_группы, *составленный)) << "closing after a success clears nothing";
}

TEST_F(SolveForm, NoServiceListeningLeavesTheMonth) {
    Данные_по_умолчанию();
    QTcpServer занятый;
    // Port 0 lets the system pick a free port; closing the listener straight away leaves a port
    // where every connect is refused.
    ASSERT_TRUE(занятый.listen(QHostAddress::LocalHost, 0));
    Порт(занятый.serverPort());
    занятый.close();  // nothing listens there now
    const auto до = std::make_unique<тип_Данные_группы_на_месяц>(Состояние_ядра.Данные_текущей_группы);

    Открыть_форму();
    Решить();
    EXPECT_EQ(форма->Строки_вывода(),
              (QStringList{ЖДУ, "", "Нет связи с «Облаком» расчета расписаний.",
                           "Проверьте качество соединения с сетью Интернет ...", "Попробуйте позже связаться еще раз ..."}));
    EXPECT_TRUE(Равны(Состояние_ядра.Данные_текущей_группы, *до));
    // The flag is lowered even though nothing was sent.
    EXPECT_EQ(Состояние_ядра.Можно_составлять_график, 0);
    EXPECT_EQ(переходов_на_результаты, 0);
    EXPECT_TRUE(форма->Кнопка_закрой_меня->isEnabled());
    EXPECT_FALSE(форма->Кнопка_решить_задачу->isEnabled());
    Закрыть();
    EXPECT_TRUE(Равны(Состояние_ядра.Данные_текущей_группы, *до));
    // Neither the month in memory nor its file is touched.
    EXPECT_TRUE(Равны(*Файл_месяца(), *до));
}

TEST_F(SolveForm, SilentPeerTimesOutAndTheWindowCannotBeClosedMeanwhile) {
    Данные_по_умолчанию();
    QTcpServer немой;  // takes the connection and never answers
    ASSERT_TRUE(немой.listen(QHostAddress::LocalHost, 0));
    Порт(немой.serverPort());
    const auto до = std::make_unique<тип_Данные_группы_на_месяц>(Состояние_ядра.Данные_текущей_группы);

    Открыть_форму();
    // A 1.5 s limit lets the time-out come well inside the 10 s wait below.
    форма->Предел_связи = std::chrono::milliseconds(1500);
    Состояние_ядра.Можно_составлять_график = 1;
    // Clicked directly, not through Решить, because the test has to act while the exchange still
    // runs.
    QTest::mouseClick(форма->Кнопка_решить_задачу, Qt::LeftButton);
    // Three lines (waiting, connected, starting the transfer) mean the form is stuck on the silent
    // peer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return форма->Строки_вывода().size() >= 3; }, 5000));
    ASSERT_TRUE(форма->Идет_связь());
    EXPECT_TRUE(форма->Индикатор_активности->isAnimating());
    EXPECT_FALSE(форма->Кнопка_закрой_меня->isEnabled());
    // Esc in the memo and on the window, the close button, the frame: all refused.
    QTest::keyClick(форма->Область_вывода, Qt::Key_Escape);
    QTest::keyClick(форма.get(), Qt::Key_Escape);
    форма->Кнопка_закрой_меняClick();
    // close() returns false because the form ignores the close while it talks to the service.
    EXPECT_FALSE(форма->close());
    EXPECT_TRUE(форма->isVisible());
    EXPECT_TRUE(форма->Идет_связь());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !форма->Идет_связь(); }, 10000));
    const QStringList ожидаемые{ЖДУ,
                                УСТАНОВЛЕНА,
                                НАЧИНАЮ,
                                "",
                                "Прервана по времени связь с «Облаком» расчета расписаний.",
                                "Попробуйте через несколько минут связаться еще раз ..."};
    EXPECT_EQ(форма->Строки_вывода(), ожидаемые);
    // Waiting for the background task and comparing again shows that its late end appends nothing
    // after the time-out lines.
    форма->Дождаться_задачи();
    EXPECT_EQ(форма->Строки_вывода(), ожидаемые) << "the ended task adds nothing";
    EXPECT_TRUE(Равны(Состояние_ядра.Данные_текущей_группы, *до));
    EXPECT_EQ(Состояние_ядра.Можно_составлять_график, 0);
    EXPECT_FALSE(форма->Индикатор_активности->isAnimating());
    EXPECT_FALSE(форма->Кнопка_решить_задачу->isEnabled());
    Закрыть();
    EXPECT_TRUE(Равны(Состояние_ядра.Данные_текущей_группы, *до)) << "a time-out does not clear the month";
}

TEST_F(SolveForm, AfterATimeOutTheWindowStaysUntilTheTaskHasEnded) {
    // The task is held in the exchange until the test lets it go, so the
    // time-out comes while it still runs: Esc, the close button and the frame
    // are refused, and so is closing the main window, until it has ended.
    Данные_по_умолчанию();
    std::mutex m;
    std::condition_variable cv;
    bool отпустить = false;
    std::atomic<bool> в_обмене{false};
    Открыть_форму();
    форма->Обмен = [&](const тип_Данные_группы_на_месяц&, const тип_Параметры_обмена&) {
        в_обмене = true;
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return отпустить; });
        тип_Итог_обмена итог;
        итог.исход = Исход_обмена::Время_истекло;
        return итог;
    };
    Состояние_ядра.Можно_составлять_график = 1;
    QTest::mouseClick(форма->Кнопка_решить_задачу, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return в_обмене.load(); }, 5000));
    // With the form's own limit the ring counts down from 15 seconds; it is at least 150 px wide
    // and centred on the picture panel.
    EXPECT_EQ(форма->Индикатор_активности->secondsLeft(), 15);
    EXPECT_GE(форма->Индикатор_активности->width(), 150) << "a large ring";
    EXPECT_EQ(форма->Индикатор_активности->geometry().center(), форма->Панель_для_картинки->rect().center());
    // Calling the timer handler fires the time-out at once: the form stops showing an exchange,
    // yet the held task is still counted as running.
    форма->Таймер_прерывания_связи_по_времениTimer();
    ASSERT_FALSE(форма->Идет_связь());
    EXPECT_EQ(Задач_обмена_выполняется(), 1);
    EXPECT_FALSE(форма->Кнопка_закрой_меня->isEnabled());
    QTest::keyClick(форма.get(), Qt::Key_Escape);
    форма->Кнопка_закрой_меняClick();
    EXPECT_FALSE(форма->close());
    EXPECT_TRUE(форма->isVisible());
    // FormCloseQuery refuses too, so the main window cannot close while the task is held.
    EXPECT_FALSE(форма->FormCloseQuery());

    {
        // Setting the predicate under the same mutex the waiter checks it under means the wake-up
        // cannot be missed.
        std::lock_guard lock(m);
        отпустить = true;
    }
    cv.notify_all();
    // The close button comes back only once the task has really ended, and the running count drops
    // to 0.
    ASSERT_TRUE(QTest::qWaitFor([&] { return форма->Кнопка_закрой_меня->isEnabled(); }, 5000));
    EXPECT_EQ(Задач_обмена_выполняется(), 0);
    EXPECT_TRUE(форма->FormCloseQuery());
    Закрыть();
}

TEST_F(SolveForm, RefusalShowsTheReasonAndClosingClearsTheMonth) {
    Запустить_службу();
    struct Случай {
        i32 код;
        bool дефисы;
    };
    // The code 127 reply ends with 45 dashes; the code 1500 reply ends on the reason itself.
    for (const Случай с : {Случай{127, true}, Случай{1500, false}}) {
        SCOPED_TRACE(с.код);
        std::unique_ptr<тип_Данные_группы_на_месяц> м;
        // January: the month the file is saved as.
        if (с.код == 127) {
            Параметры_месяца пм;
            пм.дней = 31;
            м = Сделать_месяц(пм);
            for (int w = 1; w <= 2; ++w)
                for (int s = 1; s <= 2; ++s) м->Массив_потребности[w][5][s] = 0;  // a working day without need
        } else {
            // Two-through-two with both employees at the end of a two-day run: nobody may work day 1.
            Параметры_месяца пм;
            пм.N = 2, пм.W = 1, пм.S = 1, пм.дней = 31, пм.два_через_два = true;
            м = Сделать_месяц(пм);
            // Each of employees 1 and 2 comes in with 2 working days in a row and 0 days off.
            for (int e = 1; e <= 2; ++e) м->Вектор_с_рабочими_днями_подряд[e] = 2, м->Вектор_с_выходными_днями_подряд[e] = 0;
        }
        м->Отработано_часов[1][1] = 7;  // a stray value the clear removes
        Открыть_месяц(*м);

        Открыть_форму();
        Решить();
        // Only the tail is compared: ПРИЧИНА, the reason text for the code and, for 127, the
        // dashes.
        QStringList хвост{ПРИЧИНА, QString::fromStdString(Причина_отказа_составления(с.код))};
        if (с.дефисы) хвост << QString(45, '-');
        const QStringList строки = форма->Строки_вывода();
        ASSERT_GE(строки.size(), хвост.size());
        EXPECT_EQ(строки.mid(строки.size() - хвост.size()), хвост);
        EXPECT_EQ(Состояние_вычисления.Код_возврата, с.код);
        EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Отработано_часов[1][1], 7)
            << "the refusal itself changes nothing";
        EXPECT_EQ(переходов_на_результаты, 0);

        Закрыть();
        // Closing after a refusal resets the stray 7 to 0 and saves the cleared month.
        EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Отработано_часов[1][1], 0);
        EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Счетчик_дней_расписания, м->Счетчик_дней_расписания)
            << "a month never composed keeps its day counter";
        EXPECT_TRUE(Равны(*Файл_месяца(), Состояние_ядра.Данные_текущей_группы)) << "the cleared month is saved";

        // Opening and closing again without an exchange clears nothing.
        Состояние_ядра.Данные_текущей_группы.Отработано_часов[1][1] = 7;
        // An open and close with no exchange in between clears nothing, so the 7 survives.
        Открыть_форму();
        Закрыть();
        EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Отработано_часов[1][1], 7);
    }
}

TEST_F(SolveForm, NoNetworkAtShowLeavesOnlyClosing) {
    Данные_по_умолчанию();
    Состояние_ядра.Можно_составлять_график = 1;
    форма = std::make_unique<TForm_problem>();
    // The network check must be replaced before show(), because the three lines are already there
    // as soon as the window is shown.
    форма->Проверка_сети = [] { return false; };
    форма->show();
    EXPECT_EQ(форма->Строки_вывода(), (QStringList{"Для соединения с «Облаком» нужна связь с сетью Интернет ...",
                                                   "Ваш компьютер не подключен к сети Интернет ...",
                                                   "Исправьте неполадку и попробуйте еще раз."}));
    EXPECT_FALSE(форма->Кнопка_решить_задачу->isEnabled());
    EXPECT_EQ(Состояние_ядра.Можно_составлять_график, 0);
    // With no exchange running, Esc closes the window at once.
    QTest::keyClick(форма.get(), Qt::Key_Escape);
    EXPECT_FALSE(форма->isVisible());
}

TEST_F(SolveForm, ASuccessLineWithANonZeroCodeIsARefusal) {
    Данные_по_умолчанию();
    const auto до = std::make_unique<тип_Данные_группы_на_месяц>(Состояние_ядра.Данные_текущей_группы);
    // The file as it was before, to show that a refusal saves nothing.
    const auto файл_до = Файл_месяца();
    Открыть_форму();
    Подменная_служба([](тип_Результат_расчета& р) {
        // A success flag together with a nonzero code has to be handled as a refusal with that
        // code.
        р.Успех = true;
        р.Код_возврата = 1500;
    });
    Решить();
    const QStringList строки = форма->Строки_вывода();
    EXPECT_FALSE(строки.contains("Задача успешно решена ..."));
    ASSERT_GE(строки.size(), 2);
    EXPECT_EQ(строки.mid(строки.size() - 2),
              (QStringList{ПРИЧИНА, QString::fromStdString(Причина_отказа_составления(1500))}));
    EXPECT_EQ(Состояние_вычисления.Код_возврата, 1500);
    EXPECT_EQ(переходов_на_результаты, 0);
    EXPECT_TRUE(Равны(Состояние_ядра.Данные_текущей_группы, *до)) << "the month is not written back";
    EXPECT_TRUE(Равны(*Файл_месяца(), *файл_до)) << "nor saved";
}

TEST_F(SolveForm, AReplyEndedJustBeforeTheTimeOutIsApplied) {
    Данные_по_умолчанию();
    ASSERT_EQ(Выполнить_проверки_исходных_данных(Состояние_ядра.Данные_текущей_группы,
                                                 *Дни_планирования_месяца(Состояние_ядра.Данные_текущей_группы)),
              0);
    Открыть_форму();
    Подменная_служба([](тип_Результат_расчета&) {});
    // With отвечать false the peer holds reply 2 back, so the task waits for it.
    пир_.отвечать = false;
    Состояние_ядра.Можно_составлять_график = 1;
    QTest::mouseClick(форма->Кнопка_решить_задачу, Qt::LeftButton);
    // The task's lines are served until it waits for reply 2; then the reply
    // is let go and the task ends while no event is delivered, so the timer
    // fires before its end is seen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return форма->Строки_вывода().contains(ЖДУ_ОТВЕТА); }, 10000));
    пир_.отвечать = true;
    // Blocking the test thread on the pool lets the task finish while the form receives no event,
    // so its end is still queued when the timer fires.
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(10000));
    // The task may end on the reply before the peer has closed its side.
    пир_.дождаться();
    ASSERT_TRUE(пир_.ответ_2_отправлен());
    ASSERT_TRUE(форма->Идет_связь());
    // The timer fires while the exchange still looks open; the form finds that the task has ended
    // and applies the reply instead of timing out.
    форма->Таймер_прерывания_связи_по_времениTimer();
    EXPECT_FALSE(форма->Идет_связь());
    EXPECT_FALSE(форма->Строки_вывода().contains("Прервана по времени связь с «Облаком» расчета расписаний."));
    EXPECT_TRUE(форма->Строки_вывода().contains("Задача успешно решена ..."));
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.График_составлен, 1);
    EXPECT_EQ(переходов_на_результаты, 1);
    // Delivering the queued end of the task adds no second success line.
    QCoreApplication::processEvents();  // the late end of the task changes nothing more
    EXPECT_EQ(форма->Строки_вывода().count("Задача успешно решена ..."), 1);
}

}  // namespace
