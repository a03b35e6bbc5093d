// Group add, rename and delete killed at random moments: every start after a
// kill opens every listed group, the month saved before stays reachable and no
// folder is left that blocks a name.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <random>
#include <set>

#include "core/data_files.h"
#include "core/employee_groups.h"
#include "core/group_journal.h"
#include "core/file_io.h"
#include "core/core_state.h"
#include "core/startup_sequence.h"
#include "platform/clock.h"
#include "support/test_env.h"

namespace {

constexpr int УБИЙСТВ = 300;
constexpr unsigned ЗЕРНО = 33;
// The names the operations go through (as the loop program uses them).
const std::string ПЕРВАЯ = "Первая группа сотрудников", ПЕРВАЯ_ИНАЧЕ = "Первая группа А";
const std::string НОВАЯ = "Новая группа", НОВАЯ_ИНАЧЕ = "Новая группа 2";

// The started program's single-instance lock and today are undone after each test.
class GroupOperationKills : public KorvanStartedTest {
protected:
    std::string корень() const { return QFileInfo(В_путь(home())).absolutePath().toStdString(); }
    Итог_запуска Старт() {
        Освободить_единственный_экземпляр();
        Сбросить_состояние_связанных_модулей();
        диалоги().показы.clear();
        const Итог_запуска итог = Последовательность_запуска();
        if (итог == Итог_запуска::Продолжить) Показ_главного_окна();
        return итог;
    }
    // The first start, with the month saved before: the first group's January with a mark.
    void Первый_старт() {
        platform::set_today([] { return platform::Date{2025, 12, 15}; });
        ASSERT_EQ(Старт(), Итог_запуска::Продолжить);
        Состояние_ядра.Данные_текущей_группы.Дни_отпуска = 17;
        ASSERT_TRUE(
            Сохранить_файл_с_данными_текущей_группы(Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц));
        сохраненный = {Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц};
        идентификатор_первой = Состояние_ядра.Запись_поддержки_каталога.Идентификаторы_групп[1];
    }
    // After a start: only information about repairs was shown, every listed
    // group opens, the saved month is reachable under the first group's name
    // of the moment, no folder is left that blocks a name and no file a save
    // left at its temporary name (the support file's, the note's).
    void Проверить_старт() {
        for (const auto& показ : диалоги().показы)
            EXPECT_EQ(показ.вид, Вид_диалога::Информационное_сообщение) << показ.текст;
        EXPECT_FALSE(QFileInfo::exists(В_путь(Путь_к_файлу_операции_с_группой())));
        for (const QString& имя : QDir(В_путь(Папка_данных())).entryList(QDir::Files | QDir::Hidden | QDir::System))
            EXPECT_FALSE(имя.endsWith(".tmp")) << имя.toStdString();
        const auto& п = Состояние_ядра.Запись_поддержки_каталога;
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
        ASSERT_NE(слот_первой, 0);
        auto м = std::make_unique<тип_Данные_группы_на_месяц>();
        ASSERT_TRUE(Читать_месяц_группы(п, слот_первой, сохраненный.год, сохраненный.месяц, *м));
        EXPECT_EQ(м->Дни_отпуска, 17);
        for (const QString& папка : QDir(В_путь(Папка_данных())).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            EXPECT_TRUE(в_списке.count(папка.toStdString()) || папка == "Grafik_52") << папка.toStdString();
        for (const std::string& имя : {ПЕРВАЯ, ПЕРВАЯ_ИНАЧЕ, НОВАЯ, НОВАЯ_ИНАЧЕ})
            EXPECT_TRUE(в_списке.count(имя) || !Папка_группы_существует(имя)) << имя;
    }

    Год_и_месяц сохраненный;
    u32 идентификатор_первой = 0;
};

TEST_F(GroupOperationKills, EveryStartAfterAKillOpensEveryGroupAndKeepsTheSavedMonth) {
    Первый_старт();
    std::mt19937 случай(ЗЕРНО);
    int с_записью = 0, прерванных = 0, сообщений = 0;
    for (int убийство = 0; убийство < УБИЙСТВ; ++убийство) {
        SCOPED_TRACE("kill " + std::to_string(убийство));
        Освободить_единственный_экземпляр();
        QProcess цикл;
        цикл.start(QStringLiteral(GROUP_OPERATIONS_LOOP), {В_путь(корень())});
        ASSERT_TRUE(цикл.waitForStarted(10000));
        ASSERT_TRUE(цикл.waitForReadyRead(10000)) << цикл.readAllStandardError().toStdString();
        // Kill anywhere in the first loop rounds.
        QThread::usleep(static_cast<unsigned long>(std::uniform_int_distribution<int>(0, 40000)(случай)));
        ::kill(static_cast<pid_t>(цикл.processId()), SIGKILL);
        ASSERT_TRUE(цикл.waitForFinished(10000));
        ASSERT_EQ(цикл.exitStatus(), QProcess::CrashExit)
            << "the loop ended by itself: " << цикл.readAllStandardError().toStdString();

        // The start repairs what the kill left.
        if (QFileInfo::exists(В_путь(Путь_к_файлу_операции_с_группой()))) ++с_записью;
        ASSERT_EQ(Старт(), Итог_запуска::Продолжить);
        сообщений += static_cast<int>(диалоги().показы.size());
        if (!диалоги().показы.empty()) ++прерванных;
        Проверить_старт();
        if (HasFailure()) break;
    }
    std::printf("kills %d, cut off during an operation %d, starts that repaired it %d, repair messages %d\n",
                УБИЙСТВ, с_записью, прерванных, сообщений);
    EXPECT_GT(прерванных, 0);
}

// The kill as a writer that stops the program's own steps at the k-th one.
struct Убит {};
class Убивающий_писатель : public Писатель_файлов {
public:
    explicit Убивающий_писатель(int k) : осталось_(k) {}
    void записать(const QString& путь, const QByteArray& данные) override {
        шаг();
        Писатель_файлов::записать(путь, данные);
        шаг();
    }
    void заменить(const QString& временный, const QString& целевой) override {
        шаг();
        Писатель_файлов::заменить(временный, целевой);
        шаг();
    }

private:
    void шаг() {
        if (осталось_-- == 0) throw Убит{};
    }
    int осталось_;
};

void Скопировать_папку(const QString& откуда, const QString& куда) {
    QDir().mkpath(куда);
    for (const QFileInfo& f : QDir(откуда).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (f.isDir())
            Скопировать_папку(f.filePath(), куда + "/" + f.fileName());
        else
            ASSERT_TRUE(QFile::copy(f.filePath(), куда + "/" + f.fileName()));
    }
}

int Слот(const std::string& название) {
    const auto& п = Состояние_ядра.Запись_поддержки_каталога;
    for (int g = 1; g <= static_cast<int>(п.Количество_групп); ++g)
        if (п.Названия_групп[g].str() == название) return g;
    return 0;
}

// Every operation cut off before and after each write and each replacement of
// a file it makes: the start after it passes the same checks.
TEST_F(GroupOperationKills, EveryStepOfEachOperationCutOffLeavesAStartThatOpens) {
    Первый_старт();
    Действия_главного_окна окно;
    const std::vector<std::pair<std::string, std::function<bool()>>> операции = {
        {"add", [&] { return Добавить_группу_сотрудников(НОВАЯ, окно); }},
        {"rename new", [&] { return Можно_изменить_группу(Слот(НОВАЯ)) && Изменить_название_группы(НОВАЯ_ИНАЧЕ); }},
        {"rename first",
         [&] { return Можно_изменить_группу(Слот(ПЕРВАЯ)) && Изменить_название_группы(ПЕРВАЯ_ИНАЧЕ); }},
        {"delete current", [&] { return Можно_удалить_группу(Слот(НОВАЯ_ИНАЧЕ)) && Удалить_группу_сотрудников(окно); }},
    };
    const QString данные = В_путь(Папка_данных()), снимок = В_путь(home() + "/before");
    int точек = 0, восстановлений = 0;
    for (const auto& [имя, операция] : операции) {
        QDir(снимок).removeRecursively();
        Скопировать_папку(данные, снимок);
        for (int k = 0;; ++k) {
            SCOPED_TRACE(имя + " cut off at step " + std::to_string(k));
            ASSERT_TRUE(QDir(данные).removeRecursively());
            Скопировать_папку(снимок, данные);
            ASSERT_EQ(Старт(), Итог_запуска::Продолжить);
            ASSERT_TRUE(диалоги().показы.empty());
            Установить_писатель_файлов(std::make_shared<Убивающий_писатель>(k));
            bool убит = false;
            try {
                ASSERT_TRUE(операция());
            } catch (const Убит&) {
                убит = true;
            }
            Установить_писатель_файлов(nullptr);
            ASSERT_EQ(Старт(), Итог_запуска::Продолжить);
            восстановлений += !диалоги().показы.empty();
            Проверить_старт();
            if (HasFailure() || !убит) break;
            ++точек;
        }
        if (HasFailure()) break;
    }
    std::printf("cut-off points %d, starts that repaired one %d\n", точек, восстановлений);
}

// What a save killed before its rename leaves at the temporary name of the
// support file or of a group operation's note: the next start removes such a
// file and says nothing of it; a folder or a link at that name is no file a
// save left, and stays as it is (what a link leads to too).
TEST_F(GroupOperationKills, AFileAKillLeftAtATemporaryNameIsRemovedByTheNextStart) {
    Первый_старт();
    const QString поддержка = Временный_файл(В_путь(Путь_к_файлу_поддержки()));
    const QString записка = Временный_файл(В_путь(Путь_к_файлу_операции_с_группой()));
    const QString снаружи = В_путь(home()) + "/снаружи";
    Записать_байты_файла(снаружи.toStdString(), "outside");
    const struct {
        const char* что;
        QString где;
        std::function<void()> положить;
        bool убран;
    } случаи[] = {
        {"the support file's", поддержка,
         [&] { Записать_байты_файла(поддержка.toStdString(), Байты_файла(Путь_к_файлу_поддержки())); }, true},
        {"the note's", записка, [&] { Записать_байты_файла(записка.toStdString(), "delete\nСтарая\n\n-\n"); }, true},
        {"a folder", поддержка, [&] { ASSERT_TRUE(QDir().mkpath(поддержка + "/внутри")); }, false},
        {"a link", поддержка, [&] { ASSERT_TRUE(QFile::link(снаружи, поддержка)); }, false},
    };
    for (const auto& с : случаи) {
        SCOPED_TRACE(с.что);
        с.положить();
        if (HasFatalFailure()) return;
        const auto было = Снимок_папки(В_путь(Папка_данных()));
        ASSERT_EQ(Старт(), Итог_запуска::Продолжить);
        EXPECT_TRUE(диалоги().показы.empty()) << диалоги().показы.front().текст;
        auto ожидается = было;
        if (с.убран) ожидается.erase(QFileInfo(с.где).fileName());
        EXPECT_EQ(Снимок_папки(В_путь(Папка_данных())), ожидается);
        EXPECT_EQ(Байты_файла(снаружи.toStdString()), "outside");
        QFile::remove(с.где);
        QDir(с.где).removeRecursively();
    }
}

}  // namespace
