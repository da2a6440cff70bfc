#include "Scratch.h"

#include "platform/core/Errors.h"
#include "platform/files/FolderItem.h"

#include <fcntl.h>

#include <cerrno>
#include <vector>

namespace platform::test {
namespace {

using FolderItemTest = Scratch;

TEST_F(FolderItemTest, ChildRefusesNamesThatLeaveTheFolder) {
  const FolderItem parent(folder);
  const std::vector<std::string> refused = {
      "..", ".", "", "a/b", "/etc", "../x", std::string("a\0b", 3)};
  for (const std::string& name : refused) {
    FolderItem child = parent.Child(name);
    EXPECT_FALSE(child.IsValid()) << testing::PrintToString(name);
    EXPECT_THROW(child.Exists(), NilObjectException);
    EXPECT_THROW(child.CreateTextFile(), NilObjectException);
  }
  for (const std::string name : {"...", "..hidden", ".config", "a b", "Lecture.aif"}) {
    const FolderItem child = parent.Child(name);
    ASSERT_TRUE(child.IsValid()) << name;
    EXPECT_EQ(child.Name(), name);
    EXPECT_EQ(child.Parent(), parent);
  }
}

TEST_F(FolderItemTest, PathsNamesAndParents) {
  EXPECT_FALSE(FolderItem("relative/path").IsValid());
  EXPECT_FALSE(GetFolderItem("").IsValid());
  EXPECT_THROW(FolderItem().AbsolutePath(), NilObjectException);

  EXPECT_EQ(FolderItem("/a//b/./c/../d/").NativePath(), "/a/b/d");
  EXPECT_EQ(FolderItem("/..").NativePath(), "/");
  EXPECT_EQ(FolderItem("/").AbsolutePath(), "/");
  EXPECT_EQ(FolderItem("/").Name(), "/");
  EXPECT_FALSE(FolderItem("/").Parent().IsValid());
  EXPECT_EQ(FolderItem("/top").Parent().NativePath(), "/");

  writeBytes(path("Lecture.aif"), "12345");
  const FolderItem file = GetFolderItem(path("Lecture.aif"));
  const FolderItem dir(folder);
  EXPECT_EQ(dir.AbsolutePath(), folder + "/");
  EXPECT_EQ(file.AbsolutePath(), folder + "/Lecture.aif");
  EXPECT_EQ(file.Name(), "Lecture.aif");
  EXPECT_EQ(file.DisplayName(), "Lecture.aif");
  EXPECT_EQ(file.Length(), 5);
  EXPECT_EQ(dir.Length(), 0);
  EXPECT_TRUE(file.Exists());
  EXPECT_FALSE(file.Directory());
  EXPECT_TRUE(dir.Directory());
  EXPECT_FALSE(dir.Child("missing").Exists());
}

TEST_F(FolderItemTest, CreateAndDeleteReportTheirErrors) {
  FolderItem sub = FolderItem(folder).Child("sub");
  EXPECT_TRUE(sub.CreateAsFolder());
  EXPECT_EQ(sub.LastErrorCode(), 0);
  EXPECT_FALSE(sub.CreateAsFolder());
  EXPECT_EQ(sub.LastErrorCode(), EEXIST);

  writeBytes(path("sub/part.aif"), "x");
  EXPECT_FALSE(sub.Delete());
  EXPECT_EQ(sub.LastErrorCode(), ENOTEMPTY);
  EXPECT_TRUE(sub.Exists());

  FolderItem part = sub.Child("part.aif");
  EXPECT_TRUE(part.Delete());
  EXPECT_FALSE(part.Exists());
  EXPECT_FALSE(part.Delete());
  EXPECT_EQ(part.LastErrorCode(), ENOENT);
  EXPECT_TRUE(sub.Delete());
  EXPECT_FALSE(sub.Exists());
}

TEST_F(FolderItemTest, DeletingALinkKeepsWhatItPointsTo) {
  ASSERT_EQ(::mkdir(path("target").c_str(), 0755), 0);
  ASSERT_EQ(::symlink(path("target").c_str(), path("link").c_str()), 0);
  FolderItem link(path("link"));
  EXPECT_TRUE(link.Directory());
  EXPECT_TRUE(link.Delete());
  EXPECT_TRUE(FolderItem(path("target")).Exists());

  ASSERT_EQ(::symlink(path("nowhere").c_str(), path("dangling").c_str()), 0);
  EXPECT_TRUE(FolderItem(path("dangling")).Exists());
}

TEST_F(FolderItemTest, HiddenFilesArePrivateAndShowingOneKeepsIt) {
  writeBytes(path("Vorsel Prefs"), "record");
  ASSERT_EQ(::chmod(path("Vorsel Prefs").c_str(), 0644), 0);
  FolderItem prefs(path("Vorsel Prefs"));
  EXPECT_TRUE(prefs.Visible());
  prefs.SetVisible(false);
  EXPECT_EQ(modeOf(prefs.NativePath()), 0600u);
  prefs.SetVisible(true);
  EXPECT_TRUE(prefs.Exists());
  EXPECT_EQ(modeOf(prefs.NativePath()), 0600u);
  EXPECT_EQ(readBytes(prefs.NativePath()), "record");
  EXPECT_FALSE(FolderItem(path(".dotfile")).Visible());
}

TEST_F(FolderItemTest, ModificationDateIsTheFilesTime) {
  writeBytes(path("dated"), "x");
  const Date moment = Date::fromLocal(2021, 7, 14, 9, 30, 0);
  const timespec times[2] = {{moment.SecsSinceEpoch(), 0}, {moment.SecsSinceEpoch(), 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path("dated").c_str(), times, 0), 0);
  const Date date = FolderItem(path("dated")).ModificationDate();
  EXPECT_EQ(date.SecsSinceEpoch(), moment.SecsSinceEpoch());
  EXPECT_EQ(date.Day(), 14);
  EXPECT_EQ(date.Hour(), 9);
}

TEST_F(FolderItemTest, TextFileRoundTripThroughTheItem) {
  FolderItem item = FolderItem(folder).Child("QuillmarkAudio Prefs");
  TextOutputStream out = item.CreateTextFile();
  ASSERT_TRUE(out);
  for (const char* line : {"", "", "", "/p", "", "", "60", "1", "1", "1", "0", "0"}) {
    out.WriteLine(line);
  }
  ASSERT_TRUE(out.Close());
  TextInputStream in = item.OpenAsTextFile();
  ASSERT_TRUE(in);
  for (int i = 0; i < 6; ++i) in.ReadLine();
  EXPECT_EQ(in.ReadLine(), "60");
  EXPECT_EQ(in.ReadAll(), "1\n1\n1\n0\n0\n");
}

}  // namespace
}  // namespace platform::test
