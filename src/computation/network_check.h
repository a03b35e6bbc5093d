#pragma once
// Whether this computer can reach the computation service before a task is
// sent: a service on this machine (a loopback host) always can; a remote one
// needs a network interface that is up with an address other than loopback
// or link-local.
#include <string>
#include <vector>

// The addresses of the interfaces that are up and running, loopback and
// link-local ones left out.
std::vector<std::string> Сетевые_адреса_компьютера();

bool Есть_связь_с_сетью(const std::string& хост, const std::vector<std::string>& адреса_компьютера);
// The same for the service host of the environment and this computer's interfaces.
bool Есть_связь_с_сетью();
