// The service's side of the protocol: reply 1 codes, refusals of malformed
// tasks, hostile bytes, and serving on after them.
#include <gtest/gtest.h>

#include <future>
#include <random>
#include <thread>

#include "computation/exchange_client.h"
#include "protocol/schedule_validator.h"
#include "service/server.h"
#include "support/month_fixture.h"
#include "support/service_fixture.h"

namespace {

// Client end of an in-memory channel whose other end is served by Обслужить_обмен on its own
// thread; each case builds its own, so every exchange meets a fresh service.
struct Сторона_клиента {
    std::unique_ptr<Поток_обмена> наш, их;
    std::thread служба;
    std::string журнал;
    // Passed both to the vector of message 1 and to the cipher that encrypts it and decrypts reply
    // 1, so both directions use the same value.
    i32 старт = 123456789;

    Сторона_клиента() {
        auto [а, б] = Создать_канал_в_памяти();
        наш = std::move(а);
        их = std::move(б);
        // Bounds every read and write on our end, so a missing reply fails the test after ten
        // seconds instead of hanging it.
        наш->установить_срок(Часы_обмена::now() + std::chrono::seconds(10));
        // The service serves the other end until the connection closes; its log line is stored for
        // завершить.
        служба = std::thread([this] { журнал = Обслужить_обмен(*их, тип_Настройки_службы{}); });
    }
    ~Сторона_клиента() { завершить(); }
    // Closes the connection and returns the service's log line.
    std::string завершить() {
        // Closing our end ends the service's exchange so the join returns; журнал is read only
        // after the join, once the service thread has finished writing it.
        наш->закрыть();
        // The joinable check makes the destructor's call after an explicit завершить a no-op.
        if (служба.joinable()) служба.join();
        return журнал;
    }
    // Sends message 1 and returns the code of reply 1.
    i32 сообщение_1(i32 версия, i32 вид, i32 W, i32 S) {
        тип_Зарезервированный_блок_вектора резерв{};
        // A fixed date string and an empty reserved block; the vector is encrypted with старт
        // before it is framed as message 1.
        const auto в = Формирование_открытого_вектора(старт, версия, вид, 1, W, S, резерв, "13.12.2026     ");
        const std::string байты = Сообщение_1(Шифрование_расшифровывание_вектора(Вид_работы_шифра::Шифруем, старт, в));
        наш->записать(байты.data(), байты.size());
        const auto ответ = Шифрование_расшифровывание_вектора(Вид_работы_шифра::Расшифровываем, старт, Прочитать_ответ_1(*наш));
        // Element 3 of the decrypted reply holds the index of the element that carries the code,
        // so the code is read through it.
        EXPECT_NE(ответ[3], 3) << "element 3 never points at itself";
        return ответ[ответ[3]];
    }
    void отправить(const std::string& байты) { наш->записать(байты.data(), байты.size()); }
};

TEST(Служба, КодыОтвета1) {
    // Each row is version, kind, W, S and the expected code of reply 1; only the last row expects
    // 0.
    const std::tuple<i32, i32, i32, i32, i32> таблица[] = {
        {58, 111, 2, 2, 10}, {59, 113, 2, 2, 3050}, {59, 999, 2, 2, 20}, {59, 111, 13, 2, 50},
        {59, 112, 2, 0, 50}, {59, 111, 12, 4, 0},
    };
    // A fresh client and service per row, so one refusal cannot affect the next row.
    for (auto [версия, вид, W, S, код] : таблица) {
        Сторона_клиента к;
        EXPECT_EQ(к.сообщение_1(версия, вид, W, S), код) << версия << " " << вид << " " << W << " " << S;
    }
}

TEST(Служба, НеверноеСообщение2ПолучаетОтказ50) {
    // Three malformed bodies of message 2, each sent after a message 1 that is accepted with code
    // 0.
    const std::string плохие[] = {
        std::string("\x00\x01\x86\xA0\x00\x00\x00\x1E\x00\x00\x00\x00\x00\x00\x00\x01", 16),  // N = 100000
        std::string("\x00\x00\x00\x0A\x00\x00\x00\x1E\x00\x00\x00\x00\x00\x00\x00\x01", 16) + "yes\r\n",
        std::string("\x00\x00\x00\x0A\x00\x00\x00\x1E\x00\x00\x00\x00\x00\x00\x00\x01", 16) + std::string(5000, '7'),
    };
    for (const std::string& байты : плохие) {
        Сторона_клиента к;
        ASSERT_EQ(к.сообщение_1(59, 112, 2, 2), 0);
        к.отправить(байты);
        // The reply is read with an empty size, since no task was decoded to give one.
        const auto ответ = Прочитать_ответ_2(*к.наш, 112, {});
        EXPECT_FALSE(ответ.Успех);
        EXPECT_EQ(ответ.Код_возврата, 50);
    }
}

TEST(Служба, НеобходимыеУсловияДаютКодыОтказа) {
    struct Случай {
        const char* имя;
        std::function<void(тип_Данные_группы_на_месяц&)> испортить;
        i32 код;
    };
    // Each case spoils one part of an otherwise valid month and gives the refusal code the
    // service's necessary conditions must return.
    const Случай случаи[] = {
        {"один сотрудник", [](auto& м) { м.Количество_сотрудников = 1; }, 50},
        {"не 0/1 желающие", [](auto& м) { м.Вектор_желающих[2] = 3; }, 65},
        {"потребность 2", [](auto& м) { м.Массив_потребности[1][1][1] = 2; }, 70},
        {"некомпетентен везде", [](auto& м) { м.Матрица_компетентности[1][3] = м.Матрица_компетентности[2][3] = коды::НЕ_КОМПЕТЕНТЕН; }, 130},
        {"день без потребности", [](auto& м) { for (int w = 1; w <= 2; ++w) for (int s = 1; s <= 2; ++s) м.Массив_потребности[w][9][s] = 0; }, 127},
        {"мало доступных в смену", [](auto& м) { for (int e = 1; e <= 9; ++e) м.Матрица_доступности[e][4] = коды::ОТПУСК; }, 115},
        {"мало доступных в день", [](auto& м) { for (int e = 1; e <= 7; ++e) м.Матрица_доступности[e][4] = коды::ОТПУСК; }, 90},
    };
    for (const Случай& сл : случаи) {
        // A fresh month per case, so only one spoiling is in force at a time.
        auto м = Сделать_месяц({});
        сл.испортить(*м);
        Сторона_клиента к;
        ASSERT_EQ(к.сообщение_1(59, 111, 2, 2), 0);
        const тип_Задача_расчета з = Задача_из_месяца(*м);
        к.отправить(Сообщение_2(з));
        const auto ответ = Прочитать_ответ_2(*к.наш, 111, з.р);
        EXPECT_FALSE(ответ.Успех) << сл.имя;
        EXPECT_EQ(ответ.Код_возврата, сл.код) << сл.имя;
    }
}

TEST(Служба, ВраждебныеБайтыИСлужбаРаботаетДальше) {
    Служба_теста служба;
    тип_Настройки_службы н;
    // A short exchange deadline, so the connections fed garbage or nothing are dropped quickly.
    н.срок_обмена = std::chrono::milliseconds(500);
    ASSERT_NO_FATAL_FAILURE(служба.запустить(н));
    std::mt19937 rnd(3);
    // Five connections of random bytes of growing length: 700, 1000 and so on up to 1900.
    for (int i = 0; i < 5; ++i) {
        auto поток = Соединиться_по_TCP("127.0.0.1", служба.порт(), Часы_обмена::now() + std::chrono::seconds(5));
        std::string мусор(700 + i * 300, '\0');
        for (char& c : мусор) c = static_cast<char>(rnd());
        // A failed write or read is expected and swallowed; what is checked is that the service
        // keeps serving afterwards.
        try {
            поток->записать(мусор.data(), мусор.size());
            char буфер[4096];
            поток->прочитать(буфер, sizeof буфер);  // the service answers little and closes
        } catch (const Сбой_обмена&) {
        }
    }
    // Silence: the service gives up at its own deadline.
    auto молчун = Соединиться_по_TCP("127.0.0.1", служба.порт(), Часы_обмена::now() + std::chrono::seconds(5));

    // Several exchanges at once still succeed.
    Параметры_месяца пм;
    пм.N = 14, пм.S = 3, пм.K = 1;
    const auto месяц = Сделать_месяц(пм);
    std::vector<std::future<Исход_обмена>> обмены;
    for (int i = 0; i < 4; ++i)
        обмены.push_back(std::async(std::launch::async, [&] {
            тип_Параметры_обмена п;
            п.порт = служба.порт();
            return Обмен_с_облаком_расчета(*месяц, п).исход;
        }));
    for (auto& о : обмены) EXPECT_EQ(о.get(), Исход_обмена::Успех);
}

TEST(Служба, МолчащиеСоединенияНеЗанимаютМест) {
    Служба_теста служба;
    тип_Настройки_службы н;
    ASSERT_NO_FATAL_FAILURE(служба.запустить(н));
    const auto срок = Часы_обмена::now() + std::chrono::seconds(20);
    // More silent connections than slots, and a few that send a byte of message 1 and stop.
    std::vector<std::unique_ptr<Поток_обмена>> молчащие;
    // Sixteen more silent connections than the service has slots; if they held slots, the exchange
    // below could not get one.
    for (int i = 0; i < н.предел_соединений + 16; ++i)
        молчащие.push_back(Соединиться_по_TCP("127.0.0.1", служба.порт(), срок));
    // The first four send a single byte and then stop, so message 1 is begun but never completed.
    for (int i = 0; i < 4; ++i) молчащие[static_cast<std::size_t>(i)]->записать("\x00", 1);

    Параметры_месяца пм;
    пм.N = 14, пм.S = 3, пм.K = 1;
    const auto месяц = Сделать_месяц(пм);
    тип_Параметры_обмена п;
    п.порт = служба.порт();
    // The client's own deadline bounds the exchange.
    EXPECT_EQ(Обмен_с_облаком_расчета(*месяц, п).исход, Исход_обмена::Успех);

    // The silent ones are closed by the service once their time for message 1 is over.
    for (std::size_t i : {std::size_t{0}, молчащие.size() - 1}) {
        // Waits past the service's deadline for message 1 plus five seconds of slack; the first
        // and the last silent connection must both read as broken rather than return a byte.
        молчащие[i]->установить_срок(Часы_обмена::now() + н.срок_сообщения_1 + std::chrono::seconds(5));
        char байт;
        try {
            молчащие[i]->прочитать(&байт, 1);
            ADD_FAILURE() << "the service answered a connection without message 1";
        } catch (const Сбой_обмена& сбой) {
            EXPECT_EQ(сбой.вид(), Вид_сбоя_обмена::Связь_прервана) << i;
        }
    }
}

TEST(Служба, СтрокаЖурнала) {
    Сторона_клиента к;
    // Version 58 with kind 111 draws code 10, as in the first row of the reply-1 table, so the log
    // must name both.
    к.сообщение_1(58, 111, 2, 2);
    const std::string журнал = к.завершить();
    EXPECT_NE(журнал.find("вид=111"), std::string::npos) << журнал;
    EXPECT_NE(журнал.find("код=10"), std::string::npos) << журнал;
    EXPECT_NE(журнал.find(" мс="), std::string::npos) << журнал;
}

}  // namespace
