// Draws every picture of the resource table into a folder (the program folder
// at build time): the pictures of tabs and forms, the dialog pictures and the
// small pictures of grid cells. Usage: korvan-make-pictures <folder>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>
#include <cmath>
#include <functional>
#include <map>

#include "core/resources.h"

namespace {

using Знак = std::function<void(QPainter&, const QRectF&)>;

// The named colours are shared by pictograms, badges and dialog pictures. Контур is the default
// outline colour of Перо and the colour of most thin details.
const QColor Контур(52, 64, 84);
const QColor Белый(255, 255, 255);
const QColor Зеленый(60, 160, 90);
const QColor Красный(214, 69, 65);
const QColor Желтый(241, 190, 60);
const QColor Синий(66, 125, 200);

// Нарисовать uses верх and низ as the two stops of the background gradient. It uses акцент for the
// underline and, darkened, for the caption text.
struct Палитра {
    QColor верх, низ, акцент;
};

// Each palette stands for one group of tabs in Рецепты, which also passes a palette's акцент to
// the pictogram. Диалог and Значок pictures carry a palette too, but Нарисовать returns before it
// reads it.
const Палитра Исходные{QColor(232, 242, 250), QColor(176, 206, 232), QColor(58, 118, 178)};
const Палитра Проверка{QColor(234, 246, 234), QColor(178, 218, 184), QColor(54, 140, 84)};
const Палитра Результаты{QColor(232, 246, 245), QColor(168, 214, 210), QColor(32, 128, 128)};
const Палитра Исполнение{QColor(252, 243, 228), QColor(236, 204, 160), QColor(190, 112, 40)};
const Палитра Параметры{QColor(242, 236, 250), QColor(204, 188, 230), QColor(112, 82, 168)};
const Палитра Печать{QColor(238, 240, 244), QColor(196, 202, 214), QColor(80, 96, 124)};
const Палитра Сервис{QColor(250, 238, 238), QColor(226, 192, 196), QColor(168, 70, 84)};

// Перо gives a round-joined, round-capped pen whose width is the fraction доля of r.width(), never
// below 1 pixel. On a 22-pixel icon the default 0.04 gives 0.88, which is raised to 1. On a Панель
// pictogram 161.2 pixels wide it gives about 6.4 pixels, so a pictogram keeps its look at every
// size.
QPen Перо(const QRectF& r, const QColor& c = Контур, double доля = 0.04) {
    QPen pen(c, std::max(1.0, r.width() * доля));
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// Часть maps fractions of r to a sub-rectangle. Every pictogram describes its parts in 0..1 units
// of its square, so the same drawing fits a 22-pixel cell and a 212-pixel wizard picture. Example:
// r = (10, 20, 100, 50) with x 0.1, y 0.2, w 0.5, h 0.5 gives (20, 30, 50, 25).
QRectF Часть(const QRectF& r, double x, double y, double w, double h) {
    return QRectF(r.x() + r.width() * x, r.y() + r.height() * y, r.width() * w, r.height() * h);
}

// Точка maps a point the same way as Часть. With r = (10, 20, 100, 50), the fractions (0.5, 0.5)
// give (60, 45).
QPointF Точка(const QRectF& r, double x, double y) {
    return QPointF(r.x() + r.width() * x, r.y() + r.height() * y);
}

// ---- pictograms (each fills the square it is given) ----

void Календарь(QPainter& p, const QRectF& r, const QColor& акцент, const std::map<int, QColor>& клетки = {}) {
    // Календарь draws the body, a rounded header band in акцент, two rings and a 7 by 4 grid of 28
    // cells. A key i of клетки colours the cell in column i % 7 and row i / 7; for example, 12 is
    // column 5, row 1. Cells without a key stay grey. Keys outside 0..27 are never looked up, so
    // they have no effect.
    const QRectF тело = Часть(r, 0.08, 0.14, 0.84, 0.78);
    p.setPen(Перо(r));
    p.setBrush(Белый);
    p.drawRoundedRect(тело, r.width() * 0.06, r.width() * 0.06);
    QPainterPath верх;
    // The header band takes the body's corner radius so its top corners follow the body; its
    // bottom corners are rounded too and sit inside the body.
    верх.addRoundedRect(QRectF(тело.topLeft(), QSizeF(тело.width(), тело.height() * 0.22)), r.width() * 0.06,
                        r.width() * 0.06);
    p.setBrush(акцент);
    p.drawPath(верх);
    // The rings run from 0.08 to 0.22 of the height, so they stick out above the body, whose top
    // is at 0.14.
    for (double x : {0.3, 0.7}) {
        p.setPen(Перо(r, Контур, 0.06));
        p.drawLine(Точка(r, x, 0.08), Точка(r, x, 0.22));
    }
    const int столбцов = 7, строк = 4;
    const QRectF сетка = Часть(r, 0.13, 0.42, 0.74, 0.44);
    // Each cell is inset by 12% of its slot on every side, which leaves 76% of the slot. With the
    // pen off, the gaps between the inset cells show as white lines.
    const double w = сетка.width() / столбцов, h = сетка.height() / строк;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < строк * столбцов; ++i) {
        const QRectF клетка(сетка.x() + (i % столбцов) * w + w * 0.12, сетка.y() + (i / столбцов) * h + h * 0.12,
                            w * 0.76, h * 0.76);
        auto it = клетки.find(i);
        p.setBrush(it != клетки.end() ? it->second : QColor(214, 222, 232));
        p.drawRoundedRect(клетка, w * 0.15, w * 0.15);
    }
}

void Часы_на(QPainter& p, const QRectF& r, const QColor& акцент, double часы, double минуты) {
    const QRectF круг = Часть(r, 0.1, 0.1, 0.8, 0.8);
    p.setPen(Перо(r, акцент, 0.07));
    p.setBrush(Белый);
    p.drawEllipse(круг);
    const QPointF ц = круг.center();
    const double R = круг.width() / 2;
    p.setPen(Перо(r, Контур, 0.03));
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        const double k = i % 3 == 0 ? 0.72 : 0.8;
        p.drawLine(ц + QPointF(std::sin(a), -std::cos(a)) * R * k, ц + QPointF(std::sin(a), -std::cos(a)) * R * 0.86);
    }
    // The hour hand moves with the minutes. At 10:10 the hour angle is (10 + 10/60) × 30° ≈ 305°,
    // and the minute angle is 10 × 6° = 60°.
    const double ач = (часы + минуты / 60) * M_PI / 6, ам = минуты * M_PI / 30;
    p.setPen(Перо(r, Контур, 0.06));
    p.drawLine(ц, ц + QPointF(std::sin(ач), -std::cos(ач)) * R * 0.48);
    p.setPen(Перо(r, Контур, 0.045));
    p.drawLine(ц, ц + QPointF(std::sin(ам), -std::cos(ам)) * R * 0.7);
    p.setPen(Qt::NoPen);
    p.setBrush(акцент);
    // The accent hub is drawn last so it covers the point where both hands start.
    p.drawEllipse(ц, R * 0.07, R * 0.07);
}

// Часы always shows 10:10, so both hands are visible and apart.
void Часы(QPainter& p, const QRectF& r, const QColor& акцент) { Часы_на(p, r, акцент, 10, 10); }

// The shoulders path is closed along its bottom edge. The head is drawn after it, so the head
// overlaps the shoulders.
void Человек(QPainter& p, const QRectF& r, const QColor& цвет) {
    p.setPen(Перо(r, Контур, 0.035));
    p.setBrush(цвет);
    QPainterPath плечи;
    плечи.moveTo(Точка(r, 0.14, 0.95));
    плечи.cubicTo(Точка(r, 0.14, 0.58), Точка(r, 0.3, 0.54), Точка(r, 0.5, 0.54));
    плечи.cubicTo(Точка(r, 0.7, 0.54), Точка(r, 0.86, 0.58), Точка(r, 0.86, 0.95));
    плечи.closeSubpath();
    p.drawPath(плечи);
    p.setBrush(QColor(250, 226, 200));
    p.drawEllipse(Часть(r, 0.31, 0.1, 0.38, 0.38));
}

// The two back figures are lightened and drawn first; the larger front figure, in full акцент, is
// drawn last so it overlaps them.
void Люди(QPainter& p, const QRectF& r, const QColor& акцент) {
    Человек(p, Часть(r, 0.0, 0.08, 0.56, 0.56), акцент.lighter(140));
    Человек(p, Часть(r, 0.44, 0.08, 0.56, 0.56), акцент.lighter(140));
    Человек(p, Часть(r, 0.18, 0.34, 0.64, 0.64), акцент);
}

// Таблица draws a 4 by 5 grid with an accent header row and a lighter first column. The 12 body
// cells are numbered row by row, so index i is column 1 + i % 3 and row 1 + i / 3. клетки fills
// those cells. Every body cell shows тексты[i % size]: {"1","0","2"} gives 1, 0, 2 along each row.
// With empty тексты no text or font is set.
void Таблица(QPainter& p, const QRectF& r, const QColor& акцент, const QStringList& тексты = {},
             const std::map<int, QColor>& клетки = {}) {
    const QRectF т = Часть(r, 0.08, 0.14, 0.84, 0.72);
    const int столбцов = 4, строк = 5;
    const double w = т.width() / столбцов, h = т.height() / строк;
    p.setPen(Qt::NoPen);
    p.setBrush(Белый);
    p.drawRect(т);
    p.setBrush(акцент);
    p.drawRect(QRectF(т.topLeft(), QSizeF(т.width(), h)));
    p.setBrush(акцент.lighter(170));
    p.drawRect(QRectF(т.x(), т.y() + h, w, т.height() - h));
    for (const auto& [i, c] : клетки) {
        p.setBrush(c);
        p.drawRect(QRectF(т.x() + (1 + i % 3) * w, т.y() + (1 + i / 3) * h, w, h));
    }
    // Grid lines are drawn after the cell fills so the fills do not hide them. The outer frame
    // comes last, at the default pen width, over everything.
    p.setPen(Перо(r, Контур, 0.015));
    for (int i = 1; i < столбцов; ++i)
        p.drawLine(QPointF(т.x() + i * w, т.top()), QPointF(т.x() + i * w, т.bottom()));
    for (int i = 1; i < строк; ++i)
        p.drawLine(QPointF(т.left(), т.y() + i * h), QPointF(т.right(), т.y() + i * h));
    if (!тексты.isEmpty()) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        // The text is 60% of the row height in pixels, so it fits one cell at any picture size.
        f.setPixelSize(int(h * 0.6));
        p.setFont(f);
        p.setPen(Контур);
        for (int i = 0; i < 12; ++i)
            p.drawText(QRectF(т.x() + (1 + i % 3) * w, т.y() + (1 + i / 3) * h, w, h), Qt::AlignCenter,
                       тексты[i % тексты.size()]);
    }
    p.setPen(Перо(r));
    p.setBrush(Qt::NoBrush);
    p.drawRect(т);
}

// The radial gradient centres on a point up and to the left, at a lighter shade, which gives a
// highlight on the disc. The symbol's rectangle is shifted up by 2% of the height compared with
// the disc to balance the glyph.
void Значок_в_круге(QPainter& p, const QRectF& r, const QColor& цвет, const QString& символ) {
    p.setPen(Qt::NoPen);
    QRadialGradient г(Точка(r, 0.4, 0.35), r.width() * 0.6);
    г.setColorAt(0, цвет.lighter(125));
    г.setColorAt(1, цвет);
    p.setBrush(г);
    p.drawEllipse(Часть(r, 0.06, 0.06, 0.88, 0.88));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(int(r.height() * 0.62));
    p.setFont(f);
    p.setPen(Белый);
    p.drawText(Часть(r, 0.06, 0.04, 0.88, 0.88), Qt::AlignCenter, символ);
}

// толщина is a fraction of r.width() passed on to Перо, so the stroke scales with the square. The
// badges in С_меткой pass 0.16 for a bolder mark.
void Галочка(QPainter& p, const QRectF& r, const QColor& цвет, double толщина = 0.12) {
    QPainterPath путь;
    путь.moveTo(Точка(r, 0.2, 0.52));
    путь.lineTo(Точка(r, 0.42, 0.74));
    путь.lineTo(Точка(r, 0.82, 0.28));
    p.setPen(Перо(r, цвет, толщина));
    p.setBrush(Qt::NoBrush);
    p.drawPath(путь);
}

// The two diagonals run between the 25% and 75% corners of r, so the cross fills half the square.
void Крест(QPainter& p, const QRectF& r, const QColor& цвет, double толщина = 0.12) {
    p.setPen(Перо(r, цвет, толщина));
    p.drawLine(Точка(r, 0.25, 0.25), Точка(r, 0.75, 0.75));
    p.drawLine(Точка(r, 0.75, 0.25), Точка(r, 0.25, 0.75));
}

// The white check uses a slightly smaller inner square and a thinner 0.1 stroke so it stays inside
// the disc.
void Круг_с_галочкой(QPainter& p, const QRectF& r, const QColor& цвет) {
    p.setPen(Qt::NoPen);
    p.setBrush(цвет);
    p.drawEllipse(Часть(r, 0.08, 0.08, 0.84, 0.84));
    Галочка(p, Часть(r, 0.16, 0.18, 0.68, 0.68), Белый, 0.1);
}

// Paper tray, accent body and output sheet are drawn in that order, so the output sheet covers the
// lower part of the body. The small yellow dot on the body's right is drawn last.
void Принтер(QPainter& p, const QRectF& r, const QColor& акцент) {
    p.setPen(Перо(r));
    p.setBrush(Белый);
    p.drawRect(Часть(r, 0.28, 0.1, 0.44, 0.3));
    p.setBrush(акцент);
    p.drawRoundedRect(Часть(r, 0.1, 0.36, 0.8, 0.34), r.width() * 0.05, r.width() * 0.05);
    p.setBrush(Белый);
    p.drawRect(Часть(r, 0.26, 0.58, 0.48, 0.34));
    p.setPen(Перо(r, Контур, 0.025));
    for (double y : {0.68, 0.76, 0.84})
        p.drawLine(Точка(r, 0.33, y), Точка(r, 0.67, y));
    p.setPen(Qt::NoPen);
    p.setBrush(Желтый);
    p.drawEllipse(Часть(r, 0.76, 0.43, 0.06, 0.06));
}

// The sheet's top-right corner is cut off diagonally, and a grey triangle is then drawn for the
// fold. Of the four text lines, the last (y 0.74) stops at 0.55 instead of 0.7. The comparison
// with 0.74 holds because y is copied from the same literal.
void Документ(QPainter& p, const QRectF& r, const QColor& акцент) {
    QPainterPath лист;
    лист.moveTo(Точка(r, 0.2, 0.06));
    лист.lineTo(Точка(r, 0.62, 0.06));
    лист.lineTo(Точка(r, 0.8, 0.24));
    лист.lineTo(Точка(r, 0.8, 0.94));
    лист.lineTo(Точка(r, 0.2, 0.94));
    лист.closeSubpath();
    p.setPen(Перо(r));
    p.setBrush(Белый);
    p.drawPath(лист);
    QPainterPath угол;
    угол.moveTo(Точка(r, 0.62, 0.06));
    угол.lineTo(Точка(r, 0.62, 0.24));
    угол.lineTo(Точка(r, 0.8, 0.24));
    p.setBrush(QColor(220, 226, 234));
    p.drawPath(угол);
    p.setPen(Перо(r, акцент, 0.035));
    for (double y : {0.38, 0.5, 0.62, 0.74})
        p.drawLine(Точка(r, 0.3, y), Точка(r, y == 0.74 ? 0.55 : 0.7, y));
}

// The accent cover is drawn first and the white page is drawn inside it. The page gets five accent
// lines. Three short white marks sit on the cover's left strip, left of the page.
void Журнал(QPainter& p, const QRectF& r, const QColor& акцент) {
    p.setPen(Перо(r));
    p.setBrush(акцент);
    p.drawRoundedRect(Часть(r, 0.18, 0.08, 0.66, 0.84), r.width() * 0.04, r.width() * 0.04);
    p.setBrush(Белый);
    p.drawRect(Часть(r, 0.3, 0.14, 0.48, 0.72));
    p.setPen(Перо(r, акцент, 0.03));
    for (double y : {0.28, 0.4, 0.52, 0.64, 0.76})
        p.drawLine(Точка(r, 0.36, y), Точка(r, 0.72, y));
    p.setPen(Перо(r, Белый, 0.05));
    for (double y : {0.24, 0.5, 0.76})
        p.drawLine(Точка(r, 0.2, y), Точка(r, 0.26, y));
}

// Рабочее_место draws a monitor with a light screen, a neck in Контур and a brown desk. The desk's
// brush is kept for both legs, so the legs need no brush of their own.
void Рабочее_место(QPainter& p, const QRectF& r, const QColor& акцент) {
    p.setPen(Перо(r));
    p.setBrush(акцент);
    p.drawRoundedRect(Часть(r, 0.18, 0.12, 0.64, 0.44), r.width() * 0.04, r.width() * 0.04);
    p.setBrush(QColor(230, 240, 250));
    p.drawRect(Часть(r, 0.24, 0.18, 0.52, 0.32));
    p.setBrush(Контур);
    // The neck's brush is Контур, so it reads as a solid dark block between screen and desk.
    p.drawRect(Часть(r, 0.46, 0.56, 0.08, 0.12));
    p.setBrush(QColor(170, 130, 90));
    p.drawRoundedRect(Часть(r, 0.06, 0.68, 0.88, 0.08), r.width() * 0.02, r.width() * 0.02);
    p.drawRect(Часть(r, 0.12, 0.76, 0.06, 0.18));
    p.drawRect(Часть(r, 0.82, 0.76, 0.06, 0.18));
}

void Диаграмма(QPainter& p, const QRectF& r, const QColor& акцент, std::initializer_list<double> высоты) {
    p.setPen(Перо(r));
    p.drawLine(Точка(r, 0.1, 0.1), Точка(r, 0.1, 0.9));
    p.drawLine(Точка(r, 0.1, 0.9), Точка(r, 0.92, 0.9));
    const double w = 0.72 / double(высоты.size());
    int i = 0;
    const QColor цвета[] = {акцент, акцент.lighter(135), Желтый, Зеленый};
    for (double h : высоты) {
        p.setPen(Перо(r, Контур, 0.02));
        p.setBrush(цвета[i % 4]);
        p.drawRect(Часть(r, 0.16 + i * w + w * 0.12, 0.88 - h * 0.76, w * 0.76, h * 0.76));
        ++i;
    }
}

void Звезда(QPainter& p, const QRectF& r, const QColor& цвет) {
    QPainterPath путь;
    const QPointF ц = r.center();
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double R = (i % 2 ? 0.2 : 0.46) * r.width();
        const QPointF т = ц + QPointF(std::cos(a) * R, std::sin(a) * R);
        i == 0 ? путь.moveTo(т) : путь.lineTo(т);
    }
    путь.closeSubpath();
    p.setPen(Перо(r, цвет.darker(140), 0.04));
    p.setBrush(цвет);
    p.drawPath(путь);
}

// The lid is wider than the box and is drawn after it, so it overlaps the box's top edge; a white
// label sits on the front.
void Коробка(QPainter& p, const QRectF& r, const QColor& акцент) {
    p.setPen(Перо(r));
    p.setBrush(QColor(214, 176, 120));
    p.drawRect(Часть(r, 0.14, 0.38, 0.72, 0.52));
    p.setBrush(QColor(196, 152, 96));
    p.drawRect(Часть(r, 0.08, 0.24, 0.84, 0.16));
    p.setBrush(Белый);
    p.drawRoundedRect(Часть(r, 0.36, 0.5, 0.28, 0.12), r.width() * 0.02, r.width() * 0.02);
}

void Стрелка(QPainter& p, const QRectF& r, const QColor& цвет, bool вверх) {
    QPainterPath путь;
    const double y0 = вверх ? 0.1 : 0.9, y1 = вверх ? 0.5 : 0.5;
    путь.moveTo(Точка(r, 0.5, y0));
    путь.lineTo(Точка(r, 0.85, y1));
    путь.lineTo(Точка(r, 0.64, y1));
    путь.lineTo(Точка(r, 0.64, вверх ? 0.9 : 0.1));
    путь.lineTo(Точка(r, 0.36, вверх ? 0.9 : 0.1));
    путь.lineTo(Точка(r, 0.36, y1));
    путь.lineTo(Точка(r, 0.15, y1));
    путь.closeSubpath();
    p.setPen(Перо(r, цвет.darker(140), 0.04));
    p.setBrush(цвет);
    p.drawPath(путь);
}

// The gear outline has 40 points, 9 degrees apart. The radius switches every two points: i / 2 % 2
// puts points 0 and 1 at 0.44 and points 2 and 3 at 0.34. Each tooth is therefore a flat top
// spanning two points, and there are 10 teeth. The centre circle goes into the same path, and
// QPainterPath's default odd-even fill leaves it as a hole.
void Шестерня(QPainter& p, const QRectF& r, const QColor& акцент) {
    QPainterPath путь;
    const QPointF ц = r.center();
    const int зубьев = 10;
    for (int i = 0; i < зубьев * 4; ++i) {
        const double a = i * 2 * M_PI / (зубьев * 4);
        const double R = ((i / 2) % 2 ? 0.34 : 0.44) * r.width();
        const QPointF т = ц + QPointF(std::cos(a) * R, std::sin(a) * R);
        i == 0 ? путь.moveTo(т) : путь.lineTo(т);
    }
    путь.closeSubpath();
    путь.addEllipse(ц, r.width() * 0.14, r.width() * 0.14);
    p.setPen(Перо(r, Контур, 0.03));
    p.setBrush(акцент);
    p.drawPath(путь);
}

// The colour parameter has no name, so the bulb is yellow with a dark-yellow outline whatever
// colour Рецепты passes.
void Лампа(QPainter& p, const QRectF& r, const QColor&) {
    p.setPen(Перо(r, QColor(200, 150, 30), 0.04));
    QRadialGradient г(Точка(r, 0.45, 0.32), r.width() * 0.4);
    г.setColorAt(0, QColor(255, 248, 200));
    г.setColorAt(1, Желтый);
    p.setBrush(г);
    QPainterPath колба;
    // The bulb is one ellipse with a gradient whose bright centre is above and left of middle. The
    // grey base is drawn over the bulb's lower edge, and the short line at 0.88 hangs below the
    // base.
    колба.addEllipse(Часть(r, 0.24, 0.06, 0.52, 0.52));
    p.drawPath(колба);
    p.setPen(Перо(r));
    p.setBrush(QColor(160, 168, 180));
    p.drawRoundedRect(Часть(r, 0.36, 0.6, 0.28, 0.22), r.width() * 0.03, r.width() * 0.03);
    p.drawLine(Точка(r, 0.36, 0.67), Точка(r, 0.64, 0.67));
    p.drawLine(Точка(r, 0.36, 0.74), Точка(r, 0.64, 0.74));
    p.drawLine(Точка(r, 0.44, 0.88), Точка(r, 0.56, 0.88));
}

// The flap is an open path from the top corners to 60% of the envelope's height. Filling it closes
// it into a triangle; the pen strokes only its two slanted sides.
void Конверт(QPainter& p, const QRectF& r, const QColor& акцент) {
    const QRectF к = Часть(r, 0.08, 0.22, 0.84, 0.56);
    p.setPen(Перо(r));
    p.setBrush(Белый);
    p.drawRect(к);
    QPainterPath клапан;
    клапан.moveTo(к.topLeft());
    клапан.lineTo(к.center().x(), к.y() + к.height() * 0.6);
    клапан.lineTo(к.topRight());
    p.setBrush(акцент.lighter(160));
    p.drawPath(клапан);
}

// The 12 keys form 3 columns of 4 rows, and the right column (i % 3 == 2) is in акцент. The key
// corner radius is a fixed 2 pixels, not a fraction, so it looks rounder on small pictures.
void Калькулятор(QPainter& p, const QRectF& r, const QColor& акцент) {
    p.setPen(Перо(r));
    p.setBrush(Контур.lighter(150));
    p.drawRoundedRect(Часть(r, 0.2, 0.06, 0.6, 0.88), r.width() * 0.06, r.width() * 0.06);
    p.setBrush(QColor(210, 232, 200));
    p.drawRect(Часть(r, 0.28, 0.14, 0.44, 0.16));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 12; ++i) {
        p.setBrush(i % 3 == 2 ? акцент : Белый);
        p.drawRoundedRect(Часть(r, 0.28 + (i % 3) * 0.155, 0.38 + (i / 3) * 0.13, 0.12, 0.1), 2, 2);
    }
}

// The glass outline is symmetric about x = 0.5, with the waist at 0.46..0.54. The sand mound sits
// in the lower bulb. The two accent caps are drawn last so they cover the glass's flat ends.
void Песочные_часы(QPainter& p, const QRectF& r, const QColor& акцент) {
    p.setPen(Перо(r));
    p.setBrush(Белый);
    QPainterPath колба;
    колба.moveTo(Точка(r, 0.28, 0.14));
    колба.lineTo(Точка(r, 0.72, 0.14));
    колба.cubicTo(Точка(r, 0.72, 0.38), Точка(r, 0.54, 0.44), Точка(r, 0.54, 0.5));
    колба.cubicTo(Точка(r, 0.54, 0.56), Точка(r, 0.72, 0.62), Точка(r, 0.72, 0.86));
    колба.lineTo(Точка(r, 0.28, 0.86));
    колба.cubicTo(Точка(r, 0.28, 0.62), Точка(r, 0.46, 0.56), Точка(r, 0.46, 0.5));
    колба.cubicTo(Точка(r, 0.46, 0.44), Точка(r, 0.28, 0.38), Точка(r, 0.28, 0.14));
    p.drawPath(колба);
    p.setPen(Qt::NoPen);
    p.setBrush(Желтый);
    QPainterPath песок;
    песок.moveTo(Точка(r, 0.34, 0.84));
    песок.quadTo(Точка(r, 0.5, 0.64), Точка(r, 0.66, 0.84));
    песок.closeSubpath();
    p.drawPath(песок);
    p.setPen(Перо(r));
    p.setBrush(акцент);
    p.drawRoundedRect(Часть(r, 0.2, 0.06, 0.6, 0.08), 2, 2);
    p.drawRoundedRect(Часть(r, 0.2, 0.86, 0.6, 0.08), 2, 2);
}

// The bin is a tapered trapezoid. The lid and handle are drawn after it in the given colour, and
// three vertical slots use a pen of the same colour.
void Корзина(QPainter& p, const QRectF& r, const QColor& цвет) {
    p.setPen(Перо(r));
    p.setBrush(Белый);
    QPainterPath ведро;
    ведро.moveTo(Точка(r, 0.22, 0.28));
    ведро.lineTo(Точка(r, 0.78, 0.28));
    ведро.lineTo(Точка(r, 0.72, 0.92));
    ведро.lineTo(Точка(r, 0.28, 0.92));
    ведро.closeSubpath();
    p.drawPath(ведро);
    p.setBrush(цвет);
    p.drawRoundedRect(Часть(r, 0.14, 0.16, 0.72, 0.1), 2, 2);
    p.drawRect(Часть(r, 0.4, 0.08, 0.2, 0.08));
    p.setPen(Перо(r, цвет, 0.05));
    for (double x : {0.38, 0.5, 0.62})
        p.drawLine(Точка(r, x, 0.4), Точка(r, x, 0.8));
}

// The colour argument is unnamed, so the sun and cloud colours are fixed. The eight rays, 45
// degrees apart, run from 0.22 to 0.3 of the width around the sun's centre, and the sun disc is
// drawn over their inner ends.
void Погода(QPainter& p, const QRectF& r, const QColor&) {
    p.setPen(Перо(r, QColor(230, 150, 30), 0.05));
    const QPointF ц = Точка(r, 0.38, 0.36);
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        p.drawLine(ц + QPointF(std::cos(a), std::sin(a)) * r.width() * 0.22,
                   ц + QPointF(std::cos(a), std::sin(a)) * r.width() * 0.3);
    }
    p.setBrush(Желтый);
    p.drawEllipse(ц, r.width() * 0.16, r.width() * 0.16);
    QPainterPath облако;
    облако.addEllipse(Часть(r, 0.3, 0.5, 0.3, 0.3));
    облако.addEllipse(Часть(r, 0.46, 0.4, 0.38, 0.38));
    облако.addRoundedRect(Часть(r, 0.22, 0.62, 0.7, 0.24), r.width() * 0.12, r.width() * 0.12);
    // The three cloud shapes overlap. With WindingFill, simplified() merges them into one outline,
    // so the pen strokes only the cloud's outer edge and not the arcs inside the overlaps.
    облако.setFillRule(Qt::WindingFill);
    p.setPen(Перо(r, QColor(120, 140, 170), 0.035));
    p.setBrush(QColor(246, 248, 252));
    p.drawPath(облако.simplified());
}

// The painter is moved to the square's centre and rotated by -45 degrees, so the pencil can be
// described along the x axis: eraser at negative x, tip at positive x. On the y-down screen it
// appears running up to the right. restore() comes before the underline so the line stays
// horizontal.
void Карандаш(QPainter& p, const QRectF& r, const QColor& акцент) {
    p.save();
    p.translate(r.center());
    p.rotate(-45);
    const double w = r.width();
    p.setPen(Перо(r, Контур, 0.035));
    p.setBrush(Желтый);
    p.drawRect(QRectF(-w * 0.3, -w * 0.09, w * 0.5, w * 0.18));
    p.setBrush(Красный.lighter(120));
    p.drawRect(QRectF(-w * 0.42, -w * 0.09, w * 0.12, w * 0.18));
    QPainterPath конец;
    конец.moveTo(w * 0.2, -w * 0.09);
    конец.lineTo(w * 0.42, 0);
    конец.lineTo(w * 0.2, w * 0.09);
    конец.closeSubpath();
    p.setBrush(QColor(240, 214, 170));
    p.drawPath(конец);
    p.restore();
    p.setPen(Перо(r, акцент, 0.03));
    p.drawLine(Точка(r, 0.12, 0.92), Точка(r, 0.6, 0.92));
}

void Замок(QPainter& p, const QRectF& r, const QColor& цвет) {
    p.setPen(Перо(r, Контур, 0.09));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree, counted counterclockwise from 3 o'clock. 0 to
    // 180 × 16 is the upper half of the shackle. The two legs continue it down to 0.46, and the
    // body (from 0.44) is drawn over their ends.
    p.drawArc(Часть(r, 0.3, 0.1, 0.4, 0.5), 0, 180 * 16);
    p.drawLine(Точка(r, 0.3, 0.35), Точка(r, 0.3, 0.46));
    p.drawLine(Точка(r, 0.7, 0.35), Точка(r, 0.7, 0.46));
    p.setPen(Перо(r, Контур, 0.05));
    p.setBrush(цвет);
    p.drawRoundedRect(Часть(r, 0.18, 0.44, 0.64, 0.48), r.width() * 0.08, r.width() * 0.08);
    p.setPen(Qt::NoPen);
    p.setBrush(Контур);
    p.drawEllipse(Часть(r, 0.44, 0.58, 0.12, 0.12));
}

// Кирпич splits the brick at mid-height into two courses. The upper course has one joint at the
// middle; the lower course has joints at a quarter and three quarters, so the joints are
// staggered.
void Кирпич(QPainter& p, const QRectF& r, const QColor& цвет) {
    p.setPen(Перо(r, цвет.darker(150), 0.06));
    p.setBrush(цвет);
    const QRectF к = Часть(r, 0.06, 0.22, 0.88, 0.56);
    p.drawRect(к);
    p.drawLine(QPointF(к.left(), к.center().y()), QPointF(к.right(), к.center().y()));
    p.drawLine(QPointF(к.x() + к.width() * 0.5, к.top()), QPointF(к.x() + к.width() * 0.5, к.center().y()));
    p.drawLine(QPointF(к.x() + к.width() * 0.25, к.center().y()), QPointF(к.x() + к.width() * 0.25, к.bottom()));
    p.drawLine(QPointF(к.x() + к.width() * 0.75, к.center().y()), QPointF(к.x() + к.width() * 0.75, к.bottom()));
}

// The handle is a single thick stroke (0.16 of the width). The two ends and the base are filled
// rounded rectangles drawn after it, so they cover the stroke's ends.
void Телефон(QPainter& p, const QRectF& r, const QColor& цвет) {
    QPainterPath трубка;
    трубка.moveTo(Точка(r, 0.16, 0.58));
    трубка.cubicTo(Точка(r, 0.1, 0.2), Точка(r, 0.9, 0.2), Точка(r, 0.84, 0.58));
    p.setPen(Перо(r, цвет, 0.16));
    p.setBrush(Qt::NoBrush);
    p.drawPath(трубка);
    p.setPen(Qt::NoPen);
    p.setBrush(цвет);
    p.drawRoundedRect(Часть(r, 0.06, 0.5, 0.3, 0.18), r.width() * 0.06, r.width() * 0.06);
    p.drawRoundedRect(Часть(r, 0.64, 0.5, 0.3, 0.18), r.width() * 0.06, r.width() * 0.06);
    p.drawRoundedRect(Часть(r, 0.22, 0.72, 0.56, 0.2), r.width() * 0.06, r.width() * 0.06);
}

// The palm and four fingers go into one path. The thumb is built upright around the origin,
// rotated by -40 degrees and moved to a point at 0.22, 0.66, so it turns about its own middle.
// With WindingFill, simplified() merges all parts, so the outline runs only around the whole hand.
void Рука(QPainter& p, const QRectF& r, const QColor& цвет) {
    p.setPen(Перо(r, цвет.darker(160), 0.05));
    p.setBrush(цвет);
    QPainterPath ладонь;
    ладонь.addRoundedRect(Часть(r, 0.24, 0.44, 0.54, 0.48), r.width() * 0.16, r.width() * 0.16);
    const double пальцы[4][2] = {{0.24, 0.2}, {0.38, 0.08}, {0.52, 0.1}, {0.66, 0.2}};
    for (const auto& ф : пальцы)
        ладонь.addRoundedRect(Часть(r, ф[0], ф[1], 0.12, 0.5), r.width() * 0.06, r.width() * 0.06);
    QPainterPath палец;
    палец.addRoundedRect(QRectF(-r.width() * 0.06, -r.width() * 0.22, r.width() * 0.12, r.width() * 0.3),
                         r.width() * 0.06, r.width() * 0.06);
    QTransform t;
    t.translate(r.x() + r.width() * 0.22, r.y() + r.height() * 0.66);
    t.rotate(-40);
    ладонь.addPath(t.map(палец));
    ладонь.setFillRule(Qt::WindingFill);
    p.drawPath(ладонь.simplified());
}

// Two overlapping rounded outlines in the same colour family. The second, darker one is drawn
// later and crosses over the first where they meet.
void Сцепка(QPainter& p, const QRectF& r, const QColor& цвет) {
    p.setBrush(Qt::NoBrush);
    p.setPen(Перо(r, цвет, 0.11));
    p.drawRoundedRect(Часть(r, 0.08, 0.3, 0.5, 0.4), r.width() * 0.18, r.width() * 0.18);
    p.setPen(Перо(r, цвет.darker(130), 0.11));
    p.drawRoundedRect(Часть(r, 0.42, 0.3, 0.5, 0.4), r.width() * 0.18, r.width() * 0.18);
}

void Рожица(QPainter& p, const QRectF& r, const QColor&) {
    p.setPen(Перо(r, QColor(190, 140, 20), 0.06));
    p.setBrush(Желтый);
    p.drawEllipse(Часть(r, 0.08, 0.08, 0.84, 0.84));
    p.setPen(Qt::NoPen);
    p.setBrush(Контур);
    p.drawEllipse(Часть(r, 0.32, 0.32, 0.1, 0.12));
    p.drawEllipse(Часть(r, 0.58, 0.32, 0.1, 0.12));
    p.setPen(Перо(r, Контур, 0.07));
    p.setBrush(Qt::NoBrush);
    // The mouth arc starts at 200 degrees and spans 140 degrees, counterclockwise from 3 o'clock.
    // That covers the lower part of the ellipse, from left-below through the bottom to
    // right-below, which makes a smile.
    p.drawArc(Часть(r, 0.28, 0.34, 0.44, 0.36), 200 * 16, 140 * 16);
}

void Обмен(QPainter& p, const QRectF& r, const QColor& цвет) {
    p.setPen(Перо(r, цвет, 0.07));
    p.setBrush(Qt::NoBrush);
    // Both arcs lie on the same circle. One covers 20..160 degrees (top), the other 200..340
    // degrees (bottom). This leaves gaps at the left and right, where the arrowheads go.
    p.drawArc(Часть(r, 0.14, 0.14, 0.72, 0.72), 20 * 16, 140 * 16);
    p.drawArc(Часть(r, 0.14, 0.14, 0.72, 0.72), 200 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(цвет);
    // For s = 1, the arrowhead sits at the left gap, slightly raised, with its tip pointing down.
    // For s = -1, it sits at the right gap, slightly lowered, with its tip pointing up. The two
    // arrows then run around the circle in the same direction.
    for (double s : {1.0, -1.0}) {
        QPainterPath н;
        const QPointF т = r.center() + QPointF(-s * r.width() * 0.36, -s * r.width() * 0.02);
        н.moveTo(т + QPointF(-r.width() * 0.1, 0));
        н.lineTo(т + QPointF(r.width() * 0.1, 0));
        н.lineTo(т + QPointF(0, s * r.width() * 0.13));
        н.closeSubpath();
        p.drawPath(н);
    }
}

void Треугольник(QPainter& p, const QRectF& r, const QColor& цвет, const QString& символ) {
    QPainterPath т;
    т.moveTo(Точка(r, 0.5, 0.08));
    т.lineTo(Точка(r, 0.94, 0.88));
    т.lineTo(Точка(r, 0.06, 0.88));
    т.closeSubpath();
    p.setPen(Перо(r, цвет.darker(130), 0.06));
    p.setBrush(цвет);
    p.drawPath(т);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(int(r.height() * 0.5));
    p.setFont(f);
    p.setPen(Контур);
    // The symbol is centred in the lower, wider part of the triangle (0.3..0.88 of the height),
    // not in the whole square.
    p.drawText(Часть(r, 0, 0.3, 1, 0.58), Qt::AlignCenter, символ);
}

void Логотип(QPainter& p, const QRectF& r, const QColor& акцент) {
    p.setPen(Qt::NoPen);
    p.setBrush(акцент);
    p.drawRoundedRect(Часть(r, 0.08, 0.08, 0.84, 0.84), r.width() * 0.18, r.width() * 0.18);
    // The calendar is placed in the upper part of the rounded accent square. Cells 6, 8 and 12 are
    // coloured: column 6 of row 0, and columns 1 and 5 of row 1. The name is drawn in white below
    // the calendar.
    Календарь(p, Часть(r, 0.18, 0.14, 0.64, 0.64), акцент.lighter(130), {{6, Зеленый}, {8, Желтый}, {12, Зеленый}});
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(int(r.height() * 0.14));
    p.setFont(f);
    p.setPen(Белый);
    p.drawText(Часть(r, 0.08, 0.76, 0.84, 0.16), Qt::AlignCenter, QStringLiteral("Korvan"));
}

// A small round badge in the lower right corner of a pictogram.
enum class Метка { Плюс, Минус, Крест, Галочка, Звезда, Вверх, Вниз };

// С_меткой returns a new Знак that captures the base pictogram and the mark by value. It draws the
// base first and then a round badge over the lower-right 40% of the square. Minus and cross badges
// are red, star yellow, arrows blue, and plus and check green.
Знак С_меткой(Знак основа, Метка м) {
    return [основа, м](QPainter& p, const QRectF& r) {
        основа(p, r);
        const QRectF к = Часть(r, 0.6, 0.6, 0.4, 0.4);
        QColor цвет = м == Метка::Минус || м == Метка::Крест ? Красный
                      : м == Метка::Звезда                    ? Желтый
                      : м == Метка::Вверх || м == Метка::Вниз ? Синий
                                                              : Зеленый;
        // The badge's white rim is 10% of the badge's width, which keeps the badge apart from the
        // pictogram behind it.
        p.setPen(Перо(к, Белый, 0.1));
        p.setBrush(цвет);
        p.drawEllipse(к);
        const QRectF в = Часть(к, 0.1, 0.1, 0.8, 0.8);
        switch (м) {
            // Плюс draws its vertical bar and then falls through to Минус, which adds the
            // horizontal bar. A plus is thus a minus with one extra line.
            case Метка::Плюс:
                p.setPen(Перо(в, Белый, 0.16));
                p.drawLine(Точка(в, 0.5, 0.22), Точка(в, 0.5, 0.78));
                [[fallthrough]];
            case Метка::Минус:
                p.setPen(Перо(в, Белый, 0.16));
                p.drawLine(Точка(в, 0.22, 0.5), Точка(в, 0.78, 0.5));
                break;
            case Метка::Крест: Крест(p, в, Белый, 0.16); break;
            case Метка::Галочка: Галочка(p, в, Белый, 0.16); break;
            // The star and the arrows get a slightly smaller square than the cross and check, so
            // their filled shapes do not touch the rim.
            case Метка::Звезда: Звезда(p, Часть(в, 0.05, 0.05, 0.9, 0.9), Белый); break;
            case Метка::Вверх: Стрелка(p, Часть(в, 0.15, 0.1, 0.7, 0.8), Белый, true); break;
            case Метка::Вниз: Стрелка(p, Часть(в, 0.15, 0.1, 0.7, 0.8), Белый, false); break;
        }
    };
}

// ---- picture layouts ----

enum class Вид { Панель, Узкая_панель, Форма_решения, Мастер, Баннер, Диалог, Значок };

// вид chooses the picture's size and layout in Нарисовать. палитра is read only by the layouts
// with a background. For Мастер, заголовок carries the title and explanation separated by the
// first '\n'. знак draws the pictogram into the square it is given.
struct Рецепт {
    Вид вид;
    Палитра палитра;
    QString заголовок;
    Знак знак;
};

// Нарисовать picks a fixed size for each Вид, for example 260×520 for Панель or 24×24 for Значок.
// The image starts transparent, so margins stay see-through where nothing is drawn. Диалог and
// Значок hold only the pictogram. Баннер and Мастер have their own branches, and Панель,
// Узкая_панель and Форма_решения share the last one.
QImage Нарисовать(const Рецепт& р) {
    QSize размер;
    switch (р.вид) {
        case Вид::Панель: размер = {260, 520}; break;
        case Вид::Узкая_панель: размер = {141, 420}; break;
        case Вид::Форма_решения: размер = {324, 350}; break;
        case Вид::Мастер: размер = {800, 532}; break;
        case Вид::Баннер: размер = {699, 72}; break;
        case Вид::Диалог: размер = {64, 64}; break;
        case Вид::Значок: размер = {24, 24}; break;
    }
    QImage img(размер, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double W = размер.width(), H = размер.height();

    if (р.вид == Вид::Диалог || р.вид == Вид::Значок) {
        // The margin is 4 pixels for a 64-pixel dialog picture and 1 pixel for a 24-pixel icon.
        // This leaves squares of 56 and 22, so pen widths that go past the square's edge still
        // land inside the image.
        const double поле = р.вид == Вид::Диалог ? 4 : 1;
        р.знак(p, QRectF(поле, поле, W - 2 * поле, H - 2 * поле));
        return img;
    }

    if (р.вид == Вид::Баннер) {
        // A wide strip: the pictogram on the left, the caption beside it.
        QLinearGradient фон(0, 0, W, 0);
        фон.setColorAt(0, р.палитра.верх);
        фон.setColorAt(1, р.палитра.низ);
        p.fillRect(img.rect(), фон);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 40));
        p.drawEllipse(QPointF(W * 0.92, H * 0.1), H * 0.9, H * 0.9);
        // With H = 72, the pictogram square is 0.62 × 72 ≈ 44.6 pixels, centred at (54, 36). The
        // caption starts at 1.6H = 115.2 pixels and is W − 1.8H = 569.4 pixels wide.
        const double сторона = H * 0.62;
        const QPointF центр(H * 0.75, H / 2);
        p.setBrush(QColor(255, 255, 255, 150));
        p.drawEllipse(центр, сторона * 0.78, сторона * 0.78);
        р.знак(p, QRectF(центр.x() - сторона / 2, центр.y() - сторона / 2, сторона, сторона));
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        f.setPixelSize(24);
        p.setFont(f);
        const QRectF текст(H * 1.6, 0, W - H * 1.8, H);
        p.setPen(QPen(р.палитра.акцент, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(текст.left(), H * 0.8), QPointF(текст.left() + W * 0.2, H * 0.8));
        p.setPen(р.палитра.акцент.darker(160));
        // The text box is shortened by 12% of H at the bottom. This centres the caption a little
        // above the middle, clear of the underline at 0.8H (57.6 pixels).
        p.drawText(текст.adjusted(0, 0, 0, -H * 0.12), Qt::AlignLeft | Qt::AlignVCenter, р.заголовок);
        return img;
    }

    const bool мастер = р.вид == Вид::Мастер;
    // The wizard's gradient runs diagonally, from the top-left to the bottom-right corner. The
    // other layouts fade from top to bottom.
    QLinearGradient фон(0, 0, мастер ? W : 0, H);
    фон.setColorAt(0, р.палитра.верх);
    фон.setColorAt(1, р.палитра.низ);
    p.fillRect(img.rect(), фон);

    // Soft decorative circles in the background.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 40));
    // The two translucent circles are sized from W and centred near opposite corners, so they are
    // largely cut off by the image's edges.
    p.drawEllipse(QPointF(W * 0.9, H * 0.08), W * 0.45, W * 0.45);
    p.drawEllipse(QPointF(W * 0.05, H * 0.95), W * 0.35, W * 0.35);

    // The pictogram square is 0.4H for the wizard, or min(0.62W, 0.42H) for the others. Examples:
    // Панель 260×520 → 161.2, Узкая_панель 141×420 → 87.4, Форма_решения 324×350 → 147, Мастер
    // 800×532 → 212.8. The wizard puts the pictogram left of centre; Форма_решения centres it at
    // 0.4H and the other panels at 0.33H.
    const double сторона = мастер ? H * 0.4 : std::min(W * 0.62, H * 0.42);
    const QPointF центр = мастер ? QPointF(W * 0.22, H * 0.42) : QPointF(W / 2, H * (р.вид == Вид::Форма_решения ? 0.4 : 0.33));
    // White disc under the pictogram.
    p.setBrush(QColor(255, 255, 255, 150));
    // The disc's radius is 0.78 of the side. That is more than half the square's diagonal (about
    // 0.71 of the side), so the disc reaches past the square's corners.
    p.drawEllipse(центр, сторона * 0.78, сторона * 0.78);
    р.знак(p, QRectF(центр.x() - сторона / 2, центр.y() - сторона / 2, сторона, сторона));

    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    // The caption size is 13 pixels on the 141-pixel narrow panel, 24 on the wizard and 20 on the
    // others.
    f.setPixelSize(р.вид == Вид::Узкая_панель ? 13 : мастер ? 24 : 20);
    p.setFont(f);
    if (мастер) {
        // The wizard's step: its title and, after a line break, what the step asks.
        const QString заголовок = р.заголовок.section(QLatin1Char('\n'), 0, 0);
        const QString пояснение = р.заголовок.section(QLatin1Char('\n'), 1);
        const QRectF поле(W * 0.04, H * 0.74, W * 0.42, H * 0.24);
        p.setPen(QPen(р.палитра.акцент, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(поле.center().x() - W * 0.12, поле.top() - 8), QPointF(поле.center().x() + W * 0.12, поле.top() - 8));
        p.setPen(р.палитра.акцент.darker(160));
        QRectF занято;
        // The title is drawn with the bounding-rectangle output, so занято holds where the wrapped
        // title really ended. The smaller explanation is then placed 6 pixels below it, in
        // whatever height remains in поле.
        p.drawText(поле, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, заголовок, &занято);
        QFont мелкий = f;
        мелкий.setBold(false);
        мелкий.setPixelSize(16);
        p.setFont(мелкий);
        p.setPen(р.палитра.акцент.darker(200));
        p.drawText(QRectF(поле.left(), занято.bottom() + 6, поле.width(), поле.bottom() - занято.bottom() - 6),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, пояснение);
        return img;
    }
    // For the panels, the caption box is 84% of the width and centred. It starts at 0.66H with
    // 0.28H of height, or at 0.72H with 0.24H for Форма_решения, where the pictogram sits lower.
    const QRectF текст = мастер ? QRectF(W * 0.04, H * 0.78, W * 0.36, H * 0.18)
                                : QRectF(W * 0.08, H * (р.вид == Вид::Форма_решения ? 0.72 : 0.66), W * 0.84,
                                         H * (р.вид == Вид::Форма_решения ? 0.24 : 0.28));
    p.setPen(QPen(р.палитра.акцент, 3, Qt::SolidLine, Qt::RoundCap));
    // The accent underline is 0.24W long, centred, and 8 pixels above the caption box. It
    // separates the pictogram area from the caption.
    p.drawLine(QPointF(текст.center().x() - W * 0.12, текст.top() - 8),
               QPointF(текст.center().x() + W * 0.12, текст.top() - 8));
    p.setPen(р.палитра.акцент.darker(160));
    p.drawText(текст, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, р.заголовок);
    return img;
}

// Панель fills in Вид::Панель. Recipes of the other layouts are written out in braces in Рецепты.
Рецепт Панель(const Палитра& п, const QString& заголовок, Знак знак) {
    return {Вид::Панель, п, заголовок, std::move(знак)};
}

// Рецепты maps a picture's path, relative to the output folder, to the recipe for drawing it. main
// looks each key up by the resource table's file path, so a key must match it character for
// character. A key the table does not list is never drawn.
std::map<QString, Рецепт> Рецепты() {
    // The helper lambdas capture the colour, texts and cell maps by value. Each Знак thus owns its
    // data and can still be called after Рецепты returns.
    const auto календарь = [](QColor a, std::map<int, QColor> клетки = {}) {
        return Знак([a, клетки](QPainter& p, const QRectF& r) { Календарь(p, r, a, клетки); });
    };
    const auto таблица = [](QColor a, QStringList т = {}, std::map<int, QColor> к = {}) {
        return Знак([a, т, к](QPainter& p, const QRectF& r) { Таблица(p, r, a, т, к); });
    };
    // знак turns any pictogram function of the form f(p, r, colour) into a Знак with that colour
    // fixed.
    const auto знак = [](auto f, QColor a) { return Знак([f, a](QPainter& p, const QRectF& r) { f(p, r, a); }); };
    // The heights are kept in a vector and spread out again when the chart is drawn. Four values
    // draw four bars; any other count draws the first three.
    const auto диаграмма = [](QColor a, std::vector<double> h) {
        return Знак([a, h](QPainter& p, const QRectF& r) {
            if (h.size() == 4)
                Диаграмма(p, r, a, {h[0], h[1], h[2], h[3]});
            else
                Диаграмма(p, r, a, {h[0], h[1], h[2]});
        });
    };
    // The short names are the акцент colours of the palettes, so each pictogram matches the colour
    // of its group's background.
    const QColor И = Исходные.акцент, Р = Результаты.акцент, Е = Исполнение.акцент, П = Параметры.акцент,
                 Пч = Печать.акцент, С = Сервис.акцент;
    // In the 7-column calendar, cells 5 and 6, 12 and 13, 19 and 20, and 26 and 27 are the last
    // two columns of each of the four rows.
    const std::map<int, QColor> выходные = {{5, Красный}, {6, Красный}, {12, Красный}, {13, Красный},
                                             {19, Красный}, {20, Красный}, {26, Красный}, {27, Красный}};
    // All 28 cells start green, and the assignments below then replace single cells. The same map
    // is reused by several recipes.
    std::map<int, QColor> доступность;
    for (int i = 0; i < 28; ++i)
        доступность[i] = Зеленый;
    доступность[3] = доступность[4] = Красный;           // vacation
    доступность[9] = доступность[16] = QColor(255, 105, 179);  // refused weekday
    доступность[22] = QColor(254, 205, 119);             // under replacement

    std::map<QString, Рецепт> р;
    // Source-data tabs.
    р["images/tab_org_hours.png"] = Панель(Исходные, "Время работы организации и смены", знак(Часы, И));
    р["images/tab_workplaces.png"] = Панель(Исходные, "Рабочие места и политика замены", знак(Рабочее_место, И));
    р["images/tab_staffing_need.png"] = Панель(Исходные, "Потребность в сотрудниках", диаграмма(И, {0.5, 0.8, 0.65, 1.0}));
    р["images/tab_staff_count.png"] = Панель(Исходные, "Количество сотрудников", знак(Люди, И));
    р["images/tab_competence.png"] = Панель(Исходные, "Таблица компетентности",
                                            С_меткой(таблица(И, {}, {{0, Зеленый}, {1, Красный}, {4, Зеленый}, {5, Зеленый}, {6, Красный}, {8, Зеленый}, {9, Зеленый}, {10, Зеленый}}), Метка::Звезда));
    р["images/tab_availability.png"] = Панель(Исходные, "Таблица доступности", календарь(И, доступность));
    р["images/tab_main_workplaces.png"] = Панель(Исходные, "Таблица главных рабочих мест", С_меткой(знак(Рабочее_место, И), Метка::Звезда));
    // The check tab uses the Проверка palette and a fixed green disc, not a palette accent.
    р["images/tab_check.png"] = Панель(Проверка, "Проверка исходных данных", знак(Круг_с_галочкой, Зеленый));
    // Result tabs.
    р["images/tab_shift_numbers.png"] = Панель(Результаты, "График с номерами смен", таблица(Р, {"1", "2", "0", "3", "1", "0"}));
    р["images/tab_additional_shifts.png"] = Панель(Результаты, "С номерами дополнительных смен", С_меткой(таблица(Р, {"1", "0", "2"}), Метка::Плюс));
    р["images/tab_work_days_off.png"] = Панель(Результаты, "Рабочие и выходные дни", календарь(Р, выходные));
    р["images/tab_shift_distribution.png"] = Панель(Результаты, "Распределение по сменам", диаграмма(Р, {0.9, 0.6, 0.35}));
    р["images/tab_short_rest.png"] = Панель(Результаты, "Укороченные перерывы", знак(Песочные_часы, Р));
    р["images/tab_workplace_schedule.png"] = Панель(Результаты, "График с рабочими местами", С_меткой(знак(Рабочее_место, Р), Метка::Галочка));
    р["images/tab_manager.png"] = Панель(Результаты, "График для руководителя", С_меткой(знак(Документ, Р), Метка::Звезда));
    // Plan execution.
    р["images/tab_replacement.png"] = Панель(Исполнение, "Замена заболевших сотрудников", знак(Обмен, Е));
    р["images/tab_journal.png"] = Панель(Исполнение, "Журнал изменений графика", знак(Журнал, Е));
    р["images/tab_working_time.png"] = Панель(Исполнение, "Учет рабочего времени", С_меткой(знак(Часы, Е), Метка::Галочка));
    р["images/tab_workplace_withdrawal.png"] = Панель(Исполнение, "Замены на рабочих местах", С_меткой(знак(Рабочее_место, Е), Метка::Крест));
    р["images/tab_time_sheet.png"] = Панель(Исполнение, "Табель учета рабочего времени", таблица(Е, {"8", "8", "В", "12"}));
    // Parameter changes.
    р["images/tab_add_workplaces.png"] = Панель(Параметры, "Увеличение рабочих мест", С_меткой(знак(Рабочее_место, П), Метка::Плюс));
    р["images/tab_remove_workplaces.png"] = Панель(Параметры, "Уменьшение рабочих мест", С_меткой(знак(Рабочее_место, П), Метка::Минус));
    р["images/tab_add_employees.png"] = Панель(Параметры, "Расширение штата", С_меткой(знак(Люди, П), Метка::Плюс));
    р["images/tab_remove_employees.png"] = Панель(Параметры, "Сокращение штата", С_меткой(знак(Люди, П), Метка::Минус));
    // Printing.
    р["images/tab_print_employees.png"] = Панель(Печать, "Печать графиков для сотрудников", знак(Принтер, Пч));
    р["images/tab_print_manager.png"] = Панель(Печать, "Печать графика для руководителя", С_меткой(знак(Принтер, Пч), Метка::Звезда));
    р["images/tab_print_journal.png"] = Панель(Печать, "Печать журнала изменений", знак(Журнал, Пч));
    // Forms.
    р["images/form_archive.png"] = Панель(Сервис, "Архивирование данных", С_меткой(знак(Коробка, С), Метка::Вниз));
    р["images/form_restore.png"] = Панель(Сервис, "Восстановление данных", С_меткой(знак(Коробка, С), Метка::Вверх));
    р["images/form_choose_employees.png"] = Панель(Исполнение, "Выбор сотрудников для пересчета", С_меткой(знак(Люди, Е), Метка::Галочка));
    р["images/form_groups.png"] = Панель(Исходные, "Группы сотрудников", знак(Люди, И));
    р["images/form_exclude_workplaces.png"] = Панель(Исполнение, "Исключение рабочих мест", С_меткой(знак(Рабочее_место, Е), Метка::Минус));
    // The program's own name appears here as a caption, under the Логотип pictogram.
    р["images/form_about.png"] = Панель(Исходные, "Korvan: Scheduler", знак(Логотип, И));
    р["images/form_merge.png"] = Панель(Результаты, "Объединение графиков", С_меткой(таблица(Р, {"1", "2"}), Метка::Плюс));
    р["images/form_cancel_extra_shift.png"] = Панель(Исполнение, "Отмена дополнительной смены", С_меткой(календарь(Е), Метка::Крест));
    р["images/form_optimal_count.png"] = Панель(Исходные, "Расчет оптимального количества", знак(Калькулятор, И));
    // Форма_решения has its own size (324×350) and layout proportions, so this recipe is written
    // in braces and does not use Панель.
    р["images/form_solve.png"] = {Вид::Форма_решения, Результаты, "Составление графика", знак(Шестерня, Р)};
    р["images/form_tips.png"] = Панель(Проверка, "Советы пользователям", знак(Лампа, Желтый));
    р["images/form_support.png"] = Панель(Сервис, "Техническая поддержка", знак(Конверт, С));
    р["images/form_set_for_employee.png"] = Панель(Исходные, "Доступность сотрудника", С_меткой(календарь(И, доступность), Метка::Галочка));
    р["images/form_set_replacement_days.png"] = Панель(Исполнение, "Дни под замену", С_меткой(календарь(Е, {{7, QColor(254, 205, 119)}, {8, QColor(254, 205, 119)}}), Метка::Плюс));
    р["images/form_template.png"] = Панель(Исходные, "Шаблон потребности", таблица(И, {"2", "1", "3"}));
    // Dialog pictures.
    const auto диалог = [](Знак з) { return Рецепт{Вид::Диалог, Исходные, {}, std::move(з)}; };
    р["images/document.png"] = диалог(знак(Документ, Синий));
    р["images/delete.png"] = диалог(знак(Корзина, Красный));
    р["images/clock.png"] = диалог(знак(Часы, Синий));
    р["images/weather.png"] = диалог(знак(Погода, Синий));
    // The error picture is drawn inline: a red disc with a white cross in a slightly smaller
    // square, at a 0.14 stroke.
    р["images/error.png"] = диалог([](QPainter& p, const QRectF& r) {
        p.setPen(Qt::NoPen);
        p.setBrush(Красный);
        p.drawEllipse(Часть(r, 0.06, 0.06, 0.88, 0.88));
        Крест(p, Часть(r, 0.12, 0.12, 0.76, 0.76), Белый, 0.14);
    });
    р["images/warning.png"] = диалог([](QPainter& p, const QRectF& r) { Треугольник(p, r, Желтый, "!"); });
    р["images/information.png"] = диалог([](QPainter& p, const QRectF& r) { Значок_в_круге(p, r, Синий, "i"); });
    р["images/question.png"] = диалог([](QPainter& p, const QRectF& r) { Значок_в_круге(p, r, Зеленый, "?"); });
    р["images/user.png"] = диалог(С_меткой(знак(Человек, Синий), Метка::Плюс));
    р["images/draft.png"] = диалог(знак(Карандаш, Синий));
    р["images/group_delete.png"] = диалог(С_меткой(знак(Люди, Синий), Метка::Крест));
    // Grid cell pictures.
    const auto значок = [](Знак з) { return Рецепт{Вид::Значок, Исходные, {}, std::move(з)}; };
    р["images/icon_substitute.png"] = значок(знак(Рожица, Желтый));
    р["images/icon_days_off_pair.png"] = значок(знак(Сцепка, Синий));
    р["images/icon_check.png"] = значок([](QPainter& p, const QRectF& r) { Галочка(p, r, Зеленый.darker(110), 0.16); });
    р["images/icon_cross.png"] = значок([](QPainter& p, const QRectF& r) { Крест(p, r, Красный, 0.16); });
    р["images/icon_pair_refusal.png"] = значок([](QPainter& p, const QRectF& r) {
        Сцепка(p, r, Синий);
        // The red cross takes the upper-right 70% of the square, so it covers the link pictogram
        // only partly.
        Крест(p, Часть(r, 0.3, 0.0, 0.7, 0.7), Красный, 0.2);
    });
    р["images/icon_hand.png"] = значок(знак(Рука, QColor(240, 200, 160)));
    р["images/icon_brick.png"] = значок(знак(Кирпич, QColor(196, 92, 60)));
    р["images/icon_phone.png"] = значок(знак(Телефон, QColor(40, 120, 70)));
    р["images/icon_lock.png"] = значок(знак(Замок, Желтый));
    // The wizard's steps.
    const auto мастер = [](const QString& заголовок, Знак з) { return Рецепт{Вид::Мастер, Исходные, заголовок, std::move(з)}; };
    р["images/wizard/step1_welcome.png"] = мастер("Мастер составления графика\nНесколько простых ответов, и мастер сам составит график на месяц", знак(Логотип, И));
    р["images/wizard/step2_for_whom.png"] = мастер("Для кого составлять график?\nВыберите, кого будет планировать мастер", знак(Люди, И));
    р["images/wizard/step3_not_here.png"] = мастер("Графики для бригад\nМастер составляет графики только для каждого работника в отдельности", знак(Лампа, Желтый));
    р["images/wizard/step4_days_off.png"] = мастер("Выходные дни\nОтметьте дни недели, в которые организация не работает", календарь(И, выходные));
    р["images/wizard/step5_duration.png"] = мастер("Продолжительность работы\nСколько часов в сутки работает организация", знак(Часы, И));
    р["images/wizard/step6_shifts.png"] = мастер("Смены и выходные\nСколько смен в сутки и сколько выходных после последней смены", таблица(И, {"1", "2", "0"}));
    р["images/wizard/step7_per_shift.png"] = мастер("Сотрудники в смене\nСколько сотрудников должно работать в каждой смене", знак(Рабочее_место, И));
    р["images/wizard/step8_count.png"] = мастер("Количество сотрудников\nМастер рассчитал, сколько сотрудников нужно; число можно изменить", знак(Калькулятор, И));
    р["images/wizard/step9_compose.png"] = мастер("Составление графика\nМастер проверит данные и отправит задачу в «Облако»", знак(Шестерня, И));
    // Other modules.
    р["images/seven_day/rotation.png"] =
        Рецепт{Вид::Баннер, Результаты, "График на семь дней",
               календарь(Р, {{5, Красный}, {6, Красный}, {12, Красный}, {13, Красный}, {19, Красный}, {20, Красный}})};
    // Narrow panels are 141 pixels wide, with a 13-pixel caption and a pictogram about 87 pixels
    // across.
    р["images/five_two/tab_main_data.png"] = {Вид::Узкая_панель, Исходные, "Основные данные", знак(Часы, И)};
    р["images/five_two/tab_availability.png"] = {Вид::Узкая_панель, Исходные, "Таблица доступности", календарь(И, доступность)};
    р["images/five_two/tab_summary.png"] = {Вид::Узкая_панель, Результаты, "Сводный график", таблица(Р, {"р", "Вх", "р", "р", "От", "р"})};
    р["images/five_two/tab_daily.png"] = {Вид::Узкая_панель, Результаты, "Ежедневные графики", знак(Часы, Р)};
    р["images/five_two/tab_occupancy.png"] = {Вид::Узкая_панель, Результаты, "Профили занятости", диаграмма(Р, {0.4, 0.8, 1.0, 0.7})};
    р["images/five_two/tab_queues.png"] = {Вид::Узкая_панель, Результаты, "Приход и уход", знак(Обмен, Р)};
    р["images/five_two/tab_worked_time.png"] = {Вид::Узкая_панель, Результаты, "Отработанное время", С_меткой(знак(Часы, Р), Метка::Галочка)};
    р["images/five_two/tab_print_manager.png"] = {Вид::Узкая_панель, Печать, "Печать для руководителя", С_меткой(знак(Принтер, Пч), Метка::Звезда)};
    р["images/five_two/tab_print_employees.png"] = {Вид::Узкая_панель, Печать, "Печать для сотрудников", знак(Принтер, Пч)};
    р["images/five_two/form_compose.png"] = {Вид::Узкая_панель, Результаты, "Составление графика", знак(Шестерня, Р)};
    р["images/five_two/form_vacation.png"] = {Вид::Узкая_панель, Исходные, "Отпуск сотрудника", С_меткой(календарь(И, {{7, Красный}, {8, Красный}, {9, Красный}}), Метка::Галочка)};
    return р;
}

}  // namespace

// main draws every picture entry of Таблица_ресурсов that has a recipe into the given folder,
// creating subfolders as needed. It returns 2 on a wrong argument count, 1 if any picture had no
// recipe or could not be written, and 0 otherwise.
int main(int argc, char** argv) {
    // The build has no runtime folder; Qt's note about it is not worth a line in the build log.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
        // Only warnings that start with "QStandardPaths:" are dropped; every other message is
        // still written to stderr.
        if (type != QtWarningMsg || !msg.startsWith(QLatin1String("QStandardPaths:")))
            QTextStream(stderr) << msg << "\n";
    });
    // The QGuiApplication is created before any drawing, because font and text rendering on a
    // QImage need a GUI application object.
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: korvan-make-pictures <folder>\n";
        return 2;
    }
    // The folder argument is decoded with the local 8-bit encoding, the way the system passes
    // command-line arguments.
    const QDir куда(QString::fromLocal8Bit(argv[1]));
    const auto рецепты = Рецепты();
    int ошибок = 0;
    // Only entries of kind Картинка are drawn. A missing recipe or a failed write is counted, and
    // the loop goes on, so one run reports every problem.
    for (const auto& e : Таблица_ресурсов()) {
        if (e.вид != тип_Вид_ресурса::Картинка)
            continue;
        const QString файл = QString::fromUtf8(e.файл);
        const auto it = рецепты.find(файл);
        if (it == рецепты.end()) {
            err << "no drawing for " << файл << "\n";
            ++ошибок;
            continue;
        }
        const QString путь = куда.filePath(файл);
        // Keys contain subfolders such as images/wizard, so the parent folder is created before
        // saving. If it cannot be created, the failure shows up as a save error below.
        QDir().mkpath(QFileInfo(путь).absolutePath());
        // The format is given as "PNG" explicitly, so the file is written as PNG whatever its
        // extension.
        if (!Нарисовать(it->second).save(путь, "PNG")) {
            err << "cannot write " << путь << "\n";
            ++ошибок;
        }
    }
    return ошибок == 0 ? 0 : 1;
}
