#pragma once
// Work that may take long where the program has no window of its own yet (the
// start): it runs on Qt's thread pool while the event loop goes on, and when it
// lasts longer than a moment a small window with the activity indicator and a
// line of text shows that the program works.
#include <QString>
#include <chrono>
#include <functional>

// Runs `работа` on a pool thread and returns once it has ended; the work
// touches no widget. Still running after `задержка_показа`, it is shown by a
// window titled "Korvan: Scheduler" with the turning indicator and `текст`,
// which cannot be closed until the work ends and goes then. An exception of
// the work is thrown here, on the calling thread.
void Выполнить_показывая_работу(const QString& текст, const std::function<void()>& работа,
                                std::chrono::milliseconds задержка_показа = std::chrono::milliseconds(400));
