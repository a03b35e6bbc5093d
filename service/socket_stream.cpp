/*
 * A byte stream over a connected socket that it owns: reads and writes loop until every byte has
 * moved, and each wait first checks cancellation and the stream's deadline, so a silent or slow
 * peer ends in a Сбой_обмена rather than blocking.
 */
#include "service/socket_stream.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

class Сокет : public Поток_обмена {
public:
    explicit Сокет(int fd) : fd_(fd) {}
    ~Сокет() override {
        if (fd_ >= 0) ::close(fd_);
    }

    void прочитать(char* куда, std::size_t n) override {
        while (n > 0) {
            ждать(POLLIN);
            const ssize_t k = ::recv(fd_, куда, n, 0);
            // recv returns 0 only when the peer has closed its side, so no more bytes can come.
            if (k == 0) throw Сбой_обмена(Вид_сбоя_обмена::Связь_прервана, "соединение закрыто");
            if (k < 0) {
                if (errno == EINTR || errno == EAGAIN) continue;
                throw Сбой_обмена(Вид_сбоя_обмена::Связь_прервана, "ошибка чтения");
            }
            куда += k;
            n -= static_cast<std::size_t>(k);
        }
    }

    void записать(const char* откуда, std::size_t n) override {
        while (n > 0) {
            ждать(POLLOUT);
            // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a
            // SIGPIPE signal.
            const ssize_t k = ::send(fd_, откуда, n, MSG_NOSIGNAL);
            if (k < 0) {
                if (errno == EINTR || errno == EAGAIN) continue;
                throw Сбой_обмена(Вид_сбоя_обмена::Связь_прервана, "ошибка записи");
            }
            откуда += k;
            n -= static_cast<std::size_t>(k);
        }
    }

    void закрыть() override {
        // Shutdown ends both directions but leaves the descriptor open, so only the destructor
        // closes it.
        if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);
    }

private:
    void ждать(short событие) {
        for (;;) {
            if (отменено()) throw Сбой_обмена(Вид_сбоя_обмена::Время_истекло, "прервано");
            const auto осталось =
                std::chrono::duration_cast<std::chrono::milliseconds>(срок_ - Часы_обмена::now()).count();
            if (осталось <= 0) throw Сбой_обмена(Вид_сбоя_обмена::Время_истекло, "истек срок");
            pollfd p{fd_, событие, 0};
            // The poll lasts at most 100 ms, so a cancellation is noticed within that time even
            // when far more of the deadline remains.
            const int r = ::poll(&p, 1, static_cast<int>(std::min<long long>(осталось, 100)));
            if (r > 0) return;
            // A zero result is a timeout, which loops back to check cancellation and the deadline
            // again.
            if (r < 0 && errno != EINTR) throw Сбой_обмена(Вид_сбоя_обмена::Связь_прервана, "ошибка ожидания");
        }
    }
    int fd_;
};

}  // namespace

std::unique_ptr<Поток_обмена> Поток_сокета(int дескриптор) { return std::make_unique<Сокет>(дескриптор); }
