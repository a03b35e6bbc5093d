#include "support/test_env.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <set>

#include "core/core_state.h"
#include "core/refresh.h"
#include "core/startup_sequence.h"
#include "platform/clock.h"
#include "platform/exception_reporter.h"

// Each module's state is reset where the test program links the module
// (KORVAN_TEST_LINKS_<MODULE>, set by tests/CMakeLists.txt), in the order of
// the program's own reset (Сбросить_состояние_программы in app/program_state.h).
#ifdef KORVAN_TEST_LINKS_SOURCE_DATA
#include "source_data/source_data_state.h"
#endif
#ifdef KORVAN_TEST_LINKS_COMPUTATION
#include "computation/computation_state.h"
#endif
#ifdef KORVAN_TEST_LINKS_RESULTS
#include "results/results_state.h"
#endif
#ifdef KORVAN_TEST_LINKS_PLAN_EXECUTION
#include "plan_execution/plan_execution_state.h"
#endif
#ifdef KORVAN_TEST_LINKS_FIVE_TWO
#include "five_two/five_two_state.h"
#endif

void Сбросить_состояние_связанных_модулей() {
    Сбросить_состояние_ядра();
#ifdef KORVAN_TEST_LINKS_SOURCE_DATA
    Сбросить_состояние_исходных_данных();
#endif
#ifdef KORVAN_TEST_LINKS_COMPUTATION
    Сбросить_состояние_вычисления();
#endif
#ifdef KORVAN_TEST_LINKS_RESULTS
    Сбросить_состояние_результатов();
#endif
#ifdef KORVAN_TEST_LINKS_PLAN_EXECUTION
    Сбросить_состояние_исполнения_плана();
#endif
#ifdef KORVAN_TEST_LINKS_FIVE_TWO
    Сбросить_состояние_графика_52();
#endif
}

void KorvanTest::SetUp() {
    dir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir_->isValid());
    korvan_isolate_home(dir_->path().toStdString());
    scripted_ = std::make_shared<Сценарий_диалогов>();
    Установить_диалоги(scripted_);
    Установить_бросающий_обработчик_исключений();
    Сбросить_состояние_связанных_модулей();
}

void KorvanTest::TearDown() {
    Установить_диалоги(std::make_shared<Сценарий_диалогов>());
}

std::string KorvanTest::home() const { return dir_->path().toStdString() + "/home"; }
std::string KorvanTest::data_home() const { return dir_->path().toStdString() + "/data"; }

void KorvanStartedTest::Запустить(int год, int месяц, int день) {
    platform::set_today([=] { return platform::Date{год, месяц, день}; });
    ASSERT_EQ(Последовательность_запуска(), Итог_запуска::Продолжить);
    Показ_главного_окна();
}

void KorvanStartedTest::TearDown() {
    Освободить_единственный_экземпляр();
    platform::set_today({});
    KorvanTest::TearDown();
}

void KorvanWindowTest::SetUp() {
    KorvanStartedTest::SetUp();
    Запустить(2025, 11, 15);
}

void KorvanWindowTest::TearDown() {
    Очистить_таблицу_вкладок();
    KorvanStartedTest::TearDown();
}

QByteArray Байты_файла(const std::string& путь) {
    QFile f(QString::fromStdString(путь));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::map<QString, QByteArray> Снимок_папки(const QString& папка) {
    std::map<QString, QByteArray> снимок;
    QDirIterator обход(папка, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                       QDirIterator::Subdirectories);
    while (обход.hasNext()) {
        const QFileInfo ф(обход.next());
        const QString имя = QDir(папка).relativeFilePath(ф.filePath());
        if (ф.isSymLink())
            снимок[имя] = "-> " + ф.symLinkTarget().toUtf8();
        else if (ф.isDir())
            снимок[имя + "/"] = {};
        else
            снимок[имя] = Байты_файла(ф.filePath().toStdString());
    }
    return снимок;
}

void Записать_байты_файла(const std::string& путь, const QByteArray& байты) {
    QFile f(QString::fromStdString(путь));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << путь;
    ASSERT_EQ(f.write(байты), байты.size()) << путь;
}

namespace {
// The temporary files of the files whose disk is full, each as often as it is.
std::multiset<QString>& полные_файлы() {
    static std::multiset<QString> файлы;
    return файлы;
}

class Писатель_на_полный_диск : public Писатель_файлов {
public:
    void записать(const QString& путь, const QByteArray& данные) override {
        if (!полные_файлы().count(путь)) return Писатель_файлов::записать(путь, данные);
        throw Ошибка_файла_данных("Не удалось записать файл: " + QDir::toNativeSeparators(путь).toStdString() + " (" +
                                  std::strerror(ENOSPC) + ")");
    }
};
}  // namespace

Полный_диск_для_файла::Полный_диск_для_файла(const std::string& путь) : временный_(Временный_файл(В_путь(путь))) {
    if (полные_файлы().empty()) Установить_писатель_файлов(std::make_shared<Писатель_на_полный_диск>());
    полные_файлы().insert(временный_);
}

Полный_диск_для_файла::~Полный_диск_для_файла() {
    полные_файлы().erase(полные_файлы().find(временный_));
    if (полные_файлы().empty()) Установить_писатель_файлов(nullptr);
}
