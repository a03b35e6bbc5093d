#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <cstdlib>

#include "app/program_state.h"
#include "platform/exception_reporter.h"
#include "core/refresh.h"
#include "core/startup_sequence.h"
#include "platform/clock.h"

void korvan_isolate_home(const std::string& root) {
    QDir().mkpath(QString::fromStdString(root + "/home"));
    QDir().mkpath(QString::fromStdString(root + "/data"));
    setenv("HOME", (root + "/home").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/home/.config").c_str(), 1);
    // The runtime folder must be private (0700), or Qt falls back to a shared one.
    const QString runtime = QString::fromStdString(root + "/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit().constData(), 1);
}

void KorvanTest::SetUp() {
    dir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir_->isValid());
    korvan_isolate_home(dir_->path().toStdString());
    scripted_ = std::make_shared<Сценарий_диалогов>();
    Установить_диалоги(scripted_);
    Установить_бросающий_обработчик_исключений();
    Сбросить_состояние_программы();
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

void Записать_байты_файла(const std::string& путь, const QByteArray& байты) {
    QFile f(QString::fromStdString(путь));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << путь;
    ASSERT_EQ(f.write(байты), байты.size()) << путь;
}
