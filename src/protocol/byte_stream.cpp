/*
 * Implements the two carriers of an exchange: an in-memory pipe made of two shared queues, and a
 * Qt TCP socket used without an event loop. Reads take exactly n bytes. Waits run in steps of at
 * most 50 ms, so the deadline срок_ and the cancel flag are checked between them. A passed
 * deadline or a cancel throws Время_истекло, and a closed peer throws Связь_прервана.
 * Создать_канал_в_памяти crosses the queues so that one end's output is the other's input.
 */
#include "protocol/byte_stream.h"

#include <QTcpSocket>
#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>

namespace {

// Longest single wait, so a cancel set by another thread is seen within 50 ms even when the
// deadline is far off or max.
constexpr auto ШАГ_ОЖИДАНИЯ = std::chrono::milliseconds(50);

// One direction of the in-memory pipe.
struct Очередь {
    std::mutex замок;
    std::condition_variable сигнал;
    std::deque<char> байты;
    // Set by either end's закрыть; a reader still drains the bytes already queued before it sees
    // this.
    bool закрыта = false;
};

class Конец_канала : public Поток_обмена {
public:
    Конец_канала(std::shared_ptr<Очередь> вход, std::shared_ptr<Очередь> выход)
        : вход_(std::move(вход)), выход_(std::move(выход)) {}
    ~Конец_канала() override { закрыть(); }

    // Queued bytes are taken before closing is checked, so data written before закрыть still
    // arrives; n = 0 returns at once.
    void прочитать(char* куда, std::size_t n) override {
        std::unique_lock lock(вход_->замок);
        while (n > 0) {
            if (!вход_->байты.empty()) {
                std::size_t k = std::min(n, вход_->байты.size());
                std::copy_n(вход_->байты.begin(), k, куда);
                вход_->байты.erase(вход_->байты.begin(), вход_->байты.begin() + static_cast<long>(k));
                куда += k;
                n -= k;
                continue;
            }
            if (вход_->закрыта) throw Сбой_обмена(Вид_сбоя_обмена::Связь_прервана, "канал закрыт");
            if (отменено() || Часы_обмена::now() >= срок_)
                throw Сбой_обмена(Вид_сбоя_обмена::Время_истекло, "истек срок чтения");
            // Waits until the earlier of the deadline and 50 ms from now; any wakeup just loops
            // back to the checks.
            auto до = std::min(срок_, Часы_обмена::now() + ШАГ_ОЖИДАНИЯ);
            вход_->сигнал.wait_until(lock, до);
        }
    }

    void записать(const char* откуда, std::size_t n) override {
        std::lock_guard lock(выход_->замок);
        if (выход_->закрыта) throw Сбой_обмена(Вид_сбоя_обмена::Связь_прервана, "канал закрыт");
        выход_->байты.insert(выход_->байты.end(), откуда, откуда + n);
        выход_->сигнал.notify_all();
    }

    // Closes both directions: the peer's writes throw at once, and its reads throw once the queue
    // is drained.
    void закрыть() override {
        for (auto* о : {вход_.get(), выход_.get()}) {
            std::lock_guard lock(о->замок);
            о->закрыта = true;
            о->сигнал.notify_all();
        }
    }

private:
    std::shared_ptr<Очередь> вход_, выход_;
};

class Поток_TCP : public Поток_обмена {
public:
    Поток_TCP() = default;
    ~Поток_TCP() override { закрыть(); }

    void соединить(const std::string& хост, std::uint16_t порт) {
        сокет_.connectToHost(QString::fromStdString(хост), порт, QIODevice::ReadWrite,
                             QAbstractSocket::IPv4Protocol);
        while (сокет_.state() != QAbstractSocket::ConnectedState) {
            if (отменено() || Часы_обмена::now() >= срок_)
                throw Сбой_обмена(Вид_сбоя_обмена::Связь_прервана, "нет соединения");
            if (сокет_.waitForConnected(шаг())) break;
            if (сокет_.state() == QAbstractSocket::UnconnectedState)
                throw Сбой_обмена(Вид_сбоя_обмена::Связь_прервана, сокет_.errorString().toStdString());
        }
    }

    void прочитать(char* куда, std::size_t n) override {
        while (n > 0) {
            // read returns only what is buffered, possibly 0 bytes; only a negative count is an
            // error.
            qint64 k = сокет_.read(куда, static_cast<qint64>(n));
            if (k < 0) throw Сбой_обмена(Вид_сбоя_обмена::Связь_прервана, "ошибка чтения");
            куда += k;
            n -= static_cast<std::size_t>(k);
            if (n == 0) break;
            if (отменено() || Часы_обмена::now() >= срок_)
                throw Сбой_обмена(Вид_сбоя_обмена::Время_истекло, "истек срок чтения");
            // Counts as closed only when the wait failed, the socket has left the connected state
            // and nothing is buffered; a plain step time-out loops.
            if (!сокет_.waitForReadyRead(шаг()) && сокет_.state() != QAbstractSocket::ConnectedState &&
                сокет_.bytesAvailable() == 0)
                throw Сбой_обмена(Вид_сбоя_обмена::Связь_прервана, "соединение закрыто");
        }
    }

    void записать(const char* откуда, std::size_t n) override {
        if (сокет_.write(откуда, static_cast<qint64>(n)) != static_cast<qint64>(n))
            throw Сбой_обмена(Вид_сбоя_обмена::Связь_прервана, "ошибка записи");
        // Returns only when Qt's send buffer has been emptied, so a completed call means the bytes
        // reached the system.
        while (сокет_.bytesToWrite() > 0) {
            if (отменено() || Часы_обмена::now() >= срок_)
                throw Сбой_обмена(Вид_сбоя_обмена::Время_истекло, "истек срок записи");
            if (!сокет_.waitForBytesWritten(шаг()) && сокет_.state() != QAbstractSocket::ConnectedState)
                throw Сбой_обмена(Вид_сбоя_обмена::Связь_прервана, "соединение закрыто");
        }
    }

    void закрыть() override {
        if (сокет_.state() != QAbstractSocket::UnconnectedState) сокет_.abort();
    }

private:
    // Remaining time clamped to 1..50 ms: 1200 ms left gives 50, and a passed deadline gives 1, so
    // Qt never gets 0 or -1 (its "no time-out").
    int шаг() const {
        auto осталось = std::chrono::duration_cast<std::chrono::milliseconds>(срок_ - Часы_обмена::now());
        return static_cast<int>(std::clamp<long long>(осталось.count(), 1, ШАГ_ОЖИДАНИЯ.count()));
    }
    QTcpSocket сокет_;
};

}  // namespace

std::pair<std::unique_ptr<Поток_обмена>, std::unique_ptr<Поток_обмена>> Создать_канал_в_памяти() {
    auto а = std::make_shared<Очередь>();
    auto б = std::make_shared<Очередь>();
    // The first end reads а and writes б, the second the reverse.
    return {std::make_unique<Конец_канала>(а, б), std::make_unique<Конец_канала>(б, а)};
}

std::unique_ptr<Поток_обмена> Соединиться_по_TCP(const std::string& хост, std::uint16_t порт,
                                                 Часы_обмена::time_point срок,
                                                 const std::atomic<bool>* отмена) {
    // Deadline and cancel are set before соединить, because the connect loop already checks both.
    auto поток = std::make_unique<Поток_TCP>();
    поток->установить_срок(срок);
    поток->установить_отмену(отмена);
    поток->соединить(хост, порт);
    return поток;
}
