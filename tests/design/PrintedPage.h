#pragma once
// A printed PDF as the tests measure it: one page, A4 in the expected orientation,
// rasterised with pdftoppm at 300 dpi, and the box of the pixels of one colour on it.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/TestEnvironment.h"

namespace tn::test {

constexpr int kPageDpi = 300;
constexpr double kTwipsPerPageDot = 1440.0 / kPageDpi;

// The page of `pdf` (named `name` among the artifacts, kept in NORVANE_ARTIFACTS when set),
// checked to be one A4 page, rasterised.
inline QImage RasterisedPage(const QString &pdf, const QString &name, bool portrait) {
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
  raster.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kPageDpi), QStringLiteral("-singlefile"),
                                            pdf, home() + QLatin1Char('/') + name});
  EXPECT_TRUE(raster.waitForFinished(60000));
  EXPECT_EQ(raster.exitCode(), 0) << "pdftoppm (poppler-utils) is needed";
  return QImage(home() + QLatin1Char('/') + name + QStringLiteral(".ppm"));
}

// The box, in twips from the page's corner, of the pixels near one colour within a band of
// columns (twips); empty when there is none.
inline QRectF ColourBounds(const QImage &page, const QColor &colour, double fromX = 0, double toX = 1e9) {
  auto near = [&](QRgb c) {
    return std::abs(qRed(c) - colour.red()) < 60 && std::abs(qGreen(c) - colour.green()) < 60 &&
           std::abs(qBlue(c) - colour.blue()) < 60;
  };
  int left = page.width(), right = -1, top = page.height(), bottom = -1;
  const int x0 = std::max(0, int(fromX / kTwipsPerPageDot)), x1 = std::min(page.width(), int(toX / kTwipsPerPageDot));
  for (int y = 0; y < page.height(); ++y) {
    const QRgb *line = reinterpret_cast<const QRgb *>(page.constScanLine(y));
    for (int x = x0; x < x1; ++x)
      if (near(line[x])) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  }
  if (right < 0) return {};
  return QRectF(left * kTwipsPerPageDot, top * kTwipsPerPageDot, (right - left + 1) * kTwipsPerPageDot,
                (bottom - top + 1) * kTwipsPerPageDot);
}

}  // namespace tn::test
