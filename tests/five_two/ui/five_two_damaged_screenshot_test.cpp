// Pictures of the five-two window opening on damaged files with the
// program's own message windows, the whole 1366x768 screen as a planner sees
// it: KORVAN_SCREENSHOT_DIR names the folder (the test is skipped without it;
// run it on a real display, e.g. under Xvfb).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "core/dialogs.h"
#include "core/file_io.h"
#include "core/ui/message_dialogs.h"
#include "five_two/five_two_files.h"
#include "five_two/five_two_state.h"
#include "five_two/ui/five_two_window.h"
#include "platform/clock.h"
#include "support/test_env.h"

namespace {

class СнимкиПоврежденныхПятьДва : public KorvanTest {
protected:
    void TearDown() override {
        platform::set_today({});
        KorvanTest::TearDown();
    }
};

void Снять_экран(const QString& папка, const QString& имя) {
    QGuiApplication::primaryScreen()->grabWindow(0).save(папка + "/" + имя);
}

TEST_F(СнимкиПоврежденныхПятьДва, ОкноНаПоврежденныхФайлах) {
    const char* куда = std::getenv("KORVAN_SCREENSHOT_DIR");
    if (!куда) GTEST_SKIP() << "KORVAN_SCREENSHOT_DIR not set";
    const QString папка = QString::fromUtf8(куда);
    platform::set_today([] { return platform::Date{2026, 12, 15}; });
    {
        TMainForm_grafik_piat_dva окно;  // the files as a first opening makes them
        окно.show();
        окно.close();
    }
    Установить_диалоги(std::make_shared<Qt_диалоги>());

    struct Случай {
        const char* имя;
        int сообщений;  // the read's report, then what was done
        std::function<void()> испортить;
    };
    const std::vector<Случай> случаи = {
        {"settings", 1, [] { Записать_байты_файла(Путь_к_индексному_файлу_графика_52(), "abc"); }},
        {"month", 2,
         [] {
             const std::string путь = Путь_к_файлу_графика_52(2027, 1);
             QByteArray байты = Байты_файла(путь);
             reinterpret_cast<тип_Данные_графика_пять_два*>(байты.data())->Количество_сотрудников_графика_52 = 0;
             Записать_байты_файла(путь, байты);
         }},
    };
    for (const Случай& с : случаи) {
        с.испортить();
        Сбросить_состояние_графика_52();
        int сообщений = 0;
        // Each message window is pictured and closed as the planner would.
        QTimer таймер;
        таймер.setInterval(700);
        QObject::connect(&таймер, &QTimer::timeout, [&] {
            QWidget* модальное = QApplication::activeModalWidget();
            if (!модальное || qobject_cast<TMainForm_grafik_piat_dva*>(модальное)) return;
            Снять_экран(папка, QString("fivetwo-damaged-%1-message%2.png").arg(с.имя).arg(++сообщений));
            модальное->close();
        });
        таймер.start();
        TMainForm_grafik_piat_dva окно;
        окно.show();
        QTest::qWait(2500);
        таймер.stop();
        EXPECT_TRUE(окно.isVisible()) << с.имя;
        EXPECT_EQ(сообщений, с.сообщений) << с.имя;
        Снять_экран(папка, QString("fivetwo-damaged-%1-window.png").arg(с.имя));
        окно.close();
    }
}

}  // namespace
