/*
 * Exercises the organisation working-hours tab against a June 2026 month whose planned month is
 * also the first and last file month, so it counts as a first month. SetUp writes the month and
 * group 1's shift times, break and night hours into the support record before activate fills the
 * tab. Each test changes one widget and checks the global month data, the support record, the
 * change flags, the Gantt bars and the dialogs. A refused edit is expected to show a text, put its
 * widget back on the last accepted item and leave the data as it was.
 */
#include "source_data/ui/org_hours_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../month_fixture.h"
#include "core/control_state.h"
#include "core/globals.h"
#include "platform/ui/color_grid.h"
#include "platform/ui/gantt_chart.h"
#include "source_data/planning_days.h"
#include "core/shift_times.h"
#include "support/test_env.h"

namespace {

// As the checks below show, ЗЕЛЕНЫЙ marks a half hour covered by a shift on a working day and
// КРАСНЫЙ one that is not.
constexpr unsigned ЗЕЛЕНЫЙ = 0x197D61;
constexpr unsigned КРАСНЫЙ = 0xCD2122;

class OrgHoursFrameTest : public KorvanTest {
protected:
    void SetUp() override {
        KorvanTest::SetUp();
        // Sunday is made a day off here, so its fills and checkbox differ from those of the other
        // days.
        Данные_текущей_группы = *Небольшой_месяц();  // June 2026, two shifts
        Данные_текущей_группы.Рабочие_дни_недели[7] = 0;
        Планируемый_год = Год_первого_файла = Год_последнего_файла = 2026;
        Планируемый_месяц = Месяц_первого_файла = Месяц_последнего_файла = 6;
        auto& п = Запись_поддержки_каталога;
        п.Номер_текущей_группы = 1;
        // The tab's shift lists and bars are filled from these times when it is activated, so they
        // must be in place before the tab is built.
        Расчет_временных_характеристик_смен(2, п, 1);
        п.Перерыв_для_отдыха_и_питания[1] = 60;
        п.Ночное_время_начало_часы = 22;
        п.Ночное_время_окончание_часы = 6;
        вкладка = std::make_unique<TFrame_vkladki_vremya_raboti_organizasii>();
        вкладка->resize(1366, 600);
        вкладка->show();
        Показать_вкладку();
    }
    void TearDown() override {
        вкладка.reset();
        KorvanTest::TearDown();
    }
    void Показать_вкладку() {
        // Zeroes the first-paint counter before each activate; activate must succeed, or the test
        // stops.
        Счетчик_первой_отрисовки_вкладок = 0;
        ASSERT_TRUE(вкладка->activate());
    }
    // Shifts are numbered from 1 and the list vectors from 0.
    QComboBox* Начало(int s) const { return вкладка->Выпадающие_списки_начала_смен[s - 1]; }
    QComboBox* Окончание(int s) const { return вкладка->Выпадающие_списки_окончания_смен[s - 1]; }
    // Each shown shift has a start list and an end list, so the result is twice the number of
    // shown shifts, at most 8.
    int Видимых_списков() const {
        int n = 0;
        for (int s = 1; s <= 4; ++s) n += !Начало(s)->isHidden() + !Окончание(s)->isHidden();
        return n;
    }
    const тип_Времена_смен_группы& Времена() const { return Запись_поддержки_каталога.Времена_смен_групп[1]; }
    // диалоги() is not const, hence the cast.
    std::vector<std::string> Тексты() const { return const_cast<OrgHoursFrameTest*>(this)->диалоги().тексты(); }

    std::unique_ptr<TFrame_vkladki_vremya_raboti_organizasii> вкладка;
};

TEST_F(OrgHoursFrameTest, ЗаполнениеИзМесяца) {
    auto& в = *вкладка;
    EXPECT_EQ(Название_текущей_вкладки, "Время работы организации");
    EXPECT_EQ(Вкладка_заполнена, 1);
    EXPECT_EQ(в.Надпись_таблица_время_работы_организации->text(), "Таблица времени работы организации (Июнь 2026)");
    const ColorGrid& сетка = *в.Таблица_время_работы_организации;
    // The 49 rows are the header and 48 half hours; the 8 columns are the row label and seven
    // weekdays.
    ASSERT_EQ(сетка.rowCount(), 49);
    ASSERT_EQ(сетка.columnCount(), 8);
    EXPECT_EQ(сетка.text(0, 1), "  Пн");
    EXPECT_EQ(сетка.text(0, 7), "  Вс");
    // Two shifts 08:00-20:00 and 20:00-08:00 cover the whole day; Sunday is a day off.
    EXPECT_EQ(сетка.fill(1, 1), ЗЕЛЕНЫЙ);
    EXPECT_EQ(сетка.fill(48, 6), ЗЕЛЕНЫЙ);
    EXPECT_EQ(сетка.fill(20, 7), КРАСНЫЙ);
    // A day checkbox is checked for a day off: Saturday works, Sunday does not.
    EXPECT_FALSE(в.Флажок_суббота->isChecked());
    EXPECT_TRUE(в.Флажок_воскресенье->isChecked());
    EXPECT_FALSE(в.Включатель_рижима_график_два_через_два->isChecked());
    // The shift-count index is the count minus one, so index 1 means two shifts.
    EXPECT_EQ(в.Комбинированный_список_количество_смен_для_работы->count(), 4);
    EXPECT_EQ(в.Комбинированный_список_количество_смен_для_работы->itemText(3), "    4");
    EXPECT_EQ(в.Комбинированный_список_количество_смен_для_работы->currentIndex(), 1);
    EXPECT_EQ(в.Комбинированный_список_количество_обязательных_выходных->currentIndex(), 0);
    EXPECT_EQ(в.Выпадающий_список_перерыв_для_отдыха_и_питания->currentText(), "    01:00");
    EXPECT_EQ(в.Выпадающий_список_ночное_время_с->currentText(), "    22:00");
    EXPECT_EQ(в.Выпадающий_список_ночное_время_до->currentText(), "    06:00");
    EXPECT_EQ(в.Надпись_заданная_продолжительность_рабочего_дня->text(),
              "Заданная продолжительность суточного планирования = 24:00");
    EXPECT_EQ(Видимых_списков(), 4);
    // The shift lists step by half an hour from 00:00: index 16 is 08:00, 17 is 08:30 and 40 is
    // 20:00.
    EXPECT_EQ(Начало(1)->count(), 48);
    EXPECT_EQ(Начало(1)->itemText(17), "   08:30");
    EXPECT_EQ(Начало(1)->currentIndex(), 16);
    EXPECT_EQ(Окончание(1)->currentIndex(), 40);
    EXPECT_EQ(Начало(2)->currentIndex(), 40);
    EXPECT_EQ(Окончание(2)->currentIndex(), 16);
    // Bar times are minutes from the first day's midnight, so the second shift, 20:00 to 08:00 of
    // the next day, runs from 1200 to 1920.
    ASSERT_EQ(в.Компонент_Гантт->bars().size(), 2u);
    EXPECT_EQ(в.Компонент_Гантт->bars()[1].label, "2-я смена");
    EXPECT_EQ(в.Компонент_Гантт->bars()[1].start, 1200);
    EXPECT_EQ(в.Компонент_Гантт->bars()[1].end, 1920);
    // Bar height depends on the number of bars: 22 for one, 19 for two, 14 for three.
    EXPECT_EQ(в.Компонент_Гантт->barHeight(), 19);
    EXPECT_TRUE(в.Переключатель_первые_сутки->isChecked());

    if (const char* снимок = std::getenv("KORVAN_SCREENSHOT")) вкладка->grab().save(снимок);
}

TEST_F(OrgHoursFrameTest, КоличествоСменПерестраиваетДиаграммуИСписки) {
    // Index 2 means three shifts; the third ends at hour 32, which is 08:00 of the next day.
    вкладка->Комбинированный_список_количество_смен_для_работы->setCurrentIndex(2);
    EXPECT_EQ(Данные_текущей_группы.Количество_смен, 3);
    EXPECT_EQ(Времена().Окончание_смены_часы[3], 32);
    EXPECT_EQ(вкладка->Компонент_Гантт->bars().size(), 3u);
    EXPECT_EQ(вкладка->Компонент_Гантт->barHeight(), 14);
    EXPECT_EQ(Видимых_списков(), 6);
    EXPECT_EQ(Окончание(2)->currentIndex(), 0);  // 16:00-24:00 ends at 00:00
    // A change of the shift count sets the support-data flag and clears the checked flag, with no
    // dialog.
    EXPECT_EQ(Данные_поддержки_изменены, 1);
    EXPECT_EQ(Исходные_данные_проверены, 0);
    EXPECT_TRUE(Тексты().empty());
}

TEST_F(OrgHoursFrameTest, ПравкаВремениСмены) {
    // Start 20:00 for 08:00-20:00: no duration, refused and put back.
    Начало(1)->setCurrentIndex(40);
    ASSERT_EQ(Тексты().size(), 1u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Сообщение_об_ошибке);
    EXPECT_EQ(Тексты()[0], "В этом случае продолжительность 1-й смены будет меньше 4-х часов, что недопустимо.");
    // The list returns to index 16, the start stays at 8 hours and the support flag stays 0.
    EXPECT_EQ(Начало(1)->currentIndex(), 16);
    EXPECT_EQ(Времена().Начало_смены_часы[1], 8);
    EXPECT_EQ(Данные_поддержки_изменены, 0);

    // End 06:00 of the second day: accepted.
    вкладка->Переключатель_вторые_сутки->setChecked(true);
    Окончание(1)->setCurrentIndex(12);
    EXPECT_EQ(Тексты().size(), 1u);
    // Hours past midnight count on from 24, so 06:00 of the next day is 30 and 30 − 8 gives 22
    // hours; the bar ends at 1800 minutes.
    EXPECT_EQ(Времена().Окончание_смены_часы[1], 30);
    EXPECT_EQ(Времена().Продолжительность_смены_часы[1], 22);
    EXPECT_EQ(Окончание(1)->currentIndex(), 12);
    EXPECT_EQ(вкладка->Компонент_Гантт->bars()[0].end, 30 * 60);
    EXPECT_EQ(Данные_поддержки_изменены, 1);
    // The next refusal goes back to the accepted item.
    Окончание(1)->setCurrentIndex(20);  // 10:00 next day: the day's span exceeds 24 hours
    EXPECT_EQ(Тексты().back(),
              "Максимально допустимая продолжительность суточного планирования может составлять не более 24-х часов.");
    // Index 12 was the last accepted end, so the list returns to it, not to the original 40.
    EXPECT_EQ(Окончание(1)->currentIndex(), 12);
}

TEST_F(OrgHoursFrameTest, НочноеВремя) {
    auto* с = вкладка->Выпадающий_список_ночное_время_с;
    // ответить(1) queues a confirming answer for the next question; the start list steps by half
    // an hour from 20:00, so index 2 is 21:00.
    диалоги().ответить(1);
    с->setCurrentIndex(2);  // 21:00, confirmed
    ASSERT_EQ(Тексты().size(), 1u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Подтверждение_операции);
    EXPECT_EQ(Тексты()[0],
              "Начало и окончание ночного времени определено законодательно. Подтвердите выполнение операции, если Вы "
              "недовольны законом или откажитесь от нее.");
    EXPECT_EQ(Запись_поддержки_каталога.Ночное_время_начало_часы, 21);
    // Choosing 22:00 asks nothing, so no text is added.
    с->setCurrentIndex(4);  // 22:00 asks nothing
    EXPECT_EQ(Тексты().size(), 1u);
    EXPECT_EQ(Запись_поддержки_каталога.Ночное_время_начало_часы, 22);
    // With no answer queued, the confirmation is declined, and both the list and the record go
    // back to 22:00.
    с->setCurrentIndex(3);  // 21:30, refused
    EXPECT_EQ(Тексты().size(), 2u);
    EXPECT_EQ(с->currentIndex(), 4);
    EXPECT_EQ(Запись_поддержки_каталога.Ночное_время_начало_часы, 22);
    EXPECT_EQ(Запись_поддержки_каталога.Ночное_время_начало_минуты, 0);

    auto* до = вкладка->Выпадающий_список_ночное_время_до;
    диалоги().ответить(1);
    // A confirmed change of the night end gives 08:30, stored as hours and minutes.
    до->setCurrentIndex(7);
    EXPECT_EQ(Запись_поддержки_каталога.Ночное_время_окончание_часы, 8);
    EXPECT_EQ(Запись_поддержки_каталога.Ночное_время_окончание_минуты, 30);
}

TEST_F(OrgHoursFrameTest, ПерерывИСнятиеОграничения) {
    // Index 4 gives a 120-minute break; the break is kept in the support record, so the support
    // flag is set.
    вкладка->Выпадающий_список_перерыв_для_отдыха_и_питания->setCurrentIndex(4);
    EXPECT_EQ(Запись_поддержки_каталога.Перерыв_для_отдыха_и_питания[1], 120);
    EXPECT_EQ(Данные_поддержки_изменены, 1);
    const u64 счетчик = Счетчик_изменений_данных.load();
    // The daily-limit switch belongs to the month data, so it sets Данные_изменены and advances
    // the change counter.
    вкладка->Включатель_снятия_ограничения_суточного_планирования->click();
    EXPECT_EQ(Данные_текущей_группы.Снять_ограничение_суточного_планирования, 1);
    EXPECT_EQ(Данные_изменены, 1);
    EXPECT_GT(Счетчик_изменений_данных.load(), счетчик);
}

TEST_F(OrgHoursFrameTest, ВыходныеВПозднемМесяцеПредупреждают) {
    // A first file in May makes June a later month, where a change of mandatory days off is
    // accepted but warns.
    Месяц_первого_файла = 5;
    вкладка->Комбинированный_список_количество_обязательных_выходных->setCurrentIndex(1);
    EXPECT_EQ(Данные_текущей_группы.Количество_обязательных_выходных, 1);
    ASSERT_EQ(Тексты().size(), 1u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Предупреждение);
    EXPECT_EQ(Тексты()[0],
              "Количество обязательных выходных после последней смены изменено. Не забудьте, если это необходимо, "
              "заново рассчитать оптимальное количество сотрудников.");
}

TEST_F(OrgHoursFrameTest, СубботаИРежимОднаСмена) {
    // The click marks Saturday as a day off, repaints its column and removes the four Saturdays
    // from the planning days.
    вкладка->Флажок_суббота->click();
    EXPECT_EQ(Данные_текущей_группы.Рабочие_дни_недели[6], 0);
    EXPECT_EQ(вкладка->Таблица_время_работы_организации->fill(20, 6), КРАСНЫЙ);
    EXPECT_EQ(Количество_дней_планирования, 22);  // June 2026 without its 4 Saturdays and 4 Sundays

    // Two-by-two mode makes every weekday a working day, clears both checkboxes and drops to one
    // shift ending at 20:00 with a single taller bar. Sunday's row 20 now falls inside that shift
    // while row 1 does not, and all 30 days of June are planned.
    вкладка->Включатель_рижима_график_два_через_два->click();
    const auto& м = Данные_текущей_группы;
    EXPECT_EQ(м.Режим_два_через_два, 1);
    EXPECT_EQ(м.Рабочие_дни_недели[6], 1);
    EXPECT_EQ(м.Рабочие_дни_недели[7], 1);
    EXPECT_FALSE(вкладка->Флажок_суббота->isChecked());
    EXPECT_FALSE(вкладка->Флажок_воскресенье->isChecked());
    EXPECT_EQ(вкладка->Комбинированный_список_количество_смен_для_работы->currentIndex(), 0);
    EXPECT_EQ(вкладка->Компонент_Гантт->bars().size(), 1u);
    EXPECT_EQ(вкладка->Компонент_Гантт->barHeight(), 22);
    EXPECT_EQ(Видимых_списков(), 2);
    EXPECT_EQ(Окончание(1)->currentIndex(), 40);
    EXPECT_EQ(вкладка->Таблица_время_работы_организации->fill(20, 7), ЗЕЛЕНЫЙ);
    EXPECT_EQ(вкладка->Таблица_время_работы_организации->fill(1, 7), КРАСНЫЙ);
    EXPECT_EQ(Количество_дней_планирования, 30);
    EXPECT_TRUE(Тексты().empty());
}

TEST_F(OrgHoursFrameTest, РассчитанныйМесяцОтказывает) {
    // refill fills the tab for a computed month before the snapshots are taken.
    Данные_текущей_группы.График_составлен = 1;
    вкладка->refill();
    const auto до = std::make_unique<тип_Данные_группы_на_месяц>(Данные_текущей_группы);
    const auto поддержка_до = std::make_unique<тип_Запись_поддержки_каталога>(Запись_поддержки_каталога);
    // Each of the three edits is refused with the same text and its widget is put back: Saturday
    // stays unchecked, the shift count stays at index 1 and the end stays at 40.
    вкладка->Флажок_суббота->click();
    EXPECT_FALSE(вкладка->Флажок_суббота->isChecked());
    вкладка->Комбинированный_список_количество_смен_для_работы->setCurrentIndex(3);
    EXPECT_EQ(вкладка->Комбинированный_список_количество_смен_для_работы->currentIndex(), 1);
    Окончание(1)->setCurrentIndex(38);
    EXPECT_EQ(Окончание(1)->currentIndex(), 40);
    const std::string отказ = "График за этот месяц уже рассчитан. Редактирование этих данных невозможно.";
    EXPECT_EQ(Тексты(), (std::vector<std::string>{отказ, отказ, отказ}));
    // memcmp checks that neither structure differs from its snapshot in any byte.
    EXPECT_EQ(std::memcmp(до.get(), &Данные_текущей_группы, sizeof *до), 0);
    EXPECT_EQ(std::memcmp(поддержка_до.get(), &Запись_поддержки_каталога, sizeof *поддержка_до), 0);
}

TEST_F(OrgHoursFrameTest, ОбработчикиМолчатВоВремяЗаполнения) {
    // With Вкладка_заполнена at 0, the handlers treat the changes as coming from a fill and ignore
    // them: no data change and no dialog.
    Вкладка_заполнена = 0;
    вкладка->Комбинированный_список_количество_смен_для_работы->setCurrentIndex(3);
    вкладка->Флажок_суббота->click();
    Начало(1)->setCurrentIndex(40);
    EXPECT_EQ(Данные_текущей_группы.Количество_смен, 2);
    EXPECT_EQ(Данные_текущей_группы.Рабочие_дни_недели[6], 1);
    EXPECT_TRUE(Тексты().empty());
}

TEST_F(OrgHoursFrameTest, СостояниеУправления) {
    // Each case gives the control-state inputs and the expected enabled state of each widget
    // group; the break list and the limit switch stay enabled in every case.
    struct Случай {
        const char* имя;
        bool составлен, первый, два_через_два;
        bool режим, смены, выходные, дни, списки;
    };
    const std::vector<Случай> случаи = {
        {"первый месяц", false, true, false, true, true, true, true, true},
        {"первый месяц, одна смена", false, true, true, true, false, false, false, true},
        {"поздний месяц", false, false, false, false, false, true, true, true},
        {"рассчитан", true, true, false, false, false, false, false, false},
    };
    for (const Случай& с : случаи) {
        SCOPED_TRACE(с.имя);
        Входы_состояния_управления в;
        в.планируемый_год = в.год_первого = в.год_последнего = 2026;
        в.планируемый_месяц = в.месяц_последнего = 6;
        // June is the first month only when the first file month is also 6.
        в.месяц_первого = с.первый ? 6 : 5;
        в.составлен = с.составлен;
        в.два_через_два = с.два_через_два;
        в.количество_смен = 2;
        вкладка->Применить_состояние_управления(Расчет_состояния_управления(в));
        EXPECT_EQ(вкладка->Включатель_рижима_график_два_через_два->isEnabled(), с.режим);
        EXPECT_EQ(вкладка->Комбинированный_список_количество_смен_для_работы->isEnabled(), с.смены);
        EXPECT_EQ(вкладка->Комбинированный_список_количество_обязательных_выходных->isEnabled(), с.выходные);
        EXPECT_EQ(вкладка->Флажок_суббота->isEnabled(), с.дни);
        EXPECT_EQ(вкладка->Флажок_воскресенье->isEnabled(), с.дни);
        EXPECT_EQ(вкладка->Группа_переключателей_вкладки_учет_рабочего_времени->isEnabled(), с.списки);
        EXPECT_EQ(Начало(1)->isEnabled(), с.списки);
        EXPECT_EQ(вкладка->Надписи_окончания_смен[3]->isEnabled(), с.списки);
        EXPECT_TRUE(вкладка->Выпадающий_список_перерыв_для_отдыха_и_питания->isEnabled());
        EXPECT_TRUE(вкладка->Включатель_снятия_ограничения_суточного_планирования->isEnabled());
    }
}

}  // namespace
