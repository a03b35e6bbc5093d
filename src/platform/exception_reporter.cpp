/*
 * Reports the exception currently being handled. It builds the report text from the exception and
 * the procedure name, writes a timestamped line to standard error, passes the text to a
 * replaceable handler, and then ends the process with status 1. The default handler exits at once.
 * The throwing variant turns both reports and program ending into exceptions, and ending_throws
 * records which mode is installed.
 */
#include "platform/exception_reporter.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {
Обработчик_исключений& handler_slot() {
    static Обработчик_исключений h = [](const std::string&) { std::_Exit(1); };
    return h;
}
bool& ending_throws() {
    static bool throws = false;
    return throws;
}
}  // namespace

std::string Текст_исключения(const std::string& сообщение, const std::string& имя_процедуры) {
    return "Исключение :   " + сообщение + "  ...   в модуле :  " + имя_процедуры + "  ...";
}

void Записать_исключение_в_поток_ошибок(const std::string& текст, const std::string& имя_процедуры) {
    // The box may never be seen (no screen, a closed session): the text stays
    // in the standard error with the time and the procedure.
    const std::time_t сейчас = std::time(nullptr);
    std::tm местное{};
    localtime_r(&сейчас, &местное);
    char время[32];
    std::strftime(время, sizeof время, "%Y-%m-%d %H:%M:%S", &местное);
    std::fprintf(stderr, "%s %s: %s\n", время, имя_процедуры.c_str(), текст.c_str());
    std::fflush(stderr);
}

void Обработка_исключения(const std::string& имя_процедуры) {
    std::string сообщение;
    try {
        // Rethrows the active exception, so this function must only be called from inside a catch
        // block.
        throw;
    } catch (const std::exception& e) {
        сообщение = e.what();
    } catch (...) {
        сообщение = "Неизвестное исключение";
    }
    const std::string текст = Текст_исключения(сообщение, имя_процедуры);
    Записать_исключение_в_поток_ошибок(текст, имя_процедуры);
    handler_slot()(текст);
    // Ends the process here as well in case the installed handler returns.
    std::_Exit(1);
}

void Установить_обработчик_исключений(Обработчик_исключений обработчик) {
    handler_slot() = std::move(обработчик);
    // Installing any custom handler puts the program-ending behaviour back to a plain exit.
    ending_throws() = false;
}

void Установить_бросающий_обработчик_исключений() {
    handler_slot() = [](const std::string& текст) { throw Сообщенное_исключение(текст); };
    ending_throws() = true;
}

void Завершить_работу_программы() {
    if (ending_throws()) throw Завершение_программы("Программа завершена");
    std::_Exit(1);
}
