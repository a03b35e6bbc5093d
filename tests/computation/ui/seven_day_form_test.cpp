/*
 * Drives the seven-day form through its widgets. It enters the weekly needs, clicks the compute
 * button, and reads back the minimum staff field, the per-pattern split, the daily plan and the
 * weekly timetable. The fixture builds, shows and activates a fresh form for each test and
 * destroys it before the base teardown. Its helpers enter seven texts, click, and check that every
 * result is blank, which also requires the timetable to be back at ten rows. Tests cover the
 * layout, a solved case, the refusal of bad cells in a fixed order, reopening, a missing picture
 * and cell colours.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <array>
#include <memory>

#include "computation/ui/seven_day_form.h"
#include "support/test_env.h"

namespace {

// A cell with no item reads as an empty string, so untouched cells compare equal to blank.
QString Текст(QTableWidget* t, int r, int c) {
    const QTableWidgetItem* item = t->item(r, c);
    return item ? item->text() : QString();
}

}  // namespace

class SevenDayForm : public KorvanTest {
protected:
    void SetUp() override {
        KorvanTest::SetUp();
        форма = std::make_unique<TForma_grafik_na_sem_dney>();
        форма->show();
        форма->activateWindow();
        // Focus checks later depend on the form being the active window, so setup fails unless it
        // becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(форма.get()));
    }
    void TearDown() override {
        // The form is destroyed before the base teardown runs.
        форма.reset();
        KorvanTest::TearDown();
    }
    void Ввести(const std::array<const char*, 7>& потребность) {
        for (int d = 0; d < 7; ++d) {
            // setItem hands the item to the table and replaces any earlier item in that cell.
            auto* item = new QTableWidgetItem(QString::fromUtf8(потребность[d]));
            форма->Таблица_потребности_в_официантах->setItem(0, d, item);
        }
    }
    void Рассчитать() {
        // Focus is put on the button first, so a later check that the needs table has focus shows
        // that the form moved it back.
        форма->Кнопка_составить_график->setFocus();
        QTest::mouseClick(форма->Кнопка_составить_график, Qt::LeftButton);
    }
    bool Результаты_пусты() {
        if (!форма->Поле_вывода_минимального_количества->text().isEmpty()) return false;
        for (int c = 0; c < 7; ++c)
            if (!Текст(форма->Таблица_разделение_официантов, 0, c).isEmpty() ||
                !Текст(форма->Таблица_план_выхода_на_работу_по_дням_недели, 0, c).isEmpty())
                return false;
        auto* график = форма->Таблица_графика_рабоы_на_неделю;
        for (int r = 0; r < график->rowCount(); ++r)
            for (int c = 0; c < 8; ++c)
                if (!Текст(график, r, c).isEmpty()) return false;
        // A blank state also means the timetable holds exactly ten empty rows.
        return график->rowCount() == 10;
    }

    std::unique_ptr<TForma_grafik_na_sem_dney> форма;
};

TEST_F(SevenDayForm, LayoutAsDrawn) {
    EXPECT_EQ(форма->windowTitle(), QString::fromUtf8("Расчет классического графика  на 7 дней"));
    auto* потребность = форма->Таблица_потребности_в_официантах;
    EXPECT_EQ(потребность->columnCount(), 7);
    EXPECT_EQ(потребность->horizontalHeaderItem(0)->text(), QString::fromUtf8("Понедельник"));
    EXPECT_EQ(потребность->horizontalHeaderItem(6)->text(), QString::fromUtf8("Воскресенье"));
    // Day columns of at least 80 pixels, alike in every table so the week lines up.
    EXPECT_GE(потребность->columnWidth(3), 80);
    // The table is exactly seven day columns plus its frame wide, leaving no spare strip.
    EXPECT_EQ(потребность->width(), 7 * потребность->columnWidth(3) + 2 * потребность->frameWidth());
    EXPECT_EQ(форма->Таблица_разделение_официантов->horizontalHeaderItem(6)->text(), QString::fromUtf8("Воскр. - Пон."));
    EXPECT_EQ(форма->Таблица_разделение_официантов->columnWidth(6), потребность->columnWidth(3));
    auto* график = форма->Таблица_графика_рабоы_на_неделю;
    EXPECT_EQ(график->columnCount(), 8);
    EXPECT_GE(график->columnWidth(0), 110);
    EXPECT_EQ(график->columnWidth(1), потребность->columnWidth(3));
    EXPECT_EQ(график->horizontalHeaderItem(0)->text(), QString::fromUtf8("Ф.И.О. сотрудника"));
    EXPECT_TRUE(Результаты_пусты());
    EXPECT_FALSE(форма->Изображение_графика_семь_дней->pixmap().isNull());
}

// Seven tens sum to 70, so 70/5 gives 14 staff, two per pattern. Each day then loses the four
// workers of its two off patterns, leaving 10 present.
TEST_F(SevenDayForm, TenOnEveryDayGivesFourteenInTwosPerPattern) {
    Ввести({"10", "10", "10", "10", "10", "10", "10"});
    Рассчитать();
    EXPECT_TRUE(диалоги().показы.empty());
    EXPECT_EQ(форма->Поле_вывода_минимального_количества->text(), "14");
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(Текст(форма->Таблица_разделение_официантов, 0, c), "   2");
        EXPECT_EQ(Текст(форма->Таблица_план_выхода_на_работу_по_дням_недели, 0, c), "   10");
    }
    auto* график = форма->Таблица_графика_рабоы_на_неделю;
    ASSERT_EQ(график->rowCount(), 14);
    const QString выходной = QString::fromUtf8("   Выходной");
    for (int r = 0; r < 14; ++r) {
        EXPECT_EQ(Текст(график, r, 0), QString::fromUtf8("  Сотрудник № %1").arg(r + 1));
        // Rows 0 and 1 belong to pattern 1, rows 2 and 3 to pattern 2, and so on.
        const int шаблон = r / 2 + 1;  // two rows per pattern
        for (int d = 1; d <= 7; ++d) {
            // A pattern is off on its own day and the next. For pattern 7, 7 % 7 + 1 gives Monday.
            const bool выходной_день = d == шаблон || d == шаблон % 7 + 1;
            EXPECT_EQ(Текст(график, r, d), выходной_день ? выходной : QString()) << r << ',' << d;
        }
    }
    // After computing, focus returns to the needs table.
    EXPECT_TRUE(форма->Таблица_потребности_в_официантах->hasFocus());
}

TEST_F(SevenDayForm, FirstBadCellIsNamedAndNothingIsComputed) {
    struct Случай {
        std::array<const char*, 7> потребность;
        Вид_диалога вид;
        const char* текст;
    };
    // Cells are judged left to right, and a value out of range on either side stops the check at
    // that cell. This is why the 60 on Monday is named before the 0 on Wednesday, and the 0 on
    // Tuesday before the 60 on Sunday. Text errors are found before any range check, so "пять" on
    // Friday is named even though Monday holds 60.
    const Случай случаи[] = {
        {{"5", "5", "", "5", "5", "5", "5"}, Вид_диалога::Сообщение_об_ошибке,
         "Потребность в сотрудниках должна быть целым положительным числом от 1 до 50. (Исправьте значение в ячейке "
         "Среда)."},
        {{"60", "5", "0", "5", "5", "5", "5"}, Вид_диалога::Предупреждение,
         "Для этой версии программы максимальная потребность в сотрудниках не должна превышать 50 человек. "
         "(Исправьте значение в ячейке Понедельник)."},
        {{"5", "0", "5", "5", "5", "5", "60"}, Вид_диалога::Сообщение_об_ошибке,
         "Потребность в сотрудниках должна быть не менее 1. (Исправьте значение в ячейке Вторник)."},
        // Every text is read before any value is judged.
        {{"60", "5", "5", "5", "пять", "5", "5"}, Вид_диалога::Сообщение_об_ошибке,
         "Потребность в сотрудниках должна быть целым положительным числом от 1 до 50. (Исправьте значение в ячейке "
         "Пятница)."},
        {{"5", "5", "5", "5", "5", "5", "-2"}, Вид_диалога::Сообщение_об_ошибке,
         "Потребность в сотрудниках должна быть не менее 1. (Исправьте значение в ячейке Воскресенье)."},
        {{"5", "5", "5", "5", "5", "51", "5"}, Вид_диалога::Предупреждение,
         "Для этой версии программы максимальная потребность в сотрудниках не должна превышать 50 человек. "
         "(Исправьте значение в ячейке Суббота)."},
    };
    // Results of an earlier good run are cleared by a refused one.
    Ввести({"1", "1", "1", "1", "1", "1", "1"});
    Рассчитать();
    // The earlier good run leaves results on screen, so each refused case really tests that they
    // are cleared.
    ASSERT_EQ(форма->Поле_вывода_минимального_количества->text(), "2");
    for (const auto& с : случаи) {
        диалоги().показы.clear();
        Ввести(с.потребность);
        Рассчитать();
        ASSERT_EQ(диалоги().показы.size(), 1u) << с.текст;
        EXPECT_EQ(диалоги().показы[0].вид, с.вид) << с.текст;
        EXPECT_EQ(диалоги().показы[0].текст, с.текст);
        EXPECT_TRUE(Результаты_пусты()) << с.текст;
        EXPECT_TRUE(форма->Таблица_потребности_в_официантах->hasFocus());
    }
}

TEST_F(SevenDayForm, ReopeningKeepsTheNeedsButNotTheResults) {
    Ввести({"5", "3", "8", "2", "9", "1", "4"});
    Рассчитать();
    EXPECT_EQ(форма->Поле_вывода_минимального_количества->text(), "9");
    EXPECT_EQ(форма->Таблица_графика_рабоы_на_неделю->rowCount(), 9);
    // Hiding and showing the form clears the results but keeps the entered needs.
    форма->hide();
    форма->show();
    EXPECT_TRUE(Результаты_пусты());
    EXPECT_EQ(Текст(форма->Таблица_потребности_в_официантах, 0, 2), "8");
}

TEST_F(SevenDayForm, MissingPictureLeavesAnEmptyFrame) {
    // A missing picture returns false and shows no dialog.
    EXPECT_FALSE(форма->Загрузить_картинку(QString::fromUtf8("/nonexistent/картинка.png")));
    EXPECT_TRUE(форма->Изображение_графика_семь_дней->pixmap().isNull());
    EXPECT_TRUE(диалоги().показы.empty());
}

TEST_F(SevenDayForm, DataCellsArePaintedInTheirColours) {
    Ввести({"1", "1", "1", "1", "1", "1", "1"});
    Рассчитать();
    auto цвет_ячейки = [](QTableWidget* t, int r, int c) {
        const QImage img = t->viewport()->grab().toImage();
        const QRect rect = t->visualRect(t->model()->index(r, c));
        // The pixel sampled lies four pixels up and left of the cell's bottom-right corner, inside
        // the cell rather than on its edge.
        return QColor(img.pixel(rect.bottomRight() - QPoint(4, 4)));
    };
    EXPECT_EQ(цвет_ячейки(форма->Таблица_потребности_в_официантах, 0, 0), QColor("#CC002A"));
    EXPECT_EQ(цвет_ячейки(форма->Таблица_план_выхода_на_работу_по_дням_недели, 0, 3), QColor("#BDBEBD"));
    EXPECT_EQ(цвет_ячейки(форма->Таблица_графика_рабоы_на_неделю, 0, 1), QColor("#BDBEBD"));
    // The name column of the timetable does not get the grey of the day cells.
    EXPECT_NE(цвет_ячейки(форма->Таблица_графика_рабоы_на_неделю, 0, 0), QColor("#BDBEBD"));
}
