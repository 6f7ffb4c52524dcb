// The self-drawn push button: colour arithmetic, window shapes, faces, pictures and input.
#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "controls/ButtonPaint.h"
#include "controls/chameleonButton.h"

namespace tn {
namespace {

using Button = chameleonButton;

// Reads one pixel back as an OleColor by way of QColor, so the expectations compare in the
// button's own colour type. The second overload reads the button's drawn surface, so the face
// tests can check colours without grabbing the screen.
OleColor at(const QImage &image, int x, int y) { return fromQColor(QColor(image.pixel(x, y))); }
OleColor at(const Button &b, int x, int y) { return at(b.surface(), x, y); }

// Adds up the areas of the region's rectangles, which QRegion yields without overlap, so the sum
// is the shape's pixel count: a 20 x 10 window that loses its four corner pixels gives 200 - 4 =
// 196.
int area(const QRegion &region) {
  int n = 0;
  for (const QRect &r : region) n += r.width() * r.height();
  return n;
}

// The resolved system colours the default scheme draws with.
const OleColor kFace = resolveColor(systemColor(ButtonFace));
const OleColor kShadow = resolveColor(systemColor(ButtonShadow));
const OleColor kHighlight = resolveColor(systemColor(ButtonHighlight));
const OleColor kLight = resolveColor(systemColor(Light3D));

// Sends the event straight to the button, so no shown window is needed. The held set is the button
// itself for a press or a double-click, but empty on release, as it would be once the button is
// up. The default point 10,10 lies clear of every cut corner.
void mouse(Button &b, QEvent::Type type, Qt::MouseButton button, QPoint pos = {10, 10}) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent e(type, pos, b.mapToGlobal(pos), button, held, Qt::NoModifier);
  QApplication::sendEvent(&b, &e);
}

// A drag: no button changes, but the held set is kept, so the button still sees the press in
// progress while the pointer moves.
void move(Button &b, QPoint pos, Qt::MouseButtons held) {
  QMouseEvent e(QEvent::MouseMove, pos, b.mapToGlobal(pos), Qt::NoButton, held, Qt::NoModifier);
  QApplication::sendEvent(&b, &e);
}

// Only Space carries text (a single space). The return value is whether the button accepted the
// event, so a test can tell keys the button handles from keys it passes on to its window.
bool key(Button &b, QEvent::Type type, int code, bool autoRepeat = false) {
  QKeyEvent e(type, code, Qt::NoModifier, code == Qt::Key_Space ? QStringLiteral(" ") : QString(), autoRepeat);
  QApplication::sendEvent(&b, &e);
  return e.isAccepted();
}

// Hover begins with an Enter event at 5,5, without any real pointer moving.
void enter(Button &b) {
  QEnterEvent e(QPointF(5, 5), QPointF(5, 5), b.mapToGlobal(QPointF(5, 5)));
  QApplication::sendEvent(&b, &e);
}

void leave(Button &b) {
  QEvent e(QEvent::Leave);
  QApplication::sendEvent(&b, &e);
}

// Only the event is delivered; the tests judge focus by what the button draws after it.
void focusIn(Button &b) {
  QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(&b, &e);
}

// A 16 x 16 picture: a grey-mask border, a black square and a white square inside.
QImage icon() {
  // RGB32 has no alpha, so the composer treats the grey fill as the mask colour; the picture cases
  // below show 0xC0C0C0 coming out clear.
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(QColor(0xC0, 0xC0, 0xC0));
  QPainter p(&image);
  // The black square covers columns 2 to 7 and the white one columns 8 to 13, both on rows 2 to
  // 13. The disabled-picture test probes column 4 (black), column 8 (black's edge moved one right)
  // and column 11 (white).
  p.fillRect(2, 2, 6, 12, Qt::black);
  p.fillRect(8, 2, 6, 12, Qt::white);
  return image;
}

QImage solid(int w, int h, QColor colour) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// Plain shifts add the amount to each channel and clamp to 0..255: 128 + 47 = 175 = 0xAF. Soft
// halves the amount first. With proportional on, the cases pin blue's share: 32 of 48 at blue 128,
// all 48 at blue 192, and 64 of 96 at blue 128.
TEST(ChameleonButtonColours, ShiftAndLightenGiveTheExpectedParts) {
  struct Case {
    OleColor colour;
    int amount;
    bool proportional, soft;
    OleColor expected;
  } cases[] = {
      {0x808080, 47, false, false, 0xAFAFAF},
      {0x808080, 47, false, true, 0x979797},   // 47 halved to 23
      {0xFF8040, 31, false, false, 0xFF9F5F},  // blue capped at 255
      {0x808080, 48, true, false, 0xA0B0B0},   // only blue is proportional: 128 + 32
      {0xC0C0C0, 48, true, false, 0xF0F0F0},
      {0x808080, -64, false, true, 0x606060},  // -64 halved to -32
      {0x101010, -64, false, false, 0x000000}, // raised to 0
      {0x804020, -96, true, false, 0x400000},  // blue 128 - 64; red and green floored
      {0x123456, 0, true, true, 0x123456},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ShiftColor(c.colour, c.amount, c.proportional, c.soft), c.expected)
        << std::hex << c.colour << " " << std::dec << c.amount;
  // LightenColor raises black by the full amount in each channel, leaves a full channel at 255,
  // and takes blue at 128 to 191 for an amount of 128.
  EXPECT_EQ(LightenColor(0, 176), 0xB0B0B0u);
  EXPECT_EQ(LightenColor(0xFF0000, 176), 0xFFB0B0u);
  EXPECT_EQ(LightenColor(0x800000, 128), rgb(128, 128, 191));
}

// Shapes of a 20 x 10 button by type. Types 1 and 14 lose one pixel at each corner (196). Type 5
// loses only the top-right and bottom-left pixels (198). Types 3 and 4 lose three pixels at each
// corner (200 - 12 = 188). Types 2 and 11 keep the whole rectangle.
TEST(ChameleonButtonShape, EachTypeLosesItsCornerPixels) {
  struct Case {
    int type, pixels;
    std::vector<QPoint> cut;
  } cases[] = {
      {1, 196, {{0, 0}, {19, 0}, {0, 9}, {19, 9}}},
      {14, 196, {{0, 0}, {19, 0}, {0, 9}, {19, 9}}},
      {5, 198, {{19, 0}, {0, 9}}},
      {3, 188, {{0, 0}, {1, 0}, {0, 1}, {18, 0}, {19, 1}, {1, 9}, {0, 8}, {18, 9}, {19, 8}}},
      {4, 188, {{0, 0}, {1, 0}, {0, 1}, {18, 0}, {19, 1}, {1, 9}, {0, 8}, {18, 9}, {19, 8}}},
      {2, 200, {}},
      {11, 200, {}},
  };
  for (const Case &c : cases) {
    Button b;
    b.resize(20, 10);
    b.setButtonType(c.type);
    EXPECT_EQ(area(b.mask()), c.pixels) << c.type;
    for (QPoint p : c.cut) EXPECT_FALSE(b.mask().contains(p)) << c.type << " " << p.x() << "," << p.y();
    // The cut list for type 5 shows only what it loses; this check proves its top-left corner is
    // kept.
    if (c.type == 5) {
      EXPECT_TRUE(b.mask().contains(QPoint(0, 0)));
    }
  }
  // The oval keeps the inscribed ellipse only.
  Button oval;
  oval.resize(20, 10);
  oval.setButtonType(Button::Oval);
  const QRegion shape = oval.mask();
  // The bounds bracket the inscribed ellipse's area, pi x 10 x 5, about 157, leaving room for how
  // it is turned into pixels.
  EXPECT_GT(area(shape), 140);
  EXPECT_LT(area(shape), 175);
  for (QPoint p : {QPoint(0, 0), QPoint(19, 0), QPoint(0, 9), QPoint(19, 9), QPoint(1, 1)})
    EXPECT_FALSE(shape.contains(p));
  // The edge midpoints stay inside the oval, while the corners and the pixel at 1,1 fall outside.
  for (QPoint p : {QPoint(10, 5), QPoint(0, 5), QPoint(19, 4), QPoint(10, 0), QPoint(9, 9)}) EXPECT_TRUE(shape.contains(p));
}

// A 60 x 30 button of the given type with no caption, so that every pixel is face.
struct Probe {
  explicit Probe(int type) {
    b.resize(60, 30);
    b.setButtonType(type);
  }
  Button b;
  const int W = 60, H = 30;
};

// Every expectation in this test is built from g. The assert stops the test at once if the system
// face colour would not give rgb(255, 255, 250).
TEST(ChameleonButtonFaces, ShadedLookFramesAndShadesInEachState) {
  // The gradient base of the shaded look: the face, blue moved in proportion.
  const OleColor g = ShiftColor(kFace, 48, true);
  ASSERT_EQ(g, rgb(255, 255, 250));
  {
    Probe p(3);
    EXPECT_EQ(at(p.b, 30, 0), 0x733C00u);   // frame
    EXPECT_EQ(at(p.b, 0, 15), 0x733C00u);
    EXPECT_EQ(at(p.b, 1, 1), 0x7B4D10u);    // corner
    EXPECT_EQ(at(p.b, 58, 28), 0x7B4D10u);
    // Rows shaded by 25/H in single precision: row 9 gets -7 (7.4999998 made whole), row 15 -12.
    EXPECT_EQ(at(p.b, 30, 5), ShiftColor(g, -4, true));
    EXPECT_EQ(at(p.b, 30, 9), ShiftColor(g, -7, true));
    EXPECT_EQ(at(p.b, 30, 15), ShiftColor(g, -12, true));
    // Pins the result in absolute terms: red and green are 255 - 12 = 243, while blue drops by 15
    // to 235, because blue moves in proportion.
    EXPECT_EQ(at(p.b, 30, 15), rgb(243, 243, 235));
    EXPECT_EQ(at(p.b, 30, 28), ShiftColor(g, -48, true));  // its own bottom edge
    EXPECT_EQ(at(p.b, 1, 10), ShiftColor(g, -5, true));    // its own left edge
    EXPECT_EQ(at(p.b, 30, 1), ShiftColor(g, 16, true));

    // Hover replaces the edge shading with fixed colours, and the frame stays as before.
    enter(p.b);  // orange lines
    EXPECT_EQ(at(p.b, 1, 10), 0x31B2FFu);
    EXPECT_EQ(at(p.b, 30, 1), 0xCEF3FFu);
    EXPECT_EQ(at(p.b, 30, 28), 0x0096E7u);
    EXPECT_EQ(at(p.b, 2, 10), 0x6BCBFFu);
    leave(p.b);
    focusIn(p.b);  // blue lines
    EXPECT_EQ(at(p.b, 1, 10), 0xE7AE8Cu);
    EXPECT_EQ(at(p.b, 30, 28), 0xEF826Bu);
  }
  {
    Probe p(3);
    // Showing as default gives the same left edge as focus, without any focus event.
    p.b.setDisplayAsDefault(true);
    EXPECT_EQ(at(p.b, 1, 10), 0xE7AE8Cu);
  }
  {
    Probe p(3);  // pressed: shaded from the bottom up from a darker base
    mouse(p.b, QEvent::MouseButtonPress, Qt::LeftButton);
    const OleColor base = ShiftColor(g, -32, true);
    EXPECT_EQ(p.b.lastDrawnState(), 2);
    EXPECT_EQ(at(p.b, 30, 15), ShiftColor(base, -12, true));  // i = 15
    // Row 5 counts 25 rows from the bottom: 25 x 25/30 is about 20.83, which comes out as -21.
    EXPECT_EQ(at(p.b, 30, 5), ShiftColor(base, -21, true));   // i = 25
    EXPECT_EQ(at(p.b, 30, 0), 0x733C00u);
    EXPECT_EQ(at(p.b, 30, 1), ShiftColor(base, -32, true));
    EXPECT_EQ(at(p.b, 30, 28), ShiftColor(base, 16, true));
    EXPECT_EQ(at(p.b, 57, 10), g);
  }
  {
    Probe p(3);
    // Disabled, the face, the frame and the corners all become darker shifts of g (-24, -84 and
    // -72) in place of their normal colours.
    p.b.setEnabled(false);
    EXPECT_EQ(at(p.b, 30, 15), ShiftColor(g, -24, true));
    EXPECT_EQ(at(p.b, 0, 15), ShiftColor(g, -84, true));
    EXPECT_EQ(at(p.b, 1, 1), ShiftColor(g, -72, true));
  }
}

TEST(ChameleonButtonFaces, HighlightShadedLookFramesAndShadesInEachState) {
  // The outer frame is a darker shadow colour and the inner frame a slightly darker face; both
  // stay the same while hovered and disabled.
  const OleColor outer = ShiftColor(kShadow, -50), inner = ShiftColor(kFace, -9);
  {
    Probe p(14);
    EXPECT_EQ(at(p.b, 30, 0), outer);
    EXPECT_EQ(at(p.b, 0, 15), outer);
    EXPECT_EQ(at(p.b, 59, 29), outer);
    EXPECT_EQ(at(p.b, 30, 1), inner);
    EXPECT_EQ(at(p.b, 58, 15), inner);
    EXPECT_EQ(at(p.b, 30, 2), kHighlight);  // top and left light bands
    EXPECT_EQ(at(p.b, 30, 3), kHighlight);
    EXPECT_EQ(at(p.b, 3, 20), kHighlight);
    // Rows shaded down from the highlight by 58/H: -10 at row 5, -29 at 15, -48 at 25.
    EXPECT_EQ(at(p.b, 50, 5), ShiftColor(kHighlight, -10));
    EXPECT_EQ(at(p.b, 50, 15), ShiftColor(kHighlight, -29));
    EXPECT_EQ(at(p.b, 50, 25), ShiftColor(kHighlight, -48));
    // 0xCF = 207 = 255 - 48, so this holds only if the system highlight is pure white.
    EXPECT_EQ(at(p.b, 50, 25), 0xCFCFCFu);

    // The pixel is saved before focus so that the inversion check does not depend on the shading
    // at that point.
    const OleColor unfocused = at(p.b, 6, 6);
    focusIn(p.b);  // dotted focus rectangle 6 pixels in, drawn by inverting every other pixel
    EXPECT_EQ(at(p.b, 6, 6), unfocused ^ 0xFFFFFFu);
    // Column 7 is skipped by the dotted line and keeps its row-6 shade: 6 x 58/30 = 11.6, which
    // gives -12.
    EXPECT_EQ(at(p.b, 7, 6), ShiftColor(kHighlight, -12));
    EXPECT_EQ(at(p.b, 8, 6), ShiftColor(kHighlight, -12) ^ 0xFFFFFFu);

    enter(p.b);  // hovered: a flat light face
    EXPECT_EQ(at(p.b, 50, 15), kLight);
    EXPECT_EQ(at(p.b, 30, 0), outer);
  }
  {
    Probe p(14);
    // Pressed: the face turns flat in the inner-frame colour, the outer frame uses -48 in place of
    // -50, and the light inner edges move to the bottom and right.
    mouse(p.b, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(at(p.b, 30, 15), inner);
    EXPECT_EQ(at(p.b, 30, 0), ShiftColor(kShadow, -48));
    EXPECT_EQ(at(p.b, 30, 28), kHighlight);  // light bottom and right inner edges
    EXPECT_EQ(at(p.b, 58, 15), kHighlight);
    EXPECT_EQ(at(p.b, 1, 15), inner);
  }
  {
    Probe p(14);
    p.b.setEnabled(false);
    // Disabled, the row shading is the same as in the normal state (-29 at row 15).
    EXPECT_EQ(at(p.b, 50, 15), ShiftColor(kHighlight, -29));
    EXPECT_EQ(at(p.b, 30, 0), outer);
  }
}

// Every look in every state, laid side by side; none may leave its face blank.
TEST(ChameleonButtonFaces, EveryTypePaintsSomethingInEveryState) {
  const char *states[] = {"normal", "hovered", "pressed", "disabled", "focus", "default"};
  const int W = 96, H = 40, gap = 6;
  // Six state columns and 28 rows (the 14 types, once without and once with a picture), each cell
  // with a 6-pixel gap: 618 x 1294 pixels.
  QImage sheet((W + gap) * 6 + gap, (H + gap) * 28 + gap, QImage::Format_RGB32);
  sheet.fill(QColor(236, 233, 216));
  QPainter painter(&sheet);
  int row = 0;
  for (int withPicture = 0; withPicture < 2; ++withPicture) {
    for (int type = 1; type <= 14; ++type, ++row) {
      for (int s = 0; s < 6; ++s) {
        Button b;
        b.resize(W, H);
        b.setButtonType(type);
        b.setCaption(QStringLiteral("&Importer"));
        // In the first pass only PictureOnly gets the icon, to the left of the caption; in the
        // second pass every type gets it above the caption.
        if (withPicture || type == Button::PictureOnly) {
          b.setPictureNormal(icon());
          b.setPicturePosition(withPicture ? Button::PictureAbove : Button::PictureLeft);
          if (withPicture) b.resize(W, H);
        }
        if (type == Button::ShadedFace) b.setSpecialEffect(Button::Raised);
        // A face-coloured fill to compare against: a face equal to it, or one of a single colour,
        // counts as painting nothing.
        QImage plain(W, H, QImage::Format_RGB32);
        plain.fill(toQColor(kFace));
        switch (s) {
          case 1: enter(b); break;
          case 2: mouse(b, QEvent::MouseButtonPress, Qt::LeftButton); break;
          case 3: b.setEnabled(false); break;
          case 4: focusIn(b); break;
          case 5: b.setDisplayAsDefault(true); break;
          default: break;
        }
        const QImage face = b.surface();
        ASSERT_EQ(face.size(), QSize(W, H)) << type << " " << states[s];
        EXPECT_NE(face, plain) << "type " << type << " " << states[s] << " paints nothing";
        std::set<QRgb> colours;
        for (int y = 0; y < H; ++y)
          for (int x = 0; x < W; ++x) colours.insert(face.pixel(x, y));
        EXPECT_GE(colours.size(), 2u) << type << " " << states[s];
        // The window shape applied, as the screen would show it.
        QImage shown = face;
        QPainter clip(&shown);
        // The clip covers only the pixels outside the button's mask, so these take the sheet
        // colour and the cell shows the cut shape.
        clip.setClipRegion(QRegion(0, 0, W, H) - b.mask());
        clip.fillRect(shown.rect(), QColor(236, 233, 216));
        clip.end();
        painter.drawImage(gap + s * (W + gap), gap + row * (H + gap), shown);
      }
    }
  }
  painter.end();
  // The sheet is written only when the environment variable names a directory; mkpath creates that
  // directory first.
  if (const QByteArray artifacts = qgetenv("NORVANE_ARTIFACTS"); !artifacts.isEmpty()) {
    QDir().mkpath(QString::fromLocal8Bit(artifacts));
    sheet.save(QString::fromLocal8Bit(artifacts) + QStringLiteral("/button-faces.png"));
  }
}

TEST(ChameleonButtonFaces, DefaultCaptionIsBoldOnlyWhileDrawn) {
  Button regular, bold;
  for (Button *b : {&regular, &bold}) {
    b->resize(120, 30);
    b->setButtonType(Button::HighlightShaded);
    b->setCaption(QStringLiteral("Importer le film"));
  }
  bold.setDisplayAsDefault(true);
  // Default draws the caption bold but lays it out in the same rectangle, and leaves the widget's
  // font regular; only the drawn pixels differ.
  EXPECT_EQ(bold.textRect(), regular.textRect());  // laid out again for the regular font
  EXPECT_FALSE(bold.font().bold());
  EXPECT_NE(bold.surface(), regular.surface());
}

TEST(ChameleonButtonFaces, OwnColoursFollowBackOverWhileHovered) {
  Button b;
  b.resize(60, 24);
  b.setColorScheme(Button::OwnColors);
  b.setBackColor(0x00E900);
  b.setBackOver(0xECE9D8);
  // OwnColors fills the face with the back colour, and with BackOver while hovered.
  EXPECT_EQ(at(b, 30, 12), 0x00E900u);
  enter(b);
  EXPECT_EQ(at(b, 30, 12), 0xECE9D8u);
  leave(b);
  EXPECT_EQ(at(b, 30, 12), 0x00E900u);
  // Hidden while hovered (no leave comes), it shows again unhovered.
  enter(b);
  // Hiding and showing again clears hover, even though no Leave ever arrived.
  QHideEvent hidden;
  QApplication::sendEvent(&b, &hidden);
  QShowEvent shown;
  QApplication::sendEvent(&b, &shown);
  EXPECT_FALSE(b.isHovered());
  EXPECT_EQ(at(b, 30, 12), 0x00E900u);
  // Fixed greys ignore the own colours.
  b.setColorScheme(Button::FixedGreys);
  EXPECT_EQ(at(b, 30, 12), 0xC0C0C0u);
  // Nothing is drawn between DisableRefresh and Refresh, which draws once.
  b.DisableRefresh();
  b.setColorScheme(Button::OwnColors);
  // Still the greys drawn before, so the scheme change drew nothing.
  EXPECT_EQ(at(b, 30, 12), 0xC0C0C0u);
  b.Refresh();
  EXPECT_EQ(at(b, 30, 12), 0x00E900u);
}

TEST(ChameleonButtonPictures, ComposerKeepsRowsMaskGreyBlendAndSilhouettes) {
  // A 49 x 31 bitmap (147 bytes of pixels a row) lands whole, row for row.
  QImage bitmap(49, 31, QImage::Format_RGB888);
  for (int y = 0; y < 31; ++y)
    for (int x = 0; x < 49; ++x) bitmap.setPixel(x, y, qRgb(x * 5, y * 8, (x + y) % 200));
  QImage surface = solid(60, 40, Qt::white);
  // Passing -1, -1 draws the picture at its own size. QImage pads each row to a multiple of 4
  // bytes, so 147 bytes are stored in 148; checking every pixel would reveal any row that slid.
  DrawMaskedPicture(surface, 5, 4, -1, -1, bitmap, PictureMode{});
  for (int y = 0; y < 31; ++y)
    for (int x = 0; x < 49; ++x) ASSERT_EQ(surface.pixel(x + 5, y + 4), bitmap.pixel(x, y)) << x << "," << y;
  // The column just left of the picture keeps the surface colour.
  EXPECT_EQ(surface.pixel(4, 4), qRgb(255, 255, 255));

  struct Case {
    const char *name;
    QRgb picture, under;
    PictureMode mode;
    QRgb expected;
  };
  // Each mode starts from the default and changes one field. The default uses the grey mask, as
  // the first case shows.
  PictureMode noMask, grey, blend, dark, shape;
  noMask.useMask = false;
  grey.grey = true;
  blend.blend = true;
  // solid is an OleColor with red in its low byte, so 0x0000FF draws qRgb(255, 0, 0), and shape's
  // 0x00FF00 draws green.
  dark.solid = 0x0000FF, dark.darkOnly = true;
  shape.solid = 0x00FF00;
  const Case cases[] = {
      {"mask colour is clear", qRgb(0xC0, 0xC0, 0xC0), qRgb(1, 2, 3), PictureMode{}, qRgb(1, 2, 3)},
      {"mask colour drawn without the mask", qRgb(0xC0, 0xC0, 0xC0), qRgb(1, 2, 3), noMask, qRgb(0xC0, 0xC0, 0xC0)},
      {"grey, halves to even", qRgb(100, 150, 200), qRgb(0, 0, 0), grey, qRgb(140, 140, 140)},
      {"blend two thirds", qRgb(90, 30, 0), qRgb(0, 0, 90), blend, qRgb(60, 20, 30)},
      {"dark pixel silhouetted", qRgb(128, 128, 128), qRgb(7, 7, 7), dark, qRgb(255, 0, 0)},
      {"light pixel left", qRgb(129, 128, 128), qRgb(7, 7, 7), dark, qRgb(7, 7, 7)},
      {"whole silhouette", qRgb(250, 250, 250), qRgb(7, 7, 7), shape, qRgb(0, 255, 0)},
      {"silhouette keeps the mask", qRgb(0xC0, 0xC0, 0xC0), qRgb(7, 7, 7), shape, qRgb(7, 7, 7)},
  };
  for (const Case &c : cases) {
    QImage under = solid(4, 4, QColor(c.under));
    // A 2 x 2 picture at 1,1 in a 4 x 4 surface; the corner at 0,0 shows whether anything was
    // drawn outside it.
    DrawMaskedPicture(under, 1, 1, 2, 2, solid(2, 2, QColor(c.picture)), c.mode);
    EXPECT_EQ(under.pixel(1, 1), c.expected) << c.name;
    EXPECT_EQ(under.pixel(0, 0), c.under) << c.name;
  }
  // A picture with an alpha channel: its clear pixels keep the surface.
  QImage clear(2, 1, QImage::Format_ARGB32);
  clear.setPixel(0, 0, qRgba(0, 0, 0, 0));
  clear.setPixel(1, 0, qRgba(10, 20, 30, 255));
  QImage under = solid(2, 1, QColor(5, 5, 5));
  DrawMaskedPicture(under, 0, 0, -1, -1, clear, PictureMode{});
  EXPECT_EQ(under.pixel(0, 0), qRgb(5, 5, 5));
  EXPECT_EQ(under.pixel(1, 0), qRgb(10, 20, 30));
}

TEST(ChameleonButtonPictures, PlacesAndSwapsPicturesByStateAndPosition) {
  // No caption: the picture is centred whatever the position says.
  for (int position = 0; position <= 4; ++position) {
    Button b;
    b.resize(80, 40);
    b.setPicturePosition(position);
    b.setPictureNormal(solid(35, 24, Qt::red));
    // Centred: (80 - 35) / 2 = 22 across and (40 - 24) / 2 = 8 down.
    EXPECT_EQ(b.pictureRect(), QRect(22, 8, 35, 24)) << position;
  }
  // Above the caption: centred across, the caption under it.
  Button above;
  above.resize(120, 70);
  above.setButtonType(Button::HighlightShaded);
  above.setPicturePosition(Button::PictureAbove);
  above.setCaption(QStringLiteral("Source"));
  above.setPictureNormal(solid(49, 31, QColor(200, 0, 0)));
  above.setPictureOver(solid(49, 31, QColor(0, 0, 200)));
  const QRect pic = above.pictureRect();
  EXPECT_EQ(pic.left(), (120 - 49) / 2);
  // The caption starts two pixels below the picture's bottom row.
  EXPECT_EQ(pic.top() + 31 + 2, above.textRect().top());
  EXPECT_EQ(at(above, pic.center().x(), pic.center().y()), rgb(200, 0, 0));

  // The hover picture on enter, the first one back on leave; pressed shows it one pixel down.
  QSignalSpy over(&above, &Button::MouseOver), out(&above, &Button::MouseOut);
  enter(above);
  EXPECT_TRUE(above.isHovered());
  EXPECT_EQ(at(above, pic.center().x(), pic.center().y()), rgb(0, 0, 200));
  mouse(above, QEvent::MouseButtonPress, Qt::LeftButton);
  // While pressed, the pixel one step in diagonally shows the hover picture and the old top-left
  // pixel does not, so the picture has moved one pixel right and down.
  EXPECT_EQ(at(above, pic.left() + 1, pic.top() + 1), rgb(0, 0, 200));
  EXPECT_NE(at(above, pic.left(), pic.top()), rgb(0, 0, 200));
  mouse(above, QEvent::MouseButtonRelease, Qt::LeftButton);
  leave(above);
  EXPECT_FALSE(above.isHovered());
  EXPECT_EQ(at(above, pic.center().x(), pic.center().y()), rgb(200, 0, 0));
  EXPECT_EQ(over.count(), 1);
  EXPECT_EQ(out.count(), 1);

  // Disabled: the dark pixels as a shadow silhouette over a highlight one a pixel down-right;
  // the light pixels not at all.
  Button off;
  off.resize(60, 30);
  off.setButtonType(Button::DarkFrameBevel);
  off.setPictureNormal(icon());
  off.setEnabled(false);
  // The offsets point into icon(): column 4 lies in the black square, and column 8 is where
  // black's edge lands after the move one to the right.
  const QRect r = off.pictureRect();
  EXPECT_EQ(at(off, r.left() + 4, r.top() + 4), kShadow);                    // black square
  EXPECT_EQ(at(off, r.left() + 8, r.top() + 4), kHighlight);                 // its right edge, moved
  EXPECT_EQ(at(off, r.left() + 11, r.top() + 6), kFace);                     // white square: nothing
  EXPECT_EQ(at(off, r.left() + 0, r.top() + 0), kFace);                      // mask colour: nothing
}

// Each case runs a sequence of events on a fresh button and gives the clicks expected and
// lastDrawnState afterwards: 0 once released, and 2 while held, as in the face tests.
TEST(ChameleonButtonInput, ClicksOnlyAsAUserExpects) {
  using Step = std::function<void(Button &)>;
  auto press = [](Qt::MouseButton m) { return Step([m](Button &b) { mouse(b, QEvent::MouseButtonPress, m); }); };
  auto release = [](Qt::MouseButton m, QPoint p = {10, 10}) {
    return Step([m, p](Button &b) { mouse(b, QEvent::MouseButtonRelease, m, p); });
  };
  const Step dbl = [](Button &b) { mouse(b, QEvent::MouseButtonDblClick, Qt::LeftButton); };
  // 200,10 lies beyond the button's 80-pixel width, so the drag leaves it before the release.
  const Step out = [](Button &b) { move(b, {200, 10}, Qt::LeftButton); };
  auto down = [](int k, bool repeat = false) { return Step([k, repeat](Button &b) { key(b, QEvent::KeyPress, k, repeat); }); };
  auto up = [](int k, bool repeat = false) { return Step([k, repeat](Button &b) { key(b, QEvent::KeyRelease, k, repeat); }); };
  const Step disable = [](Button &b) { b.setEnabled(false); };
  // 0,0 is cut from the HighlightShaded shape, so a release there falls outside the button.
  const Step corner = [](Button &b) { mouse(b, QEvent::MouseButtonRelease, Qt::LeftButton, {0, 0}); };
  const Qt::MouseButton L = Qt::LeftButton;
  struct Case {
    const char *name;
    std::vector<Step> steps;
    int clicks;
    int stateAfter;
  } cases[] = {
      {"left click", {press(L), release(L)}, 1, 0},
      {"right click", {press(Qt::RightButton), release(Qt::RightButton)}, 0, 0},
      {"middle click", {press(Qt::MiddleButton), release(Qt::MiddleButton)}, 0, 0},
      {"released outside", {press(L), out, release(L, {200, 10})}, 0, 0},
      {"released on a cut corner", {press(L), corner}, 0, 0},
      {"double-click clicks once", {press(L), release(L), press(L), dbl, release(L)}, 1, 0},
      {"two clicks", {press(L), release(L), press(L), release(L)}, 2, 0},
      {"space pressed", {down(Qt::Key_Space)}, 0, 2},
      {"space", {down(Qt::Key_Space), up(Qt::Key_Space)}, 1, 0},
      {"space held", {down(Qt::Key_Space), up(Qt::Key_Space, true), down(Qt::Key_Space, true), up(Qt::Key_Space)}, 1, 0},
      {"space then another key", {down(Qt::Key_Space), down(Qt::Key_A), up(Qt::Key_A), up(Qt::Key_Space)}, 0, 0},
      {"enter", {down(Qt::Key_Return), up(Qt::Key_Return), down(Qt::Key_Enter), up(Qt::Key_Enter)}, 0, 0},
      {"escape", {down(Qt::Key_Escape), up(Qt::Key_Escape)}, 0, 0},
      {"disabled", {disable, press(L), release(L)}, 0, 0},
  };
  for (const Case &c : cases) {
    Button b;
    b.resize(80, 24);
    b.setButtonType(Button::HighlightShaded);
    b.setCaption(QStringLiteral("&Importer"));
    QSignalSpy clicked(&b, &Button::clicked);
    for (const Step &step : c.steps) step(b);
    EXPECT_EQ(clicked.count(), c.clicks) << c.name;
    // A disabled button's state is not compared.
    if (b.isEnabled()) {
      EXPECT_EQ(b.lastDrawnState(), c.stateAfter) << c.name;
    }
  }
  // Enter and Escape are left to the window.
  Button b;
  // Not accepted, so the key event goes on to the window.
  EXPECT_FALSE(key(b, QEvent::KeyPress, Qt::Key_Return));
  EXPECT_FALSE(key(b, QEvent::KeyPress, Qt::Key_Escape));

  // A check-box button flips its value at each click and stays pressed while it is set.
  Button check;
  check.resize(80, 24);
  // Checked, the button draws as pressed (state 2) after release; the next click, here by Space,
  // clears it.
  check.setCheckBoxBehaviour(true);
  QSignalSpy clicked(&check, &Button::clicked);
  mouse(check, QEvent::MouseButtonPress, Qt::LeftButton);
  mouse(check, QEvent::MouseButtonRelease, Qt::LeftButton);
  EXPECT_TRUE(check.Value());
  EXPECT_EQ(check.lastDrawnState(), 2);
  key(check, QEvent::KeyPress, Qt::Key_Space);
  key(check, QEvent::KeyRelease, Qt::Key_Space);
  EXPECT_FALSE(check.Value());
  EXPECT_EQ(check.lastDrawnState(), 0);
  EXPECT_EQ(clicked.count(), 2);
}

TEST(ChameleonButtonInput, AccessKeyIsTheLetterAfterTheFirstSingleAmpersand) {
  struct Case {
    const char *caption, *key;
  } cases[] = {
      {"&Fichier", "f"}, {"Im&porter", "p"}, {"A&&B", ""},        {"&&&x", "x"},   {"Fin&", ""},
      {"x&&y&Z", "z"},   {"x&&y&&z&w", ""},  {"&", ""},           {"a", ""},       {"", ""},
  };
  // A doubled ampersand is a literal ampersand, and a letter is returned in lower case. A trailing
  // ampersand, a lone one, or none at all gives an empty key.
  for (const Case &c : cases)
    EXPECT_EQ(Button::AccessKey(QString::fromUtf8(c.caption)), QString::fromUtf8(c.key)) << c.caption;

  // Alt and the key click the button in an active window; Qt's own reading of a caption
  // ("w" in the last one above) is not taken.
  QWidget window;
  window.resize(200, 100);
  // The window owns both buttons and deletes them with itself.
  auto *first = new Button(&window);
  auto *second = new Button(&window);
  first->setGeometry(10, 10, 80, 24);
  second->setGeometry(10, 50, 80, 24);
  first->setCaption(QStringLiteral("&Fichier"));
  second->setCaption(QStringLiteral("x&&y&&z&w"));
  QSignalSpy firstClicks(first, &Button::clicked), secondClicks(second, &Button::clicked);
  window.show();
  window.activateWindow();
  // The Alt shortcuts are tried only after the window is active, so the wait must come first.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
  QTest::keyClick(&window, Qt::Key_W, Qt::AltModifier);
  EXPECT_EQ(firstClicks.count(), 1);
  EXPECT_EQ(secondClicks.count(), 0);
  // A disabled button ignores its key.
  first->setEnabled(false);
  QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
  EXPECT_EQ(firstClicks.count(), 1);
}

TEST(ChameleonButtonFaces, TransparentButtonShowsItsContainer) {
  QWidget window;
  window.resize(120, 60);
  QPalette pal = window.palette();
  pal.setColor(QPalette::Window, QColor(200, 30, 40));
  window.setPalette(pal);
  window.setAutoFillBackground(true);
  auto *b = new Button(&window);
  b->setGeometry(10, 10, 80, 30);
  // Transparent draws nothing of its own, so the container's red fill shows through at the
  // button's centre.
  b->setButtonType(Button::Transparent);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(at(*b, 40, 15), rgb(200, 30, 40));
  // The container scheme takes the parent's colours.
  b->setButtonType(Button::ClassicBevel);
  b->setColorScheme(Button::ContainerColors);
  EXPECT_EQ(at(*b, 40, 15), rgb(200, 30, 40));
  // -192 takes red 200 to 8 and floors green and blue at 0, giving rgb(8, 0, 0).
  EXPECT_EQ(at(*b, 0, 29), ShiftColor(rgb(200, 30, 40), -192));  // dark shadow, bottom left
}

}  // namespace
}  // namespace tn
