// ctest-label: texts
// The text table, the languages and the texts of the menu file.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "guide_fixture.h"
#include "platform/device/prefs.h"
#include "startup/intro.h"
#include "state/lang.h"
#include "startup/language_state.h"

namespace {

using fixture::Bytes;

// Expects the texts as first initialised, so nothing run earlier in the process may have filled
// them. The counts leave 101 of the 175 keys empty at the start.
TEST(TextTable, KeysInDeclarationOrderWithTheirDefaults) {
  const auto& keys = lang::keys();
  ASSERT_EQ(keys.size(), 175u);
  std::set<std::string_view> unique;
  int withDefault = 0;
  for (const auto& k : keys) {
    unique.insert(k.name);
    if (!k.text->empty()) ++withDefault;
  }
  EXPECT_EQ(unique.size(), 175u);
  EXPECT_EQ(withDefault, 74);
  struct Pos {
    int index;
    const char* key;
  };
  // Spot checks from the first key to the last. A key added or removed in the middle shifts every
  // later one: with one more before PREDEF, that key would move from 33 to 34.
  const Pos positions[] = {{0, "OK"},         {12, "UDPATE_AUTO"}, {33, "PREDEF"},  {34, "SEARCH_TOP"},
                           {37, "CANCEL"},    {58, "MAP"},         {59, "mOPTIONS"}, {84, "TICKET"},
                           {136, "starsUp"},  {137, "FHELP"},      {138, "START"},   {146, "_map"},
                           {174, "_sat"}};
  for (const Pos& p : positions) EXPECT_EQ(keys[p.index].name, p.key) << p.index;
  // The lookup hands back the address of the variable itself, and only for the name exactly as
  // declared; another spelling gives null.
  EXPECT_EQ(lang::find("UDPATE_AUTO"), &lang::UDPATE_AUTO);
  EXPECT_EQ(lang::find("UPDATE_AUTO"), nullptr);

  EXPECT_EQ(lang::WELCOME, "Welcome to Tarvolen");
  EXPECT_EQ(lang::UDPATE_AUTO, "AutoCheck for updates");
  EXPECT_EQ(lang::DOWNLOAD_DATA, "Download\nData");
  EXPECT_EQ(lang::PREDEF, "Help users improve their experience.  Rate and comment now.");
  EXPECT_EQ(lang::starsUp, "Rating will be updated after a file update.");
  EXPECT_EQ(lang::_sat, "Gps is on. Press to show your current location on the map.");
  EXPECT_EQ(lang::GOCAT, "");
  EXPECT_EQ(lang::CANCEL, "");
  EXPECT_EQ(lang::mst, "Marker: ");
  EXPECT_EQ(lang::cst, "Category: ");
}

class Texts : public fixture::GuideTest {
 protected:
  // Writes the menu file with `application` as the content of its application element. `extra`
  // goes in beside that element, not inside it, which is where the tones belong.
  void menu(const std::string& application, const std::string& extra = "") {
    putText("_mdata/menus.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<menus><application>" +
                                    application + "</application>" + extra + "</menus>");
  }
};

TEST_F(Texts, MenuFileTextsOfTheCurrentLanguage) {
  // Key names, unlike language names, are matched by case: the later "ok" must not overwrite OK.
  // Some elements also differ in name from the text they fill: _starsUp fills starsUp, while an
  // element called starsUp is passed over.
  menu("<OK><en>Fine</en></OK>"
       "<WELCOME><el>Καλώς ήρθατε</el><EN>Hello/nthere</EN><ru>Привет</ru></WELCOME>"
       "<_starsUp><en>Stars later</en></_starsUp>"
       "<starsUp><en>ignored</en></starsUp>"
       "<MAINMENU><en>Menu</en></MAINMENU><POINTS><en>Points</en></POINTS>"
       "<ok><en>not a key</en></ok>");
  intro::readAppLanguage();
  EXPECT_EQ(lang::OK, "Fine");
  // The file writes a line break as the two characters "/n", which the reader turns into a real
  // newline.
  EXPECT_EQ(lang::WELCOME, "Hello\nthere");  // language element names in any case
  EXPECT_EQ(lang::starsUp, "Stars later");
  EXPECT_EQ(lang::items[0], "Menu");
  EXPECT_EQ(lang::items3[0], "Points");
  EXPECT_EQ(lang::YES, "Yes");  // no element: the text stays

  // The languages are numbered 0 for el, 1 for en and 2 for ru. The file is read again after each
  // change of the number to bring in the new texts.
  gui1Shared::currentLaguage = 0;
  intro::readAppLanguage();
  EXPECT_EQ(lang::OK, "");  // no Greek child: the empty text
  EXPECT_EQ(lang::WELCOME, "Καλώς ήρθατε");
  gui1Shared::currentLaguage = 2;
  intro::readAppLanguage();
  EXPECT_EQ(lang::WELCOME, "Привет");
}

TEST_F(Texts, ElementTextsJoinTheirNestedTextsInDocumentOrder) {
  // Every opened level is closed again, so the file stays well formed and only its depth puts the
  // reader to the test.
  const std::string deepOpen = [] {
    std::string s;
    for (int i = 0; i < 300000; ++i) s += "<i>";
    return s;
  }();
  const std::string deepClose = [] {
    std::string s;
    for (int i = 0; i < 300000; ++i) s += "</i>";
    return s;
  }();
  // In the first case "a" comes before the nested element, "b" and the CDATA "c" from inside it,
  // the empty q adds nothing, and "d" follows it, still ahead of "e" and "f".
  const struct {
    const char* name;
    std::string en;
    std::string text;
  } cases[] = {
      {"text and CDATA around elements", "a<b>b<![CDATA[c]]><q/></b>d<e><f>e</f></e>f", "abcdef"},
      {"elements only", "<b><c>x</c></b><d>y</d>", "xy"},
      {"comments are no text", "a<!-- no -->b", "ab"},
      // Nesting far deeper than a call per level could take (a stack overflow once).
      {"hundreds of thousands of levels", "p" + deepOpen + "x" + deepClose + "q", "pxq"},
  };
  for (const auto& c : cases) {
    menu("<OK><en>" + c.en + "</en></OK>");
    // Without this reset, a read that left the text alone could pass on the result of the case
    // before.
    lang::OK = "unset";
    intro::readAppLanguage();
    EXPECT_EQ(lang::OK, c.text) << c.name;
  }
}

TEST_F(Texts, SwitchingLanguageKeepsTextsTheFileDoesNotName) {
  menu("<GOCAT><el>Πήγαινε</el></GOCAT><OK><el>Εντάξει</el><en>OK!</en></OK>");
  gui1Shared::currentLaguage = 0;
  intro::readAppLanguage();
  EXPECT_EQ(lang::GOCAT, "Πήγαινε");
  // The second file has no GOCAT element at all, so the Greek text of the first read outlives the
  // switch to English. An element that merely lacked an English child would have emptied it.
  menu("<OK><el>Εντάξει</el><en>OK!</en></OK>");
  gui1Shared::currentLaguage = 1;
  intro::readAppLanguage();
  EXPECT_EQ(lang::OK, "OK!");
  EXPECT_EQ(lang::GOCAT, "Πήγαινε");
}

TEST_F(Texts, BrokenOrMissingMenuFileKeepsTheTexts) {
  intro::readAppLanguage();  // no file
  EXPECT_EQ(lang::WELCOME, "Welcome to Tarvolen");
  // The closing tags of application and menus are missing. The OK element is complete, yet its "x"
  // must not arrive: a file that does not parse changes nothing.
  putText("_mdata/menus.xml", "<menus><application><OK><en>x</en></OK>");
  intro::readAppLanguage();
  EXPECT_EQ(lang::OK, "OK");
}

TEST_F(Texts, TonesFillTheLetterTable) {
  // The slot follows from the element's name, not its position: w comes third but fills slot 6.
  // Parts after the second, such as "extra", are dropped.
  menu("", "<tones><a>ά,α</a><e>έ,ε,extra</e><w>ώ,ω</w><q>x,y</q><i>no comma</i></tones>");
  // Filled beforehand, so that the last check can tell a slot left alone from one that was
  // cleared.
  intro::glang[2] = {"keep", "me"};
  intro::readAppLanguage();
  EXPECT_EQ(intro::glang[0], (std::array<std::string, 2>{"ά", "α"}));
  EXPECT_EQ(intro::glang[1], (std::array<std::string, 2>{"έ", "ε"}));
  EXPECT_EQ(intro::glang[6], (std::array<std::string, 2>{"ώ", "ω"}));
  EXPECT_EQ(intro::glang[2], (std::array<std::string, 2>{"keep", "me"}));
}

TEST_F(Texts, LanguagesWithTextsAndTheStoredChoice) {
  // Four counts, one per language; a language is available when its count is not zero, so the
  // third is not.
  put("lang.bin", Bytes().i32(10).i32(12).i32(0).i32(3));
  intro::readLang();
  EXPECT_EQ(gui1Shared::la, (std::array<bool, 4>{true, true, false, true}));
  EXPECT_EQ(gui1Shared::lcount, (std::array<int, 4>{10, 12, 0, 3}));
  EXPECT_EQ(gui1Shared::currentLaguage, 1);

  // Russian chosen: its data files are not read.
  plat::Prefs::setInt("language", 2);
  // The stored choice holds even though language 2 has a count of 0 and is marked as unavailable.
  intro::readLang();
  EXPECT_EQ(gui1Shared::currentLaguage, 2);
  // The files are put in place first, so the empty names below come from the chosen language and
  // not from missing data.
  put("markers_common.bin", fixture::markersFile(fixture::sampleRecords(2)));
  put("markernames_de.bin", fixture::sampleNamesFile(2));
  put("attributes_common.bin", fixture::sampleAttCommon(2));
  put("attributes_de.bin", fixture::sampleAttLang(2));
  intro::readMarkCommon();
  intro::readMarkerNames();
  intro::readAttCommon();
  intro::readAttLang();
  EXPECT_EQ(intro::markers[0].name, "");
  EXPECT_EQ(intro::att[0].name, "");

  // A stored value that is no language leaves English.
  plat::Prefs::setInt("language", 9);
  intro::readLang();
  EXPECT_EQ(gui1Shared::currentLaguage, 1);
  // Without "lang.bin" the availability stays as it was.
  std::filesystem::remove(path("lang.bin"));
  // Differs from what the counts above gave, so a value kept from the earlier read would show.
  gui1Shared::la = {false, true, false, false};
  intro::readLang();
  EXPECT_EQ(gui1Shared::la, (std::array<bool, 4>{false, true, false, false}));
}

}  // namespace
