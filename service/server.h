#pragma once
// The development computation service: one exchange per connection, many
// connections one after another or at once, for as long as it runs.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "protocol/byte_stream.h"

struct тип_Настройки_службы {
    std::string адрес = "127.0.0.1";
    std::uint16_t порт = 59615;  // 0 = any free port
    // The whole exchange must end within the client's 15 s.
    std::chrono::milliseconds срок_обмена{14000};
    // Time the solver may spend on one month (wall clock and its thread's
    // CPU time alike); a month without a schedule is refused once it is spent.
    std::chrono::milliseconds бюджет_расчета{2500};
    // Message 1 must arrive this soon after connecting (the client sends it at
    // once); until it has, a connection holds no slot.
    std::chrono::milliseconds срок_сообщения_1{2000};
    // Exchanges served at once: connections whose message 1 has arrived.
    int предел_соединений = 32;
    // Months computed at once (0: one per processor); the others wait their
    // turn within their own exchange's deadline.
    int потоков_расчета = 0;
    // The answer is due this long before the exchange's deadline (at most a
    // quarter of срок_обмена), to leave time to send it.
    std::chrono::milliseconds запас_на_ответ{1000};
    // Connections still silent, waiting for message 1 without a thread; past
    // this many the longest-waiting one is closed.
    int предел_молчащих = 1024;
    std::ostream* журнал = nullptr;  // one line per exchange
};

// The computing slots: at most `мест` months computed at once; the others
// wait, each no longer than its own deadline.
class Очередь_расчета {
public:
    explicit Очередь_расчета(int мест);
    // Takes a slot, waiting until `срок` at most; false when none came. On
    // success `позади` is how many were still waiting.
    bool занять(Часы_обмена::time_point срок, int& позади);
    void освободить();
    int мест() const { return мест_; }

private:
    std::mutex замок_;
    std::condition_variable есть_место_;
    const int мест_;
    int свободно_;
    int ждут_ = 0;
};

// Serves one exchange on a connected stream: reads message 1, answers reply 1,
// and for an accepted task reads message 2 and answers reply 2. Malformed
// input ends the exchange (a refusal when the reply can still be formed).
// Returns the log line. Message 1 must arrive within срок_сообщения_1 and
// the whole exchange end within срок_обмена, both counted from `пришел` (the
// connection's arrival). `допуск`, when given, is asked once message 1 has
// arrived whether a slot is free; without one the connection is closed
// unanswered. A month is computed in a slot of `очередь` (at once without
// one) and answered by the exchange's deadline less запас_на_ответ, the time
// waited for the slot counted: the composer gets what is left, shared with
// the months still waiting behind it; a month that got no slot in that time
// is refused with code 5 (try again later).
std::string Обслужить_обмен(Поток_обмена& поток, const тип_Настройки_службы& настройки,
                            const std::function<bool()>& допуск = {},
                            Часы_обмена::time_point пришел = Часы_обмена::now(),
                            Очередь_расчета* очередь = nullptr);

class Служба_расчета {
public:
    ~Служба_расчета();
    // Binds and starts listening on a thread; false with the reason in ошибка().
    bool запустить(const тип_Настройки_службы& настройки);
    std::uint16_t порт() const { return порт_; }
    const std::string& ошибка() const { return ошибка_; }
    // Stops accepting, breaks off running exchanges and waits for them.
    void остановить();

private:
    struct Молчащий {
        int fd;
        std::chrono::steady_clock::time_point пришел;
    };
    void принимать();
    void обслужить(int fd, std::chrono::steady_clock::time_point пришел);
    bool занять_место();
    тип_Настройки_службы настройки_;
    int слушающий_ = -1;
    std::uint16_t порт_ = 0;
    std::string ошибка_;
    std::atomic<bool> стоп_{false};
    std::atomic<int> потоков_{0};  // threads serving a connection
    int занятых_мест_ = 0;           // under замок_мест_
    std::mutex замок_мест_;
    std::vector<Молчащий> молчащие_;  // the accepting thread's own
    std::thread прием_;
    std::mutex замок_;
    std::unique_ptr<Очередь_расчета> очередь_;
};
