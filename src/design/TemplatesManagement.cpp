/*
 * Writes and reads cover template text files. Saving walks the model's elements first and the
 * window's named tool controls second. For each it writes one "control.key=value" line per key
 * that the kind answers, in Key order, and then writes the whole text in Windows-1252 in one
 * atomic step. Loading checks the header prefix and the cover-type line, then reads line by line.
 * A line goes to a model element of that name, or failing that to the first tool control with that
 * object name. Unknown keys, keys the target does not answer and values that do not convert are
 * skipped. Both paths rest on the Key enum, kKeyNames and the keysOf masks.
 */
#include "design/TemplatesManagement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <array>
#include <limits>
#include <optional>

#include "core/Numbers.h"
#include "core/SafeFiles.h"
#include "core/Startup.h"
#include "design/CoverModel.h"
#include "design/LocaleNumbers.h"
#include "platform/Prompts.h"
#include "platform/Win1252.h"

namespace tn {
namespace {

// Each key's position is its index in kKeyNames and its bit in the masks; kKeyCount must stay
// last, and the 20 keys fit in an unsigned mask.
enum Key {
  Top, Left, Height, Width, FontName, FontSize, Bold, Italic, BackStyle, BackColor, ForeColor,
  ColorFrom, ColorTo, BoderColor, BorderStyle, Visible, Font_Name, Font_Bold, Font_Italic, Font_Size,
  kKeyCount
};

// The keys in file order, spelt as the files have them ("BoderColor" included).
const std::array<const char *, kKeyCount> kKeyNames = {
    "Top",       "Left",     "Height",   "Width",      "FontName",    "FontSize",  "Bold",
    "Italic",    "BackStyle", "BackColor", "ForeColor", "Color_From", "Color_To",  "BoderColor",
    "BorderStyle", "Visible", "Font_Name", "Font_Bold", "Font_Italic", "Font_Size"};

constexpr unsigned bit(Key k) { return 1u << k; }
constexpr unsigned kPlace = bit(Top) | bit(Left) | bit(Height) | bit(Width);
constexpr unsigned kFontObject = bit(Font_Name) | bit(Font_Bold) | bit(Font_Italic) | bit(Font_Size);

// Which keys each kind of element answers.
unsigned keysOf(ElementKind kind) {
  // A kind not listed here gets 0: its elements write no line and accept none.
  switch (kind) {
    case ElementKind::Label:
      return kPlace | bit(FontName) | bit(FontSize) | bit(BackStyle) | bit(BackColor) | bit(ForeColor) |
             bit(BorderStyle) | bit(Visible) | kFontObject;
    case ElementKind::Rectangle:
      return kPlace | bit(BackStyle) | bit(BackColor) | bit(BoderColor) | bit(BorderStyle) | bit(Visible);
    case ElementKind::Image: return kPlace | bit(BorderStyle) | bit(Visible);
    case ElementKind::PictureBox:
      return kPlace | bit(FontName) | bit(FontSize) | bit(BackColor) | bit(ForeColor) | bit(BorderStyle) |
             bit(Visible) | kFontObject;
    case ElementKind::RotatedLabel:
      return kPlace | bit(BackStyle) | bit(BackColor) | bit(ForeColor) | bit(Visible) | kFontObject;
    case ElementKind::Gradient:
      return kPlace | bit(ColorFrom) | bit(ColorTo) | bit(BorderStyle) | bit(Visible);
  }
  return 0;
}
// The tool controls (frames, links, check boxes, buttons).
constexpr unsigned kWidgetKeys = kPlace | bit(FontName) | bit(FontSize) | bit(Visible) | kFontObject;

// The poster pictures and the front title show what the film gives them, whatever a
// template says.
bool keepsOwnVisibility(const QString &name) {
  // These names lose Visible both when saving and when loading, so a template never shows or hides
  // them.
  return name == QLatin1String("ImagePicture") || name == QLatin1String("CovFrontImg") ||
         name == QLatin1String("CovFrontTitle");
}

unsigned keysOf(const CoverElement &e) {
  unsigned keys = keysOf(e.kind);
  if (keepsOwnVisibility(e.name)) keys &= ~bit(Visible);
  return keys;
}

// On reading, any number counts: 0 is false and every other value is true.
QString truth(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }
// Colours are written as signed 32-bit numbers: a system colour is negative.
QString colour(OleColor c) { return QString::number(static_cast<std::int32_t>(c)); }

// FontName and Font_Name read the same field, so an element that answers both writes the same
// value twice.
QString elementValue(const CoverElement &e, Key key) {
  switch (key) {
    case Top: return LocaleNumberText(e.top);
    case Left: return LocaleNumberText(e.left);
    case Height: return LocaleNumberText(e.height);
    case Width: return LocaleNumberText(e.width);
    case FontName: case Font_Name: return e.font.name;
    case FontSize: case Font_Size: return LocaleNumberText(e.font.size);
    case Bold: case Font_Bold: return truth(e.font.bold);
    case Italic: case Font_Italic: return truth(e.font.italic);
    case BackStyle: return QString::number(e.backStyle);
    case BackColor: return colour(e.backColor);
    case ForeColor: return colour(e.foreColor);
    case ColorFrom: return colour(e.colorFrom);
    case ColorTo: return colour(e.colorTo);
    case BoderColor: return colour(e.borderColor);
    case BorderStyle: return QString::number(e.borderStyle);
    case Visible: return truth(e.visible);
    case kKeyCount: break;
  }
  return {};
}

std::optional<double> number(const QString &text) { return ParseLocaleNumber(text); }

// Clamping first keeps the rounding input bounded. With low 0 and high 1, "0.5" rounds to 0 and is
// kept, "1.5" rounds to 2 and is refused.
std::optional<int> wholeIn(const QString &text, int low, int high) {
  const std::optional<double> v = number(text);
  if (!v) return std::nullopt;
  const double r = double(RoundHalfEven(std::clamp(*v, -1e9, 1e9)));
  if (r < low || r > high) return std::nullopt;
  return int(r);
}

std::optional<OleColor> colourValue(const QString &text) {
  const std::optional<double> v = number(text);
  // Whole numbers from the int32 minimum to the uint32 maximum are accepted, so both the signed
  // form that is written and an unsigned form read back. Going through int64, -1 becomes
  // 0xFFFFFFFF.
  if (!v || *v != std::trunc(*v) || *v < double(std::numeric_limits<std::int32_t>::min()) ||
      *v > double(std::numeric_limits<std::uint32_t>::max()))
    return std::nullopt;
  return static_cast<OleColor>(static_cast<std::int64_t>(*v));
}

std::optional<bool> truthValue(const QString &text) {
  const std::optional<double> v = number(text);
  if (!v) return std::nullopt;
  // "0" gives false, "2" gives true, and text that is no number gives nullopt.
  return *v != 0;
}

// Point sizes a font can take.
std::optional<double> fontSize(const QString &text) {
  const std::optional<double> v = number(text);
  // Zero and negative sizes are refused, as is anything above 2048.
  if (!v || *v <= 0 || *v > 2048) return std::nullopt;
  return v;
}

std::optional<double> length(const QString &text, bool canBeNegative) {
  const std::optional<double> v = number(text);
  if (!v || (!canBeNegative && *v < 0)) return std::nullopt;
  return v;
}

// Applies one key to an element; false when the value does not convert.
bool applyToElement(CoverElement &e, Key key, const QString &value) {
  // `v` is an optional; when it is empty the target is left untouched and false is returned.
  auto set = [](auto &target, auto v) {
    if (!v) return false;
    target = *v;
    return true;
  };
  switch (key) {
    case Top: return set(e.top, length(value, true));
    case Left: return set(e.left, length(value, true));
    case Height: return set(e.height, length(value, false));
    case Width: return set(e.width, length(value, false));
    case FontName: case Font_Name:
      if (value.trimmed().isEmpty()) return false;
      e.font.name = value;
      return true;
    case FontSize: case Font_Size: return set(e.font.size, fontSize(value));
    case Bold: case Font_Bold: return set(e.font.bold, truthValue(value));
    case Italic: case Font_Italic: return set(e.font.italic, truthValue(value));
    case BackStyle: return set(e.backStyle, wholeIn(value, 0, 1));
    case BackColor: return set(e.backColor, colourValue(value));
    case ForeColor: return set(e.foreColor, colourValue(value));
    case ColorFrom: return set(e.colorFrom, colourValue(value));
    case ColorTo: return set(e.colorTo, colourValue(value));
    case BoderColor: return set(e.borderColor, colourValue(value));
    // Rectangles accept border styles 0 to 6, and every other kind accepts only 0 or 1.
    case BorderStyle: return set(e.borderStyle, wholeIn(value, 0, e.kind == ElementKind::Rectangle ? 6 : 1));
    case Visible: return set(e.visible, truthValue(value));
    case kKeyCount: break;
  }
  return false;
}

// The tool controls a template covers: the named widgets of the window, not the canvas
// that paints the cover (its elements are the model's) nor pop-up menus.
QList<QWidget *> toolControls(QWidget *window) {
  QList<QWidget *> list;
  if (!window) return list;
  for (QWidget *w : window->findChildren<QWidget *>()) {
    // Top-level widgets such as pop-up menus, unnamed widgets and Qt's own "qt_" children are left
    // out.
    if (w->isWindow() || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
    bool inCanvas = false;
    // The walk goes up to the window, so a widget nested at any depth under the canvas is
    // excluded.
    for (QWidget *p = w; p && p != window; p = p->parentWidget())
      if (p->objectName() == QLatin1String("CoverCanvas")) inCanvas = true;
    if (!inCanvas) list << w;
  }
  return list;
}

// The value is clamped before dividing so that the rounded pixel count always fits in an int.
int toPixels(double twips) { return int(RoundHalfEven(std::clamp(twips, -1e8, 1e8) / kTwipsPerPixel)); }
// Widget fonts are sized in pixels; 8.25 points are 11 pixels on the screen.
double pointSize(const QFont &f) { return f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 0.75; }

QString widgetValue(const QWidget *w, Key key) {
  const QFont f = w->font();
  switch (key) {
    // x() and y() are relative to the parent widget, so positions are saved within the control's
    // frame.
    case Top: return LocaleNumberText(w->y() * kTwipsPerPixel);
    case Left: return LocaleNumberText(w->x() * kTwipsPerPixel);
    case Height: return LocaleNumberText(w->height() * kTwipsPerPixel);
    case Width: return LocaleNumberText(w->width() * kTwipsPerPixel);
    case FontName: case Font_Name: return f.family();
    case FontSize: case Font_Size: return LocaleNumberText(pointSize(f));
    case Font_Bold: return truth(f.bold());
    case Font_Italic: return truth(f.italic());
    // isHidden reports the widget's own flag, so a control inside a hidden frame still writes 1.
    case Visible: return truth(!w->isHidden());
    // Bold and Italic without the Font_ prefix are not widget keys and yield an empty value.
    default: return {};
  }
}

bool applyToWidget(QWidget *w, Key key, const QString &value) {
  QRect g = w->geometry();
  QFont f = w->font();
  switch (key) {
    case Top: case Left: case Height: case Width: {
      // Only Top and Left may be negative; a negative width or height is refused.
      const std::optional<double> v = length(value, key == Top || key == Left);
      if (!v) return false;
      const int px = toPixels(*v);
      // moveTop and moveLeft keep the size, and setHeight and setWidth keep the corner.
      if (key == Top) g.moveTop(px);
      else if (key == Left) g.moveLeft(px);
      else if (key == Height) g.setHeight(px);
      else g.setWidth(px);
      w->setGeometry(g);
      return true;
    }
    case FontName: case Font_Name: {
      if (value.trimmed().isEmpty()) return false;
      QStringList families = f.families();
      // The named family goes first and any earlier copy of it is removed, while the other
      // fallback families are kept.
      families.removeAll(value);
      families.prepend(value);
      f.setFamilies(families);
      break;
    }
    case FontSize: case Font_Size: {
      const std::optional<double> v = fontSize(value);
      if (!v) return false;
      // The font keeps its unit: a pixel-sized font given 8.25 points becomes 8.25 / 0.75 = 11
      // pixels, and never less than 1.
      if (f.pointSizeF() > 0) f.setPointSizeF(*v);
      else f.setPixelSize(int(std::max<std::int64_t>(1, RoundHalfEven(*v / 0.75))));
      break;
    }
    case Font_Bold: case Font_Italic: {
      const std::optional<bool> v = truthValue(value);
      if (!v) return false;
      if (key == Font_Bold) f.setBold(*v);
      else f.setItalic(*v);
      break;
    }
    case Visible: {
      const std::optional<bool> v = truthValue(value);
      if (!v) return false;
      w->setHidden(!*v);
      return true;
    }
    default: return false;
  }
  // Only the font cases reach here, so the font is set once; geometry and visibility have already
  // returned.
  w->setFont(f);
  return true;
}

std::optional<Key> keyNamed(const QString &name) {
  for (int k = 0; k < kKeyCount; ++k)
    if (name == QLatin1String(kKeyNames[k])) return Key(k);
  return std::nullopt;
}

// Far more than any line we write: a longer one is a damaged file, and is not read whole.
constexpr qint64 kMaxLineBytes = 1 << 20;
// Lines are read in pieces of this size: Qt takes a buffer of the size asked for, so asking
// for the cap at once cost a megabyte for every line.
constexpr qint64 kLinePieceBytes = 4096;

// One line of the file without its line end; nullopt at the end of the file, on a read
// error or at a line over the cap (then *damaged is set).
std::optional<QString> readLine(QFile &file, bool *damaged) {
  if (file.atEnd()) return std::nullopt;
  QByteArray line;
  while (!line.endsWith('\n') && !file.atEnd()) {
    // Qt keeps one byte of the size for a terminator.
    const QByteArray piece = file.readLine(kLinePieceBytes + 1);
    if (piece.isEmpty()) break;
    line += piece;
    // A line is refused only while it is over the cap and has no line end yet; a complete line
    // that just passed the cap is still kept.
    if (line.size() > kMaxLineBytes && !line.endsWith('\n')) {
      *damaged = true;
      return std::nullopt;
    }
  }
  // A blank line still holds its "\n" at this point, so it comes back as an empty string and does
  // not stop the caller's loop.
  if (line.isEmpty() && file.error() != QFile::NoError) return std::nullopt;
  while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
  return decodeWin1252(line);
}

}  // namespace

QString TemplateHeader() { return QStringLiteral("TEMPLATE_VER:%1.%2").arg(kVersionMajor).arg(kVersionMinor); }

QString TemplatesFolder() {
  const QString folder = DataFolder() + QStringLiteral("/Templates");
  QDir().mkpath(folder);
  return folder;
}

bool SaveTemplate(QWidget *window, const CoverModel &model, const QString &path, int coverType, bool *writeFailed) {
  if (writeFailed) *writeFailed = false;
  // The question is asked only when the file exists; any answer but Yes returns false and leaves
  // *writeFailed false.
  if (QFileInfo::exists(path) &&
      MsgBox(QStringLiteral("Remplacer le fichier existant ?"), int(mb::YesNo) + int(mb::Question), kAppTitle,
             window) != mb::Yes)
    return false;

  // The cover type is written between spaces on the second line; the loader trims it before
  // reading it.
  QString text = TemplateHeader() + QStringLiteral("\r\n ") + QString::number(coverType) + QStringLiteral(" \r\n");
  auto line = [&](const QString &control, Key key, const QString &value) {
    text += control + QLatin1Char('.') + QLatin1String(kKeyNames[key]) + QLatin1Char('=') + value + QStringLiteral("\r\n");
  };
  // Elements are written before widgets; because the loader tries the model first, a widget that
  // shares an element's name never receives a value.
  for (const CoverElement &e : model.elements()) {
    const unsigned keys = keysOf(e);
    for (int k = 0; k < kKeyCount; ++k)
      if (keys & bit(Key(k))) line(e.name, Key(k), elementValue(e, Key(k)));
  }
  for (const QWidget *w : toolControls(window))
    for (int k = 0; k < kKeyCount; ++k)
      if (kWidgetKeys & bit(Key(k))) line(w->objectName(), Key(k), widgetValue(w, Key(k)));

  // Written beside and renamed over the old file: a failed save leaves the old one whole.
  if (WriteFileAtomically(path, encodeWin1252(text))) return true;
  if (writeFailed) *writeFailed = true;
  return false;
}

TemplateLoad LoadTemplate(QWidget *window, CoverModel &model, const QString &path, int coverType) {
  QFile file(path);
  // A file that cannot be opened is reported as Unreadable and nothing is changed.
  if (!file.open(QIODevice::ReadOnly)) return TemplateLoad::Unreadable;
  bool damaged = false;
  const std::optional<QString> header = readLine(file, &damaged);
  if (!header) return TemplateLoad::Unreadable;
  // Only the "TEMPLATE" prefix is checked; the version after it is not compared.
  if (!header->startsWith(QLatin1String("TEMPLATE"))) return TemplateLoad::NotATemplate;
  const std::optional<QString> typeLine = readLine(file, &damaged);
  if (!typeLine) return TemplateLoad::Unreadable;
  bool isNumber = false;
  // " 1 " trims to "1" and reads as 1; text that is no number is Unreadable.
  const int type = typeLine->trimmed().toInt(&isNumber);
  if (!isNumber) return TemplateLoad::Unreadable;
  if (type != coverType) {
    MsgBox(QStringLiteral("Le template que vous essayez d'importer ne correspond pas au type de pochette courant."),
           mb::Exclamation, kAppTitle, window);
    return TemplateLoad::OtherType;
  }

  // The controls are gathered once, before the first line is applied.
  const QList<QWidget *> controls = toolControls(window);
  while (const std::optional<QString> line = readLine(file, &damaged)) {
    const qsizetype dot = line->indexOf(QLatin1Char('.'));
    // The '=' is searched after the first dot, so the control name is everything before that dot
    // and the value may itself hold dots or '='.
    const qsizetype equals = dot < 0 ? -1 : line->indexOf(QLatin1Char('='), dot + 1);
    if (equals < 0) continue;
    const QString control = line->left(dot);
    const std::optional<Key> key = keyNamed(line->mid(dot + 1, equals - dot - 1));
    if (!key) continue;
    const QString value = line->mid(equals + 1);
    if (const CoverElement *e = model.find(control)) {
      if (!(keysOf(*e) & bit(*key))) continue;
      // The key is applied to a copy, and model.change runs only when the value converts, so a bad
      // value leaves the element as it was.
      CoverElement changed = *e;
      if (!applyToElement(changed, *key, value)) continue;
      model.change(control, [&](CoverElement &target) { target = changed; });
      continue;
    }
    for (QWidget *w : controls)
      if (w->objectName() == control) {
        // Only the first widget with that name is tried, and a value it refuses is passed over
        // silently.
        if (kWidgetKeys & bit(*key)) applyToWidget(w, *key, value);
        break;
      }
  }
  // The lines applied before a damaged line or a read error stay in effect even though the result
  // is Unreadable.
  return damaged || file.error() != QFile::NoError ? TemplateLoad::Unreadable : TemplateLoad::Loaded;
}

}  // namespace tn
