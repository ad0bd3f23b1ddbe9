/*
 * Holds the fixed tables of marker types, menu groups and attributes, and decides from OSM tags
 * which types an object gets. Type ids tie the parts together: makeTypes defines them, leaf looks
 * them up for the menu, and the rules return them as plain numbers. Each table is built on the
 * first call of its accessor and then shared. classify runs the whole rule list over one object's
 * tags, and the position of a rule in that list decides which match becomes the main type.
 */
#include "tools/pack/catalog.h"

#include <algorithm>
#include <functional>
#include <sstream>

namespace tvpack {

namespace {

// Menu groups in menu order; the types name the group by its index here.
enum Group { kTop, kSights, kNature, kFood, kStay, kActivities, kServices, kPlaces };

// Ids are written out and are not positions: 14 stands at index 3, since there is no 13. The menu
// and the rules repeat these numbers, so renumbering a row means changing all three places. Rows
// that stop after the rank leave the last member at its default; only rows ending in false switch
// it off.
std::vector<MarkerType> makeTypes() {
  // id, slug, plural {el, en, ru, fr}, singular, group, glyph, base rank, ratings
  return {
      {10, "museums", {"Μουσεία", "Museums", "Музеи", "Musées"}, {"Μουσείο", "Museum", "Музей", "Musée"}, kSights, "M", 70},
      {11, "churches", {"Εκκλησίες", "Churches", "Церкви", "Églises"}, {"Εκκλησία", "Church", "Церковь", "Église"}, kSights, "Ch", 45},
      {12, "monasteries", {"Μοναστήρια", "Monasteries", "Монастыри", "Monastères"}, {"Μονή", "Monastery", "Монастырь", "Monastère"}, kSights, "Mo", 60},
      {14, "archaeology", {"Αρχαιολογικοί χώροι", "Archaeological sites", "Археологические памятники", "Sites archéologiques"},
       {"Αρχαιολογικός χώρος", "Archaeological site", "Археологический памятник", "Site archéologique"}, kSights, "A", 70},
      {15, "castles", {"Κάστρα", "Castles", "Крепости", "Forteresses"}, {"Κάστρο", "Castle", "Крепость", "Forteresse"}, kSights, "C", 75},
      {16, "monuments", {"Μνημεία", "Monuments", "Памятники", "Monuments"}, {"Μνημείο", "Monument", "Памятник", "Monument"}, kSights, "Mn", 40},
      {17, "ruins", {"Ερείπια", "Ruins", "Руины", "Ruines"}, {"Ερείπια", "Ruins", "Руины", "Ruines"}, kSights, "R", 45},
      {18, "heritage", {"Ιστορικά κτίρια", "Historic buildings", "Исторические здания", "Bâtiments historiques"},
       {"Ιστορικό κτίριο", "Historic building", "Историческое здание", "Bâtiment historique"}, kSights, "H", 40},
      {19, "attractions", {"Σημεία ενδιαφέροντος", "Attractions", "Интересные места", "Curiosités"},
       {"Αξιοθέατο", "Attraction", "Достопримечательность", "Curiosité"}, kSights, "At", 65},
      {20, "artworks", {"Έργα τέχνης", "Artworks", "Произведения искусства", "Œuvres d'art"},
       {"Έργο τέχνης", "Artwork", "Произведение искусства", "Œuvre d'art"}, kSights, "Ar", 30},
      {21, "landmarks", {"Φάροι και ανεμόμυλοι", "Lighthouses and windmills", "Маяки и мельницы", "Phares et moulins"},
       {"Ορόσημο", "Landmark", "Ориентир", "Repère"}, kSights, "L", 55},
      {30, "beaches", {"Παραλίες", "Beaches", "Пляжи", "Plages"}, {"Παραλία", "Beach", "Пляж", "Plage"}, kNature, "B", 65},
      {31, "viewpoints", {"Θέα", "Viewpoints", "Смотровые площадки", "Points de vue"},
       {"Σημείο θέας", "Viewpoint", "Смотровая площадка", "Point de vue"}, kNature, "V", 55},
      {32, "peaks", {"Κορυφές", "Peaks", "Вершины", "Sommets"}, {"Κορυφή", "Peak", "Вершина", "Sommet"}, kNature, "P", 50},
      {33, "caves", {"Σπήλαια", "Caves", "Пещеры", "Grottes"}, {"Σπήλαιο", "Cave", "Пещера", "Grotte"}, kNature, "Cv", 55},
      {34, "springs", {"Πηγές", "Springs", "Источники", "Sources"}, {"Πηγή", "Spring", "Источник", "Source"}, kNature, "Sp", 35},
      {35, "capes", {"Ακρωτήρια και όρμοι", "Capes and bays", "Мысы и бухты", "Caps et baies"},
       {"Ακρωτήρι ή όρμος", "Cape or bay", "Мыс или бухта", "Cap ou baie"}, kNature, "Cb", 40},
      {36, "parks", {"Πάρκα και κήποι", "Parks and gardens", "Парки и сады", "Parcs et jardins"},
       {"Πάρκο", "Park", "Парк", "Parc"}, kNature, "Pk", 40},
      {40, "localfood", {"Τοπική κουζίνα", "Local cuisine", "Местная кухня", "Cuisine locale"},
       {"Εστιατόριο με τοπική κουζίνα", "Restaurant with local cuisine", "Ресторан местной кухни", "Restaurant de cuisine locale"},
       kFood, "T", 45},
      {41, "seafood", {"Ψάρι και θαλασσινά", "Fish and seafood", "Рыба и морепродукты", "Poissons et fruits de mer"},
       {"Ψαροταβέρνα", "Fish restaurant", "Рыбный ресторан", "Restaurant de poissons"}, kFood, "F", 45},
      {42, "pizza", {"Πίτσα και ιταλική", "Pizza and Italian", "Пицца и итальянская кухня", "Pizza et cuisine italienne"},
       {"Πιτσαρία", "Pizzeria", "Пиццерия", "Pizzeria"}, kFood, "Pz", 35},
      {43, "restaurants", {"Άλλα εστιατόρια", "Other restaurants", "Другие рестораны", "Autres restaurants"},
       {"Εστιατόριο", "Restaurant", "Ресторан", "Restaurant"}, kFood, "Re", 40},
      {44, "cafes", {"Καφέ", "Cafés", "Кафе", "Cafés"}, {"Καφετέρια", "Café", "Кафе", "Café"}, kFood, "Cf", 35},
      {45, "bars", {"Μπαρ", "Bars", "Бары", "Bars"}, {"Μπαρ", "Bar", "Бар", "Bar"}, kFood, "Ba", 30},
      {46, "fastfood", {"Γρήγορο φαγητό", "Fast food", "Фастфуд", "Restauration rapide"},
       {"Σνακ μπαρ", "Fast food", "Закусочная", "Snack"}, kFood, "Ff", 20},
      {50, "hotels", {"Ξενοδοχεία", "Hotels", "Отели", "Hôtels"}, {"Ξενοδοχείο", "Hotel", "Отель", "Hôtel"}, kStay, "Ho", 45},
      {51, "rooms", {"Δωμάτια και διαμερίσματα", "Rooms and apartments", "Комнаты и апартаменты", "Chambres et appartements"},
       {"Ενοικιαζόμενα δωμάτια", "Rooms to let", "Гостевой дом", "Chambres d'hôtes"}, kStay, "Rm", 30},
      {52, "hostels", {"Ξενώνες", "Hostels", "Хостелы", "Auberges de jeunesse"},
       {"Ξενώνας", "Hostel", "Хостел", "Auberge de jeunesse"}, kStay, "Hs", 30},
      {53, "camping", {"Κάμπινγκ", "Camping", "Кемпинги", "Campings"}, {"Κάμπινγκ", "Campsite", "Кемпинг", "Camping"}, kStay, "Ca", 35},
      {60, "marinas", {"Μαρίνες", "Marinas", "Марины", "Ports de plaisance"},
       {"Μαρίνα", "Marina", "Марина", "Port de plaisance"}, kActivities, "Ma", 45},
      {61, "diving", {"Καταδύσεις", "Diving", "Дайвинг", "Plongée"},
       {"Καταδυτικό κέντρο", "Diving centre", "Дайв-центр", "Centre de plongée"}, kActivities, "D", 40},
      {62, "sports", {"Αθλητισμός", "Sports", "Спорт", "Sports"},
       {"Αθλητικό κέντρο", "Sports centre", "Спортивный центр", "Centre sportif"}, kActivities, "S", 25},
      {63, "pools", {"Πισίνες", "Swimming pools", "Бассейны", "Piscines"}, {"Πισίνα", "Swimming pool", "Бассейн", "Piscine"},
       kActivities, "Sw", 30},
      {64, "culture", {"Πολιτισμός και ψυχαγωγία", "Culture and entertainment", "Культура и отдых", "Culture et loisirs"},
       {"Χώρος πολιτισμού", "Venue", "Культурный центр", "Lieu culturel"}, kActivities, "Cu", 45},
      {70, "pharmacies", {"Φαρμακεία", "Pharmacies", "Аптеки", "Pharmacies"}, {"Φαρμακείο", "Pharmacy", "Аптека", "Pharmacie"},
       kServices, "+", 20, false},
      {71, "health", {"Υγεία", "Health", "Здоровье", "Santé"}, {"Ιατρείο", "Health care", "Медицинский центр", "Centre médical"},
       kServices, "H+", 25, false},
      {72, "police", {"Αστυνομία", "Police", "Полиция", "Police"}, {"Αστυνομία", "Police", "Полиция", "Police"}, kServices, "Po", 15, false},
      {73, "post", {"Ταχυδρομεία", "Post offices", "Почта", "Bureaux de poste"},
       {"Ταχυδρομείο", "Post office", "Почтовое отделение", "Bureau de poste"}, kServices, "Pt", 15, false},
      {74, "banks", {"Τράπεζες και ΑΤΜ", "Banks and cash machines", "Банки и банкоматы", "Banques et distributeurs"},
       {"Τράπεζα", "Bank", "Банк", "Banque"}, kServices, "€", 15, false},
      {75, "fuel", {"Πρατήρια καυσίμων", "Fuel stations", "Заправки", "Stations-service"},
       {"Πρατήριο καυσίμων", "Fuel station", "Заправка", "Station-service"}, kServices, "Fu", 15, false},
      {76, "parking", {"Στάθμευση", "Parking", "Парковки", "Parkings"}, {"Χώρος στάθμευσης", "Car park", "Парковка", "Parking"},
       kServices, "P", 10, false},
      {77, "carhire", {"Ενοικίαση αυτοκινήτων", "Car hire", "Прокат автомобилей", "Location de voitures"},
       {"Ενοικίαση αυτοκινήτων", "Car hire", "Прокат автомобилей", "Location de voitures"}, kServices, "Cr", 15},
      {78, "transport", {"Συγκοινωνίες", "Transport", "Транспорт", "Transports"},
       {"Σταθμός συγκοινωνιών", "Transport stop", "Остановка транспорта", "Gare"}, kServices, "Tr", 30, false},
      {79, "information", {"Τουριστικές πληροφορίες", "Tourist information", "Туристическая информация", "Information touristique"},
       {"Γραφείο πληροφοριών", "Tourist information", "Туристический офис", "Office de tourisme"}, kServices, "i", 40},
      {kPlaceType, "places", {"Πόλεις και χωριά", "Towns and villages", "Города и деревни", "Villes et villages"},
       {"Οικισμός", "Town or village", "Населённый пункт", "Localité"}, kPlaces, "Tw", 50, false},
  };
}

// Builds a menu entry with no children that shares slug and plural with its marker type, so those
// texts are kept in one place. The id has to be one listed in makeTypes. The first call also
// builds the type table, so makeTypes must not ask for the menu in turn.
MenuEntry leaf(int type) {
  const MarkerType* t = markerType(type);
  return MenuEntry{type, t->slug, t->plural, {}};
}

// Arranges the types as a menu tree. A type added to makeTypes does not turn up here by itself; it
// needs a leaf in its group.
std::vector<MenuGroup> makeGroups() {
  // One slot for each value of Group, kTop to kPlaces. The slots are filled by index, so a new
  // group needs a larger size here as well.
  std::vector<MenuGroup> g(8);
  // The entry list is empty: this group has no leaves of its own.
  g[kTop] = {"top100", {"Τα 100 καλύτερα", "Top 100", "Лучшие 100", "Top 100"}, false, false, true, 0xC8102E, {}};
  // Entries with type 0 are headings: they carry their own slug and names and hold leaves one
  // level down. Here churches (11) and monasteries (12) sit under "religious", while museums (10)
  // stay at the top level of the group.
  g[kSights] = {"sights", {"Αξιοθέατα", "Sights", "Достопримечательности", "À voir"}, true, false, false, 0x8E44AD,
                {leaf(10),
                 {0, "religious", {"Εκκλησίες και μονές", "Churches and monasteries", "Церкви и монастыри", "Églises et monastères"},
                  {leaf(11), leaf(12)}},
                 {0, "history", {"Ιστορία", "History", "История", "Histoire"},
                  {leaf(14), leaf(15), leaf(16), leaf(17), leaf(18)}},
                 leaf(19), leaf(20), leaf(21)}};
  // Capes and bays (35) are listed under the "cavesprings" heading too, although its title names
  // only caves and springs.
  g[kNature] = {"nature", {"Φύση", "Nature", "Природа", "Nature"}, true, false, false, 0x27AE60,
                {leaf(30), leaf(31), leaf(32),
                 {0, "cavesprings", {"Σπήλαια και πηγές", "Caves and springs", "Пещеры и источники", "Grottes et sources"},
                  {leaf(33), leaf(34), leaf(35)}},
                 leaf(36)}};
  // The four restaurant types, 40 to 43, share one heading; they are the four results of the
  // restaurant rule in makeRules.
  g[kFood] = {"food", {"Φαγητό και ποτό", "Food and drink", "Еда и напитки", "Manger et boire"}, true, false, false, 0xE67E22,
              {{0, "dining", {"Εστιατόρια", "Restaurants", "Рестораны", "Restaurants"}, {leaf(40), leaf(41), leaf(42), leaf(43)}},
               leaf(44), leaf(45), leaf(46)}};
  g[kStay] = {"stay", {"Διαμονή", "Accommodation", "Жильё", "Hébergement"}, true, false, false, 0x2980B9,
              {leaf(50), leaf(51), leaf(52), leaf(53)}};
  g[kActivities] = {"activities", {"Δραστηριότητες", "Activities", "Развлечения", "Activités"}, true, false, false, 0x16A085,
                    {leaf(60), leaf(61), leaf(62), leaf(63), leaf(64)}};
  g[kServices] = {"services", {"Υπηρεσίες", "Services", "Услуги", "Services"}, false, false, false, 0x7F8C8D,
                  {leaf(70), leaf(71), leaf(72), leaf(73), leaf(74), leaf(75), leaf(76), leaf(77), leaf(78), leaf(79)}};
  // No leaf for kPlaceType: the group has the same slug as that type and stands in the menu
  // without entries.
  g[kPlaces] = {"places", {"Πόλεις και χωριά", "Towns and villages", "Города и деревни", "Villes et villages"}, false, true,
                false, 0xB9770E, {}};
  return g;
}

// As with the types, the id is not the index: 20 to 29 are not used, so id 30 stands at index 19.
// Ids 30 to 40 set the last member to true, and 1 to 19 leave it at its default.
std::vector<Attribute> makeAttributes() {
  return {
      {1, {"Πρόσβαση για αμαξίδια", "Wheelchair access", "Доступно для колясок", "Accès en fauteuil roulant"}},
      {2, {"Wi-Fi", "Wi-Fi", "Wi-Fi", "Wi-Fi"}},
      {3, {"Στάθμευση", "Parking", "Парковка", "Parking"}},
      {4, {"Τραπέζια έξω", "Outdoor seating", "Места на улице", "Terrasse"}},
      {5, {"Κλιματισμός", "Air conditioning", "Кондиционер", "Climatisation"}},
      {6, {"Φαγητό σε πακέτο", "Takeaway", "Еда на вынос", "À emporter"}},
      {7, {"Διανομή", "Delivery", "Доставка", "Livraison"}},
      {8, {"Πισίνα", "Swimming pool", "Бассейн", "Piscine"}},
      {9, {"Επιτρέπονται κατοικίδια", "Pets welcome", "Можно с животными", "Animaux acceptés"}},
      {10, {"Πληρωμή με κάρτα", "Card payment", "Оплата картой", "Paiement par carte"}},
      {11, {"Τουαλέτες", "Toilets", "Туалеты", "Toilettes"}},
      {12, {"Πόσιμο νερό", "Drinking water", "Питьевая вода", "Eau potable"}},
      {13, {"Ναυαγοσώστης", "Lifeguard", "Спасатель", "Surveillance de baignade"}},
      {14, {"Ξαπλώστρες", "Sunbeds", "Шезлонги", "Transats"}},
      {15, {"Ντους", "Showers", "Душ", "Douches"}},
      {16, {"Για παιδιά", "Good for children", "Для детей", "Pour les enfants"}},
      {17, {"Δωρεάν είσοδος", "Free entry", "Вход свободный", "Entrée libre"}},
      {18, {"Απαγορεύεται το κάπνισμα", "No smoking", "Не курят", "Non-fumeur"}},
      {19, {"Χορτοφαγικά πιάτα", "Vegetarian dishes", "Вегетарианские блюда", "Plats végétariens"}},
      {30, {"Ώρες λειτουργίας", "Opening hours", "Часы работы", "Horaires"}, true},
      {31, {"Κουζίνα", "Cuisine", "Кухня", "Cuisine"}, true},
      {32, {"Είσοδος", "Entrance fee", "Плата за вход", "Entrée"}, true},
      {33, {"Διεύθυνση", "Address", "Адрес", "Adresse"}, true},
      {34, {"Δωμάτια", "Rooms", "Номера", "Chambres"}, true},
      {35, {"Υψόμετρο", "Elevation", "Высота", "Altitude"}, true},
      {36, {"Διαχείριση", "Operator", "Владелец", "Exploitant"}, true},
      {37, {"Χρονολογία", "Built", "Построено", "Date"}, true},
      {38, {"Θρήσκευμα", "Religion", "Конфессия", "Culte"}, true},
      {39, {"Επιφάνεια", "Surface", "Покрытие", "Surface"}, true},
      {40, {"Χωρητικότητα", "Capacity", "Вместимость", "Capacité"}, true},
  };
}

// Takes the pointer that Tags::get returns, so a missing tag can be passed straight in and counts
// as no match. The comparison is exact, including case.
bool oneOf(const std::string* v, std::initializer_list<const char*> options) {
  if (!v) return false;
  for (const char* o : options)
    if (*v == o) return true;
  return false;
}

// The cuisine values of a restaurant, split at ";".
bool cuisineIs(const Tags& t, std::initializer_list<const char*> options) {
  // True if at least one part equals at least one option. The order of the parts does not matter,
  // so the caller ranks cuisines by the order of its calls.
  const std::string* c = t.get("cuisine");
  if (!c) return false;
  std::stringstream ss(*c);
  std::string part;
  // Spaces around a part are cut off first: "greek; pizza" splits into "greek" and " pizza", and
  // the second matches only once its leading space is gone. Other white space is kept.
  while (std::getline(ss, part, ';')) {
    while (!part.empty() && part.front() == ' ') part.erase(part.begin());
    while (!part.empty() && part.back() == ' ') part.pop_back();
    for (const char* o : options)
      if (part == o) return true;
  }
  return false;
}

// The rules, most specific first. Each gives a type or 0.
using Rule = std::function<int(const Tags&)>;

// Builds the list that classify walks from front to back. Moving a line can change the main type
// of objects that match several rules, so broad rules have to stay behind the narrow ones.
std::vector<Rule> makeRules() {
  std::vector<Rule> r;
  // Adds a rule that gives type when the tag key has one of the values. The value "*" accepts
  // whatever is there except "no".
  auto kv = [&r](const char* key, std::initializer_list<const char*> values, int type) {
    // The rule outlives this call, but the array behind an initializer_list does not, so the
    // values are copied into strings that the rule owns. The key can stay a pointer because the
    // callers pass string literals.
    std::vector<std::string> vals(values.begin(), values.end());
    r.push_back([key, vals, type](const Tags& t) {
      const std::string* v = t.get(key);
      if (!v) return 0;
      // The value is compared whole and not split at ";". With historic=castle;ruins neither the
      // castle nor the ruins rule matches, and only the "*" rule further down gives 18.
      for (const std::string& x : vals)
        if (x == "*" ? *v != "no" : *v == x) return type;
      return 0;
    });
  };
  // Ahead of place_of_worship, so an object tagged as both becomes a monastery (12) and gets
  // church (11) as an extra type.
  kv("historic", {"monastery"}, 12);
  kv("amenity", {"monastery"}, 12);
  // Stands before the museum rule: a castle that houses a museum has 15 as its main type and 10 as
  // an extra.
  kv("historic", {"castle", "fort", "citywalls"}, 15);
  kv("historic", {"archaeological_site"}, 14);
  kv("historic", {"ruins"}, 17);
  kv("historic", {"monument", "memorial"}, 16);
  kv("tourism", {"museum", "gallery"}, 10);
  kv("amenity", {"place_of_worship"}, 11);
  // Lighthouses and windmills are accepted under man_made and under historic. Both rules give 21,
  // and classify drops the repeat.
  kv("man_made", {"lighthouse", "windmill"}, 21);
  kv("historic", {"windmill", "lighthouse"}, 21);
  // Comes after the rules that say what the object is, so tourism=attraction on a castle only adds
  // 19 as an extra.
  kv("tourism", {"attraction", "theme_park", "zoo", "aquarium"}, 19);
  kv("tourism", {"artwork"}, 20);
  // Catches the remaining historic values, such as historic=yes. It also matches values already
  // handled above, so a castle gets 18 as an extra type. It must stay below those rules, or 18
  // would become their main type.
  kv("historic", {"*"}, 18);
  // Two keys lead to the beach type, so an object with both tags still gets 30 only once.
  kv("natural", {"beach"}, 30);
  kv("leisure", {"beach_resort"}, 30);
  kv("tourism", {"viewpoint"}, 31);
  kv("natural", {"peak", "volcano", "hill"}, 32);
  kv("natural", {"cave_entrance"}, 33);
  kv("natural", {"spring"}, 34);
  kv("natural", {"cape", "bay", "peninsula"}, 35);
  kv("leisure", {"park", "garden", "nature_reserve"}, 36);
  // One tourism tag has one value, so at most one of the four lodging rules matches. They come
  // before the food rules: a hotel that is also tagged amenity=restaurant stays a hotel (50) with
  // the restaurant type as an extra.
  kv("tourism", {"hotel", "motel"}, 50);
  kv("tourism", {"guest_house", "apartment", "chalet"}, 51);
  kv("tourism", {"hostel"}, 52);
  kv("tourism", {"camp_site", "caravan_site"}, 53);
  // Gives each restaurant exactly one of four types, tried in the order seafood, pizza and
  // Italian, local. With cuisine=greek;seafood the first test matches, so the result is 41 and not
  // 40. Without a cuisine tag, or with one not listed, it is 43.
  r.push_back([](const Tags& t) {
    if (!t.is("amenity", "restaurant")) return 0;
    if (cuisineIs(t, {"seafood", "fish"})) return 41;
    if (cuisineIs(t, {"pizza", "italian"})) return 42;
    if (cuisineIs(t, {"greek", "regional", "local", "mediterranean", "traditional", "cretan", "french", "monegasque",
                      "provencal", "provençal"}))
      return 40;
    return 43;
  });
  // The amenity rules from here on exclude one another, as the tag has a single value; their order
  // matters only against rules for other keys.
  kv("amenity", {"cafe", "ice_cream"}, 44);
  kv("amenity", {"bar", "pub", "nightclub", "biergarten"}, 45);
  kv("amenity", {"fast_food", "food_court"}, 46);
  kv("leisure", {"marina"}, 60);
  kv("amenity", {"dive_centre"}, 61);
  kv("leisure", {"sports_centre", "stadium", "golf_course"}, 62);
  // A function of its own because it needs two tags, which kv cannot express.
  r.push_back([](const Tags& t) {
    if (!oneOf(t.get("leisure"), {"swimming_pool", "water_park"})) return 0;
    // Pools closed to the public give 0 and get no type from this rule. A pool without an access
    // tag counts as open, since oneOf is false for a missing value.
    return oneOf(t.get("access"), {"private", "no", "customers"}) ? 0 : 63;
  });
  kv("amenity", {"theatre", "cinema", "arts_centre", "casino", "concert_hall"}, 64);
  kv("amenity", {"pharmacy"}, 70);
  kv("amenity", {"hospital", "clinic", "doctors", "dentist"}, 71);
  kv("amenity", {"police"}, 72);
  kv("amenity", {"post_office"}, 73);
  kv("amenity", {"bank", "atm", "bureau_de_change"}, 74);
  kv("amenity", {"fuel"}, 75);
  kv("amenity", {"parking"}, 76);
  kv("amenity", {"car_rental"}, 77);
  kv("amenity", {"bus_station", "ferry_terminal", "taxi"}, 78);
  // Only staffed kinds of information point count. A board, a map or an information tag with no
  // kind given yields 0.
  r.push_back([](const Tags& t) {
    return t.is("tourism", "information") && oneOf(t.get("information"), {"office", "visitor_centre"}) ? 79 : 0;
  });
  return r;
}

}  // namespace

// The table is built on the first call, once even if several threads arrive together, and never
// changes afterwards. References to it and pointers into it therefore stay valid until the program
// ends.
const std::vector<MarkerType>& markerTypes() {
  static const std::vector<MarkerType> types = makeTypes();
  return types;
}

// Searches by id, because ids have gaps and cannot serve as an index. Returns null for an id that
// is not in the table, so callers with an id from elsewhere have to check the result.
const MarkerType* markerType(int id) {
  for (const MarkerType& t : markerTypes())
    if (t.id == id) return &t;
  return nullptr;
}

// The first call also builds the type table, through leaf.
const std::vector<MenuGroup>& menuGroups() {
  static const std::vector<MenuGroup> groups = makeGroups();
  return groups;
}

const std::vector<Attribute>& attributes() {
  static const std::vector<Attribute> a = makeAttributes();
  return a;
}

// The first rule that matches sets the main type, and later matches with other types become
// extras. For historic=castle with tourism=attraction, rule order gives 15, then 19, then 18: type
// is 15 and extra is {19, 18}. If no rule matches, type keeps its initial value and extra stays
// empty.
Classification classify(const Tags& tags) {
  static const std::vector<Rule> rules = makeRules();
  Classification c;
  // There is no early exit: the loop goes on after the main type is found in order to collect the
  // extras.
  for (const Rule& rule : rules) {
    const int t = rule(tags);
    if (!t) continue;
    // An extra is kept only if it differs from the main type and from the extras so far, and only
    // while there are fewer than four. Beyond that, later matches are dropped, so rule order also
    // decides which extras survive.
    if (!c.type) c.type = t;
    else if (t != c.type && std::find(c.extra.begin(), c.extra.end(), t) == c.extra.end() && c.extra.size() < 4)
      c.extra.push_back(t);
  }
  return c;
}

}  // namespace tvpack
