#pragma once
#include <QString>

#include <memory>

#include "imaging/ImagingError.h"
#include "imaging/MemDC.h"

namespace tn {

// The thumbnail of one picture file, as a file manager shows it: the picture scaled down to fit
// DesiredWidth x DesiredHeight with its aspect kept (a smaller picture keeps its size),
// transparent parts on white.
//
//   cThumbnailGenerator thumbs;            // 200 x 200
//   thumbs.setFILENAME(path);
//   ImagingError error;
//   if (auto surface = thumbs.GetThumbnail(&error)) list.add(surface->Picture());
//   else if (error.number) report(error);  // otherwise the file is not there: skip it
class cThumbnailGenerator {
 public:
  int Options() const { return options_; }
  void setOptions(int eOptions) { options_ = eOptions; }
  int DesiredWidth() const { return width_; }
  void setDesiredWidth(int lWidth) { width_ = lWidth; }
  int DesiredHeight() const { return height_; }
  void setDesiredHeight(int lHeight) { height_ = lHeight; }
  QString FILENAME() const { return fileName_; }
  void setFILENAME(const QString &sFileName) { fileName_ = sFileName; }

  // A new surface holding the thumbnail of FILENAME. Null, with error->number 0, when its folder
  // holds no visible entry of exactly that name (a missing file, a hidden one, a name that
  // differs in case). Null with an error (when given) when the thumbnail cannot be made:
  //  45001 a path without a folder; 45002 a folder that does not exist; 45003 one that is not
  //  a folder; 45004 one that cannot be read; 45005 an entry that is not a picture;
  //  45006 a picture that cannot be opened; 45007 one that cannot be decoded;
  //  45008 a desired size without pixels.
  std::unique_ptr<pcMemDC> GetThumbnail(ImagingError *error = nullptr) const;

  // Flags of the former shell extractor (offline, screen, no border), kept for callers that
  // set them; the thumbnail does not depend on them.
  static constexpr int kDefaultOptions = 296;

 private:
  int options_ = kDefaultOptions;
  int width_ = 200;
  int height_ = 200;
  QString fileName_;
};

}  // namespace tn
