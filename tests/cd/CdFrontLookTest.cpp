// The front insert's background (plain or gradient), cut marks and poster effects, seen
// on the window's capture.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>

#include "cd/CdInserts.h"
#include "controls/TilkGradient.h"
#include "design/ColorChoosers.h"
#include "design/ColorSwatch.h"
#include "design/CoverDesigner.h"
#include "design/DesignFixture.h"
#include "design/PrintFunctions.h"

namespace tn::test {
namespace {

// Each test gets a front insert designer already loaded for film "F", whose poster file is written
// first so that load() finds it.
class CdFrontLookTest : public DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    addFilm(QStringLiteral("F"), QStringLiteral("Façade"));
    poster = writePoster(QStringLiteral("F"));
    // The designer is built only after the film row and the poster exist, because load() reads
    // both.
    front = std::make_unique<CoverDesigner>(CdFrontRecord());
    front->IDMC = QStringLiteral("F");
    ASSERT_TRUE(front->load());
  }
  QImage grab() const {
    // Draws the cover model at the record's client size over its background, giving the pixels the
    // window would show.
    return GrabFormClient(front->cover(), front->record().cover.clientSize, front->record().background);
  }
  // "Couleur de fond" answered in the chooser: a gradient from `from` to `to`, or a plain `from`.
  void chooseBackground(bool gradient, QColor from, QColor to = {}) {
    // The colour chooser opens modally when ShowColor runs, so its answers are queued first. The
    // timer fills in the plain swatch and both ends of the gradient preview, and then applies
    // whichever option was ticked.
    QTimer::singleShot(0, [=] {
      for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *chooser = qobject_cast<frmSelectColor *>(w); chooser && chooser->isVisible()) {
          (gradient ? chooser->gradientOption() : chooser->plainOption())->setChecked(true);
          chooser->plainSwatch()->setColor(fromQColor(from));
          chooser->preview()->setColor_From(fromQColor(from));
          chooser->preview()->setColor_To(fromQColor(to));
          chooser->apply();
        }
    });
    front->run({ToolAction::Behaviour, QStringLiteral("ShowColor")});
  }

  QImage poster;
  std::unique_ptr<CoverDesigner> front;
};

// The tolerance of 30 per channel absorbs the blending of edges and gradients in the capture.
bool near(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) < 30 && std::abs(a.green() - b.green()) < 30 && std::abs(a.blue() - b.blue()) < 30;
}

TEST_F(CdFrontLookTest, GradientFillsInsideTheCutLineAndPlainColourHidesIt) {
  // The background square's outline runs at pixels 1 and 457 across, 3 down; the probes
  // lie on a row above the poster frame.
  const int y = 10, left = 1, right = 457;
  // Red, blue and green each differ from black and from one another by far more than the tolerance
  // of 30 per channel.
  const QColor red(220, 0, 0), blue(0, 0, 220), green(0, 180, 0);
  struct Case {
    bool gradient;
    QColor at2, at456;
  } cases[] = {{true, red, blue}, {false, green, green}};
  // Both cases run on the same designer, so the plain case also shows that choosing a plain colour
  // hides the gradient the first case left visible.
  for (const Case &c : cases) {
    chooseBackground(c.gradient, c.gradient ? red : green, blue);
    EXPECT_EQ(front->cover().find(QStringLiteral("Degrade"))->visible, c.gradient);
    const QImage shot = grab();
    EXPECT_TRUE(near(shot.pixelColor(left, y), Qt::black)) << c.gradient;
    EXPECT_TRUE(near(shot.pixelColor(right, y), Qt::black)) << c.gradient;
    // One pixel inside each outline: for the gradient, red on the left and blue on the right; for
    // the plain colour, green on both sides.
    EXPECT_TRUE(near(shot.pixelColor(left + 1, y), c.at2)) << c.gradient;
    EXPECT_TRUE(near(shot.pixelColor(right - 1, y), c.at456)) << c.gradient;
  }
}

TEST_F(CdFrontLookTest, CutMarkItemsTickOneStyleOfTheBackgroundAlone) {
  QMenu *menu = front->cutMarkMenu();
  auto item = [&](const char *name) { return menu->findChild<QAction *>(QLatin1String(name)); };
  // Builds four characters in the fixed order Trt, Pt, Plein, Aucun. For example, "..x." means
  // only Plein is ticked.
  auto ticks = [&] {
    QString t;
    for (const char *n : {"MenuDecoupesTypeTrt", "MenuDecoupesTypePt", "MenuDecoupesTypePlein", "MenuDecoupesTypeAucun"})
      t += item(n)->isChecked() ? QLatin1Char('x') : QLatin1Char('.');
    return t;
  };
  // The designer opens with Plein ticked.
  EXPECT_EQ(ticks(), QStringLiteral("..x."));
  EXPECT_EQ(item("MenuDecoupesCouleurs")->text(), QStringLiteral("Couleur..."));
  const struct {
    const char *item, *ticks;
    int style;
  } steps[] = {{"MenuDecoupesTypeTrt", "x...", 2}, {"MenuDecoupesTypeAucun", "...x", 0}, {"MenuDecoupesTypePt", ".x..", 3},
               {"MenuDecoupesTypePlein", "..x.", 1}};
  // Trt sets style 2, Aucun 0, Pt 3 and Plein 1. Each item is triggered once, ending back at the
  // opening Plein, and exactly one tick must follow each step.
  for (const auto &s : steps) {
    item(s.item)->trigger();
    EXPECT_EQ(ticks(), QLatin1String(s.ticks)) << s.item;
    EXPECT_EQ(front->cover().find(QStringLiteral("ShapeFond"))->borderStyle, s.style) << s.item;
    // The poster frame keeps its own line.
    EXPECT_EQ(front->cover().find(QStringLiteral("PictureImageContainer"))->borderStyle, 1);
  }
}

TEST_F(CdFrontLookTest, EffectsComposeAndRestoreGivesBackTheFilesPixels) {
  // Converting to RGB32 makes the comparison independent of the format the picture was loaded or
  // processed in.
  auto picture = [&] { return front->cover().find(QStringLiteral("ImagePicture"))->picture->convertToFormat(QImage::Format_RGB32); };
  const QImage file = poster.convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(picture(), file);
  // Effect 12 and then effect 2 must each change the picture, and the result must differ from both
  // the grey one and the file: the second effect works on the first's output.
  front->run({ToolAction::Effect, {}, 12});
  const QImage grey = picture();
  front->run({ToolAction::Effect, {}, 2});
  EXPECT_NE(picture(), grey);
  EXPECT_NE(picture(), file);
  // Restoring reloads the poster file itself. The element's tag names that file, which is
  // PosterFile of the film's key.
  front->run({ToolAction::RestorePoster});
  EXPECT_EQ(picture(), file);
  EXPECT_EQ(front->cover().find(QStringLiteral("ImagePicture"))->tag, PosterFile(QStringLiteral("F")));
  // A poster deleted meanwhile leaves the frame empty.
  QFile::remove(PosterFile(QStringLiteral("F")));
  // With the file gone, restoring leaves no picture at all rather than keeping the affected one.
  front->run({ToolAction::RestorePoster});
  EXPECT_EQ(front->cover().find(QStringLiteral("ImagePicture"))->picture, nullptr);
}

}  // namespace
}  // namespace tn::test
