/*
 * Checks Причина_системной_ошибки, which turns an errno number into a reason text: each number in
 * a table of disk errors must give a fixed Russian text, and a number outside the table must give
 * a prefix holding that number followed by the system's own text.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/system_error.h"

namespace {

// Every reason a planner may meet on a disk reads in Russian; an unusual one
// keeps its number and the system's own text.
TEST(SystemError, ReasonsOfADiskReadInRussian) {
    struct Случай {
        int номер;
        const char* причина;
    };
    // Some numbers share one text: EACCES and EPERM both give the same no-access text, and EMFILE
    // and ENFILE both give the same too-many-open-files text.
    const Случай случаи[] = {
        {ENOSPC, "недостаточно места на диске"},
        {EACCES, "нет доступа"},
        {EPERM, "нет доступа"},
        {EROFS, "диск доступен только для чтения"},
        {ENOENT, "нет такого файла или папки"},
        {EISDIR, "это папка, а не файл"},
        {ENOTDIR, "часть пути не папка"},
        {ELOOP, "слишком много ссылок в пути или ссылка вместо файла"},
        {ENAMETOOLONG, "слишком длинное имя"},
        {EEXIST, "файл или папка с таким именем уже есть"},
        {EBUSY, "файл или папка заняты"},
        {ETXTBSY, "файл занят выполняемой программой"},
        {EMFILE, "открыто слишком много файлов"},
        {ENFILE, "открыто слишком много файлов"},
        {EXDEV, "перенос между разными дисками невозможен"},
        {ENOTEMPTY, "папка не пуста"},
        {EMLINK, "слишком много ссылок на файл или папку"},
        {ESTALE, "файл на сетевом диске больше не доступен"},
    };
    for (const Случай& с : случаи) {
        // Puts the number into any failure message, so a failing row can be told from the others.
        SCOPED_TRACE(с.номер);
        EXPECT_EQ(Причина_системной_ошибки(с.номер), с.причина);
    }
}

TEST(SystemError, AnUnusualReasonKeepsItsNumberAndTheSystemsText) {
    const std::string причина = Причина_системной_ошибки(EDOM);
    // rfind starting at position 0 matches only at the very beginning, so this checks that the
    // text starts with the prefix holding EDOM's number.
    EXPECT_EQ(причина.rfind("ошибка системы " + std::to_string(EDOM) + ": ", 0), 0u) << причина;
    // Being longer than the prefix alone shows that some text from the system follows it.
    EXPECT_GT(причина.size(), std::string("ошибка системы 33: ").size()) << причина;
}

}  // namespace
