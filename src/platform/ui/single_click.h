#pragma once
// A button that starts a run on its click: a double click is one click. Qt
// treats the second press of a double click as a press of its own, so a
// double click clicks twice; when the run started by the first click has
// already ended by then, the second click would start another one.
class QAbstractButton;

namespace platform {

void Одно_нажатие_на_двойной_щелчок(QAbstractButton* кнопка);

}  // namespace platform
