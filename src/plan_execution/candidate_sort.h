#pragma once
// The one sort of every candidate list of plan execution (the replacement of
// an absent employee, the additional-shift candidates, the re-seating
// candidates). It is an exchange sort, ascending on a key: for each row i,
// every later row j whose key is below row i's current key is swapped whole
// with row i. Rows of equal keys may change their order on the way.
#include <cstddef>
#include <utility>
#include <vector>

template <class Строка, class Ключ>
void Сортировка_кандидатов_на_замену(std::vector<Строка>& строки, Ключ ключ) {
    const std::size_t n = строки.size();
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (ключ(строки[j]) < ключ(строки[i])) std::swap(строки[i], строки[j]);
}
