// The comment service's reply to a read of a point's comments, fetched by
// DBComments::GetComments (here from a local file address standing for the
// service), with packaged comments of the point in place as the point page has them.
#include "fuzz/fuzz_target.h"
#include "platform/net/urls.h"
#include "poi/db_comments.h"
#include "state/ma_service_fields.h"

TARVOLEN_FUZZ_TARGET(comments) {
  const std::string& dir = tvfuzz::scratch("comments");
  maServiceAddresses::commentServer = "file://" + dir;
  maServiceAddresses::commentSigning = "fuzzkey";
  const int rid = 1042, limit = 20, offset = 0;
  const plat::net::UrlTarget where = plat::net::classifyUrl(DBComments::readCommentsUrl(rid, limit, offset), "");
  if (where.kind != plat::net::UrlKind::LocalFile) return 0;
  tvfuzz::writeFile(where.path, data, size);
  DBComments::comments.clear();
  DBComments::comments2.clear();
  for (int id : {7, 8}) {
    DBComments::data d;
    d.id = id;
    d.comment_text = "packaged [n]comment &#39;" + std::to_string(id) + "&#39;";
    d.author = "guide";
    d.stars = 4;
    d.approved = true;
    DBComments::comments2.push_back(d);
  }
  DBComments::GetComments(rid, limit, offset);
  return 0;
}
