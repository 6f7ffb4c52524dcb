// Effects on the front poster, "Rétablir", and the spine thumbnail.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QMouseEvent>

#include "DesignFixture.h"
#include "design/CoverDesigner.h"
#include "design/ToolWidgets.h"

namespace tn::test {
namespace {

// Fixture with film FX and its poster written to disk. stored holds that poster as RGB32, so
// comparisons with front() and thumbnail() are pixel-for-pixel in one format.
class PosterEffectsTest : public DesignTest {
 protected:
  QImage stored;
  void SetUp() override {
    DesignTest::SetUp();
    addFilm(QStringLiteral("FX"), QStringLiteral("Effets"));
    stored = writePoster(QStringLiteral("FX")).convertToFormat(QImage::Format_RGB32);
  }
  // Gives a null image when the front element has no picture; the tests use this to tell that the
  // front was emptied.
  static QImage front(CoverDesigner &d) {
    const auto &pic = d.cover().find(QStringLiteral("CovFrontImg"))->picture;
    return pic ? pic->convertToFormat(QImage::Format_RGB32) : QImage();
  }
  // Reads the picture without a null check, so it is only used on films whose poster loaded.
  static QImage thumbnail(CoverDesigner &d) {
    return d.cover().find(QStringLiteral("CovTrancheImg"))->picture->convertToFormat(QImage::Format_RGB32);
  }
  // A failed ASSERT here returns from this helper only; the calling test goes on.
  static void clickLink(CoverDesigner &d, const char *name) {
    ToolLink *link = d.findChild<ToolLink *>(QLatin1String(name));
    ASSERT_NE(link, nullptr) << name;
    link->click();
  }
  // A left click of the canvas at a point of the window, in twips.
  static void clickCanvas(CoverDesigner &d, QPointF twips) {
    // Twips are divided by kTwipsPerPixel to get canvas pixels. A press with the left button held,
    // then a release with no button held, are sent straight to the canvas.
    const QPointF at = twips / kTwipsPerPixel;
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(type, at, d.canvas()->mapToGlobal(at), Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(d.canvas(), &e);
    }
  }
};

TEST_F(PosterEffectsTest, EffectsAccumulateAndRestoreGivesTheFilesPixels) {
  CoverDesigner d(kCoverDvd275x185);
  d.IDMC = QStringLiteral("FX");
  ASSERT_TRUE(d.load());
  ASSERT_EQ(front(d), stored);

  clickLink(d, "EffetNegatif");
  const QImage negative = front(d);
  // Negative maps each channel c to 255 - c; a stored pixel of (200,30,40) becomes (55,225,215).
  EXPECT_EQ(negative.pixelColor(5, 5), QColor(255 - 200, 255 - 30, 255 - 40));
  clickLink(d, "EffetNegatif");
  EXPECT_EQ(front(d), stored);  // twice gives the picture back

  // Each effect acts on the current front, on top of the ones before, so each must change it
  // again.
  for (const char *link : {"EffetFlou", "EffetGris", "EffetRelief", "EffetGravure", "EffetAdoucir", "EffetNegatif"}) {
    const QImage before = front(d);
    clickLink(d, link);
    EXPECT_NE(front(d), before) << link;
  }
  EXPECT_EQ(thumbnail(d), stored);  // the thumbnail never shows an effect

  clickLink(d, "AnnulerEffet");
  EXPECT_EQ(front(d), stored);
  // Restoring also sets the element's tag back to the poster file's path.
  EXPECT_EQ(d.cover().find(QStringLiteral("CovFrontImg"))->tag, PosterFile(QStringLiteral("FX")));
  EXPECT_TRUE(caughtErrors().empty());
}

TEST_F(PosterEffectsTest, RestoreAfterThePosterWentEmptiesTheFrontAndAnUnreadableFileIsReported) {
  CoverDesigner d(kCoverDvdSlim);
  d.IDMC = QStringLiteral("FX");
  ASSERT_TRUE(d.load());
  clickLink(d, "EffetGris");

  // Non-image bytes in the poster file make the restore fail. It is reported once under the
  // window's name and the click handler, and the grey front is left as it was.
  QFile file(PosterFile(QStringLiteral("FX")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write("abimé");
  file.close();
  const QImage grey = front(d);
  clickLink(d, "AnnulerEffet");
  EXPECT_EQ(front(d), grey);  // kept as it was
  ASSERT_EQ(caughtErrors().size(), 1u);
  EXPECT_EQ(caughtErrors()[0].object, QStringLiteral("frmCoverDesignDVD_Slim"));
  EXPECT_EQ(caughtErrors()[0].procedure, QStringLiteral("AnnulerEffet_Click"));

  // With the file gone, the restore empties the front and hides the front title, but the tag still
  // names the file.
  ASSERT_TRUE(QFile::remove(PosterFile(QStringLiteral("FX"))));
  clickLink(d, "AnnulerEffet");
  EXPECT_TRUE(front(d).isNull());
  EXPECT_FALSE(d.cover().find(QStringLiteral("CovFrontTitle"))->visible);
  EXPECT_EQ(d.cover().find(QStringLiteral("CovFrontImg"))->tag, PosterFile(QStringLiteral("FX")));
  // An effect on an empty front changes nothing and adds no error.
  clickLink(d, "EffetFlou");  // nothing to change, no message
  EXPECT_EQ(caughtErrors().size(), 1u);
}

TEST_F(PosterEffectsTest, WithoutPosterTheEffectsDoNothing) {
  addFilm(QStringLiteral("NOPE"), QStringLiteral("Sans"));
  CoverDesigner d(kCoverDvd272x182);
  d.IDMC = QStringLiteral("NOPE");
  ASSERT_TRUE(d.load());
  // A poster that appears after loading is not picked up: both the restore and the effect leave
  // the front empty.
  writePoster(QStringLiteral("NOPE"));  // appears after the opening
  clickLink(d, "AnnulerEffet");
  clickLink(d, "EffetNegatif");
  EXPECT_TRUE(front(d).isNull());
}

// The same click on the thumbnail is tried in two DVD designers. Only the 272 designer unchecks
// CheckVignette and hides the thumbnail container. Checking the box again shows the container, and
// the thumbnail still equals the stored poster.
TEST_F(PosterEffectsTest, ThumbnailClickHidesItOnlyInThe272Designer) {
  for (CoverType m : {kCoverDvd272x182, kCoverDvd275x185}) {
    CoverDesigner d(m);
    d.IDMC = QStringLiteral("FX");
    ASSERT_TRUE(d.load());
    QCheckBox *vignette = d.findChild<QCheckBox *>(QStringLiteral("CheckVignette"));
    const QPointF thumb = d.cover().windowRect(QStringLiteral("CovTrancheImg")).center();
    // Confirms that the click point lands on the thumbnail element, so a failure cannot come from
    // missing it.
    ASSERT_EQ(d.canvas()->elementAt((thumb / kTwipsPerPixel).toPoint()), QStringLiteral("CovTrancheImg"));
    clickCanvas(d, thumb);
    const bool hides = m == kCoverDvd272x182;
    EXPECT_EQ(vignette->isChecked(), !hides);
    EXPECT_EQ(d.cover().find(QStringLiteral("CovTrancheImgContainer"))->visible, !hides);
    vignette->setChecked(true);
    EXPECT_TRUE(d.cover().find(QStringLiteral("CovTrancheImgContainer"))->visible);
    EXPECT_EQ(thumbnail(d), stored);
  }
}

}  // namespace
}  // namespace tn::test
