// Test main for logic tests.
#include <QCoreApplication>

#include "support/home_folders.h"

int main(int argc, char** argv) { return korvan_test_main<QCoreApplication>(argc, argv); }
