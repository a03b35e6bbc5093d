#include <gtest/gtest.h>

#include "core/resources.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/dialog_geometry.h"
#include "core/dialogs.h"
#include "core/ui/message_dialogs.h"
#include "support/test_env.h"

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
    EXPECT_EQ(Ответ_на_стандартный_вопрос_ДА_НЕТ, 0);
    // Esc on "Да" answers "Нет"; so does closing by the frame.
    показать(вид, "Сохранить изменения?", [](Окно_сообщения* w) { QTest::keyClick(w->кнопки()[0], Qt::Key_Escape); });
    EXPECT_EQ(Ответ_на_стандартный_вопрос_ДА_НЕТ, 1);
    Ответ_на_стандартный_вопрос_ДА_НЕТ = 0;
    показать(вид, "Сохранить изменения?", [](Окно_сообщения* w) { w->close(); });
    EXPECT_EQ(Ответ_на_стандартный_вопрос_ДА_НЕТ, 1);
}

TEST_F(QtDialogs, QuestionWithVariantsCheckBox) {
    const auto вид = Вид_диалога::Вопрос_с_вариантами;
    показать(вид, "Заменить опцию?", [](Окно_сообщения* w) {
        auto* д = static_cast<TForma_voprosa_s_variantami*>(w);
        EXPECT_EQ(Ответ_на_вопрос_с_вариантами, 1);
        д->флажок()->click();
        EXPECT_EQ(Спрашивать_о_замене_опции, 0);
        EXPECT_FALSE(д->кнопки()[0]->isEnabled());
        д->флажок()->click();  // every click refuses, ticked or not
        EXPECT_FALSE(д->кнопки()[0]->isEnabled());
        w->close();
    });
    EXPECT_EQ(Ответ_на_вопрос_с_вариантами, 0);
    EXPECT_EQ(Спрашивать_о_замене_опции, 0);
    // The next showing asks again; closing by the frame keeps "Заменить опцию", Esc refuses.
    показать(вид, "Заменить опцию?", [](Окно_сообщения* w) {
        auto* д = static_cast<TForma_voprosa_s_variantami*>(w);
        EXPECT_TRUE(д->кнопки()[0]->isEnabled());
        EXPECT_FALSE(д->флажок()->isChecked());
        EXPECT_EQ(Спрашивать_о_замене_опции, 1);
        w->close();
    });
    EXPECT_EQ(Ответ_на_вопрос_с_вариантами, 1);
    показать(вид, "Заменить опцию?", [](Окно_сообщения* w) { QTest::keyClick(w->кнопки()[0], Qt::Key_Escape); });
    EXPECT_EQ(Ответ_на_вопрос_с_вариантами, 0);
}

TEST_F(QtDialogs, ConfirmationNeverConfirmsByTheFrameAndPicksItsPicture) {
    const auto вид = Вид_диалога::Подтверждение_операции;
    Ответ_на_подтверждение_операции = 1;
    показать(вид, "Удалить?", [](Окно_сообщения* w) {
        EXPECT_EQ(w->focusWidget(), w->кнопки()[1]);
        w->close();
    });
    EXPECT_EQ(Ответ_на_подтверждение_операции, 0);
    показать(вид, "Удалить?", [](Окно_сообщения* w) { w->кнопки()[0]->click(); });
    EXPECT_EQ(Ответ_на_подтверждение_операции, 1);
    показать(вид, "Удалить?", [](Окно_сообщения* w) { QTest::keyClick(w->кнопки()[0], Qt::Key_Escape); });
    EXPECT_EQ(Ответ_на_подтверждение_операции, 0);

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
    EXPECT_EQ(Ответ_на_предупреждение_с_вариантами, 0);
    показать(вид, "", [](Окно_сообщения* w) { QTest::keyClick(w->кнопки()[1], Qt::Key_Escape); });
    EXPECT_EQ(Ответ_на_предупреждение_с_вариантами, 1);
}

}  // namespace
