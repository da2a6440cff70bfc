#include "locker/windowbase/ProjectAssets.h"

#include "locker/windowbase/LockerArt.h"
#include "locker/windowbase/LockerProgram.h"

#include <QPainter>
#include <QPixmap>

#include <functional>

namespace locker {
namespace {

constexpr int kLogoSize = 64;
constexpr int kStatusArtSize = 128;

// White where the padlock is opaque, black where it is clear.
QImage maskOf(const QImage& art) {
  const QImage straight = art.convertToFormat(QImage::Format_ARGB32);
  QImage mask(art.size(), QImage::Format_RGB32);
  for (int y = 0; y < art.height(); ++y) {
    for (int x = 0; x < art.width(); ++x) {
      const int a = qAlpha(straight.pixel(x, y));
      mask.setPixel(x, y, qRgb(a, a, a));
    }
  }
  return mask;
}

QImage onWhite(const QImage& art) {
  QImage image(art.size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.drawImage(0, 0, art);
  return image;
}

const platform::Picture& cached(platform::Picture& slot, const std::function<QImage()>& draw,
                                bool whiteIsTransparent) {
  if (slot.IsNull()) {
    slot = platform::Picture(QPixmap::fromImage(draw()));
    slot.SetTransparent(whiteIsTransparent);
  }
  return slot;
}

std::unique_ptr<platform::MenuBar> buildMenuBar() {
  auto bar = std::make_unique<platform::MenuBar>();
  platform::MenuItem& file = bar->Append("FileMenu", "&File");
  // Like the class library's quit item, Quit is always available; choosing it
  // asks for the password and never quits by itself.
  platform::MenuItem& quit = file.Append("FileQuit", "Quit", "Cmd+Q", platform::MenuRole::Quit);
  quit.Action = [] { return LockerProgram::current().FileQuit_Action(); };

  platform::MenuItem& edit = bar->Append("EditMenu", "&Edit");
  edit.Append("EditUndo", "Undo", "Cmd+Z");
  edit.Append("EditSeparator", "-");
  edit.Append("EditCut", "Cut", "Cmd+X");
  edit.Append("EditCopy", "Copy", "Cmd+C");
  edit.Append("EditPaste", "Paste", "Cmd+V");
  edit.Append("EditClear", "Clear");
  return bar;
}

}  // namespace

ProjectAssets::ProjectAssets() = default;
ProjectAssets::~ProjectAssets() = default;

platform::MenuBar& ProjectAssets::menuBar() {
  if (!menuBar_) menuBar_ = buildMenuBar();
  return *menuBar_;
}

const platform::Picture& ProjectAssets::kebIcon() {
  return cached(
      kebIcon_, [] { return drawLockerIconMono(kLogoSize); }, false);
}

const platform::Picture& ProjectAssets::makerLogo() {
  return cached(
      makerLogo_, [] { return drawMakerLogo(kLogoSize); }, false);
}

const platform::Picture& ProjectAssets::statusColour() {
  return cached(
      statusColour_, [] { return onWhite(drawLockerIcon(kStatusArtSize)); }, true);
}

const platform::Picture& ProjectAssets::statusMask() {
  return cached(
      statusMask_, [] { return maskOf(drawLockerIcon(kStatusArtSize)); }, true);
}

}  // namespace locker
