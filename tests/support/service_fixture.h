#pragma once
// A computation service of the test's own, listening on an ephemeral port of
// 127.0.0.1 until it is stopped or goes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "service/server.h"
#include "support/test_env.h"

class Служба_теста {
public:
    ~Служба_теста() { остановить(); }
    // Starts the service with these settings on a free port; a failure fails the test.
    void запустить(тип_Настройки_службы настройки = {}) {
        настройки.порт = 0;
        ASSERT_TRUE(служба_.запустить(настройки)) << служба_.ошибка();
    }
    // Makes it the program's service: the default host, and KORVAN_SERVICE_PORT
    // naming its port until it stops.
    void назвать_программе() {
        unsetenv("KORVAN_SERVICE_HOST");
        setenv("KORVAN_SERVICE_PORT", std::to_string(порт()).c_str(), 1);
        названа_ = true;
    }
    void остановить() {
        служба_.остановить();
        if (названа_) unsetenv("KORVAN_SERVICE_PORT");
        названа_ = false;
    }
    std::uint16_t порт() const { return служба_.порт(); }

private:
    Служба_расчета служба_;
    bool названа_ = false;
};

// A started program beside a service of its own that the program's exchange uses.
class KorvanWithServiceTest : public KorvanStartedTest {
protected:
    void SetUp() override {
        KorvanStartedTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(служба_.запустить());
        служба_.назвать_программе();
    }
    void TearDown() override {
        служба_.остановить();
        KorvanStartedTest::TearDown();
    }
    Служба_теста служба_;
};
