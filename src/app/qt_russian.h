#pragma once
// Qt's own windows in Russian beside the program's: the few texts Qt's Russian
// translation leaves in English, and the open-file dialog, which is always
// Qt's own (never the desktop's) so that it speaks Russian on any desktop.
#include <QString>
#include <QTranslator>

class QFileDialog;

// Answers for the texts of Qt's standard dialogs that Qt's Russian
// translation leaves untranslated: the file dialog's type column ("Folder",
// "Drive") and the message boxes' "OK". Installed after Qt's own translation,
// so it is asked first; any other text it leaves to Qt's.
class Дополнение_перевода_Qt : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* контекст, const char* текст, const char* пояснение, int n) const override;
    bool isEmpty() const override { return false; }
};

// Makes a file dialog Qt's own and shows its dates and sizes in the program's
// (Russian) locale rather than the desktop's.
void Настроить_диалог_выбора_файла(QFileDialog& диалог);
