// Whatever stands in place of the five-two files, the module opens: a damaged
// settings file, month file or module folder is reported naming it, kept
// aside under a dated name exactly as it was and replaced by a fresh one; a
// failed save is reported and the module goes on with the month as it was.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <stdexcept>
#include <functional>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "core/dialogs.h"
#include "core/file_io.h"
#include "five_two/five_two_files.h"
#include "five_two/five_two_months.h"
#include "five_two/five_two_state.h"
#include "platform/clock.h"
#include "support/test_env.h"

namespace {

std::string родной(const std::string& путь) { return QDir::toNativeSeparators(В_путь(путь)).toStdString(); }

// What stands at a path, without following a link: kind, mode and content.
std::string Отпечаток(const std::string& путь) {
    const QByteArray имя = QFile::encodeName(В_путь(путь));
    struct stat св {};
    if (::lstat(имя.constData(), &св) != 0) return "нет";
    const std::string режим = std::to_string(св.st_mode & 07777);
    if (S_ISLNK(св.st_mode)) return "ссылка " + QFileInfo(В_путь(путь)).symLinkTarget().toStdString();
    if (S_ISFIFO(св.st_mode)) return "fifo " + режим;
    if (S_ISDIR(св.st_mode))
        return "папка " + режим + " " + QDir(В_путь(путь)).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).join(",").toStdString();
    return "файл " + режим + " " + std::to_string(св.st_size) + " " +
           QCryptographicHash::hash(Байты_файла(путь), QCryptographicHash::Sha1).toHex().toStdString();
}

// A folder beside the data folder, outside it.
std::string Снаружи_52() {
    return QFileInfo(QFileInfo(В_путь(Папка_графика_52())).absolutePath()).absolutePath().toStdString() + "/снаружи_52";
}

// One way a file or folder of the module is found on disk. `сделать` puts it
// in place of the sound file (its bytes given) at the path.
struct Порча {
    const char* имя;
    std::function<void(const std::string& путь, const QByteArray& целый)> сделать;
    bool только_не_root = false;  // permission does not bind root
};

// Removes whatever stands at the path; a link itself, never what it points to.
void убрать(const std::string& путь) {
    const QFileInfo и(В_путь(путь));
    if (и.isSymLink() || !и.isDir()) {
        QFile::remove(В_путь(путь));
        return;
    }
    QFile::setPermissions(В_путь(путь), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QDir(В_путь(путь)).removeRecursively();
}

const std::vector<Порча>& Порчи_файла() {
    static const std::vector<Порча> порчи = {
        {"пустой", [](const std::string& п, const QByteArray&) { Записать_байты_файла(п, {}); }},
        {"усеченный", [](const std::string& п, const QByteArray& ц) { Записать_байты_файла(п, ц.left(ц.size() - 1)); }},
        {"3 байта", [](const std::string& п, const QByteArray&) { Записать_байты_файла(п, "abc"); }},
        {"все 0xFF", [](const std::string& п, const QByteArray& ц) { Записать_байты_файла(п, QByteArray(ц.size(), '\xFF')); }},
        {"длиннее", [](const std::string& п, const QByteArray& ц) { Записать_байты_файла(п, ц + "x"); }},
        {"FIFO",
         [](const std::string& п, const QByteArray&) {
             убрать(п);
             ASSERT_EQ(::mkfifo(QFile::encodeName(В_путь(п)).constData(), 0644), 0);
         }},
        {"папка",
         [](const std::string& п, const QByteArray& ц) {
             убрать(п);
             ASSERT_TRUE(QDir().mkpath(В_путь(п)));
             Записать_байты_файла(п + "/внутри", ц);
         }},
        {"ссылка на /dev/zero",
         [](const std::string& п, const QByteArray&) {
             убрать(п);
             ASSERT_TRUE(QFile::link("/dev/zero", В_путь(п)));
         }},
        {"висячая ссылка",
         [](const std::string& п, const QByteArray&) {
             убрать(п);
             ASSERT_TRUE(QFile::link(В_путь(п + ".нет"), В_путь(п)));
         }},
        {"нет доступа",
         [](const std::string& п, const QByteArray&) { ASSERT_TRUE(QFile::setPermissions(В_путь(п), {})); }, true},
    };
    return порчи;
}

const Порча& Порча_по_имени(const std::string& имя) {
    for (const Порча& п : Порчи_файла())
        if (имя == п.имя) return п;
    throw std::logic_error(имя);
}

class ДискПятьДва : public KorvanTest {
protected:
    void SetUp() override {
        KorvanTest::SetUp();
        platform::set_today([] { return platform::Date{2026, 12, 15}; });
    }
    void TearDown() override {
        platform::set_today({});
        KorvanTest::TearDown();
    }
    static bool root() { return ::geteuid() == 0; }
    static std::string данные() { return QFileInfo(В_путь(Папка_графика_52())).absolutePath().toStdString(); }
    static std::string настройки() { return Путь_к_индексному_файлу_графика_52(); }
    static std::string январь() { return Путь_к_файлу_графика_52(2027, 1); }

    // The module as a planner left it: January 2027 edited, help shown at 250.
    void Начальное_состояние() {
        QDir(В_путь(данные())).removeRecursively();
        Сбросить_состояние_графика_52();
        ASSERT_TRUE(Открытие_окна_графика_52());
        Состояние_пять_два.Данные_графика_пять_два.ФИО_сотрудников_графика_52[1].assign("Иванова Анна");
        Состояние_пять_два.Данные_графика_52_изменены = 1;
        Состояние_пять_два.Настройки_графика_пять_два.Показывать_помощь_графика_52 = 1;
        Состояние_пять_два.Настройки_графика_пять_два.Ширина_панели_помощи_графика_52 = 250;
        Состояние_пять_два.Настройки_графика_52_изменены = 1;
        Закрытие_окна_графика_52();
        Сбросить_состояние_графика_52();
        диалоги().показы.clear();
    }

    // Every message shown, one after another.
    std::string тексты() {
        std::string все;
        for (const auto& п : диалоги().показы) все += п.текст + "\n";
        return все;
    }
    // The single entry beside `путь` kept aside for it, checked to be named
    // in the message; empty when there is none or more than one.
    std::string Отложенный(const std::string& путь, const std::string& сообщение) {
        const QFileInfo и(В_путь(путь));
        const QStringList имена = QDir(и.absolutePath())
                                      .entryList({и.fileName() + ".поврежден-*"},
                                                 QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        EXPECT_EQ(имена.size(), 1) << имена.join(",").toStdString();
        if (имена.size() != 1) return {};
        EXPECT_TRUE(QRegularExpression("^" + QRegularExpression::escape(и.fileName()) + "\\.поврежден-\\d{8}-\\d{6}$")
                        .match(имена[0])
                        .hasMatch())
            << имена[0].toStdString();
        const std::string отложен = и.absolutePath().toStdString() + "/" + имена[0].toStdString();
        EXPECT_NE(сообщение.find(имена[0].toStdString()), std::string::npos) << сообщение;
        return отложен;
    }
};

TEST_F(ДискПятьДва, ПоврежденныйФайлНастроекОтложенИЗаменен) {
    for (const Порча& порча : Порчи_файла()) {
        SCOPED_TRACE(порча.имя);
        if (порча.только_не_root && root()) continue;
        Начальное_состояние();
        const QByteArray месяц = Байты_файла(январь());
        порча.сделать(настройки(), Байты_файла(настройки()));
        const std::string было = Отпечаток(настройки());

        ASSERT_TRUE(Открытие_окна_графика_52());
        ASSERT_EQ(диалоги().показы.size(), 1u);
        const std::string& текст = диалоги().показы[0].текст;
        EXPECT_NE(текст.find(родной(настройки()) + " ("), std::string::npos) << текст;
        EXPECT_NE(текст.find("Настройки графика 5/2 взяты по умолчанию"), std::string::npos) << текст;
        EXPECT_EQ(Отпечаток(Отложенный(настройки(), текст)), было);
        // The defaults, in memory and in a sound file; the month is read as saved.
        EXPECT_EQ(Состояние_пять_два.Настройки_графика_пять_два.Показывать_помощь_графика_52, 0);
        EXPECT_EQ(Состояние_пять_два.Настройки_графика_пять_два.Ширина_панели_помощи_графика_52, 190u);
        EXPECT_EQ(Байты_файла(настройки()), QByteArray("\0\0\0\0\xbe\0\0\0\0\0\0\0", 12));
        EXPECT_EQ(Состояние_пять_два.Данные_графика_пять_два.ФИО_сотрудников_графика_52[1].str(), "Иванова Анна");
        EXPECT_EQ(Байты_файла(январь()), месяц);
        // The next opening finds it sound.
        Закрытие_окна_графика_52();
        диалоги().показы.clear();
        ASSERT_TRUE(Открытие_окна_графика_52());
        EXPECT_TRUE(диалоги().показы.empty());
    }
}

TEST_F(ДискПятьДва, ЕдинственныйПоврежденныйМесяцОтложенМодульНачатЗаново) {
    for (const Порча& порча : Порчи_файла()) {
        SCOPED_TRACE(порча.имя);
        if (порча.только_не_root && root()) continue;
        Начальное_состояние();
        const QByteArray настройки_байты = Байты_файла(настройки());
        порча.сделать(январь(), Байты_файла(январь()));
        const std::string было = Отпечаток(январь());

        ASSERT_TRUE(Открытие_окна_графика_52());
        // The read's own report naming the file, then what was done.
        ASSERT_EQ(диалоги().показы.size(), 2u) << тексты();
        EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Сообщение_об_ошибке);
        EXPECT_NE(диалоги().показы[0].текст.find(родной(январь())), std::string::npos) << тексты();
        const std::string& текст = диалоги().показы[1].текст;
        EXPECT_EQ(текст.rfind("Ни один месяц графика 5/2 не удалось прочитать. Поврежденный файл оставлен в папке "
                              "Grafik_52 под именем: 202701.rspdat.поврежден-",
                              0),
                  0u)
            << текст;
        EXPECT_NE(текст.find("\nГрафик 5/2 начат заново: первый месяц — январь 2027 г."), std::string::npos) << текст;
        EXPECT_EQ(Отпечаток(Отложенный(январь(), текст)), было);
        // A fresh first month, shown; the settings read as saved.
        EXPECT_EQ(Месяцы_графика_52(), std::vector<int>{202701});
        EXPECT_EQ(QFileInfo(В_путь(январь())).size(), 118888);
        EXPECT_EQ(Состояние_пять_два.Год_графика_52, 2027);
        EXPECT_EQ(Состояние_пять_два.Месяц_графика_52, 1);
        EXPECT_EQ(
            Состояние_пять_два.Год_первого_файла_графика_52 * 100 + Состояние_пять_два.Месяц_первого_файла_графика_52,
            202701);
        EXPECT_EQ(Состояние_пять_два.Год_последнего_файла_графика_52 * 100 +
                      Состояние_пять_два.Месяц_последнего_файла_графика_52,
                  202701);
        EXPECT_EQ(Состояние_пять_два.Данные_графика_пять_два.ФИО_сотрудников_графика_52[1].str(), "ФИО_сотрудника_1");
        EXPECT_EQ(Байты_файла(настройки()), настройки_байты);
        EXPECT_EQ(Состояние_пять_два.Настройки_графика_пять_два.Ширина_панели_помощи_графика_52, 250u);
    }
}

TEST_F(ДискПятьДва, ПапкаМодуляНеПапкаОтложенаИСозданаЗаново) {
    const std::vector<Порча> порчи = {
        {"файл", [](const std::string& п, const QByteArray&) { Записать_байты_файла(п, "abc"); }},
        {"FIFO", [](const std::string& п, const QByteArray&) { ASSERT_EQ(::mkfifo(QFile::encodeName(В_путь(п)).constData(), 0644), 0); }},
        {"ссылка на /dev/zero", [](const std::string& п, const QByteArray&) { ASSERT_TRUE(QFile::link("/dev/zero", В_путь(п))); }},
        // A link is never followed, to a sound folder outside the data folder neither.
        {"ссылка на папку снаружи",
         [](const std::string& п, const QByteArray& ц) {
             const std::string снаружи = Снаружи_52();
             QDir(В_путь(снаружи)).removeRecursively();
             ASSERT_TRUE(QDir().mkpath(В_путь(снаружи)));
             Записать_байты_файла(снаружи + "/202612.rspdat", ц);
             ASSERT_TRUE(QFile::link(В_путь(снаружи), В_путь(п)));
         }},
        {"нет доступа",
         [](const std::string& п, const QByteArray& ц) {
             ASSERT_TRUE(QDir().mkpath(В_путь(п)));
             Записать_байты_файла(п + "/202612.rspdat", ц);
             ASSERT_TRUE(QFile::setPermissions(В_путь(п), {}));
         },
         true},
    };
    for (const Порча& порча : порчи) {
        SCOPED_TRACE(порча.имя);
        if (порча.только_не_root && root()) continue;
        Начальное_состояние();
        const QByteArray месяц = Байты_файла(январь());
        убрать(Папка_графика_52());
        порча.сделать(Папка_графика_52(), месяц);
        const std::string было = Отпечаток(Папка_графика_52());

        ASSERT_TRUE(Открытие_окна_графика_52());
        ASSERT_EQ(диалоги().показы.size(), 1u);
        const std::string& текст = диалоги().показы[0].текст;
        EXPECT_EQ(текст.rfind("Папка графика 5/2 повреждена: " + родной(Папка_графика_52()) + " (", 0), 0u) << текст;
        EXPECT_NE(текст.find(", график 5/2 начат заново."), std::string::npos) << текст;
        const std::string отложена = Отложенный(Папка_графика_52(), текст);
        EXPECT_EQ(Отпечаток(отложена), было);
        EXPECT_EQ(Месяцы_графика_52(), std::vector<int>{202701});
        EXPECT_EQ(Состояние_пять_два.Месяц_графика_52, 1);
        убрать(отложена);
        // What the link led to is as it was.
        if (std::string(порча.имя) == "ссылка на папку снаружи") {
            EXPECT_EQ(Байты_файла(Снаружи_52() + "/202612.rspdat"), месяц);
        }
    }
}

// A folder in the place of the newest month: reported and kept aside, the
// month before it shown; a folder that turns up in the last month's place
// later goes aside when the planner deletes that month.
TEST_F(ДискПятьДва, МесяцПапкаОтложенаПредыдущийПоказан) {
    Начальное_состояние();
    ASSERT_TRUE(Открытие_окна_графика_52());
    for (int i = 0; i < 3; ++i) {  // February, March, April
        Состояние_пять_два.Данные_графика_пять_два.График_рассчитан = 1;
        ASSERT_TRUE(Новый_месяц_графика_52({}));
    }
    const std::string апрель = Путь_к_файлу_графика_52(2027, 4);
    Порча_по_имени("папка").сделать(апрель, Байты_файла(апрель));
    const std::string было = Отпечаток(апрель);
    Сбросить_состояние_графика_52();
    диалоги().показы.clear();

    ASSERT_TRUE(Открытие_окна_графика_52());
    ASSERT_EQ(диалоги().показы.size(), 2u) << тексты();
    EXPECT_EQ(диалоги().показы[0].текст, "Файл данных поврежден: " + родной(апрель) + " (не обычный файл)");
    const std::string& текст = диалоги().показы[1].текст;
    EXPECT_NE(текст.find("\nПоказан последний исправный месяц: март 2027 г."), std::string::npos) << текст;
    EXPECT_EQ(Отпечаток(Отложенный(апрель, текст)), было);
    EXPECT_EQ(Состояние_пять_два.Месяц_графика_52, 3);
    EXPECT_EQ(Состояние_пять_два.Месяц_последнего_файла_графика_52, 3);

    // "Удалить последний" of a month whose place a folder took meanwhile.
    const std::string март = Путь_к_файлу_графика_52(2027, 3);
    Предыдущий_месяц_графика_52();
    ASSERT_EQ(Состояние_пять_два.Месяц_графика_52, 2);
    Порча_по_имени("папка").сделать(март, Байты_файла(март));
    диалоги().показы.clear();
    диалоги().ответить(1);
    ASSERT_TRUE(Удалить_последний_месяц_графика_52({}));
    EXPECT_EQ(Месяцы_графика_52(), (std::vector<int>{202701, 202702}));
    EXPECT_EQ(Состояние_пять_два.Месяц_последнего_файла_графика_52, 2);
    EXPECT_EQ(Состояние_пять_два.Месяц_графика_52, 2);
    const QStringList отложены = QDir(В_путь(Папка_графика_52())).entryList({"202703.rspdat.поврежден-*"});
    ASSERT_EQ(отложены.size(), 1);
    EXPECT_TRUE(QFileInfo(В_путь(Папка_графика_52() + "/" + отложены[0].toStdString())).isDir());
}

// A save that fails on a full disk is reported naming the file; the file on
// disk stays as it was and the module goes on.
class СохранениеПятьДва : public ДискПятьДва {
protected:
    void TearDown() override {
        полные_.clear();
        ДискПятьДва::TearDown();
    }
    // The disk is full for the file's saves until снять.
    void сломать(const std::string& путь) {
        if (!полные_.count(путь)) полные_[путь] = std::make_unique<Полный_диск_для_файла>(путь);
    }
    void снять(const std::string& путь) { полные_.erase(путь); }

private:
    std::map<std::string, std::unique_ptr<Полный_диск_для_файла>> полные_;
};

TEST_F(СохранениеПятьДва, НеудачноеСохранениеСообщаетсяМодульПродолжает) {
    {
        Начальное_состояние();
        ASSERT_TRUE(Открытие_окна_графика_52());
        Состояние_пять_два.Данные_графика_пять_два.График_рассчитан = 1;
        ASSERT_TRUE(Новый_месяц_графика_52({}));  // February 2027, saved
        const std::string февраль = Путь_к_файлу_графика_52(2027, 2);
        const QByteArray февраль_байты = Байты_файла(февраль);
        диалоги().показы.clear();

        // Leaving an edited month: reported, the month stays shown and edited.
        сломать(февраль);
        Состояние_пять_два.Данные_графика_пять_два.ФИО_сотрудников_графика_52[2].assign("Петров");
        Состояние_пять_два.Данные_графика_52_изменены = 1;
        Предыдущий_месяц_графика_52();
        ASSERT_EQ(диалоги().показы.size(), 1u);
        EXPECT_EQ(диалоги().показы[0].текст.rfind("Не удалось ", 0), 0u) << диалоги().показы[0].текст;
        // The file the planner knows, never its temporary name, and the reason.
        EXPECT_NE(диалоги().показы[0].текст.find(Файл_и_причина_полного_диска(февраль)), std::string::npos)
            << диалоги().показы[0].текст;
        EXPECT_NE(диалоги().показы[0].текст.find("График 5/2 за февраль 2027 г. не сохранен."), std::string::npos);
        EXPECT_EQ(Состояние_пять_два.Месяц_графика_52, 2);
        EXPECT_EQ(Состояние_пять_два.Данные_графика_52_изменены, 1);
        EXPECT_EQ(Состояние_пять_два.Данные_графика_пять_два.ФИО_сотрудников_графика_52[2].str(), "Петров");
        EXPECT_EQ(Байты_файла(февраль), февраль_байты);

        // "Новый" and "Очистить" whose save fails did not happen.
        Состояние_пять_два.Данные_графика_52_изменены = 0;
        Состояние_пять_два.Данные_графика_пять_два.График_рассчитан = 1;
        сломать(Путь_к_файлу_графика_52(2027, 3));
        EXPECT_FALSE(Новый_месяц_графика_52({}));
        EXPECT_EQ(диалоги().показы.back().текст.substr(диалоги().показы.back().текст.rfind('\n') + 1),
                  "Новый месяц не создан.");
        EXPECT_EQ(Состояние_пять_два.Месяц_графика_52, 2);
        EXPECT_EQ(Состояние_пять_два.Месяц_последнего_файла_графика_52, 2);
        EXPECT_EQ(Состояние_пять_два.Данные_графика_пять_два.Номер_месяца_графика, 2);
        EXPECT_EQ(Состояние_пять_два.Данные_графика_пять_два.График_рассчитан, 1);
        EXPECT_EQ(Месяцы_графика_52(), (std::vector<int>{202701, 202702}));
        сломать(февраль);
        диалоги().ответить(1);
        EXPECT_FALSE(Очистить_график_52({}));
        EXPECT_EQ(Состояние_пять_два.Данные_графика_пять_два.График_рассчитан, 1);
        EXPECT_EQ(Байты_файла(февраль), февраль_байты);

        // Closing: the month and the settings are reported unsaved.
        сломать(февраль);
        сломать(настройки());
        Состояние_пять_два.Данные_графика_52_изменены = 1;
        Состояние_пять_два.Настройки_графика_52_изменены = 1;
        const QByteArray настройки_байты = Байты_файла(настройки());
        диалоги().показы.clear();
        Закрытие_окна_графика_52();
        ASSERT_EQ(диалоги().показы.size(), 2u);
        EXPECT_NE(диалоги().показы[0].текст.find("Изменения графика 5/2 за февраль 2027 г. не сохранены."),
                  std::string::npos);
        EXPECT_NE(диалоги().показы[1].текст.find(Файл_и_причина_полного_диска(настройки())), std::string::npos)
            << диалоги().показы[1].текст;
        EXPECT_NE(диалоги().показы[1].текст.find("Настройки графика 5/2 не сохранены."), std::string::npos);
        EXPECT_EQ(Байты_файла(февраль), февраль_байты);
        EXPECT_EQ(Байты_файла(настройки()), настройки_байты);

        // Once the disk is sound again, the edits are saved.
        снять(февраль);
        снять(настройки());
        снять(Путь_к_файлу_графика_52(2027, 3));
        Состояние_пять_два.Данные_графика_52_изменены = 1;
        Закрытие_окна_графика_52();
        Сбросить_состояние_графика_52();
        ASSERT_TRUE(Открытие_окна_графика_52());
        EXPECT_EQ(Состояние_пять_два.Данные_графика_пять_два.ФИО_сотрудников_графика_52[2].str(), "Петров");
    }
}

}  // namespace
