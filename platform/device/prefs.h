// The key-value preferences store: int, float and string values, saved explicitly.
//
// Stored as one small XML file in the data folder. save() writes a temporary file,
// flushes it to the disk and renames it over the old one, so a crash never leaves the
// store half written: either the old or the new store is found. Before the rename the
// file it replaces is kept as the last good copy, path + ".bak", when that file is
// known to be on the disk (read at the start or written by a durable save); the
// file of a quick save (save(false)) never becomes the copy.
//
// A file that does not parse (one changed byte is enough) is never replaced: open()
// moves it aside to path + ".damaged" (".damaged.2", ... when that name is taken)
// and reads the last good copy instead; without a copy the store starts empty. When
// the damaged file cannot be moved aside, save() refuses to write over it. Both come
// with a warning on standard error, and openedFrom() tells the program, which tells
// the user. A key holds one value of one type; setting it with another type replaces
// it.
#pragma once

#include <functional>
#include <string>

namespace plat {

class Prefs {
 public:
  // Where open() found the values.
  enum class Source {
    None,         // no file: a first start
    File,         // the file
    Copy,         // the file was damaged and kept aside; the last good copy was read
    Nothing,      // the file was damaged and kept aside; no good copy: the store is empty
    Unreplaceable // the file was damaged and could not be moved aside: the store is
                  // empty (or the copy's) and save() leaves the file as it is
  };

  // Loads the store from `path` (called once at start-up; tests may call it again).
  static void open(const std::string& path);
  static const std::string& path();
  static Source openedFrom();
  // The name the damaged file was kept under ("" when none was kept aside).
  static const std::string& keptAside();

  static bool hasKey(const std::string& key);
  static void deleteKey(const std::string& key);
  static void deleteAll();

  static int getInt(const std::string& key, int fallback = 0);
  static float getFloat(const std::string& key, float fallback = 0.0f);
  static std::string getString(const std::string& key, const std::string& fallback = "");
  static void setInt(const std::string& key, int value);
  static void setFloat(const std::string& key, float value);
  static void setString(const std::string& key, const std::string& value);

  // Writes the store to its file; returns false when it could not be written (or
  // must not be: the damaged file that could not be moved aside).
  // `durable` (the default) flushes the bytes, then the rename, to the disk before it
  // returns. Without it the file is replaced all the same (a killed process leaves
  // the old or the new store, never a mix), but a power cut may lose the change until
  // the next durable save: for a run of many small saves that end in a durable one.
  // The last good copy stays the store of the durable save before the run.
  static bool save(bool durable = true);

  // Runs between writing the temporary file and renaming it (crash tests).
  static void setBeforeRenameHookForTest(std::function<void()> hook);
};

}  // namespace plat
