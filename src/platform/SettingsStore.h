#pragma once
#include <QString>

namespace tn {

// A persistent store of named texts in an INI file. Names are matched without regard to
// case (callers write "DVD172DecX" and read "DVD172DECX"), so they are folded here; a file
// written by another program, with names in their own case, is read all the same.
class SettingsStore {
 public:
  explicit SettingsStore(QString filePath) : path_(std::move(filePath)) {}

  const QString &filePath() const { return path_; }

  // The stored text; empty when the name is missing or holds something other than a text.
  QString value(const QString &name) const;

  // False when the file could not be written.
  bool setValue(const QString &name, const QString &text) const;

 private:
  QString path_;
};

}  // namespace tn
