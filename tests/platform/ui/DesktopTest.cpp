// Pictures, the browser hand-off and screens.
#include "UiTest.h"
#include "UrlCatcher.h"

#include "platform/core/Errors.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Screens.h"

#include <QDesktopServices>
#include <QImage>
#include <QScreen>

using namespace platform;

namespace {

Picture whiteAndBlack() {
  QImage image(2, 1, QImage::Format_RGB32);
  image.setPixel(0, 0, qRgb(255, 255, 255));
  image.setPixel(1, 0, qRgb(0, 0, 0));
  return Picture(QPixmap::fromImage(image));
}

TEST_F(UiTest, TransparencyOfASharedPictureShowsWhereverItIsUsed) {
  Window& win = openWindow<Window>();
  Canvas canvas(win, "Canvas1", {178, 196, 64, 64});
  const Picture logo = whiteAndBlack();
  canvas.SetBackdrop(logo);
  Picture sameLogo = canvas.Backdrop();
  sameLogo.SetTransparent(true);
  EXPECT_TRUE(logo.Transparent());
  EXPECT_TRUE(canvas.Backdrop() == logo);
  EXPECT_FALSE(canvas.Backdrop() == whiteAndBlack());

  const QImage drawn = logo.pixmap().toImage();
  EXPECT_EQ(qAlpha(drawn.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(drawn.pixel(1, 0)), 255);
  sameLogo.SetTransparent(false);
  EXPECT_EQ(qAlpha(logo.pixmap().toImage().pixel(0, 0)), 255);
}

TEST_F(UiTest, AMissingPictureLoadsAsNull) {
  const Picture missing = Picture::Load(":/no/such/picture.png");
  EXPECT_TRUE(missing.IsNull());
  EXPECT_EQ(missing.Width(), 0);
  EXPECT_TRUE(missing.pixmap().isNull());
}

TEST_F(UiTest, ShowURLHandsTheAddressToTheDesktop) {
  UrlCatcher catcher;
  QDesktopServices::setUrlHandler("https", &catcher, "open");
  QDesktopServices::setUrlHandler("http", &catcher, "open");
  EXPECT_TRUE(ShowURL("https://www.example.com/quillmark"));
  EXPECT_TRUE(ShowURL("www.example.com"));
  QDesktopServices::unsetUrlHandler("https");
  QDesktopServices::unsetUrlHandler("http");
  EXPECT_EQ(catcher.opened, QList<QUrl>({QUrl("https://www.example.com/quillmark"),
                                         QUrl("http://www.example.com")}));
}

TEST_F(UiTest, ScreenZeroIsTheMainScreen) {
  ASSERT_GE(ScreenCount(), 1);
  EXPECT_EQ(ScreenRect(0), QGuiApplication::primaryScreen()->geometry());
  EXPECT_TRUE(ScreenRect(0).contains(ScreenAvailableRect(0)));
  EXPECT_THROW(ScreenRect(ScreenCount()), OutOfBoundsException);
}

}  // namespace
