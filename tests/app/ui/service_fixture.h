#pragma once
// A started program beside a computation service of its own, listening on an
// ephemeral port that KORVAN_SERVICE_PORT names while the test runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "server.h"
#include "support/test_env.h"

class KorvanWithServiceTest : public KorvanStartedTest {
protected:
    void SetUp() override {
        KorvanStartedTest::SetUp();
        unsetenv("KORVAN_SERVICE_HOST");
        тип_Настройки_службы н;
        н.порт = 0;
        ASSERT_TRUE(служба_.запустить(н)) << служба_.ошибка();
        setenv("KORVAN_SERVICE_PORT", std::to_string(служба_.порт()).c_str(), 1);
    }
    void TearDown() override {
        служба_.остановить();
        unsetenv("KORVAN_SERVICE_PORT");
        KorvanStartedTest::TearDown();
    }
    Служба_расчета служба_;
};
