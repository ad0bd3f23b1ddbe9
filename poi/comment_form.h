// The rating and comment form of a point's page, its submission to the comment
// service, and the row of outside review and social links under the comments. The
// form's operations are members of the main controller (ma::drawGetComments,
// ma::submitComment, ma::cancelEvents, ma::restoreEvents, ma::drawSocialLinks); the
// author's rules are here.
//
// The author field holds the text of USER as a placeholder until the user types a
// name. The placeholder is never sent or stored as a name: while it stands there the
// form counts as having no author (a comment then asks for a name first).
#pragma once

#include <string>

namespace commentform {

// The author name the form sends and stores: ma::author, or "" while it is the
// placeholder USER of a name not taken from the preferences.
std::string authorSent();

// The preference key of the user's own rating of point `uid`: "sta" + uid.
std::string ratingKey(int uid);

// Fills DBComments::comments for the comments window: online the service's comments
// of point `uid` before the packaged ones (with the progress dialog; on a failure the
// "(!)" / SFAILED2 box, the list left empty and false), offline the packaged ones.
// A list that is not empty is laid out and its height goes to the controller's commH.
bool readComments(int uid);

}  // namespace commentform
