// The text element editor, and the designers' double-clicks that open it.
#include <QCheckBox>
#include <QComboBox>
#include <QMouseEvent>
#include <QTextEdit>

#include "DesignFixture.h"
#include "EditingFixture.h"
#include "core/Numbers.h"
#include "core/Registry.h"
#include "design/ColorSwatch.h"
#include "design/CoverDesigner.h"
#include "design/frmTextEdit.h"
#include "platform/TextOrder.h"

namespace tn::test {
namespace {

// Builds a bold, non-italic, centred 8.25 Arial element named "Texte" in colour (10, 20, 30);
// every test finds it through EditCaption by that name and changes only the field it checks.
CoverElement label(const QString &caption, double size = 8.25) {
  CoverElement e;
  e.name = QStringLiteral("Texte");
  e.caption = caption;
  e.font = {QStringLiteral("Arial"), size, true, false};
  e.alignment = TextAlign::Center;
  e.foreColor = rgb(10, 20, 30);
  return e;
}

// A caption stores a literal ampersand doubled. The editor shows it single and doubles it again on
// validate, and a loaded size is rounded to a whole number.
TEST(TextEdit, AmpersandsRoundTripAndSizesAreMadeWhole) {
  CoverModel model({label(QStringLiteral("Tom && Léa"))});
  // Each round opens a fresh editor on the same model, so a round trip that lost or added an
  // ampersand would show up as drift after three rounds.
  for (int round = 0; round < 3; ++round) {
    frmTextEdit editor;
    editor.EditCaption = {&model, QStringLiteral("Texte")};
    editor.load();
    EXPECT_EQ(editor.textEdit()->toPlainText(), QStringLiteral("Tom & Léa"));
    EXPECT_TRUE(editor.boldBox()->isChecked());
    EXPECT_FALSE(editor.italicBox()->isChecked());
    EXPECT_EQ(editor.alignBox()->currentIndex(), int(TextAlign::Center));
    EXPECT_EQ(editor.fontBox()->currentText(), QStringLiteral("Arial"));
    EXPECT_EQ(editor.swatch()->color(), rgb(10, 20, 30));
    // 8.25 is shown as "8": the box shows the loaded size as a whole number.
    EXPECT_EQ(editor.sizeBox()->currentText(), QStringLiteral("8"));
    editor.validate();
    EXPECT_EQ(model.find(QStringLiteral("Texte"))->caption, QStringLiteral("Tom && Léa"));
    // Validating without touching the size writes back the shown 8, not the original 8.25.
    EXPECT_EQ(model.find(QStringLiteral("Texte"))->font.size, 8);
  }

  // 12.5 gives 12 and 13.5 gives 14, so loaded halves go to the even neighbour. A typed "12,5" is
  // taken with a decimal comma and kept as 12.5. Text that is not a size ("grand"), zero or empty
  // leaves the loaded 10.
  struct Case {
    double size;
    const char *typed;  // nullptr: left as loaded
    double expected;
  } cases[] = {{8.25, nullptr, 8}, {12.5, nullptr, 12}, {13.5, nullptr, 14}, {10, "13", 13},
               {10, "12,5", 12.5}, {10, "grand", 10},  {10, "0", 10},       {10, "", 10}};
  for (const Case &c : cases) {
    CoverModel m({label(QStringLiteral("x"), c.size)});
    frmTextEdit editor;
    editor.EditCaption = {&m, QStringLiteral("Texte")};
    editor.load();
    // A null entry leaves the box as load() filled it.
    if (c.typed) editor.sizeBox()->setEditText(QLatin1String(c.typed));
    editor.validate();
    // The loaded size and typed text are printed so that a failing row can be told apart.
    EXPECT_EQ(m.find(QStringLiteral("Texte"))->font.size, c.expected) << c.size << " " << (c.typed ? c.typed : "");
  }
}

// What the user meets on opening: the caret in the text, the element's font chosen in a
// list that names each family once, its size chosen in the size list.
TEST(TextEdit, OpensOnTheTextWithTheElementsFontAndSizeChosen) {
  // "08" is the list's item for 8.25 while the edit text reads "8". A size of 13 has no item, and
  // "Police Inconnue" must still be chosen as the current entry.
  struct Case {
    const char *font;
    double size;
    const char *sizeItem;  // nullptr: not one of the list's sizes
  } cases[] = {{"Arial", 8.25, "08"}, {"Times New Roman", 12, "12"}, {"Liberation Serif", 13, nullptr},
               {"Police Inconnue", 30, "30"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.font);
    CoverElement e = label(QStringLiteral("Affiche"), c.size);
    e.font.name = QString::fromUtf8(c.font);
    CoverModel model({e});
    frmTextEdit editor;
    editor.EditCaption = {&model, QStringLiteral("Texte")};
    editor.load();
    // The caret must start in the text box.
    EXPECT_EQ(editor.focusWidget(), editor.textEdit());

    QComboBox *fonts = editor.fontBox();
    // Stops this case before itemText(-1) is read.
    ASSERT_GE(fonts->currentIndex(), 0);
    EXPECT_EQ(fonts->itemText(fonts->currentIndex()), QString::fromUtf8(c.font));
    EXPECT_EQ(fonts->currentText(), QString::fromUtf8(c.font));
    QStringList names;
    for (int i = 0; i < fonts->count(); ++i) names << fonts->itemText(i);
    for (const QString &n : names) {
      // No family may carry a bracketed qualifier, and none may appear twice.
      EXPECT_FALSE(n.contains(QLatin1Char('['))) << n.toStdString();
      EXPECT_EQ(names.count(n), 1) << n.toStdString();
    }
    // Both Windows face names and Linux families must be offered.
    for (const char *face : {"Arial", "MS Sans Serif", "Liberation Sans", "DejaVu Sans"})
      EXPECT_TRUE(names.contains(QLatin1String(face))) << face;
    // In French order, case ignored.
    for (int i = 1; i < names.size(); ++i)
      EXPECT_LE(compareTextCI(names[i - 1], names[i]), 0) << names[i - 1].toStdString() << " / " << names[i].toStdString();

    QComboBox *sizes = editor.sizeBox();
    if (c.sizeItem) {
      EXPECT_EQ(sizes->itemText(sizes->currentIndex()), QLatin1String(c.sizeItem));
    }
    // The edit text is the half-even rounded size: 8.25 gives "8", even where the chosen item
    // reads "08".
    EXPECT_EQ(sizes->currentText(), QString::number(RoundHalfEven(c.size)));
    // Validating without touching the font writes back the same name, including one that is not
    // installed.
    editor.validate();
    EXPECT_EQ(model.find(QStringLiteral("Texte"))->font.name, QString::fromUtf8(c.font));
  }
}

TEST(TextEdit, ValiderWritesEverythingBackAndTheCloseBoxNothing) {
  ColourScript colours;
  CoverModel model({label(QStringLiteral("Avant"))});
  // Every control changed; the first colour dialog is cancelled, the second gives red.
  auto edit = [&](frmTextEdit &editor) {
    editor.EditCaption = {&model, QStringLiteral("Texte")};
    editor.load();
    editor.textEdit()->setPlainText(QStringLiteral("Ligne 1 & co\nLigne 2"));
    editor.fontBox()->setEditText(QStringLiteral("Liberation Serif"));
    editor.italicBox()->setChecked(true);
    editor.boldBox()->setChecked(false);
    editor.alignBox()->setCurrentIndex(int(TextAlign::Right));
    // Answers are consumed in order: the null one is a cancelled dialog, which must leave the
    // swatch colour as it was.
    colours.dialog->answers = {std::nullopt, rgb(200, 0, 0)};
    editor.swatch()->click();
    EXPECT_EQ(editor.swatch()->color(), rgb(10, 20, 30));
    editor.swatch()->click();
    EXPECT_EQ(editor.swatch()->color(), rgb(200, 0, 0));
    // The second dialog opened on the colour still unchanged by the cancelled first one.
    EXPECT_EQ(colours.dialog->openedOn.back(), rgb(10, 20, 30));
  };
  {
    frmTextEdit editor;
    edit(editor);
    editor.reject();  // the close box
  }
  // After reject, the caption and colour keep their loaded values although every control was
  // changed.
  EXPECT_EQ(model.find(QStringLiteral("Texte"))->caption, QStringLiteral("Avant"));
  EXPECT_EQ(model.find(QStringLiteral("Texte"))->foreColor, rgb(10, 20, 30));

  frmTextEdit editor;
  edit(editor);
  editor.validate();
  const CoverElement *e = model.find(QStringLiteral("Texte"));
  // The line break is kept and the single ampersand is doubled again.
  EXPECT_EQ(e->caption, QStringLiteral("Ligne 1 && co\nLigne 2"));
  EXPECT_EQ(e->font.name, QStringLiteral("Liberation Serif"));
  EXPECT_TRUE(e->font.italic);
  EXPECT_EQ(e->alignment, TextAlign::Right);
  EXPECT_FALSE(e->font.bold);
  EXPECT_EQ(e->foreColor, rgb(200, 0, 0));
}

TEST(TextEdit, TheSpineTitleIsEditedWithoutAlignmentAndAMissingElementIsReported) {
  CoverElement spine = label(QStringLiteral("TITRE"), 12);
  spine.kind = ElementKind::RotatedLabel;
  CoverModel model({spine});
  frmTextEdit editor;
  editor.EditCaption = {&model, QStringLiteral("Texte")};
  // "Rotate" hides the alignment box, and a change made to it is not written back.
  editor.ControlType = QStringLiteral("Rotate");
  editor.load();
  EXPECT_TRUE(editor.alignBox()->isHidden());
  editor.alignBox()->setCurrentIndex(0);
  editor.sizeBox()->setEditText(QStringLiteral("20"));
  editor.validate();
  EXPECT_EQ(model.find(QStringLiteral("Texte"))->font.size, 20);
  EXPECT_EQ(model.find(QStringLiteral("Texte"))->alignment, TextAlign::Center);

  // A name the model does not hold makes load() report exactly one error, tagged with the form and
  // "Form_Load".
  frmTextEdit lost;
  lost.EditCaption = {&model, QStringLiteral("Absent")};
  lost.load();
  ASSERT_EQ(caughtErrors().size(), 1u);
  EXPECT_EQ(caughtErrors()[0].object, QStringLiteral("frmTextEdit"));
  EXPECT_EQ(caughtErrors()[0].procedure, QStringLiteral("Form_Load"));
}

class DoubleClickTest : public DesignTest {
 protected:
  // Double-clicks an element of the designer's canvas at a point (twips, whole pixels).
  static void doubleClick(CoverDesigner &d, QPointF twips) {
    // Element positions are in twips; dividing by kTwipsPerPixel gives canvas pixels.
    const QPointF at = twips / kTwipsPerPixel;
    // The same press, release, double-click, release sequence that Qt delivers for a real
    // double-click.
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                           QEvent::MouseButtonRelease}) {
      // The left button is held for the press and the double-click, and released for both
      // releases.
      const bool down = t != QEvent::MouseButtonRelease;
      QMouseEvent e(t, at, d.canvas()->mapToGlobal(at), Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton,
                    Qt::NoModifier);
      QApplication::sendEvent(d.canvas(), &e);
    }
  }
  // Opens the static text's editor, types `text` and closes it by "Valider" or the close box.
  static void editStatic(CoverDesigner &d, const QString &text, bool validate = true) {
    // The handler is registered before the double-click because the editor is shown while that
    // double-click is being handled.
    WhenShown<frmTextEdit>([text, validate](frmTextEdit &editor) {
      editor.textEdit()->setPlainText(text);
      if (validate) editor.validate();
      else editor.reject();
    });
    const CoverElement *e = d.cover().find(QStringLiteral("CovBackText10"));
    doubleClick(d, e->rect().center());
  }
};

TEST_F(DoubleClickTest, TheStaticTextIsKeptEvenWhenSetBackToTheDefault) {
  addFilm(QStringLiteral("S"), QStringLiteral("Stat"));
  const QString kSetting = QStringLiteral("StatText");
  struct Case {
    const char *typed;
    bool validate;
    const char *stored;
  } cases[] = {
      {"Jaquette de Paul & Marie", true, "Jaquette de Paul && Marie"},
      // Set back to the default: stored, so the former text does not come back.
      {"Champ statique : double cliquez ici !", true, "Champ statique : double cliquez ici !"},
      {"Ligne une\nLigne deux", true, "Ligne une\nLigne deux"},
      {"", true, ""},
      // Closed by its close box: the caption is unchanged, and kept.
      {"ignoré", false, "Avant"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.typed);
    // Each case starts from the stored text "Avant", so the close-box case can prove that nothing
    // is written.
    SetParamInRegistry(kSetting, QStringLiteral("Avant"));
    CoverDesigner d(kCoverDvd272x182);
    d.IDMC = QStringLiteral("S");
    ASSERT_TRUE(d.load());
    d.findChild<QCheckBox *>(QStringLiteral("CheckStat"))->setChecked(true);
    editStatic(d, QString::fromUtf8(c.typed), c.validate);
    // Validating stores the text with ampersands doubled, including the default text and an empty
    // one; the close box leaves "Avant".
    EXPECT_EQ(GetParamInRegistry(kSetting), QString::fromUtf8(c.stored));
  }
  // A multi-line static text comes back with its line breaks and grows to hold them.
  CoverDesigner d(kCoverDvd275x185);
  d.IDMC = QStringLiteral("S");
  SetParamInRegistry(kSetting, QStringLiteral("Ligne une\nLigne deux"));
  ASSERT_TRUE(d.load());
  const CoverElement *e = d.cover().find(QStringLiteral("CovBackText10"));
  EXPECT_EQ(e->caption, QStringLiteral("Ligne une\nLigne deux"));
  // Two stored lines make the element taller than twice 180.
  EXPECT_GT(e->height, 2 * 180);
}

TEST_F(DoubleClickTest, LabelsOpenAsCaptionsAndTheSpineAsRotated) {
  addFilm(QStringLiteral("D"), QStringLiteral("Double"));
  CoverDesigner d(kCoverDvd272x182);
  d.IDMC = QStringLiteral("D");
  ASSERT_TRUE(d.load());
  struct Case {
    const char *element;
    const char *type;
  } cases[] = {{"CovBackText1", "Caption"}, {"CovFrontTitle", "Caption"}, {"CovTrancheTitle", "Rotate"}};
  for (const Case &c : cases) {
    QString seen;
    WhenShown<frmTextEdit>([&seen](frmTextEdit &editor) {
      seen = editor.ControlType;
      editor.textEdit()->setPlainText(QStringLiteral("Nouveau & titre"));
      editor.validate();
    });
    // Clicks the centre of the element's window rectangle, so each label is hit whatever its size.
    doubleClick(d, d.cover().windowRect(QLatin1String(c.element)).center());
    EXPECT_EQ(seen, QLatin1String(c.type)) << c.element;
    EXPECT_EQ(d.cover().find(QLatin1String(c.element))->caption, QStringLiteral("Nouveau && titre"));
  }
  // The poster's front has no double-click.
  const CoverElement before = *d.cover().find(QStringLiteral("CovBackText1"));
  doubleClick(d, {9000, 7000});
  // A double-click on the front leaves the back text's caption as it was.
  EXPECT_EQ(d.cover().find(QStringLiteral("CovBackText1"))->caption, before.caption);
}

}  // namespace
}  // namespace tn::test
