#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QStringList>

#include "platform/ui/ui_text.h"
#include "support/wrapped_text.h"

namespace {

// Every line of the text as wide as `ширина` at most, and the text the one
// given with line breaks added.
void Проверить_строки(const QString& текст, const QString& исходный, const QFontMetrics& fm, int ширина) {
    for (const QString& строка : текст.split('\n'))
        EXPECT_LE(fm.horizontalAdvance(строка), ширина) << строка.toStdString();
    EXPECT_TRUE(Читается_как(текст, исходный));
}

TEST(UiText, APathBreaksAfterItsSeparatorsAndInsideANameTooLongForALine) {
    const QFontMetrics fm(QApplication::font());
    const int ширина = fm.horizontalAdvance("/home/planner/Склад ночь/");
    struct Случай {
        QString путь;
        QStringList строки;  // empty: only the widths are checked
    };
    const QString длинное = "Резервные_копии_данных_склада_ночной_смены_Константинопольская";
    const Случай случаи[] = {
        {"/home/planner", {"/home/planner"}},
        {"/home/planner/Склад ночь/203012.rspdat", {"/home/planner/Склад ночь/", "203012.rspdat"}},
        {"/home/" + длинное + "/203012.rspdat", {}},
        {длинное + длинное, {}},
    };
    for (const Случай& с : случаи) {
        SCOPED_TRACE(с.путь.toStdString());
        const QString текст = Перенести_путь(с.путь, fm, ширина);
        Проверить_строки(текст, с.путь, fm, ширина);
        if (!с.строки.isEmpty()) {
            EXPECT_EQ(текст.split('\n'), с.строки);
        }
    }
    // A long name is cut only where its line is full: every line but the
    // last of it is full.
    const QStringList строки = Перенести_путь("/home/" + длинное, fm, ширина).split('\n');
    ASSERT_GE(строки.size(), 3);
    EXPECT_EQ(строки[0], "/home/");
    for (int i = 1; i + 1 < строки.size(); ++i)
        EXPECT_GT(fm.horizontalAdvance(строки[i] + строки[i + 1].left(1)), ширина) << строки[i].toStdString();
}

// A label's text with a path among its words: only a word wider than the
// label is broken, the label wraps the rest at its blanks.
TEST(UiText, OnlyAWordWiderThanTheLabelIsBroken) {
    const QFontMetrics fm(QApplication::font());
    const int ширина = fm.horizontalAdvance("Не удалось записать файл: /home/");
    const QString путь = "/home/planner/Резервные_копии_данных_склада_ночной_смены/203012.rspdat";
    const QString текст = "Не удалось записать файл: " + путь + " (нет доступа)\nПричина: диск";
    const QString перенесенный = Перенести_длинные_слова(текст, fm, ширина);
    for (const QString& слово : перенесенный.split(QRegularExpression("[ \n]")))
        EXPECT_LE(fm.horizontalAdvance(слово), ширина) << слово.toStdString();
    // The path starts a line of its own and goes on to its end on lines of
    // its own; the words after it follow it.
    EXPECT_TRUE(Читается_как(перенесенный, текст));
    const QString начало = "Не удалось записать файл: \n", конец = " (нет доступа)\nПричина: диск";
    ASSERT_TRUE(перенесенный.startsWith(начало)) << перенесенный.toStdString();
    ASSERT_TRUE(перенесенный.endsWith(конец)) << перенесенный.toStdString();
    EXPECT_TRUE(Читается_как(перенесенный.mid(начало.size()).chopped(конец.size()), путь));
    EXPECT_EQ(Перенести_длинные_слова("Короткий текст", fm, ширина), "Короткий текст");
}

// The tests' reading of a broken text: line breaks added anywhere read as
// the text given; a line break of its own taken away, or any other character
// changed, does not.
TEST(UiText, ABrokenTextReadsAsTheTextGivenAndNothingElseDoes) {
    const QString текст = "Причина: архив /home/planner/Склад ночь/203012.zip\nне открывается";
    const struct {
        QString показано;
        bool читается;
    } случаи[] = {
        {текст, true},
        {"Причина: архив \n/home/planner/\nСклад ночь/\n2030\n12.zip\nне открывается", true},
        {"\nПричина: архив /home/planner/Склад ночь/203012.zip\n\nне открывается", true},
        {"Причина: архив /home/planner/Склад ночь/203012.zip не открывается", false},
        {"Причина: архив /home/planner/Склад\nночь/203012.zip\nне открывается", false},
        {"Причина: архив /home/planner/Склад ночь/203012.zip\nне открывается.", false},
        {"Причина: архив /home/planner/Склад ночь/203012.zip\nне открывает", false},
    };
    for (const auto& с : случаи)
        EXPECT_EQ(bool(Читается_как(с.показано, текст)), с.читается) << с.показано.toStdString();
}

}  // namespace
