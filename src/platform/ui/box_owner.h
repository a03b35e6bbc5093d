#pragma once
// The window a message box of the program comes from, and the box shown
// above it. A box is modal to the whole program, yet a window manager stacks
// a window that belongs to no other among the rest: below a window that stays
// on top (the archive and the restore, the calendars) it stands out of reach,
// and the program waits on it. The program's message windows, the platform's
// box and the error box are shown as the transient children of the window
// they come from, and stay on top where a window of the program does.
class QWidget;

// The program's main window: set by the program once the window is made
// (nullptr: none yet); it is forgotten when the window goes.
void Установить_главное_окно_программы(QWidget* окно);
QWidget* Главное_окно_программы();

// The window a box comes from: the active modal window, else the active
// window, else `главное` while it is shown; never `окно_сообщения` itself nor
// a window inside it. An active window already closed (a box just answered)
// stands for the shown window it stood above. nullptr: none of them (a box
// at the program's start).
QWidget* Владелец_окна_сообщения(const QWidget* окно_сообщения, QWidget* главное = Главное_окно_программы());

// While it lives, `окно` (a window of its own: no parent widget; hidden) is
// shown as the transient child of `владелец`'s window (of none: nullptr),
// and stays on top where the owner or another shown window of the program
// does (a window manager that ignores transient windows keeps it above them
// all the same). The owner never becomes the parent of `окно` and never
// deletes it. Afterwards `окно` has its own flags again and keeps the owner
// as its transient parent until it is shown anew: the window the planner
// goes back to.
class Окно_над_владельцем {
public:
    Окно_над_владельцем(QWidget& окно, QWidget* владелец);
    ~Окно_над_владельцем();
    Окно_над_владельцем(const Окно_над_владельцем&) = delete;
    Окно_над_владельцем& operator=(const Окно_над_владельцем&) = delete;

private:
    QWidget& окно_;
    bool было_поверх_;
};
