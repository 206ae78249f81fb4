// The program's icon and the themed icons: our drawings load and paint, the
// desktop's theme wins where it has the icon, and ours stand in where not.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "QtTestApp.h"
#include "platform/QtIcons.h"

namespace didevu {
namespace {

// The icons the windows, the main tool bar and the text editor's file list
// show.
constexpr const char* kDrawn[] = {"didevu",         "go-up",          "folder",
                                  "text-x-generic", "package-x-generic", "x-office-document",
                                  "drive-harddisk", "accessories-text-editor",
                                  "media-playback-start"};

bool PaintsSomething(const QIcon& icon, int size) {
  QImage image = icon.pixmap(size, size).toImage();
  if (image.isNull()) return false;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0) return true;
  return false;
}

// Points the theme lookup at one folder for the life of the object.
class ThemeIn {
 public:
  explicit ThemeIn(const QString& folder)
      : paths_(QIcon::themeSearchPaths()), fallbackPaths_(QIcon::fallbackSearchPaths()),
        name_(QIcon::themeName()) {
    QIcon::setThemeSearchPaths({folder});
    QIcon::setFallbackSearchPaths({});
    QIcon::setThemeName("didevu-test");
  }
  ~ThemeIn() {
    QIcon::setThemeSearchPaths(paths_);
    QIcon::setFallbackSearchPaths(fallbackPaths_);
    QIcon::setThemeName(name_);
  }

 private:
  QStringList paths_, fallbackPaths_;
  QString name_;
};

TEST(QtIcons, OurDrawingsLoadAndPaintAtListAndWindowSizes) {
  testing::EnsureQApplication();
  for (const char* name : kDrawn) {
    QIcon icon = FallbackIcon(name);
    ASSERT_FALSE(icon.isNull()) << name;
    EXPECT_TRUE(PaintsSomething(icon, 16)) << name;
    EXPECT_TRUE(PaintsSomething(icon, 48)) << name;
  }
  EXPECT_TRUE(PaintsSomething(AppIcon(), 64));
}

TEST(QtIcons, TheThemeWinsWhereItHasTheIconAndOursStandInElsewhere) {
  testing::EnsureQApplication();
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  QDir(root.path()).mkpath("didevu-test/16x16/places");
  {
    QFile index(root.path() + "/didevu-test/index.theme");
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=didevu-test\nDirectories=16x16/places\n\n"
                "[16x16/places]\nSize=16\nContext=Places\nType=Fixed\n");
  }
  QImage green(16, 16, QImage::Format_ARGB32);
  green.fill(QColor(0, 255, 0));
  ASSERT_TRUE(green.save(root.path() + "/didevu-test/16x16/places/folder.png"));

  ThemeIn theme(root.path());
  QImage folder = ThemedIcon("folder").pixmap(16, 16).toImage();
  ASSERT_FALSE(folder.isNull());
  EXPECT_EQ(QColor(folder.pixel(8, 8)), QColor(0, 255, 0));

  QIcon up = ThemedIcon("go-up");  // the theme has none: ours
  EXPECT_TRUE(PaintsSomething(up, 16));
  EXPECT_TRUE(ThemedIcon("no-such-icon").isNull());
}

}  // namespace
}  // namespace didevu
