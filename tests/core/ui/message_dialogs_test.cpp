#include <gtest/gtest.h>

#include "core/resources.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "core/dialog_geometry.h"
#include "core/dialogs.h"
#include "core/restore_data.h"
#include "core/ui/message_dialogs.h"
#include "support/test_env.h"
#include "support/text_fit.h"
#include "support/wrapped_text.h"
#include "core/core_state.h"

namespace {

class QtDialogs : public KorvanTest {
protected:
    void SetUp() override {
        KorvanTest::SetUp();
        окна_ = std::make_shared<Qt_диалоги>();
        Установить_диалоги(окна_);
    }
    // Shows a dialog and acts on the open window once it runs modally.
    void показать(Вид_диалога вид, const std::string& текст, std::function<void(Окно_сообщения*)> действие) {
        Окно_сообщения* окно = окна_->окно(вид);
        QTimer::singleShot(0, [окно, действие] {
            ASSERT_TRUE(окно->isVisible());
            действие(окно);
        });
        Показать_диалог(вид, текст);
    }
    std::shared_ptr<Qt_диалоги> окна_;
};

TEST_F(QtDialogs, YesNoAnswers) {
    const auto вид = Вид_диалога::Стандартный_вопрос_ДА_НЕТ;
    EXPECT_EQ(окна_->окно(вид)->windowTitle(), "Вопрос");
    показать(вид, "Сохранить изменения?", [](Окно_сообщения* w) { w->кнопки()[0]->click(); });
    EXPECT_EQ(Состояние_ядра.Ответ_на_стандартный_вопрос_ДА_НЕТ, 0);
    // Esc on "Да" answers "Нет"; so does closing by the frame.
    показать(вид, "Сохранить изменения?", [](Окно_сообщения* w) { QTest::keyClick(w->кнопки()[0], Qt::Key_Escape); });
    EXPECT_EQ(Состояние_ядра.Ответ_на_стандартный_вопрос_ДА_НЕТ, 1);
    Состояние_ядра.Ответ_на_стандартный_вопрос_ДА_НЕТ = 0;
    показать(вид, "Сохранить изменения?", [](Окно_сообщения* w) { w->close(); });
    EXPECT_EQ(Состояние_ядра.Ответ_на_стандартный_вопрос_ДА_НЕТ, 1);
}

// Enter answers with the button the question opens on: "Да" as a rule, "Нет"
// for a question whose "Да" throws data away. Each showing starts afresh.
TEST_F(QtDialogs, EnterGivesTheAnswerTheQuestionOpensOn) {
    const auto вид = Вид_диалога::Стандартный_вопрос_ДА_НЕТ;
    const std::pair<Ответ_по_умолчанию, u8> случаи[] = {
        {Ответ_по_умолчанию::Нет, 1}, {Ответ_по_умолчанию::Да, 0}, {Ответ_по_умолчанию::Нет, 1}};
    for (const auto& [по_умолчанию, ответ] : случаи) {
        SCOPED_TRACE(ответ);
        Состояние_ядра.Ответ_на_стандартный_вопрос_ДА_НЕТ = 7;
        Окно_сообщения* окно = окна_->окно(вид);
        QTimer::singleShot(0, [&, окно] {
            EXPECT_TRUE(окно->isVisible());
            // The button the window gives the focus to; Enter there.
            QWidget* фокус = окно->focusWidget();
            EXPECT_EQ(фокус, окно->кнопки()[ответ]);
            if (фокус) QTest::keyClick(фокус, Qt::Key_Return);
            if (окно->isVisible()) окно->close();
        });
        Показать_диалог(вид, "Закрыть программу без сохранения?", по_умолчанию);
        EXPECT_EQ(Состояние_ядра.Ответ_на_стандартный_вопрос_ДА_НЕТ, ответ);
    }
}

TEST_F(QtDialogs, QuestionWithVariantsCheckBox) {
    const auto вид = Вид_диалога::Вопрос_с_вариантами;
    показать(вид, "Заменить опцию?", [](Окно_сообщения* w) {
        auto* д = static_cast<TForma_voprosa_s_variantami*>(w);
        EXPECT_EQ(Состояние_ядра.Ответ_на_вопрос_с_вариантами, 1);
        д->флажок()->click();
        EXPECT_EQ(Состояние_ядра.Спрашивать_о_замене_опции, 0);
        EXPECT_FALSE(д->кнопки()[0]->isEnabled());
        д->флажок()->click();  // every click refuses, ticked or not
        EXPECT_FALSE(д->кнопки()[0]->isEnabled());
        w->close();
    });
    EXPECT_EQ(Состояние_ядра.Ответ_на_вопрос_с_вариантами, 0);
    EXPECT_EQ(Состояние_ядра.Спрашивать_о_замене_опции, 0);
    // The next showing asks again; closing by the frame keeps "Заменить опцию", Esc refuses.
    показать(вид, "Заменить опцию?", [](Окно_сообщения* w) {
        auto* д = static_cast<TForma_voprosa_s_variantami*>(w);
        EXPECT_TRUE(д->кнопки()[0]->isEnabled());
        EXPECT_FALSE(д->флажок()->isChecked());
        EXPECT_EQ(Состояние_ядра.Спрашивать_о_замене_опции, 1);
        w->close();
    });
    EXPECT_EQ(Состояние_ядра.Ответ_на_вопрос_с_вариантами, 1);
    показать(вид, "Заменить опцию?", [](Окно_сообщения* w) { QTest::keyClick(w->кнопки()[0], Qt::Key_Escape); });
    EXPECT_EQ(Состояние_ядра.Ответ_на_вопрос_с_вариантами, 0);
}

TEST_F(QtDialogs, ConfirmationNeverConfirmsByTheFrameAndPicksItsPicture) {
    const auto вид = Вид_диалога::Подтверждение_операции;
    Состояние_ядра.Ответ_на_подтверждение_операции = 1;
    показать(вид, "Удалить?", [](Окно_сообщения* w) {
        EXPECT_EQ(w->focusWidget(), w->кнопки()[1]);
        w->close();
    });
    EXPECT_EQ(Состояние_ядра.Ответ_на_подтверждение_операции, 0);
    показать(вид, "Удалить?", [](Окно_сообщения* w) { w->кнопки()[0]->click(); });
    EXPECT_EQ(Состояние_ядра.Ответ_на_подтверждение_операции, 1);
    показать(вид, "Удалить?", [](Окно_сообщения* w) { QTest::keyClick(w->кнопки()[0], Qt::Key_Escape); });
    EXPECT_EQ(Состояние_ядра.Ответ_на_подтверждение_операции, 0);

    EXPECT_EQ(TForma_podtvergdenie_operacii::Картинка_для_текста(
                  "График работы за последний месяц будет очищен от результатов расчета."),
              Путь_картинки("document"));
    EXPECT_EQ(TForma_podtvergdenie_operacii::Картинка_для_текста(
                  "Начало и окончание ночного времени определено законодательно. Подтвердите выполнение операции, "
                  "если Вы недовольны законом или откажитесь от нее."),
              Путь_картинки("weather"));
    EXPECT_EQ(TForma_podtvergdenie_operacii::Картинка_для_текста("Другое"), "");
}

TEST_F(QtDialogs, WarningFitsItsTextAndWarningWithVariantsAnswers) {
    показать(Вид_диалога::Предупреждение, "Внимание", [](Окно_сообщения* w) {
        const int ширина = QFontMetrics(w->font()).horizontalAdvance("Внимание");
        const auto г = Подогнать_диалог_к_тексту(Вид_диалога::Предупреждение, ширина, false);
        EXPECT_EQ(w->width(), г.ширина_окна);
        EXPECT_EQ(w->кнопки()[0]->x(), г.левые_кнопок[0]);
        EXPECT_EQ(w->надпись()->text(), "Внимание");
        EXPECT_EQ(w->кнопки()[0]->text(), "Закрыть");
        w->кнопки()[0]->click();
    });
    const auto вид = Вид_диалога::Предупреждение_с_вариантами;
    показать(вид, "", [](Окно_сообщения* w) {
        EXPECT_EQ(w->width(), 650);
        w->кнопки()[1]->click();
    });
    EXPECT_EQ(Состояние_ядра.Ответ_на_предупреждение_с_вариантами, 0);
    показать(вид, "", [](Окно_сообщения* w) { QTest::keyClick(w->кнопки()[1], Qt::Key_Escape); });
    EXPECT_EQ(Состояние_ядра.Ответ_на_предупреждение_с_вариантами, 1);
}

// A text narrower than the label's full width narrows the window to it and
// shows on one line: the label is not a fraction of a pixel short of it.
TEST_F(QtDialogs, ATextThatNarrowsTheWindowShowsOnOneLine) {
    const char* тексты[] = {"Внимание", "Выбранная группа сотрудников уже является текущей.",
                            "Не определено количество смен.", "Функция отменить еще не подключена ..."};
    for (const char* текст : тексты) {
        показать(Вид_диалога::Предупреждение, текст, [&](Окно_сообщения* w) {
            const QLabel* н = w->надпись();
            EXPECT_LT(w->width(), 650) << текст;
            EXPECT_EQ(н->heightForWidth(н->width()), н->heightForWidth(10000)) << текст;
            w->close();
        });
    }
}

TEST_F(QtDialogs, LongTextShownWholeInAFontOtherThanTahoma) {
    // The warning after a workplace is added, with its Windows line ends.
    const std::string длинный =
        "Рабочее место успешно добавлено, но ...\r\n"
        "Не забудьте исправить, если это необходимо, значения для этого рабочего места:\r\n"
        "1) В таблице компетентности; 2) В таблице главных рабочих мест.\r\n"
        "Кроме того, если это необходимо, нужно:\r\n"
        "1) Заново создать шабон; 2) Разметить таблицу в сотрудниках по шабону; 3) Заново рассчитать "
        "оптимальное количество сотрудников.";
    struct Случай {
        Вид_диалога вид;
        const char* семейство;  // nullptr: the window's own font
        int пунктов;
    };
    const Случай случаи[] = {
        {Вид_диалога::Предупреждение, nullptr, 0},
        {Вид_диалога::Предупреждение, "DejaVu Sans", 8},
        {Вид_диалога::Информационное_сообщение, "Liberation Sans", 10},
        {Вид_диалога::Стандартный_вопрос_ДА_НЕТ, "DejaVu Sans", 9},
        {Вид_диалога::Вопрос_с_вариантами, "Liberation Sans", 8},
        {Вид_диалога::Подтверждение_операции, "DejaVu Sans", 8},
    };
    for (const auto& с : случаи) {
        Окно_сообщения* окно = окна_->окно(с.вид);
        const int высота_пустого = окно->height();
        if (с.семейство) окно->setFont(QFont(QString::fromUtf8(с.семейство), с.пунктов));
        показать(с.вид, длинный, [&](Окно_сообщения* w) {
            const QLabel* н = w->надпись();
            ASSERT_FALSE(QFontInfo(н->font()).family().contains("Tahoma")) << "the test needs a stand-in font";
            EXPECT_EQ(w->width(), 650);
            const QRect нужно = QFontMetrics(н->font()).boundingRect(QRect(0, 0, н->width(), 100000),
                                                                      Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                                                                      н->text());
            EXPECT_GE(н->height(), нужно.height()) << QFontInfo(н->font()).family().toStdString();
            EXPECT_GE(н->height(), н->heightForWidth(н->width()));
            EXPECT_FALSE(н->text().contains('\r'));
            if (const char* папка = std::getenv("KORVAN_SHOTS"))
                w->grab().save(QString("%1/dialog-%2.png").arg(QString::fromLocal8Bit(папка), w->windowTitle()));
            for (const QWidget* ниже : w->findChildren<QWidget*>()) {
                if (ниже == н || ниже->y() < н->y() + 1 || ниже->parentWidget() != w || ниже == w->картинка()) continue;
                EXPECT_GE(ниже->y(), н->geometry().bottom()) << ниже->metaObject()->className();
                EXPECT_LE(ниже->geometry().bottom(), w->height());
            }
            w->close();
        });
        // A short text brings the window back to its usual height.
        показать(с.вид, "Внимание", [&](Окно_сообщения* w) {
            EXPECT_EQ(w->height(), высота_пустого);
            w->close();
        });
    }
}

// The error of a wrongly chosen archive, with the name the restore takes and
// every folder it looks in, is shown whole and the window stays on the screen.
TEST_F(QtDialogs, WrongArchiveErrorShowsTheNameAndEveryFolderWhole) {
    const std::string текст = Текст_архив_выбран_неверно(
        {"/", "/home/пользователь", "/media/пользователь/FLASH 16GB", "/run/media/пользователь/Резервные копии 2026"});
    показать(Вид_диалога::Сообщение_об_ошибке, текст, [&](Окно_сообщения* w) {
        const QLabel* н = w->надпись();
        EXPECT_TRUE(н->text().contains("Файл для восстановления данных выбран не верно.\nДанные восстанавливаются только "
                                       "из файла Korvan_Scheduler_059_Vesk.zip"));
        EXPECT_TRUE(н->text().endsWith("/run/media/пользователь/Резервные копии 2026"));
        EXPECT_GE(н->height(), н->heightForWidth(н->width()));
        for (const QPushButton* кнопка : w->кнопки()) EXPECT_GE(кнопка->y(), н->geometry().bottom());
        EXPECT_LE(w->frameGeometry().height(), 768);
        if (const char* папка = std::getenv("KORVAN_SHOTS"))
            w->grab().save(QString("%1/dialog-wrong-archive.png").arg(QString::fromLocal8Bit(папка)));
        w->close();
    });
}

// A text too tall for the screen (a warning listing 42 month files) keeps its
// first line in the label and scrolls the rest: the window, its first line and
// its button stay on the screen, and the rest of the text is all there.
TEST_F(QtDialogs, ATextTallerThanTheScreenScrollsBelowItsFirstLines) {
    const std::string первая =
        "Последний файл месяца группы сотрудников «Первая группа сотрудников» (12.2030) лежит больше чем на 12 "
        "месяцев позже остальных ее файлов месяцев, и группа открывается на этом месяце:";
    std::string остальное = "/root/.local/share/Korvan_Lab/Korvan_Scheduler_059_Vesk/Первая группа сотрудников/"
                            "203012.rspdat\nФайлы месяцев, лежащие далеко от него, программа не открывает:";
    for (int к = 0; к < 42; ++к)
        остальное += "\n/root/.local/share/Korvan_Lab/Korvan_Scheduler_059_Vesk/Первая группа сотрудников/" +
                     std::to_string(2020 + к / 12) + (к % 12 < 9 ? "0" : "") + std::to_string(к % 12 + 1) + ".rspdat";
    const QRect экран = QGuiApplication::primaryScreen()->availableGeometry();
    показать(Вид_диалога::Предупреждение, первая + "\n" + остальное, [&](Окно_сообщения* w) {
        // The first lines stay in the label (the stray file's path with
        // them), the rest of the list scrolls below; nothing is lost.
        const std::string в_надписи = w->надпись()->text().toStdString();
        EXPECT_EQ(в_надписи.rfind(первая + "\n/root/", 0), 0u) << в_надписи;
        EXPECT_NE(в_надписи.find("203012.rspdat"), std::string::npos) << в_надписи;
        EXPECT_EQ(в_надписи + "\n" + w->надпись_подробностей()->text().toStdString(), первая + "\n" + остальное);
        EXPECT_NE(w->надпись_подробностей()->text().toStdString().find("202306.rspdat"), std::string::npos);
        EXPECT_TRUE(w->подробности()->isVisible());
        EXPECT_GE(w->надпись()->height(), w->надпись()->heightForWidth(w->надпись()->width()));
        EXPECT_GE(w->подробности()->y(), w->надпись()->geometry().bottom());
        EXPECT_LT(w->подробности()->geometry().bottom(), w->кнопки()[0]->y());
        EXPECT_LE(w->кнопки()[0]->geometry().bottom(), w->height());
        EXPECT_LE(w->frameGeometry().height(), экран.height());
        EXPECT_TRUE(экран.contains(w->geometry())) << w->geometry().y() << " " << w->height();
        w->close();
    });
    // A short text after it shows in the label alone.
    показать(Вид_диалога::Предупреждение, "Внимание", [&](Окно_сообщения* w) {
        EXPECT_FALSE(w->подробности()->isVisible());
        EXPECT_EQ(w->надпись()->text(), "Внимание");
        w->close();
    });
}

// What the removal of a group's folder (or of the data a restore kept aside)
// left: seven places under a path of about 2,000 bytes, told as one
// paragraph or one place a line. Every box the program shows such a text in
// stays within the screen, frame and title bar given their room, with every
// button on the screen; the text begins in view, and what does not fit
// scrolls inside the box: every word fits its line and the texts the box
// shows, in order, are the whole message.
TEST_F(QtDialogs, AHugeTextScrollsInsideABoxThatStaysOnTheScreen) {
    QString папка = QStringLiteral("/home/пользователь/.local/share/Korvan_Lab/Korvan_Scheduler_059_Vesk");
    while (папка.toUtf8().size() < 2000) папка += QStringLiteral("/Резервные_копии_склада_ночной_смены");
    const std::string путь = папка.toStdString();
    std::vector<std::string> оставлено;
    for (int к = 1; к <= 7; ++к) оставлено.push_back(путь + "/Кассиры/остаток " + std::to_string(к));
    std::string абзац = "Группа сотрудников «Кассиры» удалена из списка, но ее папку удалить полностью не удалось "
                        "(удалять запрещено: ";
    std::string строки = "Группа сотрудников «Кассиры» удалена из списка, но ее папку удалить полностью не удалось.\n"
                         "Удалять запрещено:";
    for (std::size_t к = 0; к < оставлено.size(); ++к) {
        абзац += (к == 0 ? "" : к + 1 == оставлено.size() ? " и " : ", ") + оставлено[к];
        строки += "\n" + оставлено[к];
    }
    абзац += "). Все остальное удалено; то, что осталось, сохранено в папке " + путь +
             ". Эту папку можно удалить, когда прежние данные не нужны.";
    строки += "\nВсе остальное удалено; то, что осталось, сохранено в папке\n" + путь +
              "\nЭту папку можно удалить, когда прежние данные не нужны.";
    // Room for the window manager's title bar and frame around the window.
    constexpr int ЗАПАС_РАМКИ = 60;
    const QRect экран = QGuiApplication::primaryScreen()->availableGeometry();
    const Вид_диалога виды[] = {Вид_диалога::Предупреждение, Вид_диалога::Информационное_сообщение,
                                Вид_диалога::Вопрос_с_вариантами, Вид_диалога::Простое_сообщение,
                                Вид_диалога::Вопрос_да_прервать};
    for (const Вид_диалога вид : виды)
        for (const std::string* текст : {&абзац, &строки}) {
            SCOPED_TRACE(testing::Message() << "dialog " << static_cast<int>(вид)
                                            << (текст == &абзац ? ", one paragraph" : ", lines"));
            bool показано = false;
            QTimer::singleShot(0, [&] {
                QApplication::processEvents();
                auto* окно = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!окно) {
                    ADD_FAILURE() << "no box runs modally";
                    for (QWidget* w : QApplication::topLevelWidgets())
                        if (auto* д = qobject_cast<QDialog*>(w); д && д->isVisible()) д->reject();
                    return;
                }
                показано = true;
                if (const char* папка_снимков = std::getenv("KORVAN_SHOTS"))
                    окно->grab().save(QString("%1/dialog-huge-%2-%3.png")
                                          .arg(QString::fromLocal8Bit(папка_снимков))
                                          .arg(static_cast<int>(вид))
                                          .arg(текст == &абзац ? "paragraph" : "lines"));
                const QRect рамка = окно->frameGeometry();
                EXPECT_TRUE(экран.contains(рамка)) << "window " << рамка.height() << " px high at " << рамка.top()
                                                   << ", screen " << экран.height() << " px";
                EXPECT_LE(окно->height() + ЗАПАС_РАМКИ, экран.height());
                const QList<QPushButton*> кнопки = окно->findChildren<QPushButton*>();
                ASSERT_FALSE(кнопки.isEmpty());
                for (const QPushButton* кнопка : кнопки) {
                    if (!кнопка->isVisible()) continue;
                    const QRect где(кнопка->mapToGlobal(QPoint(0, 0)), кнопка->size());
                    EXPECT_TRUE(экран.contains(где)) << кнопка->text().toStdString() << " at " << где.top();
                    EXPECT_TRUE(окно->rect().contains(кнопка->geometry().translated(
                        кнопка->parentWidget()->mapTo(окно, QPoint(0, 0)))))
                        << кнопка->text().toStdString();
                }
                // The texts from the top of the box down, each whole in its
                // place: in the window, or in a scroll area that shows all of
                // it by scrolling, above the buttons.
                QList<QLabel*> надписи;
                for (QLabel* н : окно->findChildren<QLabel*>())
                    if (н->isVisible() && !н->text().isEmpty()) надписи << н;
                std::sort(надписи.begin(), надписи.end(), [окно](QLabel* а, QLabel* б) {
                    return а->mapTo(окно, QPoint(0, 0)).y() < б->mapTo(окно, QPoint(0, 0)).y();
                });
                QStringList прочитано;
                for (QLabel* н : надписи) {
                    прочитано << н->text();
                    EXPECT_TRUE(Не_вмещаются(н).isEmpty()) << Не_вмещаются(н).join('\n').toStdString();
                    QWidget* видно = н;
                    for (QWidget* w = н->parentWidget(); w && w != окно; w = w->parentWidget())
                        if (auto* прокрутка = qobject_cast<QScrollArea*>(w)) видно = прокрутка;
                    const QRect место(видно->mapTo(окно, QPoint(0, 0)), видно->size());
                    EXPECT_GE(место.top(), 0);
                    EXPECT_LE(место.bottom(), окно->height());
                    for (const QPushButton* кнопка : кнопки)
                        if (кнопка->isVisible()) {
                            EXPECT_LT(место.bottom(), кнопка->mapTo(окно, QPoint(0, 0)).y())
                                << кнопка->text().toStdString();
                        }
                }
                EXPECT_TRUE(Читается_как(прочитано.join('\n'), *текст));
                for (const QScrollArea* прокрутка : окно->findChildren<QScrollArea*>())
                    if (прокрутка->isVisible()) {
                        EXPECT_EQ(прокрутка->verticalScrollBar()->value(), 0);
                    }
                окно->reject();
            });
            Показать_диалог(вид, *текст);
            EXPECT_TRUE(показано);
        }
}

// The platform's boxes name their buttons in Russian themselves: a desktop
// theme answers Qt's standard buttons with its own English "OK" whatever
// Qt's translation says, and here no translation is loaded at all. A stop,
// after which the program ends, shows the critical icon; the plain message
// keeps the information icon.
TEST_F(QtDialogs, ThePlatformBoxesButtonsAreRussianWithoutQtsTranslation) {
    struct Случай {
        std::function<void()> показать;
        const char* кнопки;
        QMessageBox::Icon значок;
    };
    const Случай случаи[] = {
        {[] { Показать_простое_сообщение("Отсутствует файл с запомненным расписанием."); }, "ОК",
         QMessageBox::Information},
        {[] { Спросить_да_прервать("Продолжить?"); }, "&Да,Прервать", QMessageBox::Question},
        {[] { Сообщить_об_остановке("Программа не может продолжить свою работу и будет закрыта."); }, "ОК",
         QMessageBox::Critical},
    };
    for (const Случай& с : случаи) {
        QStringList кнопки;
        QMessageBox::Icon значок = QMessageBox::NoIcon;
        QTimer::singleShot(0, [&] {
            auto* окно = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_TRUE(окно);
            for (QAbstractButton* к : окно->buttons()) кнопки << к->text();
            значок = окно->icon();
            окно->reject();
        });
        с.показать();
        кнопки.sort();
        EXPECT_EQ(кнопки.join(",").toStdString(), с.кнопки);
        EXPECT_EQ(значок, с.значок) << с.кнопки;
    }
}

}  // namespace
