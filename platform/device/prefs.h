// The key-value preferences store: int, float and string values, saved explicitly.
//
// Stored as one small XML file in the data folder. save() writes a temporary file,
// flushes it to the disk and renames it over the old one, so a crash never leaves the
// store half written: either the old or the new store is found. An
// unreadable or truncated file starts the store empty, with a warning on standard
// error. A key holds one value of one type; setting it with another type replaces it.
#pragma once

#include <functional>
#include <string>

namespace plat {

class Prefs {
 public:
  // Loads the store from `path` (called once at start-up; tests may call it again).
  static void open(const std::string& path);
  static const std::string& path();

  static bool hasKey(const std::string& key);
  static void deleteKey(const std::string& key);
  static void deleteAll();

  static int getInt(const std::string& key, int fallback = 0);
  static float getFloat(const std::string& key, float fallback = 0.0f);
  static std::string getString(const std::string& key, const std::string& fallback = "");
  static void setInt(const std::string& key, int value);
  static void setFloat(const std::string& key, float value);
  static void setString(const std::string& key, const std::string& value);

  // Writes the store to its file; returns false when it could not be written.
  // `durable` (the default) flushes the bytes, then the rename, to the disk before it
  // returns. Without it the file is replaced all the same (a killed process leaves
  // the old or the new store, never a mix), but a power cut may lose the change until
  // the next durable save: for a run of many small saves that end in a durable one.
  static bool save(bool durable = true);

  // Runs between writing the temporary file and renaming it (crash tests).
  static void setBeforeRenameHookForTest(std::function<void()> hook);
};

}  // namespace plat
