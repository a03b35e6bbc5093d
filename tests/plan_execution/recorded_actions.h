#pragma once
// The file effects of plan execution recorded in the order they happen, for
// tests of the procedures that take тип_Действия_плана.
#include <string>
#include <vector>

#include "plan_execution/release_replacement.h"

struct Запись_действий {
    std::vector<std::string> события;
    std::vector<тип_Запись_журнала_изменений> журнал;

    тип_Действия_плана действия() {
        return {
            [this] { события.push_back("сохранение"); },
            [this](const тип_Запись_журнала_изменений& з) {
                события.push_back("журнал");
                журнал.push_back(з);
            },
            [this] { события.push_back("устаревание"); },
            [this] { события.push_back("блокировка"); },
        };
    }
};
