#pragma once
// The development computation service: one exchange per connection, many
// connections one after another or at once, for as long as it runs.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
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
    // Time the solver may spend on one month.
    std::chrono::milliseconds бюджет_расчета{4000};
    int предел_соединений = 32;
    std::ostream* журнал = nullptr;  // one line per exchange
};

// Serves one exchange on a connected stream: reads message 1, answers reply 1,
// and for an accepted task reads message 2 and answers reply 2. Malformed
// input ends the exchange (a refusal when the reply can still be formed).
// Returns the log line.
std::string Обслужить_обмен(Поток_обмена& поток, const тип_Настройки_службы& настройки);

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
    void принимать();
    тип_Настройки_службы настройки_;
    int слушающий_ = -1;
    std::uint16_t порт_ = 0;
    std::string ошибка_;
    std::atomic<bool> стоп_{false};
    std::atomic<int> активных_{0};
    std::thread прием_;
    std::mutex замок_;
};
