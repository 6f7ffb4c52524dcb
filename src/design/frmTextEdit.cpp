/*
 * Implements the cover text editor dialog and two helpers it relies on: a font size parser and the
 * font list builder. load() copies one element's text, font, colour and alignment into the
 * controls, and exec() runs it first. The user's choices in the controls only change the
 * QTextEdit's preview font, colour and alignment. validate() writes everything back through
 * EditCaption.change and accepts, and no other path writes to the element. EditCoverText sets the
 * editor up for a named element, runs it, and afterwards stores the static text's caption in the
 * registry.
 */
#include "design/frmTextEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>

#include "core/CatchErrors.h"
#include "core/Numbers.h"
#include "core/Registry.h"
#include "core/WindowsFonts.h"
#include "design/BoxFill.h"
#include "design/ColorSwatch.h"
#include "design/CommonDialog.h"
#include "design/CoverEditRules.h"
#include "design/CoverPainter.h"
#include "design/ToolWidgets.h"
#include "platform/TextOrder.h"

namespace tn {
namespace {

QRect px(int x, int y, int w, int h) {
  // Converts twips to whole pixels, with halves rounded to even.
  auto p = [](int twips) { return int(RoundHalfEven(twips / kTwipsPerPixel)); };
  return {p(x), p(y), p(w), p(h)};
}

Qt::Alignment qtAlignment(int alignment) {
  // Any value other than Right or Center, Left included, gives left alignment.
  switch (alignment) {
    case int(TextAlign::Right): return Qt::AlignRight;
    case int(TextAlign::Center): return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
  }
}

}  // namespace

std::optional<double> ParseFontSize(const QString &text) {
  QString t = text.trimmed();
  // A comma and a point both mark decimals: " 10,5 " is trimmed to "10,5", becomes "10.5" and
  // parses as 10.5.
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double size = t.toDouble(&ok);
  // Outside this range no font can be drawn; such a text is not a size.
  if (!ok || !(size > 0) || size > 2048) return std::nullopt;
  return size;
}

QStringList FontListNames(const QString &current) {
  QStringList names;
  // Qt tells apart the same family from two foundries as "Family [Foundry]": one name each.
  static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
  // Private system families are left out. The pattern strips a trailing bracketed part, so
  // "Helvetica [Adobe]" becomes "Helvetica".
  for (const QString &family : QFontDatabase::families())
    if (!QFontDatabase::isPrivateFamily(family)) names << QString(family).remove(foundry);
  // The Windows faces that templates name are drawn by their stand-ins under their own names.
  names << WindowsFaceNames();
  // The current name is added so that a font that is not installed still appears in the list.
  if (!current.trimmed().isEmpty()) names << current;
  // One entry a name, case ignored (the first spelling stays), in French order.
  QStringList unique;
  QSet<QString> seen;
  // Empty names are dropped, and the case-folded set keeps only the first of "arial" and "Arial".
  for (const QString &n : names)
    if (!n.isEmpty() && !seen.contains(n.toCaseFolded())) {
      seen.insert(n.toCaseFolded());
      unique << n;
    }
  // stable_sort keeps entries that compare equal in the order they had.
  std::stable_sort(unique.begin(), unique.end(),
                   [](const QString &a, const QString &b) { return compareTextCI(a, b) < 0; });
  return unique;
}

frmTextEdit::frmTextEdit(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmTextEdit"));
  setWindowTitle(QStringLiteral("Editeur de texte"));
  setFont(ToolFont());
  // Only the size of this 8040 x 3945 twip rectangle is used.
  setFixedSize(px(0, 0, 8040, 3945).size());

  auto *frame = new ToolFrame(QStringLiteral("Mise en forme"), this);
  frame->setObjectName(QStringLiteral("Frame1"));
  frame->setGeometry(px(90, 0, 7905, 600));

  cmbPolice_ = new QComboBox(frame);
  cmbPolice_->setObjectName(QStringLiteral("cmbPolice"));
  cmbPolice_->setEditable(true);
  cmbPolice_->setInsertPolicy(QComboBox::NoInsert);
  cmbPolice_->setGeometry(px(135, 210, 2490, 315));

  cmbSize_ = new QComboBox(this);
  cmbSize_->setObjectName(QStringLiteral("cmbSize"));
  cmbSize_->setEditable(true);
  cmbSize_->setInsertPolicy(QComboBox::NoInsert);
  // Twelve sizes, 08 to 30 in steps of 2, zero-padded to two digits; ParseFontSize reads "08" as
  // 8.
  for (int s = 8; s <= 30; s += 2) cmbSize_->addItem(QStringLiteral("%1").arg(s, 2, 10, QLatin1Char('0')));
  cmbSize_->setEditText(QStringLiteral("08"));
  cmbSize_->setGeometry(px(2805, 210, 735, 315));

  checkGras_ = new QCheckBox(QStringLiteral("Gras"), frame);
  checkGras_->setObjectName(QStringLiteral("CheckGras"));
  checkGras_->setGeometry(px(3525, 225, 705, 255));
  checkItal_ = new QCheckBox(QStringLiteral("Italique"), frame);
  checkItal_->setObjectName(QStringLiteral("CheckItal"));
  checkItal_->setGeometry(px(4185, 225, 870, 255));
  for (QCheckBox *b : {checkGras_, checkItal_}) b->setFont(ToolFont());

  auto *colourLabel = new QLabel(QStringLiteral("Couleur"), frame);
  colourLabel->setObjectName(QStringLiteral("Label1"));
  colourLabel->setFont(ToolFont());
  colourLabel->setGeometry(px(5085, 240, 645, 225));
  picForeColor_ = new ColorSwatch(frame);
  picForeColor_->setObjectName(QStringLiteral("PicForeColor"));
  picForeColor_->setGeometry(px(5715, 135, 390, 390));

  cmbAlign_ = new QComboBox(frame);
  cmbAlign_->setObjectName(QStringLiteral("cmbAlign"));
  cmbAlign_->addItems({QStringLiteral("Gauche"), QStringLiteral("Droite"), QStringLiteral("Centre")});
  cmbAlign_->setGeometry(px(6300, 210, 1500, 315));
  for (QComboBox *c : {cmbPolice_, cmbSize_, cmbAlign_}) c->setFont(ToolFont());

  // Vertical separators in the button shadow colour.
  for (const QRect &at : {px(5055, 90, 15, 495), px(6180, 105, 15, 495)}) {
    auto *line = new QFrame(frame);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    line->setStyleSheet(QStringLiteral("color: %1").arg(toQColor(systemColor(ScrollBar)).name()));
    line->setGeometry(at);
  }

  textEdit_ = new QTextEdit(this);
  textEdit_->setObjectName(QStringLiteral("TextEdit"));
  // Only plain text is accepted, so pasted rich text brings no formatting and only the chosen font
  // and colour show.
  textEdit_->setAcceptRichText(false);
  textEdit_->setGeometry(px(105, 705, 7860, 2730));

  cmdValid_ = new QPushButton(QStringLiteral("&Valider"), this);
  cmdValid_->setObjectName(QStringLiteral("cmdValid"));
  // It is not auto-default, so Enter pressed in the other controls does not press Valider.
  cmdValid_->setAutoDefault(false);
  cmdValid_->setGeometry(px(3240, 3510, 1560, 345));

  // activated fires only for a user choice, so filling and selecting the controls in load() does
  // not trigger a preview; load() calls preview itself.
  connect(cmbPolice_, qOverload<int>(&QComboBox::activated), this, &frmTextEdit::preview);
  connect(cmbSize_, qOverload<int>(&QComboBox::activated), this, &frmTextEdit::preview);
  connect(checkGras_, &QCheckBox::clicked, this, &frmTextEdit::preview);
  connect(checkItal_, &QCheckBox::clicked, this, &frmTextEdit::preview);
  connect(cmbAlign_, qOverload<int>(&QComboBox::activated), this, &frmTextEdit::alignPreview);
  connect(picForeColor_, &ColorSwatch::clicked, this, &frmTextEdit::chooseColour);
  connect(cmdValid_, &QPushButton::clicked, this, &frmTextEdit::validate);
}

bool frmTextEdit::isLabelText() const {
  return ControlType == QLatin1String("Caption") || ControlType == QLatin1String("Rotate");
}

void frmTextEdit::load() {
  const CoverElement *e = EditCaption.get();
  // Without an element, the error is reported under code 91 and the controls stay as the
  // constructor built them.
  if (!e) {
    CatchErrors(QStringLiteral("frmTextEdit"), QStringLiteral("91"),
                QStringLiteral("Variable objet ou variable de bloc With non définie"), QStringLiteral("Form_Load"));
    return;
  }
  const bool rotate = ControlType == QLatin1String("Rotate");
  // Labels store each "&" doubled, and the editor shows it single: "Rock && Roll" is edited as
  // "Rock & Roll", and validate doubles it again.
  textEdit_->setPlainText(isLabelText() ? QString(e->caption).replace(QStringLiteral("&&"), QStringLiteral("&"))
                                        : e->caption);
  checkGras_->setChecked(e->font.bold);
  checkItal_->setChecked(e->font.italic);
  cmbPolice_->clear();
  cmbPolice_->addItems(FontListNames(e->font.name));
  // The list selects the element's font; the box shows its name as the element holds it.
  cmbPolice_->setCurrentIndex(cmbPolice_->findText(e->font.name, Qt::MatchFixedString));
  cmbPolice_->setEditText(e->font.name);
  // The size is rounded half to even before matching the list. 9.5 gives 10 and selects "10". 11
  // matches no entry and is only shown as the text "11".
  const double size = RoundHalfEven(e->font.size);
  for (int i = 0; i < cmbSize_->count(); ++i)
    if (ParseFontSize(cmbSize_->itemText(i)) == size) cmbSize_->setCurrentIndex(i);
  cmbSize_->setEditText(QString::number(size));
  cmbAlign_->setVisible(!rotate);
  // A rotated title has no alignment, so its combo is hidden and left as it was.
  if (!rotate) {
    cmbAlign_->setCurrentIndex(int(e->alignment));
    alignPreview(int(e->alignment));
  }
  picForeColor_->setColor(e->foreColor);
  // This runs after the controls hold the element's values, because preview reads them.
  preview();
  // The user came to change the text: typing goes there at once.
  textEdit_->setFocus(Qt::OtherFocusReason);
  textEdit_->moveCursor(QTextCursor::End);
}

int frmTextEdit::exec() {
  load();
  return QDialog::exec();
}

void frmTextEdit::preview() {
  CoverFont font;
  font.name = cmbPolice_->currentText();
  font.bold = checkGras_->isChecked();
  font.italic = checkItal_->isChecked();
  // A size that is not a number leaves the preview's size as it was.
  const QFont current = textEdit_->font();
  // A size that does not parse falls back to the current preview pixel size times 0.75, or to 8
  // when the font has no pixel size.
  font.size = ParseFontSize(cmbSize_->currentText()).value_or(current.pixelSize() > 0 ? current.pixelSize() * 0.75 : 8);
  // The preview shows the text at the size the jacket shows it.
  QFont f = CoverQFont(font);
  // The size goes from points to twips (20 each), then from twips to pixels, and is at least 1.
  // For example, 8 points are 160 twips before the division by kTwipsPerPixel.
  f.setPixelSize(std::max(1, int(RoundHalfEven(font.size * 20 / kTwipsPerPixel))));
  f.setHintingPreference(QFont::PreferDefaultHinting);
  textEdit_->setFont(f);
}

void frmTextEdit::alignPreview(int alignment) {
  // Every paragraph, and those typed later, take the alignment.
  QTextCursor all(textEdit_->document());
  all.select(QTextCursor::Document);
  QTextBlockFormat format;
  format.setAlignment(qtAlignment(alignment));
  // mergeBlockFormat changes only the alignment and keeps the rest of each paragraph's format.
  all.mergeBlockFormat(format);
  QTextCursor typing = textEdit_->textCursor();
  // The typing cursor gets the alignment too and is set back, so text typed at it continues with
  // this alignment.
  typing.mergeBlockFormat(format);
  textEdit_->setTextCursor(typing);
}

void frmTextEdit::chooseColour() {
  const std::optional<OleColor> chosen = commonDialog().showColor(this, picForeColor_->color());
  // A cancelled colour dialog leaves both the swatch and the preview as they were.
  if (!chosen) return;
  picForeColor_->setColor(*chosen);
  QPalette pal = textEdit_->palette();
  // Setting the palette's text role recolours the preview without touching the plain text.
  pal.setColor(QPalette::Text, toQColor(*chosen));
  textEdit_->setPalette(pal);
}

void frmTextEdit::validate() {
  const QString text = textEdit_->toPlainText();
  const bool rotate = ControlType == QLatin1String("Rotate");
  const std::optional<double> size = ParseFontSize(cmbSize_->currentText());
  const QString fontName = cmbPolice_->currentText().trimmed();
  // All writes happen inside one change callback on the referenced element.
  EditCaption.change([&](CoverElement &e) {
    e.caption = isLabelText() ? QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")) : text;
    e.foreColor = picForeColor_->color();
    // An empty font name keeps the element's old name, and a size that did not parse keeps its old
    // size.
    if (!fontName.isEmpty()) e.font.name = fontName;
    e.font.bold = checkGras_->isChecked();
    e.font.italic = checkItal_->isChecked();
    if (size) e.font.size = *size;
    // Rotated titles keep their alignment. The combo index is cast straight to TextAlign, just as
    // load() sets the index from the element's alignment.
    if (!rotate && cmbAlign_->currentIndex() >= 0) e.alignment = TextAlign(cmbAlign_->currentIndex());
  });
  accept();
}

void EditCoverText(QWidget *owner, CoverModel &model, const CoverEditRules &rules, const QString &element) {
  const CoverElement *e = model.find(element);
  // Unknown elements, and elements the rules do not list as editable, open nothing.
  if (!e || !rules.editable.contains(element)) return;
  frmTextEdit editor(owner);
  editor.EditCaption = {&model, element};
  // Only rotated labels get the Rotate mode. Every other element is edited as Caption, with the
  // ampersand doubling.
  editor.ControlType = e->kind == ElementKind::RotatedLabel ? QStringLiteral("Rotate") : QStringLiteral("Caption");
  editor.exec();
  // This runs however the editor was closed. Only the rules' static text is stored, and its
  // caption is read back from the model after the editing.
  if (element != rules.staticText) return;
  // Kept as the label holds it (each "&" twice), also when emptied, and also when set back
  // to the default: otherwise the former text would come back at the next opening.
  SetParamInRegistry(QStringLiteral("StatText"), model.find(element)->caption);
}

}  // namespace tn
