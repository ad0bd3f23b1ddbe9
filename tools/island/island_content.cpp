/*
 * Fills the island with named places: eateries, lodging and churches per settlement, public
 * services in the two towns, then museums, coast, interior and islet. Most places take one path: a
 * name pattern plus a drawn word gives names in four languages, business() adds contact tags,
 * rate() and describe() add theirs by chance, and poi() writes the node and counts it.
 * Settlements, peaks, castle, lake and jetty are only read here, so they must be set beforehand.
 * Random choices share rng_, so an added, dropped or moved draw changes the values drawn after it.
 */
#include "tools/island/island_content.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/codec/numtext.h"

namespace island {

namespace {

// Lower-case ASCII slug of an English name, for made-up web and mail addresses.
std::string slug(const std::string& s) {
  // Works byte by byte, so a letter outside ASCII counts as separators, and a run of separators
  // gives a single hyphen: "Café Sol" becomes "caf-sol".
  std::string out;
  for (unsigned char c : s) {
    if (c >= 'A' && c <= 'Z') out += static_cast<char>(c - 'A' + 'a');
    else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out += static_cast<char>(c);
    else if (!out.empty() && out.back() != '-') out += '-';
  }
  while (!out.empty() && out.back() == '-') out.pop_back();
  // A name without any ASCII letter or digit leaves nothing, and an empty host name would make a
  // broken address.
  return out.empty() ? "place" : out;
}

}  // namespace

// Returns the given tags with contact details appended. Only the English name is used, for the
// slug, so website, mail and social pages of one place agree, and two places with the same English
// name share their addresses. A null hours pointer leaves the opening hours out; the phone tag is
// added for every caller.
Tags IslandContent::business(const Names4& n, Tags t, Contact c, const char* hours) {
  const std::string s = slug(n.en);
  if (hours) t.push_back({"opening_hours", hours});
  t.push_back({"phone", "555 01" + std::to_string(rng_.between(10, 99)) + " " +
                            std::to_string(rng_.between(1000, 9999))});
  if (c.web) t.push_back({"website", "https://" + s + ".example"});
  if (c.mail) t.push_back({"email", "info@" + s + ".example"});
  // With social set, the first page is certain, while the other two are drawn separately, so a
  // place can end up with one, two or three.
  if (c.social) {
    t.push_back({"contact:facebook", "https://facebook.example/" + s});
    if (rng_.chance(0.5)) t.push_back({"contact:instagram", "https://instagram.example/" + s});
    if (rng_.chance(0.4)) t.push_back({"contact:tripadvisor", "https://tripadvisor.example/" + s});
  }
  return t;
}

// Adds a rating to about three places in four; the rest get neither stars, count nor comments, so
// a count never stands without a rating. Comments come with 30% of the rated places, about 22% of
// all calls.
void IslandContent::rate(Tags& t, double quality) {
  if (!rng_.chance(0.75)) return;
  // The clamp is needed because the spread can leave the scale. A quality of 4.1 gives 2.9 to 5.3,
  // rounded to 3 to 5 stars; 4.8 can reach 6.0, which is cut to 5.
  const int stars = std::clamp(static_cast<int>(std::lround(quality + rng_.range(-1.2, 1.2))), 1, 5);
  t.push_back({"tarvolen:rating", std::to_string(stars)});
  t.push_back({"tarvolen:rating_count", std::to_string(rng_.between(3, 240))});
  if (rng_.chance(0.3)) {
    static const char* authors[] = {"Anna K.", "Marc D.", "Ελένη Π.", "Ирина С.", "Tom W.", "Sophie L.",
                                    "Γιώργος Μ.", "Дмитрий В.", "Julia R.", "Pierre B."};
    static const char* good[] = {"Lovely place, we will come back.", "Très bel endroit, accueil chaleureux.",
                                 "Υπέροχο μέρος, αξίζει να το επισκεφτείτε.", "Отличное место, очень рекомендую.",
                                 "Friendly people and a great view.", "Magnifique vue sur la mer."};
    static const char* fair[] = {"Nice, but crowded in August.", "Correct, sans plus.",
                                 "Καλό, αλλά λίγο ακριβό.", "Неплохо, но многолюдно летом."};
    const int n = rng_.between(1, 3);
    for (int i = 1; i <= n; ++i) {
      // Each comment has its own stars, at most one away from the place's rating, so a place with
      // 4 stars can carry comments with 3, 4 or 5.
      const int s = std::clamp(stars + rng_.between(-1, 1), 1, 5);
      // The text follows the comment's own stars, not the place's. The divisors 6 and 4 here and
      // 10 below are the array lengths and have to change with them: too large reads past the end,
      // too small leaves entries unused.
      const char* text = s >= 4 ? good[rng_.next() % 6] : fair[rng_.next() % 4];
      // Keys are numbered from 1, and the value is packed as stars, author and text with
      // semicolons between. The authors and texts above contain no semicolon, which keeps the
      // three parts separable.
      t.push_back({"tarvolen:comment:" + std::to_string(i),
                   std::to_string(s) + ";" + authors[rng_.next() % 10] + ";" + text});
    }
  }
}

// Adds the description in all four languages or in none, from a single draw that succeeds in 60%
// of calls. Callers write the texts in the order Greek, English, Russian, French.
void IslandContent::describe(Tags& t, const Pattern4& p) {
  if (!rng_.chance(0.6)) return;
  t.push_back({"description:el", p.el});
  t.push_back({"description:en", p.en});
  t.push_back({"description:ru", p.ru});
  t.push_back({"description:fr", p.fr});
}

// Writes one place as a node and counts it. Places drawn as areas go through doc_.addWay instead
// and have to raise poiCount_ themselves.
void IslandContent::poi(XY p, const Names4& n, Tags t) {
  doc_.addNode(ll(p).lat, ll(p).lon, nameTags(n, std::move(t)));
  ++poiCount_;
}

// Picks a random point within r of c that onLand accepts with the given margin. Near the shore
// many draws can fail, so the search stops after 40 tries and falls back to landward() from the
// centre; that result is not tested against r.
XY IslandContent::around(XY c, double r, double margin) {
  for (int i = 0; i < 40; ++i) {
    // The square root spreads the points evenly over the disc. A quarter of its area lies within
    // half the radius, and sqrt(u) is below 0.5 for just a quarter of the draws; without the root,
    // half of the points would crowd in there.
    const double a = rng_.range(0, 2 * kPi), d = r * std::sqrt(rng_.uniform());
    const XY p = c + XY{std::cos(a), std::sin(a)} * d;
    if (onLand(p, margin)) return p;
  }
  return landward(c, margin);
}

// Places the given number of each kind of eatery within r of the settlement's centre. The four
// restaurant kinds share the eat lambda and differ in cuisine, name pattern and expected quality;
// cafés, bars and grills have loops of their own because their tags and hours differ. A count of 0
// skips a kind.
void IslandContent::eateries(const Settlement& s, double r, int local, int fish, int pizza, int other,
                             int cafes, int bars, int fast) {
  const char* hours[] = {"Mo-Su 12:00-23:30", "Mo-Su 18:00-24:00", "Tu-Su 12:00-16:00,19:00-23:00"};
  auto eat = [&](int count, const char* cuisine, Pattern4 pat, double q) {
    for (int i = 0; i < count; ++i) {
      // A fresh word is requested for each place, and the same names then serve both the contact
      // slug and the node.
      const Names4 n = apply(pat, names_.businessWord());
      Tags t{{"amenity", "restaurant"}, {"cuisine", cuisine}};
      if (rng_.chance(0.7)) t.push_back({"outdoor_seating", "yes"});
      // Two draws give three outcomes: 28% of the restaurants are marked yes, 12% no, and 60% say
      // nothing about wheelchairs.
      if (rng_.chance(0.4)) t.push_back({"wheelchair", rng_.chance(0.7) ? "yes" : "no"});
      if (rng_.chance(0.6)) t.push_back({"payment:cards", "yes"});
      if (rng_.chance(0.25)) t.push_back({"diet:vegetarian", "yes"});
      if (rng_.chance(0.2)) t.push_back({"takeaway", "yes"});
      // business() returns a new tag list, so its result has to be assigned back; rate() and
      // describe() below change t in place.
      t = business(n, t, {rng_.chance(0.3), rng_.chance(0.2), rng_.chance(0.3)}, hours[rng_.next() % 3]);
      rate(t, q);
      describe(t, {"Παραδοσιακή κουζίνα με ντόπια προϊόντα και φρέσκα ψάρια.",
                   "Traditional cooking with local produce and fresh fish.",
                   "Традиционная кухня из местных продуктов и свежей рыбы.",
                   "Cuisine traditionnelle, produits locaux et poisson frais."});
      poi(around(s.centre, r), n, t);
    }
  };
  // The cuisine is drawn once per call, not per restaurant, so the local tavernas of one
  // settlement are all "greek" or all "regional". The same holds for the mixed restaurants below,
  // where the draw happens even if their count is 0.
  eat(local, rng_.chance(0.5) ? "greek" : "regional", {"Ταβέρνα {}", "Taverna {}", "Таверна {}", "Taverne {}"}, 4.1);
  eat(fish, "seafood", {"Ψαροταβέρνα {}", "{} Fish Taverna", "Рыбная таверна {}", "Taverne de poissons {}"}, 4.0);
  eat(pizza, "pizza", {"Πιτσαρία {}", "Pizzeria {}", "Пиццерия {}", "Pizzeria {}"}, 3.6);
  eat(other, rng_.chance(0.5) ? "international" : "mediterranean",
      {"Εστιατόριο {}", "{} Restaurant", "Ресторан {}", "Restaurant {}"}, 3.8);
  for (int i = 0; i < cafes; ++i) {
    const Names4 n = apply({"Καφέ {}", "Café {}", "Кафе {}", "Café {}"}, names_.businessWord());
    Tags t{{"amenity", "cafe"}, {"outdoor_seating", "yes"}};
    if (rng_.chance(0.6)) t.push_back({"internet_access", "wlan"});
    t = business(n, t, {rng_.chance(0.2), false, rng_.chance(0.4)}, "Mo-Su 08:00-24:00");
    rate(t, 4.0);
    poi(around(s.centre, r), n, t);
  }
  for (int i = 0; i < bars; ++i) {
    const Names4 n = apply({"Μπαρ {}", "{} Bar", "Бар {}", "Bar {}"}, names_.businessWord());
    // Every fourth bar is a pub, starting with index 3: seven bars give one pub, and so do four.
    Tags t = business(n, {{"amenity", i % 4 == 3 ? "pub" : "bar"}}, {false, false, rng_.chance(0.5)},
                      "Mo-Su 19:00-03:00");
    rate(t, 3.9);
    poi(around(s.centre, r), n, t);
  }
  for (int i = 0; i < fast; ++i) {
    const Names4 n = apply({"Ψητοπωλείο {}", "{} Grill", "Гриль {}", "Grill {}"}, names_.businessWord());
    // Alternates by index, starting with burgers, so a single grill sells those.
    Tags t = business(n, {{"amenity", "fast_food"}, {"cuisine", i % 2 ? "souvlaki" : "burger"}, {"takeaway", "yes"}},
                      {false, false, false}, "Mo-Su 11:00-01:00");
    rate(t, 3.7);
    poi(around(s.centre, r), n, t);
  }
}

// Places hotels, guest houses and apartments around the settlement. None of them gets opening
// hours, hence the null pointers passed to business().
void IslandContent::lodging(const Settlement& s, double r, int hotels, int rooms, int apartments) {
  for (int i = 0; i < hotels; ++i) {
    const Names4 n = apply({"Ξενοδοχείο {}", "Hotel {}", "Отель {}", "Hôtel {}"}, names_.businessWord());
    const int stars = rng_.between(2, 5);
    Tags t{{"tourism", "hotel"}, {"stars", std::to_string(stars)}, {"rooms", std::to_string(rng_.between(12, 140))},
           {"internet_access", "wlan"}, {"air_conditioning", "yes"}};
    // Pools follow the star class without a draw, so hotels with 4 or 5 stars have one and those
    // with 2 or 3 carry no such tag.
    if (stars >= 4) t.push_back({"swimming_pool", "yes"});
    // The 02 block keeps fax numbers apart from the phone numbers made in business(), which start
    // with 01.
    if (rng_.chance(0.3)) t.push_back({"fax", "555 02" + std::to_string(rng_.between(10, 99)) + " 0000"});
    // Hotels 0, 5, 10 and so on also count as restaurants. Both tags sit on one node, so the place
    // is counted once: nine hotels give two such nodes.
    if (i % 5 == 0) t.push_back({"amenity", "restaurant"});
    t = business(n, t, {true, true, rng_.chance(0.6)}, nullptr);
    // Links guest ratings to the class: 2 stars expect 3.5 and 5 stars expect 4.55, before the
    // random spread in rate().
    rate(t, 2.8 + stars * 0.35);
    describe(t, {"Ήσυχο ξενοδοχείο κοντά στη θάλασσα με θέα στο λιμάνι.",
                 "A quiet hotel close to the sea, with a view of the harbour.",
                 "Тихий отель у моря с видом на гавань.",
                 "Hôtel calme près de la mer, avec vue sur le port."});
    // Lodging reaches further out than r, by 10% for hotels and 20% for rooms and apartments. With
    // r = 320 that is 352 and 384.
    poi(around(s.centre, r * 1.1), n, t);
  }
  for (int i = 0; i < rooms; ++i) {
    const Names4 n = apply({"Δωμάτια {}", "{} Rooms", "Гостевой дом {}", "Chambres {}"}, names_.businessWord());
    Tags t = business(n, {{"tourism", "guest_house"}, {"rooms", std::to_string(rng_.between(3, 14))}},
                      {rng_.chance(0.5), rng_.chance(0.5), false}, nullptr);
    rate(t, 4.2);
    poi(around(s.centre, r * 1.2), n, t);
  }
  for (int i = 0; i < apartments; ++i) {
    const Names4 n = apply({"Διαμερίσματα {}", "{} Apartments", "Апартаменты {}", "Appartements {}"},
                           names_.businessWord());
    Tags t = business(n, {{"tourism", "apartment"}}, {true, true, false}, nullptr);
    rate(t, 4.0);
    poi(around(s.centre, r * 1.2), n, t);
  }
}

// Gives a town its public services; main selects the larger set. Both towns use the same radius of
// 260, whatever radius their eateries and lodging have.
void IslandContent::townServices(const Settlement& s, bool main) {
  const double r = 260;
  // Adds one service named after the town itself rather than after a drawn word. With q left at 0
  // the place is not rated at all, which suits a police station or a post office; a positive q
  // goes to rate(), where a rating is still a matter of chance.
  auto fixed = [&](Pattern4 p, Tags t, double q = 0) {
    const Names4 n = apply(p, s.names);
    Tags tt = business(n, std::move(t), {false, false, false}, nullptr);
    if (q > 0) rate(tt, q);
    poi(around(s.centre, r), n, tt);
  };
  fixed({"Φαρμακείο {}", "{} Pharmacy", "Аптека {}", "Pharmacie de {}"}, {{"amenity", "pharmacy"}});
  if (main) fixed({"Φαρμακείο Λιμανιού", "Harbour Pharmacy", "Аптека у гавани", "Pharmacie du port"}, {{"amenity", "pharmacy"}});
  // Both towns get a place with emergency care, but only the main one is tagged as a hospital.
  fixed({"Κέντρο Υγείας {}", "{} Health Centre", "Медицинский центр {}", "Centre de santé de {}"},
        {{"amenity", main ? "hospital" : "clinic"}, {"emergency", "yes"}});
  fixed({"Αστυνομικό Τμήμα {}", "{} Police Station", "Полиция {}", "Commissariat de {}"}, {{"amenity", "police"}});
  fixed({"Ταχυδρομείο {}", "{} Post Office", "Почта {}", "Poste de {}"}, {{"amenity", "post_office"}});
  fixed({"Τράπεζα Νήσων {}", "Bank of the Islands, {}", "Банк Островов, {}", "Banque des Îles, {}"},
        {{"amenity", "bank"}, {"atm", "yes"}});
  fixed({"Πρατήριο {}", "{} Fuel", "Заправка {}", "Station-service de {}"}, {{"amenity", "fuel"}});
  fixed({"Πάρκινγκ {}", "{} Car Park", "Парковка {}", "Parking de {}"}, {{"amenity", "parking"}, {"capacity", "80"}});
  // Three car hire firms in the main town and two in the other. They need drawn words for their
  // names, since the town's name alone would make them identical.
  for (int i = 0; i < (main ? 3 : 2); ++i) {
    const Names4 n = apply({"Ενοικιάσεις Αυτοκινήτων {}", "{} Car Hire", "Прокат автомобилей {}", "Location {}"},
                           names_.businessWord());
    Tags t = business(n, {{"amenity", "car_rental"}}, {true, true, false}, "Mo-Su 08:00-21:00");
    rate(t, 4.0);
    poi(around(s.centre, r), n, t);
  }
  fixed({"Σταθμός Λεωφορείων {}", "{} Bus Station", "Автовокзал {}", "Gare routière de {}"}, {{"amenity", "bus_station"}});
  fixed({"Τουριστικές Πληροφορίες {}", "{} Tourist Information", "Туристический офис {}", "Office de tourisme de {}"},
        {{"tourism", "information"}, {"information", "office"}}, 4.5);
  fixed({"Μαρίνα {}", "{} Marina", "Марина {}", "Port de plaisance de {}"}, {{"leisure", "marina"}}, 4.2);
  {
    const Names4 n = apply({"Καταδυτικό Κέντρο {}", "{} Diving Centre", "Дайв-центр {}", "Centre de plongée {}"},
                           names_.businessWord());
    Tags t = business(n, {{"amenity", "dive_centre"}}, {true, true, true}, "Mo-Sa 08:00-18:00");
    rate(t, 4.6);
    poi(around(s.centre, r), n, t);
  }
  // The towns differ here: cinema, theatre, sports centre and taxi stand in the main one, a public
  // pool in the other.
  if (main) {
    fixed({"Θερινός Κινηματογράφος", "Open-Air Cinema", "Летний кинотеатр", "Cinéma en plein air"},
          {{"amenity", "cinema"}}, 4.4);
    fixed({"Δημοτικό Θέατρο", "Municipal Theatre", "Городской театр", "Théâtre municipal"}, {{"amenity", "theatre"}}, 4.3);
    fixed({"Αθλητικό Κέντρο {}", "{} Sports Centre", "Спортивный центр {}", "Centre sportif de {}"},
          {{"leisure", "sports_centre"}}, 3.9);
    fixed({"Πιάτσα Ταξί", "Taxi Stand", "Стоянка такси", "Station de taxis"}, {{"amenity", "taxi"}});
  } else {
    fixed({"Κολυμβητήριο {}", "{} Swimming Pool", "Бассейн {}", "Piscine de {}"},
          {{"leisure", "swimming_pool"}, {"access", "yes"}, {"fee", "yes"}}, 4.1);
  }
}

// Adds n churches within r of the centre, each named after a saint from names_.
void IslandContent::churches(const Settlement& s, int n, double r) {
  for (int i = 0; i < n; ++i) {
    const NameMaker::Saint& st = names_.saint();
    // Saints come with ready names in four languages, so the names are joined by hand instead of
    // through a pattern. The Greek form is used as it is; the other three get their word for
    // church in front.
    const Names4 nm{st.el, std::string("Church of ") + st.en, std::string("Церковь ") + st.ru,
                    std::string("Église ") + st.fr};
    Tags t{{"amenity", "place_of_worship"}, {"religion", "christian"}, {"denomination", "greek_orthodox"},
           {"building", i % 3 == 2 ? "chapel" : "church"}, {"start_date", std::to_string(rng_.between(1650, 1920))}};
    rate(t, 4.5);
    describe(t, {"Λευκή εκκλησία με γαλάζιο τρούλο και ξυλόγλυπτο τέμπλο.",
                 "A white church with a blue dome and a carved wooden iconostasis.",
                 "Белая церковь с голубым куполом и резным деревянным иконостасом.",
                 "Église blanche au dôme bleu, avec une iconostase en bois sculpté."});
    poi(around(s.centre, r), nm, t);
  }
}

// Adds the five museums. The arrays list, kinds and where are read with the same index, so an
// entry added to or removed from one has to be matched in the others and in the loop bound.
void IslandContent::museums() {
  const Pattern4 list[] = {
      {"Αρχαιολογικό Μουσείο", "Archaeological Museum", "Археологический музей", "Musée archéologique"},
      {"Λαογραφικό Μουσείο", "Folklore Museum", "Этнографический музей", "Musée du folklore"},
      {"Ναυτικό Μουσείο", "Maritime Museum", "Морской музей", "Musée maritime"},
      {"Μουσείο Ελαιολάδου", "Olive Oil Museum", "Музей оливкового масла", "Musée de l'huile d'olive"},
      {"Βυζαντινό Μουσείο", "Byzantine Museum", "Византийский музей", "Musée byzantin"},
  };
  const char* kinds[] = {"archaeological", "folk", "maritime", "local", "history"};
  // Three museums go to the main town, one to the other town and one to the second village, so
  // villages_ must hold at least two entries.
  const Settlement* where[] = {&townA_, &townA_, &townA_, &villages_[1], &townB_};
  for (int i = 0; i < 5; ++i) {
    const Names4 n = fixedNames(list[i]);
    // Fees rise with the index, from 3 EUR for the first museum to 7 EUR for the last.
    Tags t{{"tourism", "museum"}, {"museum", kinds[i]}, {"fee", "yes"}, {"charge", std::to_string(3 + i) + " EUR"},
           {"wheelchair", i % 2 ? "no" : "yes"}};
    t = business(n, t, {true, true, i < 2}, "Tu-Su 09:00-16:00");
    rate(t, 4.4);
    describe(t, {"Ευρήματα από τους αρχαίους οικισμούς και την ιστορία του νησιού.",
                 "Finds from the ancient settlements and the history of the island.",
                 "Находки из древних поселений и история острова.",
                 "Des objets des sites antiques et l'histoire de l'île."});
    if (i == 0) {
      // The archaeological museum is a building outline in the main town.
      const XY c = around(where[i]->centre, 150);
      std::vector<int64_t> refs;
      // Corner offsets from the centre, in order around the rectangle, which is 44 by 30. Another
      // order would make the outline cross itself.
      const XY d[] = {{-22, -15}, {22, -15}, {22, 15}, {-22, 15}};
      for (XY q : d) refs.push_back(node(c + q));
      // Repeating the first node id closes the way; OpenStreetMap areas are closed ways.
      refs.push_back(refs.front());
      Tags tt = nameTags(n, t);
      tt.push_back({"building", "museum"});
      doc_.addWay(refs, tt);
      // This museum does not pass through poi(), so it is counted here.
      ++poiCount_;
    } else {
      poi(around(where[i]->centre, 200), n, t);
    }
  }
}

// Goes round the shore by angle in degrees. The first loop makes the beaches and notes a spot
// behind each one; the second puts businesses at those spots, so it has to run after it. Capes,
// bays, sea caves and viewpoints follow at angles of their own.
void IslandContent::coast() {
  // Beaches all round the island; about half of them drawn as sand areas.
  std::vector<double> beachAngles;
  for (int i = 0; i < 28; ++i) {
    // The beaches are 12.86 degrees apart. With up to 3 degrees of shift either way, two
    // neighbours stay at least 6.86 apart at this step.
    double a = i * (360.0 / 28) + rng_.range(-3, 3);
    // Beaches close to 97 or 328 degrees are moved on by 6. std::remainder measures the gap across
    // the 0/360 seam: an angle of -2 is 30 away from 328, not 330.
    if (std::fabs(std::remainder(a - 97, 360)) < 5 || std::fabs(std::remainder(a - 328, 360)) < 4) a += 6;
    beachAngles.push_back(a);
  }
  const char* surfaces[] = {"sand", "pebbles", "fine_gravel", "sand"};
  for (size_t i = 0; i < beachAngles.size(); ++i) {
    const double a = beachAngles[i];
    const Names4 n = apply({"Παραλία {}", "{} Beach", "Пляж {}", "Plage de {}"}, names_.placeName());
    // The four surfaces repeat, with sand listed twice, so half of the beaches are sandy.
    Tags t{{"natural", "beach"}, {"surface", surfaces[i % 4]}};
    if (i % 3 == 0) t.push_back({"lifeguard", "yes"});
    if (i % 2 == 0) t.push_back({"shower", "yes"});
    if (i % 4 == 1) t.push_back({"leisure", "beach_resort"});
    rate(t, 4.3);
    describe(t, {"Προστατευμένος κόλπος με καθαρά νερά, ιδανικός για κολύμπι.",
                 "A sheltered cove with clear water, good for swimming.",
                 "Защищённая бухта с прозрачной водой, удобная для купания.",
                 "Une crique abritée aux eaux claires, idéale pour la baignade."});
    // Beaches with an even index become areas, 14 of the 28; the others are single nodes.
    if (i % 2 == 0) {
      std::vector<int64_t> refs;
      const double span = rng_.range(0.6, 1.2);
      // Five nodes run along the shore at inset 8, then five run back at inset 55. The second loop
      // counts down so that the ring goes round the strip instead of crossing itself; the first id
      // is then repeated to close it.
      for (int k = 0; k <= 4; ++k) refs.push_back(node(coastInset(a - span / 2 + span * k / 4, 8)));
      for (int k = 4; k >= 0; --k) refs.push_back(node(coastInset(a - span / 2 + span * k / 4, 55)));
      refs.push_back(refs.front());
      doc_.addWay(refs, nameTags(n, t));
      ++poiCount_;
    } else {
      poi(coastInset(a, 25), n, t);
    }
    // Recorded for each beach, area or node, so an index in beachSpots_ is also the beach's
    // number.
    beachSpots_.push_back(coastInset(a, 110));
    // A path down to every third beach from the nearest village.
    if (i % 3 == 1) {
      const int64_t down = node(coastInset(a, 40));
      // Starts from the first village, so villageNodes_ must not be empty. The loop then keeps the
      // village with the shortest straight-line distance to the beach.
      int64_t best = villageNodes_[0];
      double bd = 1e18;
      for (int64_t v : villageNodes_) {
        const double d = len(pos(v) - pos(down));
        if (d < bd) {
          bd = d;
          best = v;
        }
      }
      // No path is made when even the nearest village is 4500 or more away. Among the beaches
      // served, odd ones get a footway and even ones a path.
      if (bd < 4500) road(path(best, down, 60, 60), {{"highway", i % 2 ? "footway" : "path"}});
    }
  }
  // Bars and tavernas on the beaches, some hotels and campsites behind them.
  for (size_t i = 0; i < beachSpots_.size(); ++i) {
    const XY p = landward(beachSpots_[i], 40);
    if (i % 3 == 0) {
      const Names4 n = apply({"Beach Bar {}", "{} Beach Bar", "Пляжный бар {}", "Bar de plage {}"}, names_.businessWord());
      Tags t = business(n, {{"amenity", "bar"}, {"outdoor_seating", "yes"}}, {false, false, true}, "Mo-Su 10:00-02:00");
      rate(t, 4.0);
      poi(around(p, 60), n, t);
    } else if (i % 3 == 1) {
      const Names4 n = apply({"Ταβέρνα {}", "Taverna {}", "Таверна {}", "Taverne {}"}, names_.businessWord());
      Tags t = business(n, {{"amenity", "restaurant"}, {"cuisine", i % 2 ? "seafood" : "greek"}, {"outdoor_seating", "yes"}},
                        {rng_.chance(0.3), false, rng_.chance(0.3)}, "Mo-Su 12:00-23:00");
      rate(t, 4.2);
      poi(around(p, 60), n, t);
    }
    // Independent of the test above, this gives seven hotels: beaches 2, 6, 10, 14, 18, 22 and 26.
    if (i % 4 == 2) {
      const Names4 n = apply({"Ξενοδοχείο {}", "{} Beach Hotel", "Пляжный отель {}", "Hôtel de la plage {}"},
                             names_.businessWord());
      Tags t = business(n, {{"tourism", "hotel"}, {"stars", std::to_string(rng_.between(3, 5))},
                            {"swimming_pool", "yes"}, {"internet_access", "wlan"}},
                        {true, true, true}, nullptr);
      rate(t, 4.3);
      poi(around(p, 120), n, t);
    }
    // Neither 5 nor 17 passes one of the tests above, so the two campsites have no bar, taverna or
    // hotel assigned to the same beach.
    if (i == 5 || i == 17) {
      const Names4 n = apply({"Κάμπινγκ {}", "Camping {}", "Кемпинг {}", "Camping {}"}, names_.placeName());
      Tags t = business(n, {{"tourism", "camp_site"}, {"capacity", "60"}, {"shower", "yes"}, {"drinking_water", "yes"}},
                        {true, true, false}, nullptr);
      rate(t, 3.9);
      poi(around(p, 150), n, t);
    }
  }
  // Capes with lighthouses, bays, sea caves and cliff-top viewpoints.
  const double capes[] = {12, 75, 160, 265};
  for (size_t i = 0; i < 4; ++i) {
    // The name is drawn once, so a cape and its lighthouse share it.
    const Names4 base = names_.placeName();
    poi(coastInset(capes[i], 12), apply({"Ακρωτήρι {}", "Cape {}", "Мыс {}", "Cap {}"}, base), {{"natural", "cape"}});
    // Only the first and third cape, at 12 and 160 degrees, carry a lighthouse; it has the larger
    // inset, 40 against 12.
    if (i % 2 == 0) {
      Tags t{{"man_made", "lighthouse"}, {"start_date", std::to_string(rng_.between(1860, 1930))}};
      rate(t, 4.6);
      poi(coastInset(capes[i], 40), apply({"Φάρος {}", "{} Lighthouse", "Маяк {}", "Phare de {}"}, base), t);
    }
  }
  const double bays[] = {45, 145, 205, 300};
  // The inset is negative here, unlike that of the beaches and capes, because a bay is water.
  for (double a : bays)
    poi(coastInset(a, -180), apply({"Όρμος {}", "{} Bay", "Бухта {}", "Baie de {}"}, names_.placeName()),
        {{"natural", "bay"}});
  for (int i = 0; i < 4; ++i) {
    Tags t{{"natural", "cave_entrance"}};
    rate(t, 4.4);
    describe(t, {"Θαλάσσια σπηλιά που φτάνει κανείς με βάρκα ή κολυμπώντας.",
                 "A sea cave you reach by boat or by swimming.",
                 "Морская пещера, куда можно добраться на лодке или вплавь.",
                 "Une grotte marine accessible en bateau ou à la nage."});
    // The caves are spread around 30, 115, 200 and 285 degrees, each moved by up to 8.
    poi(coastInset(30 + 85 * i + rng_.range(-8, 8), 14),
        apply({"Σπήλαιο {}", "{} Cave", "Пещера {}", "Grotte de {}"}, names_.placeName()), t);
  }
  for (int i = 0; i < 6; ++i) {
    Tags t{{"tourism", "viewpoint"}};
    rate(t, 4.7);
    // One viewpoint per 60 degrees, starting at 20. A shift of at most 10 keeps neighbours at
    // least 40 degrees apart.
    poi(coastInset(20 + 60 * i + rng_.range(-10, 10), 70),
        apply({"Θέα {}", "{} Viewpoint", "Смотровая площадка {}", "Belvédère de {}"}, names_.placeName()), t);
  }
}

// Adds the sights away from the beaches: heights, springs, caves, ruins, monasteries, windmills
// and the castle, then the monuments and parks of the towns. Many positions pass through
// landward() with a margin, while peaks_, castle_ and castleView_ are used exactly as they were
// set.
void IslandContent::inland() {
  for (size_t i = 0; i < peaks_.size(); ++i) {
    const Names4 n = apply({"Όρος {}", "Mount {}", "Гора {}", "Mont {}"}, names_.placeName());
    // Peaks are 380 to 820 high and the hills below 180 to 360, so a hill is never marked higher
    // than a peak.
    poi(peaks_[i], n, {{"natural", "peak"}, {"ele", std::to_string(rng_.between(380, 820))}});
  }
  for (int i = 0; i < 3; ++i) {
    const XY p = landward(at(rng_.range(0, 360), rng_.range(0.15, 0.45)), 200);
    poi(p, apply({"Κορυφή {}", "{} Hill", "Холм {}", "Colline de {}"}, names_.placeName()),
        {{"natural", "peak"}, {"ele", std::to_string(rng_.between(180, 360))}});
  }
  for (int i = 0; i < 6; ++i) {
    Tags t{{"tourism", "viewpoint"}};
    rate(t, 4.6);
    // The base angles are 60 degrees apart and move by at most 12, so two lookouts differ by at
    // least 36 degrees and do not gather on one side.
    poi(landward(at(15 + 60 * i + rng_.range(-12, 12), rng_.range(0.3, 0.6)), 80),
        apply({"Θέα {}", "{} Lookout", "Смотровая площадка {}", "Point de vue de {}"}, names_.placeName()), t);
  }
  {
    Tags t{{"tourism", "viewpoint"}};
    rate(t, 4.8);
    poi(castleView_, fixedNames({"Θέα του Κάστρου", "Castle Lookout", "Вид с крепости", "Vue du château"}), t);
  }
  for (int i = 0; i < 6; ++i)
    poi(landward(at(rng_.range(0, 360), rng_.range(0.2, 0.7)), 80),
        apply({"Πηγή {}", "{} Spring", "Источник {}", "Source de {}"}, names_.placeName()),
        {{"natural", "spring"}, {"drinking_water", "yes"}});
  for (int i = 0; i < 2; ++i)
    poi(landward(at(rng_.range(0, 360), rng_.range(0.2, 0.5)), 80),
        apply({"Σπήλαιο {}", "{} Cave", "Пещера {}", "Grotte de {}"}, names_.placeName()),
        {{"natural", "cave_entrance"}, {"fee", "yes"}});
  const char* periods[] = {"minoan", "classical", "hellenistic", "roman", "byzantine", "mycenaean"};
  // One site per period, so the loop bound has to match the length of periods.
  for (int i = 0; i < 6; ++i) {
    Tags t{{"historic", "archaeological_site"}, {"site_type", "settlement"}, {"historic:period", periods[i]},
           {"heritage", "2"}};
    // Sites 0, 2 and 4 charge a fee and have opening hours; the other three carry neither tag.
    if (i % 2 == 0) t.push_back({"fee", "yes"});
    if (i % 2 == 0) t.push_back({"opening_hours", "Tu-Su 08:30-15:30"});
    rate(t, 4.3);
    describe(t, {"Ερείπια αρχαίου οικισμού με θέα στη θάλασσα.",
                 "Remains of an ancient settlement overlooking the sea.",
                 "Остатки древнего поселения с видом на море.",
                 "Vestiges d'un habitat antique dominant la mer."});
    poi(landward(at(rng_.range(0, 360), rng_.range(0.3, 0.8)), 80),
        apply({"Αρχαιολογικός χώρος {}", "Ancient {}", "Археологический памятник {}", "Site antique de {}"},
              names_.placeName()),
        t);
  }
  for (int i = 0; i < 4; ++i)
    poi(landward(at(rng_.range(0, 360), rng_.range(0.2, 0.8)), 80),
        apply({"Ερείπια πύργου {}", "{} Tower Ruins", "Руины башни {}", "Ruines de la tour de {}"}, names_.placeName()),
        {{"historic", "ruins"}});
  for (int i = 0; i < 3; ++i) {
    const NameMaker::Saint& st = names_.saint();
    Tags t{{"historic", "monastery"}, {"amenity", "place_of_worship"}, {"religion", "christian"},
           {"denomination", "greek_orthodox"}, {"start_date", std::to_string(rng_.between(1100, 1700))}};
    // Passes the bare saint's name, while the node below gets the full monastery name. That makes
    // no difference to the tags: business() uses the name for addresses only, and all three
    // contact flags are off.
    t = business({st.el, st.en, st.ru, st.fr}, t, {false, false, false}, "Mo-Su 08:00-13:00,17:00-20:00");
    rate(t, 4.7);
    describe(t, {"Μονή του 16ου αιώνα με τοιχογραφίες και ήσυχη αυλή.",
                 "A sixteenth-century monastery with frescoes and a quiet courtyard.",
                 "Монастырь XVI века с фресками и тихим двором.",
                 "Monastère du XVIe siècle, fresques et cour paisible."});
    // Around 60, 180 and 300 degrees with a shift of up to 15, so the three monasteries stay at
    // least 90 degrees apart.
    poi(landward(at(60 + 120 * i + rng_.range(-15, 15), rng_.range(0.25, 0.45)), 100),
        {std::string("Μονή ") + st.elGen, std::string("Monastery of ") + st.en, std::string("Монастырь ") + st.ru,
         std::string("Monastère ") + st.fr},
        t);
  }
  // Small chapels get no rating, description or contact details, unlike the churches in the
  // settlements.
  for (int i = 0; i < 8; ++i) {
    const NameMaker::Saint& st = names_.saint();
    Tags t{{"amenity", "place_of_worship"}, {"religion", "christian"}, {"building", "chapel"}};
    poi(landward(at(rng_.range(0, 360), rng_.range(0.2, 0.85)), 60),
        {st.el, std::string("Chapel of ") + st.en, std::string("Часовня ") + st.ru, std::string("Chapelle ") + st.fr},
        t);
  }
  for (int i = 0; i < 5; ++i) {
    // Steps through the villages three at a time and wraps round. With seven villages, for
    // example, the mills would go to 0, 3, 6, 2 and 5. The modulo needs at least one village.
    const Settlement& s = villages_[(i * 3) % villages_.size()];
    Tags t{{"man_made", "windmill"}, {"historic", "yes"}};
    rate(t, 4.1);
    poi(around(s.centre, 350), apply({"Ανεμόμυλος {}", "{} Windmill", "Мельница {}", "Moulin de {}"}, names_.placeName()),
        t);
  }
  {
    // The castle does not go through business(), so it has a fixed website and no phone number.
    Tags t{{"historic", "castle"}, {"castle_type", "fortress"}, {"start_date", "1470"}, {"fee", "yes"},
           {"charge", "4 EUR"}, {"opening_hours", "Mo-Su 09:00-19:00"}, {"heritage", "2"},
           {"website", "https://castle.velonisi.example"}};
    rate(t, 4.8);
    // Pushed directly rather than through describe(), which would leave the texts out in 40% of
    // cases.
    t.push_back({"description:el", "Ενετικό κάστρο του 15ου αιώνα πάνω από την πόλη."});
    t.push_back({"description:en", "A fifteenth-century Venetian castle above the town."});
    t.push_back({"description:ru", "Венецианская крепость XV века над городом."});
    t.push_back({"description:fr", "Une forteresse vénitienne du XVe siècle au-dessus de la ville."});
    poi(castle_, fixedNames({"Ενετικό Κάστρο", "Venetian Castle", "Венецианская крепость", "Forteresse vénitienne"}), t);
  }
  const Pattern4 sights[] = {
      {"Παλιό Λιμάνι", "Old Harbour", "Старая гавань", "Vieux port"},
      {"Παλιά Πόλη", "Old Town", "Старый город", "Vieille ville"},
      {"Ελαιοτριβείο", "Old Olive Press", "Старая маслобойня", "Ancien pressoir à olives"},
      {"Αλυκές", "Salt Pans", "Солеварни", "Salines"},
      {"Πέτρινο Γεφύρι", "Stone Bridge", "Каменный мост", "Pont de pierre"},
      {"Καταρράκτης", "Waterfall", "Водопад", "Cascade"},
  };
  for (int i = 0; i < 6; ++i) {
    Tags t{{"tourism", "attraction"}};
    rate(t, 4.4);
    // The first two sights, the harbour and the old town, belong in the main town; the other four
    // are scattered over the interior.
    const XY p = i < 2 ? around(townA_.centre, 150) : landward(at(rng_.range(0, 360), rng_.range(0.2, 0.7)), 80);
    poi(p, fixedNames(sights[i]), t);
  }
  const Pattern4 art[] = {
      {"Άγαλμα του Ψαρά", "Fisherman Statue", "Памятник рыбаку", "Statue du pêcheur"},
      {"Μνημείο Πεσόντων", "War Memorial", "Мемориал павшим", "Monument aux morts"},
      {"Γλυπτό «Κύμα»", "Wave Sculpture", "Скульптура «Волна»", "Sculpture « La Vague »"},
      {"Προτομή του Ποιητή", "Bust of the Poet", "Бюст поэта", "Buste du poète"},
  };
  // Read with the same index as art above, one key and value for each monument.
  const char* artTags[][2] = {{"historic", "memorial"}, {"historic", "monument"}, {"tourism", "artwork"},
                              {"historic", "memorial"}};
  // Even entries go to the main town and odd ones to the other, two each.
  for (int i = 0; i < 4; ++i)
    poi(around(i % 2 ? townB_.centre : townA_.centre, 200), fixedNames(art[i]), {{artTags[i][0], artTags[i][1]}});
  // The municipal garden of the main town, an area.
  {
    const XY c = around(townA_.centre, 120);
    std::vector<int64_t> refs;
    // Corners of a 90 by 70 rectangle, in order around it, closed below by repeating the first id.
    const XY d[] = {{-45, -35}, {45, -35}, {45, 35}, {-45, 35}};
    for (XY q : d) refs.push_back(node(c + q));
    refs.push_back(refs.front());
    doc_.addWay(refs, nameTags(fixedNames({"Δημοτικός Κήπος", "Municipal Garden", "Городской сад", "Jardin municipal"}),
                               {{"leisure", "park"}}));
    // Counted by hand, as the garden is a way and does not pass through poi().
    ++poiCount_;
  }
  poi(around(townB_.centre, 200), fixedNames({"Πάρκο Πλατάνων", "Plane Tree Park", "Парк платанов", "Parc des platanes"}),
      {{"leisure", "park"}});
  // Asks for a wider circle than the town places and states the margin of 80 explicitly, so that a
  // draw is accepted only if onLand() agrees with that distance.
  poi(around(lake_, 400, 80), fixedNames({"Καταφύγιο Άγριας Ζωής", "Wetland Reserve", "Заповедник", "Réserve naturelle"}),
      {{"leisure", "nature_reserve"}});
}

// Furnishes the islet and adds the two ferry terminals, one at its jetty and one at the main port.
// Positions are fixed offsets from isletCentre_, the jetty or the port and are not tested with
// onLand(), so a change to the islet's shape means checking them again.
void IslandContent::islet() {
  Tags lh{{"man_made", "lighthouse"}, {"start_date", "1884"}};
  rate(lh, 4.7);
  // The lighthouse, a beach, the viewpoint and the trail all take their names from isletName_, so
  // they belong together visibly.
  poi(lighthouseIslet_, apply({"Φάρος {}", "{} Lighthouse", "Маяк {}", "Phare de {}"}, isletName_), lh);
  poi(isletCentre_ + XY{-300, 60}, apply({"Παραλία {}", "{} Beach", "Пляж {}", "Plage de {}"}, isletName_),
      {{"natural", "beach"}, {"surface", "sand"}});
  poi(isletCentre_ + XY{200, -200}, fixedNames({"Άμμος", "Golden Sands", "Золотой песок", "Sables dorés"}),
      {{"natural", "beach"}, {"surface", "sand"}});
  poi(isletCentre_ + XY{40, 90}, fixedNames({"Αγία Μαρίνα", "Chapel of St Marina", "Часовня Святой Марины",
                                             "Chapelle Sainte-Marine"}),
      {{"amenity", "place_of_worship"}, {"religion", "christian"}, {"building", "chapel"}});
  const Names4 tav = apply({"Ταβέρνα {}", "Taverna {}", "Таверна {}", "Taverne {}"}, names_.businessWord());
  Tags t = business(tav, {{"amenity", "restaurant"}, {"cuisine", "seafood"}}, {false, false, true}, "Mo-Su 12:00-22:00");
  rate(t, 4.5);
  poi(pos(jettyNode_) + XY{40, 30}, tav, t);
  poi(isletCentre_ + XY{300, 200}, apply({"Θέα {}", "{} Viewpoint", "Смотровая площадка {}", "Belvédère de {}"}, isletName_),
      {{"tourism", "viewpoint"}});
  poi(pos(jettyNode_) + XY{-20, -10}, fixedNames({"Προβλήτα", "Islet Jetty", "Причал", "Embarcadère"}),
      {{"amenity", "ferry_terminal"}});
  // The islet's walk: a route point at the jetty whose own line follows the path
  // to the lighthouse, with the points along it as its stops (English names).
  const Names4 trail = apply({"Μονοπάτι {}", "{} Trail", "Тропа {}", "Sentier de {}"}, isletName_);
  std::string line;
  // The trail's corners in walking order. It starts exactly at the jetty and ends 30 short of the
  // lighthouse.
  const XY vertices[] = {pos(jettyNode_),          isletCentre_ + XY{-60, -120}, isletCentre_ + XY{120, 40},
                         isletCentre_ + XY{340, 110}, lighthouseIslet_ + XY{-30, 0}};
  for (XY v : vertices) {
    if (!line.empty()) line += " ";
    // Points are written as "lat,lon" with a space between them. The comma separates the two
    // numbers, so the decimal sign must be a point in every locale; formatDouble takes care of
    // that.
    line += plat::codec::formatDouble(ll(v).lat) + "," + plat::codec::formatDouble(ll(v).lon);
  }
  // Stops are joined with "|" and identified by English name only, which is why the other three
  // patterns are empty. The texts repeat the English names given to the lighthouse, chapel,
  // viewpoint and beach above; renaming one of those places means changing it here too.
  const std::string stops = apply({"", "{} Lighthouse", "", ""}, isletName_).en + "|Chapel of St Marina|" +
                            apply({"", "{} Viewpoint", "", ""}, isletName_).en + "|" +
                            apply({"", "{} Beach", "", ""}, isletName_).en;
  // The trail's node stands a little beside the jetty, so it does not share a position with the
  // ferry terminal there; the line itself still starts at the jetty.
  poi(pos(jettyNode_) + XY{10, 25}, trail,
      {{"tourism", "attraction"}, {"walk:line", line}, {"walk:stops", stops}});
  poi(pos(portNode_) + XY{-25, -20},
      fixedNames({"Επιβατικός Σταθμός", "Ferry Terminal", "Паромный терминал", "Gare maritime"}),
      {{"amenity", "ferry_terminal"}});
}

// Decides how much each settlement gets; the main town has the highest counts. The order of the
// calls is part of the result, because they share one random source: moving a call changes the
// values drawn by those after it.
void IslandContent::addPointsOfInterest() {
  eateries(townA_, 300, 9, 6, 3, 4, 12, 7, 4);
  eateries(townB_, 260, 7, 4, 2, 3, 7, 4, 2);
  // A village gets two local tavernas, one fish taverna and one café, against 22 restaurants and
  // 12 cafés in the main town.
  for (const Settlement& v : villages_) eateries(v, 180, 2, 1, 0, 0, 1, 0, 0);
  lodging(townA_, 320, 9, 8, 4);
  lodging(townB_, 270, 6, 6, 2);
  for (const Settlement& v : villages_) lodging(v, 200, 0, 2, 0);
  // The third village gets one hotel and one apartment on top of its two guest houses, so
  // villages_ must hold at least three entries.
  lodging(villages_[2], 220, 1, 0, 1);
  townServices(townA_, true);
  townServices(townB_, false);
  churches(townA_, 3, 250);
  churches(townB_, 2, 220);
  for (const Settlement& v : villages_) churches(v, 1, 120);
  museums();
  coast();
  inland();
  islet();
}

}  // namespace island
