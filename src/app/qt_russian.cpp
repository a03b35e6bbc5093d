/*
 * Puts Russian into parts of Qt's own dialogs. A fixed table answers a few context-and-text pairs
 * for the translator, and returns an empty string for anything else so Qt's own translation
 * answers instead. The file dialog is switched to Qt's widget, and its file model is wrapped in a
 * proxy that rewrites the size and modified-date columns in the default locale. The columns are
 * then sized from sample strings.
 */
#include "app/qt_russian.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>
#include <cstring>

namespace {

struct Перевод {
    const char* контекст;
    const char* текст;
    const char* перевод;
};

const Перевод ПЕРЕВОДЫ[] = {
    {"QPlatformTheme", "OK", "ОК"},
    {"QAbstractFileIconProvider", "Folder", "Папка"},
    {"QAbstractFileIconProvider", "File Folder", "Папка"},
    {"QAbstractFileIconProvider", "Drive", "Диск"},
    {"QAbstractFileIconProvider", "Shortcut", "Ярлык"},
    {"QAbstractFileIconProvider", "Unknown", "Неизвестно"},
};

// Under 1024 bytes the count shows whole; otherwise it divides by 1024 until below 1024 or at ТБ,
// with one decimal. For example, 1536000 goes to 1500 КБ and then to 1.46, which shows as "1,5 МБ"
// in the Russian locale.
QString Размер_файла(qint64 байт) {
    if (байт < 1024) return QLocale().toString(байт) + QStringLiteral(" байт");
    const char* const единицы[] = {"КБ", "МБ", "ГБ", "ТБ"};
    double размер = байт / 1024.0;
    int i = 0;
    while (размер >= 1024 && i < 3) размер /= 1024, ++i;
    return QLocale().toString(размер, 'f', 1) + ' ' + QString::fromUtf8(единицы[i]);
}

// The file list's dates and sizes: Qt writes them in the desktop's locale,
// which on many a Linux desktop is English.
class Файлы_в_русской_локали : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& i, int роль) const override {
        auto* файлы = qobject_cast<QFileSystemModel*>(sourceModel());
        // Only display text of a file-system source is rewritten; any other role or model passes
        // through unchanged.
        if (роль == Qt::DisplayRole && файлы && i.isValid()) {
            const QModelIndex и = mapToSource(i);
            // In QFileSystemModel column 3 is the date and column 1 the size; folders keep the
            // source's size text.
            if (i.column() == 3) {
                const QDateTime когда = файлы->lastModified(и);
                return когда.isValid() ? QLocale().toString(когда, QStringLiteral("dd.MM.yyyy HH:mm")) : QString();
            }
            if (i.column() == 1 && !файлы->isDir(и)) return Размер_файла(файлы->size(и));
        }
        return QIdentityProxyModel::data(i, роль);
    }
};

}  // namespace

QString Дополнение_перевода_Qt::translate(const char* контекст, const char* текст, const char*, int) const {
    if (!контекст || !текст) return {};
    // Both context and text must match exactly; the comment argument and count are ignored.
    for (const Перевод& п : ПЕРЕВОДЫ)
        if (std::strcmp(п.контекст, контекст) == 0 && std::strcmp(п.текст, текст) == 0)
            return QString::fromUtf8(п.перевод);
    return {};
}

void Настроить_диалог_выбора_файла(QFileDialog& диалог) {
    диалог.setOption(QFileDialog::DontUseNativeDialog, true);
    // The dialog is the proxy's parent, so the proxy is freed with it.
    диалог.setProxyModel(new Файлы_в_русской_локали(&диалог));
    // The name takes what the size, type and date leave; those show whole.
    if (auto* список = диалог.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        const QFontMetrics fm(список->font());
        QHeaderView* шапка = список->header();
        шапка->setStretchLastSection(false);
        шапка->setSectionResizeMode(0, QHeaderView::Stretch);
        // Each width is its sample's text width plus 24 pixels of margin.
        шапка->resizeSection(1, fm.horizontalAdvance(QStringLiteral("0000,0 КБ")) + 24);
        шапка->resizeSection(2, fm.horizontalAdvance(QStringLiteral("Текстовый документ")) + 24);
        шапка->resizeSection(3, fm.horizontalAdvance(QStringLiteral("00.00.0000 00:00")) + 24);
    }
    диалог.resize(860, 500);
}
