// Group add, rename and delete killed at random moments: every start after a
// kill opens every listed group, the month saved before stays reachable and no
// folder is left that blocks a name.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <chrono>
#include <csignal>
#include <memory>
#include <random>
#include <set>

#include "core/data_files.h"
#include "core/employee_groups.h"
#include "core/file_io.h"
#include "core/globals.h"
#include "core/startup_sequence.h"
#include "platform/clock.h"
#include "support/test_env.h"

namespace {

constexpr int УБИЙСТВ = 300;
constexpr unsigned ЗЕРНО = 33;

class GroupOperationKills : public KorvanTest {
protected:
    void TearDown() override {
        Освободить_единственный_экземпляр();
        platform::set_today({});
        KorvanTest::TearDown();
    }
    std::string корень() const { return QFileInfo(В_путь(home())).absolutePath().toStdString(); }
    Итог_запуска Старт() {
        Освободить_единственный_экземпляр();
        Сбросить_глобальное_состояние();
        диалоги().показы.clear();
        const Итог_запуска итог = Последовательность_запуска();
        if (итог == Итог_запуска::Продолжить) Показ_главного_окна();
        return итог;
    }
};

TEST_F(GroupOperationKills, EveryStartAfterAKillOpensEveryGroupAndKeepsTheSavedMonth) {
    platform::set_today([] { return platform::Date{2025, 12, 15}; });
    ASSERT_EQ(Старт(), Итог_запуска::Продолжить);
    // The month saved before: the first group's January with a mark.
    Данные_текущей_группы.Дни_отпуска = 17;
    ASSERT_TRUE(Сохранить_файл_с_данными_текущей_группы(Планируемый_год, Планируемый_месяц));
    const Год_и_месяц сохраненный{Планируемый_год, Планируемый_месяц};
    const u32 идентификатор_первой = Запись_поддержки_каталога.Идентификаторы_групп[1];
    const std::set<std::string> имена_цикла = {"Первая группа сотрудников", "Первая группа А", "Новая группа",
                                               "Новая группа 2"};

    std::mt19937 случай(ЗЕРНО);
    int прерванных = 0, с_записью = 0, сообщений = 0, выход_сам = 0;
    double наибольшая_задержка_мс = 0;
    for (int убийство = 0; убийство < УБИЙСТВ; ++убийство) {
        SCOPED_TRACE("kill " + std::to_string(убийство));
        Освободить_единственный_экземпляр();
        QProcess цикл;
        цикл.start(QStringLiteral(GROUP_OPERATIONS_LOOP), {В_путь(корень())});
        ASSERT_TRUE(цикл.waitForStarted(10000));
        ASSERT_TRUE(цикл.waitForReadyRead(10000)) << цикл.readAllStandardError().toStdString();
        // Kill anywhere in the first loop rounds.
        const int задержка_мкс = std::uniform_int_distribution<int>(0, 40000)(случай);
        наибольшая_задержка_мс = std::max(наибольшая_задержка_мс, задержка_мкс / 1000.0);
        QThread::usleep(static_cast<unsigned long>(задержка_мкс));
        ::kill(static_cast<pid_t>(цикл.processId()), SIGKILL);
        ASSERT_TRUE(цикл.waitForFinished(10000));
        if (цикл.exitStatus() != QProcess::CrashExit) {
            ++выход_сам;
            ADD_FAILURE() << "the loop ended by itself: " << цикл.readAllStandardError().toStdString();
            break;
        }

        // The start repairs what the kill left.
        if (QFileInfo::exists(В_путь(Путь_к_файлу_операции_с_группой()))) ++с_записью;
        ASSERT_EQ(Старт(), Итог_запуска::Продолжить);
        for (const auto& показ : диалоги().показы) {
            EXPECT_EQ(показ.вид, Вид_диалога::Информационное_сообщение) << показ.текст;
            ++сообщений;
        }
        if (!диалоги().показы.empty()) ++прерванных;
        EXPECT_FALSE(QFileInfo::exists(В_путь(Путь_к_файлу_операции_с_группой())));

        // Every listed group opens: its newest month loads.
        const auto& п = Запись_поддержки_каталога;
        std::set<std::string> в_списке;
        int слот_первой = 0;
        for (int g = 1; g <= static_cast<int>(п.Количество_групп); ++g) {
            const std::string имя = п.Названия_групп[g].str();
            в_списке.insert(имя);
            if (п.Идентификаторы_групп[g] == идентификатор_первой) слот_первой = g;
            const auto месяцы = Месяцы_папки_группы(Папка_группы(имя));
            ASSERT_FALSE(месяцы.empty()) << имя;
            auto м = std::make_unique<тип_Данные_группы_на_месяц>();
            EXPECT_TRUE(Читать_месяц_группы(п, g, месяцы.back() / 100, месяцы.back() % 100, *м)) << имя;
        }
        // The month saved before is reachable under the first group's name of the moment.
        ASSERT_NE(слот_первой, 0);
        auto м = std::make_unique<тип_Данные_группы_на_месяц>();
        ASSERT_TRUE(Читать_месяц_группы(п, слот_первой, сохраненный.год, сохраненный.месяц, *м));
        EXPECT_EQ(м->Дни_отпуска, 17);
        // No folder but the listed groups': every name of the loop is free or listed.
        for (const QString& папка : QDir(В_путь(Папка_данных())).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            EXPECT_TRUE(в_списке.count(папка.toStdString()) || папка == "Grafik_52") << папка.toStdString();
        for (const std::string& имя : имена_цикла)
            EXPECT_TRUE(в_списке.count(имя) || !Папка_группы_существует(имя)) << имя;
        if (HasFailure()) break;
    }
    std::printf("kills %d, cut off during an operation %d, starts that repaired an interrupted operation %d, repair messages %d, "
                "loop ended by itself %d, kill delay 0..%.1f ms\n",
                УБИЙСТВ, с_записью, прерванных, сообщений, выход_сам, наибольшая_задержка_мс);
    EXPECT_GT(прерванных, 0);
}

}  // namespace
