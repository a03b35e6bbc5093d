// Damaged five-two month files: every count and stored index is checked when a
// month is read; a damaged month is reported and never shown, and when no
// month loads the damaged ones are kept aside and the module starts afresh.
#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <QFile>
#include <climits>
#include <cstring>
#include <functional>

#include "core/file_io.h"
#include "five_two/five_two_files.h"
#include "five_two/five_two_months.h"
#include "five_two/five_two_state.h"
#include "platform/clock.h"
#include "support/test_env.h"

namespace {

using Г = тип_Данные_графика_пять_два;

// Fixture with two month files on disk: with today fixed at 15 November 2026, opening the window
// creates December 2026 and a new month adds January 2027. SetUp then clears the recorded dialogs,
// so each test counts only its own messages.
class ПоврежденныйГрафикПятьДва : public KorvanTest {
protected:
    void SetUp() override {
        KorvanTest::SetUp();
        platform::set_today([] { return platform::Date{2026, 11, 15}; });
        ASSERT_TRUE(Открытие_окна_графика_52());  // December 2026
        ASSERT_TRUE(Новый_месяц_графика_52({}));  // January 2027, shown
        диалоги().показы.clear();
    }
    // Clears the fixed date so later tests see the real clock.
    void TearDown() override {
        platform::set_today({});
        KorvanTest::TearDown();
    }
    static std::string декабрь() { return Путь_к_файлу_графика_52(2026, 12); }
    static std::string январь() { return Путь_к_файлу_графика_52(2027, 1); }
    // Requires the file to be exactly sizeof(Г) so the cast record covers every byte, then lets
    // the callback change one field and writes the bytes back. A failed ASSERT returns from this
    // helper only, and the file is left unwritten.
    static void испортить(const std::string& путь, const std::function<void(Г&)>& как) {
        QByteArray байты = Байты_файла(путь);
        ASSERT_EQ(байты.size(), static_cast<qsizetype>(sizeof(Г)));
        как(*reinterpret_cast<Г*>(байты.data()));
        Записать_байты_файла(путь, байты);
    }
};

TEST_F(ПоврежденныйГрафикПятьДва, КаждоеПолеВнеДиапазонаНазвано) {
    struct Случай {
        std::function<void(Г&)> испортить;
        std::string поле;
    };
    // Each case breaks one value, paired with the text that the damage message must name, for
    // example "Количество_сотрудников_графика_52 = 0".
    const std::vector<Случай> случаи = {
        {[](Г& г) { г.Количество_дней_в_месяце = 30; }, "Количество_дней_в_месяце = 30"},
        {[](Г& г) { г.Количество_сотрудников_графика_52 = 51; }, "Количество_сотрудников_графика_52 = 51"},
        {[](Г& г) { г.Количество_сотрудников_графика_52 = 0; }, "Количество_сотрудников_графика_52 = 0"},
        {[](Г& г) { г.Количество_сотрудников_графика_52 = UINT_MAX; },
         "Количество_сотрудников_графика_52 = " + std::to_string(UINT_MAX)},
        {[](Г& г) { г.Начало_работы = 12; }, "Начало_работы = 12"},
        {[](Г& г) { г.Конец_работы = 51; }, "Конец_работы = 51"},
        {[](Г& г) { г.Время_работы_в_получасах = 33; }, "Время_работы_в_получасах = 33"},
        {[](Г& г) {
             // Start 13 and end 50 lie inside the limits that the two cases above probe, so the
             // reported field is the working time, judged against them.
             г.Начало_работы = 13;
             г.Конец_работы = 50;
             г.Время_работы_в_получасах = 36;
         },
         "Время_работы_в_получасах = 36"},
        {[](Г& г) { г.Время_обеденного_перерыва = 5; }, "Время_обеденного_перерыва = 5"},
        {[](Г& г) { г.Выбор_типа_составляемого_графика = 4; }, "Выбор_типа_составляемого_графика = 4"},
        {[](Г& г) { г.Номер_месяца_графика = 0; }, "Номер_месяца_графика = 0"},
        {[](Г& г) { г.Матрица_доступности_графика_52[3][5] = 2; }, "Матрица_доступности_графика_52[3][5] = 2"},
        {[](Г& г) { г.Очередь_прихода[2][9] = 18; }, "Очередь_прихода[2][9] = 18"},
        {[](Г& г) { г.Получас_ухода[17][31] = 31; }, "Получас_ухода[17][31] = 31"},
        {[](Г& г) { г.Рабочие_получасы[1][30][1] = 2; }, "Рабочие_получасы[1][30][1] = 2"},
    };
    // The intact January is restored before every case, so each read sees only one fault.
    const QByteArray целый = Байты_файла(январь());
    for (const Случай& случай : случаи) {
        SCOPED_TRACE(случай.поле);
        Записать_байты_файла(январь(), целый);
        испортить(январь(), случай.испортить);
        const QByteArray байты = Байты_файла(январь());
        // A value that no file holds: if it is still 33 after the failed read, the damaged record
        // never reached memory.
        Состояние_пять_два.Данные_графика_пять_два.Количество_сотрудников_графика_52 = 33;
        диалоги().показы.clear();

        EXPECT_FALSE(Читать_файл_с_данными_графика_52(2027, 1));
        ASSERT_EQ(диалоги().показы.size(), 1u);
        EXPECT_EQ(диалоги().показы[0].текст, "Файл данных поврежден: " +
                                                 QDir::toNativeSeparators(В_путь(январь())).toStdString() + " (" +
                                                 случай.поле + ")");
        EXPECT_EQ(Состояние_пять_два.Данные_графика_пять_два.Количество_сотрудников_графика_52, 33u);
        // A plain read leaves the damaged file unchanged and where it is. Setting it aside happens
        // only when the window opens.
        EXPECT_EQ(Байты_файла(январь()), байты);
    }
    Записать_байты_файла(январь(), целый);
    // The restored bytes read again, so every failure above came from the damage alone.
    EXPECT_TRUE(Читать_файл_с_данными_графика_52(2027, 1));
}

TEST_F(ПоврежденныйГрафикПятьДва, ОкноОткрываетПоследнийЗагружаемыйМесяц) {
    испортить(январь(), [](Г& г) { г.Количество_сотрудников_графика_52 = 5000; });
    const QByteArray байты = Байты_файла(январь());
    // Starting from cleared state makes the next opening search the folder as on a fresh start.
    Сбросить_состояние_графика_52();

    // The damaged newest month is reported and kept aside: the run of months
    // ends at December, which is shown and can be followed by a new month.
    ASSERT_TRUE(Открытие_окна_графика_52());
    // The read's own report, then a message naming the copy that was set aside.
    ASSERT_EQ(диалоги().показы.size(), 2u);
    EXPECT_EQ(диалоги().показы[0].текст, "Файл данных поврежден: " +
                                             QDir::toNativeSeparators(В_путь(январь())).toStdString() +
                                             " (Количество_сотрудников_графика_52 = 5000)");
    EXPECT_EQ(Состояние_пять_два.Месяц_графика_52, 12);
    EXPECT_EQ(Состояние_пять_два.Месяц_последнего_файла_графика_52, 12);
    // The employee count now in memory is December's record, not the damaged 5000.
    EXPECT_EQ(Состояние_пять_два.Данные_графика_пять_два.Количество_сотрудников_графика_52, 17u);
    EXPECT_EQ(Месяцы_графика_52(), std::vector<int>{202612});
    const QStringList отложен = QDir(В_путь(Папка_графика_52())).entryList({"202701.rspdat.поврежден-*"});
    ASSERT_EQ(отложен.size(), 1);
    EXPECT_NE(диалоги().показы[1].текст.find(отложен[0].toStdString()), std::string::npos);
    EXPECT_EQ(Байты_файла(Папка_графика_52() + "/" + отложен[0].toStdString()), байты);
    // The shown month is marked computed before a new month is made, as in the other tests.
    Состояние_пять_два.Данные_графика_пять_два.График_рассчитан = 1;
    EXPECT_TRUE(Новый_месяц_графика_52({}));
    EXPECT_EQ(Месяцы_графика_52(), (std::vector<int>{202612, 202701}));
    // Writing the new January at the same path leaves the set-aside copy untouched.
    EXPECT_EQ(Байты_файла(Папка_графика_52() + "/" + отложен[0].toStdString()), байты);

    // No month loads: both are kept aside as they are and the module starts
    // afresh on the month after today's.
    испортить(январь(), [](Г& г) { г.Количество_сотрудников_графика_52 = 4000; });
    // December is damaged too, so no month in the run can load.
    испортить(декабрь(), [](Г& г) { г.Номер_месяца_графика = -5; });
    const QByteArray январь_байты = Байты_файла(январь());
    const QByteArray декабрь_байты = Байты_файла(декабрь());
    Сбросить_состояние_графика_52();
    диалоги().показы.clear();
    ASSERT_TRUE(Открытие_окна_графика_52());
    // Two damage reports, then one message that the module started afresh.
    ASSERT_EQ(диалоги().показы.size(), 3u);
    EXPECT_NE(диалоги().показы[0].текст.find("(Количество_сотрудников_графика_52 = 4000)"), std::string::npos);
    EXPECT_NE(диалоги().показы[1].текст.find("(Номер_месяца_графика = -5)"), std::string::npos);
    EXPECT_NE(диалоги().показы[2].текст.find("начат заново"), std::string::npos);
    // The fresh first month is the one after today's date: 15 November 2026 gives December 2026.
    EXPECT_EQ(Месяцы_графика_52(), std::vector<int>{202612});
    EXPECT_EQ(Состояние_пять_два.Месяц_графика_52, 12);
    EXPECT_EQ(Состояние_пять_два.Данные_графика_пять_два.Номер_месяца_графика, 1);
    // Each damaged file kept once, the one kept before not written over.
    std::vector<QByteArray> отложенные;
    // Collects every set-aside entry in the folder: the first January, the second January and
    // December.
    for (const QString& имя : QDir(В_путь(Папка_графика_52())).entryList({"*.поврежден-*"}))
        отложенные.push_back(Байты_файла(Папка_графика_52() + "/" + имя.toStdString()));
    ASSERT_EQ(отложенные.size(), 3u);
    // Each damaged version appears exactly once. The January set aside earlier was neither
    // overwritten nor copied again.
    for (const QByteArray* б : {&байты, &январь_байты, &декабрь_байты})
        EXPECT_EQ(std::count(отложенные.begin(), отложенные.end(), *б), 1);
}

}  // namespace
