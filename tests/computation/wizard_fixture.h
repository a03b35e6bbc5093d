#pragma once
// The wizard's logic tests start from a first start's data with its first
// month open, as the wizard finds them, the current group as the wizard's.
#include "core/core_state.h"
#include "support/test_env.h"
#include "computation/computation_state.h"

class МастерНаДанныхПервогоЗапуска : public KorvanStartedTest {
protected:
    void SetUp() override {
        KorvanStartedTest::SetUp();
        Запустить(2026, 1, 15);
        группа_ = static_cast<int>(Состояние_ядра.Запись_поддержки_каталога.Номер_текущей_группы);
        Состояние_вычисления.Группа_мастера = группа_;
    }
    int группа_ = 1;
};
