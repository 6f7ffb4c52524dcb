/*
 * Gives the fuzz targets their shared groundwork: a scratch folder under HOME, helpers that write
 * an input to a file, read a file back or list a folder, and a throwaway data folder with a film
 * database of the program's schema. Seams swaps in canned message boxes, instant waits and an
 * error collector for one input, and its destructor puts the former ones back. fail prints and
 * aborts, and every helper calls it when it cannot set up.
 */
#include "FuzzSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>

#include "core/FilmDatabase.h"
#include "core/Startup.h"
#include "platform/Prompts.h"
#include "platform/Pump.h"

namespace tn::fuzz {

QString scratchFolder() {
  // HOME is the test's own (replay) or the run's temporary one (FuzzMain.cpp).
  const QString folder = QDir::home().filePath(QStringLiteral("fuzz-scratch"));
  // mkpath succeeds when the folder already exists, so this is cheap on every call.
  QDir().mkpath(folder);
  return folder;
}

QString scratchFile(const QString &name, const std::uint8_t *data, std::size_t size) {
  const QString path = QDir(scratchFolder()).filePath(name);
  QFile f(path);
  // fail never returns, so write never runs on a file that did not open.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) fail("scratch", QStringLiteral("cannot write ") + path);
  f.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
  return path;
}

QByteArray fileBytes(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList tree(const QString &folder) {
  QStringList entries;
  const QDir root(folder);
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QFileInfo info(path);
    // Relative paths let trees of different roots be compared. Only real folders get "/", so a
    // link to a folder is listed like a file.
    entries << root.relativeFilePath(path) + (info.isDir() && !info.isSymLink() ? QStringLiteral("/") : QString());
  }
  // QDirIterator gives no fixed order; sorting makes two listings comparable.
  entries.sort();
  return entries;
}

QString freshFolder(const QString &name) {
  const QString folder = QDir(scratchFolder()).filePath(name);
  // Emptied first so entries left by an earlier input cannot show in this one's tree.
  QDir(folder).removeRecursively();
  if (!QDir().mkpath(folder)) fail("scratch", QStringLiteral("cannot make ") + folder);
  return folder;
}

namespace {

// Every message box returns the fixed answer and every input box is cancelled; both add to shown.
class AnsweringPrompts final : public Prompts {
 public:
  explicit AnsweringPrompts(int answer) : answer_(answer) {}
  int message(QWidget *, const QString &, int, const QString &) override {
    ++shown;
    return answer_;
  }
  std::optional<QString> input(QWidget *, const QString &, const QString &, const QString &) override {
    ++shown;
    return std::nullopt;
  }
  int shown = 0;

 private:
  int answer_;
};

}  // namespace

struct Seams::State {
  AnsweringPrompts *prompts = nullptr;
  std::vector<CaughtError> errors;
  std::unique_ptr<Prompts> formerPrompts;
  std::unique_ptr<Pump> formerPump;
  ErrorReporter formerReporter;
};

Seams::Seams(int answer) : state_(std::make_unique<State>()) {
  auto prompts = std::make_unique<AnsweringPrompts>(answer);
  // The raw pointer is taken before ownership moves into setPrompts, so prompts() can still read
  // the count.
  state_->prompts = prompts.get();
  state_->formerPrompts = setPrompts(std::move(prompts));
  state_->formerPump = setPump(std::make_unique<InstantPump>());
  State *s = state_.get();
  // The reporter captures the State, whose address stays fixed for the Seams' whole life.
  state_->formerReporter = setErrorReporter([s](const CaughtError &e) { s->errors.push_back(e); });
}

// Restored in the reverse order of installation.
Seams::~Seams() {
  setErrorReporter(std::move(state_->formerReporter));
  setPump(std::move(state_->formerPump));
  setPrompts(std::move(state_->formerPrompts));
}

int Seams::prompts() const { return state_->prompts->shown; }
const std::vector<CaughtError> &Seams::errors() const { return state_->errors; }

void openFilmDatabase() {
  const QString folder = QDir(scratchFolder()).filePath(QStringLiteral("data"));
  const QString path = folder + QStringLiteral("/norvane.cdb");
  // The database is reused while it is still open on this path and its file exists. A new HOME
  // gives a new path, so it is built again.
  if (AppDatabase() && AppDatabase()->path() == path && QFileInfo::exists(path)) return;
  // Closed before its folder is removed.
  DBClose();
  QDir(folder).removeRecursively();
  for (const char *sub : {"/Images", "/Templates"})
    if (!QDir().mkpath(folder + QLatin1String(sub))) fail("scratch", QStringLiteral("cannot make ") + folder);
  SetDataFolder(folder);
  {
    auto db = Database::create(path);
    if (!db || !CreateFilmSchema(*db)) fail("scratch", QStringLiteral("cannot make the film database"));
  }
  // DBOpen returns -1 on success.
  if (DBOpen(path) != -1) fail("scratch", QStringLiteral("cannot open the film database"));
  // Targets roll back what each input did: a journal in memory spares a file per input.
  AppDatabase()->query(QStringLiteral("PRAGMA journal_mode = MEMORY"));
}

// abort skips stdio clean-up, so the message is flushed first.
void fail(const char *target, const QString &why) {
  std::fprintf(stderr, "fuzz target %s: %s\n", target, why.toUtf8().constData());
  std::fflush(stderr);
  std::abort();
}

}  // namespace tn::fuzz
