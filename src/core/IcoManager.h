#pragma once
#include <QString>
#include <cstdint>

class QWidget;

namespace tn {

// Gives a window its small icon from an icon file. -1 when the icon was loaded and set,
// 0 when the file gave no icon.
std::int16_t SetFormIcon(QWidget *window, const QString &iconFile);

// The icon "<program folder>/Ressources/<name>.res"; 0 when the folder or the file is
// missing (the window keeps its icon).
std::int16_t SetFormIconRes(QWidget *window, const QString &name);

}  // namespace tn
