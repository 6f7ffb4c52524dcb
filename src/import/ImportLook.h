#pragma once
// What the import windows share of their look.

#include <QIcon>
#include <QImage>
#include <QPixmap>

class QWidget;

namespace tn {

// A white band across the top of a window, behind its notice.
void MakeBand(QWidget *band);
// The search window's banner: a dark picture with a film strip down its left side.
QPixmap SearchBanner(QSize size);
// The small icon of a film in the result and basket lists.
QIcon FilmItemIcon();
// The partner XML service's logo: a disc with a play mark, `size` pixels square.
QPixmap PartnerServiceLogo(int size);
// The preview button's 35 x 24 picture: a magnifying glass over a record card.
QImage PreviewButtonPicture();

}  // namespace tn
