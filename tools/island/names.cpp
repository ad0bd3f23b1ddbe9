/*
 * Puts together matching Greek, English, Russian and French names from sound units and from fixed
 * word lists. placeName draws a list of indices into kUnits and spells that one list four times,
 * so the four forms stay in step; businessWord either calls it or picks a row of kWords, and saint
 * picks a row of kSaints. Random choices all come from rng_, which rng() also hands to callers, so
 * an extra or reordered draw anywhere shifts the names that follow. apply and fixedNames then turn
 * patterns into finished names without drawing.
 */
#include "tools/island/names.h"

#include <string_view>
#include <vector>

namespace island {

namespace {

// Sound units of a made-up name and how each script writes them.
struct Unit {
  const char* latin;   // English form
  const char* french;  // French form
  const char* greek;
  const char* greekStressed;  // vowels only: with the tonos
  const char* cyrillic;
  // Guards greekStressed, which is empty for consonants, and marks the places where stress can
  // fall.
  bool vowel;
};

// Row order must match enum U below, whose values are used as indices here: K is 5, and row 5 is
// the k row.
const Unit kUnits[] = {
    {"a", "a", "α", "ά", "а", true},      {"e", "e", "ε", "έ", "е", true},
    {"i", "i", "ι", "ί", "и", true},      {"o", "o", "ο", "ό", "о", true},
    {"ou", "ou", "ου", "ού", "у", true},  {"k", "k", "κ", "", "к", false},
    {"l", "l", "λ", "", "л", false},      {"m", "m", "μ", "", "м", false},
    {"n", "n", "ν", "", "н", false},      {"p", "p", "π", "", "п", false},
    {"r", "r", "ρ", "", "р", false},      {"s", "s", "σ", "", "с", false},
    {"t", "t", "τ", "", "т", false},      {"v", "v", "β", "", "в", false},
    {"d", "d", "δ", "", "д", false},      {"g", "g", "γ", "", "г", false},
    {"th", "th", "θ", "", "т", false},    {"ch", "kh", "χ", "", "х", false},
    {"f", "ph", "φ", "", "ф", false},     {"z", "z", "ζ", "", "з", false},
    {"x", "x", "ξ", "", "кс", false},
};
enum U { A, E, I, O, OU, K, L, M, N, P, R, S, T, V, D, G, TH, CH, F, Z, X };

// The first 15 entries must stay single consonants, because placeName picks the consonant before
// an ending from just those. Clusters follow, and the repeats at the end add weight: M, L, K and P
// fill 2 of the 27 slots each.
const std::vector<std::vector<int>> kOnsets = {
    {K}, {L}, {M}, {N}, {P}, {R}, {S}, {T}, {V}, {D}, {G}, {TH}, {CH}, {F}, {Z},
    {K, R}, {P, L}, {S, T}, {T, R}, {G, R}, {K, L}, {D, R}, {S, K}, {M}, {L}, {K}, {P}};
const std::vector<int> kVowels = {A, A, A, E, I, I, O, O, OU};
// Each ending starts with a vowel, as it follows a consonant, and that vowel also means the stress
// search in placeName finds at least one.
const std::vector<std::vector<int>> kEndings = {
    {O, S}, {A}, {I}, {E, S}, {I, A}, {A, K, I}, {O, R, I}, {A, D, E, S}, {O, N}, {A, S}};

// Upper-case forms of the first letter.
std::string upperFirst(std::string_view s) {
  // Greek and Cyrillic letters take two bytes in UTF-8, so they are matched as string prefixes and
  // not by single char. A two-letter unit needs no row of its own: "ου" matches at "ο" and becomes
  // "Ου".
  static const std::pair<const char*, const char*> map[] = {
      {"α", "Α"}, {"ά", "Ά"}, {"ε", "Ε"}, {"έ", "Έ"}, {"ι", "Ι"}, {"ί", "Ί"}, {"ο", "Ο"},
      {"ό", "Ό"}, {"κ", "Κ"}, {"λ", "Λ"}, {"μ", "Μ"}, {"ν", "Ν"}, {"π", "Π"}, {"ρ", "Ρ"},
      {"σ", "Σ"}, {"τ", "Τ"}, {"β", "Β"}, {"δ", "Δ"}, {"γ", "Γ"}, {"θ", "Θ"}, {"χ", "Χ"},
      {"φ", "Φ"}, {"ζ", "Ζ"}, {"ξ", "Ξ"}, {"а", "А"}, {"е", "Е"}, {"и", "И"}, {"о", "О"},
      {"у", "У"}, {"к", "К"}, {"л", "Л"}, {"м", "М"}, {"н", "Н"}, {"п", "П"}, {"р", "Р"},
      {"с", "С"}, {"т", "Т"}, {"в", "В"}, {"д", "Д"}, {"г", "Г"}, {"х", "Х"}, {"ф", "Ф"},
      {"з", "З"}};
  for (const auto& [lo, up] : map) {
    std::string_view l(lo);
    if (s.substr(0, l.size()) == l) return std::string(up) + std::string(s.substr(l.size()));
  }
  // Plain Latin letters are one byte, so arithmetic on the first char is enough.
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z')
    return std::string(1, static_cast<char>(s[0] - 'a' + 'A')) + std::string(s.substr(1));
  return std::string(s);
}

struct Word {
  const char* el;
  const char* en;
  const char* ru;
  const char* fr;
};

// Given names and words that tavernas, cafés and hotels are named after.
const Word kWords[] = {
    {"Νίκος", "Nikos", "Никос", "Nikos"},           {"Γιώργος", "Giorgos", "Йоргос", "Yorgos"},
    {"Μαρία", "Maria", "Мария", "Maria"},           {"Ελένη", "Eleni", "Элени", "Eléni"},
    {"Κώστας", "Kostas", "Костас", "Kostas"},       {"Γιάννης", "Giannis", "Яннис", "Yannis"},
    {"Δημήτρης", "Dimitris", "Димитрис", "Dimitris"}, {"Κατερίνα", "Katerina", "Катерина", "Katerina"},
    {"Σοφία", "Sofia", "София", "Sofia"},           {"Μανώλης", "Manolis", "Манолис", "Manolis"},
    {"Σταύρος", "Stavros", "Ставрос", "Stavros"},   {"Βασίλης", "Vasilis", "Василис", "Vassilis"},
    {"Άννα", "Anna", "Анна", "Anna"},               {"Πέτρος", "Petros", "Петрос", "Petros"},
    {"Μιχάλης", "Michalis", "Михалис", "Michalis"}, {"Χρήστος", "Christos", "Христос", "Christos"},
    {"Ειρήνη", "Irini", "Ирини", "Irini"},          {"Δέσποινα", "Despina", "Деспина", "Despina"},
    {"Θανάσης", "Thanasis", "Танасис", "Thanassis"}, {"Λευτέρης", "Lefteris", "Лефтерис", "Lefteris"},
    {"Αντώνης", "Antonis", "Антонис", "Antonis"},   {"Σπύρος", "Spyros", "Спирос", "Spyros"},
    {"Το Λιμάνι", "To Limani", "То Лимани", "To Limani"}, {"Θάλασσα", "Thalassa", "Таласса", "Thalassa"},
    {"Κύμα", "Kyma", "Кима", "Kyma"},               {"Ήλιος", "Ilios", "Илиос", "Ilios"},
    {"Αστέρι", "Asteri", "Астери", "Astéri"},       {"Μελτέμι", "Meltemi", "Мельтеми", "Meltémi"},
    {"Άμμος", "Ammos", "Аммос", "Ammos"},           {"Βότσαλο", "Votsalo", "Воцало", "Votsalo"},
    {"Αμπέλι", "Ampeli", "Ампели", "Ampéli"},       {"Ελιά", "Elia", "Элиа", "Elia"},
    {"Καλντερίμι", "Kalderimi", "Калдерими", "Kaldérimi"}, {"Πλάτανος", "Platanos", "Платанос", "Platanos"},
    {"Γλάρος", "Glaros", "Гларос", "Glaros"},       {"Δελφίνι", "Delfini", "Дельфини", "Delfini"},
    {"Φεγγάρι", "Fengari", "Фенгари", "Fengari"},   {"Γαλήνη", "Galini", "Галини", "Galini"},
    {"Ορίζοντας", "Orizontas", "Оризондас", "Orizontas"}, {"Αρμυρίκι", "Armyriki", "Армирики", "Armyriki"},
    {"Κοχύλι", "Kochyli", "Кохили", "Kokhyli"},     {"Πέλαγος", "Pelagos", "Пелагос", "Pélagos"},
    {"Αγέρας", "Ageras", "Агерас", "Aguéras"},      {"Σκάλα", "Skala", "Скала", "Skala"},
    {"Νησάκι", "Nisaki", "Нисаки", "Nissaki"},      {"Αυγή", "Avgi", "Авги", "Avgui"},
};

const NameMaker::Saint kSaints[] = {
    {"Άγιος Νικόλαος", "Αγίου Νικολάου", "St Nicholas", "Святого Николая", "Saint-Nicolas"},
    {"Άγιος Γεώργιος", "Αγίου Γεωργίου", "St George", "Святого Георгия", "Saint-Georges"},
    {"Άγιος Δημήτριος", "Αγίου Δημητρίου", "St Demetrius", "Святого Димитрия", "Saint-Démétrios"},
    {"Άγιος Ιωάννης", "Αγίου Ιωάννη", "St John", "Святого Иоанна", "Saint-Jean"},
    {"Αγία Μαρίνα", "Αγίας Μαρίνας", "St Marina", "Святой Марины", "Sainte-Marine"},
    {"Αγία Ειρήνη", "Αγίας Ειρήνης", "St Irene", "Святой Ирины", "Sainte-Irène"},
    {"Παναγία", "Παναγίας", "the Virgin Mary", "Пресвятой Богородицы", "Notre-Dame"},
    {"Προφήτης Ηλίας", "Προφήτη Ηλία", "the Prophet Elias", "Пророка Илии", "Saint-Élie"},
    {"Άγιος Σπυρίδων", "Αγίου Σπυρίδωνος", "St Spyridon", "Святого Спиридона", "Saint-Spyridon"},
    {"Αγία Παρασκευή", "Αγίας Παρασκευής", "St Paraskevi", "Святой Параскевы", "Sainte-Parascève"},
    {"Αγία Άννα", "Αγίας Άννας", "St Anne", "Святой Анны", "Sainte-Anne"},
    {"Ταξιάρχης Μιχαήλ", "Ταξιάρχη Μιχαήλ", "the Archangel Michael", "Архангела Михаила", "Saint-Michel"},
    {"Αγία Τριάδα", "Αγίας Τριάδας", "the Holy Trinity", "Святой Троицы", "Sainte-Trinité"},
    {"Σωτήρας", "Σωτήρος", "the Saviour", "Спаса", "Saint-Sauveur"},
    {"Άγιος Αθανάσιος", "Αγίου Αθανασίου", "St Athanasius", "Святого Афанасия", "Saint-Athanase"},
    {"Αγία Αικατερίνη", "Αγίας Αικατερίνης", "St Catherine", "Святой Екатерины", "Sainte-Catherine"},
};

// Fills only the first "{}". With "Taverna {}" and "Nikos", at is 8, the text before it is kept,
// and the rest resumes at 10, giving "Taverna Nikos". A pattern without braces comes back as it is
// and the name is dropped.
std::string replaceBraces(const char* pattern, const std::string& value) {
  std::string p(pattern);
  const size_t at = p.find("{}");
  if (at == std::string::npos) return p;
  return p.substr(0, at) + value + p.substr(at + 2);
}

}  // namespace

Names4 apply(const Pattern4& p, const Names4& n) {
  return {replaceBraces(p.el, n.el), replaceBraces(p.en, n.en), replaceBraces(p.ru, n.ru),
          replaceBraces(p.fr, n.fr)};
}

// For names with no slot: the texts are copied as they stand, so a "{}" in them would remain.
Names4 fixedNames(const Pattern4& p) { return {p.el, p.en, p.ru, p.fr}; }

// Lays out syllables, one linking consonant and an ending, then spells them. K A, then L, then O S
// gives Kalos, Κάλος, Калос and Kalos. A result that is too short or already taken is thrown away
// and drawn afresh.
Names4 NameMaker::placeName() {
  for (int attempt = 0;; ++attempt) {
    std::vector<int> units;
    const int syllables = rng_.between(1, 2);
    for (int s = 0; s < syllables; ++s) {
      const auto& on = kOnsets[rng_.next() % kOnsets.size()];
      // Only the first syllable may lack its onset, so a name can begin with a vowel while later
      // syllables stay apart. For s > 0 the chance is not drawn at all.
      if (s > 0 || rng_.chance(0.85)) units.insert(units.end(), on.begin(), on.end());
      units.push_back(kVowels[rng_.next() % kVowels.size()]);
    }
    const auto& end = kEndings[rng_.next() % kEndings.size()];
    const auto& on = kOnsets[rng_.next() % 15];
    units.insert(units.end(), on.begin(), on.end());
    units.insert(units.end(), end.begin(), end.end());
    // Stress on the last-but-one vowel, as most Greek place names have it.
    std::vector<size_t> vowels;
    for (size_t i = 0; i < units.size(); ++i)
      if (kUnits[units[i]].vowel) vowels.push_back(i);
    // P I R I A has vowels at 1, 3 and 4, so index 3 is stressed: Πιρία.
    const size_t stressed = vowels.size() >= 2 ? vowels[vowels.size() - 2] : vowels.back();
    Names4 n;
    for (size_t i = 0; i < units.size(); ++i) {
      const Unit& u = kUnits[units[i]];
      const bool last = i + 1 == units.size();
      n.en += u.latin;
      n.fr += u.french;
      n.ru += u.cyrillic;
      // Greek writes sigma as ς at the end of a word and as σ elsewhere.
      if (units[i] == S && last) n.el += "ς";
      else n.el += (i == stressed && u.vowel) ? u.greekStressed : u.greek;
    }
    n.el = upperFirst(n.el);
    n.en = upperFirst(n.en);
    n.ru = upperFirst(n.ru);
    n.fr = upperFirst(n.fr);
    // Names under four Latin letters, such as Aka, are redrawn during the first 50 attempts; after
    // that they are let through.
    if (n.en.size() < 4 && attempt < 50) continue;
    // Only the English spelling is compared. Thalos and Talos count as two names although both are
    // Талос in Russian. Once attempt passes 200 the name is returned even if taken, which
    // guarantees that the loop ends.
    if (used_.insert(n.en).second || attempt > 200) return n;
  }
}

// About a quarter of the results are place names and so enter used_; words from the list do not,
// and can come up again.
Names4 NameMaker::businessWord() {
  if (rng_.chance(0.25)) return placeName();
  const Word& w = kWords[rng_.next() % (sizeof kWords / sizeof kWords[0])];
  return {w.el, w.en, w.ru, w.fr};
}

// The reference points into the static table, so it outlives the NameMaker. Saints may repeat.
const NameMaker::Saint& NameMaker::saint() {
  return kSaints[rng_.next() % (sizeof kSaints / sizeof kSaints[0])];
}

}  // namespace island
