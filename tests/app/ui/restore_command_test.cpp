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
#include "core/archive_data.h"
#include "core/core_state.h"
#include "core/merged_groups.h"
#include "core/merged_table.h"
#include "core/personnel_numbers.h"
#include "core/refresh.h"
#include "core/ui/archive_windows.h"
#include "core/ui/groups_forms.h"
#include "core/ui/merge_form.h"
#include "core/ui/tab_frame.h"
#include "five_two/five_two_files.h"
#include "platform/ui/color_grid.h"
#include "platform/ui/veto_tab_widget.h"
#include "support/main_window_pages.h"

namespace {

class RestoreCommand : public MergeGroupsTest {
protected:
    void SetUp() override {
        MergeGroupsTest::SetUp();
        том = home() + "/volume";
        QDir().mkpath(QString::fromStdString(том));
        const std::string т = том;
        Установить_источник_томов([т] { return Тома_для_архивирования{{{т, "Данные", {}}}, {}}; });
        Установить_проверку_файлов_модуля(Проверка_файлов_графика_52());
    }
    void TearDown() override {
        Установить_проверку_файлов_модуля({});
        Установить_источник_томов(nullptr);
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
    ASSERT_TRUE(Архивировать_папку(Папка_данных(), архив).успех);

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

}  // namespace
