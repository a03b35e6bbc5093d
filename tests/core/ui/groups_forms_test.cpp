/*
 * Drives the employee-group windows the way a user does, through typed characters, key presses,
 * clicks and a double click, and checks both what the windows show and what lands in the support
 * record of Состояние_ядра. Each test first starts the program through Запустить(2026, 2, 10),
 * which leaves one group in place. The list window gets the name window's result from the test-set
 * Показать_окно callback instead of a modal run. The add window gets it from Подтверждение. Shown
 * messages are read back from диалоги().показы, and screenshots are saved only when
 * KORVAN_SHOTS_DIR is set.
 */
#include "core/ui/groups_forms.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/data_files.h"
#include "core/employee_groups.h"
#include "core/core_state.h"
#include "core/merged_table.h"
#include "platform/ui/color_grid.h"
#include "support/test_env.h"
#include "support/ui_events.h"

namespace {

// Types a text character by character as the keyboard delivers it.
void Набрать(QWidget* w, const QString& текст) {
    // Each character goes out as its own press and release pair, with key code 0 and the character
    // as the event text, so the edit's filter judges one character at a time, as it would from a
    // keyboard, rather than a whole string as insert or paste deliver it.
    for (QChar с : текст) {
        QKeyEvent нажатие(QEvent::KeyPress, 0, Qt::NoModifier, QString(с));
        QApplication::sendEvent(w, &нажатие);
        QKeyEvent отпускание(QEvent::KeyRelease, 0, Qt::NoModifier, QString(с));
        QApplication::sendEvent(w, &отпускание);
    }
}

class GroupsForms : public KorvanStartedTest {
protected:
    void SetUp() override {
        KorvanStartedTest::SetUp();
        // After this start the catalogue holds exactly one group, which the tests count on: two
        // grid rows mean the header plus that group, and the first added group lands in slot 2.
        Запустить(2026, 2, 10);
    }
    void Добавить(const std::string& название) {
        // The name is streamed into the failure so a refused add says which name failed; a failing
        // ASSERT here leaves only this helper, not the calling test.
        ASSERT_TRUE(Добавить_группу_сотрудников(название, {})) << название;
    }
    // The merged pseudo-group last, formed for the open month.
    void Добавить_объединенную() {
        // Slots are 1-based and the count is raised before use, so the new slot is the old count
        // plus one: with the started group, "Склад" and "Ночная смена" the count goes 3 → 4 and
        // the merged name takes slot 4 with identifier 0.
        auto& п = Состояние_ядра.Запись_поддержки_каталога;
        const int слот = static_cast<int>(++п.Количество_групп);
        п.Названия_групп[слот].assign(НАЗВАНИЕ_ОБЪЕДИНЕННОЙ_ГРУППЫ);
        п.Идентификаторы_групп[слот] = 0;
        auto* ячейка =
            Ячейка_объединенного_графика(п, Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц);
        // The cell is marked formed for the planned year and month, and every earlier slot
        // 1..слот-1 is entered as taking part with its own identifier, which is what lets the list
        // window show the merged row.
        ячейка->Сформирован = 1;
        for (int g = 1; g < слот; ++g) ячейка->Участвует_группа[g] = п.Идентификаторы_групп[g];
    }
    // Gives an empty string while no dialog has been shown, so checks never read back() of an
    // empty list.
    std::string последний_текст() { return диалоги().показы.empty() ? "" : диалоги().показы.back().текст; }
    static void Нажать(QWidget* w, int клавиша) { QTest::keyClick(w, static_cast<Qt::Key>(клавиша)); }
    // Does nothing unless KORVAN_SHOTS_DIR is set; pending events are processed first so the
    // window is laid out and painted before grab(), and the file is named groups-<имя>.png.
    static void снимок(QWidget& w, const char* имя) {
        const char* папка = std::getenv("KORVAN_SHOTS_DIR");
        if (!папка) return;
        QDir().mkpath(папка);
        QApplication::processEvents();
        w.grab().save(QDir(папка).filePath(QString("groups-%1.png").arg(имя)));
    }
};

TEST_F(GroupsForms, NamesAreTypedKeyByKeyWithoutЁ) {
    TForma_dobavit_gruppu_sotrudnikov форма;
    форма.show();
    auto* поле = форма.Поле_ввода_добавить_группу_сотрудников;
    // The filter drops Ё and ё as well as "/" and ".", and keeps Cyrillic and Latin letters,
    // digits, the space and "_": "ЁлкаЁ ё_Z9/." becomes "лка _Z9".
    Набрать(поле, "ЁлкаЁ ё_Z9/.");
    EXPECT_EQ(поле->text(), "лка _Z9");
    // The field already holds 7 characters, so 40 more would make 47; the edit stops at 40.
    Набрать(поле, QString(40, 'x'));
    EXPECT_EQ(поле->text().size(), 40);

    // A pasted text is refused whole as well; one set behind the edit's back
    // meets the whole-name check on confirm.
    поле->clear();
    // An inserted text with one refused character is dropped whole, not filtered down to "лка".
    поле->insert("Ёлка");
    EXPECT_EQ(поле->text(), "");
    std::vector<std::string> переданные;
    // Records each name passed to the confirm callback and really adds it, so the test sees both
    // what was asked and what the core answered.
    форма.Подтверждение = [&](const std::string& н) {
        переданные.push_back(н);
        return Добавить_группу_сотрудников(н, {});
    };
    // setText goes past the key filter, so the Ё reaches confirm; the add refuses it, an error is
    // shown, and the window stays open with confirm still enabled.
    поле->setText("Ёлка");
    Нажать(поле, Qt::Key_Return);
    ASSERT_EQ(переданные.size(), 1u);
    EXPECT_EQ(диалоги().показы.back().вид, Вид_диалога::Сообщение_об_ошибке);
    EXPECT_TRUE(форма.isVisible());
    EXPECT_TRUE(форма.Кнопка_подтвердить->isEnabled());
    // The stored name is trimmed: "  Ель " lands as "Ель" in slot 2, next to the started group in
    // slot 1.
    поле->setText("  Ель ");
    форма.Кнопка_подтвердить->click();
    EXPECT_FALSE(форма.isVisible());
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Названия_групп[2].str(), "Ель");
}

TEST_F(GroupsForms, KeysReachTheirOperations) {
    TForma_gruppi_sotrudnikov окно({});
    std::vector<std::string> показанные;
    окно.Показать_окно = [&](TForma_nazvanie_gruppi& w) {
        показанные.push_back(w.windowTitle().toStdString());
        // Returning Rejected lets the list window go on as if the user cancelled, so only the
        // window's title is recorded.
        return int(QDialog::Rejected);
    };
    окно.show();
    auto* сетка = окно.Таблица_с_группами_сотрудников;
    ASSERT_EQ(сетка->rowCount(), 2);
    // Row 0 is the header row and column 0 holds right-aligned numbers such as "  1".
    EXPECT_EQ(сетка->text(0, 1), "                   Группа сотрудников");
    EXPECT_EQ(сетка->text(1, 0), "  1");
    // This fill marks the current row; the add below shows it moving to the new row while row 1
    // takes the other value.
    EXPECT_EQ(сетка->fill(1, 1), 0x035EBEu);
    QWidget* тело = сетка->bodyView();

    // Insert opens the add window, Delete with one group left is refused with a message, and
    // Return on the group already current says so instead of choosing it.
    Нажать(тело, Qt::Key_Insert);
    EXPECT_EQ(показанные, std::vector<std::string>{"Добавить группу сотрудников"});
    Нажать(тело, Qt::Key_Delete);
    EXPECT_EQ(последний_текст(), "Нельзя удалить единственную группу сотрудников.");
    Нажать(тело, Qt::Key_Return);
    EXPECT_EQ(последний_текст(), "Выбранная группа сотрудников уже является текущей.");
    EXPECT_TRUE(окно.isVisible());
    окно.Кнопка_изменить->click();
    EXPECT_EQ(показанные.back(), "Изменить название группы сотрудников");

    // An add that goes through: the grid gets the new group, selected.
    окно.Показать_окно = [&](TForma_nazvanie_gruppi& w) {
        // The hook fills the name and confirms inside the name window, then returns that window's
        // own result, so the list sees Accepted and appends "Склад" as row 2.
        w.Поле_ввода->setText("Склад");
        w.Кнопка_подтвердить->click();
        return w.result();
    };
    Нажать(тело, Qt::Key_Insert);
    ASSERT_EQ(сетка->rowCount(), 3);
    EXPECT_EQ(сетка->text(2, 1), "Склад");
    EXPECT_EQ(сетка->currentRow(), 2);
    EXPECT_EQ(сетка->fill(2, 1), 0x035EBEu);
    EXPECT_EQ(сетка->fill(1, 1), 0x3F9EFDu);

    // Delete of a row confirmed: the grid follows.
    окно.Показать_окно = [&](TForma_nazvanie_gruppi& w) {
        показанные.push_back(w.windowTitle().toStdString());
        w.Кнопка_подтвердить->click();
        return w.result();
    };
    // Deleting row 1, the started group, moves "Склад" up to row 1 and leaves two rows.
    сетка->setCurrentCell(1, 1);
    Нажать(тело, Qt::Key_Delete);
    EXPECT_EQ(показанные.back(), "Удаление группы сотрудников");
    ASSERT_EQ(сетка->rowCount(), 2);
    EXPECT_EQ(сетка->text(1, 1), "Склад");

    // Escape closes the list window with Rejected.
    Нажать(тело, Qt::Key_Escape);
    EXPECT_FALSE(окно.isVisible());
    EXPECT_EQ(окно.result(), QDialog::Rejected);
}

TEST_F(GroupsForms, DoubleClickChoosesTheGroupAndClosesTheWindow) {
    Добавить("Вторая");
    int на_первые = 0;
    Действия_главного_окна д;
    д.на_первые_страницы = [&] { ++на_первые; };
    TForma_gruppi_sotrudnikov окно(д);
    окно.show();
    auto* сетка = окно.Таблица_с_группами_сотрудников;
    auto* тело = сетка->bodyView();
    // Model index (0, 0) of the body view is the first group's cell; the double click makes that
    // group current, accepts the window and calls на_первые_страницы exactly once.
    двойной_щелчок(тело->viewport(), тело->visualRect(тело->model()->index(0, 0)).center());
    EXPECT_FALSE(окно.isVisible());
    EXPECT_EQ(окно.result(), QDialog::Accepted);
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Номер_текущей_группы, 1u);
    EXPECT_EQ(на_первые, 1);
}

TEST_F(GroupsForms, HelpWidensTheWindowAndClosingNarrowsIt) {
    TForma_gruppi_sotrudnikov окно({});
    окно.show();
    EXPECT_EQ(окно.width(), 766);
    EXPECT_EQ(окно.Кнопка_помощь->text(), "Помощь");
    EXPECT_FALSE(окно.Область_вывода_помощи->isVisible());
    // The help text is loaded while the pane is still hidden, so it is the file's text and not the
    // "Нет файла" notice.
    EXPECT_FALSE(окно.Область_вывода_помощи->toPlainText().startsWith("Нет файла"));
    const int x = окно.x();
    // F1 on the grid does what the help button does: the window widens from 766 to 1020, moves 110
    // to the left so it grows on both sides, and shows a 260-wide pane.
    Нажать(окно.Таблица_с_группами_сотрудников->bodyView(), Qt::Key_F1);
    EXPECT_EQ(окно.width(), 1020);
    EXPECT_EQ(окно.x(), x - 110);
    EXPECT_EQ(окно.Кнопка_помощь->text(), "Убрать помощь");
    EXPECT_TRUE(окно.Область_вывода_помощи->isVisible());
    EXPECT_EQ(окно.Область_вывода_помощи->parentWidget()->width(), 260);
    окно.Кнопка_помощь->click();
    EXPECT_EQ(окно.width(), 766);
    EXPECT_EQ(окно.Кнопка_помощь->text(), "Помощь");
    окно.Кнопка_помощь->click();
    // Closing with help shown still narrows the window back to 766 and clears the help state.
    окно.Кнопка_закрыть->click();
    EXPECT_EQ(окно.width(), 766);
    EXPECT_FALSE(окно.Помощь_показана());
}

TEST_F(GroupsForms, TheMergedRowShowsOnlyWhileItsMonthIsFormed) {
    Добавить("Склад");
    Добавить("Ночная смена");
    Добавить_объединенную();
    TForma_gruppi_sotrudnikov окно({});
    окно.show();
    auto* сетка = окно.Таблица_с_группами_сотрудников;
    // Five rows: the header, the started group, "Склад", "Ночная смена" and the merged row last;
    // the current row is 3, the last real group, not the merged row.
    ASSERT_EQ(сетка->rowCount(), 5);
    EXPECT_EQ(сетка->text(4, 1).toStdString(), НАЗВАНИЕ_ОБЪЕДИНЕННОЙ_ГРУППЫ);
    EXPECT_EQ(сетка->currentRow(), 3);
    снимок(окно, "window");
    окно.Кнопка_помощь->click();
    снимок(окно, "window-help");
    окно.Кнопка_помощь->click();

    // "Изменить" on the merged row refuses and shows no window.
    int показано = 0;
    окно.Показать_окно = [&](TForma_nazvanie_gruppi&) { return ++показано, int(QDialog::Rejected); };
    сетка->setCurrentCell(4, 1);
    окно.Кнопка_изменить->click();
    EXPECT_EQ(показано, 0);
    // On the merged row "Изменить" shows an error and never reaches Показать_окно.
    EXPECT_EQ(диалоги().показы.back().вид, Вид_диалога::Сообщение_об_ошибке);

    Ячейка_объединенного_графика(Состояние_ядра.Запись_поддержки_каталога, Состояние_ядра.Планируемый_год,
                                 Состояние_ядра.Планируемый_месяц)
        ->Сформирован = 0;
    // With the month no longer formed, a refill drops the merged row: 5 rows become 4.
    окно.Заполнить_таблицу_групп();
    EXPECT_EQ(сетка->rowCount(), 4);

    // A name of 40 wide letters widens the window, not the buttons' share.
    Состояние_ядра.Запись_поддержки_каталога.Названия_групп[2].assign(QString(40, QChar(u'Ш')).toStdString());
    окно.Заполнить_таблицу_групп();
    EXPECT_GT(окно.width(), 766);
    EXPECT_GE(окно.Кнопка_выбрать->width(), окно.Кнопка_выбрать->sizeHint().width());
    снимок(окно, "long-name");

    TForma_dobavit_gruppu_sotrudnikov добавить;
    добавить.Поле_ввода->setText("Касса");
    TForma_izmenit_gruppu_sotrudnikov изменить("Ночная смена");
    TForma_udalit_gruppu_sotrudnikov удалить("Ночная смена");
    EXPECT_EQ(изменить.Поле_ввода->text(), "Ночная смена");
    // The delete window asks for no name, so it has no edit field.
    EXPECT_EQ(удалить.Поле_ввода, nullptr);
    // Enter on "Отменить" cancels the delete.
    int подтверждений = 0;
    // The comma operator counts the call and then returns true, so any confirm would go through.
    удалить.Подтверждение = [&](const std::string&) { return ++подтверждений, true; };
    удалить.show();
    удалить.Кнопка_отмена->setFocus();
    // Return on the focused cancel button rejects the window; the confirm callback never runs.
    Нажать(удалить.Кнопка_отмена, Qt::Key_Return);
    EXPECT_EQ(подтверждений, 0);
    EXPECT_EQ(удалить.result(), QDialog::Rejected);
    EXPECT_FALSE(удалить.isVisible());
    for (auto [w, имя] : {std::pair<QDialog*, const char*>{&добавить, "add"}, {&изменить, "rename"},
                          {&удалить, "delete"}}) {
        w->show();
        снимок(*w, имя);
    }
}

// The delete window opens with the focus and the default on "Отменить":
// Enter as it opens keeps the group and its folder.
TEST_F(GroupsForms, EnterInTheFreshDeleteWindowKeepsTheGroup) {
    Добавить("Склад");
    TForma_gruppi_sotrudnikov окно({});
    окно.show();
    окно.Таблица_с_группами_сотрудников->setCurrentCell(2, 1);
    bool показано = false;
    // Кнопка_удалить runs the delete window modally, so a zero-delay timer is the way to reach it:
    // it fires inside that modal loop. A failed ASSERT_NE only leaves the lambda.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<TForma_udalit_gruppu_sotrudnikov*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        показано = true;
        EXPECT_EQ(w->focusWidget(), w->Кнопка_отмена);
        EXPECT_TRUE(w->Кнопка_отмена->isDefault());
        EXPECT_FALSE(w->Кнопка_подтвердить->isDefault());
        // The key goes to whatever has the focus, or to the window itself if nothing has it.
        QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Return);
        // A window Enter left open is closed here, so the test never hangs.
        if (w->isVisible()) w->reject();
    });
    окно.Кнопка_удалить->click();
    EXPECT_TRUE(показано);
    // With Enter landing on cancel, both groups stay, "Склад" keeps slot 2 and its folder remains
    // on disk.
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Количество_групп, 2u);
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Названия_групп[2].str(), "Склад");
    EXPECT_TRUE(Папка_группы_существует("Склад"));
}

}  // namespace
