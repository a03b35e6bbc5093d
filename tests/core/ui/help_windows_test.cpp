/*
 * Checks the three help windows, which are tips, about and technical support, each opened through
 * its Показать_форму_* command. Each command runs its window modally and returns only after it
 * closes. The fixture's Показать therefore queues a zero-delay timer that fires inside that modal
 * loop, takes the active modal widget, runs the test's checks on it and expects them to close it.
 * The about test fixes today's date through platform::set_today and routes https links to
 * UrlCatcher so no browser opens. A picture counts as right if it shows a pixmap when its file
 * exists, or the "Нет файла" text when it does not.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <QApplication>
#include <QFile>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <functional>

#include "core/help_commands.h"
#include "core/resources.h"
#include "core/ui/help_windows.h"
#include "platform/clock.h"
#include "support/test_env.h"

// Catches the URLs the windows hand to the desktop instead of a browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Must be a slot: QDesktopServices::setUrlHandler calls it by name, which needs the moc output
    // included at the end of the file.
    void open(const QUrl& url) { urls << url; }
};

namespace {

class HelpWindows : public KorvanTest {
protected:
    void TearDown() override {
        // An empty function is set so that later tests read the real clock again.
        platform::set_today({});
        KorvanTest::TearDown();
    }
    // Shows a window through its command and runs `проверить` on it while it
    // is on screen; the check must close it.
    template <typename Форма>
    void Показать(void (*команда)(QWidget*), std::function<void(Форма&)> проверить) {
        bool показано = false;
        QTimer::singleShot(0, [&] {
            auto* форма = qobject_cast<Форма*>(QApplication::activeModalWidget());
            // If no window of the expected type is on screen, whatever modal window there is gets
            // closed so the command returns and the test does not hang.
            if (!форма) {
                ADD_FAILURE() << "no window on screen";
                if (QWidget* окно = QApplication::activeModalWidget()) окно->close();
                return;
            }
            показано = форма->isVisible();
            проверить(*форма);
            // A check that left its window open, including one stopped by a failed ASSERT, is
            // reported here and the window is rejected so the command can return.
            if (форма->isVisible()) {
                ADD_FAILURE() << "the window stayed open";
                форма->reject();
            }
        });
        // The command runs with no parent; показано is only true if the timer found the window
        // visible while the command was still blocking.
        команда(nullptr);
        EXPECT_TRUE(показано);
    }
    // Converts to std::string so failed comparisons print readable text.
    static std::string s(const QString& q) { return q.toStdString(); }
};

void Проверить_картинку(const QLabel* картинка, const char* имя) {
    if (QFile::exists(Путь_картинки(имя)))
        EXPECT_FALSE(картинка->pixmap().isNull());
    else
        EXPECT_EQ(картинка->text(), "Нет файла: " + Файл_картинки(имя));
}

TEST_F(HelpWindows, TipsShowTheirTextAndCloseByEscOnTheButton) {
    Показать<TForma_soveti>(&Показать_форму_советы, [](TForma_soveti& ф) {
        EXPECT_EQ(s(ф.windowTitle()), "Советы для пользователей программы");
        EXPECT_EQ(s(ф.Кнопка_формы_советы_закрой_меня->text()), "Закрыть");
        EXPECT_TRUE(ф.Область_вывода_формы_советы->isReadOnly());
        EXPECT_EQ(ф.Область_вывода_формы_советы->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        ASSERT_TRUE(Текст_помощи("Форма_советы"));
        EXPECT_TRUE(ф.Область_вывода_формы_советы->toPlainText().contains("Несколько советов"));
        Проверить_картинку(ф.Картинка_формы_советы, "Картинка_формы_советы");

        // A click into the text gives the focus back to "Закрыть".
        ф.Область_вывода_формы_советы->setFocus();
        // A click into the read-only text hands the focus back to "Закрыть", and Escape on that
        // button closes the window.
        QTest::mouseClick(ф.Область_вывода_формы_советы->viewport(), Qt::LeftButton);
        EXPECT_EQ(ф.focusWidget(), ф.Кнопка_формы_советы_закрой_меня);
        QTest::keyClick(ф.Кнопка_формы_советы_закрой_меня, Qt::Key_Escape);
    });
}

TEST_F(HelpWindows, AboutShowsVersionYearAndOpensTheSite) {
    // Fixing today at 2031 proves the year label comes from the clock.
    platform::set_today([] { return platform::Date{2031, 5, 6}; });
    // The third argument 1 overwrites any value already in the environment.
    setenv("KORVAN_SITE_URL", "https://example.org/korvan-scheduler", 1);
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    Показать<TForma_o_programme>(&Показать_форму_о_программе, [&](TForma_o_programme& ф) {
        EXPECT_EQ(s(ф.windowTitle()), "О программе Korvan: Scheduler");
        EXPECT_EQ(s(ф.Третья_надпись->text()), "Версия 1.059.4 Vesk x64 (от 29.09.2023)");
        EXPECT_EQ(s(ф.Надпись_текущий_год->text()), "2031");
        EXPECT_EQ(s(ф.Надпись_название_продукта->text()), Название_продукта);
        EXPECT_EQ(s(ф.Надпись_описание_продукта->text()), Описание_продукта);
        EXPECT_EQ(s(ф.Надпись_адрес_сайта->text()), "https://example.org/korvan-scheduler");
        EXPECT_EQ(ф.Надпись_адрес_сайта->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(ф.focusWidget(), ф.Кнопка_закрыть);
        Проверить_картинку(ф.Изображение_формы_о_программе, "Картинка_формы_о_программе");

        // Clicking the address label opens the link, which lands in the catcher as exactly one URL
        // equal to Адрес_сайта_программы().
        QTest::mouseClick(ф.Надпись_адрес_сайта, Qt::LeftButton);
        ASSERT_EQ(catcher.urls.size(), 1);
        EXPECT_EQ(s(catcher.urls[0].toString()), Адрес_сайта_программы());
        QTest::keyClick(ф.Кнопка_закрыть, Qt::Key_Return);
    });
    // The handler and the variable are process-wide, so they are removed before the next test.
    QDesktopServices::unsetUrlHandler("https");
    unsetenv("KORVAN_SITE_URL");
}

TEST_F(HelpWindows, TechnicalSupportShowsItsLabelAndClosesByClick) {
    Показать<TForma_tehnicheskaya_poddergka>(&Показать_форму_техническая_поддержка,
                                             [](TForma_tehnicheskaya_poddergka& ф) {
        EXPECT_EQ(s(ф.windowTitle()), "Техническая поддержна по электронной почте");
        EXPECT_EQ(s(ф.Надпись_о_технической_поддержке->text()), Текст_о_технической_поддержке);
        Проверить_картинку(ф.Изображение_формы_техническая_поддержка, "Картинка_формы_техническая_поддержка");
        QTest::mouseClick(ф.Кнопка_закрыть, Qt::LeftButton);
    });
}

// Runs only when KORVAN_SCREENSHOT_HELP names a folder; each window is grabbed and then accepted,
// so Показать finds it closed.
TEST_F(HelpWindows, Screenshot) {
    const char* снимок = std::getenv("KORVAN_SCREENSHOT_HELP");
    if (!снимок) GTEST_SKIP();
    const std::string папка = снимок;
    Показать<TForma_soveti>(&Показать_форму_советы, [&](TForma_soveti& ф) {
        ф.grab().save(QString::fromStdString(папка + "/tips.png"));
        ф.accept();
    });
    Показать<TForma_o_programme>(&Показать_форму_о_программе, [&](TForma_o_programme& ф) {
        ф.grab().save(QString::fromStdString(папка + "/about.png"));
        ф.accept();
    });
    Показать<TForma_tehnicheskaya_poddergka>(&Показать_форму_техническая_поддержка,
                                             [&](TForma_tehnicheskaya_poddergka& ф) {
        ф.grab().save(QString::fromStdString(папка + "/support.png"));
        ф.accept();
    });
}

}  // namespace

#include "help_windows_test.moc"
