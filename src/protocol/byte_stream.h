#pragma once
// A byte stream with a deadline: the carrier of an exchange. The codec reads
// and writes through it; the program uses a TCP socket, the service a socket
// of its own, tests an in-memory pipe.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

using Часы_обмена = std::chrono::steady_clock;

// Why an exchange broke off.
enum class Вид_сбоя_обмена {
    Время_истекло,    // the deadline passed (or the exchange was cancelled)
    Связь_прервана,   // the peer closed the connection or it failed
    Неверные_данные,  // the bytes received do not form the expected unit
};

class Сбой_обмена : public std::runtime_error {
public:
    Сбой_обмена(Вид_сбоя_обмена вид, const std::string& что) : std::runtime_error(что), вид_(вид) {}
    Вид_сбоя_обмена вид() const { return вид_; }

private:
    Вид_сбоя_обмена вид_;
};

class Поток_обмена {
public:
    virtual ~Поток_обмена() = default;
    // Reads exactly n bytes; throws Сбой_обмена on deadline, cancel or close.
    virtual void прочитать(char* куда, std::size_t n) = 0;
    // Writes all bytes; throws Сбой_обмена on failure.
    virtual void записать(const char* откуда, std::size_t n) = 0;
    // Closes the stream; the peer's reads end.
    virtual void закрыть() = 0;

    void установить_срок(Часы_обмена::time_point срок) { срок_ = срок; }
    Часы_обмена::time_point срок() const { return срок_; }
    // When set (by another thread), every wait ends as a time-out.
    void установить_отмену(const std::atomic<bool>* отмена) { отмена_ = отмена; }

protected:
    bool отменено() const { return отмена_ && отмена_->load(); }
    Часы_обмена::time_point срок_ = Часы_обмена::time_point::max();
    const std::atomic<bool>* отмена_ = nullptr;
};

// Two connected in-memory ends: what one writes the other reads.
std::pair<std::unique_ptr<Поток_обмена>, std::unique_ptr<Поток_обмена>> Создать_канал_в_памяти();

// A TCP connection made through Qt Network. It must be created and used on
// one thread (a pool thread is fine: it waits without an event loop).
// Throws Сбой_обмена (Связь_прервана) when the connection cannot be made
// before the deadline.
std::unique_ptr<Поток_обмена> Соединиться_по_TCP(const std::string& хост, std::uint16_t порт,
                                                 Часы_обмена::time_point срок,
                                                 const std::atomic<bool>* отмена = nullptr);
