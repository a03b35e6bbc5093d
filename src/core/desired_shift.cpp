/*
 * Fills each employee's desired shift: all 1 when there is at most one shift, else a random shift
 * from 1 to смен.
 */
#include "core/desired_shift.h"

#include "platform/random.h"

void Инициализация_вектора_желательной_смены(int смен, Вектор<u16, 1, МАКС_СОТРУДНИКОВ>& вектор) {
    if (смен <= 1) {
        вектор.fill(1);
        return;
    }
    auto& r = platform::random();
    r.reseed();
    // The vector is indexed from 1; with смен = 3, uniform gives 0..2 and +1 makes it 1..3.
    for (long e = 1; e <= МАКС_СОТРУДНИКОВ; ++e) вектор[e] = static_cast<u16>(r.uniform(static_cast<u32>(смен)) + 1);
}
