#pragma once
// The service's side of service code 113 (the five-two month): the code of
// reply 1, and message 2 and reply 2. Every schedule sent keeps the rules of
// the five-two validator; one that does not is refused with 2000.
#include <string>

#include "protocol/byte_stream.h"
#include "protocol/open_vector.h"

// The code of reply 1 for a deciphered request vector of code 113: 3050 when
// the employee count (element 4) is outside 5..50, 3060 when the start
// number is not nine digits, else 0.
i32 Код_ответа_1_пять_два(const тип_Открытый_вектор& вектор);

// Reads message 2 for N employees, answers reply 2 and returns the code
// answered (for the log). A wrong year or month is answered at once, before
// the availability (whose size the month gives) is read.
i32 Обмен_пять_два(Поток_обмена& поток, int N);
