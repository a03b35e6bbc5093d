// "Восстановление данных" from the main window: after the data folder was
// replaced the window shows the restored current group as start-up would,
// the merged pseudo-group included.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <cstdlib>

#include "app/main_window.h"
#include "core/backup/places.h"
#include "core/backup/restore.h"
#include "core/backup/write.h"
#include "core/control_state.h"
#include "core/core_state.h"
#include "core/data_files.h"
#include "core/merged_groups.h"
#include "core/merged_table.h"
#include "core/personnel_numbers.h"
#include "core/refresh.h"
#include "core/ui/archive_windows.h"
#include "core/ui/groups_forms.h"
#include "core/ui/merge_form.h"
#include "core/startup_sequence.h"
#include "core/ui/tab_frame.h"
#include "five_two/five_two_files.h"
#include "platform/ui/color_grid.h"
#include "platform/ui/veto_tab_widget.h"
#include "source_data/month_setup.h"
#include "support/main_window_pages.h"
#include "support/test_env.h"

namespace {

// The archive's settings of a test: the volume folder in the test's home that
// the archive windows offer, and the five-two module's check of its files.
Настройки_архива Настройки_с_томом(const std::string& том) {
    QDir().mkpath(QString::fromStdString(том));
    Настройки_архива настройки;
    настройки.источник_томов = [том] { return Тома_для_архивирования{{{том, "Данные", {}}}, {}}; };
    настройки.проверка_модуля = Проверка_файлов_графика_52();
    return настройки;
}

class RestoreCommand : public MergeGroupsTest {
protected:
    void SetUp() override {
        MergeGroupsTest::SetUp();
        том = home() + "/volume";
        настройки = Настройки_с_томом(том);
    }
    void TearDown() override {
        Очистить_таблицу_вкладок();
        MergeGroupsTest::TearDown();
    }
    // Runs a modal window's steps from inside its own loop.
    template <typename Окно, typename F>
    static void В_окне(F шаги) {
        QTimer::singleShot(0, [шаги] {
            auto* окно = qobject_cast<Окно*>(QApplication::activeModalWidget());
            ASSERT_TRUE(окно);
            шаги(*окно);
        });
    }
    std::string том;
    Настройки_архива настройки;
};

TEST_F(RestoreCommand, RestoringWithTheMergedGroupCurrentOpensItAsStartUpDoes) {
    // Ten and eight workplaces: the merged month has eighteen, more than a
    // group's source-data tabs hold.
    Записать_группы({{"Первая группа сотрудников", 10, 12, 2}, {"Вторая группа", 8, 10, 1}}, 2025, 3);
    // The program's data always hold the personnel-number file: a restore refuses an archive without it.
    Создать_файл_табельных_номеров();
    TMainForm окно;
    окно.resize(1366, 768);
    окно.show();
    окно.Таймер_управления_кнопкамиTimer();
    В_окне<TForma_obedenit_grafiki>([](TForma_obedenit_grafiki& форма) {
        форма.Кнопка_выделить_все->click();
        форма.Кнопка_объединить_отмеченные_графики->click();
        форма.Кнопка_закрыть->click();
    });
    окно.Действие("Действие_объединить_графики")->trigger();
    ASSERT_EQ(Состояние_ядра.Запись_поддержки_каталога.Название_текущей_группы.str(), НАЗВАНИЕ_ОБЪЕДИНЕННОЙ_ГРУППЫ);
    const std::string архив = Имя_архивного_файла_тома(том);
    ASSERT_TRUE(Архивировать_папку(Папка_данных(), архив, настройки).успех);

    // An ordinary group becomes current: its source-data pages open.
    В_окне<TForma_gruppi_sotrudnikov>([](TForma_gruppi_sotrudnikov& форма) {
        форма.Таблица_с_группами_сотрудников->setCurrentCell(1, 1);
        форма.Кнопка_выбрать->click();
    });
    окно.Действие("Действие_группы_сотрудников")->trigger();
    auto* главный = окно.Набор_страниц_с_вкладками_главной_формы;
    ASSERT_EQ(Состояние_ядра.Запись_поддержки_каталога.Номер_текущей_группы, 1u);
    ASSERT_TRUE(главный->isTabEnabled(0));
    ASSERT_EQ(главный->currentIndex(), 0);

    bool восстановлено = false;
    В_окне<TMainForm_vosstanovlenie>([&](TMainForm_vosstanovlenie& форма) {
        форма.Кнопка_восстановить_данные->click();
        форма.Дождаться_задачи();
        восстановлено = форма.Надпись_полное_имя_архивного_файла->text() == ТЕКСТ_ВОССТАНОВЛЕНИЕ_УСПЕШНО;
        форма.Кнопка_закрыть->click();
    });
    окно.Настройки_архивирования = настройки;
    окно.Восстановить_из_архива(QString::fromStdString(архив));
    ASSERT_TRUE(восстановлено);
    EXPECT_TRUE(диалоги().показы.empty()) << диалоги().показы[0].текст;

    // As start-up shows the merged group: the results, nothing before them.
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Название_текущей_группы.str(), НАЗВАНИЕ_ОБЪЕДИНЕННОЙ_ГРУППЫ);
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Объединенный_график, 1);
    окно.Таймер_управления_кнопкамиTimer();
    EXPECT_FALSE(главный->isTabEnabled(0));
    EXPECT_EQ(главный->currentIndex(), 2);
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "С номерами смен");
    if (const char* папка = std::getenv("KORVAN_SCREENSHOT_DIR"))
        окно.grab().save(QString(папка) + "/restored-merged-main-window.png");
    Открыть_все_вкладки(окно, диалоги());

    // The same window as a fresh start shows.
    TMainForm заново;
    заново.resize(1366, 768);
    заново.show();
    заново.Таймер_управления_кнопкамиTimer();
    окно.Таймер_управления_кнопкамиTimer();
    auto* главный_заново = заново.Набор_страниц_с_вкладками_главной_формы;
    for (int i = 0; i < главный->count(); ++i)
        EXPECT_EQ(главный->isTabEnabled(i), главный_заново->isTabEnabled(i)) << i;
    EXPECT_EQ(главный->currentIndex(), главный_заново->currentIndex());
}


// A started program (December 2025 opened) with a volume to archive onto.
class RestoreDamagedNewest : public KorvanWindowTest {
protected:
    void SetUp() override {
        KorvanWindowTest::SetUp();
        том = home() + "/volume";
        настройки = Настройки_с_томом(том);
    }
    std::string том;
    Настройки_архива настройки;
};

// Where the program stands: the months and the commands as the timer shows them.
struct Положение {
    int планируемый, первый, последний;
    bool новый, кнопка_новый, предыдущий, следующий, последний_месяц, очистить, удалить_последний, составить;
    std::string строка_0, строка_1;
    bool operator==(const Положение&) const = default;
};
Положение Где_программа() {
    const auto& я = Состояние_ядра;
    const Состояние_управления с = Расчет_состояния_управления(Входы_из_глобального_состояния());
    return {я.Планируемый_год * 100 + я.Планируемый_месяц,
            я.Год_первого_файла * 100 + я.Месяц_первого_файла,
            я.Год_последнего_файла * 100 + я.Месяц_последнего_файла,
            с.новый, с.кнопка_новый, с.предыдущий, с.следующий, с.последний, с.очистить, с.удалить_последний,
            с.составить, с.строка_состояния_0, с.строка_состояния_1};
}
void PrintTo(const Положение& п, std::ostream* os) {
    *os << "planned " << п.планируемый << " first " << п.первый << " last " << п.последний << " new " << п.новый
        << " prev " << п.предыдущий << " next " << п.следующий << " status " << п.строка_0 << " / " << п.строка_1;
}
}  // namespace

// A backup whose group's newest month (February of three) is damaged, restored
// through the window: the program opens the month it reads (January) and
// stands where a start on the restored folder stands; "Начать новый месяц"
// waits for the newest month, and the closing writes January into January's
// file only: every month file holds its own month, the damaged one is left as
// it was, no month after it is made.
TEST_F(RestoreDamagedNewest, OpensTheMonthItReadsAsAStartDoesAndSavesNoMonthUnderAnotherName) {
    ASSERT_TRUE(Начать_новый_месяц({}));
    ASSERT_TRUE(Начать_новый_месяц({}));
    const std::string группа = Папка_текущей_группы();
    const std::string декабрь = Путь_к_файлу_месяца(группа, 2025, 12);
    const std::string январь = Путь_к_файлу_месяца(группа, 2026, 1);
    const std::string февраль = Путь_к_файлу_месяца(группа, 2026, 2);
    const std::string март = Путь_к_файлу_месяца(группа, 2026, 3);
    const QByteArray испорченный(1000, 'x');
    Записать_байты_файла(февраль, испорченный);
    const QByteArray байты_декабря = Байты_файла(декабрь);
    const std::string архив = Имя_архивного_файла_тома(том);
    ASSERT_TRUE(Архивировать_папку(Папка_данных(), архив, настройки).успех);
    ASSERT_EQ(Байты_файла(февраль), испорченный) << "the backup carries the damaged month";

    TMainForm окно;
    окно.resize(1366, 768);
    окно.show();
    окно.Таймер_управления_кнопкамиTimer();
    bool восстановлено = false;
    QTimer::singleShot(0, [&] {
        auto* форма = qobject_cast<TMainForm_vosstanovlenie*>(QApplication::activeModalWidget());
        ASSERT_TRUE(форма);
        форма->Кнопка_восстановить_данные->click();
        форма->Дождаться_задачи();
        // The damaged month is restored as it was in the backup, and said to be.
        восстановлено = форма->Надпись_полное_имя_архивного_файла->text().startsWith(ТЕКСТ_ВОССТАНОВЛЕНИЕ_УСПЕШНО);
        форма->Кнопка_закрыть->click();
    });
    диалоги().показы.clear();
    окно.Настройки_архивирования = настройки;
    окно.Восстановить_из_архива(QString::fromStdString(архив));
    ASSERT_TRUE(восстановлено);
    // The damaged month was told with its file.
    int о_феврале = 0;
    for (const auto& показ : диалоги().показы) о_феврале += показ.текст.find(февраль) != std::string::npos;
    EXPECT_EQ(о_феврале, 1) << ::testing::PrintToString(диалоги().тексты());

    окно.Таймер_управления_кнопкамиTimer();
    const Положение после_восстановления = Где_программа();
    EXPECT_EQ(после_восстановления.планируемый, 202601);
    EXPECT_EQ(после_восстановления.первый, 202512);
    EXPECT_EQ(после_восстановления.последний, 202602);
    EXPECT_FALSE(окно.Действие("Действие_новый_месяц")->isEnabled());

    // "Начать новый месяц" (the window's command and the command itself), an edit of January, the closing.
    окно.Действие("Действие_новый_месяц")->trigger();
    EXPECT_FALSE(Начать_новый_месяц({}));
    Состояние_ядра.Данные_текущей_группы.Дни_отпуска = 23;
    Состояние_ядра.Данные_изменены = 1;
    EXPECT_TRUE(окно.close());

    EXPECT_EQ(Байты_файла(декабрь), байты_декабря);
    EXPECT_EQ(Байты_файла(февраль), испорченный);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(март)));
    auto м = std::make_unique<тип_Данные_группы_на_месяц>();
    ASSERT_TRUE(Читать_файл_месяца(январь, *м));
    EXPECT_EQ(м->Дни_отпуска, 23);
    // Every month file that reads holds its own month (the reader checks the day count against the name).
    for (const int ключ : Месяцы_папки_группы(группа)) {
        if (ключ == 202602) continue;
        EXPECT_NO_THROW(Читать_файл_месяца(Путь_к_файлу_месяца(группа, ключ / 100, ключ % 100), *м)) << ключ;
    }

    // A start on the same folder stands where the restore stood.
    Освободить_единственный_экземпляр();
    Сбросить_состояние_связанных_модулей();
    ASSERT_EQ(Последовательность_запуска(), Итог_запуска::Продолжить);
    Показ_главного_окна();
    EXPECT_EQ(Где_программа(), после_восстановления);
}
