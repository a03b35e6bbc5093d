/*
 * Lists this computer's usable addresses through Qt's interface enumeration and decides whether
 * the service host can be reached from them. A loopback host needs nothing more, and a remote one
 * needs at least one listed address that is neither loopback nor link-local. The no-argument
 * overload applies the test to the environment's service host and the current interfaces.
 */
#include "computation/network_check.h"

#include <QHostAddress>
#include <QNetworkInterface>

#include "computation/exchange_client.h"

std::vector<std::string> Сетевые_адреса_компьютера() {
    std::vector<std::string> адреса;
    for (const QNetworkInterface& интерфейс : QNetworkInterface::allInterfaces()) {
        const auto флаги = интерфейс.flags();
        if (!(флаги & QNetworkInterface::IsUp) || !(флаги & QNetworkInterface::IsRunning) ||
            (флаги & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& запись : интерфейс.addressEntries()) {
            const QHostAddress а = запись.ip();
            if (а.isNull() || а.isLoopback() || а.isLinkLocal()) continue;
            адреса.push_back(а.toString().toStdString());
        }
    }
    return адреса;
}

bool Есть_связь_с_сетью(const std::string& хост, const std::vector<std::string>& адреса_компьютера) {
    const QString имя = QString::fromStdString(хост).trimmed();
    // A name that is not a literal IP makes a null QHostAddress, whose isLoopback() is false, so
    // only "localhost" in any case or a literal loopback address passes here.
    if (имя.compare("localhost", Qt::CaseInsensitive) == 0 || QHostAddress(имя).isLoopback()) return true;
    for (const std::string& а : адреса_компьютера) {
        const QHostAddress адрес(QString::fromStdString(а));
        // The list may come from a caller rather than Сетевые_адреса_компьютера, so each entry is
        // tested again; an empty list gives false for any remote host.
        if (!адрес.isNull() && !адрес.isLoopback() && !адрес.isLinkLocal()) return true;
    }
    return false;
}

bool Есть_связь_с_сетью() { return Есть_связь_с_сетью(Адрес_службы_расчета(), Сетевые_адреса_компьютера()); }
