/*
 * Keeps comments, ratings and counters in SQLite through four statements that open prepares once.
 * Each write takes the mutex, binds its values and leaves stepping and resetting to run; comments
 * has its own loop because it gets rows back. All callers share the statements, so binding,
 * stepping and resetting must stay under one lock. db_ is null until open succeeds, and the data
 * methods then return false. open takes no lock itself, so it must finish before other threads use
 * the store.
 */
#include "tools/server/comment_store.h"

#include <sqlite3.h>

#include <filesystem>

namespace tvserver {

namespace {

// Run at each open; existing tables keep their rows and also their columns, so a column added here
// would not reach an older database. The index delivers one resource's comments already in id
// order, and the counters' primary key is what the ON CONFLICT clause of the counting statement
// needs.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS comments ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " resource_id INTEGER NOT NULL,"
    " comment_text TEXT NOT NULL,"
    " stars INTEGER NOT NULL,"
    " author TEXT NOT NULL,"
    " approved INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS comments_by_resource ON comments(resource_id, id);"
    "CREATE TABLE IF NOT EXISTS ratings ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " resource_id INTEGER NOT NULL,"
    " stars INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS counters ("
    " resource_id INTEGER NOT NULL,"
    " kind TEXT NOT NULL,"
    " count INTEGER NOT NULL,"
    " PRIMARY KEY (resource_id, kind));";

// SQLite returns a null pointer for NULL, which std::string must not be given. The text is copied
// because the pointer is valid only until the next step or reset.
std::string column(sqlite3_stmt* st, int i) {
  const unsigned char* t = sqlite3_column_text(st, i);
  return t != nullptr ? std::string(reinterpret_cast<const char*>(t)) : std::string();
}

// SQLITE_TRANSIENT makes SQLite take its own copy, so `s` need not outlive the call. An empty
// string is bound as empty text, not NULL, and so satisfies the NOT NULL columns.
void bindText(sqlite3_stmt* st, int i, const std::string& s) {
  sqlite3_bind_text(st, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

}  // namespace

CommentStore::~CommentStore() {
  // Statements go first, because sqlite3_close refuses to close a connection that still has some.
  // Finalizing null does nothing, so a store that was never opened is fine here.
  for (sqlite3_stmt* st : {insertComment_, insertRating_, bumpCounter_, selectComments_}) sqlite3_finalize(st);
  if (db_ != nullptr) sqlite3_close(db_);
}

bool CommentStore::open(const std::string& file, std::string& error) {
  std::error_code ec;
  const std::filesystem::path p(file);
  // The error code keeps this from throwing; if the folder could not be made, the open below fails
  // and reports it. A bare file name has no parent to create.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    // A failed open usually still leaves a handle, which holds the message and must be closed; it
    // is null only when memory ran out.
    error = "cannot open the comment database " + file + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  // Waits up to two seconds for another connection's lock before a statement fails as busy.
  sqlite3_busy_timeout(db_, 2000);
  char* msg = nullptr;
  // The chain stops at the first failure and leaves the later statements null. In the counter
  // statement a first call inserts 1 and later ones add 1, so three calls give 3.
  const bool ok =
      sqlite3_exec(db_, kSchema, nullptr, nullptr, &msg) == SQLITE_OK &&
      sqlite3_prepare_v2(db_,
                         "INSERT INTO comments (resource_id, comment_text, stars, author, approved) "
                         "VALUES (?1, ?2, ?3, ?4, ?5)",
                         -1, &insertComment_, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db_, "INSERT INTO ratings (resource_id, stars) VALUES (?1, ?2)", -1, &insertRating_,
                         nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db_,
                         "INSERT INTO counters (resource_id, kind, count) VALUES (?1, ?2, 1) "
                         "ON CONFLICT (resource_id, kind) DO UPDATE SET count = count + 1",
                         -1, &bumpCounter_, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db_,
                         "SELECT id, resource_id, comment_text, stars, author, approved FROM comments "
                         "WHERE resource_id = ?1 ORDER BY id LIMIT ?2 OFFSET ?3",
                         -1, &selectComments_, nullptr) == SQLITE_OK;
  if (!ok) {
    // msg is set only by sqlite3_exec; a failed prepare leaves its text in the connection, which
    // must be read before the cleanup.
    error = "cannot set up the comment database " + file + ": " + (msg ? msg : sqlite3_errmsg(db_));
    sqlite3_free(msg);
    // Pointers to the members, so that they really become null; otherwise the destructor would
    // finalize them a second time.
    for (sqlite3_stmt** st : {&insertComment_, &insertRating_, &bumpCounter_, &selectComments_}) {
      sqlite3_finalize(*st);
      *st = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  return true;
}

// Expects the lock held and the values bound. The reset makes the statement ready for new
// bindings, which SQLite refuses on one that has been stepped and not reset; it happens after a
// failure too.
bool CommentStore::run(sqlite3_stmt* st) {
  const bool ok = sqlite3_step(st) == SQLITE_DONE;
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  return ok;
}

bool CommentStore::addComment(int64_t resourceId, const std::string& text, int stars, const std::string& author,
                              int approved) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (db_ == nullptr) return false;
  sqlite3_bind_int64(insertComment_, 1, resourceId);
  bindText(insertComment_, 2, text);
  sqlite3_bind_int(insertComment_, 3, stars);
  bindText(insertComment_, 4, author);
  sqlite3_bind_int(insertComment_, 5, approved);
  return run(insertComment_);
}

bool CommentStore::addRating(int64_t resourceId, int stars) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (db_ == nullptr) return false;
  sqlite3_bind_int64(insertRating_, 1, resourceId);
  sqlite3_bind_int(insertRating_, 2, stars);
  return run(insertRating_);
}

bool CommentStore::count(int64_t resourceId, const std::string& kind) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (db_ == nullptr) return false;
  sqlite3_bind_int64(bumpCounter_, 1, resourceId);
  bindText(bumpCounter_, 2, kind);
  return run(bumpCounter_);
}

bool CommentStore::comments(int64_t resourceId, int limit, int offset, std::vector<StoredComment>& out) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Cleared before the check, so a closed store also leaves an empty list.
  out.clear();
  if (db_ == nullptr) return false;
  sqlite3_bind_int64(selectComments_, 1, resourceId);
  sqlite3_bind_int(selectComments_, 2, limit);
  sqlite3_bind_int(selectComments_, 3, offset);
  int rc;
  // With ids 1 to 5 for a resource, limit 2 and offset 2 give 3 and 4. The loop ends on the first
  // code other than a row.
  while ((rc = sqlite3_step(selectComments_)) == SQLITE_ROW) {
    StoredComment c;
    c.id = sqlite3_column_int64(selectComments_, 0);
    c.resourceId = sqlite3_column_int64(selectComments_, 1);
    c.text = column(selectComments_, 2);
    c.stars = sqlite3_column_int(selectComments_, 3);
    c.author = column(selectComments_, 4);
    c.approved = sqlite3_column_int(selectComments_, 5);
    out.push_back(std::move(c));
  }
  sqlite3_reset(selectComments_);
  sqlite3_clear_bindings(selectComments_);
  // Anything but SQLITE_DONE means the read broke off; `out` then holds the rows read so far.
  return rc == SQLITE_DONE;
}

}  // namespace tvserver
