#pragma once
// The program's version number: it travels in element 2 of every request
// vector, and the service refuses a request of another version.
#include <string>

inline constexpr int Номер_версии_программы = 59;

// The product's web site, where a newer version is found: the setting
// KORVAN_SITE_URL, empty when not set. The about window shows it, and the
// refusal of a version the service no longer takes (code 10) names it.
std::string Адрес_сайта_программы();
