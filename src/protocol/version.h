#pragma once
// The program's version number: it travels in element 2 of every request
// vector, and the service refuses a request of another version.
inline constexpr int Номер_версии_программы = 59;
