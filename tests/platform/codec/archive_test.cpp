// ctest-label: net
#include "platform/codec/archive.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// Builds small 7z archives in a scratch folder and checks what extractArchive makes of them. A
// list of entries goes through write7z, which stores them in the order given, and the tests then
// look at the result and at the files on disk. A sound archive must unpack in full, one with an
// entry that leads out of the target folder must write nothing, and a damaged one must give an
// error text. An entry is a folder if its flag is set, else a symlink if it has a target, else a
// plain file.
struct Entry {
  std::string name;
  std::string data;
  bool dir = false;
  std::string symlink;
};
Entry file(std::string name, std::string data) { return Entry{std::move(name), std::move(data), false, ""}; }
Entry folder(std::string name) { return Entry{std::move(name), "", true, ""}; }
Entry link(std::string name, std::string target) { return Entry{std::move(name), "", false, std::move(target)}; }

// Writes a 7z archive with libarchive's writer.
void write7z(const std::string& path, const std::vector<Entry>& entries) {
  archive* a = archive_write_new();
  // The ASSERT_ macros need a function that returns void, and a failure leaves only this helper:
  // the calling test goes on.
  ASSERT_EQ(archive_write_set_format_7zip(a), ARCHIVE_OK);
  ASSERT_EQ(archive_write_open_filename(a, path.c_str()), ARCHIVE_OK);
  for (const auto& e : entries) {
    archive_entry* en = archive_entry_new();
    archive_entry_set_pathname(en, e.name.c_str());
    if (e.dir) {
      archive_entry_set_filetype(en, AE_IFDIR);
      archive_entry_set_perm(en, 0755);
    } else if (!e.symlink.empty()) {
      archive_entry_set_filetype(en, AE_IFLNK);
      archive_entry_set_symlink(en, e.symlink.c_str());
      archive_entry_set_perm(en, 0777);
    } else {
      archive_entry_set_filetype(en, AE_IFREG);
      archive_entry_set_perm(en, 0644);
      // The size belongs in the header: the writer takes no more data for an entry than was
      // announced here.
      archive_entry_set_size(en, static_cast<la_int64_t>(e.data.size()));
    }
    ASSERT_EQ(archive_write_header(a, en), ARCHIVE_OK);
    if (!e.data.empty()) archive_write_data(a, e.data.data(), e.data.size());
    archive_entry_free(en);
  }
  // A 7z index is written at close, so the file can't be read before this.
  archive_write_close(a);
  archive_write_free(a);
}

TEST(ArchiveTest, SevenZipUnpacksIntoTheFolder) {
  tvtest::ScratchDir dir("7z");
  std::string big(300000, '\0');
  // The shift changes the pattern every 128 bytes: byte 0 is 0 but byte 256 is 2. Without it the
  // data would repeat every 256 bytes and a misplaced block could go unnoticed.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 31) ^ (i >> 7));
  std::string arc = dir.file("markers_en.bin.7z");
  write7z(arc, {file("markers_en.bin", big), folder("sub"), file("sub/inner.txt", "inner"), file("empty.bin", "")});
  std::string out = dir.file("data");
  dir.write("data/markers_en.bin", "old contents");  // replaced

  auto r = plat::codec::extractArchive(arc, out);
  ASSERT_TRUE(r.ok) << r.error;
  // Four entries went in; the folder is not counted, the empty file is.
  EXPECT_EQ(r.files, 3);
  EXPECT_EQ(tvtest::ScratchDir::read(out + "/markers_en.bin"), big);
  EXPECT_EQ(tvtest::ScratchDir::read(out + "/sub/inner.txt"), "inner");
  EXPECT_TRUE(fs::exists(out + "/empty.bin"));
  EXPECT_EQ(fs::file_size(out + "/empty.bin"), 0u);
  for (auto& p : fs::recursive_directory_iterator(out)) EXPECT_NE(p.path().extension(), ".part") << p.path();
}

TEST(ArchiveTest, EntriesOutsideTheFolderAreRefused) {
  tvtest::ScratchDir dir("7zbad");
  struct Case {
    const char* what;
    std::vector<Entry> entries;
  };
  // In the first three cases the good file comes first, so unpacking entry by entry would already
  // have written it when the bad name turns up. All three bad names lead to the same place: from
  // out0, both "../evil" and "sub/../../evil" end beside out0, where the loop looks for it.
  const std::vector<Case> cases = {
      {"dot-dot", {file("good.bin", "fine"), file("../evil", "escaped")}},
      {"nested dot-dot", {file("good.bin", "fine"), file("sub/../../evil", "escaped")}},
      {"absolute", {file("good.bin", "fine"), file(dir.file("evil"), "escaped")}},
      {"symlink", {link("link", "/tmp"), file("good.bin", "fine")}},
  };
  int n = 0;
  for (const auto& c : cases) {
    std::string arc = dir.file("bad" + std::to_string(n) + ".7z");
    std::string out = dir.file("out" + std::to_string(n++));
    write7z(arc, c.entries);
    auto r = plat::codec::extractArchive(arc, out);
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_NE(r.error, "") << c.what;
    EXPECT_FALSE(fs::exists(dir.file("evil"))) << c.what;
    EXPECT_FALSE(fs::exists(out + "/good.bin")) << c.what << ": nothing is written";
  }
}

TEST(ArchiveTest, DamagedOrMissingArchiveFails) {
  tvtest::ScratchDir dir("7zdmg");
  std::string arc = dir.file("a.7z");
  write7z(arc, {file("a.bin", std::string(100000, 'a'))});
  std::string bytes = tvtest::ScratchDir::read(arc);
  // The 7z index stands at the end of the file, so the first half keeps the signature but loses
  // the index.
  dir.write("cut.7z", bytes.substr(0, bytes.size() / 2));
  dir.write("junk.7z", "this is not an archive at all");
  for (const char* name : {"cut.7z", "junk.7z", "missing.7z"}) {
    auto r = plat::codec::extractArchive(dir.file(name), dir.file("out"));
    EXPECT_FALSE(r.ok) << name;
    EXPECT_NE(r.error, "") << name;
  }
}

}  // namespace
