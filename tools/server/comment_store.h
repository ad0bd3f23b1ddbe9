// Comments, ratings and counters of the comment service, kept in SQLite. Every
// statement is prepared once and bound, never built from request text.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tvserver {

struct StoredComment {
  int64_t id = 0;
  int64_t resourceId = 0;
  std::string text;
  int stars = 0;
  std::string author;
  int approved = 0;
};

class CommentStore {
 public:
  CommentStore() = default;
  ~CommentStore();
  CommentStore(const CommentStore&) = delete;
  CommentStore& operator=(const CommentStore&) = delete;

  // Opens (and creates) the database file, its folder included.
  bool open(const std::string& file, std::string& error);
  bool isOpen() const { return db_ != nullptr; }

  bool addComment(int64_t resourceId, const std::string& text, int stars, const std::string& author,
                  int approved);
  bool addRating(int64_t resourceId, int stars);
  // Adds one to the counter `kind` ("view", "like", ...) of a resource.
  bool count(int64_t resourceId, const std::string& kind);
  // The resource's comments, oldest first.
  bool comments(int64_t resourceId, int limit, int offset, std::vector<StoredComment>& out);

 private:
  bool run(sqlite3_stmt* st);
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insertComment_ = nullptr;
  sqlite3_stmt* insertRating_ = nullptr;
  sqlite3_stmt* bumpCounter_ = nullptr;
  sqlite3_stmt* selectComments_ = nullptr;
  std::mutex mutex_;
};

}  // namespace tvserver
