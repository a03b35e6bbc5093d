/*
 * Reads the site address from KORVAN_SITE_URL; empty when unset.
 */
#include "protocol/version.h"

#include <cstdlib>

std::string Адрес_сайта_программы() {
    const char* адрес = std::getenv("KORVAN_SITE_URL");
    return адрес ? std::string(адрес) : std::string();
}
