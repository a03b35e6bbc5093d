#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <stdexcept>

#include "platform/exception_reporter.h"
#include "core/ui/message_dialogs.h"

namespace {

// The program's reporter shows the error box with the report's text and ends
// the program; the box's text is echoed to stderr for the parent test.
void сбой_под_Qt_обработчиком() {
    Установить_Qt_обработчик_исключений();
    QTimer::singleShot(0, [] {
        auto* окно = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!окно) std::_Exit(3);
        std::fprintf(stderr, "[%s] [%s]\n", окно->icon() == QMessageBox::Critical ? "critical" : "other",
                     окно->text().toUtf8().constData());
        std::fflush(stderr);
        окно->accept();
    });
    Защищенно("Читать_файл_поддержки_каталога", [] { throw std::runtime_error("Нет доступа"); });
}

TEST(ErrorBoxDeathTest, ShowsTheReportAndEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(сбой_под_Qt_обработчиком(), ::testing::ExitedWithCode(1),
                "\\[critical\\] \\[Исключение :   Нет доступа  \\.\\.\\.   в модуле :  Читать_файл_поддержки_каталога  "
                "\\.\\.\\.\\]");
}

}  // namespace
