// The rating and comment form of a point's page, its submission to the comment
// service, and the row of outside review and social links under the comments. The
// form's operations are members of the main controller (ma::drawGetComments,
// ma::submitComment, ma::cancelEvents, ma::restoreEvents, ma::drawSocialLinks); the
// author's rules are here.
//
// The author field holds the text of USER as a placeholder until the user types a
// name; the field shows it as a grey hint, so typing replaces it. A comment under
// the placeholder is accepted, but the placeholder is never sent or stored as a
// name: the post goes without one. Only a field the user emptied and still holds
// the focus of asks for a name (ADDUSERNAME).
#pragma once

#include <string>

namespace commentform {

// The author name the form sends and stores: ma::author, or "" while it is the
// placeholder USER of a name not taken from the preferences.
std::string authorSent();

// Arms the form of a page being opened: no comment, no stars chosen, nothing
// submitted on this page (so the submit button shows again), the author looked up.
// `fieldsShown` shows the author and comment fields at once; else the form shows
// them from its first pass on.
void arm(bool fieldsShown);

// The preference key of the user's own rating of point `uid`: "sta" + uid.
std::string ratingKey(int uid);

// Fills DBComments::comments for the comments window: online the service's comments
// of point `uid` before the packaged ones (with the progress dialog; on a failure the
// "(!)" / SFAILED2 box, the list left empty and false), offline the packaged ones.
// A list that is not empty is laid out and its height goes to the controller's commH.
bool readComments(int uid);

}  // namespace commentform
