#include "support/test_env.h"

#include <QFile>

#include "platform/exception_reporter.h"
#include "core/globals.h"
#include "core/refresh.h"
#include "core/startup_sequence.h"
#include "platform/clock.h"

// A test executable sees the modules it links and no others: the five-two
// module's state exists, and is reset, only where that module is linked.
#if __has_include("five_two/five_two_state.h")
#include "five_two/five_two_state.h"
#define KORVAN_TEST_HAS_FIVE_TWO 1
#endif

void KorvanTest::SetUp() {
    dir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir_->isValid());
    korvan_isolate_home(dir_->path().toStdString());
    scripted_ = std::make_shared<Сценарий_диалогов>();
    Установить_диалоги(scripted_);
    Установить_бросающий_обработчик_исключений();
    Сбросить_глобальное_состояние();
#ifdef KORVAN_TEST_HAS_FIVE_TWO
    Сбросить_состояние_графика_52();
#endif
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
