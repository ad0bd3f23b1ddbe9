// The comment and rating service's scripts. Every request carries "hash", the MD5
// of its payload followed by the shared key; a request whose hash does not match is
// refused. Replies to ReadComments are lines of six tab-separated fields: id,
// resource id, text, stars, author, approval.
#pragma once

#include <functional>
#include <string>

#include "tools/server/comment_store.h"
#include "tools/server/reply.h"

namespace tvserver {

class CommentService {
 public:
  explicit CommentService(std::string key) : key_(std::move(key)) {}
  bool open(const std::string& database, std::string& error) { return store_.open(database, error); }

  // `script` is the file name after the service's path ("ReadComments.php"); `param`
  // gives a decoded query value, or nothing when it is absent.
  using Params = std::function<bool(const std::string& name, std::string& value)>;
  Reply handle(const std::string& script, const Params& param);

 private:
  bool signedBy(const std::string& payload, const std::string& hash) const;
  std::string key_;
  CommentStore store_;
};

}  // namespace tvserver
