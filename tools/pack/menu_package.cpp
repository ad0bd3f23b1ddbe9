/*
 * Turns the guide's points and the fixed menu groups into the menu XML, its pictures, the binary
 * info files and the marker icons, then flattens all of that into one byte block. The points are
 * scanned first, because the types found there decide which menu entries survive. Walking the
 * groups then builds the XML and fills two shared collections: the categories, which become the
 * ginfo files, and the used types, which add further categories and select the icons. Those later
 * steps therefore have to run after the group loop. Encoding is a separate pass that only reads
 * the finished package.
 */
#include "tools/pack/menu_package.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/codec/numtext.h"
#include "tools/common/binwriter.h"
#include "tools/common/text.h"
#include "tools/pack/pictures.h"
#include "tools/pack/ui_texts.h"

namespace tvpack {

using tvtools::replaceAll;
using tvtools::xmlEscape;

namespace {

// Element names by language index. The order must match Text4::at and the per array used for the
// interface texts.
const char* const kMenuLang[4] = {"el", "en", "ru", "fr"};
// The third slot is "de" here but "ru" in kMenuLang, so ginfo_de.bin carries the texts that the
// menu puts under <ru>.
const char* const kFileCodes[4] = {"el", "en", "de", "fr"};  // by language index

std::string languages(const Text4& t, const std::string& indent) {
  std::string s;
  for (int l = 0; l < 4; ++l)
    s += indent + "<" + kMenuLang[l] + ">" + xmlEscape(t.at(l)) + "</" + kMenuLang[l] + ">\n";
  return s;
}

// Picture names must not contain the words that make a top entry a special list.
std::string pictureName(const std::string& slug) {
  std::string n = "m_" + slug + ".png";
  // A match rebuilds the name from the slug with the word replaced by x: "newsagent" first gives
  // m_newsagent.png, which contains "new", and ends as m_xsagent.png. The XML and the picture
  // files both take their names from here, so they agree.
  for (const char* w : {"top", "new", "tickets", "offers", "lodgingrestaurants"})
    if (n.find(w) != std::string::npos) n = "m_" + replaceAll(slug, w, "x") + ".png";
  return n;
}

// Slugs are compared as exact text. One that is not listed falls through to the towns and villages
// text, so a new group needs its own branch above the last return.
Text4 groupBlurb(const std::string& slug) {
  if (slug == "top100")
    return {"Τα πιο γνωστά σημεία της περιοχής, κατά σειρά σημασίας.", "The best-known places of the region, most important first.",
            "Самые известные места региона, по степени важности.", "Les lieux les plus connus de la région, par ordre d'importance."};
  if (slug == "sights")
    return {"Μουσεία, εκκλησίες, κάστρα, μνημεία και άλλα αξιοθέατα.", "Museums, churches, castles, monuments and other sights.",
            "Музеи, церкви, крепости, памятники и другие достопримечательности.",
            "Musées, églises, forteresses, monuments et autres curiosités."};
  if (slug == "nature")
    return {"Παραλίες, σημεία θέας, κορυφές, σπήλαια, πηγές και πάρκα.", "Beaches, viewpoints, peaks, caves, springs and parks.",
            "Пляжи, смотровые площадки, вершины, пещеры, источники и парки.",
            "Plages, points de vue, sommets, grottes, sources et parcs."};
  if (slug == "food")
    return {"Ταβέρνες, ψαροταβέρνες, καφέ και μπαρ.", "Tavernas, fish restaurants, cafés and bars.",
            "Таверны, рыбные рестораны, кафе и бары.", "Tavernes, restaurants de poissons, cafés et bars."};
  if (slug == "stay")
    return {"Ξενοδοχεία, δωμάτια, ξενώνες και κάμπινγκ.", "Hotels, rooms to let, hostels and campsites.",
            "Отели, гостевые дома, хостелы и кемпинги.", "Hôtels, chambres d'hôtes, auberges et campings."};
  if (slug == "activities")
    return {"Μαρίνες, καταδύσεις, αθλητισμός και πολιτισμός.", "Marinas, diving, sports and culture.",
            "Марины, дайвинг, спорт и культура.", "Ports de plaisance, plongée, sports et culture."};
  if (slug == "services")
    return {"Φαρμακεία, υγεία, τράπεζες, καύσιμα, στάθμευση και συγκοινωνίες.",
            "Pharmacies, health care, banks, fuel, parking and transport.",
            "Аптеки, медицина, банки, заправки, парковки и транспорт.",
            "Pharmacies, santé, banques, carburant, parkings et transports."};
  return {"Οι πόλεις και τα χωριά: πατήστε ένα για να το δείτε στον χάρτη.", "The towns and villages: tap one to see it on the map.",
          "Города и деревни: нажмите, чтобы увидеть на карте.", "Les villes et villages : touchez-en un pour le voir sur la carte."};
}

Text4 countBlurb(int count, const Text4& region) {
  const std::string n = std::to_string(count);
  return {n + " σημεία αυτής της κατηγορίας στην περιοχή " + region.el + ".",
          n + " places of this kind in " + region.en + ".",
          "Мест этой категории: " + n + " (" + region.ru + ").",
          n + " lieux de ce type à " + region.fr + "."};
}

struct Category {
  int id;
  Text4 name, description;
};

}  // namespace

MenuPackage buildMenuPackage(const Guide& g) {
  MenuPackage m;
  // Main types alone decide whether a menu entry appears, while the counts also include further
  // types. A point of type 5 with further type 7 adds one to both counts, but makes only 5
  // present.
  std::set<int> primary;
  std::map<int, int> count;  // points per type, further types included
  for (const Point& p : g.points) {
    primary.insert(p.type);
    ++count[p.type];
    for (int e : p.extraTypes) ++count[e];
  }
  auto present = [&](int type) { return primary.count(type) > 0; };
  std::vector<Category> categories;
  std::set<int> usedTypes;

  std::string x = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<menus>\n";
  x += "  <custom>\n" + languages({"Τα σημεία μου", "My pins", "Мои метки", "Mes repères"}, "    ") + "  </custom>\n";
  const auto& groups = menuGroups();
  // Containers, groups and marker types share one id space in the ginfo files. Containers count up
  // from 150 and groups start at 200, so there is room for 50 containers, and marker types must
  // stay out of both ranges.
  int container = 150;
  for (size_t gi = 0; gi < groups.size(); ++gi) {
    const MenuGroup& grp = groups[gi];
    // The level-2 entries of the group, pruned to the types that have points.
    std::string entries;
    // Counts the entries written for this group, so that a group left with none can be dropped
    // below.
    int kept = 0;
    if (grp.townGuide) {
      if (present(kPlaceType)) {
        // First the list of all of them, which names the marker type; then one
        // town guide per place, centred on it.
        entries += "    <entry>\n      <sub/>\n" +
                   languages({"Όλοι οι οικισμοί", "All towns and villages", "Все населённые пункты", "Toutes les localités"},
                             "      ");
        entries += "      <markerid>" + std::to_string(kPlaceType) + "</markerid>\n";
        entries += "      <img>" + pictureName(grp.slug) + "</img>\n    </entry>\n";
        ++kept;
        for (const TownGuide& t : g.townGuides) {
          entries += "    <entry>\n      <sub/>\n" + languages(t.names, "      ");
          entries += "      <markerid>" + std::to_string(kPlaceType) + "</markerid>\n";
          // Narrowing to float costs little: between 32 and 64 degrees neighbouring floats lie
          // about 0.000004 degrees apart, which is under half a metre of latitude.
          entries += "      <latlon>" + plat::codec::formatFloat(static_cast<float>(t.lat)) + "," +
                     plat::codec::formatFloat(static_cast<float>(t.lon)) + "</latlon>\n";
          entries += "      <img>" + pictureName(grp.slug) + "</img>\n    </entry>\n";
          ++kept;
        }
        usedTypes.insert(kPlaceType);
      }
    }
    for (const MenuEntry& e : grp.entries) {
      // A non-zero type makes a direct entry for that marker type. Type 0 marks a container, whose
      // children carry the types.
      if (e.type) {
        if (!present(e.type)) continue;
        usedTypes.insert(e.type);
        entries += "    <entry>\n      <sub/>\n" + languages(e.names, "      ");
        entries += "      <markerid>" + std::to_string(e.type) + "</markerid>\n";
        entries += "      <img>" + pictureName(e.slug) + "</img>\n    </entry>\n";
        ++kept;
        continue;
      }
      std::string items;
      int total = 0;
      for (const MenuEntry& c : e.children) {
        if (!present(c.type)) continue;
        usedTypes.insert(c.type);
        items += "        <sub/>\n" + languages(c.names, "        ");
        items += "        <markerid>" + std::to_string(c.type) + "</markerid>\n";
        items += "        <img>" + pictureName(c.slug) + "</img>\n";
        // The container's description shows the sum of its children's counts: children with 4 and
        // 3 points give 7.
        total += count[c.type];
      }
      // The id is taken only after this test, so containers without present children use up no
      // number and the ids stay consecutive.
      if (items.empty()) continue;
      const int cat = container++;
      categories.push_back({cat, e.names, countBlurb(total, g.regionName)});
      entries += "    <entry>\n      <sub/>\n" + languages(e.names, "      ");
      entries += "      <categoryid>" + std::to_string(cat) + "</categoryid>\n";
      entries += "      <img>" + pictureName(e.slug) + "</img>\n";
      entries += "      <items>\n" + items + "      </items>\n    </entry>\n";
      ++kept;
    }
    // The top100 group stays even without entries. Any other empty group is skipped before its
    // category, XML and pictures are made, so nothing refers to it.
    if (!grp.top100 && kept == 0) continue;
    // Built from the group's position in the list, so a skipped group leaves a gap and the later
    // ids do not shift. The fourth group gets 203 either way.
    const int cat = 200 + static_cast<int>(gi);
    categories.push_back({cat, grp.names, groupBlurb(grp.slug)});
    x += "  <level1>\n" + languages(grp.names, "    ");
    if (grp.importanceFilter) x += "    <ct>1</ct>\n";
    if (grp.townGuide) x += "    <guide>1</guide>\n";
    x += "    <categoryid>" + std::to_string(cat) + "</categoryid>\n";
    x += "    <plt>" + grp.slug + "_back.png</plt>\n";
    // The top100 picture bypasses pictureName, which would turn the slug "top100" into m_x100.png.
    // The same choice is made again where the picture is stored, and the two must stay alike.
    x += "    <img>" + (grp.top100 ? std::string("top100.png") : pictureName(grp.slug)) + "</img>\n";
    x += entries + "  </level1>\n";
    // Pictures of the group: its own, its background, its entries'.
    m.menuFiles[grp.slug + "_back.png"] = backgroundPng(grp.colour, 360, 640);
    m.menuFiles[grp.top100 ? std::string("top100.png") : pictureName(grp.slug)] =
        menuPicturePng(grp.top100 ? "100" : grp.names.en.substr(0, 1), grp.colour, 128);
    for (const MenuEntry& e : grp.entries) {
      if (e.type && !present(e.type)) continue;
      const MarkerType* t = e.type ? markerType(e.type) : nullptr;
      // Without a marker type the picture shows the first byte of the English name, so that name
      // has to start with a single-byte character.
      m.menuFiles[pictureName(e.slug)] = menuPicturePng(t ? t->glyph : e.names.en.substr(0, 1), grp.colour, 128);
      for (const MenuEntry& c : e.children)
        if (present(c.type)) m.menuFiles[pictureName(c.slug)] = menuPicturePng(markerType(c.type)->glyph, grp.colour, 128);
    }
  }
  x += "  <application>\n";
  for (const UiText& t : uiTexts()) {
    // The key becomes an element name as it stands and only the texts are escaped, so a key must
    // be a valid XML name.
    x += std::string("    <") + t.key + ">";
    const char* per[4] = {t.el, t.en, t.ru, t.fr};
    for (int l = 0; l < 4; ++l) x += std::string("<") + kMenuLang[l] + ">" + xmlEscape(per[l]) + "</" + kMenuLang[l] + ">";
    x += std::string("</") + t.key + ">\n";
  }
  x += "  </application>\n  <tones>\n";
  for (const TonePair& t : tonePairs())
    x += std::string("    <") + t.element + ">" + t.from + "," + t.to + "</" + t.element + ">\n";
  x += "  </tones>\n</menus>\n";
  m.menuXml = x;

  m.menuFiles["DEFAULT_back.png"] = backgroundPng(0x1B4F72, 360, 640);
  m.menuFiles["MAIN_back.png"] = backgroundPng(0x117A65, 360, 640);

  // General information: one category per marker type, group and container.
  for (int type : usedTypes) {
    // Types enter usedTypes only through the menu, and each needs an entry in markerType, because
    // its plural is read straight away.
    const MarkerType* t = markerType(type);
    categories.push_back({type, t->plural, countBlurb(count[type], g.regionName)});
  }
  // Categories were added in menu order with the marker types last. Sorting puts, for example,
  // 150, 200, 12 into the order 12, 150, 200, the same in all four language files.
  std::sort(categories.begin(), categories.end(), [](const Category& a, const Category& b) { return a.id < b.id; });
  for (int l = 0; l < 4; ++l) {
    tvtools::ByteWriter w;
    w.i32(static_cast<int32_t>(categories.size()));
    for (const Category& c : categories) {
      // The id is stored as one byte, so it must not exceed 255. For groups that means a list
      // index of at most 55.
      w.u8(static_cast<uint8_t>(c.id));
      w.str32(c.name.at(l));
      w.str32(c.description.at(l));
    }
    m.menuFiles[std::string("ginfo_") + kFileCodes[l] + ".bin"] = w.take();
  }
  tvtools::ByteWriter links;
  int32_t n = 0;
  // The total goes in front of the records, so the links are counted in a pass of their own. With
  // no links the file still exists and holds a count of 0.
  for (const Point& p : g.points) n += static_cast<int32_t>(p.socialLinks.size());
  links.i32(n);
  for (const Point& p : g.points)
    for (const std::string& url : p.socialLinks) {
      links.i32(p.uid);
      links.str7(url);
    }
  m.menuFiles["slinks.bin"] = links.take();

  // Marker icons: the map icon and the small list icon of every type, own pins (0) too.
  std::set<int> iconTypes = usedTypes;
  iconTypes.insert(0);
  for (int type : iconTypes) {
    // A type that markerType does not know gets a star in a fixed red. For the others, t->group
    // must be a valid index into the menu groups.
    const MarkerType* t = markerType(type);
    const std::string glyph = t ? t->glyph : "★";
    const uint32_t colour = t ? groups[static_cast<size_t>(t->group)].colour : 0xD0021B;
    // Type 12 gives 12.png at size 64 and _12.png at size 32.
    m.markerFiles[std::to_string(type) + ".png"] = iconPng(glyph, colour, 64);
    m.markerFiles["_" + std::to_string(type) + ".png"] = iconPng(glyph, colour, 32);
  }
  return m;
}

// Lengths and counts come before the data and nothing separates the parts, so a reader must follow
// this exact order: XML, menu files, marker files. A section with one file a.png of 3 bytes is
// written as 1, 5, the name, 3, the data. The maps iterate by name, so equal packages encode to
// equal bytes.
std::vector<uint8_t> encodeMenuPackage(const MenuPackage& m) {
  tvtools::ByteWriter w;
  w.i32(static_cast<int32_t>(m.menuXml.size()));
  w.bytes(m.menuXml);
  for (const FileMap* section : {&m.menuFiles, &m.markerFiles}) {
    w.i32(static_cast<int32_t>(section->size()));
    for (const auto& [name, data] : *section) {
      w.i32(static_cast<int32_t>(name.size()));
      w.bytes(name);
      w.i32(static_cast<int32_t>(data.size()));
      w.bytes(data);
    }
  }
  return w.take();
}

}  // namespace tvpack
