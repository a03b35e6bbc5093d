#pragma once
// The seven modal message dialogs. A caller puts the text into the dialog's
// text variable, shows the dialog and, for a dialog with a choice, reads its
// answer byte. The windows themselves are a backend: the Qt dialogs in the
// program, a scripted backend in tests.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "protocol/record_types.h"

enum class Вид_диалога {
    Сообщение_об_ошибке,
    Предупреждение,
    Информационное_сообщение,
    Стандартный_вопрос_ДА_НЕТ,
    Вопрос_с_вариантами,
    Подтверждение_операции,
    Предупреждение_с_вариантами,
    // The platform's own boxes beside the seven dialogs: the plain message box
    // and the confirmation with the buttons Yes and Abort.
    Простое_сообщение,
    Вопрос_да_прервать,
    // The plain message box with the critical icon: a message after which the
    // program ends (it shares the plain message's text variable).
    Остановка,
};

// The text variables and answer bytes of the dialogs live in core/core_state.h.

// The answer of a question that Enter gives as its window opens. A question
// whose "Да" throws data away opens on "Нет".
enum class Ответ_по_умолчанию { Да, Нет };

// The text variable of a dialog.
std::string& Текст_диалога(Вид_диалога вид);

class ДиалогиBackend {
public:
    virtual ~ДиалогиBackend() = default;
    // Shows the dialog modally with the text of its text variable and leaves
    // the answer in its answer byte; по_умолчанию names the button that has
    // the focus in a yes/no question (the other dialogs keep their own).
    virtual void показать(Вид_диалога вид, Ответ_по_умолчанию по_умолчанию) = 0;
};

// The backend in use; the program installs the Qt one at start-up.
ДиалогиBackend& Диалоги();
void Установить_диалоги(std::shared_ptr<ДиалогиBackend> backend);

// Shows a dialog: puts the text into its variable first.
void Показать_диалог(Вид_диалога вид, const std::string& текст,
                     Ответ_по_умолчанию по_умолчанию = Ответ_по_умолчанию::Да);

// Convenience forms of the common uses.
void Показать_ошибку(const std::string& текст);
void Показать_предупреждение(const std::string& текст);
void Показать_информацию(const std::string& текст);
// true = "Да"; Ответ_по_умолчанию::Нет for a question whose "Да" loses data.
bool Спросить_да_нет(const std::string& текст, Ответ_по_умолчанию по_умолчанию = Ответ_по_умолчанию::Да);
bool Подтвердить_операцию(const std::string& текст);        // true = confirmed; the answer is reset
bool Предупредить_с_вариантами(const std::string& текст);   // true = "Приступить к исправлению"
void Показать_простое_сообщение(const std::string& текст);
// A message after which the program ends: why it cannot go on.
void Сообщить_об_остановке(const std::string& текст);
bool Спросить_да_прервать(const std::string& текст);        // true = "Да"

// A backend for tests: records every dialog shown with its text and answers
// from a queue (an empty queue gives the answer a closed-by-frame window would).
class Сценарий_диалогов : public ДиалогиBackend {
public:
    struct Показ {
        Вид_диалога вид;
        std::string текст;
        Ответ_по_умолчанию по_умолчанию = Ответ_по_умолчанию::Да;
    };
    std::vector<Показ> показы;
    std::deque<u8> ответы;

    void показать(Вид_диалога вид, Ответ_по_умолчанию по_умолчанию) override;
    void ответить(u8 ответ) { ответы.push_back(ответ); }
    std::vector<std::string> тексты() const;
};
