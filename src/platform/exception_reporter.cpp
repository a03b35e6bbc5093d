#include "platform/exception_reporter.h"

#include <cstdio>
#include <cstdlib>

namespace {
Обработчик_исключений& handler_slot() {
    static Обработчик_исключений h = [](const std::string& текст) {
        std::fprintf(stderr, "%s\n", текст.c_str());
        std::_Exit(1);
    };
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

void Обработка_исключения(const std::string& имя_процедуры) {
    std::string сообщение;
    try {
        throw;
    } catch (const std::exception& e) {
        сообщение = e.what();
    } catch (...) {
        сообщение = "Неизвестное исключение";
    }
    handler_slot()(Текст_исключения(сообщение, имя_процедуры));
    std::_Exit(1);
}

void Установить_обработчик_исключений(Обработчик_исключений обработчик) {
    handler_slot() = std::move(обработчик);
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
