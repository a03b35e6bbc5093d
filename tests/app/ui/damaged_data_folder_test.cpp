// Damaged and unusable data folders as a planner's machine leaves them (power
// cuts, failing disks, files copied by hand), through the start-up, the main
// window with every tab, the journal, the journal print and the time sheet:
// the program goes on with what can be read (or, when the data folder itself
// cannot be used, ends with its plain message), every problem is told once with
// the file it is about, and no damaged file is written over.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "app/main_window.h"
#include "app/program_state.h"
#include "core/data_files.h"
#include "core/file_io.h"
#include "core/core_state.h"
#include "core/refresh.h"
#include "core/startup_sequence.h"
#include "plan_execution/ui/journal_frame.h"
#include "plan_execution/ui/time_sheet_frame.h"
#include "platform/clock.h"
#include "results/ui/print_frames.h"
#include "support/test_env.h"

namespace {

const std::string ГРУППА = "Первая группа сотрудников";

// The places a case damages.
struct Пути {
    std::string лаборатория, данные, группа, журнал, месяц;
};

Пути Пути_данных() {
    Пути п;
    п.лаборатория = Рабочий_католог() + "/Korvan_Lab";
    п.данные = Папка_данных();
    п.группа = Папка_группы(ГРУППА);
    п.журнал = Путь_к_журналу_изменений(п.группа, 2025, 12);  // the opened month's journal
    п.месяц = Путь_к_файлу_месяца(п.группа, 2026, 1);          // a newer month beside it
    return п;
}

enum class Итог { Дальше, Конец };

struct Случай {
    std::string имя;
    std::string Пути::*место;  // what is damaged; the message names it
    std::function<void(const std::string&)> испортить;
    Итог итог = Итог::Дальше;
    bool сообщается = true;    // false: the file is sound, nothing to tell
    bool права = false;        // a permission case: run as an unprivileged user
};

void заменить(const std::string& путь) {
    QFileInfo св(В_путь(путь));
    if (св.isDir() && !св.isSymLink()) {
        ASSERT_TRUE(QDir(В_путь(путь)).removeRecursively());
    } else if (св.exists() || св.isSymLink()) {
        ASSERT_EQ(::unlink(путь.c_str()), 0) << std::strerror(errno);
    }
}
auto байты(int размер, char заполнитель) {
    return [=](const std::string& путь) {
        заменить(путь);
        Записать_байты_файла(путь, QByteArray(размер, заполнитель));
    };
}
void fifo(const std::string& путь) {
    заменить(путь);
    ASSERT_EQ(::mkfifo(путь.c_str(), 0644), 0) << std::strerror(errno);
}
void папка(const std::string& путь) {
    заменить(путь);
    ASSERT_TRUE(QDir().mkdir(В_путь(путь)));
}
void нули(const std::string& путь) {
    заменить(путь);
    ASSERT_EQ(::symlink("/dev/zero", путь.c_str()), 0) << std::strerror(errno);
}
void петля(const std::string& путь) {
    QDir(В_путь(путь)).removeRecursively();
    ASSERT_EQ(::symlink(путь.c_str(), путь.c_str()), 0) << std::strerror(errno);
}
void без_прав(const std::string& путь) { ASSERT_EQ(::chmod(путь.c_str(), 0), 0) << std::strerror(errno); }
void нет(const std::string& путь) { заменить(путь); }
void без_месяцев(const std::string& путь) {
    for (const QString& f : QDir(В_путь(путь)).entryList(QDir::Files)) QFile::remove(В_путь(путь) + "/" + f);
}
const int МЕСЯЦ = static_cast<int>(sizeof(тип_Данные_группы_на_месяц));

std::vector<Случай> Случаи() {
    const auto Ж = &Пути::журнал, М = &Пути::месяц, Г = &Пути::группа, Д = &Пути::данные, Л = &Пути::лаборатория;
    return {
        {"journal_empty", Ж, байты(0, 0), Итог::Дальше, false},
        {"journal_truncated", Ж, байты(100, 1)},
        {"journal_all_ff_records", Ж, байты(3 * 64, '\xFF'), Итог::Дальше, false},
        {"journal_all_ff_odd", Ж, байты(130, '\xFF')},
        {"journal_fifo", Ж, fifo},
        {"journal_folder", Ж, папка},
        {"journal_dev_zero", Ж, нули},
        {"journal_no_permission", Ж, без_прав, Итог::Дальше, true, true},
        {"month_empty", М, байты(0, 0)},
        {"month_truncated", М, байты(1000, 1)},
        {"month_all_ff", М, байты(МЕСЯЦ, '\xFF')},
        {"month_fifo", М, fifo},
        {"month_folder", М, папка},
        {"month_dev_zero", М, нули},
        {"month_no_permission", М, [](const std::string& п) {
             байты(МЕСЯЦ, 0)(п);
             без_прав(п);
         }, Итог::Дальше, true, true},
        {"group_missing", Г, нет},
        {"group_file", Г, байты(10, 'x')},
        {"group_fifo", Г, fifo},
        {"group_dev_zero", Г, нули},
        {"group_without_months", Г, без_месяцев},
        // The only group closed to its owner, the planner: its bits are given
        // back, as to every folder of the program's own, and it opens.
        {"group_no_permission", Г, без_прав, Итог::Дальше, true, true},
        {"data_file", Д, байты(10, 'x'), Итог::Конец},
        {"data_link_loop", Д, петля, Итог::Конец},
        {"data_dev_zero", Д, нули, Итог::Конец},
        {"data_no_permission", Д, без_прав, Итог::Конец, true, true},
        {"lab_file", Л, байты(10, 'x'), Итог::Конец},
    };
}

void PrintTo(const Случай& с, std::ostream* os) { *os << с.имя; }

// What a path is, as lstat sees it, with the bytes of a regular file.
std::string Состояние(const std::string& путь) {
    struct stat св {};
    if (::lstat(путь.c_str(), &св) != 0) return "missing";
    if (S_ISLNK(св.st_mode)) return "link";
    if (S_ISFIFO(св.st_mode)) return "fifo";
    if (S_ISDIR(св.st_mode)) return "folder";
    if (!S_ISREG(св.st_mode)) return "other";
    return "file " + Байты_файла(путь).toHex().toStdString();
}

class DamagedDataFolder : public KorvanTest, public ::testing::WithParamInterface<Случай> {
protected:
    void TearDown() override {
        for (const std::string& п : {пути.журнал, пути.месяц, пути.группа, пути.данные}) ::chmod(п.c_str(), 0755);
        Очистить_таблицу_вкладок();
        Освободить_единственный_экземпляр();
        platform::set_today({});
        KorvanTest::TearDown();
    }
    // Shows the window and every tab of every page in turn.
    static void Пройти_все_вкладки(TMainForm& w) {
        w.resize(1366, 768);
        w.show();
        QApplication::processEvents();
        for (int круг = 0; круг < 2; ++круг)
            for (QTabWidget* набор : w.findChildren<QTabWidget*>())
                for (int i = 0; i < набор->count(); ++i) {
                    набор->setCurrentIndex(i);
                    QApplication::processEvents();
                }
    }
    Пути пути;
};

TEST_P(DamagedDataFolder, GoesOnOrEndsPlainlyNamingTheFileAndWritesNothingOver) {
    const Случай& с = GetParam();
    // Permissions bind no root: a root run runs the case as an unprivileged user.
    if (с.права && Выполнен_без_прав_root()) return;

    // A first start: December 2025 opened with its empty journal.
    platform::set_today([] { return platform::Date{2025, 11, 15}; });
    ASSERT_EQ(Последовательность_запуска(), Итог_запуска::Продолжить);
    пути = Пути_данных();
    ASSERT_TRUE(QFileInfo(В_путь(пути.журнал)).isFile());
    const std::string место = пути.*с.место;
    с.испортить(место);
    if (HasFatalFailure()) return;
    const std::string до = Состояние(место);

    Освободить_единственный_экземпляр();
    Сбросить_состояние_программы();
    диалоги().показы.clear();
    const Итог_запуска итог = Последовательность_запуска();
    const auto называют = [&] {
        int n = 0;
        for (const auto& показ : диалоги().показы) n += показ.текст.find(место) != std::string::npos;
        return n;
    };
    if (с.итог == Итог::Конец) {
        EXPECT_EQ(итог, Итог_запуска::Завершить);
        ASSERT_FALSE(диалоги().показы.empty());
        EXPECT_EQ(диалоги().показы.back().вид, Вид_диалога::Остановка);
        EXPECT_GE(называют(), 1) << ::testing::PrintToString(диалоги().тексты());
        EXPECT_NE(диалоги().показы.back().текст.find("не может продолжить свою работу"), std::string::npos);
        EXPECT_EQ(Состояние(место), до);
        return;
    }
    ASSERT_EQ(итог, Итог_запуска::Продолжить) << ::testing::PrintToString(диалоги().тексты());
    Показ_главного_окна();
    {
        TMainForm w;
        Пройти_все_вкладки(w);
    }
    // The three views of the journal and the months, the time sheet over every month.
    {
        TFrame_vkladki_gurnal_izmeneniy_grafika журнал;
        журнал.fill();
        // A mark on a journal that cannot be read writes nothing.
        if (с.сообщается) журнал.Таблица_журнала_изменений_графикаDblClick(1);
        TFrame_vkladki_pechat_gurnala_izmeneniy печать;
        печать.fill();
        TFrame_vkladki_tabel табель;
        табель.fill();
        for (int i = 0; i < табель.Список_флажков_вкладки_табель->count(); ++i)
            табель.Список_флажков_вкладки_табель->item(i)->setCheckState(Qt::Checked);
        табель.Кнопка_сформировать_табельClick();
    }
    Состояние_ядра.Данные_изменены = 1;
    Закрытие_главного_окна();

    const auto тексты = ::testing::PrintToString(диалоги().тексты());
    if (!с.сообщается) {
        EXPECT_EQ(называют(), 0) << тексты;
    } else if (с.место == &Пути::журнал) {
        EXPECT_EQ(называют(), 1) << тексты;  // once, though four views read it
    } else {
        EXPECT_GE(называют(), 1) << тексты;
    }
    if (с.место != &Пути::группа) {
        EXPECT_EQ(Состояние(место), до);
        return;
    }
    // A group folder is made one that opens; what stood in its place is kept aside.
    EXPECT_TRUE(QFileInfo(В_путь(место)).isDir());
    EXPECT_FALSE(Месяцы_папки_группы(место).empty());
    const QStringList отложенные =
        QDir(В_путь(пути.данные)).entryList({В_путь(ГРУППА) + ".*"}, QDir::AllEntries | QDir::System);
    if (до == "missing" || до == "folder") {
        EXPECT_TRUE(отложенные.isEmpty());
    } else {
        ASSERT_EQ(отложенные.size(), 1);
        EXPECT_EQ(Состояние(пути.данные + "/" + отложенные[0].toStdString()), до);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedDataFolder, ::testing::ValuesIn(Случаи()),
                         [](const ::testing::TestParamInfo<Случай>& i) { return i.param.имя; });

}  // namespace
