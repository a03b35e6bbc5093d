// The five-two source-data tabs driven as a planner drives them: typing names
// into the grid, double clicks on the availability grid, the time lists and
// the lunch group; and the help panels of the window's tabs.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QApplication>
#include <QComboBox>
#include <QSplitter>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <cstring>

#include "core/dialogs.h"
#include "five_two/five_two_files.h"
#include "five_two/five_two_months.h"
#include "five_two/five_two_state.h"
#include "five_two/five_two_views.h"
#include "five_two/ui/five_two_frame.h"
#include "five_two/ui/five_two_tabs.h"
#include "five_two/ui/five_two_window.h"
#include "platform/ui/color_grid.h"
#include "support/test_env.h"
#include "support/ui_events.h"

namespace {

auto& Г() { return Состояние_пять_два.Данные_графика_пять_два; }

// Typing as the keyboard does it, one key per character (QTest's own typing
// knows Latin letters only).
void печатать(QWidget* w, const QString& текст) {
    for (QChar c : текст) {
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

class ВводПятьДва : public KorvanTest {
protected:
    void SetUp() override {
        KorvanTest::SetUp();
        Состояние_пять_два.Год_графика_52 = 2027;
        Состояние_пять_два.Месяц_графика_52 = 2;  // 1 February 2027 is a Monday: Sundays 7, 14, 21, 28
        Первоначальная_инициализация_графика_52(Г(), 2027, 2);
        Состояние_пять_два.Данные_графика_52_изменены = 0;
    }
    std::size_t показов() { return диалоги().показы.size(); }
    // The record as bytes, to see that a refusal leaves it as it was.
    static std::vector<unsigned char> снимок_записи() {
        std::vector<unsigned char> байты(sizeof Г());
        std::memcpy(байты.data(), &Г(), sizeof Г());
        return байты;
    }
};

TEST_F(ВводПятьДва, ИмяНеДлиннее20ЗнаковBackspaceПринимается) {
    TFrame_vkladki_osnovnie_dannie_grafika_52 вкладка;
    вкладка.show();
    вкладка.Отображение_вкладки_основные_данные_для_графика_52();
    ColorGrid* т = вкладка.Таблица_с_сотрудниками_вкладки_основные_данные;
    т->setCurrentCell(4, 1);
    т->editCurrentCell();
    auto* редактор = т->bodyView()->findChild<QLineEdit*>();
    ASSERT_NE(редактор, nullptr);
    редактор->selectAll();
    const QString двадцать = "Александрова-Петрова";  // 20 letters and a hyphen, no more
    ASSERT_EQ(двадцать.size(), 20);
    печатать(редактор, двадцать);
    печатать(редактор, "Ю");
    EXPECT_EQ(редактор->text(), двадцать) << "the 21st character is refused";
    EXPECT_EQ(QString::fromStdString(Г().ФИО_сотрудников_графика_52[4].str()), двадцать);
    EXPECT_EQ(Состояние_пять_два.Данные_графика_52_изменены, 1);
    QTest::keyClick(редактор, Qt::Key_Backspace);
    EXPECT_EQ(QString::fromStdString(Г().ФИО_сотрудников_графика_52[4].str()), двадцать.left(19));
    печатать(редактор, "а");
    EXPECT_EQ(QString::fromStdString(Г().ФИО_сотрудников_графика_52[4].str()), двадцать.left(19) + "а");
    EXPECT_EQ(QString::fromStdString(Г().ФИО_сотрудников_графика_52[3].str()), "ФИО_сотрудника_3") << "other rows keep theirs";
}

class ДоступностьПятьДва : public ВводПятьДва {
protected:
    void SetUp() override {
        ВводПятьДва::SetUp();
        Изменить_тип_недели_52(Г(), 2027, 2, 1);  // Sundays off and locked
        Г().Матрица_доступности_графика_52[2][3] = 0;      // a weekday off from earlier data
        Г().Матрица_доступности_графика_52[5][10] = 65535;  // a vacation day
        вкладка.resize(1200, 600);
        вкладка.show();
        вкладка.Отображение_вкладки_таблица_доступности_графика_52();
    }
    // Double click on employee e's cell of day d.
    void щелчок(int e, int d) {
        QTableView* v = вкладка.Таблица_доступности->bodyView();
        двойной_щелчок(v->viewport(), v->visualRect(v->model()->index(e - 1, d - 1)).center());
    }
    int счет(int d) { return вкладка.Таблица_доступности->text(1, d + 1).trimmed().toInt(); }
    u16 день(int e, int d) { return Г().Матрица_доступности_графика_52[e][d]; }
    TFrame_vkladki_tablica_dostupnosti_grafika_52 вкладка;
};

TEST_F(ДоступностьПятьДва, ДвойнойЩелчокВозвращаетДеньСчетчикРастет) {
    struct Случай {
        int e, d;
        u16 было;
    };
    for (const Случай с : {Случай{2, 3, 0}, Случай{5, 10, 65535}}) {
        SCOPED_TRACE(с.d);
        ASSERT_EQ(день(с.e, с.d), с.было);
        const int до = счет(с.d);
        Состояние_пять_два.Данные_графика_52_изменены = 0;
        щелчок(с.e, с.d);
        EXPECT_EQ(день(с.e, с.d), 1);
        EXPECT_EQ(счет(с.d), до + 1);
        EXPECT_EQ(вкладка.Таблица_доступности->fill(с.e + 1, с.d + 1), 0x317510u) << "green";
        EXPECT_EQ(Состояние_пять_два.Данные_графика_52_изменены, 1);
        // A second double click on an available day changes nothing.
        щелчок(с.e, с.d);
        EXPECT_EQ(счет(с.d), до + 1);
    }
    EXPECT_EQ(показов(), 0u);
}

TEST_F(ДоступностьПятьДва, ЗапертоеВоскресеньеИРассчитанныйМесяцОтказывают) {
    const int до = счет(7);
    const auto было = снимок_записи();
    щелчок(3, 7);
    ASSERT_EQ(показов(), 1u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Информационное_сообщение);
    EXPECT_EQ(диалоги().показы[0].текст, "Редактирование выходных дней на этой вкладке невозможно.");
    EXPECT_EQ(день(3, 7), 0);
    EXPECT_EQ(счет(7), до);

    Г().График_рассчитан = 1;
    const auto рассчитан = снимок_записи();
    for (int d : {3, 7}) {
        щелчок(2, d);
        EXPECT_EQ(диалоги().показы.back().текст,
                  "График за этот месяц уже рассчитан. Редактирование этих данных невозможно.");
    }
    EXPECT_EQ(показов(), 3u);
    EXPECT_EQ(снимок_записи(), рассчитан);
    EXPECT_EQ(Состояние_пять_два.Данные_графика_52_изменены, 0);
    Г().График_рассчитан = 0;
    EXPECT_EQ(снимок_записи(), было);
}

class ВремяРаботыПятьДва : public ВводПятьДва {
protected:
    void SetUp() override {
        ВводПятьДва::SetUp();
        вкладка.show();
        вкладка.Отображение_вкладки_основные_данные_для_графика_52();
    }
    QComboBox* начало() { return вкладка.Выпадающий_список_начало_работы; }
    QComboBox* конец() { return вкладка.Выпадающий_список_время_окончания_работы; }
    QAbstractButton* обед(int i) { return вкладка.Переключатель_время_обеденного_перерыва->button(i); }
    // One key on a closed list, as the planner chooses by keyboard; the record
    // must be either changed as asked or left byte for byte with one message.
    void отказ(QWidget* w, Qt::Key key, const char* часть, const char* минимум) {
        const auto было = снимок_записи();
        const std::size_t до = показов();
        const int начало_было = начало()->currentIndex(), конец_был = конец()->currentIndex();
        const int обед_был = вкладка.Переключатель_время_обеденного_перерыва->checkedId();
        if (auto* кнопка = qobject_cast<QAbstractButton*>(w))
            QTest::mouseClick(кнопка, Qt::LeftButton);
        else
            QTest::keyClick(w, key);
        ASSERT_EQ(показов(), до + 1) << "one message, the return to the choice makes none";
        const auto& показ = диалоги().показы.back();
        EXPECT_EQ(показ.вид, Вид_диалога::Сообщение_об_ошибке);
        EXPECT_NE(показ.текст.find(часть), std::string::npos) << показ.текст;
        EXPECT_NE(показ.текст.find(минимум), std::string::npos) << показ.текст;
        EXPECT_EQ(начало()->currentIndex(), начало_было);
        EXPECT_EQ(конец()->currentIndex(), конец_был);
        EXPECT_EQ(вкладка.Переключатель_время_обеденного_перерыва->checkedId(), обед_был);
        EXPECT_EQ(снимок_записи(), было);
    }
    TFrame_vkladki_osnovnie_dannie_grafika_52 вкладка;
};

TEST_F(ВремяРаботыПятьДва, ОдноцифровыеПунктыСписковПослеДвухПробелов) {
    auto* количество = вкладка.Выпадающий_список_количество_сотрудников;
    ASSERT_EQ(количество->count(), 46);
    ASSERT_EQ(начало()->count(), 11);
    const std::pair<int, const char*> пункты_количества[] = {{0, "  5"}, {4, "  9"}, {5, "10"}, {45, "50"}};
    for (const auto& [i, текст] : пункты_количества) EXPECT_EQ(количество->itemText(i).toStdString(), текст) << i;
    const std::pair<int, const char*> пункты_начала[] = {{0, "  6:00"}, {7, "  9:30"}, {8, "10:00"}, {10, "11:00"}};
    for (const auto& [i, текст] : пункты_начала) EXPECT_EQ(начало()->itemText(i).toStdString(), текст) << i;
    EXPECT_EQ(конец()->itemText(0).toStdString(), "19:00");
    EXPECT_EQ(конец()->itemText(10).toStdString(), "24:00");
}

TEST_F(ВремяРаботыПятьДва, ПравилоРабочегоДняЧерезСпискиИПереключатель) {
    // 08:00 to 23:00 with a lunch of one hour: 30 half-hours.
    ASSERT_EQ(начало()->currentText().trimmed(), "8:00");
    ASSERT_EQ(конец()->currentText(), "23:00");
    ASSERT_EQ(Г().Время_работы_в_получасах, 30u);

    // Closing 23:30, then 24:00: 31 and 32 half-hours, both accepted.
    QTest::keyClick(конец(), Qt::Key_Down);
    QTest::keyClick(конец(), Qt::Key_Down);
    EXPECT_EQ(конец()->currentText(), "24:00");
    EXPECT_EQ(Г().Конец_работы, 50u);
    EXPECT_EQ(Г().Время_работы_в_получасах, 32u);
    EXPECT_EQ(Состояние_пять_два.Данные_графика_52_изменены, 1);
    EXPECT_EQ(показов(), 0u);

    // Opening 07:30 would give 33: refused with the opening list's text.
    отказ(начало(), Qt::Key_Up, "может составляеть 16 часов", "10 часов");
    // Opening 06:00 at once (Home): 36, refused alike.
    отказ(начало(), Qt::Key_Home, "может составляеть", "10 часов");

    // 08:30 to 19:00: 21 half-hours, accepted with lunch 1 hour and 1.5 hours.
    QTest::keyClick(начало(), Qt::Key_Down);
    QTest::keyClick(конец(), Qt::Key_Home);
    EXPECT_EQ(Г().Начало_работы, 18u);
    EXPECT_EQ(Г().Конец_работы, 40u);
    EXPECT_EQ(Г().Время_работы_в_получасах, 21u);
    QTest::mouseClick(обед(3), Qt::LeftButton);
    EXPECT_EQ(Г().Время_обеденного_перерыва, 3u);
    EXPECT_EQ(показов(), 2u) << "only the two refusals above";
    // Lunch 2 hours needs 22: refused with the group's text, the group back on 1.5 hours.
    отказ(обед(4), Qt::Key_unknown, "организации составляет 16 часов", "11 часов");
    EXPECT_TRUE(обед(3)->isChecked());
    // The remembered choice is the last accepted one: opening 09:00 (20 half-hours)
    // is refused and the list goes back to 08:30, not to the first 08:00.
    отказ(начало(), Qt::Key_Down, "может составляеть", "10 часов 30 минут");
    EXPECT_EQ(начало()->currentText().trimmed(), "8:30");
}

// ---------------------------------------------------------------- help panels

class ПомощьПятьДва : public KorvanTest {};

Рамка_вкладки_графика_52* Рамка(QTabWidget* набор, int i) { return dynamic_cast<Рамка_вкладки_графика_52*>(набор->widget(i)); }

TEST_F(ПомощьПятьДва, КнопкаПомощиПоказываетТекстТекущейВкладки) {
    Состояние_пять_два.Настройки_графика_пять_два.Ширина_панели_помощи_графика_52 = 3;  // a damaged width
    TMainForm_grafik_piat_dva окно;
    окно.show();
    ASSERT_EQ(Состояние_пять_два.Название_текущей_вкладки_графика_52, "Основные даднные");
    auto* основные = Рамка(окно.Набор_вкладок_исходных_данных, 0);
    auto* доступность = Рамка(окно.Набор_вкладок_исходных_данных, 1);
    ASSERT_TRUE(основные && доступность);
    EXPECT_FALSE(основные->Панель_помощи()->isVisible());

    QAction* помощь = окно.Действие("Действие_показать_убрать_помощь");
    помощь->trigger();
    EXPECT_TRUE(основные->Панель_помощи()->isVisible());
    EXPECT_EQ(Состояние_пять_два.Настройки_графика_пять_два.Ширина_панели_помощи_графика_52, 190u);
    EXPECT_EQ(основные->Панель_помощи()->width(), 190);
    EXPECT_TRUE(основные->Область_помощи()->toPlainText().contains("Основные данные для графика 7(2)"));
    EXPECT_TRUE(основные->Картинка()->isVisible());
    // The width the user dragged the panel to is kept when the mouse leaves it.
    auto* разделитель = основные->Панель_помощи()->parentWidget();
    ASSERT_NE(qobject_cast<QSplitter*>(разделитель), nullptr);
    const QList<int> доли = qobject_cast<QSplitter*>(разделитель)->sizes();
    qobject_cast<QSplitter*>(разделитель)->setSizes({доли[0] - 60, доли[1] + 60});
    Состояние_пять_два.Настройки_графика_52_изменены = 0;
    QEvent уход(QEvent::Leave);
    QApplication::sendEvent(основные->Панель_помощи(), &уход);
    EXPECT_EQ(Состояние_пять_два.Настройки_графика_пять_два.Ширина_панели_помощи_графика_52, 250u);
    EXPECT_EQ(Состояние_пять_два.Настройки_графика_52_изменены, 1);

    // The next tab shows its own help on its first paint, and hides it with the toggle.
    окно.Набор_вкладок_исходных_данных->setCurrentIndex(1);
    EXPECT_EQ(Состояние_пять_два.Название_текущей_вкладки_графика_52, "Таблица доступности для графика 5/2");
    EXPECT_TRUE(доступность->Панель_помощи()->isVisible());
    EXPECT_TRUE(доступность->Область_помощи()->toPlainText().contains("Таблица доступности сотрудников"));
    EXPECT_FALSE(доступность->Картинка()->isVisible()) << "the picture gives way to the days of the month";
    помощь->trigger();
    EXPECT_FALSE(доступность->Панель_помощи()->isVisible());
    EXPECT_EQ(помощь->iconText(), "Показать помощь");
}

// Every tab of the window has its own shipped help text.
TEST_F(ПомощьПятьДва, КаждаяВкладкаИмеетСвойТекст) {
    TMainForm_grafik_piat_dva окно;
    QStringList заголовки;
    for (QTabWidget* набор : {окно.Набор_вкладок_исходных_данных, окно.Набор_вкладок_результатов, окно.Набор_вкладок_печати})
        for (int i = 0; i < набор->count(); ++i) {
            auto* рамка = Рамка(набор, i);
            ASSERT_NE(рамка, nullptr) << набор->tabText(i).toStdString();
            рамка->Показать_помощь(true);
            const QString текст = рамка->Область_помощи()->toPlainText();
            EXPECT_FALSE(текст.startsWith("Нет файла")) << текст.toStdString();
            заголовки << текст.section('\n', 0, 0);
        }
    EXPECT_EQ(заголовки.size(), 9);
    EXPECT_EQ(заголовки.removeDuplicates(), 0);
}

}  // namespace
