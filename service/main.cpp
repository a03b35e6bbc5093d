// korvan-service: the development schedule-computation service.
//   korvan-service [--address A] [--port P] [--threads T]
// Listens on 127.0.0.1:59615 by default and logs one line per exchange to
// standard error; computes at most T months at once (default: one per
// processor), the others waiting within their deadline. Stops on SIGINT or
// SIGTERM.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "service/server.h"

namespace {
volatile std::sig_atomic_t остановлен = 0;
void при_сигнале(int) { остановлен = 1; }
}  // namespace

int main(int argc, char** argv) {
    тип_Настройки_службы настройки;
    настройки.журнал = &std::cerr;
    for (int i = 1; i < argc; ++i) {
        const std::string ключ = argv[i];
        if ((ключ == "--address" || ключ == "--port" || ключ == "--threads") && i + 1 < argc) {
            const std::string значение = argv[++i];
            if (ключ == "--address") {
                настройки.адрес = значение;
            } else if (ключ == "--threads") {
                char* конец = nullptr;
                const long потоков = std::strtol(значение.c_str(), &конец, 10);
                if (*конец != '\0' || потоков < 1 || потоков > 1024) {
                    std::cerr << "korvan-service: неверное число потоков " << значение << "\n";
                    return 2;
                }
                настройки.потоков_расчета = static_cast<int>(потоков);
            } else {
                char* конец = nullptr;
                const long порт = std::strtol(значение.c_str(), &конец, 10);
                if (*конец != '\0' || порт < 0 || порт > 65535) {
                    std::cerr << "korvan-service: неверный порт " << значение << "\n";
                    return 2;
                }
                настройки.порт = static_cast<std::uint16_t>(порт);
            }
        } else {
            std::cerr << "usage: korvan-service [--address A] [--port P] [--threads T]\n";
            return 2;
        }
    }
    std::signal(SIGINT, при_сигнале);
    std::signal(SIGTERM, при_сигнале);
    Служба_расчета служба;
    if (!служба.запустить(настройки)) {
        std::cerr << "korvan-service: " << служба.ошибка() << "\n";
        return 1;
    }
    std::cerr << "korvan-service: слушаю " << настройки.адрес << ":" << служба.порт() << std::endl;
    while (!остановлен) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    служба.остановить();
    return 0;
}
