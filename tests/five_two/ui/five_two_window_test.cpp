// The five-two window and its compose form: opening on the month files, the
// state timer, and composing against the real service on an ephemeral port,
// a refused month and a peer that never answers.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <cstdlib>

#include "core/file_io.h"
#include "five_two/five_two_files.h"
#include "five_two/five_two_state.h"
#include "five_two/ui/calendar_form.h"
#include "five_two/ui/compose_form.h"
#include "five_two/ui/five_two_window.h"
#include "platform/clock.h"
#include "protocol/five_two_rules.h"
#include "protocol/refusal_reasons.h"
#include "support/service_fixture.h"
#include "support/test_env.h"

namespace {

// Fixture for the window tests. Each test runs with today fixed at 15 December 2026 and with the
// test service started and named to the program. The window lives in окно_ so that TearDown can
// destroy it before the service stops.
class ОкноПятьДва : public KorvanTest {
protected:
    void SetUp() override {
        KorvanTest::SetUp();
        сегодня(2026, 12, 15);
        // ASSERT_NO_FATAL_FAILURE ends SetUp if starting the service failed fatally, so no test
        // runs without a service.
        ASSERT_NO_FATAL_FAILURE(служба_.запустить());
        служба_.назвать_программе();
    }
    void TearDown() override {
        // The window is destroyed first, while the service is still running, and only then is the
        // service stopped.
        окно_.reset();
        служба_.остановить();
        // Clearing the date override keeps the fixed day from leaking into later tests.
        platform::set_today({});
        KorvanTest::TearDown();
    }
    void сегодня(int год, int месяц, int день) {
        // The lambda captures the date by value, so it stays valid after this call returns.
        platform::set_today([=] { return platform::Date{год, месяц, день}; });
    }
    TMainForm_grafik_piat_dva& открыть() {
        // Each call replaces any earlier window; the assignment destroys the previous one.
        окно_ = std::make_unique<TMainForm_grafik_piat_dva>();
        окно_->show();
        return *окно_;
    }
    // The result of Действие is dereferenced without a check, so every name passed here must be an
    // existing action.
    bool вкл(const char* имя) const { return окно_->Действие(имя)->isEnabled(); }
    // The compose form as the command shows it, driven by `сценарий` instead of exec().
    void составлять(std::function<void(TForma_sostavit_grafik_52&)> сценарий) {
        // The compose command calls this hook. Here the form is shown non-modally, the scenario
        // runs to completion, and then the form is closed. На_результаты is forwarded to the
        // window so that results reach it as they would outside the test.
        окно_->Показать_форму_составления = [сценарий](TMainForm_grafik_piat_dva& окно) {
            TForma_sostavit_grafik_52 форма(&окно);
            форма.На_результаты = [&окно] { окно.На_результаты(); };
            форма.show();
            сценарий(форма);
            форма.close();
        };
        // Triggering the command runs the hook installed just above, so the scenario has finished
        // by the time trigger returns.
        окно_->Действие("Действие_составить_график")->trigger();
    }

    Служба_теста служба_;
    std::unique_ptr<TMainForm_grafik_piat_dva> окно_;
};

// With today set to 15 December 2026, the window opens on January 2027. Only the compose command
// is enabled, and the result tabs 1 and 2 stay disabled until a schedule is computed.
TEST_F(ОкноПятьДва, ОткрытиеНаПервомМесяце) {
    auto& окно = открыть();
    EXPECT_EQ(окно.windowTitle(), "Составление графика работы 7(2) или 7(воскресенье + 1)");
    EXPECT_EQ(окно.size(), QSize(1250, 650));
    EXPECT_EQ(Состояние_пять_два.Год_графика_52, 2027);
    EXPECT_EQ(Состояние_пять_два.Месяц_графика_52, 1);
    EXPECT_EQ(окно.Панель_строки_состояния->text(), "   Год и месяц графика:  2027.1  ( 2027  январь )");
    for (const char* имя : {"Действие_предыдущий_месяц", "Действие_следующий_месяц", "Действие_последний_месяц",
                            "Действие_удалить_последний_месяц", "Действие_новый_месяц", "Действие_очистить_график"})
        EXPECT_FALSE(вкл(имя)) << имя;
    EXPECT_TRUE(вкл("Действие_составить_график"));
    EXPECT_FALSE(окно.Панель_с_верхними_вкладками_графика_пять_два->isTabEnabled(1));
    EXPECT_FALSE(окно.Панель_с_верхними_вкладками_графика_пять_два->isTabEnabled(2));
    EXPECT_EQ(Состояние_пять_два.Название_текущей_вкладки_графика_52, "Основные даднные");
    QStringList подписи;
    // Separators are skipped so that the joined list holds only button captions, in toolbar order.
    for (QAction* a : окно.Панель_управления_графика_пять_два->actions())
        if (!a->isSeparator()) подписи << a->iconText();
    EXPECT_EQ(подписи.join(","), "Закрыть окно,Предыдущий,Следующий,Последний,Удалить последний,Новый,"
                                 "Составить график,Очистить,Календарь,Руководство,Показать помощь");
    // The help toggle flips the setting and the caption; the settings file is written at close.
    окно.Действие("Действие_показать_убрать_помощь")->trigger();
    EXPECT_EQ(окно.Действие("Действие_показать_убрать_помощь")->iconText(), "Убрать помощь");
    // The manual path points under a folder that does not exist, so the manual command can only
    // report a missing file.
    окно.Файл_руководства = QString::fromStdString(home() + "/нет/user_manual_Korvan_Vestaplan.pdf");
    окно.Действие("Действие_показать_руководство")->trigger();
    EXPECT_EQ(диалоги().показы.back().текст, "Нет файла: schpora_Korvan_Grafik_52.pdf");
    окно.close();
    // Resetting the state and re-reading the index file proves that closing wrote the help setting
    // to disk, rather than just leaving it in memory.
    Сбросить_состояние_графика_52();
    Читать_индексный_файл_графика_52();
    EXPECT_EQ(Состояние_пять_два.Настройки_графика_пять_два.Показывать_помощь_графика_52, 1);
}

// The only month file is damaged: it is reported, kept aside as it is, and
// the window opens on a new first month.
TEST_F(ОкноПятьДва, БезЗагружаемогоМесяцаОкноОткрываетсяНаНовомМесяце) {
    // Opening and closing once leaves both a month file and a settings file on disk for the test
    // to damage.
    открыть().close();
    const std::string путь = Путь_к_файлу_графика_52(2027, 1);
    QByteArray байты = Байты_файла(путь);
    // The size is asserted to equal the struct's size before the reinterpret_cast, so the write
    // below stays inside the buffer.
    ASSERT_EQ(байты.size(), static_cast<qsizetype>(sizeof(тип_Данные_графика_пять_два)));
    reinterpret_cast<тип_Данные_графика_пять_два*>(байты.data())->Количество_сотрудников_графика_52 = 0;
    Записать_байты_файла(путь, байты);
    // The settings are captured before the damage is found; the last check shows that closing
    // after the recovery leaves them unchanged.
    const QByteArray настройки = Байты_файла(Путь_к_индексному_файлу_графика_52());
    Сбросить_состояние_графика_52();
    диалоги().показы.clear();

    auto& окно = открыть();
    QApplication::processEvents();
    EXPECT_TRUE(окно.isVisible());
    // Two dialogs are expected: the first names the damaged field, the second names the file that
    // was kept aside.
    ASSERT_EQ(диалоги().показы.size(), 2u);
    EXPECT_NE(диалоги().показы[0].текст.find("(Количество_сотрудников_графика_52 = 0)"), std::string::npos);
    EXPECT_EQ(окно.Панель_строки_состояния->text(), "   Год и месяц графика:  2027.1  ( 2027  январь )");
    EXPECT_EQ(Состояние_пять_два.Данные_графика_пять_два.Количество_сотрудников_графика_52, 17u);
    // Exactly one file matches the damaged-name pattern, and its bytes equal the damaged bytes.
    // The file was moved aside as it was, not repaired.
    const QStringList отложены = QDir(В_путь(Папка_графика_52())).entryList({"202701.rspdat.поврежден-*"});
    ASSERT_EQ(отложены.size(), 1);
    EXPECT_NE(диалоги().показы[1].текст.find(отложены[0].toStdString()), std::string::npos);
    EXPECT_EQ(Байты_файла(Папка_графика_52() + "/" + отложены[0].toStdString()), байты);
    окно.close();
    EXPECT_EQ(Байты_файла(Путь_к_индексному_файлу_графика_52()), настройки);
}

// The data folder itself is a file: the module cannot run. That is said
// plainly, the window closes at once and the program goes on.
TEST_F(ОкноПятьДва, НепригоднаяПапкаДанныхОкноНеОткрывается) {
    // данные is the parent folder of the five-two folder. Its own parent is created, and a plain
    // file is written where данные should be, so the five-two folder cannot be created.
    const std::string данные = QFileInfo(В_путь(Папка_графика_52())).absolutePath().toStdString();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(В_путь(данные)).absolutePath()));
    Записать_байты_файла(данные, "abc");
    auto& окно = открыть();
    // The short wait lets the queued close run before visibility and result are checked.
    QTest::qWait(50);
    EXPECT_FALSE(окно.isVisible());
    EXPECT_EQ(окно.result(), QDialog::Rejected);
    ASSERT_EQ(диалоги().показы.size(), 1u);
    const std::string& текст = диалоги().показы[0].текст;
    // rfind with position 0 returning 0 is a starts-with check on the message.
    EXPECT_EQ(текст.rfind("Не удалось создать папку: " +
                              QDir::toNativeSeparators(В_путь(Папка_графика_52())).toStdString() + " (",
                          0),
              0u)
        << текст;
    EXPECT_NE(текст.find("\nОкно графика 5/2 не может быть открыто."), std::string::npos) << текст;
    // The file that blocked the folder is left with its bytes intact.
    EXPECT_EQ(Байты_файла(данные), "abc");
}

// A save that fails in the window (here: a full disk for the new month) is
// reported and the window goes on with the month it showed.
TEST_F(ОкноПятьДва, НеудачноеСохранениеСообщаетсяОкноПродолжает) {
    auto& окно = открыть();
    // Marking the month computed and running the timer method directly enables the new-month
    // command without waiting for the real timer.
    Состояние_пять_два.Данные_графика_пять_два.График_рассчитан = 1;
    окно.Таймер_управления_кнопками_и_вкладкамиTimer();
    // The guard makes the February save fail until it is reset.
    auto полный_диск = std::make_unique<Полный_диск_для_файла>(Путь_к_файлу_графика_52(2027, 2));
    диалоги().показы.clear();
    окно.Действие("Действие_новый_месяц")->trigger();
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_NE(диалоги().показы[0].текст.find("Новый месяц не создан."), std::string::npos) << диалоги().показы[0].текст;
    EXPECT_TRUE(окно.isVisible());
    окно.Таймер_управления_кнопками_и_вкладкамиTimer();
    EXPECT_EQ(окно.Панель_строки_состояния->text(), "   Год и месяц графика:  2027.1  ( 2027  январь )");
    EXPECT_FALSE(QFileInfo::exists(В_путь(Путь_к_файлу_графика_52(2027, 2))));
    // With the disk sound again the same command makes the month.
    полный_диск.reset();
    // After the guard is gone, no temporary file for February remains from the failed attempt.
    EXPECT_FALSE(QFileInfo::exists(Временный_файл(В_путь(Путь_к_файлу_графика_52(2027, 2)))))
        << "a failed save removes its temporary file";
    окно.Действие("Действие_новый_месяц")->trigger();
    окно.Таймер_управления_кнопками_и_вкладкамиTimer();
    EXPECT_EQ(окно.Панель_строки_состояния->text(), "   Год и месяц графика:  2027.2  ( 2027  февраль )");
}

TEST_F(ОкноПятьДва, СоставлениеСРеальнойСлужбой) {
    auto& окно = открыть();
    QStringList строки;
    составлять([&](TForma_sostavit_grafik_52& форма) {
        EXPECT_TRUE(форма.Кнопка_решить_задачу->isEnabled());
        QTest::mouseClick(форма.Кнопка_решить_задачу, Qt::LeftButton);
        // The exchange is still running right after the click, which is why the close just below
        // must be refused.
        EXPECT_TRUE(форма.Идет_связь());
        форма.close();
        EXPECT_TRUE(форма.isVisible()) << "no closing while the exchange runs";
        форма.Дождаться_задачи();
        строки = форма.Строки_вывода();
        EXPECT_FALSE(форма.Идет_связь());
        EXPECT_FALSE(форма.Кнопка_решить_задачу->isEnabled());
        EXPECT_TRUE(форма.Кнопка_закрой_меня->isEnabled());
        // Screenshots are taken only when KORVAN_SCREENSHOT_DIR is set; otherwise the test
        // produces no files.
        if (const char* папка = std::getenv("KORVAN_SCREENSHOT_DIR"))
            форма.grab().save(QString::fromUtf8(папка) + "/fivetwo-compose.png");
    });
    ASSERT_GE(строки.size(), 2);
    // On success, the second-to-last output line reports the solved task and the last line is 25
    // dashes.
    EXPECT_EQ(строки[строки.size() - 2], "Задача успешно решена ...");
    EXPECT_EQ(строки.back(), QString(25, '-'));
    EXPECT_EQ(Состояние_пять_два.Данные_графика_пять_два.График_рассчитан, 1);
    EXPECT_EQ(Состояние_пять_два.Название_текущей_вкладки_графика_52, "Сводный график 5/2 на месяц");
    EXPECT_EQ(окно.Панель_с_верхними_вкладками_графика_пять_два->currentIndex(), 1);
    EXPECT_EQ(окно.Набор_вкладок_результатов->currentIndex(), 0);
    EXPECT_TRUE(вкл("Действие_новый_месяц"));
    EXPECT_TRUE(вкл("Действие_очистить_график"));
    EXPECT_FALSE(вкл("Действие_составить_график"));
    // The computed month is saved and keeps the rules.
    Состояние_пять_два.Данные_графика_пять_два.График_рассчитан = 0;
    Читать_файл_с_данными_графика_52(2027, 1);
    EXPECT_EQ(Состояние_пять_два.Данные_графика_пять_два.График_рассчитан, 1);

    if (const char* папка = std::getenv("KORVAN_SCREENSHOT_DIR"))
        окно.grab().save(QString::fromUtf8(папка) + "/fivetwo-window.png");
}

TEST_F(ОкноПятьДва, ДалекийМесяцОтказ245) {
    открыть();             // January 2027
    // The date is moved back only after the window opened on January 2027. January is then two
    // months ahead of today, and the request is refused with reason 245 before any exchange
    // starts.
    сегодня(2026, 11, 1);  // two months ahead of today
    составлять([&](TForma_sostavit_grafik_52& форма) {
        QTest::mouseClick(форма.Кнопка_решить_задачу, Qt::LeftButton);
        EXPECT_FALSE(форма.Идет_связь());
        // The refusal output is exactly three lines: the heading, the text for reason 245, and 45
        // dashes.
        EXPECT_EQ(форма.Строки_вывода(), (QStringList{"Задача не решена. Причина:",
                                                       QString::fromStdString(Причина_отказа_составления(245)),
                                                       QString(45, '-')}));
        EXPECT_FALSE(форма.Кнопка_решить_задачу->isEnabled());
    });
    EXPECT_EQ(Состояние_пять_два.Отказ_в_составлении_графика_52, 1);
    // The refusal flag stays set after the form closes, so the compose command remains disabled in
    // the window.
    EXPECT_FALSE(вкл("Действие_составить_график")) << "the refusal outlives the form";
    EXPECT_EQ(Состояние_пять_два.Данные_графика_пять_два.График_рассчитан, 0);
    // Opening the window again clears it.
    окно_->close();
    // Reopening the window resets the refusal flag and enables composing again.
    открыть();
    EXPECT_EQ(Состояние_пять_два.Отказ_в_составлении_графика_52, 0);
    EXPECT_TRUE(вкл("Действие_составить_график"));
    составлять([](TForma_sostavit_grafik_52& форма) { EXPECT_TRUE(форма.Кнопка_решить_задачу->isEnabled()); });
}

TEST_F(ОкноПятьДва, МолчащийПирПрерываетсяПоВремени) {
    открыть();
    std::unique_ptr<Поток_обмена> пир;
    составлять([&](TForma_sostavit_grafik_52& форма) {
        // A 300 ms limit keeps the timeout path short.
        форма.Предел_связи = std::chrono::milliseconds(300);
        // The connection is replaced by an in-memory channel. Its far end is kept in пир so the
        // channel stays open but never receives a reply.
        форма.Соединение = [&](Часы_обмена::time_point) {
            auto [наш, их] = Создать_канал_в_памяти();
            пир = std::move(их);  // never answers
            return std::move(наш);
        };
        QTest::mouseClick(форма.Кнопка_решить_задачу, Qt::LeftButton);
        // Polls for up to 5000 ms until the exchange ends on its own limit.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !форма.Идет_связь(); }, 5000));
        форма.Дождаться_задачи();
        const QStringList строки = форма.Строки_вывода();
        ASSERT_GE(строки.size(), 3);
        // The last three lines are a blank line followed by the timeout message and the retry
        // advice.
        EXPECT_EQ(строки.mid(строки.size() - 3),
                  (QStringList{"", "Прервана по времени связь с «Облаком» расчета расписаний.",
                               "Попробуйте через несколько минут связаться еще раз ..."}));
        EXPECT_FALSE(форма.Кнопка_решить_задачу->isEnabled());
    });
    // A timed-out exchange leaves the month not computed.
    EXPECT_EQ(Состояние_пять_два.Данные_графика_пять_два.График_рассчитан, 0);
}

TEST_F(ОкноПятьДва, КалендарьПоказанногоМесяца) {
    открыть();
    // The calendar form built over the window shows the window's planned month, January 2027.
    TForma_kalendar_grafika календарь(окно_.get());
    календарь.show();
    EXPECT_EQ(календарь.Надпись_календаря->text(), "Планируемый месяц: январь  2027 г.");
}

}  // namespace
