// The schedule wizard's window: the way through its steps, the lists it
// fills, the employee-count field that must be valid before the window
// closes, and step 9 against the real service on an ephemeral port.
// KORVAN_WIZARD_SHOTS names a folder for pictures of steps 1, 6 and 9.
#include <gtest/gtest.h>

#include "platform/ui/activity_indicator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTest>
#include <cstdlib>
#include <cstring>

#include "app/main_window.h"
#include "computation/ui/wizard_form.h"
#include "core/refresh.h"
#include "computation/ui/wizard_frames.h"
#include "core/data_files.h"
#include "core/file_io.h"
#include "core/core_state.h"
#include "core/startup_sequence.h"
#include "platform/clock.h"
#include "support/service_fixture.h"
#include "support/test_env.h"
#include "source_data/source_data_state.h"
#include "computation/computation_state.h"

namespace {

// Each test starts the program on a fixed day with the host variable removed; teardown destroys
// the wizard before the service stops.
class WizardForm : public KorvanStartedTest {
protected:
    void SetUp() override {
        KorvanStartedTest::SetUp();
        unsetenv("KORVAN_SERVICE_HOST");
        Запустить(2026, 1, 15);
    }
    void TearDown() override {
        форма.reset();
        служба_.остановить();
        unsetenv("KORVAN_SERVICE_PORT");
        KorvanStartedTest::TearDown();
    }

    void Открыть() {
        форма = std::make_unique<TForma_master_sostavleniia_grafikov>();
        // Counting these callbacks lets the tests check that the wizard asked once for the first
        // pages and once for the results.
        форма->На_первые_страницы = [this] { ++на_первые_страницы; };
        форма->На_результаты = [this] { ++на_результаты; };
        // The test at the end of a composed run checks that every employee has a nonzero entry in
        // Табельные_номера.
        форма->Табельные_номера = Номера_по_порядку(номер_);
        форма->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(форма.get()));
    }
    void Нажать(QAbstractButton* кнопка) {
        // Failing on a hidden or disabled button, instead of a click that does nothing, names the
        // button in the message.
        ASSERT_TRUE(кнопка->isVisible() && кнопка->isEnabled()) << кнопка->text().toStdString();
        QTest::mouseClick(кнопка, Qt::LeftButton);
    }
    // Steps 1, 2 and 4 with the offered answers, up to step 6.
    void До_шага_6() {
        // With the offered answers step 2 leads straight to step 4; step 3 is reached only with
        // brigades.
        Нажать(форма->Frame_master_0011->Кнопка_буду_составлять_график);
        Нажать(форма->Frame_master_0021->Кнопка_дальше);
        Нажать(форма->Frame_master_0041->Кнопка_дальше);
        ASSERT_EQ(форма->Текущий_шаг(), 6);
    }
    void Снимок(const char* имя) {
        const char* папка = std::getenv("KORVAN_WIZARD_SHOTS");
        // With no folder or an empty name no picture is taken; otherwise the folder is created and
        // the window saved as wizard-<name>.png.
        if (!папка || !*папка) return;
        QDir().mkpath(папка);
        форма->grab().save(QDir(папка).filePath(QString("wizard-%1.png").arg(имя)));
    }
    void Запустить_службу() {
        ASSERT_NO_FATAL_FAILURE(служба_.запустить());
        // The service is made known to the program through the fixture rather than through the
        // port variable.
        служба_.назвать_программе();
    }
    std::unique_ptr<тип_Данные_группы_на_месяц> Файл_месяца() const {
        auto м = std::make_unique<тип_Данные_группы_на_месяц>();
        EXPECT_TRUE(Читать_файл_месяца(Путь_к_файлу_месяца(Папка_текущей_группы(), Состояние_ядра.Планируемый_год,
                                                           Состояние_ядра.Планируемый_месяц),
                                       *м));
        return м;
    }

    Служба_теста служба_;
    std::unique_ptr<TForma_master_sostavleniia_grafikov> форма;
    int на_первые_страницы = 0, на_результаты = 0;
    i32 номер_ = 200000;
};

TEST_F(WizardForm, DefaultAnswersAreComposedAndWrittenBack) {
    Запустить_службу();
    Открыть();
    EXPECT_EQ(форма->Текущий_шаг(), 1);
    EXPECT_EQ(Состояние_исходных_данных.Мастер_открыт, 1);
    // The wizard opens at a fixed position with a fixed size.
    EXPECT_EQ(форма->pos(), QPoint(80, 140));
    EXPECT_EQ(форма->size(), QSize(800, 532));
    Снимок("step1");

    До_шага_6();
    EXPECT_EQ(на_первые_страницы, 1);
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Политика_замены_рабочих_мест, 1);
    EXPECT_EQ(Состояние_вычисления.Мастер_изменил_данные, 1);
    auto* шаг_6 = форма->Frame_master_0061;
    // Four shift counts; the current index is the count minus one, so index 0 means one shift.
    EXPECT_EQ(шаг_6->Комбинированный_список_количество_смен_для_работы->count(), 4);
    EXPECT_EQ(шаг_6->Комбинированный_список_количество_смен_для_работы->currentIndex(),
              Состояние_ядра.Данные_текущей_группы.Количество_смен - 1);
    // Here the index is the count itself, so index 0 means no required days off.
    EXPECT_EQ(шаг_6->Комбинированный_список_количество_обязательных_выходных->currentIndex(),
              Состояние_ядра.Данные_текущей_группы.Количество_обязательных_выходных);
    Снимок("step6");

    // 6 -> 7 -> 6 -> 7: the workplace list is filled afresh each time.
    auto* список_мест = форма->Frame_master_0071->Комбинированный_список_количество_рабочих_мест_предприятия;
    Нажать(шаг_6->Кнопка_дальше);
    EXPECT_EQ(форма->Текущий_шаг(), 7);
    Нажать(форма->Frame_master_0071->Кнопка_назад);
    EXPECT_EQ(форма->Текущий_шаг(), 6) << "several shifts: back to step 6";
    Нажать(шаг_6->Кнопка_дальше);
    // Twelve padded entries, index equal to the workplace count minus one.
    EXPECT_EQ(список_мест->count(), 12);
    EXPECT_EQ(список_мест->itemText(0), "  1");
    EXPECT_EQ(список_мест->currentIndex(), Состояние_ядра.Данные_текущей_группы.Количество_рабочих_мест - 1);

    Нажать(форма->Frame_master_0071->Кнопка_дальше);
    ASSERT_EQ(форма->Текущий_шаг(), 8);
    auto* шаг_8 = форма->Frame_master_0081;
    // Step 8 offers the recommended count and shows the minimum under the field.
    EXPECT_EQ(шаг_8->Поле_редактирования_количества_сотрудников->text().toInt(),
              Состояние_вычисления.Рекомендованное_количество_мастера);
    EXPECT_EQ(шаг_8->Надпись_минимум->text(),
              QString("Минимум: %1").arg(Состояние_вычисления.Минимальное_количество_мастера));
    Снимок("step8");
    Нажать(шаг_8->Кнопка_дальше);
    ASSERT_EQ(форма->Текущий_шаг(), 9);
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Количество_сотрудников,
              Состояние_вычисления.Рекомендованное_количество_мастера);

    auto* шаг_9 = форма->Frame_master_0091;
    EXPECT_TRUE(шаг_9->Строки_вывода().isEmpty());
    Состояние_ядра.Можно_составлять_график = 1;
    Нажать(шаг_9->Кнопка_решить_задачу);
    // "Назад" is disabled as soon as the exchange starts.
    EXPECT_FALSE(шаг_9->Кнопка_назад->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !шаг_9->Идет_связь(); }, 30000));
    const QStringList строки = шаг_9->Строки_вывода();
    ASSERT_GE(строки.size(), 4);
    // Unlike the solve form, step 9 runs the source checks first and reports them before any
    // connection line.
    EXPECT_EQ(строки.first(), "Проверяю исходные данные задачи ...");
    EXPECT_EQ(строки[1], "Исходные данные проверены ...");
    EXPECT_EQ(строки.mid(строки.size() - 2), (QStringList{"Задача успешно решена ...", QString(25, '-')}));
    EXPECT_EQ(на_результаты, 1);
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "С номерами смен");
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.График_составлен, 1);
    // After a success in the wizard the flag stays at 1.
    EXPECT_EQ(Состояние_ядра.Можно_составлять_график, 1);
    EXPECT_FALSE(шаг_9->Кнопка_решить_задачу->isEnabled());
    EXPECT_FALSE(шаг_9->Кнопка_назад->isEnabled());
    EXPECT_TRUE(шаг_9->Кнопка_закрой_меня->isEnabled());
    EXPECT_FALSE(шаг_9->Индикатор_активности->isAnimating());
    for (int e = 1; e <= Состояние_ядра.Данные_текущей_группы.Количество_сотрудников; ++e)
        ASSERT_NE(Состояние_ядра.Данные_текущей_группы.Табельные_номера[e], 0);
    Снимок("step9");

    const auto составленный = std::make_unique<тип_Данные_группы_на_месяц>(Состояние_ядра.Данные_текущей_группы);
    Нажать(шаг_9->Кнопка_закрой_меня);
    EXPECT_FALSE(форма->isVisible());
    EXPECT_EQ(Состояние_исходных_данных.Мастер_открыт, 0);
    // Closing saves the composed month byte for byte.
    EXPECT_EQ(std::memcmp(Файл_месяца().get(), составленный.get(), sizeof *составленный), 0);
}

TEST_F(WizardForm, EmployeeCountFieldMustBeValidBeforeClosing) {
    Открыть();
    До_шага_6();
    Нажать(форма->Frame_master_0061->Кнопка_дальше);
    Нажать(форма->Frame_master_0071->Кнопка_дальше);
    auto* шаг_8 = форма->Frame_master_0081;
    auto* поле = шаг_8->Поле_редактирования_количества_сотрудников;
    поле->setFocus();
    поле->selectAll();
    QTest::keyClick(поле, Qt::Key_Backspace);
    // Letters and the minus sign are refused, so the field stays empty and is marked as unchecked.
    QTest::keyClicks(поле, "a-");  // dropped
    EXPECT_EQ(поле->text(), "");
    EXPECT_EQ(Состояние_вычисления.Поле_количества_сотрудников_не_проверено, 1);

    // The wizard refuses to close while the field is empty and tells the user to enter a count.
    EXPECT_FALSE(форма->close());
    EXPECT_TRUE(форма->isVisible());
    ASSERT_FALSE(диалоги().показы.empty());
    EXPECT_EQ(диалоги().показы.back().текст, "Введите количество сотрудников.");
    Нажать(шаг_8->Кнопка_дальше);
    EXPECT_EQ(форма->Текущий_шаг(), 8) << "no step on with an empty field";
    Нажать(шаг_8->Кнопка_назад);
    EXPECT_EQ(форма->Текущий_шаг(), 8);

    // 999 is replaced by 562 when the field is left; "Дальше" then takes 562.
    поле->setFocus();
    QTest::keyClicks(поле, "999");
    QTest::keyClick(поле, Qt::Key_Return);
    EXPECT_EQ(поле->text(), "562");
    EXPECT_EQ(диалоги().показы.back().текст, "По условию задачи количество сотрудников не должно быть больше 562.");
    Нажать(шаг_8->Кнопка_дальше);
    EXPECT_EQ(форма->Текущий_шаг(), 9);
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Количество_сотрудников, 562);

    // One data month: "Назад" of step 9 leads to step 8; several: to step 1.
    Нажать(форма->Frame_master_0091->Кнопка_назад);
    EXPECT_EQ(форма->Текущий_шаг(), 8);
    поле->setFocus();
    поле->selectAll();
    QTest::keyClicks(поле, "0");
    QTest::keyClick(поле, Qt::Key_Return);
    EXPECT_EQ(поле->text().toInt(), Состояние_вычисления.Минимальное_количество_мастера)
        << "0 is replaced by the minimum";
    EXPECT_EQ(Состояние_вычисления.Поле_количества_сотрудников_не_проверено, 1);
    Нажать(шаг_8->Кнопка_дальше);
    EXPECT_EQ(форма->Текущий_шаг(), 9);
    // A later last year means more than one data month, so "Назад" on step 9 leads to step 1.
    Состояние_ядра.Год_последнего_файла = Состояние_ядра.Год_первого_файла + 1;
    Нажать(форма->Frame_master_0091->Кнопка_назад);
    EXPECT_EQ(форма->Текущий_шаг(), 1);

    // Declining on step 1 closes the wizard; since the wizard changed the data, the month is saved
    // with the minimum count.
    Нажать(форма->Frame_master_0011->Кнопка_спасибо_не_нужно);
    EXPECT_FALSE(форма->isVisible());
    EXPECT_EQ(Файл_месяца()->Количество_сотрудников, Состояние_вычисления.Минимальное_количество_мастера)
        << "the month is saved when the wizard has changed it";
}

TEST_F(WizardForm, OneShiftGoesThroughStep5) {
    Открыть();
    До_шага_6();
    auto* смены = форма->Frame_master_0061->Комбинированный_список_количество_смен_для_работы;
    смены->setCurrentIndex(0);
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Количество_смен, 1);
    Нажать(форма->Frame_master_0061->Кнопка_дальше);
    ASSERT_EQ(форма->Текущий_шаг(), 5);
    auto* длительность = форма->Frame_master_0051->Комбинированный_список_время_работы_организации;
    // For one shift step 5 lists 39 durations, with "   24:00" offered first.
    EXPECT_EQ(длительность->count(), 39);
    EXPECT_EQ(длительность->currentText(), "   24:00");
    длительность->setCurrentIndex(7);
    // Choosing index 7 must store 8 h 30 min as the current group's first shift length.
    const long г = Состояние_ядра.Запись_поддержки_каталога.Номер_текущей_группы;
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Времена_смен_групп[г].Продолжительность_смены_часы[1], 8);
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Времена_смен_групп[г].Продолжительность_смены_минуты[1], 30);
    Нажать(форма->Frame_master_0051->Кнопка_дальше);
    ASSERT_EQ(форма->Текущий_шаг(), 7);
    Нажать(форма->Frame_master_0071->Кнопка_назад);
    EXPECT_EQ(форма->Текущий_шаг(), 5) << "one shift: back to step 5";
}

TEST_F(WizardForm, BrigadesLeadToTheDeadEnd) {
    Открыть();
    Нажать(форма->Frame_master_0011->Кнопка_буду_составлять_график);
    // Choosing brigades sends step 2 on to step 3, which only leads back or to closing, and leaves
    // the data unchanged.
    форма->Frame_master_0021->Переключатель_для_бригад->setChecked(true);
    Нажать(форма->Frame_master_0021->Кнопка_дальше);
    EXPECT_EQ(форма->Текущий_шаг(), 3);
    EXPECT_EQ(Состояние_вычисления.Мастер_изменил_данные, 0);
    Нажать(форма->Frame_master_0031->Кнопка_назад);
    EXPECT_EQ(форма->Текущий_шаг(), 2);
    Нажать(форма->Frame_master_0021->Кнопка_дальше);
    Нажать(форма->Frame_master_0031->Кнопка_закрыть);
    EXPECT_FALSE(форма->isVisible());
    EXPECT_EQ(Состояние_исходных_данных.Мастер_открыт, 0);
}

TEST_F(WizardForm, SilentServiceTimesOutAndNoNetworkStopsBeforeTheChecks) {
    QTcpServer немой;  // takes the connection and never answers
    ASSERT_TRUE(немой.listen(QHostAddress::LocalHost, 0));
    setenv("KORVAN_SERVICE_PORT", std::to_string(немой.serverPort()).c_str(), 1);
    Открыть();
    форма->Предел_связи = std::chrono::milliseconds(1500);
    До_шага_6();
    Нажать(форма->Frame_master_0061->Кнопка_дальше);
    Нажать(форма->Frame_master_0071->Кнопка_дальше);
    Нажать(форма->Frame_master_0081->Кнопка_дальше);
    auto* шаг_9 = форма->Frame_master_0091;
    // The day counter before the exchange, to show that a time-out leaves it alone.
    const auto до_обмена_счетчик = Состояние_ядра.Данные_текущей_группы.Счетчик_дней_расписания;
    Нажать(шаг_9->Кнопка_решить_задачу);
    ASSERT_TRUE(шаг_9->Идет_связь());
    EXPECT_FALSE(форма->close()) << "no closing while the exchange runs";
    EXPECT_TRUE(форма->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !шаг_9->Идет_связь(); }, 10000));
    const QStringList строки = шаг_9->Строки_вывода();
    EXPECT_EQ(строки.mid(строки.size() - 2), (QStringList{"Прервана по времени связь с «Облаком» расчета расписаний.",
                                                       "Попробуйте через несколько минут связаться еще раз ..."}));
    шаг_9->Дождаться_задачи();
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.График_составлен, 0);
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Счетчик_дней_расписания, до_обмена_счетчик);
    EXPECT_TRUE(шаг_9->Кнопка_закрой_меня->isEnabled());
    EXPECT_FALSE(шаг_9->Кнопка_решить_задачу->isEnabled());
    // A fresh wizard for the no-network half, so nothing from the timed-out exchange carries over.
    форма.reset();

    Открыть();
    форма->Проверка_сети = [] { return false; };
    До_шага_6();
    Нажать(форма->Frame_master_0061->Кнопка_дальше);
    Нажать(форма->Frame_master_0071->Кнопка_дальше);
    Нажать(форма->Frame_master_0081->Кнопка_дальше);
    Нажать(форма->Frame_master_0091->Кнопка_решить_задачу);
    // The check line comes first, then the network message; no connection line follows.
    EXPECT_EQ(форма->Frame_master_0091->Строки_вывода(),
              (QStringList{"Проверяю исходные данные задачи ...",
                           "Для соединения с «Облаком» нужна связь с сетью Интернет ...",
                           "Ваш компьютер не подключен к сети Интернет ...", "Исправьте неполадку и попробуйте еще раз."}));
    EXPECT_TRUE(форма->Frame_master_0091->Кнопка_закрой_меня->isEnabled());
    EXPECT_FALSE(форма->Frame_master_0091->Кнопка_решить_задачу->isEnabled());
}

TEST_F(WizardForm, MainWindowCommandIsLiveInAFirstMonthNotComposed) {
    {
        TMainForm w;
        QAction* мастер = w.Действие("Действие_вызов_мастера_составления_графиков");
        // The command shows only while the planned month is the group's first one and is not
        // composed; each timer tick re-evaluates it.
        w.Таймер_управления_кнопкамиTimer();
        EXPECT_TRUE(мастер->isVisible());
        EXPECT_TRUE(мастер->isEnabled());
        Состояние_ядра.Данные_текущей_группы.График_составлен = 1;
        w.Таймер_управления_кнопкамиTimer();
        EXPECT_FALSE(мастер->isVisible());
        EXPECT_FALSE(мастер->isEnabled());
        Состояние_ядра.Данные_текущей_группы.График_составлен = 0;
        Состояние_ядра.Год_первого_файла = Состояние_ядра.Планируемый_год - 1;  // an older month: not the group's first
        w.Таймер_управления_кнопкамиTimer();
        EXPECT_FALSE(мастер->isEnabled());
    }
    // The inner scope destroys the main window before the tab table is cleared.
    Очистить_таблицу_вкладок();
}

}  // namespace
