#pragma once
// A refusal of an operation with the text to show. Logic returns it; the form
// shows it through the dialog interface.
#include <optional>
#include <string>

#include "core/dialogs.h"

struct тип_Отказ {
    Вид_диалога вид = Вид_диалога::Информационное_сообщение;
    std::string текст;
    friend bool operator==(const тип_Отказ&, const тип_Отказ&) = default;
};

// The refusal of every source-data edit in a computed month.
inline constexpr const char* ТЕКСТ_ГРАФИК_УЖЕ_РАССЧИТАН =
    "График за этот месяц уже рассчитан. Редактирование этих данных невозможно.";
inline тип_Отказ Отказ_рассчитанного_месяца() {
    return {Вид_диалога::Информационное_сообщение, ТЕКСТ_ГРАФИК_УЖЕ_РАССЧИТАН};
}

// Shows the refusal, when there is one, in its dialog.
inline void Показать_отказ(const std::optional<тип_Отказ>& отказ) {
    if (отказ) Показать_диалог(отказ->вид, отказ->текст);
}
