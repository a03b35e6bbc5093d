/*
 * Serves one exchange per connection. Message 1 is read by its own deadline, deciphered, checked
 * and answered with reply 1 carrying a code. On code 0, message 2 and reply 2 follow:
 * Обмен_по_месяцу handles the two month codes and Обмен_пять_два handles code 113. Обмен_по_месяцу
 * checks the task, waits for a computation slot in Очередь_расчета, then composes and validates.
 * Служба_расчета's accept thread polls silent connections and hands each one that speaks to a
 * detached thread; a connection limit is counted through занять_место. Each exchange yields one
 * log line, written under a lock.
 */
#include "service/server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <sstream>

#include "service/five_two_service.h"
#include "protocol/exchange_codec.h"
#include "protocol/open_vector.h"
#include "protocol/refusal_codes.h"
#include "protocol/schedule_validator.h"
#include "service/socket_stream.h"
#include "service/solver.h"
#include "service/task_checks.h"

namespace {

// Where reply 1 keeps its code: element 3 points here.
constexpr int МЕСТО_КОДА = 7;

// Holds what the log line of one exchange reports.
struct Запись_журнала {
    i32 вид = 0;
    int сотрудников = 0;
    std::string итог = "сбой";
};

void Отправить(Поток_обмена& поток, const std::string& байты) { поток.записать(байты.data(), байты.size()); }

// A refusing reply 2 carries the code and day counter but no schedule; the sizes keep its layout
// matched to the task.
void Отправить_отказ_2(Поток_обмена& поток, i32 вид, i32 счетчик, i32 код, const тип_Размеры_задачи& р) {
    тип_Результат_расчета ответ;
    ответ.Успех = false;
    ответ.Счетчик_дней_расписания = счетчик;
    ответ.Код_возврата = код;
    Отправить(поток, Ответ_2(вид, ответ, р));
}

// Message 2 and reply 2 of service codes 111 and 112; the reply is due by `срок_ответа`.
void Обмен_по_месяцу(Поток_обмена& поток, i32 вид, int W, int S, const тип_Настройки_службы& н,
                     Часы_обмена::time_point срок_ответа, Очередь_расчета* очередь, Запись_журнала& ж) {
    тип_Задача_расчета з;
    try {
        з = Прочитать_сообщение_2(поток, W, S);
    } catch (const Сбой_обмена& сбой) {
        // Only unreadable data is answered, with 50, counter 0 and empty sizes; other failures go
        // to Обслужить_обмен, which logs them and sends nothing more.
        if (сбой.вид() != Вид_сбоя_обмена::Неверные_данные) throw;
        Отправить_отказ_2(поток, вид, 0, 50, {});
        ж.итог = "50";
        return;
    }
    ж.сотрудников = з.р.N;
    i32 код = Проверка_задачи(з);
    тип_Итог_составления итог;
    if (код == 0) {
        int позади = 0;
        // The slot is awaited no later than the reply deadline; with no queue the month is
        // computed at once.
        if (очередь && !очередь->занять(срок_ответа, позади)) {
            код = Значение(Код_отказа::Неверная_работа_облака);
        } else {
            // The time left is shared with the months waiting behind: a
            // month's part of it is as if they all took their turns in it,
            // with a fifth kept back for what a month spends past its part.
            const auto сейчас = Часы_обмена::now();
            const int мест = очередь ? очередь->мест() : 1;
            тип_Параметры_составления п;
            п.бюджет = н.бюджет_расчета;
            // With 10 s left, two slots and two months behind, the share is 10·4·2/(5·4) = 4 s;
            // with none behind it is the full 10 s.
            п.срок = сейчас + (срок_ответа - сейчас) * (позади ? 4 : 5) * мест / (5 * (мест + позади));
            // Returns the slot when this scope ends, even if composing throws.
            struct Освободить {
                Очередь_расчета* о;
                ~Освободить() {
                    if (о) о->освободить();
                }
            } освободить{очередь};
            итог = Составить_расписание(з, п);
            код = итог.код;
            // A composed schedule that fails the validator is refused with 2000 instead of being
            // sent.
            if (код == 0 && !Проверка_расписания(з, итог.результат).empty()) код = 2000;
        }
    }
    if (код == 0)
        Отправить(поток, Ответ_2(вид, итог.результат, з.р));
    else
        Отправить_отказ_2(поток, вид, з.Счетчик_дней_расписания, код, з.р);
    ж.итог = std::to_string(код);
}

bool Вид_обслуживается(i32 вид) {
    return вид == ВИД_РЕШИТЬ_ЗАДАЧУ || вид == ВИД_МАСТЕР;
}

std::string Время_UTC() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

}  // namespace

// At least one slot; свободно_ is initialised from мест_, so мест_ must be declared before it.
Очередь_расчета::Очередь_расчета(int мест) : мест_(std::max(мест, 1)), свободно_(мест_) {}

// ждут_ counts waiting callers, and позади is how many still wait once this one takes a slot;
// false means the deadline passed with no slot.
bool Очередь_расчета::занять(Часы_обмена::time_point срок, int& позади) {
    std::unique_lock lock(замок_);
    ++ждут_;
    const bool занято = есть_место_.wait_until(lock, срок, [this] { return свободно_ > 0; });
    --ждут_;
    if (!занято) return false;
    --свободно_;
    позади = ждут_;
    return true;
}

void Очередь_расчета::освободить() {
    {
        std::lock_guard lock(замок_);
        ++свободно_;
    }
    // Notifying after the lock is dropped wakes one waiter per freed slot.
    есть_место_.notify_one();
}

std::string Обслужить_обмен(Поток_обмена& поток, const тип_Настройки_службы& н, const std::function<bool()>& допуск,
                            Часы_обмена::time_point начало, Очередь_расчета* очередь) {
    const auto срок_обмена = начало + н.срок_обмена;
    // Message 1 must be whole by the earlier of its own deadline and the exchange deadline; the
    // rest of the exchange then has until the latter.
    поток.установить_срок(std::min(срок_обмена, начало + н.срок_сообщения_1));
    Запись_журнала ж;
    try {
        const тип_Открытый_вектор пришло = Прочитать_сообщение_1(поток);
        поток.установить_срок(срок_обмена);
        // A connection slot is asked for only once message 1 is whole; without one the connection
        // closes with no reply.
        if (допуск && !допуск()) {
            поток.закрыть();
            return Время_UTC() + " все места заняты, соединение закрыто";
        }
        // The start number in element 1 goes to the cipher both to decipher the request and to
        // encipher the reply.
        const i32 старт = пришло[1];
        const тип_Открытый_вектор в = Шифрование_расшифровывание_вектора(Вид_работы_шифра::Расшифровываем, старт, пришло);
        ж.вид = в[3];
        const i32 W = в[5], S = в[6];
        i32 код = 0;
        // The checks run in this order, so a wrong version gets 10 whatever the service code, and
        // code 113 gets its own checks instead of the size bounds.
        if (в[2] != Номер_версии_программы)
            код = 10;
        else if (ж.вид == ВИД_ПЯТЬ_ДВА)
            код = Код_ответа_1_пять_два(в);
        else if (!Вид_обслуживается(ж.вид))
            код = 20;
        else if (W < 1 || W > МАКС_РАБОЧИХ_МЕСТ || S < 1 || S > МАКС_СМЕН)
            код = 50;
        // Reply 1 echoes the start number, points element 3 at the code and leaves the rest zero.
        тип_Открытый_вектор ответ{};
        ответ[1] = старт;
        ответ[3] = МЕСТО_КОДА;
        ответ[МЕСТО_КОДА] = код;
        Отправить(поток, Ответ_1(Шифрование_расшифровывание_вектора(Вид_работы_шифра::Шифруем, старт, ответ)));
        // Reply 1's code stays in the log unless message 2 follows. For the two month codes reply
        // 2 is due by the exchange deadline minus a reserve capped at a quarter of the exchange
        // time: with a 60 s exchange and a 30 s reserve, it is due 45 s in.
        ж.итог = std::to_string(код);
        // Message 2 and reply 2 by service code; code 113 (the five-two
        // schedule) has a layout of its own.
        if (код == 0 && (ж.вид == ВИД_РЕШИТЬ_ЗАДАЧУ || ж.вид == ВИД_МАСТЕР))
            Обмен_по_месяцу(поток, ж.вид, W, S, н, срок_обмена - std::min(н.запас_на_ответ, н.срок_обмена / 4),
                            очередь, ж);
        if (код == 0 && ж.вид == ВИД_ПЯТЬ_ДВА) {
            // For code 113 element 4 is the employee count, already range-checked by
            // Код_ответа_1_пять_два.
            ж.сотрудников = в[4];
            ж.итог = std::to_string(Обмен_пять_два(поток, в[4]));
        }
    } catch (const Сбой_обмена& сбой) {
        // Any failure ends the exchange with no further reply and is logged with its message.
        ж.итог = std::string("сбой (") + сбой.what() + ")";
    } catch (const std::exception& ошибка) {
        ж.итог = std::string("ошибка (") + ошибка.what() + ")";
    }
    поток.закрыть();
    const auto мс = std::chrono::duration_cast<std::chrono::milliseconds>(Часы_обмена::now() - начало).count();
    std::ostringstream строка;
    строка << Время_UTC() << " вид=" << ж.вид << " сотрудников=" << ж.сотрудников << " код=" << ж.итог
           << " мс=" << мс;
    return строка.str();
}

Служба_расчета::~Служба_расчета() { остановить(); }

bool Служба_расчета::запустить(const тип_Настройки_службы& настройки) {
    настройки_ = настройки;
    // Non-blocking, so the accept loop can drain pending connections until EAGAIN.
    слушающий_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (слушающий_ < 0) {
        ошибка_ = std::strerror(errno);
        return false;
    }
    int да = 1;
    ::setsockopt(слушающий_, SOL_SOCKET, SO_REUSEADDR, &да, sizeof да);
    sockaddr_in адрес{};
    адрес.sin_family = AF_INET;
    адрес.sin_port = htons(настройки.порт);
    if (::inet_pton(AF_INET, настройки.адрес.c_str(), &адрес.sin_addr) != 1) {
        ошибка_ = "неверный адрес " + настройки.адрес;
        ::close(слушающий_);
        слушающий_ = -1;
        return false;
    }
    if (::bind(слушающий_, reinterpret_cast<sockaddr*>(&адрес), sizeof адрес) != 0 ||
        ::listen(слушающий_, SOMAXCONN) != 0) {
        ошибка_ = std::strerror(errno);
        ::close(слушающий_);
        слушающий_ = -1;
        return false;
    }
    socklen_t длина = sizeof адрес;
    ::getsockname(слушающий_, reinterpret_cast<sockaddr*>(&адрес), &длина);
    // With port 0 the system picks one, and getsockname reads it back so порт() reports the real
    // port.
    порт_ = ntohs(адрес.sin_port);
    // hardware_concurrency may return 0; Очередь_расчета then keeps one slot.
    const int потоков = настройки.потоков_расчета > 0 ? настройки.потоков_расчета
                                                     : static_cast<int>(std::thread::hardware_concurrency());
    очередь_ = std::make_unique<Очередь_расчета>(потоков);
    стоп_ = false;
    прием_ = std::thread([this] { принимать(); });
    return true;
}

bool Служба_расчета::занять_место() {
    std::lock_guard lock(замок_мест_);
    // Caps the exchanges that are past message 1 at предел_соединений.
    if (занятых_мест_ >= настройки_.предел_соединений) return false;
    ++занятых_мест_;
    return true;
}

void Служба_расчета::обслужить(int fd, std::chrono::steady_clock::time_point пришел) {
    // Counted before the thread starts so the accept loop sees it at once; the count drops only
    // after the log line is written, so остановить waits for that too.
    ++потоков_;
    std::thread([this, fd, пришел] {
        bool занял = false;
        auto поток = Поток_сокета(fd);
        поток->установить_отмену(&стоп_);
        const std::string строка = Обслужить_обмен(
            *поток, настройки_, [&] { return занял = занять_место(); }, пришел, очередь_.get());
        // The slot is returned only if допуск actually took one.
        if (занял) {
            std::lock_guard lock(замок_мест_);
            --занятых_мест_;
        }
        if (настройки_.журнал) {
            // The lock keeps lines from different threads whole.
            std::lock_guard lock(замок_);
            *настройки_.журнал << строка << std::endl;
        }
        --потоков_;
    }).detach();
}

// One thread accepts and holds the silent connections with poll(); a
// connection gets a thread of its own once its first bytes arrive, and a
// slot once its message 1 is whole. Threads still reading message 1 are few
// and end at its deadline; a connection arriving when they are many waits
// among the silent ones.
void Служба_расчета::принимать() {
    const int предел_потоков = 2 * настройки_.предел_соединений + 8;
    std::vector<pollfd> опрос;
    while (!стоп_) {
        опрос.assign(1, pollfd{слушающий_, POLLIN, 0});
        // At the thread cap, silent sockets are polled for no events with a 20 ms timeout, so they
        // only age out until threads free up.
        const bool можно_начать = потоков_ < предел_потоков;
        for (const Молчащий& м : молчащие_) опрос.push_back({м.fd, static_cast<short>(можно_начать ? POLLIN : 0), 0});
        ::poll(опрос.data(), опрос.size(), можно_начать ? 100 : 20);
        const auto сейчас = std::chrono::steady_clock::now();
        // Silent ones that spoke get a thread; those past the deadline are closed.
        std::vector<Молчащий> остались;
        for (std::size_t i = 0; i < молчащие_.size(); ++i) {
            const Молчащий& м = молчащие_[i];
            // Entry i of молчащие_ sits at i+1 in опрос, after the listener.
            if (опрос[i + 1].revents != 0 && потоков_ < предел_потоков)
                обслужить(м.fd, м.пришел);
            else if (сейчас - м.пришел >= настройки_.срок_сообщения_1)
                ::close(м.fd);
            else
                остались.push_back(м);
        }
        молчащие_.swap(остались);
        if (!(опрос[0].revents & POLLIN)) continue;
        for (;;) {
            const int fd = ::accept4(слушающий_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd < 0) {
                // Errors other than an empty queue sleep 10 ms so the loop does not spin.
                if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));  // e.g. out of descriptors
                break;
            }
            // With the silent list full, the oldest silent connection is closed to make room.
            if (static_cast<int>(молчащие_.size()) >= настройки_.предел_молчащих) {
                ::close(молчащие_.front().fd);
                молчащие_.erase(молчащие_.begin());
            }
            молчащие_.push_back({fd, std::chrono::steady_clock::now()});
        }
    }
    // On stop the silent connections are closed; running threads finish on their own.
    for (const Молчащий& м : молчащие_) ::close(м.fd);
    молчащие_.clear();
}

void Служба_расчета::остановить() {
    // Joins the accept thread first so no new threads start, waits out the running ones, then
    // closes the listener. A second call finds nothing to join and слушающий_ at -1, so the
    // destructor may follow an explicit call.
    стоп_ = true;
    if (прием_.joinable()) прием_.join();
    while (потоков_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (слушающий_ >= 0) {
        ::close(слушающий_);
        слушающий_ = -1;
    }
}
