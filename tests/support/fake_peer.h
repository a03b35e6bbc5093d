#pragma once
// A stand-in for the computation service on an in-memory channel, on a thread
// of its own: it reads message 1, answers reply 1 (the enciphered open vector,
// the start number echoed in element 1 as the service does), reads message 2
// and answers reply 2, each step as the test sets it. Header-only, on the
// protocol alone, so that every test program that sees the protocol can use it.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "protocol/byte_stream.h"
#include "protocol/exchange_codec.h"
#include "protocol/open_vector.h"

// What the fake peer does at each step.
struct Ход_пира {
    // Reply 1: element 3 names the element that carries the code (0: the task
    // is accepted); an element 3 outside 1..154 carries no code.
    i32 элемент_3 = 7;
    i32 код = 0;
    // Sends only this many bytes of reply 1, then closes (0: the whole reply).
    std::size_t обрезать_ответ_1 = 0;
    // Reads message 2 from the channel and gives the bytes of reply 2, or
    // nullopt to stay silent until the client gives up. Without it the peer
    // closes after reply 1.
    std::function<std::optional<std::string>(Поток_обмена& поток, const тип_Открытый_вектор& сообщение_1)> ответ_2 = nullptr;
    // The peer's own deadline on the channel.
    std::chrono::seconds срок{5};
};

// Message 2 of a schedule task (codes 111 and 112), read as the service reads
// it: W and S come from message 1's vector, deciphered with its start number.
inline тип_Задача_расчета Прочитать_задачу_пиром(Поток_обмена& поток, const тип_Открытый_вектор& сообщение_1) {
    const auto в = Шифрование_расшифровывание_вектора(Вид_работы_шифра::Расшифровываем, сообщение_1[1], сообщение_1);
    return Прочитать_сообщение_2(поток, в[5], в[6]);
}

// Reply 2 to a schedule task: message 2 is read, then these bytes are the
// reply (nullopt: the peer stays silent).
inline auto Ответ_на_задачу(std::optional<std::string> байты) {
    return [байты = std::move(байты)](Поток_обмена& поток, const тип_Открытый_вектор& сообщение_1) {
        Прочитать_задачу_пиром(поток, сообщение_1);
        return байты;
    };
}

class Ложный_пир {
public:
    explicit Ложный_пир(Ход_пира ход = {}) : ход_(std::move(ход)) {}
    ~Ложный_пир() { дождаться(); }
    Ложный_пир(const Ложный_пир&) = delete;
    Ложный_пир& operator=(const Ложный_пир&) = delete;

    // Sets the steps of the next exchange (not while one runs).
    void задать(Ход_пира ход) { ход_ = std::move(ход); }

    // The connection for the exchange (тип_Параметры_обмена::соединение, a
    // form's Соединение): each call opens a new channel and starts the peer
    // on its far end, after the previous peer has ended.
    std::function<std::unique_ptr<Поток_обмена>(Часы_обмена::time_point)> соединение() {
        return [this](Часы_обмена::time_point) {
            auto [наш, их] = Создать_канал_в_памяти();
            дождаться();
            отправлен_ = false;
            поток_ = std::thread([this, ход = ход_, их = std::move(их)]() mutable { служить(ход, *их); });
            return std::move(наш);
        };
    }

    // Waits for the peer to end. A test asserts on the peer only after this.
    void дождаться() {
        if (поток_.joinable()) поток_.join();
    }
    // Reply 2 was written whole.
    bool ответ_2_отправлен() const { return отправлен_.load(); }

    // While false the peer holds reply 2 (for at most ten seconds).
    std::atomic<bool> отвечать{true};

private:
    void служить(const Ход_пира& ход, Поток_обмена& их) {
        try {
            их.установить_срок(Часы_обмена::now() + ход.срок);
            const тип_Открытый_вектор пришло = Прочитать_сообщение_1(их);
            тип_Открытый_вектор ответ{};
            ответ[1] = пришло[1];
            ответ[3] = ход.элемент_3;
            if (ход.элемент_3 >= 1 && ход.элемент_3 <= 154) ответ[ход.элемент_3] = ход.код;
            std::string байты_1 =
                Ответ_1(Шифрование_расшифровывание_вектора(Вид_работы_шифра::Шифруем, пришло[1], ответ));
            if (ход.обрезать_ответ_1) байты_1.resize(ход.обрезать_ответ_1);
            их.записать(байты_1.data(), байты_1.size());
            if (ход.обрезать_ответ_1 || !ход.ответ_2) return их.закрыть();
            const std::optional<std::string> байты_2 = ход.ответ_2(их, пришло);
            if (!байты_2) {
                char c;
                их.прочитать(&c, 1);  // until the client gives up
                return их.закрыть();
            }
            const auto до = Часы_обмена::now() + std::chrono::seconds(10);
            while (!отвечать.load() && Часы_обмена::now() < до) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            их.записать(байты_2->data(), байты_2->size());
            отправлен_ = true;
            их.закрыть();
        } catch (const Сбой_обмена&) {
        }
    }

    Ход_пира ход_;
    std::thread поток_;
    std::atomic<bool> отправлен_{false};
};
