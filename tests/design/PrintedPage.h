#pragma once
// A printed PDF as the tests measure it: one page, A4 in the expected orientation,
// rasterised with pdftoppm (300 dpi unless asked otherwise), and the box of the pixels of
// one colour on it; and the fixtures of the tests that print from a designer.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "design/DesignFixture.h"
#include "design/DesignerCommands.h"
#include "design/PrintFunctions.h"
#include "support/TestEnvironment.h"

namespace tn::test {

constexpr int kPageDpi = 300;
constexpr double kTwipsPerPageDot = 1440.0 / kPageDpi;

// The resolution a page was rasterised at, kept in the image itself.
inline int PageDpi(const QImage &page) { return qRound(page.dotsPerMeterX() * 0.0254); }

// The page of `pdf` (named `name` among the artifacts, kept in NORVANE_ARTIFACTS when set),
// checked to be one A4 page, rasterised at `dpi`.
inline QImage RasterisedPage(const QString &pdf, const QString &name, bool portrait, int dpi = kPageDpi) {
  if (const QByteArray artifacts = qgetenv("NORVANE_ARTIFACTS"); !artifacts.isEmpty()) {
    const QString dir = QString::fromLocal8Bit(artifacts);
    QDir().mkpath(dir);
    QFile::remove(dir + QLatin1Char('/') + name + QStringLiteral(".pdf"));
    QFile::copy(pdf, dir + QLatin1Char('/') + name + QStringLiteral(".pdf"));
  }
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {pdf});
  EXPECT_TRUE(info.waitForFinished(30000));
  const QString out = QString::fromUtf8(info.readAllStandardOutput());
  EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << out.toStdString();
  const QString size = portrait ? QStringLiteral("Page size:\\s+595[.\\d]* x 84[12][.\\d]* pts")
                                : QStringLiteral("Page size:\\s+84[12][.\\d]* x 595[.\\d]* pts");
  EXPECT_TRUE(out.contains(QRegularExpression(size))) << out.toStdString();
  QProcess raster;
  raster.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-singlefile"),
                                            pdf, home() + QLatin1Char('/') + name});
  EXPECT_TRUE(raster.waitForFinished(60000));
  EXPECT_EQ(raster.exitCode(), 0) << "pdftoppm (poppler-utils) is needed";
  QImage page(home() + QLatin1Char('/') + name + QStringLiteral(".ppm"));
  if (!page.isNull()) {
    page.setDotsPerMeterX(qRound(dpi / 0.0254));
    page.setDotsPerMeterY(qRound(dpi / 0.0254));
  }
  return page;
}

// Prints through `press` (a click on a print button) to `name`.pdf in the test's HOME, the
// program's printer set to PDF; the page rasterised, or a null image when no PDF was written.
inline QImage PrintedToPage(const std::function<void()> &press, const QString &name, bool portrait,
                            int dpi = kPageDpi) {
  const QString pdf = home() + QLatin1Char('/') + name + QStringLiteral(".pdf");
  QFile::remove(pdf);
  ProgramPrinter().setOutputFormat(QPrinter::PdfFormat);
  ProgramPrinter().setOutputFileName(pdf);
  press();
  if (!QFileInfo::exists(pdf)) return {};
  return RasterisedPage(pdf, name, portrait, dpi);
}

// The box, in twips from the page's corner, of the pixels near one colour within a band of
// columns (twips); empty when there is none. The page is one RasterisedPage gave.
inline QRectF ColourBounds(const QImage &page, const QColor &colour, double fromX = 0, double toX = 1e9) {
  auto near = [&](QRgb c) {
    return std::abs(qRed(c) - colour.red()) < 60 && std::abs(qGreen(c) - colour.green()) < 60 &&
           std::abs(qBlue(c) - colour.blue()) < 60;
  };
  const double twipsPerDot = 1440.0 / PageDpi(page);
  int left = page.width(), right = -1, top = page.height(), bottom = -1;
  const int x0 = std::max(0, int(fromX / twipsPerDot)), x1 = std::min(page.width(), int(toX / twipsPerDot));
  for (int y = 0; y < page.height(); ++y) {
    const QRgb *line = reinterpret_cast<const QRgb *>(page.constScanLine(y));
    for (int x = x0; x < x1; ++x)
      if (near(line[x])) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  }
  if (right < 0) return {};
  return QRectF(left * twipsPerDot, top * twipsPerDot, (right - left + 1) * twipsPerDot, (bottom - top + 1) * twipsPerDot);
}

// Each edge of a measured box within `tolerance` twips of where it should be.
inline void ExpectBoxNear(const QRectF &got, const QRectF &want, double tolerance, const char *what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(got.left(), want.left(), tolerance);
  EXPECT_NEAR(got.top(), want.top(), tolerance);
  EXPECT_NEAR(got.right(), want.right(), tolerance);
  EXPECT_NEAR(got.bottom(), want.bottom(), tolerance);
}

// Printing from a designer: the designer's command hooks reset around each test, and the
// program's printer left without its output file.
class PrintTest : public DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    resetDesignerCommandHooks();
  }
  void TearDown() override {
    resetDesignerCommandHooks();
    ProgramPrinter().setOutputFileName(QString());
    DesignTest::TearDown();
  }
};

// Printing a jacket through the calibrated dialog, which answers `choice` and keeps the
// model it was asked for in `askedFor`.
class CalibratedPrintTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    designerCommandHooks().frmSelectPrinterAdv = [this](QWidget *, const QString &typeModel) {
      askedFor = typeModel;
      return choice;
    };
  }

  // A film whose poster is all one colour, so that it can be found on paper.
  static void addFilmWithPlainPoster(const QString &key, const QString &title, QSize size, const QColor &colour) {
    addFilm(key, title);
    QImage poster(size, QImage::Format_RGB32);
    poster.fill(colour);
    ASSERT_TRUE(poster.save(PosterFile(key), "PNG"));
  }

  PrintChoice choice{true, true};
  QString askedFor;
};

}  // namespace tn::test
