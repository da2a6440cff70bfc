#include "cutter/aboutwindow/AboutWin.h"

#include "cutter/windowbase/MainWindowFinder.h"
#include "cutter/windowbase/Pictures.h"
#include "cutter/windowbase/ProgramState.h"
#include "platform/core/Application.h"
#include "platform/ui/Desktop.h"

#include <QApplication>
#include <QColor>

namespace cutter {
namespace {

const QString kTimes = QStringLiteral("Times");
const QString kTimesNewRoman = QStringLiteral("Times New Roman");

platform::WindowDesign aboutDesign() {
  return {
      .title = QStringLiteral("About"),
      .width = 280,
      .height = 300,
      .placement = platform::Placement::MainScreenCentred,
      .maximizeButton = false,
      .resizable = false,
      .tabsInLayoutOrder = true,
  };
}

platform::StaticText* title(platform::Container& in, const QString& name, platform::Rect frame,
                            const QColor& color) {
  auto* text =
      new platform::StaticText(in, name, frame, ProgramState::current().edition().programCaption);
  text->SetFont(kTimes, 20);
  text->SetAlignment(platform::TextAlign::Center);
  text->SetTextColor(color);
  text->SetMultiline(true);
  return text;
}

}  // namespace

AboutWin::AboutWin() : platform::Window(aboutDesign()) {
  createControls();
  CloseButton->Action = [this] { CloseButton_Action(); };
  MakerAddressLink->MouseDown = [this](int x, int y) { return MakerAddressLink_MouseDown(x, y); };
  KeepInFrontTimer.Action = [this] { KeepInFrontTimer_Action(); };
  Open = [this] { AboutWin_Open(); };
  MouseDown = [this](int x, int y) { return AboutWin_MouseDown(x, y); };
}

AboutWin::~AboutWin() = default;

void AboutWin::createControls() {
  MakerPanel = new platform::RoundRectangle(*this, "MakerPanel", {10, 127, 260, 130});
  MakerPanel->SetFillColor(Qt::white);
  MakerPanel->SetBorderColor(QColor(0xA6, 0xA6, 0xA6));
  MakerPanel->SetBorderWidth(2);
  MakerPanel->SetOval(16, 16);

  MakerLogo = new platform::Canvas(*MakerPanel, "MakerLogo", {110, 134, 60, 60});
  MakerLogo->SetBackdrop(makerLogo());

  MakerName =
      new platform::StaticText(*MakerPanel, "MakerName", {40, 190, 200, 30}, "Talvenor Limited");
  MakerName->SetFont(kTimes, 24);
  MakerName->SetAlignment(platform::TextAlign::Center);
  MakerName->SetTextColor(QColor(0xA9, 0xA9, 0xA9));

  TitleShadow = title(*this, "TitleShadow", {41, 14, 200, 30}, QColor(0x3F, 0x3F, 0x3F));

  NoticeText = new platform::StaticText(*MakerPanel, "NoticeText", {15, 233, 250, 20},
                                        QString::fromUtf8(kNotice));
  NoticeText->SetFont(kTimes, 10);
  NoticeText->SetAlignment(platform::TextAlign::Center);
  NoticeText->SetTextColor(QColor(0x7F, 0x7F, 0x7F));

  // Made after its dark twin, one point up and left: the title casts a shadow.
  TitleText = title(*this, "TitleText", {40, 13, 200, 30}, Qt::white);

  VersionText = new platform::StaticText(*this, "VersionText", {20, 50, 240, 20}, "Version: ");
  VersionText->SetFont(kTimesNewRoman, 10);
  VersionText->SetTextColor(Qt::black);

  CloseButton = new platform::PushButton(*this, "CloseButton", {106, 265, 69, 22}, "Close");
  CloseButton->SetFont(kTimesNewRoman, 12);
  CloseButton->SetDefault(true);
  CloseButton->SetCancel(true);  // Escape closes the box too

  MakerAddressLink = new platform::StaticText(*MakerPanel, "MakerAddressLink", {50, 215, 180, 20},
                                              QString::fromUtf8(kMakerAddress));
  MakerAddressLink->SetFont(kTimes, 12, false, false, true);
  MakerAddressLink->SetAlignment(platform::TextAlign::Center);
  MakerAddressLink->SetTextColor(QColor(0x00, 0x00, 0xFF));
  MakerAddressLink->SetHelpTag(
      "Click to visit Talvenor Ltd's web site. Requires internet connection.");

  VersionGroup = new platform::GroupBox(*this, "VersionGroup", {10, 45, 260, 70});
  VersionGroup->SetFont(kTimesNewRoman, 12);

  KeepInFrontTimer.SetPeriod(100);
  KeepInFrontTimer.SetMode(platform::Timer::kModeMultiple);
}

void AboutWin::AboutWin_Open() {
  if (ProgramState::current().edition().aboutBesideMainWindow) {
    if (const platform::Window* main = openMainWindow()) {
      SetTop(main->Top() + 20);
      SetLeft(main->Left() + 60);
    }
  }
  const platform::Application& app = *platform::Application::instance();
  VersionText->SetText(QStringLiteral("Version: %1.%2.%3")
                           .arg(app.MajorVersion())
                           .arg(app.MinorVersion())
                           .arg(app.BugVersion()));
}

void AboutWin::CloseButton_Action() { Close(); }

bool AboutWin::AboutWin_MouseDown(int x, int y) {
  (void)x;
  (void)y;
  Close();
  return false;
}

bool AboutWin::MakerAddressLink_MouseDown(int x, int y) {
  (void)x;
  (void)y;
  platform::ShowURL(MakerAddressLink->Text());
  return false;
}

void AboutWin::KeepInFrontTimer_Action() {
  if (!Visible()) return;
  // Kept in front of the program's own windows without taking the keyboard,
  // and never over a dialog or while another program is in front.
  QWidget* modal = QApplication::activeModalWidget();
  if (modal != nullptr && modal != this) return;
  if (QGuiApplication::applicationState() != Qt::ApplicationActive) return;
  raise();
}

}  // namespace cutter
