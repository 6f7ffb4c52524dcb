#pragma once
// The maker's online record service: its addresses, the search query and the reading of its
// answers. The host is the maker's web server (the setting "MakerServer").

#include <QString>
#include <QStringList>

#include <vector>

namespace tn {

inline const QString kRecordServicePath = QStringLiteral("/outils/produits/zdx/");

// The service's address of a page ("listegenres.php", "rechfilms.php?..."); empty when the
// server setting is not a plain host.
QString RecordServiceUrl(const QString &page);
// The address of a record file; empty for a name that IsRecordFileName refuses.
QString RecordFileUrl(const QString &fileName);

// A value for a path segment or a query: the unreserved characters (letters, digits, "-._~")
// stay, every other byte of its Windows-1252 form is percent-encoded.
QString PercentEncodeWin1252(const QString &name);

// A record file's name as an answer gives it may become part of an address only when it is
// one plain name: not empty, not "." or "..", no "/", "\" or control character.
bool IsRecordFileName(const QString &fileName);

// A search text as the service expects it: "é", "è", "ê", "à", "ç", "ù", "â" and "û", in
// either case, lose their accent, then the whole text is upper-cased.
QString FoldSearchText(const QString &text);

// What the user asked for, fields already folded; empty fields are left out.
struct RecordSearch {
  bool restricted = false;  // the section of films for adults
  QString titre, genre, acteur, realisateur, pays;
};
// "?etat=1" ("?etat=2" for the restricted section) then "&titre=", "&genre=", "&acteur=",
// "&realisateur=", "&nationalite=" with each value percent-encoded.
QString RecordSearchQuery(const RecordSearch &search);

// A genre or country list: the texts before each "<br>" (any case), taken as they stand;
// what follows the last one is dropped.
QStringList ParseListAnswer(const QString &answer);

struct RecordLink {
  QString fileName;
  QString title;  // as the page gives it
};
struct SearchAnswer {
  std::vector<RecordLink> links;
  // A marker without its ">" and "</a>" after it: the page is broken there, and the links
  // before it are all there is.
  bool broken = false;
};
// The links "<a href = uploads/<file>><title></a>" of a search page, in order (the marker
// in any case). A link whose file name IsRecordFileName refuses is left out.
SearchAnswer ParseSearchAnswer(const QString &page);

}  // namespace tn
