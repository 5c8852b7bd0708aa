/*
 * Google Test calls these PrintTo overloads when an assertion fails, replacing its default byte
 * dump of Qt values.
 */
#pragma once
// Readable Qt values in test failure messages.
#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>
#include <ostream>

// Quotes keep empty or whitespace-only strings visible.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << '(' << p.x() << ", " << p.y() << ')'; }
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << '"' << b.toStdString() << '"'; }
// Prints origin then size, so QRect(1, 2, 30, 40) shows as "1,2 30x40".
inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}
