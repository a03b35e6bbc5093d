#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/data_files.h"
#include "platform/exception_reporter.h"
#include "core/file_io.h"
#include "core/core_state.h"
#include "core/file_names.h"
#include "core/merged_table.h"
#include "core/month_defaults.h"
#include "core/month_opening.h"
#include "core/startup_sequence.h"
#include "platform/clock.h"
#include "platform/date.h"
#include "core/support_defaults.h"
#include "platform/tree_removal.h"
#include "support/test_env.h"

namespace {

const std::string ГРУППА = "Первая группа сотрудников";

class DataFiles : public KorvanTest {
protected:
    void SetUp() override {
        KorvanTest::SetUp();
        Заполнить_запись_поддержки_по_умолчанию(Состояние_ядра.Запись_поддержки_каталога, 0);
        QDir().mkpath(В_путь(Папка_текущей_группы()));
        // A whole month to save: the readers take only records whose fields are in range.
        Первоначальная_инициализация_расписания(Состояние_ядра.Данные_текущей_группы,
                                                Состояние_ядра.Запись_поддержки_каталога, 2025, 1, 0);
    }
    void TearDown() override {
        Установить_писатель_файлов(nullptr);
        KorvanTest::TearDown();
    }
    std::string месяц(int год, int м) const { return Путь_к_файлу_месяца(Папка_текущей_группы(), год, м); }
    // Saves a month whose employee count marks it.
    void сохранить_месяц(int год, int м, i32 метка) {
        Состояние_ядра.Данные_текущей_группы.Количество_сотрудников = метка;
        Состояние_ядра.Данные_текущей_группы.Количество_дней_месяца = platform::days_in_month(год, м);
        Состояние_ядра.Данные_текущей_группы.График_составлен = 0;
        Состояние_ядра.Нет_файла_данных_месяца = 0;
        Отметить_месяц_открытой_записи(static_cast<u16>(год), static_cast<u16>(м));
        Сохранить_файл_с_данными_текущей_группы(год, м);
    }
    static void создать_файл(const std::string& путь, qint64 размер = 0) {
        QFile f(В_путь(путь));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(размер, '\0'));
    }
};

TEST_F(DataFiles, PathsAndNeighbourMonths) {
    EXPECT_EQ(Папка_данных(), data_home() + "/Korvan_Lab/Korvan_Scheduler_059_Vesk");
    EXPECT_EQ(Папка_текущей_группы(), Папка_данных() + "/" + ГРУППА);
    EXPECT_EQ(Основа_имени_месяца(2025, 1), "202501");
    EXPECT_EQ(Основа_имени_месяца(2025, 12), "202512");
    EXPECT_EQ(Путь_к_журналу_изменений("/g", 2024, 3), "/g/202403.izmdat");
    EXPECT_EQ(Год_и_месяц_следующего_файла_с_данными(2025, 12), (Год_и_месяц{2026, 1}));
    EXPECT_EQ(Год_и_месяц_следующего_файла_с_данными(2025, 5), (Год_и_месяц{2025, 6}));
    EXPECT_EQ(Год_и_месяц_предыдущего_файла_с_данными(2026, 1), (Год_и_месяц{2025, 12}));
    EXPECT_EQ(Год_и_месяц_предыдущего_файла_с_данными(2026, 7), (Год_и_месяц{2026, 6}));
}

TEST_F(DataFiles, MissingMonthGivesThePlaceholderWhichIsNeverSaved) {
    Читать_файл_с_данными_текущей_группы(2025, 2);
    EXPECT_EQ(Состояние_ядра.Нет_файла_данных_месяца, 1);
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Объединенный_график, 1);
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Количество_дней_месяца, 28);
    Состояние_ядра.Данные_изменены = 1;
    Сохранить_файл_с_данными_текущей_группы(2025, 2);
    EXPECT_FALSE(QFile::exists(В_путь(месяц(2025, 2))));

    сохранить_месяц(2025, 3, 40);
    Читать_файл_с_данными_текущей_группы(2025, 3);
    EXPECT_EQ(Состояние_ядра.Нет_файла_данных_месяца, 0);
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Количество_сотрудников, 40);
}

TEST_F(DataFiles, MonthListTakesOnlyMonthFilesWithoutALimit) {
    for (const char* имя : {"202412.rspdat", "202501.rspdat", "202502.rspdat", "202502.rspdat.tmp", "2025.rspdat",
                            "abc123.rspdat", "202513.rspdat", "2025011.rspdat", "202503.izmdat", "Support_file.rspdat"})
        создать_файл(Папка_текущей_группы() + "/" + имя);
    EXPECT_EQ(Год_и_месяц_первого_файла(), (Год_и_месяц{2024, 12}));
    EXPECT_EQ(Год_и_месяц_последнего_файла(), (Год_и_месяц{2025, 2}));

    // Every month of every year from 2019 on; months of earlier years are no months of it.
    QDir(В_путь(Папка_текущей_группы())).removeRecursively();
    QDir().mkpath(В_путь(Папка_текущей_группы()));
    for (int k = 0; k < 120; ++k) создать_файл(месяц(2029 + k / 12, k % 12 + 1));
    for (const char* имя : {"000001.rspdat", "201812.rspdat", "999912.rspdat"})
        создать_файл(Папка_текущей_группы() + "/" + имя);
    EXPECT_EQ(Месяцы_папки_группы(Папка_текущей_группы()).size(), 121u);
    // The newest month file is the group's newest month, even one of the last
    // year there is: the months of 2029..2038 lie far before it.
    EXPECT_EQ(Год_и_месяц_первого_файла(), (Год_и_месяц{9999, 12}));
    EXPECT_EQ(Год_и_месяц_последнего_файла(), (Год_и_месяц{9999, 12}));
}

// The newest month file is the group's newest month; the months before it
// belong to the group back to a gap of more than twelve months in a row, or
// to 120 months before it. A month file outside them (a copy put under an
// earlier year, an old one left behind) is told once with its path, left
// where it is, and never becomes the group's first or newest month, so no list
// built from them holds it; neither the size of another run of months nor
// today's date decides. The merged pseudo-group's months are those of the
// merged-schedule table's years.
TEST_F(DataFiles, TheNewestMonthFileIsTheGroupsNewestMonth) {
    struct Вернуть_часы {
        ~Вернуть_часы() { platform::set_today({}); }
    } вернуть_часы;
    platform::set_today([] { return platform::Date{2026, 12, 15}; });
    const auto подряд = [](int от, int до) {
        std::vector<int> м;
        for (int к = от; к <= до; к = к % 100 == 12 ? (к / 100 + 1) * 100 + 1 : к + 1) м.push_back(к);
        return м;
    };
    const auto вместе = [](std::vector<int> а, const std::vector<int>& б) {
        а.insert(а.end(), б.begin(), б.end());
        std::sort(а.begin(), а.end());
        return а;
    };
    const auto без = [](std::vector<int> а, const std::vector<int>& б) {
        std::erase_if(а, [&](int к) { return std::find(б.begin(), б.end(), к) != б.end(); });
        return а;
    };
    struct Случай {
        const char* что;
        std::string группа;
        std::vector<int> цепочка, вне;
    };
    const Случай случаи[] = {
        // Three months missing in a row do not hide the newest months behind
        // an older, longer run.
        {"an older run of six and a newer run of four", ГРУППА, вместе(подряд(202601, 202606), подряд(202610, 202701)),
         {}},
        // Three months kept aside inside them split nothing.
        {"months kept aside inside the months", ГРУППА, без(подряд(202701, 202709), {202705, 202706, 202707}), {}},
        {"a new group's only month after two stray copies", ГРУППА, {202701}, {202001, 202002}},
        {"a lone copy years before the group's months", ГРУППА, подряд(202701, 202706), {201901}},
        {"130 months in a row", ГРУППА, подряд(202510, 203509), подряд(202412, 202509)},
        {"twelve months missing in a row keep the months before", ГРУППА, {202501, 202602}, {}},
        {"thirteen months missing in a row end them", ГРУППА, {202603}, {202501}},
        {"a copy under the last year there is", ГРУППА, {999912}, подряд(202601, 202701)},
        {"a month left far behind", ГРУППА, подряд(203001, 203012), {201901}},
        {"months from long before today", ГРУППА, подряд(201901, 201906), {}},
        {"the merged pseudo-group", НАЗВАНИЕ_ОБЪЕДИНЕННОЙ_ГРУППЫ, {201901, 202312, 202912}, {203001, 999912}},
    };
    for (const Случай& с : случаи) {
        SCOPED_TRACE(с.что);
        const std::string папка = Папка_группы(с.группа);
        QDir(В_путь(папка)).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(В_путь(папка)));
        for (int к : вместе(с.цепочка, с.вне)) создать_файл(Путь_к_файлу_месяца(папка, к / 100, к % 100));
        Состояние_ядра.Запись_поддержки_каталога.Название_текущей_группы.assign(с.группа);
        Забыть_сообщенные_журналы();
        диалоги().показы.clear();

        const Цепочка_месяцев ц = Цепочка_месяцев_группы(папка);
        EXPECT_TRUE(диалоги().показы.empty());
        Сказать_о_месяцах_вне_цепочки(папка, ц);
        EXPECT_EQ(ц.месяцы, с.цепочка);
        EXPECT_EQ(ц.вне_цепочки, с.вне);
        ASSERT_EQ(диалоги().показы.size(), с.вне.empty() ? 0u : 1u);
        if (!с.вне.empty()) EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Предупреждение);
        for (int к : с.вне)
            EXPECT_NE(диалоги().показы[0].текст.find(Путь_к_файлу_месяца(папка, к / 100, к % 100)), std::string::npos)
                << диалоги().показы[0].текст;
        EXPECT_EQ(Год_и_месяц_первого_файла(), (Год_и_месяц{u16(с.цепочка.front() / 100), u16(с.цепочка.front() % 100)}));
        EXPECT_EQ(Год_и_месяц_последнего_файла(), (Год_и_месяц{u16(с.цепочка.back() / 100), u16(с.цепочка.back() % 100)}));
        // Told once; the files stay.
        EXPECT_EQ(диалоги().показы.size(), с.вне.empty() ? 0u : 1u);
        for (int к : с.вне) EXPECT_TRUE(QFile::exists(В_путь(Путь_к_файлу_месяца(папка, к / 100, к % 100))));
    }
}

TEST_F(DataFiles, GroupFolderWithoutMonthsIsReported) {
    EXPECT_THROW(Год_и_месяц_последнего_файла(), Сообщенное_исключение);
}

TEST_F(DataFiles, NewestMonthIsOpened) {
    сохранить_месяц(2025, 11, 11);
    Состояние_ядра.Данные_текущей_группы.График_составлен = 1;
    Состояние_ядра.Данные_текущей_группы.Количество_сотрудников = 12;
    Состояние_ядра.Данные_текущей_группы.Количество_дней_месяца = 31;
    Отметить_месяц_открытой_записи(2025, 12);
    Сохранить_файл_с_данными_текущей_группы(2025, 12);
    Состояние_ядра.Данные_текущей_группы.Количество_сотрудников = 0;
    Открыть_новейший_месяц_текущей_группы();
    EXPECT_EQ(Состояние_ядра.Год_последнего_файла, 2025);
    EXPECT_EQ(Состояние_ядра.Месяц_последнего_файла, 12);
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Количество_сотрудников, 12);
    EXPECT_EQ(Состояние_ядра.Последний_месяц_составлен, 1);
}

TEST_F(DataFiles, NeighbourMonthGoesOnlyIntoTheNamedBuffer) {
    сохранить_месяц(2025, 2, 22);
    Состояние_ядра.Расписание_на_предыдущий_месяц.Количество_сотрудников = 7;
    EXPECT_TRUE(Наличие_файла_с_данными_и_его_чтение(2025, 2, Куда_читать_месяц::Расписание_на_следующий_месяц));
    EXPECT_EQ(Состояние_ядра.Расписание_на_следующий_месяц.Количество_сотрудников, 22);
    EXPECT_EQ(Состояние_ядра.Расписание_на_предыдущий_месяц.Количество_сотрудников, 7);
    EXPECT_TRUE(Наличие_файла_с_данными_и_его_чтение(2025, 2, Куда_читать_месяц::Расписание_на_предыдущий_месяц));
    EXPECT_EQ(Состояние_ядра.Расписание_на_предыдущий_месяц.Количество_сотрудников, 22);
    Состояние_ядра.Расписание_на_следующий_месяц.Количество_сотрудников = 1;
    EXPECT_TRUE(Наличие_файла_с_данными_и_его_чтение(2025, 2, Куда_читать_месяц::Никуда));
    EXPECT_EQ(Состояние_ядра.Расписание_на_следующий_месяц.Количество_сотрудников, 1);
    EXPECT_FALSE(Наличие_файла_с_данными_и_его_чтение(2025, 3, Куда_читать_месяц::Расписание_на_следующий_месяц));
}

TEST_F(DataFiles, AnotherGroupsMonth) {
    auto& п = Состояние_ядра.Запись_поддержки_каталога;
    п.Количество_групп = 2;
    п.Названия_групп[2].assign("Вторая");
    Состояние_ядра.Планируемый_год = 2025;
    Состояние_ядра.Планируемый_месяц = 6;
    Состояние_ядра.Данные_текущей_группы.Количество_сотрудников = 5;
    Читать_файл_с_данными_по_номеру_группы(2);
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Простое_сообщение);
    EXPECT_EQ(диалоги().показы[0].текст, "Отсутствует выбранный файл = " + Папка_данных() + "/Вторая/202506.rspdat");
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Количество_сотрудников, 5);

    QDir().mkpath(В_путь(Папка_группы("Вторая")));
    auto другой = std::make_unique<тип_Данные_группы_на_месяц>();
    Первоначальная_инициализация_расписания(*другой, Состояние_ядра.Запись_поддержки_каталога, 2025, 6, 0);
    другой->Количество_сотрудников = 77;
    Записать_файл_месяца(Путь_к_файлу_месяца(Папка_группы("Вторая"), 2025, 6), *другой);
    Читать_файл_с_данными_по_номеру_группы(2);
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Количество_сотрудников, 77);
}

TEST_F(DataFiles, DamagedMonthIsReportedAndThePlaceholderOpensInItsPlace) {
    создать_файл(месяц(2025, 4), 1000);
    Состояние_ядра.Данные_текущей_группы.Количество_сотрудников = 9;
    Читать_файл_с_данными_текущей_группы(2025, 4);
    ASSERT_EQ(диалоги().тексты().size(), 1u);
    EXPECT_EQ(диалоги().тексты()[0],
              "Файл данных поврежден: " + месяц(2025, 4) + " (размер 1000 байт вместо 1105824)");
    // The placeholder is never saved: the damaged file stays as it is.
    EXPECT_EQ(Состояние_ядра.Нет_файла_данных_месяца, 1);
    Состояние_ядра.Данные_изменены = 1;
    Сохранить_файл_с_данными_текущей_группы(2025, 4);
    EXPECT_EQ(QFile(В_путь(месяц(2025, 4))).size(), 1000);
}

// Whatever stands at a save's temporary name, or at the data file itself, is
// never written through: a link there pointing outside the data folder leaves
// the outside file as it was, a folder there is kept aside with its content,
// and the data file ends a regular file holding the new record.
TEST_F(DataFiles, ASaveNeverWritesThroughWhatStandsAtItsTemporaryName) {
    const QString снаружи = В_путь(home()) + "/снаружи.bin";
    const QString папка_снаружи = В_путь(home()) + "/папка_снаружи";
    auto ссылка = [](const QString& куда) {
        return [куда](const QString& где) { ASSERT_EQ(::symlink(QFile::encodeName(куда), QFile::encodeName(где)), 0); };
    };
    struct Случай {
        const char* что;
        std::function<void(const QString& где)> поставить;
        bool на_месте_файла = false;  // at the data file itself, not at its temporary name
    };
    const Случай случаи[] = {
        {"link to a file outside", ссылка(снаружи)},
        {"dangling link", ссылка(В_путь(home()) + "/нет_такого")},
        {"link to a folder outside", ссылка(папка_снаружи)},
        {"file left by a cut-off save", [](const QString& где) { Записать_байты_файла(где.toStdString(), "обрывок"); }},
        {"folder",
         [](const QString& где) {
             QDir().mkpath(где);
             Записать_байты_файла((где + "/внутри").toStdString(), "своё");
         }},
        {"the data file a link to a file outside", ссылка(снаружи), true},
    };
    const std::pair<const char*, std::function<void()>> файлы[] = {
        {"support file",
         [] { Записать_файл_поддержки(Путь_к_файлу_поддержки(), Состояние_ядра.Запись_поддержки_каталога); }},
        {"month file", [&] { Записать_файл_месяца(месяц(2025, 1), Состояние_ядра.Данные_текущей_группы); }},
    };
    const QByteArray поддержка(reinterpret_cast<const char*>(&Состояние_ядра.Запись_поддержки_каталога),
                               sizeof(тип_Запись_поддержки_каталога));
    const QByteArray январь(reinterpret_cast<const char*>(&Состояние_ядра.Данные_текущей_группы),
                            sizeof(тип_Данные_группы_на_месяц));
    for (const auto& с : случаи) {
        for (const auto& [имя, сохранить] : файлы) {
            SCOPED_TRACE(std::string(с.что) + ", " + имя);
            const bool это_поддержка = std::string(имя) == "support file";
            const QString файл = В_путь(это_поддержка ? Путь_к_файлу_поддержки() : месяц(2025, 1));
            const QString временный = Временный_файл(файл);
            QDir(В_путь(Папка_данных())).removeRecursively();
            QDir().mkpath(В_путь(Папка_текущей_группы()));
            QDir(папка_снаружи).removeRecursively();
            QDir().mkpath(папка_снаружи);
            Записать_байты_файла(снаружи.toStdString(), "снаружи");
            if (!с.на_месте_файла) Записать_байты_файла(файл.toStdString(), "старое");
            с.поставить(с.на_месте_файла ? файл : временный);

            EXPECT_NO_THROW(сохранить());
            EXPECT_EQ(Байты_файла(снаружи.toStdString()), "снаружи");
            EXPECT_TRUE(QDir(папка_снаружи).isEmpty());
            EXPECT_FALSE(Есть_на_диске(В_путь(home()) + "/нет_такого"));
            const QFileInfo сведения(файл);
            EXPECT_FALSE(сведения.isSymLink());
            EXPECT_TRUE(сведения.isFile());
            EXPECT_EQ(Байты_файла(файл.toStdString()), это_поддержка ? поддержка : январь);
            EXPECT_FALSE(Есть_на_диске(временный));
            // A folder that stood there is kept under a dated name with what it held.
            const QStringList отложены =
                QFileInfo(файл).dir().entryList({QFileInfo(временный).fileName() + ".*"}, QDir::AllEntries | QDir::System);
            EXPECT_EQ(отложены.size(), std::string(с.что) == "folder" ? 1 : 0) << отложены.join(", ").toStdString();
            for (const QString& отложен : отложены)
                EXPECT_EQ(Байты_файла((QFileInfo(файл).dir().filePath(отложен) + "/внутри").toStdString()), "своё");
        }
    }
}

// The process "dies" between writing the temporary file and the rename.
class Обрыв_перед_заменой : public Писатель_файлов {
public:
    void заменить(const QString&, const QString&) override {}
};

// The disk fills up half-way through the temporary file.
class Сбой_записи : public Писатель_файлов {
public:
    void записать(const QString& путь, const QByteArray& данные) override {
        Писатель_файлов::записать(путь, данные.left(данные.size() / 2));
        throw Ошибка_файла_данных("Нет места на диске");
    }
};

TEST_F(DataFiles, InterruptedOrFailingSaveLeavesTheOldMonthIntact) {
    сохранить_месяц(2025, 5, 50);
    Установить_писатель_файлов(std::make_shared<Обрыв_перед_заменой>());
    сохранить_месяц(2025, 5, 51);
    EXPECT_TRUE(QFile::exists(Временный_файл(В_путь(месяц(2025, 5)))));
    // A failed save is reported, not fatal; the month stays marked changed for the next save.
    Установить_писатель_файлов(std::make_shared<Сбой_записи>());
    Состояние_ядра.Данные_изменены = 0;
    EXPECT_NO_THROW(сохранить_месяц(2025, 5, 52));
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Сообщение_об_ошибке);
    EXPECT_EQ(диалоги().показы[0].текст, "Нет места на диске");
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 1);
    EXPECT_FALSE(QFile::exists(Временный_файл(В_путь(месяц(2025, 5)))));
    Установить_писатель_файлов(nullptr);

    Состояние_ядра.Данные_текущей_группы.Количество_сотрудников = 0;
    Читать_файл_с_данными_текущей_группы(2025, 5);
    EXPECT_EQ(Состояние_ядра.Нет_файла_данных_месяца, 0);
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Количество_сотрудников, 50);
    EXPECT_EQ(Год_и_месяц_последнего_файла(), (Год_и_месяц{2025, 5}));

    сохранить_месяц(2025, 5, 53);
    Читать_файл_с_данными_текущей_группы(2025, 5);
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Количество_сотрудников, 53);
}

// A month record is written only to its own month's file: a save aimed at
// another month's file, or a record whose day count is not its file's month's,
// is refused with the file named, writes nothing and keeps the record marked
// changed in memory.
TEST_F(DataFiles, ARecordIsNeverSavedUnderAnotherMonthsName) {
    struct Случай {
        const char* что;
        int дней;                   // the open record's day count
        Год_и_месяц открыт;         // the month it was read from ({0, 0}: none noted)
        Год_и_месяц файл;           // the month whose file the save is aimed at
        const char* в_тексте;
    };
    const Случай случаи[] = {
        {"May read, saved as June", 31, {2027, 5}, {2027, 6}, "Открыт месяц 05.2027"},
        {"July read, saved as August (both 31 days)", 31, {2027, 7}, {2027, 8}, "Открыт месяц 07.2027"},
        {"31 days saved as June", 31, {0, 0}, {2027, 6}, "в месяце 06.2027 их 30"},
        {"30 days saved as its own month of 31", 30, {2027, 5}, {2027, 5}, "в месяце 05.2027 их 31"},
        {"29 days saved as February of a common year", 29, {2027, 2}, {2027, 2}, "в месяце 02.2027 их 28"},
    };
    for (const auto& с : случаи) {
        SCOPED_TRACE(с.что);
        сохранить_месяц(с.файл.год, с.файл.месяц, 7);
        const QByteArray было = Байты_файла(месяц(с.файл.год, с.файл.месяц));
        ASSERT_FALSE(было.isEmpty());
        диалоги().показы.clear();
        auto& м = Состояние_ядра.Данные_текущей_группы;
        м.Количество_сотрудников = 8;
        м.Количество_дней_месяца = с.дней;
        Отметить_месяц_открытой_записи(с.открыт.год, с.открыт.месяц);
        Состояние_ядра.Данные_изменены = 0;
        EXPECT_FALSE(Сохранить_файл_с_данными_текущей_группы(с.файл.год, с.файл.месяц));
        EXPECT_EQ(Байты_файла(месяц(с.файл.год, с.файл.месяц)), было);
        EXPECT_FALSE(QFile::exists(Временный_файл(В_путь(месяц(с.файл.год, с.файл.месяц)))));
        EXPECT_EQ(Состояние_ядра.Данные_изменены, 1);
        ASSERT_EQ(диалоги().показы.size(), 1u);
        const std::string& текст = диалоги().показы[0].текст;
        EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Сообщение_об_ошибке);
        EXPECT_NE(текст.find(ТЕКСТ_МЕСЯЦ_НЕ_СВОЕГО_ФАЙЛА), std::string::npos) << текст;
        EXPECT_NE(текст.find(месяц(с.файл.год, с.файл.месяц)), std::string::npos) << текст;
        EXPECT_NE(текст.find(с.в_тексте), std::string::npos) << текст;
    }
    // The record of its own month with its own day count is saved.
    Состояние_ядра.Данные_текущей_группы.Количество_дней_месяца = 31;
    Отметить_месяц_открытой_записи(2027, 5);
    EXPECT_TRUE(Сохранить_файл_с_данными_текущей_группы(2027, 5));
    auto прочитанный = std::make_unique<тип_Данные_группы_на_месяц>();
    ASSERT_TRUE(Читать_файл_месяца(месяц(2027, 5), *прочитанный));
    EXPECT_EQ(прочитанный->Количество_сотрудников, 8);
}

// A month of another group read by its group number is never saved into the
// current group's file of that month; after the current group's own month is
// read again, it is.
TEST_F(DataFiles, AnotherGroupsMonthReadByItsNumberIsNeverSavedAsTheCurrentGroups) {
    auto& п = Состояние_ядра.Запись_поддержки_каталога;
    const std::string другая = "Другая группа";
    п.Количество_групп = 2;
    п.Названия_групп[2].assign(другая);
    ASSERT_TRUE(QDir().mkpath(В_путь(Папка_группы(другая))));
    Состояние_ядра.Планируемый_год = 2027;
    Состояние_ядра.Планируемый_месяц = 5;
    сохранить_месяц(2027, 5, 7);
    const QByteArray было = Байты_файла(месяц(2027, 5));
    auto чужой = std::make_unique<тип_Данные_группы_на_месяц>(Состояние_ядра.Данные_текущей_группы);
    чужой->Количество_сотрудников = 9;
    Записать_файл_месяца(Путь_к_файлу_месяца(Папка_группы(другая), 2027, 5), *чужой);

    ASSERT_TRUE(Читать_файл_с_данными_по_номеру_группы(2));
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Количество_сотрудников, 9);
    диалоги().показы.clear();
    EXPECT_FALSE(Сохранить_файл_с_данными_текущей_группы(2027, 5));
    EXPECT_EQ(Байты_файла(месяц(2027, 5)), было);
    ASSERT_EQ(диалоги().показы.size(), 1u);
    const std::string& текст = диалоги().показы[0].текст;
    EXPECT_NE(текст.find(ТЕКСТ_МЕСЯЦ_ДРУГОЙ_ГРУППЫ), std::string::npos) << текст;
    EXPECT_NE(текст.find("«" + другая + "»"), std::string::npos) << текст;
    EXPECT_NE(текст.find(месяц(2027, 5)), std::string::npos) << текст;

    Читать_файл_с_данными_текущей_группы(2027, 5);
    Состояние_ядра.Данные_текущей_группы.Количество_сотрудников = 8;
    EXPECT_TRUE(Сохранить_файл_с_данными_текущей_группы(2027, 5));
    auto прочитанный = std::make_unique<тип_Данные_группы_на_месяц>();
    ASSERT_TRUE(Читать_файл_месяца(месяц(2027, 5), *прочитанный));
    EXPECT_EQ(прочитанный->Количество_сотрудников, 8);
}

TEST_F(DataFiles, DeletingAMonth) {
    сохранить_месяц(2025, 7, 1);
    Удалить_файл_с_данными(2025, 7);
    EXPECT_FALSE(QFile::exists(В_путь(месяц(2025, 7))));
    EXPECT_THROW(Удалить_файл_с_данными(2025, 7), Сообщенное_исключение);
}

// Deleting a group's folder hands back what the removal left (nothing here;
// a disk mounted inside: tree_removal_test) and raises only for a name whose
// folder would not be a direct child of the data folder, before anything is
// touched.
TEST_F(DataFiles, DeletingAGroupsFolderHandsBackWhatIsLeftAndRefusesOnlyANameOutside) {
    создать_файл(месяц(2025, 7));
    const Итог_удаления_папки итог = Удалить_папку_группы(ГРУППА);
    EXPECT_TRUE(итог.ничего_не_оставлено());
    EXPECT_TRUE(итог.папка_удалена);
    EXPECT_FALSE(Есть_на_диске(В_путь(Папка_текущей_группы())));
    EXPECT_TRUE(Удалить_папку_группы(ГРУППА).ничего_не_оставлено());
    EXPECT_THROW((void)Удалить_папку_группы(".."), Ошибка_файла_данных);
    EXPECT_TRUE(Папка_на_месте(В_путь(Папка_данных())));
}

TEST_F(DataFiles, JournalAppendReadRewrite) {
    Создать_файл_журнала_изменений(2025, 8);
    const std::string путь = Путь_к_журналу_изменений(Папка_текущей_группы(), 2025, 8);
    EXPECT_EQ(QFile(В_путь(путь)).size(), 0);
    EXPECT_TRUE(Читать_журнал_изменений(2025, 8).empty());

    тип_Запись_журнала_изменений а{}, б{};
    а.Освобожденный = 3;
    а.Дата_изменения = 45870;
    б.Назначенный = 17;
    б.Отметка = 1;
    Добавить_запись_журнала_изменений(2025, 8, а);
    Добавить_запись_журнала_изменений(2025, 8, б);
    EXPECT_EQ(QFile(В_путь(путь)).size(), 128);
    auto записи = Читать_журнал_изменений(2025, 8);
    ASSERT_EQ(записи.size(), 2u);
    EXPECT_EQ(std::memcmp(&записи[0], &а, 64), 0);
    EXPECT_EQ(std::memcmp(&записи[1], &б, 64), 0);

    Переписать_журнал_изменений(2025, 8, {б});
    EXPECT_EQ(Читать_журнал_изменений(2025, 8).at(0).Назначенный, 17);
    Удалить_файл_журнала_изменений(2025, 8);
    EXPECT_FALSE(QFile::exists(В_путь(путь)));
    EXPECT_TRUE(Читать_журнал_изменений(2025, 8).empty());

    // A damaged journal is kept aside under a dated name; the change starts a new one.
    создать_файл(путь, 65);
    const QByteArray поврежденный = Байты_файла(путь);
    диалоги().показы.clear();
    EXPECT_TRUE(Добавить_запись_журнала_изменений(2025, 8, а));
    EXPECT_EQ(QFile(В_путь(путь)).size(), 64);
    const QStringList отложенные = QDir(В_путь(Папка_текущей_группы())).entryList({"202508.izmdat.*"}, QDir::Files);
    ASSERT_EQ(отложенные.size(), 1);
    EXPECT_EQ(Байты_файла(Папка_текущей_группы() + "/" + отложенные[0].toStdString()), поврежденный);
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_NE(диалоги().показы[0].текст.find(путь), std::string::npos) << диалоги().показы[0].текст;

    // A journal already gone deletes quietly; a folder in its place is reported, never fatal.
    диалоги().показы.clear();
    Удалить_файл_журнала_изменений(2025, 8);
    Удалить_файл_журнала_изменений(2025, 8);
    EXPECT_TRUE(диалоги().показы.empty());
    ASSERT_TRUE(QDir().mkpath(В_путь(путь + "/x")));
    Создать_файл_журнала_изменений(2025, 8);
    Удалить_файл_журнала_изменений(2025, 8);
    ASSERT_EQ(диалоги().показы.size(), 2u);
    for (const auto& показ : диалоги().показы) EXPECT_NE(показ.текст.find(путь), std::string::npos) << показ.текст;
    EXPECT_TRUE(QFileInfo(В_путь(путь)).isDir());
}

TEST_F(DataFiles, SupportFileReadAndSave) {
    EXPECT_FALSE(Читать_файл_поддержки_каталога());
    Состояние_ядра.Запись_поддержки_каталога.Ширина_панели_помощи = 300;
    Сохранить_файл_поддержки_каталога();
    EXPECT_EQ(QFile(В_путь(Путь_к_файлу_поддержки())).size(), 5160);
    Состояние_ядра.Запись_поддержки_каталога.Ширина_панели_помощи = 1;
    EXPECT_TRUE(Читать_файл_поддержки_каталога());
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Ширина_панели_помощи, 300);

    создать_файл(Путь_к_файлу_поддержки(), 5159);
    Состояние_ядра.Запись_поддержки_каталога.Ширина_панели_помощи = 2;
    EXPECT_FALSE(Читать_файл_поддержки_каталога());
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Ширина_панели_помощи, 2);
}

TEST_F(DataFiles, ComposedAndClearedMonthsInTheSupportRecord) {
    auto& п = Состояние_ядра.Запись_поддержки_каталога;
    п.Количество_групп = 3;
    п.Названия_групп[2].assign("Вторая");
    п.Названия_групп[3].assign(ГРУППА);  // same name twice: both slots follow
    using enum Режим_индексного_файла;
    struct Случай {
        Режим_индексного_файла режим;
        const char* имя;
        int год, месяц;
    };
    for (auto [режим, имя, год, месяц] :
         {Случай{Составлен_последний, "Составлен_последний", 2025, 3},
          Случай{Очищен_самый_первый, "Очищен_самый_первый", 0, 0},
          Случай{Очищен_не_самый_первый, "Очищен_не_самый_первый", 2025, 2}}) {
        Состояние_ядра.Планируемый_год = 2025;
        Состояние_ядра.Планируемый_месяц = 3;
        п.Год_последнего_составленного_графика[2] = 1999;
        QFile::remove(В_путь(Путь_к_файлу_поддержки()));
        Состояние_ядра.Данные_поддержки_изменены = 0;
        Отразить_в_индексном_файле(режим);
        for (int g : {1, 3}) {
            EXPECT_EQ(п.Год_последнего_составленного_графика[g], год) << имя;
            EXPECT_EQ(п.Месяц_последнего_составленного_графика[g], месяц) << имя;
        }
        EXPECT_EQ(п.Год_последнего_составленного_графика[2], 1999);
        // Noted and marked changed; the save after the month writes it.
        EXPECT_EQ(Состояние_ядра.Данные_поддержки_изменены, 1) << имя;
        EXPECT_FALSE(QFile::exists(В_путь(Путь_к_файлу_поддержки()))) << имя;
        ASSERT_TRUE(Сохранить_месяц_и_запись_поддержки());
        тип_Запись_поддержки_каталога сохраненная;
        ASSERT_TRUE(Читать_файл_поддержки(Путь_к_файлу_поддержки(), сохраненная));
        EXPECT_EQ(std::memcmp(&сохраненная, &п, sizeof п), 0);
    }
    Состояние_ядра.Планируемый_месяц = 1;
    Отразить_в_индексном_файле(Очищен_не_самый_первый);
    EXPECT_EQ(п.Год_последнего_составленного_графика[1], 2024);
    EXPECT_EQ(п.Месяц_последнего_составленного_графика[1], 12);
}

TEST_F(DataFiles, MergedScheduleOfTheOpenMonthBecomesOutdated) {
    struct Случай {
        const char* что;
        u8 объединенный;
        int год;
        u8 сформирован;
        u32 участвует;
        u8 ожидается;
    };
    const Случай случаи[] = {
        {"taking part", 0, 2025, 1, 1, 1},      {"merged record itself", 1, 2025, 1, 1, 0},
        {"not formed", 0, 2025, 0, 1, 0},       {"group not taking part", 0, 2025, 1, 0, 0},
        {"year outside the table", 0, 2030, 1, 1, 0},
    };
    for (const auto& с : случаи) {
        auto& п = Состояние_ядра.Запись_поддержки_каталога;
        Обнуление_вектора_групп_объединенного_графика(п);
        QFile::remove(В_путь(Путь_к_файлу_поддержки()));
        Состояние_ядра.Данные_поддержки_изменены = 1;
        Состояние_ядра.Данные_текущей_группы.Объединенный_график = с.объединенный;
        Состояние_ядра.Планируемый_год = static_cast<u16>(с.год);
        Состояние_ядра.Планируемый_месяц = 4;
        if (auto* я = Ячейка_объединенного_графика(п, 2025, 4)) {
            я->Сформирован = с.сформирован;
            я->Участвует_группа[1] = с.участвует;
        }
        Проверка_устаревания_объединенного_графика();
        EXPECT_EQ(Ячейка_объединенного_графика(п, 2025, 4)->Устарел, с.ожидается) << с.что;
        EXPECT_EQ(QFile::exists(В_путь(Путь_к_файлу_поддержки())), с.ожидается == 1) << с.что;
        EXPECT_EQ(Состояние_ядра.Данные_поддержки_изменены, с.ожидается == 1 ? 0 : 1) << с.что;
    }
}

// The staleness check on a month whose merged schedule is formed with group 1 taking part.
void Проверить_устаревание_сформированного(тип_Запись_поддержки_каталога& п, int год, int месяц) {
    Обнуление_вектора_групп_объединенного_графика(п);
    auto* я = Ячейка_объединенного_графика(п, год, месяц);
    я->Сформирован = 1;
    я->Участвует_группа[1] = 1;
    Проверка_устаревания_объединенного_графика();
}

// Every save of the support file that fails on a full disk (a plain save, a
// composed month noted, a merged schedule marked outdated) is told with the
// file and the system's reason, and the program goes on: the record stays in
// memory marked changed, the file on disk as it was, and the closing writes it
// once space is back.
TEST_F(DataFiles, ASupportFileSaveOnAFullDiskIsToldAndTheClosingWritesIt) {
    auto& п = Состояние_ядра.Запись_поддержки_каталога;
    const std::pair<const char*, std::function<void()>> сохранения[] = {
        {"plain save", [] { Сохранить_файл_поддержки_каталога(); }},
        {"composed month noted",
         [] {
             Отразить_в_индексном_файле(Режим_индексного_файла::Составлен_последний);
             Сохранить_месяц_и_запись_поддержки();
         }},
        {"merged schedule outdated",
         [&п] { Проверить_устаревание_сформированного(п, 2025, 4); }},
    };
    Состояние_ядра.Планируемый_год = 2025, Состояние_ядра.Планируемый_месяц = 4;
    int ширина = 200;
    for (const auto& [что, сохранить] : сохранения) {
        SCOPED_TRACE(что);
        Записать_файл_поддержки(Путь_к_файлу_поддержки(), п);
        const QByteArray до = Байты_файла(Путь_к_файлу_поддержки());
        п.Ширина_панели_помощи = ++ширина;
        Состояние_ядра.Данные_поддержки_изменены = 0;
        диалоги().показы.clear();
        {
            Полный_диск_для_файла диск(Путь_к_файлу_поддержки());
            EXPECT_NO_THROW(сохранить());
            ASSERT_EQ(диалоги().показы.size(), 1u);
            const auto& показ = диалоги().показы[0];
            EXPECT_EQ(показ.вид, Вид_диалога::Сообщение_об_ошибке);
            EXPECT_NE(показ.текст.find(Файл_и_причина_полного_диска(Путь_к_файлу_поддержки())), std::string::npos)
                << показ.текст;
            EXPECT_NE(показ.текст.find(ТЕКСТ_ФАЙЛ_ПОДДЕРЖКИ_НЕ_СОХРАНЕН), std::string::npos) << показ.текст;
            EXPECT_EQ(Состояние_ядра.Данные_поддержки_изменены, 1);
            EXPECT_EQ(п.Ширина_панели_помощи, ширина);
            EXPECT_EQ(Байты_файла(Путь_к_файлу_поддержки()), до);
        }
        диалоги().показы.clear();
        EXPECT_TRUE(Закрытие_главного_окна());
        EXPECT_TRUE(диалоги().показы.empty());
        тип_Запись_поддержки_каталога с_диска;
        ASSERT_TRUE(Читать_файл_поддержки(Путь_к_файлу_поддержки(), с_диска));
        EXPECT_EQ(std::memcmp(&с_диска, &п, sizeof п), 0);
        EXPECT_EQ(Состояние_ядра.Данные_поддержки_изменены, 0);
    }
}

// A data folder the user may not write: the save of the support file and of
// the open month are told with the file and the reason; closing then asks,
// "Да" closes without them and "Нет" keeps the program; once the folder may
// be written again the closing saves both.
// The one save of the open month and the support record, by every way it is
// reached: a month that cannot be saved (its disk full) keeps the support
// file as it was, so the file never names or marks what the disk lacks; the
// planner is told of the month, and the next save writes the month, then the
// record.
TEST_F(DataFiles, AMonthThatCannotBeSavedKeepsTheSupportFileAsItWas) {
    auto& п = Состояние_ядра.Запись_поддержки_каталога;
    const std::pair<const char*, std::function<void()>> сохранения[] = {
        {"the save itself", [] { Сохранить_месяц_и_запись_поддержки(); }},
        {"closing", [] { Закрытие_главного_окна(); }},
        {"merged schedule outdated",
         [&п] { Проверить_устаревание_сформированного(п, 2025, 1); }},
        {"composed month noted",
         [] {
             Отразить_в_индексном_файле(Режим_индексного_файла::Составлен_последний);
             Сохранить_месяц_и_запись_поддержки();
         }},
    };
    Состояние_ядра.Планируемый_год = 2025, Состояние_ядра.Планируемый_месяц = 1;
    const std::string месяц_файл = месяц(2025, 1);
    int метка = 10;
    for (const auto& [что, сохранить] : сохранения) {
        SCOPED_TRACE(что);
        Записать_файл_поддержки(Путь_к_файлу_поддержки(), п);
        Записать_файл_месяца(месяц_файл, Состояние_ядра.Данные_текущей_группы);
        const QByteArray поддержка_до = Байты_файла(Путь_к_файлу_поддержки()), месяц_до = Байты_файла(месяц_файл);
        п.Ширина_панели_помощи = ++метка;
        Состояние_ядра.Данные_поддержки_изменены = 1;
        Состояние_ядра.Данные_текущей_группы.Дни_отпуска = метка;
        Состояние_ядра.Данные_изменены = 1;
        диалоги().показы.clear();
        {
            Полный_диск_для_файла диск(месяц_файл);
            EXPECT_NO_THROW(сохранить());
            ASSERT_FALSE(диалоги().показы.empty());
            EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Сообщение_об_ошибке);
            EXPECT_NE(диалоги().показы[0].текст.find(месяц_файл), std::string::npos) << диалоги().показы[0].текст;
            EXPECT_EQ(Байты_файла(месяц_файл), месяц_до);
            EXPECT_EQ(Байты_файла(Путь_к_файлу_поддержки()), поддержка_до);
            EXPECT_EQ(Состояние_ядра.Данные_изменены, 1);
            EXPECT_EQ(Состояние_ядра.Данные_поддержки_изменены, 1);
        }
        диалоги().показы.clear();
        EXPECT_TRUE(Сохранить_месяц_и_запись_поддержки());
        EXPECT_TRUE(диалоги().показы.empty()) << ::testing::PrintToString(диалоги().тексты());
        тип_Запись_поддержки_каталога с_диска;
        ASSERT_TRUE(Читать_файл_поддержки(Путь_к_файлу_поддержки(), с_диска));
        EXPECT_EQ(std::memcmp(&с_диска, &п, sizeof п), 0);
        auto м = std::make_unique<тип_Данные_группы_на_месяц>();
        ASSERT_TRUE(Читать_файл_месяца(месяц_файл, *м));
        EXPECT_EQ(м->Дни_отпуска, метка);
    }
}

TEST_F(DataFiles, SavesIntoAFolderTheUserMayNotWriteAreToldAndTheClosingAsks) {
    if (Выполнен_без_прав_root()) return;
    сохранить_месяц(2025, 1, 7);
    Сохранить_файл_поддержки_каталога();
    const QByteArray месяц_до = Байты_файла(месяц(2025, 1)), поддержка_до = Байты_файла(Путь_к_файлу_поддержки());
    Состояние_ядра.Планируемый_год = 2025, Состояние_ядра.Планируемый_месяц = 1;
    Состояние_ядра.Данные_текущей_группы.Количество_сотрудников = 8;
    Состояние_ядра.Запись_поддержки_каталога.Ширина_панели_помощи = 321;
    Состояние_ядра.Данные_изменены = Состояние_ядра.Данные_поддержки_изменены = 1;
    for (const std::string& папка : {Папка_данных(), Папка_текущей_группы()})
        ASSERT_EQ(::chmod(папка.c_str(), 0555), 0) << std::strerror(errno);
    диалоги().показы.clear();

    EXPECT_FALSE(Сохранить_файл_поддержки_каталога());
    // The month first, and the support file not before it: one failure told
    // (its box takes an answer too), then the question.
    for (const u8 ответ : {1, 1, 1, 0}) диалоги().ответить(ответ);  // "Нет", then "Да"
    EXPECT_FALSE(Закрытие_главного_окна());
    EXPECT_TRUE(Закрытие_главного_окна());
    const auto тексты = ::testing::PrintToString(диалоги().тексты());
    ASSERT_EQ(диалоги().показы.size(), 5u) << тексты;
    // Each failure names the data file itself with the reason in the
    // planner's words; the question opens on "Нет".
    EXPECT_NE(диалоги().показы[0].текст.find(Файл_и_причина_без_доступа(Путь_к_файлу_поддержки())), std::string::npos)
        << тексты;
    for (std::size_t i : {1u, 3u}) {
        EXPECT_EQ(диалоги().показы[i].вид, Вид_диалога::Сообщение_об_ошибке);
        EXPECT_NE(диалоги().показы[i].текст.find(Файл_и_причина_без_доступа(месяц(2025, 1))), std::string::npos)
            << тексты;
    }
    for (std::size_t i : {2u, 4u}) {
        EXPECT_EQ(диалоги().показы[i].текст, ТЕКСТ_ЗАКРЫТЬ_БЕЗ_СОХРАНЕНИЯ);
        EXPECT_EQ(диалоги().показы[i].по_умолчанию, Ответ_по_умолчанию::Нет);
    }
    EXPECT_EQ(Байты_файла(месяц(2025, 1)), месяц_до);
    EXPECT_EQ(Байты_файла(Путь_к_файлу_поддержки()), поддержка_до);
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 1);
    EXPECT_EQ(Состояние_ядра.Данные_поддержки_изменены, 1);

    for (const std::string& папка : {Папка_данных(), Папка_текущей_группы()})
        ASSERT_EQ(::chmod(папка.c_str(), 0755), 0) << std::strerror(errno);
    диалоги().показы.clear();
    EXPECT_TRUE(Закрытие_главного_окна());
    EXPECT_TRUE(диалоги().показы.empty());
    auto с_диска = std::make_unique<тип_Данные_группы_на_месяц>();
    ASSERT_TRUE(Читать_файл_месяца(месяц(2025, 1), *с_диска));
    EXPECT_EQ(с_диска->Количество_сотрудников, 8);
    тип_Запись_поддержки_каталога п;
    ASSERT_TRUE(Читать_файл_поддержки(Путь_к_файлу_поддержки(), п));
    EXPECT_EQ(п.Ширина_панели_помощи, 321);
}

// A save keeps the permission bits of the file it replaces, the support file
// and a month alike; a new file gets what the user's umask leaves of rw.
TEST_F(DataFiles, ASaveKeepsTheFilesPermissionBitsAndANewFileFollowsTheUmask) {
    const auto права = [](const std::string& путь) {
        struct stat св {};
        return ::stat(путь.c_str(), &св) == 0 ? св.st_mode & 07777 : 07777u;
    };
    const mode_t прежняя_маска = ::umask(022);
    const std::pair<const char*, std::function<std::string()>> файлы[] = {
        {"support file",
         [] {
             Записать_файл_поддержки(Путь_к_файлу_поддержки(), Состояние_ядра.Запись_поддержки_каталога);
             return Путь_к_файлу_поддержки();
         }},
        {"month file",
         [this] {
             сохранить_месяц(2025, 1, 5);
             return месяц(2025, 1);
         }},
    };
    for (const auto& [что, сохранить] : файлы) {
        for (const mode_t биты : {0600u, 0640u, 0660u, 0604u, 0444u}) {
            SCOPED_TRACE(std::string(что) + " " + std::to_string(биты));
            const std::string путь = сохранить();
            ASSERT_EQ(::chmod(путь.c_str(), биты), 0);
            сохранить();
            EXPECT_EQ(права(путь), биты);
            EXPECT_TRUE(диалоги().показы.empty()) << ::testing::PrintToString(диалоги().тексты());
        }
        for (const auto& [маска, биты] : {std::pair{mode_t(022), 0644u}, std::pair{mode_t(002), 0664u}, std::pair{mode_t(077), 0600u}}) {
            SCOPED_TRACE(std::string(что) + " umask " + std::to_string(маска));
            QFile::remove(В_путь(Путь_к_файлу_поддержки()));
            QFile::remove(В_путь(месяц(2025, 1)));
            ::umask(маска);
            EXPECT_EQ(права(сохранить()), биты);
        }
        ::umask(022);
    }
    ::umask(прежняя_маска);
}

}  // namespace
