// `DBComments`, the client of the comment and rating service, and the escaping of
// comment texts on the wire.
//
// Every request is a GET of the comment server's base URL (the setting
// services.commentServer) + "/tarvolen/comments/" + script + "?" + query, signed with
// hash = MD5 hex of a payload followed by the shared key (the setting
// keys.commentSigning; the key itself is never sent). Query values are
// percent-encoded UTF-8, except the hash and the plain decimal numbers.
//
// The five counters and the offline queue sender are resumable tasks the caller
// starts on the main controller and forgets; posting and reading comments block the
// calling (main) thread for at most kWaitSeconds of real time.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/task.h"
#include "state/list_fields.h"

class DBComments : public DBCommentsFields {
 public:
  // Real-time limit of a blocking request, seconds.
  static constexpr double kWaitSeconds = 10.0;

  // Script names.
  static constexpr const char* addCommentURL = "AddAComment.php";
  static constexpr const char* ReadCommentsURL = "ReadComments.php";
  static constexpr const char* addView = "UpdateView.php";
  static constexpr const char* addLike = "UpdateLike.php";
  static constexpr const char* addMail = "UpdateMail.php";
  static constexpr const char* addPhoto = "UpdatePhoto.php";
  static constexpr const char* addTel = "UpdateTel.php";

  // MD5 of the UTF-8 bytes of `text`: 32 lower-case hex digits.
  static std::string Md5Sum(const std::string& text);
  // The address of `script` with `query` appended after "?".
  static std::string scriptUrl(const std::string& script, const std::string& query);
  // UTF-8 percent-encoding: letters, digits and "-_.~" stay, every other byte is %XX.
  static std::string escapeUrl(const std::string& value);

  // Counter requests: the address of a counter script for the point `rid`.
  static std::string counterUrl(const char* script, int rid);
  // The address of a post (after the tab / line-feed replacement and the author
  // date of AddComment, which `author` already carries).
  static std::string addCommentUrl(int rid, const std::string& comment, int star, const std::string& author,
                                   int upd);
  static std::string readCommentsUrl(int rid, int limit, int offset);

  // Counter tasks: one GET each, answer and errors ignored.
  static plat::Task AddView(int rid);
  static plat::Task AddLike(int rid);
  static plat::Task AddMail(int rid);
  static plat::Task AddPhoto(int rid);
  static plat::Task AddTel(int rid);

  // Sends each id of `off` as a view, one after the other. An id leaves `off` only
  // when its request succeeded; ids added while the task runs stay for the next
  // pass. Afterwards `fileToDelete` is deleted when `off` is empty, else rewritten
  // with what is left. `off` must outlive the task (it is intro::offViews).
  static plat::Task AddViewsOff(std::vector<int>& off, std::string fileToDelete);

  // Posts a comment and / or a rating; true when the request completed without
  // error within kWaitSeconds. upd: 0 comment with rating, 1 comment only, 2 rating
  // only; anything else is sent as 0.
  static bool AddComment(int rid, std::string comment, int star, std::string aut, int upd);
  // The author text sent with a post: (aut, or "-" when empty) + " - " + dd/MM/yyyy.
  static std::string authorWithDate(const std::string& aut);

  // Reads the point's comments into `comments`: the service's approved ones in the
  // reverse of the reply's order, then the packaged ones of `comments2`. False on a
  // time-out, an error or a line of fewer than 6 fields.
  static bool GetComments(int rid, int limit, int offset);
  // Parses a reply into `comments` as GetComments does after the request.
  static bool readReply(const std::string& reply);
  // Appends every packaged comment, in stored order, to `comments`.
  static void copyComments();

  // Comment text on the wire.
  static std::string escapeOutgoing(const std::string& text);
  static std::string unescapeIncoming(const std::string& text);
};
