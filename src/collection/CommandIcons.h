#pragma once
#include <QIcon>

#include "controls/ImageList.h"

namespace tn {

// The main window's icons, drawn by the program (no image files to ship).
// Item icons by number: 23 a film, 24 the view choice, 25 import from the web, 27 about,
// 28 typing a film in, 29 support, 30 an idea, 31 update, 32 forum; 33 in all.
ImageList makeCommandIcons();
// Bar title icons (24 x 24) by number: 2 the program, 3 creating, 4 viewing, 5 the films,
// 6 the poster; 7 in all.
ImageList makeTitleIcons();
// The icon of every row of the film list.
QIcon filmRowIcon();

// The icons of the film sheet, the people sheets and the film editor.
enum class SheetIcon { Director, Actor, Country, DvdCover, CdCover, Edit, Delete, Close };
QIcon sheetIcon(SheetIcon which);

}  // namespace tn
