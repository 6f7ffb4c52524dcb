/*
 * Sets a window's icon from an image file whose format is found from its content, giving the icon
 * a 16-pixel version alongside the full image.
 */
#include "core/IcoManager.h"

#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QWidget>

#include "core/CatchErrors.h"
#include "core/Paths.h"

namespace tn {

std::int16_t SetFormIcon(QWidget *window, const QString &iconFile) {
  if (!window) {
    CatchErrors(QStringLiteral("IcoManager"), QStringLiteral("91"),
                QStringLiteral("Variable objet non définie"), QStringLiteral("SetFormIcon"), iconFile);
    return 0;
  }
  QImageReader reader(iconFile);
  // The format comes from the bytes, since a ".res" name says nothing of it.
  reader.setDecideFormatFromContent(true);
  const QImage image = reader.read();
  if (image.isNull()) return 0;
  QIcon icon(QPixmap::fromImage(image.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  // The icon holds both the scaled and the full image, so each use can pick the nearer size.
  icon.addPixmap(QPixmap::fromImage(image));
  window->setWindowIcon(icon);
  return -1;
}

std::int16_t SetFormIconRes(QWidget *window, const QString &name) {
  const QString folder = RessourcesFolder();
  // The name is appended to the folder text as it stands, with no separator added.
  const QString file = folder + name + QStringLiteral(".res");
  if (!QFileInfo(folder).isDir() || !QFileInfo(file).isFile()) return 0;
  return SetFormIcon(window, file);
}

}  // namespace tn
