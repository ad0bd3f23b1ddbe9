// ctest-label: pages
// The detail records of the points: the text part of a record (link, photo codes and
// titles, attributes, codes, packaged comments), its block (own path and linked
// points), the description with the texts of the codes, the point table's stars and
// social links, the photo folder check, and records that do not fit their files.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mainscreen/ma.h"
#include "mainscreen/mh_main.h"
#include "platform/device/prefs.h"
#include "platform/engine/frame_loop.h"
#include "platform/gui/install.h"
#include "platform/render/renderer.h"
#include "poi/db_comments.h"
#include "poi/photos.h"
#include "poi/records.h"
#include "screens/mailbox.h"
#include "screens/sm.h"
#include "state/binary_reader.h"
#include "state/data_folder.h"
#include "state/mh_fields.h"
#include "support/marker_rig.h"
#include "support/scratch_dir.h"
#include "support/test_images.h"
#include "tilemap/map_input.h"

namespace {

using Tilvar::Marker;

// Copies the value's bytes in the machine's own order; on a little-endian machine i32(2) is 02 00
// 00 00.
std::string i32(int32_t v) {
  std::string s(4, '\0');
  std::memcpy(s.data(), &v, 4);
  return s;
}
std::string u16(uint16_t v) {
  std::string s(2, '\0');
  std::memcpy(s.data(), &v, 2);
  return s;
}
std::string f32(float v) {
  std::string s(4, '\0');
  std::memcpy(s.data(), &v, 4);
  return s;
}
// A block with the own path `k` points and, when k > 0, the linked ids.
std::string block(int k, const std::vector<int>& ids = {}) {
  // Layout: a four-byte k, k pairs of latitude and longitude, then a two-byte id count and the
  // ids. block(2, {11, 12, 13}) holds the points (45, 1) and (46, 2) and takes 4 + 16 + 2 + 12 =
  // 34 bytes. With k = 0 the block is just its first four bytes, and ids passed in are dropped.
  std::string b = i32(k);
  for (int j = 0; j < k; ++j) b += f32(45.0f + j) + f32(1.0f + j);
  if (k > 0) {
    b += u16(static_cast<uint16_t>(ids.size()));
    for (int id : ids) b += i32(id);
  }
  return b;
}

// Attribute ids by table index: the index an id maps to differs from the id.
const std::vector<int> kAttIds = {7, 5, 3, 13, 12, 1, 166};
// Gives the index the reader should store for an id: att(3) is 2 and att(12) is 4. An id outside
// the table gives -100, which equals no index, so a mistyped id in an expectation cannot match by
// chance.
int att(int id) {
  for (size_t i = 0; i < kAttIds.size(); ++i)
    if (kAttIds[i] == id) return static_cast<int>(i);
  return -100;
}

// Builds the two data files as strings in memory and fills their indexes along the way. A case
// adds points, records and descriptions, then calls openFiles, then open; text appended after
// openFiles is not in the files being read. The tables and detail fields are globals, so SetUp and
// fresh put them into a known state.
class Records : public ::testing::Test {
 protected:
  void SetUp() override {
    datafolder::set(dir_.str());
    plat::Prefs::open(dir_.file("prefs.xml"));
    plat::Prefs::deleteAll();
    rig_.addType(4);
    intro::att.clear();
    for (int id : kAttIds) {
      intro::att.emplace_back();
      intro::att.back().id = static_cast<uint8_t>(id);
    }
    intro::op.clear();
    intro::sd.clear();
    intro::llpos = 0;
    intro::pop.clear();
    intro::id = -1;
    intro::_district = {"D0", "D1"};
    intro::_prefecture = {"P0"};
    intro::_province = {"R0"};
    // 99 lies outside the seven-entry attribute table, so a read that leaves these lists untouched
    // shows up in a comparison.
    ma::attributes = {99};
    ma::customAttributes = {99};
    ma::customtext.clear();
    ma::gpsON = false;
    // The icons are named after their index, which lets a test tell from a texture's name which
    // slot it was taken from.
    auto icons = std::vector<plat::Handle<plat::Texture2D>>(90);
    for (size_t i = 0; i < icons.size(); ++i) {
      icons[i] = plat::makeAsset<plat::Texture2D>(1, 1);
      icons[i]->setName("icon" + std::to_string(i));
    }
    rig_.app->icongroup = {ma::iconData{icons}};
  }
  void TearDown() override { fresh(); }
  // Forgets the files, the lists and the comments of the last case.
  void fresh() {
    // The strings are emptied together with the indexes op and sd, because record and description
    // take their offsets from the current string lengths. An index left over from the last case
    // would point into the wrong text.
    records_.clear();
    descriptions_.clear();
    intro::llpos = 0;
    mh::closeStreams();
    ma::mak.reset();
    ma::rou.clear();
    ma::lm.clear();
    intro::op.clear();
    intro::sd.clear();
    DBComments::comments.clear();
    DBComments::comments2.clear();
    plat::Prefs::deleteAll();
  }

  // A guide point with a map marker; returns the marker.
  Marker* point(int uid, float lon = 1.0f, float lat = 45.0f, bool enable = true) {
    // Two numbers identify a point: uid is the guide's own, id is the row in intro::markers.
    // Mhash2 leads from uid to the row, Mhash from uid to the place in the map's marker list.
    // Calling this again with the same uid adds a new row and marker and turns both lookups to
    // them, which is what the table-driven cases rely on.
    const int index = rig_.addPoint(uid, 4, lon, lat);
    intro::markers[static_cast<size_t>(index)].enable = enable;
    intro::markers[static_cast<size_t>(index)].district = 1;
    intro::Mhash2[uid] = index;
    Marker* m = rig_.map->CreateMarker<Marker>("p" + std::to_string(uid), {lon, lat}, markerrig::markerTemplate("m"));
    m->sceneObject().setActive(true);
    m->id = index;
    m->uid = uid;
    m->type = 4;
    // CreateMarker has already added the marker to the list, so its index is the size minus one.
    ma::Mhash[uid] = static_cast<int>(rig_.map->markers.size()) - 1;
    ma::setSlice(m);
    return m;
  }
  // Appends a record of `uid` (text part then block) to the records file.
  void record(int uid, const std::string& text, const std::string& blk = block(0)) {
    // The index entry holds the start of the text and its end, and the block begins at that end.
    // For the first record "|1|c|||" the entry is {10, 0, 7}; its empty block fills bytes 7 to 10
    // and the next record starts at 11.
    const int pos = static_cast<int>(records_.size());
    records_ += text;
    intro::op.push_back({uid, pos, static_cast<int>(records_.size())});
    records_ += blk;
  }
  void description(int uid, const std::string& text) {
    // Only the start is stored. The end follows from the next entry, so descriptions must be added
    // in the order they stand in the file.
    intro::sd.push_back({uid, static_cast<int>(descriptions_.size())});
    descriptions_ += text;
  }
  void openFiles() {
    const std::string r = dir_.write("markers_Scommon.bin", records_);
    const std::string d = dir_.write("markerSD_en.bin", descriptions_);
    ma::msCbr = std::make_shared<BinaryReader>();
    ma::msCbr->open(r);
    ma::msDbr = std::make_shared<BinaryReader>();
    ma::msDbr->open(d);
  }
  // Opens the point's page as the page opening does (no photos in the packs).
  void open(Marker* m) {
    // Mode 0 without lite reads the record and the description and looks for the first photo.
    ma::mak = plat::handleOf(m);
    mh::fillImagesAndDescription(0, false);
  }

  // Members are destroyed in reverse order, so the folder outlives the rig.
  tvtest::ScratchDir dir_{"records"};
  markerrig::Rig rig_;
  std::string records_, descriptions_;
};

// Fields are separated by |: the link, the photo count n, n photo codes with an optional ^title,
// the attributes, the codes, and the comments. Where the last three are found therefore depends on
// n. Each case gives one text and the fields it must produce.
TEST_F(Records, TheTextPartFillsTheDetailFields) {
  struct Case {
    const char* name;
    std::string text;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"the sample record", "http://a.gr|2|a1^Title|b2|3,5|12,66,13|",
       [] {
         // This link has 11 characters; the next case, with 10, reads as no link.
         EXPECT_EQ(ma::booking, "http://a.gr");
         EXPECT_EQ(ma::flickrCount, 2);
         EXPECT_EQ(ma::flickrImg, (std::vector<std::string>{"a1", "b2"}));
         EXPECT_EQ(ma::photoTitle, (std::vector<std::string>{"Title", ""}));
         EXPECT_EQ(ma::photoTitleWidth[1], 0.0f);
         // The indexes keep the record's order, not the table's: ids 3 and 5 become 2 and 1.
         EXPECT_EQ(ma::attributes, (std::vector<int>{att(3), att(5)}));
         // h66 is the position of code 66 in the list as written, "12,66,13", so it is 1. Code 66
         // is then left out of customAttributes. A contact code that does not occur gives -1.
         EXPECT_EQ(mh::h66, 1);
         EXPECT_EQ(mh::h67, -1);
         EXPECT_EQ(ma::customAttributes, (std::vector<int>{att(12), att(13)}));
         EXPECT_EQ(ma::commentsCount, 0);
         EXPECT_TRUE(mh::lat.empty());
         EXPECT_TRUE(mh::routed.empty());
       }},
      {"a link of exactly 10 characters", "http://a.b|1|c||||", [] { EXPECT_EQ(ma::booking, ""); }},
      {"a long link without http", "www.example.com|1|c||||", [] { EXPECT_EQ(ma::booking, ""); }},
      {"a comment ended by ^", "|1|c|||5~Great<br>view~4~^",
       [] {
         // A comment is id, text, stars and author separated by ~. The empty author reads as "-",
         // <br> becomes a line break, and the text gets a closing line break.
         ASSERT_EQ(DBComments::comments2.size(), 1u);
         const auto& d = DBComments::comments2[0];
         EXPECT_EQ(ma::commentsCount, 1);
         EXPECT_EQ(d.id, 5);
         EXPECT_EQ(d.comment_text, "Great\nview\n");
         EXPECT_EQ(d.stars, 4);
         EXPECT_EQ(d.author, "-");
         EXPECT_FALSE(d.approved);
       }},
      {"a comment without the final ^", "|1|c|||5~Great<br>view~4~",
       [] {
         // The ^ is what completes a comment; text without it is dropped whole, not stored half
         // read.
         EXPECT_EQ(ma::commentsCount, 0);
         EXPECT_TRUE(DBComments::comments2.empty());
       }},
      {"two comments, shown newest first, entities decoded", "|1|c|||1~a &quot;b&quot;~3~Ann^2~it&#39;s[n]ok~5~Bob^",
       [] {
         // The last comment in the record comes first in the list, so Bob precedes Ann. Besides
         // the entities, [n] turns into a line break.
         ASSERT_EQ(DBComments::comments2.size(), 2u);
         EXPECT_EQ(DBComments::comments2[0].author, "Bob");
         EXPECT_EQ(DBComments::comments2[0].comment_text, "it's\nok\n");
         EXPECT_EQ(DBComments::comments2[1].comment_text, "a \"b\"\n");
       }},
      {"attributes 3, 5, 7 with coded attribute 5", "|1|c|3,5,7|5|",
       [] {
         // An id listed as both a plain and a coded attribute is kept as coded only, so 5 leaves
         // the plain list.
         EXPECT_EQ(ma::attributes, (std::vector<int>{att(3), att(7)}));
         EXPECT_EQ(ma::customAttributes, (std::vector<int>{att(5)}));
       }},
      {"contact codes leave the list as whole items", "|1|c||166,66,67|",
       [] {
         // Cutting the characters "66" out of the string would damage 166, so items must be
         // compared whole. The positions 1 and 2 still count 166 as item 0.
         EXPECT_EQ(ma::customAttributes, (std::vector<int>{att(166)}));
         EXPECT_EQ(mh::h66, 1);
         EXPECT_EQ(mh::h67, 2);
       }},
      {"ids the attribute table lacks are left out", "|1|c|3,200,x,1|250,12|",
       [] {
         // Unknown ids and items that are no number are skipped without ending the list: 1 is
         // still read after 200 and x.
         EXPECT_EQ(ma::attributes, (std::vector<int>{att(3), att(1)}));
         EXPECT_EQ(ma::customAttributes, (std::vector<int>{att(12)}));
       }},
      {"no attributes and no codes", "|1|c|||",
       [] {
         EXPECT_TRUE(ma::attributes.empty());
         EXPECT_TRUE(ma::customAttributes.empty());
       }},
      {"photo count 0: attributes, codes and comments from fields 2, 3 and 4", "|0|3|66,12|9~x~1~Z^",
       [] {
         // With no photo codes the later fields move up: field 2 is the attributes, field 3 the
         // codes and field 4 the comments.
         EXPECT_EQ(ma::flickrCount, 0);
         EXPECT_EQ(ma::attributes, (std::vector<int>{att(3)}));
         EXPECT_EQ(mh::h66, 0);
         EXPECT_EQ(ma::customAttributes, (std::vector<int>{att(12)}));
         EXPECT_EQ(ma::commentsCount, 1);
       }},
      {"fewer fields than the photo count promises", "http://long.example|3|a|b",
       [] {
         // A count of 3 needs photo codes in fields 2 to 4, but the record ends at field 3. The
         // whole list is refused; "a" and "b" are not kept as a partial one.
         EXPECT_EQ(ma::flickrCount, 0);
         EXPECT_TRUE(ma::flickrImg.empty());
         EXPECT_TRUE(ma::attributes.empty());
         EXPECT_TRUE(ma::customAttributes.empty());
         EXPECT_EQ(ma::commentsCount, 0);
         // The point table still gives this point's own stars.
         EXPECT_EQ(ma::hasStars, 2);
       }},
      {"a photo count that is no number", "|many|a|b|c|d|",
       [] {
         EXPECT_EQ(ma::flickrCount, 0);
         EXPECT_TRUE(ma::flickrImg.empty());
       }},
      {"a photo count far beyond the fields", "|2000000000|a|", [] { EXPECT_EQ(ma::flickrCount, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    Marker* m = point(10);
    // point has just added a new row, so the stars are set again for each case.
    intro::markers[static_cast<size_t>(m->id)].stars = 2;
    // An earlier point's values must not survive.
    ma::booking = "stale";
    ma::flickrImg = {"old1", "old2", "old3"};
    ma::flickrCount = 3;
    // One default comment stands in the list beforehand, so the cases that expect no comments fail
    // unless the read clears it.
    DBComments::comments2 = {DBComments::data{}};
    mh::lat = {1, 2};
    record(10, c.text);
    openFiles();
    open(m);
    // The district comes from the point table, where point set district 1, so it is filled even
    // when the record's text is malformed.
    EXPECT_EQ(ma::hasDistrict, "D1");
    c.check();
  }
}

TEST_F(Records, PointTableStarsAndSocialLinks) {
  Marker* m = point(10);
  // The stars are capped at 5, while the star count of 12 passes through unchanged.
  intro::markers[static_cast<size_t>(m->id)].stars = 7;
  intro::markers[static_cast<size_t>(m->id)].starcount = 12;
  intro::markers[static_cast<size_t>(m->id)].heart = true;
  intro::markers[static_cast<size_t>(m->id)].sLinks = {"https://www.FaceBook.com/x", "https://e-table.gr/y",
                                                       "https://www.example.org/z",  "https://booking.com/instagram",
                                                       "https://tripadvisor.com/w",  "https://instagram.com/v"};
  record(10, "|1|c|||");
  openFiles();
  open(m);
  EXPECT_EQ(ma::hasStars, 5);
  EXPECT_EQ(ma::hasStarCount, 12);
  EXPECT_TRUE(ma::hasHeart);
  EXPECT_TRUE(ma::hasSocialLinks);
  ASSERT_EQ(mh::sLink.size(), mh::sLinkTex.size());
  // Hosts are matched without regard to case, and the example.org link is left out with no gap in
  // either list. The booking.com link also contains "instagram" but gets icon63, not the icon82 of
  // the real instagram link.
  EXPECT_EQ(mh::sLink, (std::vector<std::string>{"https://www.FaceBook.com/x", "https://e-table.gr/y",
                                                 "https://booking.com/instagram", "https://tripadvisor.com/w",
                                                 "https://instagram.com/v"}));
  std::vector<std::string> icons;
  for (const auto& t : mh::sLinkTex) icons.push_back(t ? t->name() : "");
  EXPECT_EQ(icons, (std::vector<std::string>{"icon80", "icon79", "icon63", "icon78", "icon82"}));
}

TEST_F(Records, LinkedPointsOfAnOwnPath) {
  // Distances are measured from the user's marker at latitude 45. A degree of latitude is about
  // 111 km, so the linked points stand roughly 5.6 km (13) and 22 km (11) away.
  ma::gpsON = true;
  Tilvar::LM* user = rig_.map->SetLM<Tilvar::LM>(plat::SceneObject::create("loc"));
  user->WGS84({1.0, 45.0});
  Marker* m = point(10, 1.0f, 45.01f);
  Marker* far = point(11, 1.0f, 45.2f);
  // The disabled point is the closest of the linked ones, about 110 m away, so its absence below
  // is due to enable and not to distance.
  Marker* off = point(12, 1.0f, 45.001f, false);
  Marker* nearer = point(13, 1.0f, 45.05f);
  record(10, "|1|c|||", block(2, {11, 12, 13}));
  openFiles();
  intro::mo[0].isguide = true;
  // The line to the linked points shows while the user's marker stands about 1 km
  // away.
  ma::_line = plat::SceneObject::create("line")->handle();
  // The line starts hidden, so finding it active afterwards shows that opening the page switched
  // it on.
  ma::_line->setActive(false);
  user->sceneObject().setActive(true);
  open(m);
  EXPECT_TRUE(ma::_line->activeSelf());
  EXPECT_EQ(mh::lat, (std::vector<float>{45.0f, 46.0f}));
  EXPECT_EQ(mh::lon, (std::vector<float>{1.0f, 2.0f}));
  // routed keeps the ids as the record lists them, the disabled 12 included. The marker lists that
  // follow leave 12 out.
  EXPECT_EQ(mh::routed, (std::vector<int>{11, 12, 13}));
  EXPECT_TRUE(ma::hasGuide);
  // rou is sorted by distance, nearest first, while lm keeps the record's order and ends with the
  // page's own point.
  ASSERT_EQ(ma::rou.size(), 2u);
  EXPECT_EQ(ma::rou[0].get(), nearer);
  EXPECT_EQ(ma::rou[1].get(), far);
  ASSERT_EQ(ma::lm.size(), 3u);
  EXPECT_EQ(ma::lm[0].get(), far);
  EXPECT_EQ(ma::lm[1].get(), nearer);
  EXPECT_EQ(ma::lm[2].get(), m);
  // The page's own marker is flagged as well, so clearing a route has to reset it along with the
  // linked ones.
  EXPECT_TRUE(m->routed && far->routed && nearer->routed);
  EXPECT_FALSE(off->routed);
  EXPECT_GT(far->distance, nearer->distance);
  for (const auto& g : ma::gr) EXPECT_FALSE(g.on);
}

// The part after the description's first | holds texts separated by ^, the first for the first
// code, the second for the second, and so on. Pairing must go by the position in the full code
// list, before contact codes and unknown ids are taken out.
TEST_F(Records, DescriptionsWithTheTextsOfTheirCodes) {
  struct Case {
    const char* name;
    std::string record, description;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"coded attributes paired with their own texts", "|1|c||12,66,13|", "Described|t12^Museum^t13",
       [] {
         // Codes 12, 66, 13 meet t12, Museum, t13. Position 1 is the contact code 66, so its text
         // goes to hasMuseum, and the two others close up to stay level with customAttributes.
         EXPECT_EQ(ma::customAttributes, (std::vector<int>{att(12), att(13)}));
         EXPECT_EQ(ma::customtext, (std::vector<std::string>{"t12", "t13"}));
         EXPECT_EQ(ma::hasMuseum, "Museum\n");
         EXPECT_EQ(ma::hasDescription, "\nDescribed");
       }},
      {"a coded id the attribute table lacks keeps the others paired", "|1|c||12,250,66,13|", "D|t12^t250^M^t13",
       [] {
         // Id 250 is dropped together with its text t250. If only the id went, 13 would be shown
         // with another code's text. h66 stays 2, its place in the list as written.
         EXPECT_EQ(ma::customAttributes, (std::vector<int>{att(12), att(13)}));
         EXPECT_EQ(ma::customtext, (std::vector<std::string>{"t12", "t13"}));
         EXPECT_EQ(mh::h66, 2);
         EXPECT_EQ(ma::hasMuseum, "M\n");
       }},
      {"contact codes before the coded attributes", "|1|c||68,66,12|", "D|1, 2^M^t12",
       [] {
         // With 68 and 66 in front, the attribute's text is the third one, yet it must become
         // customtext[0].
         EXPECT_EQ(ma::customtext, (std::vector<std::string>{"t12"}));
         EXPECT_EQ(ma::hasTel, (std::vector<std::string>{"1", "2"}));
       }},
      {"contact texts trimmed, telephones split", "|1|c||67,68,69,70,71|",
       "|  a@b.gr ^ 1 2 , 34 ^ http://w.gr ^ Tickets ^ 99 |ignored",
       [] {
         // Codes 67 to 71 fill e-mail, telephones, web, ticket and fax in turn. Spaces at the ends
         // are trimmed and the comma splits the numbers, but the space inside "1 2" stays. What
         // follows the next | is not read.
         EXPECT_EQ(ma::hasEmail, "a@b.gr");
         EXPECT_EQ(ma::hasTel, (std::vector<std::string>{"1 2", "34"}));
         EXPECT_EQ(ma::hasWeb, "http://w.gr");
         EXPECT_EQ(ma::hasTicket, "Tickets");
         EXPECT_EQ(ma::hasFax, "99");
         EXPECT_TRUE(ma::customtext.empty());
       }},
      {"a museum text keeps its lines, each ended", "|1|c||66|", "|a\n\nb",
       [] { EXPECT_EQ(ma::hasMuseum, "a\n\nb\n"); }},
      {"a description without texts", "|1|c||12|", "Plain text",
       [] {
         // A code without a text gets an empty string, which keeps both lists the same length.
         EXPECT_EQ(ma::hasDescription, "\nPlain text");
         EXPECT_EQ(ma::customtext, (std::vector<std::string>{""}));
       }},
      {"broken UTF-8 reads as replacement characters", "|1|c|||", "ab\xC3\x28\xFF",
       [] { EXPECT_EQ(ma::hasDescription, "\nab\xEF\xBF\xBD(\xEF\xBF\xBD"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    Marker* m = point(10);
    record(10, c.record);
    description(10, c.description);
    openFiles();
    // Set after fresh, which deletes all preferences. The key ends in the uid.
    plat::Prefs::setInt("sta10", 4);
    open(m);
    EXPECT_EQ(ma::hasVoted, 4);
    c.check();
  }
}

// An entry has no length, so the end is worked out from what follows. Here First fills bytes 0 to
// 4, Second 5 to 10 and LISTS 11 to 15, 16 bytes in all. For the last entry llpos gives the end:
// 11 stops before LISTS, 0 means no lists and reads on to the end of the file, and 2 lies before
// the start at 5 and yields nothing.
TEST_F(Records, ADescriptionEndsAtTheNextEntryAtTheListsOrAtTheEndOfTheFile) {
  Marker* a = point(10);
  Marker* b = point(11);
  Marker* lost = point(12);
  record(10, "|1|c|||");
  record(11, "|1|c|||");
  record(12, "|1|c|||");
  description(10, "First");
  description(11, "Second");
  descriptions_ += "LISTS";
  // The cases overwrite intro::sd, so the true index is kept here for those that bring none of
  // their own.
  const std::vector<intro::SD> index = intro::sd;
  const int len = static_cast<int>(descriptions_.size());
  const struct {
    const char* name;
    Marker* m;
    int llpos;
    const char* expected;
    std::vector<intro::SD> sd = {};  // empty: the index as written
  } cases[] = {{"the next entry", a, 0, "\nFirst"},
               {"the lists", b, 11, "\nSecond"},
               {"the end of the file", b, 0, "\nSecondLISTS"},
               {"a list offset before the text", b, 2, ""},
               {"an id in no index: not the first entry's text", lost, 0, "", index},
               {"a start past the end of the file", b, 0, "", {{10, 0}, {11, len + 3}}},
               {"a start before the file", b, 0, "", {{10, 0}, {11, -4}}},
               {"the next entry's start before this one's", a, 0, "", {{10, 4}, {11, 1}}},
               {"the next entry's start past the end", a, 0, "\nFirstSecondLISTS", {{10, 0}, {11, len + 50}}}};
  // The files are opened once, as the cases change just the index and llpos.
  openFiles();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A start outside the file, or an end before the start, gives an empty text. An end beyond the
    // file is cut to its length instead: {11, 66} still gives all 16 bytes to the first entry.
    intro::sd = c.sd.empty() ? index : c.sd;
    intro::llpos = c.llpos;
    ma::hasDescription = "stale";
    open(c.m);
    EXPECT_EQ(ma::hasDescription, c.expected);
  }
}

// bo picks the parts to load: 0 the record, description and first photo; 2 the record, first photo
// and gallery but no description; 3 everything including the banner. Lite takes away the record
// and the description and leaves the images. The values 1 and 5 load nothing.
TEST_F(Records, ThePhotoModeChoosesWhatAPageOpeningReads) {
  intro::binN[intro::kFirstPack] = "pb1.bin";
  const std::string p0 = tvtest::solidJpeg(16, 8, 10), p1 = tvtest::solidJpeg(16, 8, 200);
  dir_.write("pb1.bin", p0 + p1);
  intro::Pop pop;
  pop.id = 10;
  pop.filenum = intro::kFirstPack;
  pop.num = 2;
  // Both photos lie back to back in the pack, so the second starts where the first one's bytes
  // end.
  pop.pos = {0, static_cast<int>(p0.size())};
  pop.siz = {static_cast<int>(p0.size()), static_cast<int>(p1.size())};
  // The banner is 6 pixels wide and the photos 16, so its width is enough to recognise it.
  const std::string banner = dir_.write("banner.png", tvtest::solidPng(6, 3, 50));
  intro::mo[0].plt = "file:///" + banner;
  Marker* m = point(10);
  record(10, "http://first.example|2|a|b|3||");
  description(10, "Words");
  openFiles();
  const struct {
    int bo;
    bool lite;
    bool record, description, firstPhoto, gallery, banner;
  } cases[] = {{0, false, true, true, true, false, false},   {0, true, false, false, true, false, false},
               {2, false, true, false, true, true, false},   {3, false, true, true, true, true, true},
               {3, true, false, false, true, true, true},    {1, false, false, false, false, false, false},
               {5, false, false, false, false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "bo " << c.bo << (c.lite ? " lite" : ""));
    intro::pop = {pop};
    // Ten empty slots for each case; a photo left over from the last one would pass for a newly
    // loaded one.
    intro::img.assign(10, {});
    ma::bim = {};
    ma::booking = "before";
    ma::hasDescription = "before";
    ma::multidropOn = true;
    ma::mak = plat::handleOf(m);
    mh::fillImagesAndDescription(c.bo, c.lite);
    // The gallery is loaded by a task that runs over several frames, so frames are stepped until
    // it is done. The limit of 20 keeps a stuck task from hanging the test; the gallery check
    // would then fail.
    for (int i = 0; i < 20 && !mh::galleryTask.done(); ++i) plat::FrameLoop::step(0.1);
    EXPECT_FALSE(ma::multidropOn);
    // The fields held "before", so equality with the file's text tells a real read from a field
    // left alone.
    EXPECT_EQ(ma::booking == "http://first.example", c.record);
    EXPECT_EQ(ma::hasDescription == "\nWords", c.description);
    EXPECT_EQ(static_cast<bool>(intro::img[0]), c.firstPhoto);
    EXPECT_EQ(static_cast<bool>(intro::img[1]), c.gallery);
    EXPECT_EQ(ma::bim && ma::bim->width() == 6, c.banner);
  }
  // Without a selected marker only the drop-downs close.
  ma::mak.reset();
  ma::multidropOn = true;
  ma::booking = "kept";
  mh::fillImagesAndDescription(3, false);
  EXPECT_FALSE(ma::multidropOn);
  EXPECT_EQ(ma::booking, "kept");
  // The gallery task is stopped before the photo index and the image slots are emptied, so it
  // cannot run on over them.
  mh::galleryTask.stop();
  intro::pop.clear();
  intro::img.assign(10, {});
  ma::bim = {};
}

// Texts longer than four characters get a line break in front: "Hello" does, "Four" does not. A
// blank line followed by spaces disappears and joins its neighbours, so "Line" and "Two" become
// "LineTwo", whereas the single break between b and c is doubled.
TEST_F(Records, Repl5) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"\n\nText\n", "\n\n\nText\n"},
               {"Hello", "\nHello"},
               {"Four", "Four"},
               {"a\n\n  b\n c", "\nab\n\n c"},
               {"Line\n\n Two", "\nLineTwo"}};
  for (const auto& c : cases) EXPECT_EQ(mh::repl5(c.in), c.out) << c.in;
}

// Valid sequences of one to three bytes pass unchanged. Each byte of an invalid one becomes its
// own U+FFFD (EF BF BD): three for the encoded surrogate ED A0 80, two for the overlong C0 AF, and
// two for the sequence cut off after E2 82.
TEST_F(Records, Utify) {
  const struct {
    std::string in, out;
  } cases[] = {{"plain", "plain"},
               {"\xCE\xB1\xCE\xB2 \xE2\x82\xAC", "\xCE\xB1\xCE\xB2 \xE2\x82\xAC"},
               {"\xED\xA0\x80x", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDx"},
               {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
               {"cut\xE2\x82", "cut\xEF\xBF\xBD\xEF\xBF\xBD"}};
  for (const auto& c : cases) EXPECT_EQ(mh::utify(c.in), c.out);
}

// The first photo code belongs to the pack photo, so the folder named after the uid must hold a
// .jpg for the remaining codes. For a, b, c that is b.jpg and c.jpg; with c.jpg missing the folder
// goes, so a partial download does not pass for a full one.
TEST_F(Records, APhotoFolderWithAMissingPhotoIsDeleted) {
  const std::string folder = dir_.str() + "/_photos/10/";
  const struct {
    const char* name;
    std::string record;
    bool folder;
    std::vector<std::string> present;
    bool full, kept;
  } cases[] = {{"all downloaded", "|3|a|b|c|||", true, {"b", "c"}, true, true},
               {"one missing", "|3|a|b|c|||", true, {"b"}, false, false},
               {"an empty folder", "|3|a|b|c|||", true, {}, false, false},
               {"no folder yet", "|3|a|b|c|||", false, {}, false, false},
               // One code: only the pack photo, nothing to download.
               {"one code without a folder", "|1|a|||", false, {}, true, false},
               {"one code with a folder", "|1|a|||", true, {}, true, true},
               {"no codes", "|0||||", true, {}, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    if (c.folder) std::filesystem::create_directories(folder);
    for (const auto& code : c.present) dir_.write("_photos/10/" + code + ".jpg", "x");
    Marker* m = point(10);
    record(10, c.record);
    openFiles();
    // Set to the opposite of the expected value, so the check passes only if opening the page
    // writes the flag.
    mh::flickrFull = !c.full;
    open(m);
    EXPECT_EQ(mh::flickrFull, c.full);
    EXPECT_EQ(std::filesystem::exists(folder), c.kept);
    // fresh does not touch this folder, and some cases keep it, so it is removed here before the
    // next one.
    std::filesystem::remove_all(folder);
  }
}

TEST_F(Records, RecordsThatDoNotFitTheirFilesAreNotRead) {
  Marker* m = point(10);
  Marker* other = point(20);
  record(10, "http://first.example|1|c|3||");
  record(20, "http://second.example|1|c|5||");
  // A point in no index.
  Marker* lost = point(30);
  openFiles();
  // The file itself is sound; the cases bend just the index entry, whose fields are uid, text
  // start and text end. The length makes the end that lies one byte too far.
  const int len = static_cast<int>(records_.size());
  const struct {
    const char* name;
    Marker* m;
    intro::Op op;
  } cases[] = {{"pos2 below pos", other, {20, 30, 20}},
               {"pos2 past the end", other, {20, 0, len + 1}},
               {"pos before the file", other, {20, -5, 3}},
               {"an id in no index", lost, {20, 0, 5}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The entry for 10 comes first and lies inside the file, so a search for 30 that fell back to
    // the first entry would read point 10's text.
    intro::op = {{10, 0, 25}, c.op};
    // Refusing a record must also clear the fields; otherwise the page would show the values of
    // the point opened before.
    ma::booking = "stale";
    ma::attributes = {1};
    open(c.m);
    EXPECT_EQ(ma::booking, "");
    EXPECT_TRUE(ma::attributes.empty());
    EXPECT_EQ(ma::flickrCount, 0);
  }
  (void)m;
}

// The counts must be checked against the bytes left before anything is read or reserved.
// 0x7FFFFFFF points of 8 bytes would be about 17 GB and overflow a 32-bit product, and 65535 ids
// would need 262140 bytes where 4 are present. The substr keeps k and one point, 12 bytes, and
// drops the zero id count so that another can take its place.
TEST_F(Records, BlocksWithCountsPastTheEndGiveNoPath) {
  const struct {
    const char* name;
    std::string blk;
  } cases[] = {{"k huge", i32(0x7FFFFFFF) + f32(1) + f32(2)},
               {"k negative", i32(-3)},
               {"q huge", block(1).substr(0, 12) + u16(65535) + i32(11)},
               {"the block cut short", i32(2) + f32(1)},
               {"no block at all", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    Marker* m = point(10);
    // Point 11 exists, so an empty rou shows that the id list was refused, not that its id could
    // not be found.
    point(11);
    record(10, "|1|c|3||", c.blk);
    openFiles();
    // fresh leaves mh::lat alone, so it is emptied here for the size check to count this case's
    // points.
    mh::lat.clear();
    open(m);
    EXPECT_TRUE(mh::routed.empty());
    EXPECT_TRUE(ma::rou.empty());
    // One point is allowed because the block with the huge id count holds a complete path of one
    // point before the bad part.
    EXPECT_LE(mh::lat.size(), 1u);
    // The text part is still read.
    EXPECT_EQ(ma::attributes, (std::vector<int>{att(3)}));
  }
}

// A lite read leaves the record's text fields alone but still resets the page's flags and takes
// the district from the point table. A custom marker stops even earlier and leaves the district as
// it was; its heart comes from the preferences.
TEST_F(Records, ALiteReadKeepsTheTextFieldsAndAnOwnPinOnlyResets) {
  Marker* m = point(10);
  record(10, "http://first.example|1|c|3||");
  openFiles();
  ma::mak = plat::handleOf(m);
  ma::booking = "kept";
  ma::flickrFired = true;
  NativeDialogListener::messageBoxReturned = "Yes";
  mh::fillImagesAndDescription(0, true);
  EXPECT_EQ(ma::booking, "kept");
  EXPECT_FALSE(ma::flickrFired);
  EXPECT_EQ(NativeDialogListener::messageBoxReturned, "");
  EXPECT_EQ(ma::hasDistrict, "D1");

  m->custom = true;
  ma::hasDistrict = "before";
  // This key is built from the marker's id, its row in the table, unlike the "sta" key, which uses
  // the uid.
  plat::Prefs::setInt("f" + std::to_string(m->id), 1);
  mh::fillImagesAndDescription(0, false);
  EXPECT_EQ(ma::hasDistrict, "before");
  EXPECT_EQ(ma::booking, "kept");
  EXPECT_TRUE(ma::hasHeart);
}

// Highlighting swaps the renderer's shared material for the app's highlight material and copies
// the main texture over, so the marker keeps its icon. The marker's own material is set aside in
// intro::tempMaterial until restoreMaterial puts it back and clears that slot.
TEST_F(Records, SelectionHighlightsAndRestoresTheMarkerMaterial) {
  Marker* m = point(10);
  record(10, "|1|c|||");
  openFiles();
  rig_.app->HighlightMaterial = plat::makeAsset<plat::Material>();
  auto* r = m->sceneObject().getComponent<plat::Renderer>();
  auto own = plat::makeAsset<plat::Material>();
  own->setMainTexture(markerrig::icon(40));
  r->setSharedMaterial(own);
  ma::mak = plat::handleOf(m);
  mh::highLightMak();
  EXPECT_EQ(r->sharedMaterial(), rig_.app->HighlightMaterial);
  EXPECT_EQ(rig_.app->HighlightMaterial->mainTexture(), own->mainTexture());
  // Highlighting also leaves the input state of a tap on this marker, with the scene object's
  // name, "p" plus the uid, as the tapped item.
  EXPECT_TRUE(Tilvar::Input::MapInput::singleTap);
  EXPECT_EQ(Tilvar::Input::MapInput::tapped, "p10");
  EXPECT_TRUE(ma::showTopLabel);
  mh::restoreMaterial();
  EXPECT_EQ(r->sharedMaterial(), own);
  EXPECT_EQ(intro::tempMaterial.get(), nullptr);

  // A tap: the map input's hit selects the marker.
  Tilvar::Input::MapInput::hitInfo1.collider = plat::handleOf(m->sceneObject().getComponent<plat::Collider>());
  ma::mak.reset();
  intro::id = 5;
  // With true the hit is ignored: nothing is selected and intro::id goes back to -1. With false
  // the same hit selects the marker and highlights it.
  mh::getMak(true);
  EXPECT_EQ(ma::mak.get(), nullptr);
  EXPECT_EQ(intro::id, -1);
  mh::getMak(false);
  EXPECT_EQ(ma::mak.get(), m);
  EXPECT_EQ(r->sharedMaterial(), rig_.app->HighlightMaterial);
  // The set-aside material is global, so the highlight is undone before the test ends.
  mh::restoreMaterial();
}

TEST_F(Records, ARoutePointDrawsItsPathAndDestroyRouteClearsIt) {
  Marker* m = point(10);
  Marker* other = point(11);
  record(10, "|1|c|||", block(4, {11}));
  openFiles();
  m->isroute = true;
  int drawn = 0;
  // The callback counts calls instead of drawing. It captures the local drawn by reference, so it
  // has to be removed before the test returns.
  ma::up.makeOwnRoute = [&](bool) { ++drawn; };
  Tilvar::Input::MapInput::hitInfo1.collider = plat::handleOf(m->sceneObject().getComponent<plat::Collider>());
  mh::getMak(false);
  EXPECT_EQ(drawn, 1);
  EXPECT_TRUE(other->routed);
  intro::gp.assign(5, {});
  intro::gp[2] = plat::SceneObject::create("gp")->handle();
  ma::gorgeActive = true;
  // As the callback draws nothing, the route that destroyRoute has to remove is created by hand
  // and set as ma::r.
  Tilvar::Route* ownPath = rig_.map->CreateRoute<Tilvar::Route>("own path");
  ma::r = plat::handleOf(ownPath);
  ASSERT_EQ(rig_.map->routes.size(), 1u);
  mh::destroyRoute();
  EXPECT_TRUE(rig_.map->routes.empty());
  EXPECT_FALSE(ma::gorgeActive);
  // Both the linked point and the page's own point lose their flag; one left set would still count
  // as part of a route.
  EXPECT_FALSE(other->routed || m->routed);
  EXPECT_EQ(intro::gp[2].get(), nullptr);
  ma::up.makeOwnRoute = nullptr;
}

TEST_F(Records, CategoryInformationAndCommentHeights) {
  // Text heights need the fonts.
  std::string error;
  ASSERT_TRUE(plat::installRenderAndGui(&error)) << error;
  // The first entry of type 4 has a one-character description and is passed over, so the search
  // goes on to Museums.
  intro::category = {
      {4, "Short", "x"}, {4, "Museums", "Line\nTwo"}, {9, "Nine", "About nine"}, {6, "Alpha", "\xCE\xB1"}};
  // The second id counts only when the first is zero or negative: {0, 9} and {-1, 9} find Nine,
  // but {5, 9} finds nothing although 9 has an entry. Length is counted in characters, so the two
  // bytes of Alpha's text are one character and too short.
  const struct {
    int i1, i2;
    bool found;
    const char* name;
  } cases[] = {{0, 0, false, ""},
               {4, 9, true, "Museums"},
               {0, 9, true, "Nine"},
               {-1, 9, true, "Nine"},
               {5, 9, false, ""},
               // One character in two bytes is not a description.
               {6, 0, false, ""}};
  // Without a label style the loop covers names and scrolling; the panel's height is checked
  // further down, once a skin is set.
  ma::label = nullptr;
  for (const auto& c : cases) {
    mh::giName.clear();
    sm::scrollPosition.y = 50;
    // hasInfo2 just answers the question and leaves the scroll position alone. hasInfo also fills
    // giName and, when it finds something, scrolls to the top.
    EXPECT_EQ(mh::hasInfo2(c.i1, c.i2), c.found);
    EXPECT_EQ(sm::scrollPosition.y, 50);
    EXPECT_EQ(mh::hasInfo(c.i1, c.i2), c.found);
    EXPECT_EQ(mh::giName, c.name);
    if (c.found) EXPECT_EQ(sm::scrollPosition.y, 0);
  }
  mh::hasInfo(4, 0);
  // A single line break in the category text is doubled, so Two follows after a blank line.
  EXPECT_EQ(mh::giDesc, "Line\n\nTwo");

  auto skin = plat::GUISkin::makeDefault();
  rig_.app->mySkin1 = skin;
  ma::sw = 300;
  ma::bw = 40;
  // The panel's height: the text's, plus a button unit, plus the window's top.
  ma::label = plat::StyleRef(skin, &skin->label);
  ma::windowRect.y = 30;
  ASSERT_TRUE(mh::hasInfo(9, 0));
  const float oneLine = mh::giH;
  ASSERT_TRUE(mh::hasInfo(4, 0));
  // 40 is the button unit and 30 the window's top, so anything above 70 is the height of the text
  // itself.
  EXPECT_GT(oneLine, 40 + 30);
  EXPECT_GT(mh::giH, oneLine);
  ma::label = nullptr;
  intro::category.clear();

  ma::bt_spc = 10;
  DBComments::comments = {DBComments::data{}, DBComments::data{}};
  DBComments::comments[0].comment_text = "one";
  DBComments::comments[1].comment_text = "two\nlines";
  const float total = mh::calcComments();
  EXPECT_EQ(DBComments::comments[0].comment_text, "one\n");
  EXPECT_EQ(DBComments::comments[1].comment_text, "two\nlines\n");
  EXPECT_GT(DBComments::comments[1].h, DBComments::comments[0].h);
  // A comment takes the spacing, one button unit and its text height, so two comments add 2 * (10
  // + 40) = 100 to the two heights. The heights are stored in h, measured on texts that now end in
  // a line break.
  EXPECT_FLOAT_EQ(total, 2 * (10 + 40) + DBComments::comments[0].h + DBComments::comments[1].h);
}

}  // namespace
