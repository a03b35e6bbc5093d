#pragma once
// The frame every exchange with the computation service shares, whatever
// its service code: the start number and the enciphered vector, the
// connection, message 1 and reply 1, the status lines, and the refusal,
// time-out and failure lines. Message 2 and reply 2 are the caller's.
#include <functional>
#include <string>

#include "computation/exchange_client.h"

// The task's side of the window's busy flag and memo: the flag is 1 while
// the object lives; lines stop once the window has cancelled the exchange.
class Ход_обмена {
public:
    explicit Ход_обмена(const тип_Параметры_обмена& п);
    ~Ход_обмена();
    Ход_обмена(const Ход_обмена&) = delete;
    Ход_обмена& operator=(const Ход_обмена&) = delete;
    bool отменен() const;
    void строка(const std::string& текст) const;
    // "Задача не решена. Причина:", the code's text and 45 dashes (the solve
    // form leaves the dashes out for 1500).
    void отказ(i32 код) const;

private:
    const тип_Параметры_обмена& п_;
};

struct тип_Этап_обмена_2 {
    // Message 2 as one block.
    std::function<std::string()> сообщение;
    // Reads reply 2 and returns its code: 0 for a complete success. Throws
    // Сбой_обмена for a malformed reply (a refusal without a code included).
    std::function<i32(Поток_обмена&)> ответ;
};

struct тип_Итог_кадра_обмена {
    Исход_обмена исход = Исход_обмена::Сбой;
    i32 Код_возврата = 0;
};

// One exchange: elements 4..6 of the request vector as given, the service
// code and the connection from the parameters. A code of reply 1 other than
// 0 skips message 2 and reply 2.
тип_Итог_кадра_обмена Обмен_по_кадру(const Ход_обмена& ход, const тип_Параметры_обмена& п, i32 э4, i32 э5, i32 э6,
                                    const тип_Этап_обмена_2& этап);
