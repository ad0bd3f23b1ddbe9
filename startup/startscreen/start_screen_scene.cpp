/*
 * Registers the scene "intro" and assembles it when its builder runs. The builder first runs the
 * controller's own build step, then sets up the dialog listener, a camera and the gui1 screen, in
 * that order. The screen gets its dialog wording from one shared table before it is attached to
 * its scene object.
 */
#include "startup/startscreen/start_screen_scene.h"

#include <memory>

#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/render/camera.h"
#include "screens/mailbox.h"
#include "startup/startscreen/gui1.h"
#include "startup/intro_scene.h"

namespace startscreen {

namespace {
// Deep sea blue behind every screen of the start scene.
constexpr plat::Color kBackdrop = plat::Color::rgba8(13, 43, 69);
}  // namespace

const MissingDataTexts& missingDataTexts() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The braces fill title, message, yes and no by position; all four have the same type, so
  // swapped rows would still compile. Columns must keep one language order: index 2 picks
  // "Обязательные файлы" together with "Да" and "Нет".
  static const MissingDataTexts t{
      {"Υποχρεωτικά αρχεία", "Mandatory files warning", "Обязательные файлы", "Fichiers obligatoires"},
      {"Τα δεδομένα του οδηγού πρέπει να κατέβουν για χρήση χωρίς σύνδεση./n"
       "Βεβαιωθείτε ότι είστε συνδεδεμένοι στο διαδίκτυο./n"
       "(Η πρώτη λήψη διαρκεί αρκετά και καταναλώνει μπαταρία: φορτίστε τη συσκευή ή συνδέστε τη στο ρεύμα./n"
       "Απαιτούμενος ελεύθερος χώρος ~ 200MB)/n/nΘέλετε να συνεχίσετε;",
       "Offline Data needs to be downloaded. /nPlease make sure you are connected to the internet./n"
       "(Downloading the necessary initial files takes long and this might drain your battery. Thus, ensure "
       "that either your battery is full or the device is connected to power./n"
       "Free space required for additional files ~ 200MB)/n/nDo you want to continue?",
       "Для работы без сети нужно загрузить данные путеводителя./n"
       "Убедитесь, что устройство подключено к интернету./n"
       "(Первая загрузка занимает много времени и расходует батарею: зарядите устройство или подключите его "
       "к сети./nНужно свободного места ~ 200MB)/n/nПродолжить?",
       "Les données du guide doivent être téléchargées pour l'utiliser hors ligne./n"
       "Vérifiez que vous êtes connecté à internet./n"
       "(Le premier téléchargement est long et peut vider la batterie : chargez l'appareil ou branchez-le "
       "sur secteur./nEspace libre nécessaire ~ 200MB)/n/nVoulez-vous continuer ?"},
      {"Ναι", "Yes", "Да", "Oui"},
      {"Όχι", "No", "Нет", "Non"}};
  return t;
}

void build() {
  // The controller's creation step runs first: the start screen reads its tables.
  introscene::build();
  NativeDialogListener::ensure();
  // The scene's camera: nothing to film, its colour is the screens' backdrop.
  plat::Camera* camera = plat::SceneObject::create("Main Camera")->addComponent<plat::Camera>();
  camera->isMain = true;
  camera->backgroundColor = kBackdrop;
  plat::SceneObject* object = plat::SceneObject::create("gui1");
  auto screen = std::make_shared<gui1>();
  const MissingDataTexts& t = missingDataTexts();
  screen->frun = t.title;
  screen->FirstMessage = t.message;
  screen->yes = t.yes;
  screen->no = t.no;
  // Attached last, so whatever runs on attaching already finds the four texts set.
  object->attachComponent(screen);
}

// Passes only the function's address; no scene object is created here until build is called.
void registerScene() { plat::Scenes::registerScene("intro", build); }

}  // namespace startscreen
