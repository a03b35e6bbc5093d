#pragma once
// The exception reporter: every unexpected failure ends here with the name of
// the procedure it happened in. The program's reporter shows the error box and
// ends the program; tests install one that throws Сообщенное_исключение.
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

// "Исключение :   <message>  ...   в модуле :  <procedure>  ..."
std::string Текст_исключения(const std::string& сообщение, const std::string& имя_процедуры);

// Writes "<ГГГГ-ММ-ДД ЧЧ:ММ:СС> <procedure>: <text>" to the standard error.
void Записать_исключение_в_поток_ошибок(const std::string& текст, const std::string& имя_процедуры);

// Handles the exception being handled now (the text also goes to the standard
// error; call it inside a catch block).
[[noreturn]] void Обработка_исключения(const std::string& имя_процедуры);

// What the installed reporter does with the finished text. It must not return.
using Обработчик_исключений = std::function<void(const std::string& текст)>;
void Установить_обработчик_исключений(Обработчик_исключений обработчик);

// Thrown by the test reporter.
class Сообщенное_исключение : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// Also makes Завершить_работу_программы throw Завершение_программы.
void Установить_бросающий_обработчик_исключений();

// Ends the program at once after an expected fatal condition was shown to the
// user (nothing is saved). Tests get Завершение_программы thrown instead.
class Завершение_программы : public Сообщенное_исключение {
public:
    using Сообщенное_исключение::Сообщенное_исключение;
};
[[noreturn]] void Завершить_работу_программы();

// Runs a procedure's body so that any exception reaches the reporter with the
// procedure's name.
template <typename F>
auto Защищенно(const char* имя_процедуры, F&& тело) -> decltype(тело()) {
    try {
        return тело();
    } catch (const Сообщенное_исключение&) {
        throw;
    } catch (...) {
        Обработка_исключения(имя_процедуры);
    }
}
