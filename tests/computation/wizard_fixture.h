#pragma once
// The wizard's logic tests start from a first start's data with its first
// month open, as the wizard finds them, the current group as the wizard's.
#include "core/globals.h"
#include "support/test_env.h"

class МастерНаДанныхПервогоЗапуска : public KorvanStartedTest {
protected:
    void SetUp() override {
        KorvanStartedTest::SetUp();
        Запустить(2026, 1, 15);
        группа_ = static_cast<int>(Запись_поддержки_каталога.Номер_текущей_группы);
        Группа_мастера = группа_;
    }
    int группа_ = 1;
};
