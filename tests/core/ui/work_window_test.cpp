// Work run where the program has no window yet (the start's clearing of what
// a cut-off restore left): the event loop goes on, and a small window with the
// turning indicator and a line of text shows that the program works.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QSemaphore>
#include <QTimer>
#include <chrono>
#include <stdexcept>

#include "core/ui/work_window.h"
#include "platform/ui/activity_indicator.h"
#include "support/text_fit.h"

namespace {

const QString ТЕКСТ = "Программа убирает то, что осталось от прерванного восстановления данных.";

// The visible top-level window that shows the text, if any.
QWidget* Окно_с_текстом() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            for (QLabel* надпись : w->findChildren<QLabel*>())
                if (надпись->text() == ТЕКСТ) return w;
    return nullptr;
}

}  // namespace

// The work is held until the main thread, its loop going on, has seen the
// window: the indicator turns beside the text, the window does not close.
// After the work the window is gone.
TEST(WorkWindow, ShowsTheIndicatorAndTheTextWhileTheWorkRuns) {
    QSemaphore увидено;
    bool окно_было = false, крутится = false, закрыто = false;
    QStringList не_вмещается;
    QTimer::singleShot(0, [&] {
        if (QWidget* окно = Окно_с_текстом()) {
            окно_было = true;
            auto* индикатор = окно->findChild<platform::ActivityIndicator*>();
            крутится = индикатор && индикатор->isVisible() && индикатор->isAnimating();
            // The text shows whole, and the indicator within the window.
            for (QLabel* надпись : окно->findChildren<QLabel*>()) не_вмещается << Не_вмещаются(надпись);
            if (индикатор && !окно->rect().contains(индикатор->geometry())) не_вмещается << "индикатор";
            окно->close();
            закрыто = !окно->isVisible();
        }
        увидено.release();
    });
    bool сделано = false;
    Выполнить_показывая_работу(
        ТЕКСТ,
        [&] {
            // Never waits forever: a failed test still ends.
            увидено.tryAcquire(1, 60000);
            сделано = true;
        },
        std::chrono::milliseconds(0));
    EXPECT_TRUE(сделано);
    EXPECT_TRUE(окно_было);
    EXPECT_TRUE(крутится);
    EXPECT_FALSE(закрыто);
    EXPECT_TRUE(не_вмещается.isEmpty()) << не_вмещается.join('\n').toStdString();
    EXPECT_EQ(Окно_с_текстом(), nullptr);
}

// Work that ends before the window's moment shows no window; an exception of
// the work reaches the caller.
TEST(WorkWindow, ShortWorkShowsNothingAndAFailureReachesTheCaller) {
    QSemaphore увидено;
    bool окно_было = true;
    QTimer::singleShot(0, [&] {
        окно_было = Окно_с_текстом() != nullptr;
        увидено.release();
    });
    Выполнить_показывая_работу(ТЕКСТ, [&] { увидено.tryAcquire(1, 60000); }, std::chrono::hours(1));
    EXPECT_FALSE(окно_было);
    EXPECT_EQ(Окно_с_текстом(), nullptr);
    EXPECT_THROW(Выполнить_показывая_работу(ТЕКСТ, [] { throw std::runtime_error("нет"); }, std::chrono::hours(1)),
                 std::runtime_error);
}
