// Qt's own dialogs that the program opens speak Russian: the restore's search
// for the archive file and the platform's message boxes, after the start-up's
// loading of Qt's translations.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <cstdlib>
#include <functional>

#include "app/main_window.h"
#include "app/startup.h"
#include "core/ui/message_dialogs.h"
#include "support/test_env.h"

namespace {

// Loads Qt's translations on top of the window fixture; tear-down removes and deletes every
// translator owned by the application and resets the default locale to C, so later tests run with
// untranslated Qt.
class StandardDialogs : public KorvanWindowTest {
protected:
    void SetUp() override {
        KorvanWindowTest::SetUp();
        // Translations are loaded before any window is built, so the dialogs opened in the tests
        // pick them up.
        Загрузить_переводы_Qt(*qApp);
    }
    void TearDown() override {
        for (QTranslator* т : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(т);
            delete т;
        }
        // Resets the default locale so that the translation loading done here does not carry over
        // to later tests.
        QLocale::setDefault(QLocale::c());
        KorvanWindowTest::TearDown();
    }

    // The words a user reads in a window that hold a Latin letter: captions,
    // labels, buttons and their tips, tab and column headers and, in lists,
    // every column but the names. Edit fields and combo boxes (paths, file
    // filters, printer names) are left out; "PDF" and "ZIP" are formats' names and
    // "Korvan: Scheduler" the program's.
    static QStringList Латинские_тексты(QWidget* окно) {
        // Compiled once and shared by every call; any single ASCII letter counts as a finding.
        static const QRegularExpression латиница(QStringLiteral("[A-Za-z]"));
        QStringList найдено;
        auto проверить = [&](const QString& где, QString текст) {
            // Allowed words are removed first: for example, "Сохранить в PDF" becomes "Сохранить в
            // " and passes.
            текст.remove(QStringLiteral("PDF"));
            текст.remove(QStringLiteral("ZIP"));
            текст.remove(QStringLiteral("Korvan: Scheduler"));
            // Each finding is prefixed with where it was seen, so a failure message shows which
            // element holds the Latin text.
            if (текст.contains(латиница)) найдено << где + ": " + текст;
        };
        проверить(QStringLiteral("заголовок"), окно->windowTitle());
        for (QWidget* w : окно->findChildren<QWidget*>()) {
            // Hidden widgets are skipped because the user cannot read them.
            if (!w->isVisible()) continue;
            проверить(QStringLiteral("подсказка"), w->toolTip());
            if (auto* н = qobject_cast<QLabel*>(w)) проверить(QStringLiteral("надпись"), н->text());
            if (auto* к = qobject_cast<QAbstractButton*>(w)) проверить(QStringLiteral("кнопка"), к->text());
            if (auto* г = qobject_cast<QGroupBox*>(w)) проверить(QStringLiteral("рамка"), г->title());
            if (auto* т = qobject_cast<QTabBar*>(w))
                for (int i = 0; i < т->count(); ++i) проверить(QStringLiteral("вкладка"), т->tabText(i));
            if (auto* в = qobject_cast<QAbstractItemView*>(w); в && в->model()) {
                QAbstractItemModel* м = в->model();
                const QModelIndex корень = в->rootIndex();
                for (int c = 0; c < м->columnCount(корень); ++c) {
                    // Columns a tree view hides are neither headers nor cells the user can see.
                    if (auto* дерево = qobject_cast<QTreeView*>(в); дерево && дерево->isColumnHidden(c)) continue;
                    проверить(QStringLiteral("столбец"), м->headerData(c, Qt::Horizontal).toString());
                    // Column 0 holds the names; only its header is checked.
                    if (c == 0) continue;
                    for (int r = 0; r < м->rowCount(корень); ++r)
                        проверить(QStringLiteral("строка"), м->index(r, c, корень).data().toString());
                }
            }
        }
        return найдено;
    }
};

TEST_F(StandardDialogs, TheRestoresSearchForTheArchiveIsRussian) {
    // A folder with a sub-folder and an archive to look at.
    const QString папка = QString::fromStdString(home()) + "/Архивы";
    // A sub-folder beside the archive, so the list shows a folder row whose type text can be
    // checked.
    ASSERT_TRUE(QDir().mkpath(папка + "/Старые"));
    {
        QFile архив(папка + "/Korvan_Scheduler_059_Vesk.zip");
        ASSERT_TRUE(архив.open(QIODevice::WriteOnly));
        // Writes 2048 zero bytes so the archive is a real file with contents.
        архив.write(QByteArray(2048, '\0'));
    }
    TMainForm окно;
    bool показан = false;
    // The search dialog is modal; a zero-delay timer runs these steps inside its event loop.
    QTimer::singleShot(0, [&] {
        auto* поиск = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(поиск);
        показан = true;
        // A non-native dialog is built from Qt widgets, so its texts can be read through
        // findChild.
        EXPECT_TRUE(поиск->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(поиск->windowTitle(), "Окно поиска архивного файла");
        поиск->setDirectory(папка);
        auto* список = поиск->findChild<QTreeView*>();
        ASSERT_TRUE(список);
        // The folder's listing fills in asynchronously; this waits up to five seconds until both
        // rows exist and their column 3 is filled.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                auto* м = список->model();
                if (м->rowCount(список->rootIndex()) != 2) return false;
                for (int r = 0; r < 2; ++r)
                    if (м->index(r, 3, список->rootIndex()).data().toString().isEmpty()) return false;
                return true;
            },
            5000));
        QStringList типы;
        for (int r = 0; r < 2; ++r) типы << список->model()->index(r, 2, список->rootIndex()).data().toString();
        // Column 2 holds each row's type, and the sub-folder's must read "Папка".
        EXPECT_TRUE(типы.contains("Папка")) << типы.join(", ").toStdString();
        EXPECT_EQ(Латинские_тексты(поиск).join(" | ").toStdString(), "");
        if (const char* снимки = std::getenv("KORVAN_SHOTS")) {
            QTest::qWait(200);
            поиск->grab().save(QString::fromLocal8Bit(снимки) + "/restore-file-dialog.png");
        }
        // Rejecting closes the dialog, so trigger returns and the test goes on.
        поиск->reject();
    });
    окно.Действие("Действие_восстановление_данных")->trigger();
    EXPECT_TRUE(показан);
}

TEST_F(StandardDialogs, TheMessageBoxesAndThePrintDialogAreRussian) {
    // Real message boxes are used for the rest of the test, so each case opens a QMessageBox that
    // the timer can find.
    Установить_диалоги(std::make_shared<Qt_диалоги>());
    struct Случай {
        std::function<void()> показать;
        QStringList кнопки;
    };
    TMainForm окно;
    // Each case pairs a way to show a box with the button texts it must carry.
    const Случай случаи[] = {
        // The undo command's message: the platform's plain box.
        {[&] { окно.Действие("Действие_отменить")->trigger(); }, {"ОК"}},
        {[] { Спросить_да_прервать("Продолжить?"); }, {"&Да", "Прервать"}},
    };
    for (const Случай& с : случаи) {
        QStringList кнопки;
        QString латинские;
        // A fresh zero-delay timer per case reads the open box's buttons and texts, then rejects
        // it so the case's call returns.
        QTimer::singleShot(0, [&] {
            auto* окошко = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_TRUE(окошко);
            for (QAbstractButton* к : окошко->buttons()) кнопки << к->text();
            латинские = Латинские_тексты(окошко).join(" | ");
            окошко->reject();
        });
        с.показать();
        // Both lists are sorted, so the order of the buttons does not matter.
        кнопки.sort();
        QStringList ждем = с.кнопки;
        ждем.sort();
        EXPECT_EQ(кнопки.join(",").toStdString(), ждем.join(",").toStdString());
        EXPECT_EQ(латинские.toStdString(), "");
    }

    QPrinter принтер;
    QPrintDialog печать(&принтер, &окно);
    // Shown without a modal loop, so the dialog can be inspected directly once it has been
    // exposed.
    печать.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&печать));
    EXPECT_EQ(Латинские_тексты(&печать).join(" | ").toStdString(), "");
}

}  // namespace
