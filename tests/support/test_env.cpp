#include "support/test_env.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cerrno>
#include <cstring>
#include <grp.h>
#include <pwd.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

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
    dir_ = std::make_unique<Домашние_папки_теста>();
    ASSERT_TRUE(dir_->isValid());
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
        throw Отказ_записи(ENOSPC);
    }
};
}  // namespace

std::string Файл_и_причина_полного_диска(const std::string& путь) {
    return QDir::toNativeSeparators(В_путь(путь)).toStdString() + " (недостаточно места на диске)";
}

std::string Файл_и_причина_без_доступа(const std::string& путь) {
    return QDir::toNativeSeparators(В_путь(путь)).toStdString() + " (нет доступа)";
}

Полный_диск_для_файла::Полный_диск_для_файла(const std::string& путь) : временный_(Временный_файл(В_путь(путь))) {
    if (полные_файлы().empty()) Установить_писатель_файлов(std::make_shared<Писатель_на_полный_диск>());
    полные_файлы().insert(временный_);
}

Полный_диск_для_файла::~Полный_диск_для_файла() {
    полные_файлы().erase(полные_файлы().find(временный_));
    if (полные_файлы().empty()) Установить_писатель_файлов(nullptr);
}

namespace {
// Set in the child a root run starts, so a child that is still root fails
// instead of starting another.
constexpr const char* БЕЗ_ПРАВ_ROOT = "KORVAN_TEST_WITHOUT_ROOT";
}  // namespace

namespace {
// Whether a user who owns nothing on the way can go through the folder: it
// and every folder above it let others through.
bool Проходима_всем(const QString& путь) {
    struct stat св {};
    for (QDir папка(путь);;) {
        if (::stat(QFile::encodeName(папка.absolutePath()).constData(), &св) != 0 || !(св.st_mode & S_IXOTH)) return false;
        if (папка.isRoot() || !папка.cdUp()) return true;
    }
}

// Whether a user who owns nothing on the way can run the file: every folder
// above it lets others through, and the file itself others may read and run.
bool Доступен_всем(const QString& путь) {
    struct stat св {};
    if (::stat(QFile::encodeName(путь).constData(), &св) != 0 || (св.st_mode & (S_IROTH | S_IXOTH)) != (S_IROTH | S_IXOTH))
        return false;
    return Проходима_всем(QFileInfo(путь).absolutePath());
}
}  // namespace

bool Выполнен_без_прав_root(const std::function<void(const QString& папка)>& как_root) {
    if (::geteuid() != 0) return false;
    if (qEnvironmentVariableIsSet(БЕЗ_ПРАВ_ROOT)) {
        ADD_FAILURE() << "setpriv left the test running as root";
        return true;
    }
    const ::testing::TestInfo* тест = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString фильтр = QString::fromStdString(std::string(тест->test_suite_name()) + "." + тест->name());
    const passwd* кто = ::getpwnam("nobody");
    if (!кто) {
        ADD_FAILURE() << "there is no user nobody to run the test as";
        return true;
    }
    const group* группа = ::getgrnam("nogroup");
    const gid_t gid = группа ? группа->gr_gid : кто->pw_gid;
    // Made where the user nobody can reach it: a TMPDIR that only its owner
    // may go through (a per-user one, as /tmp/user/0) gives way to /tmp.
    Временная_папка папка(Проходима_всем(Место_временных_папок()) ? Место_временных_папок() : QStringLiteral("/tmp"));
    if (!папка.isValid() || ::chown(QFile::encodeName(папка.path()).constData(), кто->pw_uid, gid) != 0) {
        ADD_FAILURE() << "no temporary folder for the user nobody: " << std::strerror(errno);
        return true;
    }
    // The test binary as the user nobody can run it: in place where every
    // folder above it lets others through, otherwise a copy in the temporary
    // folder, with the program and the program folder's resources beside it.
    QString программа = QCoreApplication::applicationFilePath();
    if (!Доступен_всем(программа)) {
        const QString копии = папка.path() + "/bin";
        QStringList что = {"-a", программа};
        // The program the test runs stands beside it in the build and comes
        // along, and so do the plugins the test gives that program.
        const QString программа_korvan = QCoreApplication::applicationDirPath() + "/korvan-scheduler";
        if (QFileInfo::exists(программа_korvan)) что << программа_korvan;
        const QString модули = QCoreApplication::applicationDirPath() + "/../test_plugins";
        if (QFileInfo::exists(модули)) что << QFileInfo(модули).canonicalFilePath();
        for (const QFileInfo& e : QDir(QCoreApplication::applicationDirPath()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            что << e.absoluteFilePath();
        что << копии;
        if (!QDir().mkpath(копии) || QProcess::execute("cp", что) != 0) {
            ADD_FAILURE() << "the test binary could not be copied for the user nobody";
            return true;
        }
        программа = копии + "/" + QFileInfo(программа).fileName();
    }
    if (как_root) как_root(папка.path());
    QProcessEnvironment окружение = QProcessEnvironment::systemEnvironment();
    окружение.insert("TMPDIR", папка.path());
    окружение.insert(БЕЗ_ПРАВ_ROOT, "1");
    QProcess ребенок;
    ребенок.setProcessEnvironment(окружение);
    ребенок.setWorkingDirectory(папка.path());
    ребенок.setProcessChannelMode(QProcess::MergedChannels);
    ребенок.start("setpriv", {QString("--reuid=%1").arg(кто->pw_uid), QString("--regid=%1").arg(gid),
                              "--clear-groups", "--", программа,
                              "--gtest_filter=" + фильтр});
    ребенок.waitForFinished(-1);
    const std::string вывод = ребенок.readAll().toStdString();
    const bool прошел = ребенок.exitStatus() == QProcess::NormalExit && ребенок.exitCode() == 0 &&
                        вывод.find("[  PASSED  ] 1 test.") != std::string::npos;
    EXPECT_TRUE(прошел) << "the test run as nobody (the build folder must be readable by every user) "
                        << ребенок.errorString().toStdString() << ":\n" << вывод;
    return true;
}

void Оставить_папки_root(const QString& папка, const QStringList& чужие) {
    const QString остаток = папка + "/остаток";
    ASSERT_TRUE(QDir().mkpath(остаток));
    for (const QString& чужая : чужие) {
        ASSERT_TRUE(QDir().mkpath(остаток + "/" + чужая));
        Записать_байты_файла((остаток + "/" + чужая + "/файл").toStdString(), "root");
    }
    const passwd* кто = ::getpwnam("nobody");
    ASSERT_TRUE(кто);
    ASSERT_EQ(::chown(QFile::encodeName(остаток).constData(), кто->pw_uid, кто->pw_gid), 0);
}

Текущая_папка::Текущая_папка() : прежняя_(QFile::encodeName(QDir::currentPath())) {}

Текущая_папка::~Текущая_папка() {
    if (::chdir(прежняя_.constData()) != 0)
        ADD_FAILURE() << "the current folder cannot be put back: " << std::strerror(errno);
}

QString Уйти_вглубь(const QString& откуда) {
    const std::string имя(240, 'd');
    if (::chdir(QFile::encodeName(откуда).constData()) != 0) return {};
    for (int i = 0; i < 20; ++i)
        if (::mkdir(имя.c_str(), 0700) != 0 || ::chdir(имя.c_str()) != 0) return {};
    return откуда + "/" + QString::fromStdString(имя);
}
