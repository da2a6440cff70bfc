#include "cutter/aboutwindow/AboutWin.h"

#include "cutter/app/App.h"
#include "cutter/app/OpenMainWin.h"
#include "cutter/app/Pictures.h"
#include "platform/ui/Desktop.h"

#include <QApplication>
#include <QColor>

namespace cutter {
namespace {

const QString kTimes = QStringLiteral("Times");
const QString kTimesNewRoman = QStringLiteral("Times New Roman");

platform::WindowDesign aboutDesign() {
  platform::WindowDesign design;
  design.title = QStringLiteral("About");
  design.width = 280;
  design.height = 300;
  design.placement = platform::Placement::MainScreenCentred;
  design.maximizeButton = false;
  design.resizable = false;
  return design;
}

platform::StaticText* title(platform::Container& in, const QString& name, platform::Rect frame,
                            const QColor& color) {
  auto* text = new platform::StaticText(in, name, frame, App::instance().edition.programCaption);
  text->SetFont(kTimes, 20);
  text->SetAlignment(platform::TextAlign::Center);
  text->SetTextColor(color);
  text->SetMultiline(true);
  return text;
}

}  // namespace

AboutWin::AboutWin() : platform::Window(aboutDesign()) {
  _CreateControls0();
  PushButton1->Action = [this] { PushButton1_Action(); };
  StaticText6->MouseDown = [this](int x, int y) { return StaticText6_MouseDown(x, y); };
  Timer1.Action = [this] { Timer1_Action(); };
  Open = [this] { AboutWin_Open(); };
  MouseDown = [this](int x, int y) { return AboutWin_MouseDown(x, y); };
}

AboutWin::~AboutWin() = default;

void AboutWin::_CreateControls0() {
  RoundRectangle2 = new platform::RoundRectangle(*this, "RoundRectangle2", {10, 127, 260, 130});
  RoundRectangle2->SetFillColor(Qt::white);
  RoundRectangle2->SetBorderColor(QColor(0xA6, 0xA6, 0xA6));
  RoundRectangle2->SetBorderWidth(2);
  RoundRectangle2->SetOval(16, 16);

  Canvas1 = new platform::Canvas(*RoundRectangle2, "Canvas1", {110, 134, 60, 60});
  Canvas1->SetBackdrop(talvenor60());

  StaticText1 = new platform::StaticText(*RoundRectangle2, "StaticText1", {40, 190, 200, 30},
                                         "Talvenor Limited");
  StaticText1->SetFont(kTimes, 24);
  StaticText1->SetAlignment(platform::TextAlign::Center);
  StaticText1->SetTextColor(QColor(0xA9, 0xA9, 0xA9));

  StaticText2 = title(*this, "StaticText2", {41, 14, 200, 30}, QColor(0x3F, 0x3F, 0x3F));

  StaticText4 = new platform::StaticText(*RoundRectangle2, "StaticText4", {15, 233, 250, 20},
                                         QString::fromUtf8(kNotice));
  StaticText4->SetFont(kTimes, 10);
  StaticText4->SetAlignment(platform::TextAlign::Center);
  StaticText4->SetTextColor(QColor(0x7F, 0x7F, 0x7F));

  // Made after its dark twin, one point up and left: the title casts a shadow.
  StaticText5 = title(*this, "StaticText5", {40, 13, 200, 30}, Qt::white);

  VersionText = new platform::StaticText(*this, "VersionText", {20, 50, 240, 20}, "Version: ");
  VersionText->SetFont(kTimesNewRoman, 10);
  VersionText->SetTextColor(Qt::black);

  PushButton1 = new platform::PushButton(*this, "PushButton1", {106, 265, 69, 22}, "Close");
  PushButton1->SetFont(kTimesNewRoman, 12);
  PushButton1->SetDefault(true);

  StaticText6 = new platform::StaticText(*RoundRectangle2, "StaticText6", {50, 215, 180, 20},
                                         QString::fromUtf8(kMakerAddress));
  StaticText6->SetFont(kTimes, 12, false, false, true);
  StaticText6->SetAlignment(platform::TextAlign::Center);
  StaticText6->SetTextColor(QColor(0x00, 0x00, 0xFF));
  StaticText6->SetHelpTag("Click to visit Talvenor Ltd's web site. Requires internet connection.");

  GroupBox2 = new platform::GroupBox(*this, "GroupBox2", {10, 45, 260, 70});
  GroupBox2->SetFont(kTimesNewRoman, 12);

  Timer1.SetPeriod(100);
  Timer1.SetMode(platform::Timer::kModeMultiple);
}

void AboutWin::AboutWin_Open() {
  const App& app = App::instance();
  if (app.edition.aboutBesideMainWindow) {
    if (const MainWin* main = openMainWin()) {
      SetTop(main->Top() + 20);
      SetLeft(main->Left() + 60);
    }
  }
  VersionText->SetText(QStringLiteral("Version: %1.%2.%3")
                           .arg(app.MajorVersion())
                           .arg(app.MinorVersion())
                           .arg(app.BugVersion()));
}

void AboutWin::PushButton1_Action() { Close(); }

bool AboutWin::AboutWin_MouseDown(int x, int y) {
  (void)x;
  (void)y;
  Close();
  return false;
}

bool AboutWin::StaticText6_MouseDown(int x, int y) {
  (void)x;
  (void)y;
  platform::ShowURL(StaticText6->Text());
  return false;
}

void AboutWin::Timer1_Action() {
  if (!Visible()) return;
  // Kept in front of the program's own windows without taking the keyboard,
  // and never over a dialog or while another program is in front.
  QWidget* modal = QApplication::activeModalWidget();
  if (modal != nullptr && modal != this) return;
  if (QGuiApplication::applicationState() != Qt::ApplicationActive) return;
  raise();
}

}  // namespace cutter
